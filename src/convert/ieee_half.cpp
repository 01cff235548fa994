#include "convert/ieee_half.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "convert/float_text.h"

namespace tavrel::convert {

namespace {

constexpr int kFractionBits = 10;
constexpr int kBias = 15;
constexpr std::uint16_t kExponentMask = 0x7C00;
constexpr std::uint16_t kFractionMask = 0x03FF;
constexpr std::uint16_t kSignBit = 0x8000;

}  // namespace

double HalfToDouble(std::uint16_t bits) {
    const int exponent = (bits & kExponentMask) >> kFractionBits;
    const int fraction = bits & kFractionMask;
    const double sign = (bits & kSignBit) != 0 ? -1.0 : 1.0;
    if (exponent == 0x1F) {
        return fraction == 0 ? sign * INFINITY : NAN;
    }
    if (exponent == 0) {
        return sign * std::ldexp(fraction, 1 - kBias - kFractionBits);
    }
    return sign * std::ldexp(fraction + (1 << kFractionBits), exponent - kBias - kFractionBits);
}

std::optional<std::uint16_t> HalfOf(double value) {
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    const std::uint16_t sign = std::signbit(value) ? kSignBit : 0;
    const double magnitude = std::fabs(value);
    // Counted in units of the smallest subnormal, 2^-24, the halves are the integers up to
    // 2^11 and then every second, fourth … one; rounding the scaled value to an integer at the
    // right step is rounding to the nearest half.
    int exponent = 0;
    std::frexp(magnitude, &exponent);  // magnitude = m × 2^exponent, m in [0.5, 1)
    // The step between halves near the value, as a power of two: subnormals share the lowest.
    const int step = std::max(exponent - 1 - kFractionBits, 1 - kBias - kFractionBits);
    const double units = std::nearbyint(std::ldexp(magnitude, -step));  // ties to even
    const double rounded = std::ldexp(units, step);
    if (rounded > 65504.0) {
        return std::nullopt;
    }
    if (rounded == 0.0) {
        return sign;
    }
    int e = 0;
    std::frexp(rounded, &e);
    const int biased = e - 1 + kBias;
    if (biased <= 0) {
        const auto fraction =
            static_cast<std::uint16_t>(std::ldexp(rounded, kBias - 1 + kFractionBits));
        return static_cast<std::uint16_t>(sign | fraction);
    }
    const auto fraction = static_cast<std::uint16_t>(std::ldexp(rounded, kFractionBits - (e - 1)) -
                                                     (1 << kFractionBits));
    return static_cast<std::uint16_t>(sign | (biased << kFractionBits) | fraction);
}

void AppendHalfText(std::string& out, std::uint16_t bits) {
    const double value = HalfToDouble(bits);
    // At most five significant digits tell every half apart; take the fewest that do.
    char buffer[32];
    std::to_chars_result end{};
    for (int precision = 1; precision <= 5; ++precision) {
        end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific,
                            precision - 1);
        double back = 0;
        std::from_chars(buffer, end.ptr, back);
        if (HalfOf(back) == bits) {
            break;
        }
    }
    AppendScientific(out, {buffer, static_cast<std::size_t>(end.ptr - buffer)});
}

}  // namespace tavrel::convert
