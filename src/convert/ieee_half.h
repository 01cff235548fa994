#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// IEEE 754 binary16 ("half"): 1 sign bit, 5 exponent bits in excess 15, 10 fraction bits.
namespace tavrel::convert {

// The half's value; every half is exactly a double.
double HalfToDouble(std::uint16_t bits);

// The half nearest to a double (ties to an even fraction); nothing when the double is beyond the
// half's range after rounding, or is no finite number.
std::optional<std::uint16_t> HalfOf(double value);

// Appends the shortest decimal that reads back to the same half, in float_text.h's form; the
// caller names zeros, infinities and NaNs.
void AppendHalfText(std::string& out, std::uint16_t bits);

}  // namespace tavrel::convert
