#include "cli/cli_core.h"

#include <algorithm>
#include <cstring>

#include "convert/char_views.h"
#include "convert/code_page.h"
#include "convert/code_tables.h"
#include "convert/decimal.h"
#include "convert/numeric_groups.h"
#include "convert/overflow_texts.h"
#include "convert/padding.h"

namespace {

constexpr std::string_view kSignNames[] = {"unsigned", "+", "-"};
constexpr std::string_view kModeOptionNames[] = {"binary", "ascii", "ebcdic", "comp3"};
constexpr std::string_view kModeNames[] = {"Binary", "ASCII", "EBCDIC", "Comp-3"};
constexpr std::string_view kKeyNames[] = {"value",  "bin",       "oct",        "octbytes", "dec",
                                          "sign",   "mode",      "hex",        "ansi",     "oem",
                                          "ebcdic", "ansi_info", "ebcdic_info"};
// Digits each decimal mode keeps, the lowest ones; Binary keeps all 20.
constexpr std::size_t kModeDigits[] = {20, 8, 8, 13};
constexpr std::size_t kViewChars = 8;
constexpr char kUpperHex[] = "0123456789ABCDEF";

bool IsSeparator(char c) {
    return c == ' ' || c == '.' || c == '_' || c == '\'';
}

int DigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return 99;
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

// Length of the UTF-8 sequence that starts at text[i] and its code point, or 0 when it is
// malformed (overlong forms, surrogates and values above U+10FFFF included).
std::size_t DecodeUtf8(std::string_view text, std::size_t i, char32_t& c) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    if (b0 < 0x80) {
        c = b0;
        return 1;
    }
    std::size_t n = 0;
    char32_t min = 0;
    if ((b0 & 0xE0) == 0xC0) {
        n = 2;
        c = b0 & 0x1F;
        min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        n = 3;
        c = b0 & 0x0F;
        min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        n = 4;
        c = b0 & 0x07;
        min = 0x10000;
    } else {
        return 0;
    }
    if (i + n > text.size()) {
        return 0;
    }
    for (std::size_t k = 1; k < n; ++k) {
        const auto b = static_cast<unsigned char>(text[i + k]);
        if ((b & 0xC0) != 0x80) {
            return 0;
        }
        c = (c << 6) | (b & 0x3F);
    }
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        return 0;
    }
    return n;
}

void AppendCodePoint(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string CodePointName(char32_t c) {
    std::string name = "U+";
    const int digits = c > 0xFFFF ? 6 : 4;
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) {
        name += kUpperHex[(c >> shift) & 0xF];
    }
    return name;
}

// A character for a message: quoted when it prints, its code point name otherwise.
std::string Quoted(char32_t c) {
    if (c < 0x20 || (c >= 0x7F && c < 0xA0)) {
        return CodePointName(c);
    }
    std::string text = "'";
    AppendCodePoint(text, c);
    text += "'";
    if (c >= 0x80) {
        text += " (" + CodePointName(c) + ")";
    }
    return text;
}

