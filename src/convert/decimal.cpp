#include "convert/decimal.h"

#include <algorithm>
#include <cstddef>

#include "convert/cint64_text.h"
#include "convert/padding.h"

namespace tavrel::convert {

namespace {

// The 20 places of the group, held in place: reading a number takes no allocation.
struct Places {
    std::array<char, 20> text;

    std::string_view View() const { return {text.data(), text.size()}; }
};

// Any other length is cut or zero-filled on the left to the 20 places of the group, as padding
// with twenty zeros does.
Places Normalized(std::string_view digits) {
    Places places;
    const std::size_t size = places.text.size();
    const std::size_t take = std::min(digits.size(), size);
    std::fill_n(places.text.begin(), size - take, '0');
    std::copy_n(digits.end() - static_cast<std::ptrdiff_t>(take), take,
                places.text.begin() + static_cast<std::ptrdiff_t>(size - take));
    return places;
}

// Digit k counted from the right of the 20 places.
unsigned DigitCode(const Places& digits, std::size_t k) {
    return static_cast<unsigned char>(digits.text[digits.text.size() - 1 - k]);
}

struct DecLimit {
    std::uint32_t groups[4];  // top group first
};

constexpr DecLimit kLimitUnsigned{{18, 446744, 73709, 551615}};
constexpr DecLimit kLimitPlus{{9, 223372, 36854, 775807}};
constexpr DecLimit kLimitMinus{{9, 223372, 36854, 775808}};

}  // namespace

bool TakeTypedSign(CString& top, DecSign& sign) {
    if (top.empty()) {
        return false;
    }
    if (top[0] == '+') {
        sign = DecSign::kPlus;
    } else if (top[0] == '-') {
        sign = DecSign::kMinus;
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

bool DecOverflow(std::string_view digits20, DecSign sign) {
    const DecLimit& limit = sign == DecSign::kPlus    ? kLimitPlus
                            : sign == DecSign::kMinus ? kLimitMinus
                                                      : kLimitUnsigned;
    const Places places = Normalized(digits20);
    const std::string_view digits = places.View();
    // Group by group, each small enough for a 32-bit reading; equal groups defer to the next.
    constexpr std::size_t kStart[4] = {0, 2, 8, 14};
    constexpr std::size_t kLength[4] = {2, 6, 6, 6};
    for (std::size_t g = 0; g < 4; ++g) {
        const std::uint32_t group =
            CInt64Text(CString(digits.substr(kStart[g], kLength[g]))).ToULong(0);
        if (group != limit.groups[g]) {
            return group > limit.groups[g];
        }
    }
    return false;
}

std::uint64_t DecValue(std::string_view digits20, DecSign sign, DecMode mode) {
    switch (mode) {
        case DecMode::kAscii:
            return ZonedAscii(digits20);
        case DecMode::kEbcdic:
            return ZonedEbcdic(digits20, sign);
        case DecMode::kComp3:
            return Packed(digits20, sign);
        default:
            break;
    }
    const std::uint64_t value = CInt64Text(CString(Normalized(digits20).View())).ToUInt64(0);
    return sign == DecSign::kMinus ? 0 - value : value;
}

std::uint64_t ZonedAscii(std::string_view digits20) {
    const Places digits = Normalized(digits20);
    std::uint64_t value = 0;
    for (std::size_t k = 0; k < 8; ++k) {
        value |= std::uint64_t{DigitCode(digits, k)} << (8 * k);
    }
    return value;
}

std::uint64_t ZonedEbcdic(std::string_view digits20, DecSign sign) {
    const Places digits = Normalized(digits20);
    std::uint64_t value = 0;
    for (std::size_t k = 0; k < 8; ++k) {
        value |= std::uint64_t{0xF0u | (DigitCode(digits, k) & 0x0Fu)} << (8 * k);
    }
    // The sign lives in the zone of the last digit: 0xF becomes 0xD or 0xC.
    value &= ~std::uint64_t{sign == DecSign::kMinus ? 0x20u : 0x30u};
    return value;
}

std::uint64_t Packed(std::string_view digits20, DecSign sign) {
    const Places digits = Normalized(digits20);
    std::uint64_t value = 0;
    for (std::size_t k = 0; k < 13; ++k) {
        value |= std::uint64_t{DigitCode(digits, k) & 0x0Fu} << (4 * k);
    }
    return (value << 4) | (sign == DecSign::kMinus ? 0xDu : 0xCu);
}

std::array<CString, 4> DecFields(std::uint64_t value, DecSign& sign) {
    if (sign != DecSign::kUnsigned) {
        if ((value >> 63) != 0) {
            value = 0 - value;
            sign = DecSign::kMinus;
        } else {
            sign = DecSign::kPlus;
        }
    }
    const Places places = Normalized(CInt64Text(value, 10));
    const std::string_view digits = places.View();
    return {CString(digits.substr(14, 6)), CString(digits.substr(8, 6)),
            CString(digits.substr(2, 6)), CString(digits.substr(0, 2))};
}

}  // namespace tavrel::convert
