// The command's readers of every notation, byte order and code page, and the texts it shows:
// each input converts or gives one bounded error line with a column inside the input, the quick
// reader reads what the strict one reads, no group's text lets a control code through, and a
// converted value's own texts read back to that value (the decimal readings to the same
// reading). No command line is parsed here, so that the readers get as many inputs as the
// fuzzer can give; fuzz_cli_command feeds the whole command.

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/fast_read.h"
#include "cli/field_refusal.h"
#include "cli/output.h"
#include "cli/read_input.h"
#include "cli/refusal.h"
#include "cli/shown.h"
#include "convert/decimal.h"
#include "convert/hex_digits.h"
#include "convert/named_pages.h"
#include "fuzz_check.h"
#include "fuzz_cli_checks.h"

using namespace tavrel::convert;
using namespace tavrel::cli;

namespace {

using tavrel::cli::Reading;
using tavrel::cli::ViewPages;

// Whether text, UTF-8 from the command, holds a C0 code, DEL or a C1 code other than a final
// line feed. A check, not the program: its branches are no coverage to steer by, and tracing
// each byte's comparisons would cost more than the readers it checks.
[[clang::no_sanitize("coverage")]] bool HasControlCode(std::string_view text) {
    if (!text.empty() && text.back() == '\n') {
        text.remove_suffix(1);
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x20 || b == 0x7F) {
            return true;
        }
        // U+0080 to U+009F are C2 80 to C2 9F.
        if (b == 0xC2 && i + 1 < text.size()) {
            const auto next = static_cast<unsigned char>(text[i + 1]);
            if (next >= 0x80 && next <= 0x9F) {
                return true;
            }
        }
    }
    return false;
}

// The pages of a family by their index in PageNames, looked up once rather than by name for
// every input.
const CodePage* PageAt(PageFamily family, std::size_t index) {
    static const auto kPagesOf = [](PageFamily of) {
        std::vector<const CodePage*> pages;
        for (const std::string_view name : PageNames(of)) {
            pages.push_back(FindCodePage(of, name).page);
        }
        return pages;
    };
    static const std::vector<const CodePage*> kEbcdic = kPagesOf(PageFamily::ebcdic);
    static const std::vector<const CodePage*> kOem = kPagesOf(PageFamily::oem);
    return (family == PageFamily::ebcdic ? kEbcdic : kOem).at(index);
}

// The shown groups of each pair of pages, made once: filling the tables costs more than a run.
const ShownGroups& GroupsFor(std::size_t ebcdic, std::size_t oem) {
    const std::size_t oemPages = PageNames(PageFamily::oem).size();
    static std::vector<std::unique_ptr<ShownGroups>> made(PageNames(PageFamily::ebcdic).size() *
                                                          oemPages);
    std::unique_ptr<ShownGroups>& groups = made.at(ebcdic * oemPages + oem);
    if (!groups) {
        groups = std::make_unique<ShownGroups>(
            ViewPages{PageAt(PageFamily::ebcdic, ebcdic), PageAt(PageFamily::oem, oem)});
    }
    return *groups;
}

// Writes the group's text without its line feed into text (whose room is kept from input to
// input, so that no key costs an allocation); false for a reading the value is no field of.
bool OnlyText(const ShownGroups& groups, const ShownValue& shown, Key key, std::string& text) {
    // Left unset: --only writes every byte it shows, and zeroing the room for each of the keys
    // of every input would cost more than writing them.
    std::array<char, kOnlyRoom> room;  // NOLINT(cppcoreguidelines-pro-type-member-init)
    char* const end = WriteOnly(room.data(), groups, shown, key);
    if (end == nullptr) {
        return false;
    }
    FUZZ_CHECK(end > room.data() && end[-1] == '\n', "--only ends with a line feed");
    text.assign(room.data(), static_cast<std::size_t>(end - room.data() - 1));
    return true;
}

