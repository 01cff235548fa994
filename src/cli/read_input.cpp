#include "cli/read_input.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "convert/char_views.h"
#include "convert/code_page.h"
#include "convert/code_tables.h"
#include "convert/decimal.h"
#include "convert/digit_filter.h"
#include "convert/numeric_groups.h"
#include "convert/overflow_texts.h"
#include "convert/padding.h"
#include "convert/utf8.h"

namespace {

// Digits each decimal mode keeps, the lowest ones; Binary keeps all 20.
constexpr std::size_t kModeDigits[] = {20, 8, 8, 13};
constexpr std::size_t kViewChars = 8;
constexpr char kUpperHex[] = "0123456789ABCDEF";

bool IsSeparator(char c) {
    return c == ' ' || c == '.' || c == '_' || c == '\'';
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
        if (IsSeparator(c)) {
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
        while (!head.empty() && IsSeparator(head.front())) {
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

ReadResult ReadDec(std::string_view text, int sign, int mode) {
    std::size_t start = 0;
    while (start < text.size() && IsSeparator(text[start])) {
        ++start;
    }
    // A sign typed first selects it, as in the dialog's top decimal field.
    if (CString first(text.substr(start, 1)); TakeTypedSign(first, sign)) {
        ++start;
    }
    DigitScan scan;
    ReadResult scanned = ScanDigits(text, start, 10, 20, scan);
    if (!scanned.ok) {
        return scanned;
    }
    // The four fields joined, top first, as the dialog's read forms them.
    const CString digits = DecDigits(SplitFields<4>(scan.Digits(), 6, 2));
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
    if (sign < kSignUnsigned || sign > kSignMinus || mode < kModeBinary || mode > kModeComp3) {
        return Fail(0, "unknown sign or mode");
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
        default:
            return ReadView(input, from, sign);
    }
    result.sign = sign;
    result.mode = mode;
    return result;
}

std::string ErrorLine(std::string_view input, std::size_t line, const ReadResult& result) {
    std::string text = "tavrel-cli: ";
    if (line > 0) {
        text += "line " + std::to_string(line) + " ";
    }
    // The input as written, with the bytes that would break the line escaped.
    text += '"';
    for (const char ch : input) {
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x20 || b == 0x7F || ch == '"' || ch == '\\') {
            text += ch == '"'    ? std::string("\\\"")
                    : ch == '\\' ? std::string("\\\\")
                                 : std::string("\\x") + kUpperHex[b >> 4] + kUpperHex[b & 0xF];
        } else {
            text += ch;
        }
    }
    text += "\": ";
    if (result.column > 0) {
        text += "column " + std::to_string(result.column) + ": ";
    }
    text += result.why + "\n";
    return text;
}
