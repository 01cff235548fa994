#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "convert/field_spec.h"

// Exact decimal numbers of record fields: a run of stored digits and a scale, written as a JSON
// number, and a value text read back into the digits a field stores. No floating point.
namespace tavrel::convert {

__extension__ typedef unsigned __int128 Uint128;

// The most digits a numeric field of a record holds.
inline constexpr std::size_t kMaxFieldDigits = 38;

// Appends the number digits × 10^-scale ('0'-'9', leading zeros allowed) as a JSON number with
// exactly max(scale, 0) decimals: "30.50", "-0.05", "12000" for 12 at scale -3. Zero never takes
// a minus sign.
void AppendScaled(std::string& out, bool negative, std::string_view digits, int scale);

// The decimal digits of a magnitude, without leading zeros ("0" for zero), written at the end of
// buffer (at least 40 chars); returns where they start.
char* WideDigits(Uint128 magnitude, char* bufferEnd);

// The digits a field stores for a value: the value × 10^scale as an integer, without leading
// zeros (none at all for zero).
struct StoredDigits {
    bool negative = false;  // never set for zero
    std::array<char, 40> digits{};
    std::uint8_t count = 0;

    // The digits, empty for zero.
    std::string_view View() const { return {digits.data(), count}; }
};

// Reads a value text ("-12.5", "+0.05", "12") for a field with the scale and room for maxDigits
// stored digits; refuses any other text, a digit the scale would drop and a value too wide.
Encoded ReadScaledValue(std::string_view text, int scale, std::size_t maxDigits,
                        StoredDigits& stored);

// Reads a value text for a numeric field as ReadScaledValue does at the field's scale with room
// for that many stored digits, and refuses a negative value for an unsigned field.
Encoded ReadFieldValue(const FieldSpec& spec, std::string_view text, std::size_t room,
                       StoredDigits& stored);

}  // namespace tavrel::convert
