#include "records/value_text.h"

#include "convert/append_within.h"
#include "convert/hex_digits.h"
#include "convert/safe_text.h"
#include "convert/short_copy.h"

namespace tavrel::records {

namespace {

// The code point a control code starts at text[i] (C0, DEL, or C1 as its two UTF-8 bytes), with
// its length in bytes; 0 when text[i] starts no control code.
std::size_t ControlAt(std::string_view text, std::size_t i, char32_t& code) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x20 || byte == 0x7F) {
        code = byte;
        return 1;
    }
    if (byte == 0xC2 && i + 1 < text.size()) {
        const auto next = static_cast<unsigned char>(text[i + 1]);
        if (next >= 0x80 && next <= 0x9F) {
            code = next;
            return 2;
        }
    }
    return 0;
}

char* Put(char* to, std::string_view text) {
    return convert::CopyShort(to, text.data(), text.size());
}

}  // namespace

char* WriteJsonText(char* to, std::string_view text) {
    std::size_t plain = 0;  // start of the run copied as it is
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        char32_t code = 0;
        std::size_t length = 0;
        if (byte == '"' || byte == '\\') {
            code = byte;
            length = 1;
        } else if (byte >= 0x20 && byte != 0x7F && byte != 0xC2) {
            ++i;
            continue;
        } else {
            length = ControlAt(text, i, code);
            if (length == 0) {
                ++i;
                continue;
            }
        }
        to = Put(to, text.substr(plain, i - plain));
        to = Put(to, convert::JsonEscape(code));
        i += length;
        plain = i;
    }
    return Put(to, text.substr(plain));
}

char* WriteCsvText(char* to, std::string_view text) {
    // An empty cell is a null to database loaders, so an empty text is quoted; so is a lone \.,
    // which a PostgreSQL COPY would take for the end of its data.
    const bool quoted =
        text.empty() || text == "\\." || text.find_first_of(",\"") != std::string_view::npos;
    if (quoted) {
        *to++ = '"';
    }
    std::size_t plain = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x20 && byte != '"' && byte != 0x7F && byte != 0xC2) {
            ++i;
            continue;
        }
        char32_t code = 0;
        std::size_t length = 0;
        if (byte != '"' && byte != '\t') {
            length = ControlAt(text, i, code);
        }
        if (byte != '"' && length == 0) {
            ++i;
            continue;
        }
        to = Put(to, text.substr(plain, i - plain));
        if (byte == '"') {
            to = Put(to, "\"\"");
            length = 1;
        } else {
            to = Put(to, convert::JsonEscape(code));
        }
        i += length;
        plain = i;
    }
    to = Put(to, text.substr(plain));
    if (quoted) {
        *to++ = '"';
    }
    return to;
}

char* WriteHex(char* to, const std::uint8_t* bytes, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        *to++ = convert::kHexDigits[bytes[i] >> 4];
        *to++ = convert::kHexDigits[bytes[i] & 0xF];
    }
    return to;
}

void AppendJsonText(std::string& out, std::string_view text) {
    convert::AppendWithin(out, EscapedTextBound(text.size()),
                          [&](char* to) { return WriteJsonText(to, text); });
}

void AppendCsvText(std::string& out, std::string_view text) {
    convert::AppendWithin(out, EscapedTextBound(text.size()),
                          [&](char* to) { return WriteCsvText(to, text); });
}

void AppendHex(std::string& out, const std::uint8_t* bytes, std::size_t count) {
    convert::AppendWithin(out, 2 * count, [&](char* to) { return WriteHex(to, bytes, count); });
}

}  // namespace tavrel::records
