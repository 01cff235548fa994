#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "convert/field_spec.h"

// Text in UTF-16, as Windows and Java keep it in memory.
namespace tavrel::convert {

// What a surrogate without its partner reads as: nothing (the caller refuses the text, as a
// record's field is refused) or U+FFFD (the text is shown anyway, as the inspector shows it).
enum class LoneSurrogate { kRefused, kReplaced };

// One character read from UTF-16 code units: units is how many it took (1 or 2), 0 when it was
// a lone surrogate under LoneSurrogate::kRefused.
struct Utf16Char {
    char32_t c = 0;
    std::size_t units = 0;
};

// The code unit at index i of bytes, its two bytes in the given order.
inline char16_t ReadUtf16Unit(const std::uint8_t* bytes, std::size_t i, ByteOrder order) {
    const unsigned first = bytes[2 * i];
    const unsigned second = bytes[2 * i + 1];
    return static_cast<char16_t>(order == ByteOrder::kBig ? (first << 8) | second
                                                          : (second << 8) | first);
}

// Reads the character at code unit at of the units code units in bytes, each unit's two bytes
// in the given order; a surrogate pair is one character.
Utf16Char ReadUtf16Char(const std::uint8_t* bytes, std::size_t units, std::size_t at,
                        ByteOrder order, LoneSurrogate lone);

// Appends the UTF-8 of the code units in bytes (an odd last byte left out), each unit's two bytes
// in the given order; a surrogate without its partner reads as U+FFFD, and every control code
// as its picture (safe_text.h's VisibleCodePoint), as text output shows them.
void AppendUtf16Text(std::string& out, const std::uint8_t* bytes, std::size_t size,
                     ByteOrder order);

}  // namespace tavrel::convert