ReadResult ReadBack(std::string_view text, Notation from, const Reading& like, DecSign sign,
                    Endian endian = Endian::kBig) {
    Reading reading = like;
    reading.from = from;
    reading.sign = IsNumberField(from) || from == Notation::kBytes ? DecSign::kUnsigned : sign;
    reading.mode = DecMode::kBinary;
    reading.endian = endian;
    return ReadInput(text, reading);
}

void ExpectReadsBack(std::string_view text, Notation from, const Reading& like, DecSign sign,
                     std::uint64_t value, std::string_view input, Endian endian = Endian::kBig) {
    const ReadResult back = ReadBack(text, from, like, sign, endian);
    FUZZ_CHECK(back.ok && back.value == value,
               FuzzEscaped(input) + " shows " + FuzzEscaped(text) + ", which reads " +
                   (back.ok ? std::to_string(back.value) : back.why));
}

// Room for the byte string of a value: eight bytes of two digits and seven separators.
using ByteStringRoom = std::array<char, 8 * 2 + 7>;

// Writes the byte string of the value's hex digits, as xxd -p or od write it, in either order,
// into room, and returns it.
std::string_view ByteString(ByteStringRoom& room, std::uint64_t value, Endian endian,
                            char separator) {
    const std::string_view kHex = tavrel::convert::kLowerHexDigits;
    std::size_t size = 0;
    for (int n = 0; n < 8; ++n) {
        const int shift = endian == Endian::kBig ? 56 - 8 * n : 8 * n;
        const auto byte = static_cast<unsigned>((value >> shift) & 0xFF);
        if (n > 0 && separator != '\0') {
            room[size++] = separator;
        }
        room[size++] = kHex[byte >> 4];
        room[size++] = kHex[byte & 0xF];
    }
    return {room.data(), size};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider provider(data, size);
    Reading reading;
    reading.from = static_cast<Notation>(
        provider.ConsumeIntegralInRange<std::size_t>(0, std::size(kNotationNames) - 1));
    reading.sign = provider.PickValueInArray(kAllSigns);
    reading.mode = provider.PickValueInArray(kAllModes);
    reading.endian = provider.ConsumeBool() ? Endian::kLittle : Endian::kBig;
    reading.grouping = provider.ConsumeBool();
    const std::size_t ebcdic =
        provider.ConsumeIntegralInRange<std::size_t>(0, PageNames(PageFamily::ebcdic).size() - 1);
    const std::size_t oem =
        provider.ConsumeIntegralInRange<std::size_t>(0, PageNames(PageFamily::oem).size() - 1);
    reading.pages.ebcdic = PageAt(PageFamily::ebcdic, ebcdic);
    reading.pages.oem = PageAt(PageFamily::oem, oem);
    // The provider takes its choices from the end: the bytes before them are the input, read in
    // place, where a read past its end is caught (a copy would have room after it).
    const std::string_view input(reinterpret_cast<const char*>(data), provider.remaining_bytes());

    const ReadResult result = ReadInput(input, reading);
    // The short way for plain digits must read exactly what the strict reader reads.
    ReadResult plain;
    if (ReadPlain(input, reading.from, reading.sign, reading.mode, plain)) {
        FUZZ_CHECK(result.ok && plain.value == result.value && plain.sign == result.sign &&
                       plain.mode == result.mode,
                   FuzzEscaped(input) + ": the plain reading differs");
    }
    if (!result.ok) {
        FUZZ_CHECK(result.column >= 1 && result.column <= input.size() + 1 && !result.why.empty(),
                   FuzzEscaped(input) + ": column " + std::to_string(result.column));
        const std::string line = ErrorLine(input, 1, result);
        FUZZ_CHECK(line.find('\n') == line.size() - 1, "error is one line: " + FuzzEscaped(line));
        FUZZ_CHECK(line.size() <= kLongestErrorLine,
                   "error line of " + std::to_string(line.size()) + " bytes");
        FUZZ_CHECK(IsSafeMessage(std::string_view(line).substr(0, line.size() - 1)),
                   "raw in " + FuzzEscaped(line));
        // Kept from input to input: its room is made once.
        static std::string json;
        json.clear();
        AppendRefusedJson(json, input, result);
        FUZZ_CHECK(json.find('\n') == json.size() - 1 && !HasControlCode(json),
                   "refused JSON: " + FuzzEscaped(json));
        return 0;
    }

    const ShownGroups& groups = GroupsFor(ebcdic, oem);
    const ShownValue shown{result.value, result.sign, result.mode};
    // Kept from input to input: their room is made once.
    static std::string out;
    static std::array<std::string, std::size(kKeyNames)> texts;
    static std::string again;
    std::array<bool, std::size(kKeyNames)> shownAs{};
    out.clear();
    AppendJson(out, groups, shown);
    FUZZ_CHECK(out.find('\n') == out.size() - 1 && !HasControlCode(out),
               FuzzEscaped(input) + ": JSON " + FuzzEscaped(out));
    out.clear();
    AppendBlock(out, groups, shown);
    FUZZ_CHECK(!out.empty(), FuzzEscaped(input));
    for (std::size_t n = 0; n < std::size(kKeyNames); ++n) {
        const auto key = static_cast<Key>(n);
        shownAs[n] = OnlyText(groups, shown, key, texts[n]);
        if (!shownAs[n]) {
            const ReadResult refused = tavrel::cli::FieldRefusal(input, reading, shown, key);
            FUZZ_CHECK(FieldOf(key) && !refused.ok && !refused.why.empty() &&
                           refused.column <= input.size() + 1,
                       FuzzEscaped(input) + ": --only " + std::string(kKeyNames[n]) +
                           " gives nothing and says no reason");
            continue;
        }
        FUZZ_CHECK(!HasControlCode(texts[n]), FuzzEscaped(input) + ": --only " +
                                                  std::string(kKeyNames[n]) + " " +
                                                  FuzzEscaped(texts[n]));
    }

    // Every key named like a notation reads back with it, save the character views, whose
    // control pictures are for reading only; the value key reads back as auto.
    const std::uint64_t value = result.value;
    const DecSign sign = result.sign;
    const auto valueKey = static_cast<std::size_t>(Key::kValue);
    ExpectReadsBack(shownAs[valueKey] ? std::string_view(texts[valueKey]) : std::string_view(),
                    Notation::kAuto, reading, sign, value, input);
    for (std::size_t n = 0; n < std::size(kKeyNames); ++n) {
        const auto key = static_cast<Key>(n);
        const std::optional<Notation> from = NotationNamed(kKeyNames[n]);
        if (!from || IsCharView(*from)) {
            continue;
        }
        const std::string& text = texts[n];
        if (!FieldOf(key)) {
            // The decimal group shows the number itself, in every mode.
            ExpectReadsBack(shownAs[n] ? std::string_view(text) : std::string_view(), *from,
                            reading, key == Key::kDec ? ShownGroups::ShownSign(shown) : sign, value,
                            input);
            continue;
        }
        if (!shownAs[n]) {
            continue;
        }
        // A field reads back to a value of the same reading; its bytes may differ (a sign
        // nibble A is written back as C).
        const ReadResult back = ReadBack(text, *from, reading, sign);
        FUZZ_CHECK(back.ok, FuzzEscaped(input) + " reads as " + text + ", refused: " + back.why);
        const ShownValue shownBack{back.value, back.sign, back.mode};
        FUZZ_CHECK(OnlyText(groups, shownBack, key, again) && again == text,
                   FuzzEscaped(input) + ": " + text + " reads back otherwise");
    }
    ByteStringRoom room;  // NOLINT(cppcoreguidelines-pro-type-member-init): written before read
    for (const Endian endian : {Endian::kBig, Endian::kLittle}) {
        for (const char separator : {'\0', ' ', ':'}) {
            ExpectReadsBack(ByteString(room, value, endian, separator), Notation::kBytes, reading,
                            sign, value, input, endian);
        }
    }
    return 0;
}
