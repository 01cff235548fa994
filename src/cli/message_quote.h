#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tavrel::cli {

// The most characters of a person's text that a message quotes.
inline constexpr std::size_t kQuotedChars = 60;

// The part of a text a message quotes: at most kQuotedChars characters, cut where a character
// begins (a byte that begins none counts as one); cut tells whether anything was left off.
std::string_view QuotedPart(std::string_view text, bool& cut);

// Any text a person gave (an argument, an option's value, an input line), fit for a message on
// one line: in double quotes, at most kQuotedChars characters and "…" where it was cut, with
// '"' and '\' escaped, bytes that are no UTF-8 and control codes as \xHH, and bidirectional and
// other invisible format characters as \u{HHHH}: "\"a\\x1B\\u{202E}b\"".
std::string Quote(std::string_view text);

// Quote's text appended to quoted, for a message built in one string.
void AppendQuote(std::string& quoted, std::string_view text);

}  // namespace tavrel::cli
