#include "cli/read_input.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "convert/char_views.h"
#include "convert/code_page.h"
#include "convert/code_tables.h"
#include "convert/decimal.h"
#include "convert/decimal_fields.h"
#include "convert/digit_filter.h"
#include "convert/numeric_groups.h"
#include "convert/overflow_texts.h"
#include "convert/padding.h"
#include "convert/safe_text.h"
#include "convert/utf8.h"

namespace {

// Digits each decimal mode keeps, the lowest ones; Binary keeps all 20.
constexpr std::size_t kModeDigits[] = {20, 8, 8, 13};
constexpr std::size_t kViewChars = 8;

bool IsSeparator(char c) {
    return c == ' ' || c == '.' || c == '_' || c == '\'';
}

// What may stand anywhere in a decimal number.
bool IsBlank(char c) {
    return c == ' ' || c == '_' || c == '\'';
}

// What groups a decimal number's digits by three; CheckGroups keeps it there.
bool IsGroupMark(char c) {
    return c == '.' || c == ',';
}

bool IsSeparatorOf(char c, int radix) {
    return radix == 10 ? IsBlank(c) || IsGroupMark(c) : IsSeparator(c);
}

std::string_view RadixName(int radix) {
    switch (radix) {
        case 2:
            return "binary";
        case 8:
            return "octal";
        case 16:
            return "hexadecimal";
        default:
            return "decimal";
    }
}

ReadResult Fail(std::size_t column, std::string why) {
    ReadResult result;
    result.column = column;
    result.why = std::move(why);
    return result;
}

ReadResult Done(std::uint64_t value, int sign, int mode) {
    ReadResult result;
    result.ok = true;
    result.value = value;
    result.sign = sign;
    result.mode = mode;
    return result;
}

// The digits of one number, separators left out, with the column of each.
struct DigitScan {
    std::array<char, 64> digits{};
    std::array<std::size_t, 64> columns{};
    std::size_t count = 0;

