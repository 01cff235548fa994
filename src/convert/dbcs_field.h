#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "convert/field_spec.h"

// Double-byte EBCDIC fields (PIC G, PIC N USAGE DISPLAY-1) as UTF-8 text: two bytes a character
// in the double-byte half of the EBCDIC page, with no shift codes around them.
namespace tavrel::convert {

// Appends the field's text, trimmed of double-byte spaces (0x4040) and NUL pairs at the ends as
// options.trim says; null when the page has no double-byte half or a code no character.
Decoded DecodeDbcs(const FieldSpec& spec, const std::uint8_t* bytes, const DecodeOptions& options,
                   std::string& out);

// Appends the field's bytes for a UTF-8 text, padded with double-byte spaces; refuses a text
// longer than the field or a character the page's double-byte half does not hold.
Encoded EncodeDbcs(const FieldSpec& spec, std::string_view value, const DecodeOptions& options,
                   std::string& out);

// Appends the characters of double-byte codes, from bytes[from] to bytes[end] in pairs: the
// part of DecodeDbcs that mixed text shares. Null at the first byte of a code without one.
Decoded AppendDbcsText(const CodePage& page, const std::uint8_t* bytes, std::size_t from,
                       std::size_t end, std::string& out);

}  // namespace tavrel::convert
