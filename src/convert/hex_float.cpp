#include "convert/hex_float.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>

#include "convert/exact_compare.h"
#include "convert/float_text.h"

namespace tavrel::convert {

namespace {

// Every value, neighbour and midpoint of the hexadecimal floats (57 bits at most) is exact in
// the long double the reading works in.
static_assert(std::numeric_limits<long double>::digits >= 57,
              "COMP-2 in IBM hexadecimal needs a long double of at least 57 bits");

struct Format {
    int fractionBits;
    // Whole digits of the scaled value: enough that a whole unit always lies between the
    // midpoints to the neighbours (their distance is at least value / 2^fractionBits), few
    // enough for 63 bits.
    int digits;
};

constexpr Format kShort{24, 10};
constexpr Format kLong{56, 18};

// Powers of ten as the nearest long doubles, for every power the values need.
constexpr int kLowestPower = -120;
constexpr int kHighestPower = 120;

const std::array<long double, kHighestPower - kLowestPower + 1>& Powers() {
    static const auto powers = [] {
        std::array<long double, kHighestPower - kLowestPower + 1> all{};
        for (int q = kLowestPower; q <= kHighestPower; ++q) {
            char text[16] = "1e";
            const auto end = std::to_chars(text + 2, text + sizeof text, q);
            std::from_chars(text, end.ptr, all[static_cast<std::size_t>(q - kLowestPower)]);
        }
        return all;
    }();
    return powers;
}

long double Power10(int q) {
    return Powers()[static_cast<std::size_t>(q - kLowestPower)];
}

// The decimal digits × 10^-shift, its parts as integers.
struct Candidate {
    std::uint64_t digits = 0;
    int shift = 0;
};

constexpr std::array<std::uint64_t, 20> kUnits = [] {
    std::array<std::uint64_t, 20> units{};
    std::uint64_t u = 1;
    for (auto& unit : units) {
        unit = u;
        u *= 10;
    }
    return units;
}();

// Powers of two as long doubles, for every power a value or a half gap takes.
constexpr int kLowestTwo = -330;
constexpr int kHighestTwo = 260;

long double Power2(int e) {
    static const auto powers = [] {
        std::array<long double, kHighestTwo - kLowestTwo + 1> all{};
        for (int k = kLowestTwo; k <= kHighestTwo; ++k) {
            all[static_cast<std::size_t>(k - kLowestTwo)] = std::ldexp(1.0L, k);
        }
        return all;
    }();
    return powers[static_cast<std::size_t>(e - kLowestTwo)];
}

// The interval between the midpoints to the neighbours, scaled by a power of ten that gives the
// value `digits` whole digits, and its whole units: the least above the low end and the greatest
// below the high one. The long double products err by less than 2^-62 of the value (`slack`
// units); a candidate within the slack of an end, or a choice between two within it of their
// middle, is decided exactly in whole numbers.
struct Scaled {
    long double value, low, high;  // the value and the ends × 10^shift
    long double slack;             // the products' error bound, in units
    std::uint64_t first, last;     // the units just inside
    // The value and the ends as mantissa × 2^power.
    std::uint64_t valueBits, loBits, hiBits;
    int valuePower, loPower, hiPower;
    int shift;
};

// Rounding through the current (nearest) mode: a cast would switch the x87 rounding mode twice.
std::int64_t Nearest(long double x) {
    return std::llrint(x);
}

// The largest k from `from` up, below `digits`, whose multiples of 10^k the units just inside
// hold (or `from` itself): whole numbers only. The bounds in units of 10^(k+1) come from those
// in units of 10^k, as ceil(ceil(x / a) / b) = ceil(x / ab), and the same for floor.
int LargestPowerInside(const Scaled& s, int from, int digits) {
    const std::uint64_t unit = kUnits[static_cast<std::size_t>(from)];
    std::uint64_t least = (s.first + unit - 1) / unit;
    std::uint64_t most = s.last / unit;
    int k = from;
    while (k + 1 < digits) {
        least = (least + 9) / 10;
        most /= 10;
        if (least > most) {
            break;
        }
        ++k;
    }
    return k;
}

// The multiple of 10^k inside the interval nearest to the value, if there is one.
bool MultipleInside(const Scaled& s, int k, Candidate& found) {
    const std::uint64_t unit = kUnits[static_cast<std::size_t>(k)];
    const std::uint64_t least = (s.first + unit - 1) / unit;
    const std::uint64_t most = s.last / unit;
    if (least > most) {
        return false;
    }
    const long double units = s.value / static_cast<long double>(unit);
    auto below = Nearest(units);
    below -= static_cast<long double>(below) > units ? 1 : 0;
    const long double above = units - static_cast<long double>(below);
    bool up = above > 0.5L;
    const long double near = s.slack / static_cast<long double>(unit);
    if (above > 0.5L - near && above < 0.5L + near) {
        const auto middle = static_cast<std::uint64_t>(below) * 10 + 5;
        const int side = CompareDecimalBinary(middle, k - 1 - s.shift, s.valueBits, s.valuePower);
        up = side < 0 || (side == 0 && below % 2 != 0);
    }
    std::uint64_t m = static_cast<std::uint64_t>(below) + (up ? 1 : 0);
    m = m < least ? least : (m > most ? most : m);
    const auto d = static_cast<long double>(static_cast<std::int64_t>(m * unit));
    const Candidate c{m, s.shift - k};
    if ((d - s.low < s.slack && CompareDecimalBinary(m, k - s.shift, s.loBits, s.loPower) <= 0) ||
        (s.high - d < s.slack && CompareDecimalBinary(m, k - s.shift, s.hiBits, s.hiPower) >= 0)) {
        return false;
    }
    found = c;
    return true;
}

void AppendCandidate(std::string& out, bool negative, const Candidate& best) {
    char text[24];
    const auto end = std::to_chars(text, text + sizeof text, best.digits);
    const auto count = static_cast<int>(end.ptr - text);
    AppendFloatText(out, negative, {text, static_cast<std::size_t>(count)}, count - 1 - best.shift);
}

void AppendShortest(std::string& out, bool negative, std::uint64_t fraction, int power,
                    bool lowerGapNarrow, int digits) {
    const long double value = static_cast<long double>(fraction) * Power2(power);
    const long double half = Power2(power - 1);
    const long double lo = value - (lowerGapNarrow ? half / 16 : half);
    const long double hi = value + half;
    // The power of ten of the first digit, from the power of two.
    const int binary = power + 63 - std::countl_zero(fraction);
    int first = (binary * 78913) >> 18;  // floor(binary × log10(2))
    if (value >= Power10(first + 1)) {
        ++first;
    } else if (value < Power10(first)) {
        --first;
    }
    const int shift = digits - 1 - first;
    const long double scale = Power10(shift);
    Scaled s{value * scale,
             lo * scale,
             hi * scale,
             value * scale * 0x1p-62L + 0x1p-30L,
             0,
             0,
             fraction,
             lowerGapNarrow ? 32 * fraction - 1 : 2 * fraction - 1,
             2 * fraction + 1,
             power,
             power - (lowerGapNarrow ? 5 : 1),
             power - 1,
             shift};
    // Units just outside the products may be inside the ends themselves: the checks decide.
    const long double from = s.low - s.slack;
    const long double to = s.high + s.slack;
    std::int64_t above = Nearest(from);
    above += static_cast<long double>(above) <= from ? 1 : 0;
    std::int64_t below = Nearest(to);
    below -= static_cast<long double>(below) >= to ? 1 : 0;
    s.first = static_cast<std::uint64_t>(above);
    s.last = static_cast<std::uint64_t>(below);
    // Multiples of 10^k inside for some k means multiples of every smaller power inside: the
    // largest such k gives the fewest digits.
    // The search starts at the largest power no wider than the interval, which nearly always
    // holds a multiple; the answer is then that power or one of the next few.
    Candidate best{static_cast<std::uint64_t>(Nearest(s.value)), shift};
    int start = 0;
    const long double width = s.high - s.low;
    while (start + 1 < digits &&
           static_cast<long double>(kUnits[static_cast<std::size_t>(start + 1)]) <= width) {
        ++start;
    }
    // The largest power whose multiples the units hold is found in whole numbers; the exact
    // checks at the ends then run for it alone, unless they refuse it (its multiple lies on an
    // end), when the next smaller power is tried.
    const int top = LargestPowerInside(s, start, digits);
    Candidate c;
    for (int k = top; k >= start && k > 0; --k) {
        if (MultipleInside(s, k, c)) {
            AppendCandidate(out, negative, c);
            return;
        }
    }
    int low = 0;
    int high = start > 0 ? start - 1 : digits - 1;
    if (MultipleInside(s, 0, best)) {
        while (low < high) {
            const int k = (low + high + 1) / 2;
            Candidate c;
            if (MultipleInside(s, k, c)) {
                low = k;
                best = c;
            } else {
                high = k - 1;
            }
        }
    }
    AppendCandidate(out, negative, best);
}

}  // namespace

Decoded DecodeHexFloat(const FieldSpec& spec, const std::uint8_t* bytes, std::string& out) {
    if (spec.length != 4 && spec.length != 8) {
        return {ValueKind::kNull, "is no float width", 0};
    }
    const Format format = spec.length == 4 ? kShort : kLong;
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < spec.length; ++i) {
        bits = (bits << 8) | bytes[i];
    }
    const bool negative = (bits >> (8 * spec.length - 1)) != 0;
    int exponent = static_cast<int>((bits >> format.fractionBits) & 0x7F);
    std::uint64_t fraction = bits & ((std::uint64_t{1} << format.fractionBits) - 1);
    if (fraction == 0) {
        out.push_back('0');
        return {ValueKind::kNumber, {}, 0};
    }
    const std::uint64_t lowest = std::uint64_t{1} << (format.fractionBits - 4);
    while (fraction < lowest && exponent > 0) {
        fraction <<= 4;
        --exponent;
    }
    const int power = 4 * (exponent - 64) - format.fractionBits;
    const bool narrow = fraction == lowest && exponent > 0;
    AppendShortest(out, negative, fraction, power, narrow, format.digits);
    return {ValueKind::kNumber, {}, 0};
}