    std::string_view Digits() const { return {digits.data(), count}; }
};

// At most max digits of radix from text[start]; max is 64 at most.
ReadResult ScanDigits(std::string_view text, std::size_t start, int radix, std::size_t max,
                      DigitScan& scan) {
    for (std::size_t i = start; i < text.size(); ++i) {
        const char c = text[i];
        if (IsSeparatorOf(c, radix)) {
            continue;
        }
        if (!IsDigitOf(c, radix)) {
            return Fail(
                i + 1, CharacterAt(text, i) + " is no " + std::string(RadixName(radix)) + " digit");
        }
        if (scan.count == max) {
            return Fail(i + 1, "more than " + std::to_string(max) + " " +
                                   std::string(RadixName(radix)) + " digits");
        }
        scan.columns[scan.count] = i + 1;
        scan.digits[scan.count++] = c;
    }
    if (scan.count == 0) {
        std::string_view head = text.substr(0, start);
        while (!head.empty() && IsSeparatorOf(head.front(), radix)) {
            head.remove_prefix(1);
        }
        const std::string after = head.empty() ? "" : " after " + std::string(head);
        return Fail(text.size() + 1, "no " + std::string(RadixName(radix)) + " digits" + after);
    }
    return Done(0, 0, 0);
}

// The digits cut into fields from the right end, as typing them into the group would fill it:
// index 0 is the lowest field, top the width of the last one (at most 8); the digits fit.
template <std::size_t N>
std::array<CString, N> SplitFields(std::string_view digits, std::size_t width, std::size_t top) {
    std::array<CString, N> fields;
    std::size_t end = digits.size();
    for (std::size_t n = 0; n < N; ++n) {
        const std::size_t w = n + 1 == N ? top : width;
        const std::size_t take = std::min(w, end);
        fields[n] = Padded(kPad8, w, digits.substr(end - take, take));
        end -= take;
    }
    return fields;
}

// Leading separators are skipped; a prefix is two characters "0" and one of letters.
std::size_t SkipPrefix(std::string_view text, std::string_view letters) {
    std::size_t i = 0;
    while (i < text.size() && IsSeparator(text[i])) {
        ++i;
    }
    if (i + 1 < text.size() && text[i] == '0' && letters.find(text[i + 1]) != letters.npos) {
        return i + 2;
    }
    return 0;
}

ReadResult ReadBin(std::string_view text) {
    DigitScan scan;
    ReadResult scanned = ScanDigits(text, SkipPrefix(text, "bB"), 2, 64, scan);
    if (!scanned.ok) {
        return scanned;
    }
    return Done(BinValue(SplitFields<8>(scan.Digits(), 8, 8)), 0, 0);
}

ReadResult ReadHex(std::string_view text) {
    DigitScan scan;
    ReadResult scanned = ScanDigits(text, SkipPrefix(text, "xX"), 16, 16, scan);
    if (!scanned.ok) {
        return scanned;
    }
    return Done(HexValue(SplitFields<2>(scan.Digits(), 8, 8)), 0, 0);
}

ReadResult ReadOct(std::string_view text) {
    DigitScan scan;
    ReadResult scanned = ScanDigits(text, SkipPrefix(text, "oO"), 8, 22, scan);
    if (!scanned.ok) {
        return scanned;
    }
    std::array<CString, 3> fields = SplitFields<3>(scan.Digits(), 8, 6);
    // The dialog would make the top digit a 1.
    if (CorrectOctTop(fields[2])) {
        return Fail(scan.columns[0], std::string(kOctal64Limit));
    }
    return Done(OctValue(fields), 0, 0);
}

ReadResult ReadOctBytes(std::string_view text) {
    // Groups in the order written: the last one is byte 0.
    std::array<CString, 8> groups;
    std::array<std::size_t, 8> columns{};
    std::size_t count = 0;
    bool inGroup = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (IsSeparator(c)) {
            inGroup = false;
            continue;
        }
        if (!IsDigitOf(c, 8)) {
            return Fail(i + 1, CharacterAt(text, i) + " is no octal digit");
        }
        if (!inGroup) {
            if (count == groups.size()) {
                return Fail(i + 1, "more than 8 octal bytes");
            }
            columns[count] = i + 1;
            ++count;
            inGroup = true;
        }
        CString& group = groups[count - 1];
        if (group.size() == 3) {
            return Fail(i + 1, "more than 3 octal digits in one byte");
        }
        group += c;
    }
    if (count == 0) {
        return Fail(text.size() + 1, "no octal digits");
    }
    std::array<CString, 8> fields;
    for (std::size_t n = 0; n < count; ++n) {
        CString& field = fields[n];
        field = groups[count - 1 - n];
        CString corrected = field;
        // The dialog would make the first digit a 3.
        if (CorrectOctByte(corrected)) {
            return Fail(columns[count - 1 - n], std::string(kOctal8Limit));
        }
    }
    return Done(OctBytesValue(fields), 0, 0);
}

// '.' and ',' stand only between groups of digits, every group after one of them exactly three
// digits long and the one before the first at most three, so that a fraction (3.14, 1,5) is never
// read as an integer; one number uses one of the two. Stops quietly at any other character,
// which the digit scan names.
ReadResult CheckGroups(std::string_view text, std::size_t start) {
    constexpr std::string_view kWhy = "not an integer: '.' and ',' only group digits by three";
    char mark = 0;
    std::size_t markColumn = 0;
    std::size_t run = 0;
    std::size_t digits = 0;
    for (std::size_t i = start; i <= text.size(); ++i) {
        const char c = i < text.size() ? text[i] : ' ';
        if (c >= '0' && c <= '9') {
            ++run;
            ++digits;
            continue;
        }
        if (!IsGroupMark(c) && !IsBlank(c)) {
            break;
        }
        if (markColumn != 0 && run != 3) {
            return Fail(markColumn, std::string(kWhy));
        }
        if (IsGroupMark(c)) {
            // Only the number's first group may be shorter than three digits.
            const bool first = digits == run;
            if (run == 0 || run > 3 || (run < 3 && !first) || (mark != 0 && c != mark)) {
                return Fail(i + 1, std::string(kWhy));
            }
            mark = c;
            markColumn = i + 1;
        } else {
            markColumn = 0;
        }
        run = 0;
    }
    return Done(0, 0, 0);
}

