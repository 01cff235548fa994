// The decimal group: the typed sign, the digits of the four fields, the overflow test against
// the limit of each sign, the four decimal modes, and the show that a read gives back.

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <string>

#include "convert/decimal.h"
#include "convert/digit_filter.h"
#include "fuzz_check.h"

using namespace tavrel::convert;

namespace {

using Wide = unsigned __int128;

Wide Number(const std::string& digits) {
    Wide n = 0;
    for (const char c : digits) {
        n = n * 10 + static_cast<unsigned>(c - '0');
    }
    return n;
}

Wide Limit(DecSign sign) {
    if (sign == DecSign::kPlus) {
        return (Wide{1} << 63) - 1;
    }
    if (sign == DecSign::kMinus) {
        return Wide{1} << 63;
    }
    return (Wide{1} << 64) - 1;
}

// The 20 decimal digits of a number below 10^20.
std::string Digits20(Wide n) {
    std::string digits(20, '0');
    for (std::size_t i = 20; i-- > 0; n /= 10) {
        digits[i] = static_cast<char>('0' + static_cast<int>(n % 10));
    }
    return digits;
}

// Any value of the list's underlying type, one outside the lists included: the operations give
// each some result.
DecSign AnySign(int index) {
    return static_cast<DecSign>(index);
}
DecMode AnyMode(int index) {
    return static_cast<DecMode>(index);
}

unsigned DigitAt(const std::string& digits20, std::size_t fromRight) {
    return static_cast<unsigned>(digits20[digits20.size() - 1 - fromRight] - '0');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const DecSign sign = AnySign(in.ConsumeIntegralInRange<int>(-1, 3));
    const DecMode mode = AnyMode(in.ConsumeIntegralInRange<int>(-1, 4));
    const auto value = in.ConsumeIntegral<std::uint64_t>();
    std::array<CString, 4> fields;
    static constexpr std::size_t kWidths[4] = {6, 6, 6, 2};
    for (std::size_t n = 0; n < 4; ++n) {
        fields[n] = in.ConsumeRandomLengthString(2 * kWidths[n]);
        if (fields[n].size() > kWidths[n]) {
            fields[n].resize(kWidths[n]);
        }
    }
    const auto delta = in.ConsumeIntegral<std::int16_t>();
    const std::string raw = in.ConsumeRemainingBytesAsString();

    // Whatever the text, every operation gives some result.
    for (int s = -1; s <= 3; ++s) {
        (void)DecOverflow(raw, AnySign(s));
        for (int m = -1; m <= 4; ++m) {
            (void)DecValue(raw, AnySign(s), AnyMode(m));
        }
    }

    // The read as the dialog does it: the typed sign, the digit filter, the 20 digits.
    DecSign taken = sign;
    const CString top = fields[3];
    const bool typed = TakeTypedSign(fields[3], taken);
    FUZZ_CHECK(typed == (!top.empty() && (top[0] == '+' || top[0] == '-')), FuzzEscaped(top));
    if (typed) {
        FUZZ_CHECK(
            taken == (top[0] == '+' ? DecSign::kPlus : DecSign::kMinus) && fields[3][0] == '0',
            FuzzEscaped(top));
    } else {
        FUZZ_CHECK(taken == sign && fields[3] == top, FuzzEscaped(top));
    }
    for (CString& f : fields) {
        FilterDigits(f, 10);
    }
    const CString digits = DecDigits(fields);
    FUZZ_CHECK(digits.size() == 20 && digits.find_first_not_of("0123456789") == CString::npos,
               FuzzEscaped(digits));
    const Wide number = Number(digits);
    const bool overflow = DecOverflow(digits, taken);
    FUZZ_CHECK(overflow == (number > Limit(taken)),
               FuzzEscaped(digits) + " sign " + std::to_string(SignIndex(taken)));
    const std::uint64_t plain = DecValue(digits, taken, DecMode::kBinary);
    const auto low = static_cast<std::uint64_t>(number);
    FUZZ_CHECK(plain == (taken == DecSign::kMinus ? 0 - low : low), FuzzEscaped(digits));

    // The encodings take the last digits, one per byte or one per nibble, with the sign's zone.
    const std::uint64_t zoned = DecValue(digits, taken, DecMode::kAscii);
    const std::uint64_t ebcdic = DecValue(digits, taken, DecMode::kEbcdic);
    const std::uint64_t packed = DecValue(digits, taken, DecMode::kComp3);
    FUZZ_CHECK(zoned == ZonedAscii(digits) && ebcdic == ZonedEbcdic(digits, taken) &&
                   packed == Packed(digits, taken),
               FuzzEscaped(digits));
    const unsigned signZone = taken == DecSign::kMinus ? 0xD : 0xC;
    for (std::size_t k = 0; k < 8; ++k) {
        const unsigned z = static_cast<unsigned>(zoned >> (8 * k)) & 0xFF;
        const unsigned e = static_cast<unsigned>(ebcdic >> (8 * k)) & 0xFF;
        FUZZ_CHECK(z == '0' + DigitAt(digits, k), FuzzEscaped(digits));
        FUZZ_CHECK(e == (((k == 0 ? signZone : 0xF) << 4) | DigitAt(digits, k)),
                   FuzzEscaped(digits));
    }
    FUZZ_CHECK((packed & 0xF) == signZone && (packed >> 56) == 0, FuzzEscaped(digits));
    for (std::size_t k = 0; k < 13; ++k) {
        FUZZ_CHECK(((packed >> (4 * (k + 1))) & 0xF) == DigitAt(digits, k), FuzzEscaped(digits));
    }
    if (mode < DecMode::kBinary || mode > DecMode::kComp3) {
        FUZZ_CHECK(DecValue(digits, taken, mode) == plain, FuzzEscaped(digits));
    }

    // Next to each sign's limit, where the overflow test turns.
    for (const DecSign s : kAllSigns) {
        const Wide near = Limit(s) + static_cast<Wide>(static_cast<__int128>(delta));
        const std::string nearDigits = Digits20(near);
        FUZZ_CHECK(DecOverflow(nearDigits, s) == (delta > 0),
                   nearDigits + " sign " + std::to_string(SignIndex(s)));
    }

    // The show: within the limit of its sign, and read back to the value.
    DecSign shownSign = sign;
    const std::array<CString, 4> shown = DecFields(value, shownSign);
    FUZZ_CHECK(shown[0].size() == 6 && shown[1].size() == 6 && shown[2].size() == 6 &&
                   shown[3].size() == 2,
               std::to_string(value));
    FUZZ_CHECK(sign == DecSign::kUnsigned
                   ? shownSign == DecSign::kUnsigned
                   : shownSign == ((value >> 63) ? DecSign::kMinus : DecSign::kPlus),
               std::to_string(value));
    const CString shownDigits = DecDigits(shown);
    FUZZ_CHECK(!DecOverflow(shownDigits, shownSign), FuzzEscaped(shownDigits));
    FUZZ_CHECK(DecValue(shownDigits, shownSign, DecMode::kBinary) == value,
               FuzzEscaped(shownDigits));
    return 0;
}
