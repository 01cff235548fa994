#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "convert/decimal_text.h"
#include "convert/field_spec.h"

// Packed decimal (COMP-3, PACKED-DECIMAL) fields of up to 20 bytes: two digits a byte, the last
// nibble the sign (C, A, E, F positive; D, B negative).
namespace tavrel::convert {

// Writes the field's exact value at `to`, which has room for NumberTextBound(spec) and moves past
// it; null when a nibble is no digit or sign, or when an unsigned field holds a negative sign.
Decoded DecodePacked(const FieldSpec& spec, const std::uint8_t* bytes, char*& to);

// The field's sign and stored digits, read by the same rules; for readers that want no text.
Decoded PackedDigits(const FieldSpec& spec, const std::uint8_t* bytes, DigitRun& run);

// Appends the field's bytes for a value text: sign nibble C or D, F when unsigned.
Encoded EncodePacked(const FieldSpec& spec, std::string_view value, std::string& out);

}  // namespace tavrel::convert