// Blanks, then a sign if one is typed; returns where the digits begin.
std::size_t SkipToDigits(std::string_view text, bool& minus, bool& plus) {
    std::size_t start = 0;
    while (start < text.size() && IsBlank(text[start])) {
        ++start;
    }
    minus = start < text.size() && text[start] == '-';
    plus = start < text.size() && text[start] == '+';
    return minus || plus ? start + 1 : start;
}

// A decimal number's digits, its group marks checked.
ReadResult ScanDecimal(std::string_view text, std::size_t start, std::size_t max, DigitScan& scan) {
    if (ReadResult groups = CheckGroups(text, start); !groups.ok) {
        return groups;
    }
    return ScanDigits(text, start, 10, max, scan);
}

ReadResult ReadDec(std::string_view text, int sign, int mode) {
    bool minus = false;
    bool plus = false;
    std::size_t start = SkipToDigits(text, minus, plus);
    // A sign typed first selects it, as in the dialog's top decimal field.
    if (minus || plus) {
        CString first(text.substr(start - 1, 1));
        TakeTypedSign(first, sign);
    }
    DigitScan scan;
    ReadResult scanned = ScanDecimal(text, start, 20, scan);
    if (!scanned.ok) {
        return scanned;
    }
    // The decimal operations fill the 20 places, as the dialog's joined fields have them.
    const std::string_view digits = scan.Digits();
    if (DecOverflow(digits, sign)) {
        return Fail(scan.columns[0], "above the limit of sign " + std::string(kSignNames[sign]) +
                                         ": " + std::string(kDecimalLimits[sign]));
    }
    const std::size_t keep = kModeDigits[mode];
    const std::size_t first = scan.Digits().find_first_not_of('0');
    if (first != std::string_view::npos && scan.count - first > keep) {
        return Fail(scan.columns[first],
                    "more than " + std::to_string(keep) + " significant digits: mode " +
                        std::string(kModeShownNames[mode]) + " holds " + std::to_string(keep));
    }
    return Done(DecValue(digits, sign, mode), sign, mode);
}

DecimalField FieldOf(Notation from) {
    switch (from) {
        case Notation::kInt:
            return DecimalField::kInt;
        case Notation::kUint:
            return DecimalField::kUint;
        case Notation::kPacked:
            return DecimalField::kPacked;
        case Notation::kZonedEbcdic:
            return DecimalField::kZonedEbcdic;
        default:
            return DecimalField::kZonedAscii;
    }
}

// A signed decimal number written as the field the notation names.
ReadResult ReadNumberField(std::string_view text, Notation from) {
    bool minus = false;
    bool plus = false;
    const std::size_t start = SkipToDigits(text, minus, plus);
    DigitScan scan;
    ReadResult scanned = ScanDecimal(text, start, 64, scan);
    if (!scanned.ok) {
        return scanned;
    }
    const DecimalField field = FieldOf(from);
    const FieldValue written = WriteField(field, minus, scan.Digits());
    if (!written.Ok()) {
        const std::size_t place = std::clamp<std::size_t>(written.place, 1, scan.count);
        return Fail(scan.columns[place - 1], FaultText(field, written.fault, written.place));
    }
    return Done(written.value, kSignUnsigned, kModeBinary);
}

int HexDigitValue(char c) {
    return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
}

