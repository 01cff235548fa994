#include "cli/refusal.h"

#include <algorithm>

#include "convert/utf8.h"

namespace {

constexpr char kUpperHex[] = "0123456789ABCDEF";

}  // namespace

std::string_view QuotedPart(std::string_view input, bool& cut) {
    std::size_t i = 0;
    for (std::size_t chars = 0; i < input.size() && chars < kQuotedChars; ++chars) {
        char32_t c = 0;
        i += std::max<std::size_t>(DecodeUtf8(input, i, c), 1);
    }
    cut = i < input.size();
    return input.substr(0, i);
}

std::string Refusal(std::string_view input, const ReadResult& result) {
    bool cut = false;
    const std::string_view part = QuotedPart(input, cut);
    std::string text = "\"";
    // The input as written, with what would break the line or drive a terminal escaped.
    for (std::size_t i = 0; i < part.size();) {
        char32_t c = 0;
        const std::size_t n = DecodeUtf8(part, i, c);
        const auto b = static_cast<unsigned char>(part[i]);
        if (n == 0 || c < 0x20 || (c >= 0x7F && c <= 0x9F)) {
            // Invalid bytes and control codes, a C1 code by its first byte and the next.
            for (std::size_t k = 0; k < std::max<std::size_t>(n, 1); ++k) {
                const auto byte = static_cast<unsigned char>(part[i + k]);
                text += std::string("\\x") + kUpperHex[byte >> 4] + kUpperHex[byte & 0xF];
            }
        } else if (b == '"' || b == '\\') {
            text += '\\';
            text += static_cast<char>(b);
        } else {
            text.append(part.substr(i, n));
        }
        i += std::max<std::size_t>(n, 1);
    }
    if (cut) {
        text += "\u2026";
    }
    text += "\": ";
    if (result.column > 0) {
        text += "column " + std::to_string(result.column) + ": ";
    }
    text += result.why;
    return text;
}

std::string ErrorLine(std::string_view input, std::size_t line, const ReadResult& result) {
    std::string text = "tavrel-cli: ";
    if (line > 0) {
        text += "line " + std::to_string(line) + " ";
    }
    text += Refusal(input, result);
    text += '\n';
    return text;
}
