#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "convert/field_spec.h"

// Binary fields (BINARY, COMP, COMP-4, COMP-5) of 1 to 16 bytes, two's complement from the
// field's own width or unsigned. The stored value is read whole, not cut to the picture's digits.
namespace tavrel::convert {

// Writes the field's exact value, its bytes in the given order, at `to`, which has room for
// NumberTextBound(spec) and moves past it.
Decoded DecodeBinary(const FieldSpec& spec, const std::uint8_t* bytes, ByteOrder order, char*& to);

// The field's value as a whole number, read by the same rules (WholeNumber in field_spec.h).
WholeNumber WholeBinary(const FieldSpec& spec, const std::uint8_t* bytes, ByteOrder order);

// Appends the field's bytes for a value text; refuses a value beyond the picture's digits or the
// field's width.
Encoded EncodeBinary(const FieldSpec& spec, std::string_view value, ByteOrder order,
                     std::string& out);

}  // namespace tavrel::convert
