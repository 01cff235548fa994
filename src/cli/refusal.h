#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "cli/read_input.h"

// The most characters of an input an error quotes.
inline constexpr std::size_t kQuotedChars = 60;

// The part of an input an error quotes: at most kQuotedChars characters, cut where a character
// begins (a byte that begins none counts as one); cut tells whether anything was left off.
std::string_view QuotedPart(std::string_view input, bool& cut);

// Why an input was refused, for a person: the input quoted (QuotedPart, "…" at a cut, and every
// byte that would break the line or reach a terminal as a control code escaped), its column and
// the reason: "\"3.14\": column 2: not an integer".
std::string Refusal(std::string_view input, const ReadResult& result);

// One error line (with its line feed) naming the input, the standard-input line (0 for an
// argument), the column (none when it is 0) and the reason.
std::string ErrorLine(std::string_view input, std::size_t line, const ReadResult& result);
