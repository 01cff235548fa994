#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tavrel::convert {

// U+FEFF in UTF-8, which editors on some systems put at the start of a text file; the readers of
// typed input skip it there.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Length of the UTF-8 sequence that starts at text[i] and its code point in c, or 0 when it is
// malformed (overlong forms, surrogates and values above U+10FFFF included); i < text.size().
std::size_t DecodeUtf8(std::string_view text, std::size_t i, char32_t& c);

// Appends the UTF-8 bytes of the code point c (at most U+10FFFF).
void AppendCodePoint(std::string& out, char32_t c);

// A character for a message: quoted when it prints (with its code point name beyond ASCII), its
// code point name ("U+000A", "U+202E") when it is a control code or hides (IsHiddenCharacter).
std::string QuotedCharacter(char32_t c);

// The character at byte i of text for a message, as QuotedCharacter gives it; a byte that starts
// no well-formed sequence is named as such.
std::string CharacterAt(std::string_view text, std::size_t i);

}  // namespace tavrel::convert
