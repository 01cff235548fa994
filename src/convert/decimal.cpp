#include "convert/decimal.h"

#include <cstddef>

#include "convert/cint64_text.h"
#include "convert/padding.h"

namespace {

constexpr std::string_view kPad20 = "00000000000000000000";

// Any other length is cut or zero-filled on the left to the 20 places of the group.
CString Normalized(std::string_view digits) {
    return Padded(kPad20, kPad20.size(), digits);
}

// Digit k counted from the right of a 20-digit string.
unsigned DigitCode(const CString& digits, std::size_t k) {
    return static_cast<unsigned char>(digits[digits.size() - 1 - k]);
}

struct DecLimit {
    std::uint32_t groups[4];  // top group first
};

constexpr DecLimit kLimitUnsigned{{18, 446744, 73709, 551615}};
constexpr DecLimit kLimitPlus{{9, 223372, 36854, 775807}};
constexpr DecLimit kLimitMinus{{9, 223372, 36854, 775808}};

}  // namespace

bool TakeTypedSign(CString& top, int& sign) {
    if (top.empty()) {
        return false;
    }
    if (top[0] == '+') {
        sign = kSignPlus;
    } else if (top[0] == '-') {
        sign = kSignMinus;
    } else {
        return false;
    }
    top[0] = '0';
    return true;
}

CString DecDigits(const std::array<CString, 4>& fields) {
    return Padded(kPad2, 2, fields[3]) + Padded(kPad6, 6, fields[2]) + Padded(kPad6, 6, fields[1]) +
           Padded(kPad6, 6, fields[0]);
}

bool DecOverflow(std::string_view digits20, int sign) {
    const DecLimit& limit = sign == kSignPlus    ? kLimitPlus
                            : sign == kSignMinus ? kLimitMinus
                                                 : kLimitUnsigned;
    const CString digits = Normalized(digits20);
    // Group by group, each small enough for a 32-bit reading; equal groups defer to the next.
    constexpr std::size_t kStart[4] = {0, 2, 8, 14};
    constexpr std::size_t kLength[4] = {2, 6, 6, 6};
    for (std::size_t g = 0; g < 4; ++g) {
        const std::uint32_t group = CInt64Text(digits.substr(kStart[g], kLength[g])).ToULong(0);
        if (group != limit.groups[g]) {
            return group > limit.groups[g];
        }
    }
    return false;
}

std::uint64_t DecValue(std::string_view digits20, int sign, int mode) {
    switch (mode) {
        case kModeAscii:
            return ZonedAscii(digits20);
        case kModeEbcdic:
            return ZonedEbcdic(digits20, sign);
        case kModeComp3:
            return Packed(digits20, sign);
        default:
            break;
    }
    const std::uint64_t value = CInt64Text(Normalized(digits20)).ToUInt64(0);
    return sign == kSignMinus ? 0 - value : value;
}

std::uint64_t ZonedAscii(std::string_view digits20) {
    const CString digits = Normalized(digits20);
    std::uint64_t value = 0;
    for (std::size_t k = 0; k < 8; ++k) {
        value |= std::uint64_t{DigitCode(digits, k)} << (8 * k);
    }
    return value;
}

std::uint64_t ZonedEbcdic(std::string_view digits20, int sign) {
    const CString digits = Normalized(digits20);
    std::uint64_t value = 0;
    for (std::size_t k = 0; k < 8; ++k) {
        value |= std::uint64_t{0xF0u | (DigitCode(digits, k) & 0x0Fu)} << (8 * k);
    }
    // The sign lives in the zone of the last digit: 0xF becomes 0xD or 0xC.
    value &= ~std::uint64_t{sign == kSignMinus ? 0x20u : 0x30u};
    return value;
}

std::uint64_t Packed(std::string_view digits20, int sign) {
    const CString digits = Normalized(digits20);
    std::uint64_t value = 0;
    for (std::size_t k = 0; k < 13; ++k) {
        value |= std::uint64_t{DigitCode(digits, k) & 0x0Fu} << (4 * k);
    }
    return (value << 4) | (sign == kSignMinus ? 0xDu : 0xCu);
}

std::array<CString, 4> DecFields(std::uint64_t value, int& sign) {
    if (sign != kSignUnsigned) {
        if ((value >> 63) != 0) {
            value = 0 - value;
            sign = kSignMinus;
        } else {
            sign = kSignPlus;
        }
    }
    const CString digits = Padded(kPad20, kPad20.size(), CInt64Text(value, 10));
    return {digits.substr(14, 6), digits.substr(8, 6), digits.substr(2, 6), digits.substr(0, 2)};
}