Encoded EncodeHexFloat(const FieldSpec& spec, std::string_view value, std::string& out) {
    if (spec.length != 4 && spec.length != 8) {
        return {false, "is no float width", 0};
    }
    if (!IsNumberText(value)) {
        return {false, "is no number", 0};
    }
    if (value[0] == '+') {
        value.remove_prefix(1);
    }
    long double x = 0;
    const auto read = std::from_chars(value.data(), value.data() + value.size(), x);
    if (read.ec != std::errc{} || !std::isfinite(x)) {
        return {false, "is beyond the float's range", 0};
    }
    const Format format = spec.length == 4 ? kShort : kLong;
    const bool negative = std::signbit(x);
    x = std::fabs(x);
    std::uint64_t fraction = 0;
    int exponent = 0;
    if (x != 0) {
        int binary = 0;
        const long double m = std::frexp(x, &binary);  // x = m × 2^binary, m in [0.5, 1)
        int hex = binary >= 0 ? (binary + 3) / 4 : -((-binary) / 4);
        exponent = hex + 64;
        // The fraction's bits below the point at this power of 16; fewer at exponent 0 when the
        // value needs a smaller power than the format has.
        int shift = format.fractionBits - (4 * hex - binary);
        if (exponent < 0) {
            shift -= 4 * -exponent;
            exponent = 0;
        }
        const long double exact = std::ldexp(m, shift);
        long double scaled = std::nearbyint(exact);
        // The text read as a long double may have landed on a midpoint it lies off: the text
        // itself decides.
        if (exact - std::floor(exact) == 0.5L) {
            const int side = CompareNumberText(value, negative ? -x : x);
            if (side != 0) {
                scaled = std::floor(exact) + ((side > 0) != negative ? 1 : 0);
            }
        }
        if (scaled >= std::ldexp(1.0L, format.fractionBits)) {
            scaled = std::ldexp(1.0L, format.fractionBits - 4);
            ++exponent;
        }
        fraction = static_cast<std::uint64_t>(scaled);
        if (exponent > 127) {
            return {false, "is beyond the float's range", 0};
        }
        if (fraction == 0) {
            return {false, "is nearer zero than the float holds", 0};
        }
    }
    std::uint64_t bits = (std::uint64_t{negative && fraction != 0} << (8 * spec.length - 1)) |
                         (static_cast<std::uint64_t>(exponent) << format.fractionBits) | fraction;
    for (std::size_t i = 0; i < spec.length; ++i) {
        out.push_back(
            static_cast<char>(static_cast<std::uint8_t>(bits >> (8 * (spec.length - 1 - i)))));
    }
    return {true, {}, 0};
}

}  // namespace tavrel::convert
