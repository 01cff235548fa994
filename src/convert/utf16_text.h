#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "convert/field_spec.h"

// Text in UTF-16, as Windows and Java keep it in memory.
namespace tavrel::convert {

// Appends the UTF-8 of the code units in bytes (an odd last byte left out), each unit's two bytes
// in the given order; a surrogate without its partner reads as U+FFFD, and every control code
// as its picture (safe_text.h's VisibleCodePoint), as text output shows them.
void AppendUtf16Text(std::string& out, const std::uint8_t* bytes, std::size_t size,
                     ByteOrder order);

}  // namespace tavrel::convert
