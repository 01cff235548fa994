#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "convert/decimal_text.h"
#include "convert/field_spec.h"

// Zoned decimal (numeric DISPLAY) fields of up to 38 digits: one digit a byte in EBCDIC or ASCII,
// the sign embedded in the first or last byte or a separate '+'/'-' byte, or no sign at all.
namespace tavrel::convert {

// Writes the field's exact value at `to`, which has room for NumberTextBound(spec) and moves past
// it; null when a byte is no digit or sign of the field.
Decoded DecodeZoned(const FieldSpec& spec, const std::uint8_t* bytes, Charset charset, char*& to);

// The field's sign and stored digits, read by the same rules; for readers that want no text.
Decoded ZonedDigits(const FieldSpec& spec, const std::uint8_t* bytes, Charset charset,
                    DigitRun& run);

// Appends the field's bytes for a value text: EBCDIC signs in zone C or D (F unsigned), ASCII
// negatives as 0x70 + digit as GnuCOBOL writes them, separate signs as '+' or '-'.
Encoded EncodeZoned(const FieldSpec& spec, std::string_view value, Charset charset,
                    std::string& out);

}  // namespace tavrel::convert
