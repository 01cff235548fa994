// The command's strict reading of every notation: each input converts or gives an error with a
// column inside the input, and a converted value's own texts read back to that value.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>

#include "cli/output.h"
#include "cli/read_input.h"
#include "cli/shown.h"
#include "convert/decimal.h"
#include "fuzz_check.h"

namespace {

template <typename Text, std::size_t N>
std::string Joined(const std::array<Text, N>& fields) {
    std::string text;
    for (const std::string_view field : fields) {
        if (!text.empty()) {
            text += ' ';
        }
        text += field;
    }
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
    if (!result.ok) {
        FUZZ_CHECK(result.column >= 1 && result.column <= input.size() + 1 && !result.why.empty(),
                   FuzzEscaped(input) + ": column " + std::to_string(result.column));
        const std::string line = ErrorLine(input, 1, result);
        FUZZ_CHECK(line.find('\n') == line.size() - 1, "error is one line: " + FuzzEscaped(line));
        return 0;
    }
    Shown shown;
    ShowAll(result.value, result.sign, result.mode, shown);
    std::string out;
    AppendJson(out, shown);
    AppendBlock(out, shown);
    FUZZ_CHECK(out.size() > 0, FuzzEscaped(input));

    const std::uint64_t value = result.value;
    ExpectReadsBack(Joined(shown.bin), Notation::kBin, sign, value, input);
    ExpectReadsBack(Joined(shown.oct), Notation::kOct, sign, value, input);
    ExpectReadsBack(Joined(shown.octBytes), Notation::kOctBytes, sign, value, input);
    ExpectReadsBack(Joined(shown.hex), Notation::kHex, sign, value, input);
    // The decimal group shows the number itself, in every mode.
    ExpectReadsBack(Joined(shown.dec), Notation::kDec, shown.sign, value, input);
    return 0;
}
