#pragma once

#include <string_view>

#include "cli/read_input.h"

namespace tavrel::cli {

// The decimal group's text: blanks, a sign that selects itself, up to 20 digits that fit the
// sign and mode; '.' and ',' only with grouping, and then only between groups of three digits.
ReadResult ReadDec(std::string_view text, convert::DecSign sign, convert::DecMode mode,
                   bool grouping);

// A signed decimal number written as the field from names (int, uint, packed, zoned).
ReadResult ReadNumberField(std::string_view text, Notation from, bool grouping);

}  // namespace tavrel::cli
