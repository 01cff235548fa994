// The command's strict reading of every notation: each input converts or gives an error with a
// column inside the input, the quick reader of plain inputs agrees with the strict one, and a
// converted value's own texts read back to that value.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>

#include "cli/fast_read.h"
#include "cli/output.h"
#include "cli/read_input.h"
#include "cli/shown.h"
#include "convert/decimal.h"
#include "fuzz_check.h"

namespace {

std::string Text(const ShownGroups& groups, Key key, const ShownValue& shown) {
    std::string text(kGroupRoom, '\0');
    char* const end = groups.Write(text.data(), key, shown, TextForm::kText);
    text.resize(end == nullptr ? 0 : static_cast<std::size_t>(end - text.data()));
    return text;
}

void ExpectReadsBack(const std::string& text, Notation from, int sign, std::uint64_t value,
                     const std::string& input) {
    const ReadResult back = ReadInput(text, from, sign, kModeBinary);
    FUZZ_CHECK(back.ok && back.value == value,
               FuzzEscaped(input) + " shows " + FuzzEscaped(text) + ", which reads " +
                   (back.ok ? std::to_string(back.value) : back.why));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider provider(data, size);
    const auto from = static_cast<Notation>(provider.ConsumeIntegralInRange<int>(0, 8));
    const int sign = provider.ConsumeIntegralInRange<int>(0, 2);
    const int mode = IsCharView(from) ? kModeBinary : provider.ConsumeIntegralInRange<int>(0, 3);
    const std::string input = provider.ConsumeRemainingBytesAsString();

    const ReadResult result = ReadInput(input, from, sign, mode);
    ReadResult plain;
    if (ReadPlain(input, from, sign, mode, plain)) {
        FUZZ_CHECK(result.ok && plain.value == result.value && plain.sign == result.sign &&
                       plain.mode == result.mode,
                   FuzzEscaped(input) + ": the quick reader differs from the strict one");
    }
    if (!result.ok) {
        FUZZ_CHECK(result.column >= 1 && result.column <= input.size() + 1 && !result.why.empty(),
                   FuzzEscaped(input) + ": column " + std::to_string(result.column));
        const std::string line = ErrorLine(input, 1, result);
        FUZZ_CHECK(line.find('\n') == line.size() - 1, "error is one line: " + FuzzEscaped(line));
        return 0;
    }
    static const ShownGroups groups;
    const ShownValue shown{result.value, result.sign, result.mode};
    std::string out;
    AppendJson(out, groups, shown);
    AppendBlock(out, groups, shown);
    FUZZ_CHECK(out.size() > 0, FuzzEscaped(input));

    const std::uint64_t value = result.value;
    ExpectReadsBack(Text(groups, Key::kBin, shown), Notation::kBin, sign, value, input);
    ExpectReadsBack(Text(groups, Key::kOct, shown), Notation::kOct, sign, value, input);
    ExpectReadsBack(Text(groups, Key::kOctBytes, shown), Notation::kOctBytes, sign, value, input);
    ExpectReadsBack(Text(groups, Key::kHex, shown), Notation::kHex, sign, value, input);
    // The decimal group shows the number itself, in every mode.
    ExpectReadsBack(Text(groups, Key::kDec, shown), Notation::kDec, ShownGroups::ShownSign(shown),
                    value, input);
    return 0;
}