// A byte string as hex dumps write it: pairs of hex digits, run together or separated by spaces
// or by single colons (one kind in one string), blanks around it; one to eight bytes.
ReadResult ReadBytes(std::string_view text, Endian endian) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && text[begin] == ' ') {
        ++begin;
    }
    while (end > begin && text[end - 1] == ' ') {
        --end;
    }
    std::uint64_t value = 0;
    std::size_t count = 0;
    char separator = 0;
    std::size_t openColon = 0;
    for (std::size_t i = begin; i < end;) {
        const char c = text[i];
        if (c == ' ' || c == ':') {
            if (separator != 0 && c != separator) {
                return Fail(i + 1, "both ' ' and ':' separate bytes: one kind only");
            }
            separator = c;
            if (c == ':') {
                if (count == 0 || openColon != 0) {
                    return Fail(i + 1, "':' stands only between two bytes");
                }
                openColon = i + 1;
            }
            ++i;
            continue;
        }
        if (!IsDigitOf(c, 16)) {
            return Fail(i + 1, CharacterAt(text, i) + " is no hexadecimal digit");
        }
        if (i + 1 == end || !IsDigitOf(text[i + 1], 16)) {
            if (i + 1 < end && text[i + 1] != ' ' && text[i + 1] != ':') {
                return Fail(i + 2, CharacterAt(text, i + 1) + " is no hexadecimal digit");
            }
            return Fail(i + 1, "a lone hexadecimal digit: a byte is two");
        }
        if (count == 8) {
            return Fail(i + 1, "more than 8 bytes");
        }
        const auto byte =
            static_cast<std::uint64_t>(HexDigitValue(c) * 16 + HexDigitValue(text[i + 1]));
        value = endian == Endian::kBig ? value << 8 | byte : value | byte << (8 * count);
        ++count;
        openColon = 0;
        i += 2;
    }
    if (openColon != 0) {
        return Fail(openColon, "':' stands only between two bytes");
    }
    if (count == 0) {
        return Fail(end + 1, "no bytes");
    }
    return Done(value, 0, 0);
}

// The code a character of a view under a real page stands for: the control pictures stand for
// the codes they picture, as the view shows them.
std::optional<char32_t> PicturedCode(char32_t c) {
    if (c >= 0x2400 && c <= 0x241F) {
        return c - 0x2400;
    }
    if (c == 0x2421) {
        return 0x7F;
    }
    if (c == kC1Picture) {
        return std::nullopt;
    }
    return c;
}

// A view's text under a real code page: each character one byte, the last one byte 0.
ReadResult ReadPageView(std::string_view text, const CodePage& page, int sign) {
    std::uint64_t value = 0;
    std::size_t column = 0;
    for (std::size_t i = 0; i < text.size();) {
        ++column;
        char32_t c = 0;
        const std::size_t n = DecodeUtf8(text, i, c);
        if (n == 0) {
            return Fail(column, CharacterAt(text, i));
        }
        if (column > kViewChars) {
            return Fail(column, "more than 8 characters");
        }
        const std::optional<char32_t> code = PicturedCode(c);
        if (!code) {
            return Fail(column, QuotedCharacter(c) + " stands for any C1 control code");
        }
        const std::optional<std::uint8_t> byte = PageByte(page, *code);
        if (!byte) {
            return Fail(column,
                        QuotedCharacter(c) + " has no code in code page " + std::string(page.name));
        }
        value = value << 8 | *byte;
        i += n;
    }
    if (column == 0) {
        return Fail(1, "no characters");
    }
    return Done(value, sign, kModeBinary);
}

