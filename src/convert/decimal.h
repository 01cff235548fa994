#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "convert/cstring.h"

namespace tavrel::convert {

// Selection of the sign list: how the decimal digits relate to the value. The values are the
// list's indexes.
enum class DecSign : int { kUnsigned = 0, kPlus = 1, kMinus = 2 };
// Selection of the decimal-mode list: how the decimal digits become bytes. The values are the
// list's indexes.
enum class DecMode : int { kBinary = 0, kAscii = 1, kEbcdic = 2, kComp3 = 3 };

// Every sign and every mode, in the order of their lists.
inline constexpr std::array<DecSign, 3> kAllSigns{DecSign::kUnsigned, DecSign::kPlus,
                                                  DecSign::kMinus};
inline constexpr std::array<DecMode, 4> kAllModes{DecMode::kBinary, DecMode::kAscii,
                                                  DecMode::kEbcdic, DecMode::kComp3};

// The sign at index of the sign list; an index outside the list reads as unsigned.
constexpr DecSign SignOfIndex(int index) {
    return index >= 0 && index < static_cast<int>(kAllSigns.size())
               ? kAllSigns[static_cast<std::size_t>(index)]
               : DecSign::kUnsigned;
}
// The mode at index of the decimal-mode list; an index outside the list reads as binary.
constexpr DecMode ModeOfIndex(int index) {
    return index >= 0 && index < static_cast<int>(kAllModes.size())
               ? kAllModes[static_cast<std::size_t>(index)]
               : DecMode::kBinary;
}
// The index of sign in the sign list.
constexpr int SignIndex(DecSign sign) {
    return static_cast<int>(sign);
}
// The index of mode in the decimal-mode list.
constexpr int ModeIndex(DecMode mode) {
    return static_cast<int>(mode);
}

// A '+' or '-' typed as the first character of the top field selects that sign and becomes '0';
// returns whether it did.
bool TakeTypedSign(CString& top, DecSign& sign);

// The 20 decimal digits of the four fields (index 3 the top): top zero-filled to two digits, the
// others to six, top first.
CString DecDigits(const std::array<CString, 4>& fields);

// The functions below read 20 digits, top first; a shorter text counts as zero-filled on the left
// to the 20 places, a longer one as its last 20 characters.

// Whether the 20 digits exceed the largest number accepted for sign: 2^64 - 1 unsigned, 2^63 - 1
// for "+", 2^63 for "-". The limit itself is accepted.
bool DecOverflow(std::string_view digits20, DecSign sign);

// The value the 20 digits stand for in mode: the number modulo 2^64, negated for "-", or one of
// the decimal encodings.
std::uint64_t DecValue(std::string_view digits20, DecSign sign, DecMode mode);

// Zoned decimal with ASCII digits: the last eight digit characters, the last one in byte 0.
std::uint64_t ZonedAscii(std::string_view digits20);
// Zoned decimal with EBCDIC digits: the last eight digits in zone 0xF, byte 0 in zone 0xD for
// "-" and 0xC otherwise.
std::uint64_t ZonedEbcdic(std::string_view digits20, DecSign sign);
// Packed decimal: the last 13 digits, one per nibble, then a sign nibble 0xD for "-" and 0xC
// otherwise.
std::uint64_t Packed(std::string_view digits20, DecSign sign);

// The four fields (index 3 the top, two digits; the others six) showing value; a signed sign
// becomes "-" with the magnitude shown when bit 63 is set, "+" otherwise.
std::array<CString, 4> DecFields(std::uint64_t value, DecSign& sign);

}  // namespace tavrel::convert
