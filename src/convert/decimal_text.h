#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "convert/append_within.h"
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

// The most characters AppendScaled writes for so many digits at the scale.
constexpr std::size_t ScaledTextBound(std::size_t digits, int scale) {
    const std::size_t decimals = scale > 0 ? static_cast<std::size_t>(scale) : 0;
    const std::size_t zeros = scale < 0 ? static_cast<std::size_t>(-static_cast<long>(scale)) : 0;
    return 3 + (digits > decimals ? digits : decimals) + zeros;  // '-', "0." and the digits
}

// AppendScaled into room of at least ScaledTextBound characters at `to`; returns the end.
char* WriteScaled(char* to, bool negative, std::string_view digits, int scale);

// The most characters a zoned, packed or binary field's value takes as text (39 digits at most:
// a 16-byte binary).
constexpr std::size_t NumberTextBound(const FieldSpec& spec) {
    return ScaledTextBound(kMaxFieldDigits + 1, spec.scale);
}

// Appends what write(char*& to) writes at room made for NumberTextBound(spec); nothing on a null.
template <class Writer>
Decoded AppendNumberText(std::string& out, const FieldSpec& spec, Writer write) {
    Decoded decoded;
    AppendWithin(out, NumberTextBound(spec), [&](char* to) {
        decoded = write(to);
        return decoded.kind == ValueKind::kNumber ? to : nullptr;
    });
    return decoded;
}

// A zoned or packed field's sign and stored digits ('0'-'9', leading zeros kept), before its
// scale places the point.
struct DigitRun {
    bool negative = false;
    std::array<char, kMaxFieldDigits + 1> digits;  // filled up to count
    std::size_t count = 0;

    std::string_view View() const { return {digits.data(), count}; }
};

// digits × 10^-scale as a whole number: null when the decimals the scale places are not all
// zeros; a minus only when the number is not zero.
WholeNumber WholeOfDigits(bool negative, std::string_view digits, int scale);

// The same of a binary field's magnitude.
WholeNumber WholeOfMagnitude(bool negative, Uint128 magnitude, int scale);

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
