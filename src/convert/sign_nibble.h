#pragma once

#include <cstdint>

// The one rule of decimal signs: a packed field's last nibble and the zone of an EBCDIC zoned
// digit share their codes, and ASCII zoned digits carry a sign as GnuCOBOL writes it.
namespace tavrel::convert {

enum class NibbleSign : std::uint8_t { kNone, kPlus, kMinus, kUnsigned };

// C, A and E positive, F unsigned (positive), D and B negative; a digit nibble is no sign.
constexpr NibbleSign SignOfNibble(unsigned nibble) {
    switch (nibble & 0xFu) {
        case 0xA:
        case 0xC:
        case 0xE:
            return NibbleSign::kPlus;
        case 0xF:
            return NibbleSign::kUnsigned;
        case 0xB:
        case 0xD:
            return NibbleSign::kMinus;
        default:
            return NibbleSign::kNone;
    }
}

// The nibbles (and EBCDIC zones) written: the preferred signs and the unsigned one.
inline constexpr std::uint8_t kPlusNibble = 0xC;
inline constexpr std::uint8_t kMinusNibble = 0xD;
inline constexpr std::uint8_t kUnsignedNibble = 0xF;

// What one byte of a zoned field stands for.
struct ZonedDigit {
    bool digit = false;        // a digit at all
    bool carriesSign = false;  // a digit in a sign zone, allowed only where the sign is kept
    bool negative = false;
    std::uint8_t value = 0;
    bool zoned = false;  // EBCDIC: no digit, but its zone is a digit's or a sign's
};

// Zone F a plain digit; the other zones as SignOfNibble reads them.
constexpr ZonedDigit EbcdicZonedDigit(std::uint8_t byte) {
    const unsigned zone = byte >> 4;
    const auto low = static_cast<std::uint8_t>(byte & 0xFu);
    if (low > 9) {
        return {false, false, false, 0, zone >= 0xA};
    }
    switch (SignOfNibble(zone)) {
        case NibbleSign::kUnsigned:
            return {true, false, false, low, false};
        case NibbleSign::kPlus:
            return {true, true, false, low, false};
        case NibbleSign::kMinus:
            return {true, true, true, low, false};
        case NibbleSign::kNone:
            break;
    }
    return {};
}

// Plain digits; GnuCOBOL's negative digit 0x70 + digit; and the overpunch letters it writes when
// the sign follows EBCDIC: '{' and 'A' to 'I' positive, '}' and 'J' to 'R' negative.
constexpr ZonedDigit AsciiZonedDigit(std::uint8_t byte) {
    if (byte >= '0' && byte <= '9') {
        return {true, false, false, static_cast<std::uint8_t>(byte - '0'), false};
    }
    if (byte >= 0x70 && byte <= 0x79) {
        return {true, true, true, static_cast<std::uint8_t>(byte - 0x70), false};
    }
    if (byte == '{' || byte == '}') {
        return {true, true, byte == '}', 0, false};
    }
    if (byte >= 'A' && byte <= 'I') {
        return {true, true, false, static_cast<std::uint8_t>(byte - 'A' + 1), false};
    }
    if (byte >= 'J' && byte <= 'R') {
        return {true, true, true, static_cast<std::uint8_t>(byte - 'J' + 1), false};
    }
    return {};
}

}  // namespace tavrel::convert
