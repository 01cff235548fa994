#include "cli/message_quote.h"

#include <algorithm>

#include "convert/hex_digits.h"
#include "convert/hidden_char.h"
#include "convert/utf8.h"

using namespace tavrel::convert;

namespace tavrel::cli {

namespace {

void AppendByte(std::string& text, unsigned char byte) {
    text += "\\x";
    text += convert::kHexDigits[byte >> 4];
    text += convert::kHexDigits[byte & 0xF];
}

void AppendCodePointEscape(std::string& text, char32_t c) {
    std::string digits;
    for (; c != 0 || digits.size() < 4; c >>= 4) {
        digits.insert(digits.begin(), convert::kHexDigits[c & 0xF]);
    }
    text += "\\u{" + digits + "}";
}

}  // namespace

std::string_view QuotedPart(std::string_view text, bool& cut) {
    std::size_t i = 0;
    for (std::size_t chars = 0; i < text.size() && chars < kQuotedChars; ++chars) {
        char32_t c = 0;
        i += std::max<std::size_t>(DecodeUtf8(text, i, c), 1);
    }
    cut = i < text.size();
    return text.substr(0, i);
}

std::string Quote(std::string_view text) {
    std::string quoted;
    AppendQuote(quoted, text);
    return quoted;
}

void AppendQuote(std::string& quoted, std::string_view text) {
    bool cut = false;
    const std::string_view part = QuotedPart(text, cut);
    quoted += '"';
    for (std::size_t i = 0; i < part.size();) {
        char32_t c = 0;
        const std::size_t n = DecodeUtf8(part, i, c);
        if (n == 0 || c < 0x20 || (c >= 0x7F && c <= 0x9F)) {
            // Invalid bytes and control codes byte by byte, a C1 code by its two bytes.
            for (std::size_t k = 0; k < std::max<std::size_t>(n, 1); ++k) {
                AppendByte(quoted, static_cast<unsigned char>(part[i + k]));
            }
        } else if (convert::IsHiddenCharacter(c)) {
            AppendCodePointEscape(quoted, c);
        } else if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += static_cast<char>(c);
        } else {
            quoted.append(part.substr(i, n));
        }
        i += std::max<std::size_t>(n, 1);
    }
    if (cut) {
        quoted += "\u2026";
    }
    quoted += '"';
}

}  // namespace tavrel::cli
