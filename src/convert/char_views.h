#pragma once

#include <cstdint>
#include <string_view>

#include "convert/cstring.h"
#include "convert/decimal.h"

namespace tavrel::convert {

// Byte-0 description in ASCII terms, shared by the ANSI and OEM views.
CString AnsiInfo(std::uint8_t b);

// The eight characters of the ANSI view (oem false) or of the OEM view as ANSI text (oem true).
CString CharField(std::uint64_t value, bool oem);

// The value of a view's text: each character one byte, the last one byte 0; at most 8 count.
std::uint64_t CharsValue(std::string_view view);

// The value of the OEM view's ANSI text, read as OEM codes; the text is left converted to OEM and
// back, as the view shows it afterwards.
std::uint64_t OemCharsValue(CString& view);

// What the EBCDIC view shows: its eight characters and the byte-0 description.
struct EbcdicView {
    CString text;
    CString info;
};

// The EBCDIC view of a value; the EBCDIC decimal mode reads every byte with its zone bits set.
EbcdicView EbcdicFromValue(std::uint64_t value, DecMode decMode);

// Byte-0 description of an EBCDIC code.
CString EbcdicInfo(std::uint8_t e0);

// Whether an EBCDIC byte 0 is a control code that the view shows as the control marker.
bool EbcdicMarker(std::uint8_t e0);

// The value of an EBCDIC view's text; info becomes the description of a typed last character,
// and stays as it was when the text is empty, longer than 8 or ends in a placeholder.
std::uint64_t EbcdicValue(std::string_view view, CString& info);

}  // namespace tavrel::convert
