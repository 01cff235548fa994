#include "cli/output.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "convert/code_page.h"
#include "convert/safe_text.h"
#include "convert/utf8.h"

namespace {

constexpr char kUpperHex[] = "0123456789ABCDEF";

// The value as "0x" and 16 upper-case digits, written at at; returns its end.
char* WriteHex64(char* at, std::uint64_t value) {
    *at++ = '0';
    *at++ = 'x';
    for (int i = 0; i < 16; ++i) {
        *at++ = kUpperHex[(value >> (60 - 4 * i)) & 0xF];
    }
    return at;
}

void AppendHex64(std::string& out, std::uint64_t value) {
    char text[18];
    out.append(text, WriteHex64(text, value));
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

// A JSON key with its quotes and colon, made from the key names when compiling.
struct JsonKey {
    std::array<char, 16> bytes{};
    std::size_t size = 0;
};

constexpr std::array<JsonKey, std::size(kKeyNames)> kJsonKeys = [] {
    std::array<JsonKey, std::size(kKeyNames)> keys{};
    for (std::size_t k = 0; k < keys.size(); ++k) {
        JsonKey& key = keys[k];
        key.bytes[key.size++] = '"';
        for (const char c : kKeyNames[k]) {
            key.bytes[key.size++] = c;
        }
        key.bytes[key.size++] = '"';
        key.bytes[key.size++] = ':';
    }
    return keys;
}();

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
    // The separator before it, then the key; the fixed-size copy is covered by the bound.
    void Member(char before, Key key) {
        *m_p++ = before;
        const JsonKey& text = kJsonKeys[static_cast<std::size_t>(key)];
        std::memcpy(m_p, text.bytes.data(), text.bytes.size());
        m_p += text.size;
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
        m_p = WriteHex64(m_p, value);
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
    json.Member('{', Key::kValue);
    json.Hex64(shown.value);
    json.Member(',', Key::kBin);
    json.Array(shown.bin);
    json.Member(',', Key::kOct);
    json.Array(shown.oct);
    json.Member(',', Key::kOctBytes);
    json.Array(shown.octBytes);
    json.Member(',', Key::kDec);
    json.Array(shown.dec);
    json.Member(',', Key::kSign);
    json.Plain(kSignNames[shown.sign]);
    json.Member(',', Key::kMode);
    json.Plain(kModeShownNames[shown.mode]);
    json.Member(',', Key::kHex);
    json.Array(shown.hex);
    json.Member(',', Key::kAnsi);
    json.Text(shown.ansi);
    json.Member(',', Key::kOem);
    json.Text(shown.oem);
    json.Member(',', Key::kEbcdic);
    json.Text(shown.ebcdic);
    json.Member(',', Key::kAnsiInfo);
    json.Text(shown.ansiInfo);
    json.Member(',', Key::kEbcdicInfo);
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
            out += kModeShownNames[shown.mode];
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
    out += kModeShownNames[shown.mode];
    out.append(8 - kModeShownNames[shown.mode].size(), ' ');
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

namespace {

// Appends text as a JSON string's contents: escaped where JSON needs it or a terminal would act on
// it, a byte that is no UTF-8 as U+FFFD so that the line stays valid JSON.
void AppendJsonText(std::string& out, std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = 0;
        const std::size_t n = DecodeUtf8(text, i, c);
        if (n == 0) {
            AppendCodePoint(out, 0xFFFD);
            ++i;
            continue;
        }
        const std::string_view escape = JsonEscape(c);
        if (escape.empty()) {
            out.append(text.substr(i, n));
        } else {
            out += escape;
        }
        i += n;
    }
}

}  // namespace

void AppendRefusedJson(std::string& out, std::string_view input, const ReadResult& result) {
    bool cut = false;
    const std::string_view part = QuotedPart(input, cut);
    out += "{\"input\":\"";
    AppendJsonText(out, part);
    if (cut) {
        out += "\u2026";
    }
    out += "\",\"error\":\"column ";
    out += std::to_string(result.column);
    out += ": ";
    AppendJsonText(out, result.why);
    out += "\"}\n";
}

void AppendRefusedBlock(std::string& out, std::string_view input, const ReadResult& result) {
    out += "Refused      ";
    out += Refusal(input, result);
    out += '\n';
}
