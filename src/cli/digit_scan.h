#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "cli/read_input.h"

namespace tavrel::cli {

// A refusal at the 1-based byte column of the input (0: no character at fault).
ReadResult Fail(std::size_t column, std::string why);
// A value read, with the sign and mode it selects.
ReadResult Done(std::uint64_t value, convert::DecSign sign, convert::DecMode mode);

// What may separate the digits of a binary, octal or hexadecimal number: ' ', '.', '_', '\''.
bool IsSeparator(char c);
// What may stand anywhere in a decimal number: ' ', '_', '\''.
bool IsBlank(char c);
// "binary", "octal", "decimal" or "hexadecimal".
std::string_view RadixName(int radix);

// The digits of one number, separators left out, with the byte column of each.
struct DigitScan {
    std::array<char, 64> digits{};
    std::array<std::size_t, 64> columns{};
    std::size_t count = 0;

    // The digits kept.
    std::string_view Digits() const { return {digits.data(), count}; }
};

// At most max (64 at most) digits of radix from text[start], separators of that radix skipped;
// a refusal names the first character that is none, or too many digits, or none at all.
ReadResult ScanDigits(std::string_view text, std::size_t start, int radix, std::size_t max,
                      DigitScan& scan);

// Where the digits begin after separators and a prefix "0" + one of letters ("xX"), or 0 when
// no such prefix is there.
std::size_t SkipPrefix(std::string_view text, std::string_view letters);

}  // namespace tavrel::cli
