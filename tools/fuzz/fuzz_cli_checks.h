#pragma once

// What the command's fuzz targets require of every message line it writes.

#include <cstddef>
#include <string_view>

#include "convert/hidden_char.h"
#include "convert/utf8.h"

// An error line quotes at most about 60 characters, each escaped in at most 10 bytes
// (\u{E0001}); the reasons and the lists of names are short sentences.
inline constexpr std::size_t kLongestErrorLine = 1024;

// Whether a message line (without its line feed) is safe for a terminal: UTF-8 throughout, with
// no control code and no character that hides or steers the text around it.
inline bool IsSafeMessage(std::string_view line) {
    for (std::size_t i = 0; i < line.size();) {
        char32_t c = 0;
        const std::size_t n = tavrel::convert::DecodeUtf8(line, i, c);
        if (n == 0 || tavrel::convert::IsHiddenCharacter(c)) {
            return false;
        }
        i += n;
    }
    return true;
}