// The character at byte i for a message about it; a malformed byte is named as such.
std::string CharacterAt(std::string_view text, std::size_t i) {
    char32_t c = 0;
    if (DecodeUtf8(text, i, c) == 0) {
        const auto b = static_cast<unsigned char>(text[i]);
        return std::string("the byte 0x") + kUpperHex[b >> 4] + kUpperHex[b & 0xF] + " (no UTF-8)";
    }
    return Quoted(c);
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

// The dialog's message without its final line feed.
std::string MessageText(std::string_view text) {
    while (!text.empty() && text.back() == '\n') {
        text.remove_suffix(1);
    }
    return std::string(text);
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
        if (DigitValue(c) >= radix) {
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

// The digits zero-filled on the left and cut into fields from the right end: index 0 is the
// lowest field, top the width of the last one; the digits fit.
template <std::size_t N>
std::array<CString, N> SplitFields(std::string_view digits, std::size_t width, std::size_t top) {
    std::array<CString, N> fields;
    std::size_t end = digits.size();
    for (std::size_t n = 0; n < N; ++n) {
        const std::size_t w = n + 1 == N ? top : width;
        const std::size_t take = std::min(w, end);
        fields[n].assign(w - take, '0');
        fields[n].append(digits.substr(end - take, take));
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
        return Fail(scan.columns[0], MessageText(kOctal64Text));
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
        if (DigitValue(c) >= 8) {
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
            return Fail(columns[count - 1 - n], MessageText(kOctal8Text));
        }
    }
    return Done(OctBytesValue(fields), 0, 0);
}

// The line of the decimal overflow message that states sign's limit.
std::string DecimalLimitText(int sign) {
    std::string_view text = kDecimalText;
    for (int line = 0; line < sign; ++line) {
        text.remove_prefix(text.find('\n') + 1);
    }
    text = text.substr(0, text.find('\n'));
    if (!text.empty() && text.back() == ',') {
        text.remove_suffix(1);
    }
    return std::string(text);
}

ReadResult ReadDec(std::string_view text, int sign, int mode) {
    std::size_t start = 0;
    while (start < text.size() && IsSeparator(text[start])) {
        ++start;
    }
    // A sign typed first selects it, as in the dialog's top decimal field.
    if (start < text.size() && (text[start] == '+' || text[start] == '-')) {
        sign = text[start] == '+' ? kSignPlus : kSignMinus;
        ++start;
    }
    DigitScan scan;
    ReadResult scanned = ScanDigits(text, start, 10, 20, scan);
    if (!scanned.ok) {
        return scanned;
    }
    // The four fields joined, top first, as the dialog's read forms them.
    std::array<char, 20> places;
    places.fill('0');
    std::copy_n(scan.digits.begin(), scan.count,
                places.end() - static_cast<std::ptrdiff_t>(scan.count));
    const std::string_view digits(places.data(), places.size());
    if (DecOverflow(digits, sign)) {
        return Fail(scan.columns[0], "above the limit of sign " + std::string(kSignNames[sign]) +
                                         ": " + DecimalLimitText(sign));
    }
    const std::size_t keep = kModeDigits[mode];
    const std::size_t first = scan.Digits().find_first_not_of('0');
    if (first != std::string_view::npos && scan.count - first > keep) {
        return Fail(scan.columns[first],
                    "more than " + std::to_string(keep) + " significant digits: mode " +
                        std::string(kModeNames[mode]) + " holds " + std::to_string(keep));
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
            return Fail(column, Quoted(c) + " has no code in code page 1252, which the " +
                                    (from == Notation::kAnsi  ? "ANSI"
                                     : from == Notation::kOem ? "OEM"
                                                              : "EBCDIC") +
                                    " view holds");
        }
        const auto a = static_cast<std::uint8_t>(ansi);
        if (from == Notation::kOem && OemToAnsiByte(AnsiToOemByte(a)) != a) {
            return Fail(column, Quoted(c) + " has no code in the OEM code page 850");
        }
        // The zero placeholder reads as a zero byte, the code NUL has anyway.
        if (from == Notation::kEbcdic && AsciiToEbcdic[a] == 0 && a != 0 &&
            a != static_cast<std::uint8_t>(kZeroPlaceholder)) {
            return Fail(column, Quoted(c) + " has no EBCDIC code");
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

template <std::size_t N>
void Reversed(std::array<CString, N>&& fields, std::array<CString, N>& shown) {
    for (std::size_t n = 0; n < N; ++n) {
        shown[n] = std::move(fields[N - 1 - n]);
    }
}

void AppendHex64(std::string& out, std::uint64_t value) {
    char text[18] = {'0', 'x'};
    for (int i = 0; i < 16; ++i) {
        text[2 + i] = kUpperHex[(value >> (60 - 4 * i)) & 0xF];
    }
    out.append(text, sizeof text);
}

// One Windows-1252 byte inside a JSON string: its UTF-8 bytes or its escape.
struct JsonChar {
    std::array<char, 8> bytes{};
    std::size_t size = 0;
};

const std::array<JsonChar, 256>& JsonChars() {
    static const std::array<JsonChar, 256> table = [] {
        static constexpr char kLowerHex[] = "0123456789abcdef";
        std::array<JsonChar, 256> chars;
        for (std::size_t b = 0; b < chars.size(); ++b) {
            std::string text;
            switch (b) {
                case '"':
                    text = "\\\"";
                    break;
                case '\\':
                    text = "\\\\";
                    break;
                case '\n':
                    text = "\\n";
                    break;
                case '\r':
                    text = "\\r";
                    break;
                case '\t':
                    text = "\\t";
                    break;
                case '\b':
                    text = "\\b";
                    break;
                case '\f':
                    text = "\\f";
                    break;
                default:
                    if (b < 0x20) {
                        text = std::string("\\u00") + kLowerHex[b >> 4] + kLowerHex[b & 0xF];
                    } else {
                        AppendCodePoint(text, AnsiToUnicode(static_cast<std::uint8_t>(b)));
                    }
            }
            std::copy(text.begin(), text.end(), chars[b].bytes.begin());
            chars[b].size = text.size();
        }
        return chars;
    }();
    return table;
}

// Writes a JSON line through a pointer into room made beforehand: one short copy loop per
// piece instead of a library call, which is what a million lines a second needs.
class JsonWriter {
  public:
    explicit JsonWriter(char* p) : m_p(p) {}
    char* End() const { return m_p; }

    template <std::size_t N>
    void Literal(const char (&text)[N]) {
        std::memcpy(m_p, text, N - 1);
        m_p += N - 1;
    }
    // Text that needs no escaping: digits and plain names.
    void Plain(std::string_view text) {
        *m_p++ = '"';
        for (const char c : text) {
            *m_p++ = c;
        }
        *m_p++ = '"';
    }
    template <typename Text, std::size_t N>
    void Array(const std::array<Text, N>& fields) {
        *m_p++ = '[';
        for (std::size_t n = 0; n < N; ++n) {
            if (n > 0) {
                *m_p++ = ',';
            }
            Plain(fields[n]);
        }
        *m_p++ = ']';
    }
    void Hex64(std::uint64_t value) {
        *m_p++ = '"';
        *m_p++ = '0';
        *m_p++ = 'x';
        for (int i = 0; i < 16; ++i) {
            *m_p++ = kUpperHex[(value >> (60 - 4 * i)) & 0xF];
        }
        *m_p++ = '"';
    }
    // Windows-1252 text as a JSON string in UTF-8; control codes escaped as Python's json does.
    void Text(std::string_view ansi) {
        const std::array<JsonChar, 256>& table = JsonChars();
        *m_p++ = '"';
        for (const char ch : ansi) {
            const JsonChar& c = table[static_cast<unsigned char>(ch)];
            // A fixed-size copy is one move; the bound leaves room for the bytes beyond size.
            std::memcpy(m_p, c.bytes.data(), c.bytes.size());
            m_p += c.size;
        }
        *m_p++ = '"';
    }

  private:
    char* m_p;
};

template <typename Text, std::size_t N>
void AppendFields(std::string& out, const std::array<Text, N>& fields) {
    for (std::size_t n = 0; n < N; ++n) {
        if (n > 0) {
            out += ' ';
        }
        out += fields[n];
    }
}

}  // namespace

std::optional<Notation> NotationNamed(std::string_view name) {
    static constexpr std::pair<std::string_view, Notation> kNames[] = {
        {"auto", Notation::kAuto},         {"bin", Notation::kBin}, {"oct", Notation::kOct},
        {"octbytes", Notation::kOctBytes}, {"dec", Notation::kDec}, {"hex", Notation::kHex},
        {"ansi", Notation::kAnsi},         {"oem", Notation::kOem}, {"ebcdic", Notation::kEbcdic}};
    for (const auto& [text, notation] : kNames) {
        if (text == name) {
            return notation;
        }
    }
    return std::nullopt;
}

std::optional<int> SignNamed(std::string_view name) {
    for (int sign = 0; sign < 3; ++sign) {
        if (kSignNames[sign] == name) {
            return sign;
        }
    }
    return std::nullopt;
}

std::optional<int> ModeNamed(std::string_view name) {
    for (int mode = 0; mode < 4; ++mode) {
        if (kModeOptionNames[mode] == name) {
            return mode;
        }
    }
    return std::nullopt;
}

std::optional<Key> KeyNamed(std::string_view name) {
    for (std::size_t key = 0; key < std::size(kKeyNames); ++key) {
        if (kKeyNames[key] == name) {
            return static_cast<Key>(key);
        }
    }
    return std::nullopt;
}

bool IsCharView(Notation from) {
    return from == Notation::kAnsi || from == Notation::kOem || from == Notation::kEbcdic;
}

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
    text += "\": column " + std::to_string(result.column) + ": " + result.why + "\n";
    return text;
}

namespace {

// What the shared show operations give for one byte: every field and view position depends on
// its own byte only, apart from the last view position and the descriptions, which depend on
// byte 0. Filled once from those operations, so that a million values a second stay in reach.
struct ByteTexts {
    CString bin;
    CString octByte;
    char ansi = 0;
    char oem = 0;
    char ansiLast = 0;
    char oemLast = 0;
    CString ansiInfo;
    // Index 1 with the zones that decimal mode EBCDIC forces.
    std::array<char, 2> ebcdic{};
    std::array<char, 2> ebcdicLast{};
    std::array<CString, 2> ebcdicInfo;
};

const std::array<ByteTexts, 256>& ByteTable() {
    static const std::array<ByteTexts, 256> table = [] {
        std::array<ByteTexts, 256> bytes;
        for (std::size_t b = 0; b < bytes.size(); ++b) {
            ByteTexts& texts = bytes[b];
            // The byte as byte 1 (inside the views) and as byte 0.
            const std::uint64_t inner = b << 8;
            texts.bin = BinFields(b)[0];
            texts.octByte = OctByteFields(b)[0];
            texts.ansi = CharField(inner, false)[6];
            texts.oem = CharField(inner, true)[6];
            texts.ansiLast = CharField(b, false)[7];
            texts.oemLast = CharField(b, true)[7];
            texts.ansiInfo = AnsiInfo(static_cast<std::uint8_t>(b));
            for (std::size_t zoned = 0; zoned < 2; ++zoned) {
                const int mode = zoned != 0 ? kModeEbcdic : kModeBinary;
                texts.ebcdic[zoned] = EbcdicFromValue(inner, mode).text[6];
                EbcdicView last = EbcdicFromValue(b, mode);
                texts.ebcdicLast[zoned] = last.text[7];
                texts.ebcdicInfo[zoned] = std::move(last.info);
            }
        }
        return bytes;
    }();
    return table;
}

}  // namespace

void ShowAll(std::uint64_t value, int sign, int mode, Shown& shown) {
    const std::array<ByteTexts, 256>& table = ByteTable();
    const std::size_t zoned = mode == kModeEbcdic ? 1 : 0;
    shown.value = value;
    shown.mode = mode;
    shown.sign = sign;
    shown.ansi.resize(8);
    shown.oem.resize(8);
    shown.ebcdic.resize(8);
    // Field n and view position n show byte 7 - n.
    for (std::size_t n = 0; n < 8; ++n) {
        const ByteTexts& texts = table[(value >> (8 * (7 - n))) & 0xFF];
        shown.bin[n] = texts.bin;
        shown.octBytes[n] = texts.octByte;
        shown.ansi[n] = n == 7 ? texts.ansiLast : texts.ansi;
        shown.oem[n] = n == 7 ? texts.oemLast : texts.oem;
        shown.ebcdic[n] = n == 7 ? texts.ebcdicLast[zoned] : texts.ebcdic[zoned];
    }
    const ByteTexts& byte0 = table[value & 0xFF];
    shown.ansiInfo = byte0.ansiInfo;
    shown.ebcdicInfo = byte0.ebcdicInfo[zoned];
    Reversed(OctFields(value), shown.oct);
    Reversed(DecFields(value, shown.sign), shown.dec);
    Reversed(HexFields(value), shown.hex);
    // The hex edits show upper case.
    for (CString& field : shown.hex) {
        for (char& c : field) {
            if (c >= 'a' && c <= 'f') {
                c = static_cast<char>(c - 'a' + 'A');
            }
        }
    }
}

void AppendUtf8(std::string& out, std::string_view ansi, bool controlPictures) {
    for (const char ch : ansi) {
        const auto b = static_cast<unsigned char>(ch);
        if (controlPictures && (b < 0x20 || b == 0x7F)) {
            AppendCodePoint(out, b == 0x7F ? 0x2421 : 0x2400 + b);
        } else if (b < 0x80) {
            out += ch;
        } else {
            AppendCodePoint(out, AnsiToUnicode(b));
        }
    }
}

// Room for one JSON line: the keys and quotes, the digit fields, and at most six bytes for each
// character of the texts.
std::size_t JsonBound(const Shown& shown) {
    std::size_t size = 320;
    for (const std::string_view field : shown.bin) {
        size += field.size();
    }
    for (const std::string_view field : shown.octBytes) {
        size += field.size();
    }
    for (const CString& field : shown.oct) {
        size += field.size();
    }
    for (const CString& field : shown.dec) {
        size += field.size();
    }
    for (const CString& field : shown.hex) {
        size += field.size();
    }
    for (const CString* text :
         {&shown.ansi, &shown.oem, &shown.ebcdic, &shown.ansiInfo, &shown.ebcdicInfo}) {
        size += 6 * text->size();
    }
    return size;
}

char* WriteJson(char* at, const Shown& shown) {
    JsonWriter json(at);
    json.Literal("{\"value\":");
    json.Hex64(shown.value);
    json.Literal(",\"bin\":");
    json.Array(shown.bin);
    json.Literal(",\"oct\":");
    json.Array(shown.oct);
    json.Literal(",\"octbytes\":");
    json.Array(shown.octBytes);
    json.Literal(",\"dec\":");
    json.Array(shown.dec);
    json.Literal(",\"sign\":");
    json.Plain(kSignNames[shown.sign]);
    json.Literal(",\"mode\":");
    json.Plain(kModeNames[shown.mode]);
    json.Literal(",\"hex\":");
    json.Array(shown.hex);
    json.Literal(",\"ansi\":");
    json.Text(shown.ansi);
    json.Literal(",\"oem\":");
    json.Text(shown.oem);
    json.Literal(",\"ebcdic\":");
    json.Text(shown.ebcdic);
    json.Literal(",\"ansi_info\":");
    json.Text(shown.ansiInfo);
    json.Literal(",\"ebcdic_info\":");
    json.Text(shown.ebcdicInfo);
    json.Literal("}\n");
    return json.End();
}

void AppendJson(std::string& out, const Shown& shown) {
    const std::size_t start = out.size();
    out.resize(start + JsonBound(shown));
    char* const end = WriteJson(out.data() + start, shown);
    out.resize(static_cast<std::size_t>(end - out.data()));
}

void AppendOnly(std::string& out, const Shown& shown, Key key) {
    switch (key) {
        case Key::kValue:
            AppendHex64(out, shown.value);
            break;
        case Key::kBin:
            AppendFields(out, shown.bin);
            break;
        case Key::kOct:
            AppendFields(out, shown.oct);
            break;
        case Key::kOctBytes:
            AppendFields(out, shown.octBytes);
            break;
        case Key::kDec:
            AppendFields(out, shown.dec);
            break;
        case Key::kSign:
            out += kSignNames[shown.sign];
            break;
        case Key::kMode:
            out += kModeNames[shown.mode];
            break;
        case Key::kHex:
            AppendFields(out, shown.hex);
            break;
        case Key::kAnsi:
            AppendUtf8(out, shown.ansi, true);
            break;
        case Key::kOem:
            AppendUtf8(out, shown.oem, true);
            break;
        case Key::kEbcdic:
            AppendUtf8(out, shown.ebcdic, true);
            break;
        case Key::kAnsiInfo:
            AppendUtf8(out, shown.ansiInfo, true);
            break;
        case Key::kEbcdicInfo:
            AppendUtf8(out, shown.ebcdicInfo, true);
            break;
    }
    out += '\n';
}

void AppendBlock(std::string& out, const Shown& shown) {
    // The dialog's rows with its labels; the decimal row has the mode and sign lists first.
    out += "Dec 64 Bit   ";
    out += kModeNames[shown.mode];
    out.append(8 - kModeNames[shown.mode].size(), ' ');
    out += kSignNames[shown.sign];
    out.append(10 - kSignNames[shown.sign].size(), ' ');
    AppendFields(out, shown.dec);
    out += "\nBin 64...1   ";
    AppendFields(out, shown.bin);
    out += "\nOct 64 Bit   ";
    AppendFields(out, shown.oct);
    out += "   Oct Bytes ";
    AppendFields(out, shown.octBytes);
    out += "\nHex 64 Bit   ";
    AppendFields(out, shown.hex);
    out += "\nASCII (ANSI) ";
    AppendUtf8(out, shown.ansi, true);
    out += "   (OEM) ";
    AppendUtf8(out, shown.oem, true);
    out += "   Byte 0: ";
    AppendUtf8(out, shown.ansiInfo, true);
    out += "\nEBCDIC       ";
    AppendUtf8(out, shown.ebcdic, true);
    out.append(20, ' ');
    out += "Byte 0: ";
    AppendUtf8(out, shown.ebcdicInfo, true);
    out += '\n';
}
