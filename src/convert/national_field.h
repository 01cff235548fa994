#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "convert/field_spec.h"

// National fields (PIC N, USAGE NATIONAL) as UTF-8 text: UTF-16 big-endian, two bytes a code
// unit, a surrogate pair one character.
namespace tavrel::convert {

// Appends the field's text, trimmed of spaces (U+0020) and NUL at the ends as options.trim says;
// null at the first byte of a surrogate without its other half.
Decoded DecodeNational(const FieldSpec& spec, const std::uint8_t* bytes,
                       const DecodeOptions& options, std::string& out);

// Appends the field's bytes for a UTF-8 text, padded with U+0020 on the right; refuses a text
// longer than the field.
Encoded EncodeNational(const FieldSpec& spec, std::string_view value, std::string& out);

}  // namespace tavrel::convert
