#include "convert/utf8.h"

#include "convert/hex_digits.h"
#include "convert/hidden_char.h"

#include <cstdint>

namespace tavrel::convert {

namespace {

std::string CodePointName(char32_t c) {
    std::string name = "U+";
    const int digits = c > 0xFFFF ? 6 : 4;
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) {
        name += kHexDigits[(c >> shift) & 0xF];
    }
    return name;
}

}  // namespace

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

std::string QuotedCharacter(char32_t c) {
    if (tavrel::convert::IsHiddenCharacter(c)) {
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

std::string CharacterAt(std::string_view text, std::size_t i) {
    char32_t c = 0;
    if (DecodeUtf8(text, i, c) == 0) {
        const auto b = static_cast<unsigned char>(text[i]);
        return std::string("the byte 0x") + kHexDigits[b >> 4] + kHexDigits[b & 0xF] +
               " (no UTF-8)";
    }
    return QuotedCharacter(c);
}

}  // namespace tavrel::convert