ReadResult ReadView(std::string_view text, Notation from, int sign) {
    CString bytes;
    std::size_t column = 0;
    for (std::size_t i = 0; i < text.size();) {
        ++column;
        char32_t c = 0;
        const std::size_t n = DecodeUtf8(text, i, c);
        if (n == 0) {
            return Fail(column, CharacterAt(text, i));
        }
        if (column > kViewChars) {
            return Fail(column, "more than 8 characters");
        }
        const int ansi = UnicodeToAnsi(c);
        if (ansi < 0) {
            return Fail(column, QuotedCharacter(c) + " has no code in code page 1252, which the " +
                                    (from == Notation::kAnsi  ? "ANSI"
                                     : from == Notation::kOem ? "OEM"
                                                              : "EBCDIC") +
                                    " view holds");
        }
        const auto a = static_cast<std::uint8_t>(ansi);
        if (from == Notation::kOem && OemToAnsiByte(AnsiToOemByte(a)) != a) {
            return Fail(column, QuotedCharacter(c) + " has no code in the OEM code page 850");
        }
        // The zero placeholder reads as a zero byte, the code NUL has anyway.
        if (from == Notation::kEbcdic && AsciiToEbcdic[a] == 0 && a != 0 &&
            a != static_cast<std::uint8_t>(kZeroPlaceholder)) {
            return Fail(column, QuotedCharacter(c) + " has no EBCDIC code");
        }
        bytes += static_cast<char>(a);
        i += n;
    }
    if (bytes.empty()) {
        return Fail(1, "no characters");
    }
    switch (from) {
        case Notation::kAnsi:
            return Done(CharsValue(bytes), sign, kModeBinary);
        case Notation::kOem:
            return Done(OemCharsValue(bytes), sign, kModeBinary);
        default: {
            CString info;
            return Done(EbcdicValue(bytes, info), sign, kModeBinary);
        }
    }
}

}  // namespace

ReadResult ReadInput(std::string_view input, Notation from, int sign, int mode) {
    Reading reading;
    reading.from = from;
    reading.sign = sign;
    reading.mode = mode;
    return ReadInput(input, reading);
}

ReadResult ReadInput(std::string_view input, const Reading& reading) {
    Notation from = reading.from;
    const int sign = reading.sign;
    const int mode = reading.mode;
    if (sign < kSignUnsigned || sign > kSignMinus || mode < kModeBinary || mode > kModeComp3) {
        return Fail(0, "unknown sign or mode");
    }
    if (input.size() > kLongestInput) {
        return Fail(kLongestInput + 1,
                    "too long: more than " + std::to_string(kLongestInput) + " bytes");
    }
    if (from == Notation::kAuto) {
        if (SkipPrefix(input, "xX") != 0) {
            from = Notation::kHex;
        } else if (SkipPrefix(input, "bB") != 0) {
            from = Notation::kBin;
        } else if (SkipPrefix(input, "oO") != 0) {
            from = Notation::kOct;
        } else {
            from = Notation::kDec;
        }
    }
    ReadResult result;
    switch (from) {
        case Notation::kBin:
            result = ReadBin(input);
            break;
        case Notation::kOct:
            result = ReadOct(input);
            break;
        case Notation::kOctBytes:
            result = ReadOctBytes(input);
            break;
        case Notation::kHex:
            result = ReadHex(input);
            break;
        case Notation::kDec:
            return ReadDec(input, sign, mode);
        case Notation::kBytes:
            result = ReadBytes(input, reading.endian);
            break;
        case Notation::kInt:
        case Notation::kUint:
        case Notation::kPacked:
        case Notation::kZonedEbcdic:
        case Notation::kZonedAscii:
            return ReadNumberField(input, from);
        case Notation::kEbcdic:
            if (reading.ebcdicPage != nullptr) {
                return ReadPageView(input, *reading.ebcdicPage, sign);
            }
            return ReadView(input, from, sign);
        case Notation::kOem:
            if (reading.oemPage != nullptr) {
                return ReadPageView(input, *reading.oemPage, sign);
            }
            return ReadView(input, from, sign);
        default:
            return ReadView(input, from, sign);
    }
    result.sign = sign;
    result.mode = mode;
    return result;
}
