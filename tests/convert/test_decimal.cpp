/*
 * Checks the conversions between 20-place decimal text and 64-bit values. TakeTypedSign moves a
 * typed sign out of the text, DecDigits joins four digit groups into that text, and DecOverflow
 * tests the text against the limit its sign allows. DecValue encodes it as two's complement
 * binary, zoned ASCII, zoned EBCDIC or packed. DecFields runs the other way, splitting a value
 * into groups and choosing a sign, and the last test chains DecFields, DecDigits, DecOverflow and
 * DecValue to show that a value survives the trip. Group arrays hold the low group first; in these
 * cases the top group has two places and the other three have six.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "convert/decimal.h"

using namespace tavrel::convert;

namespace {

// All 64 bits set: 18446744073709551615, the unsigned limit, which is -1 when read as two's
// complement.
constexpr std::uint64_t kMax = ~std::uint64_t{0};

// TakeTypedSign looks only at the first character. A '-' or '+' there sets the sign to kMinus or
// kPlus, whatever it was before, becomes '0', and the call returns true. Anything else leaves text
// and sign untouched and returns false: an empty text, a leading space, or a sign further on. In
// "--" only the first minus is taken, leaving "0-".
TEST(DecimalTypedSign, LeadingSignSelectsAndBecomesZero) {
    struct Case {
        CString top;
        DecSign signBefore;
        bool taken;
        CString after;
        DecSign signAfter;
    };
    const Case cases[] = {
        {"-1", DecSign::kUnsigned, true, "01", DecSign::kMinus},
        {"+", DecSign::kMinus, true, "0", DecSign::kPlus},
        {"--", DecSign::kPlus, true, "0-", DecSign::kMinus},
        {"1-", DecSign::kUnsigned, false, "1-", DecSign::kUnsigned},
        {"12", DecSign::kPlus, false, "12", DecSign::kPlus},
        {"", DecSign::kMinus, false, "", DecSign::kMinus},
        {" -", DecSign::kUnsigned, false, " -", DecSign::kUnsigned},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.top);
        // Copies, because TakeTypedSign changes both the text and the sign through its arguments.
        CString top = c.top;
        DecSign sign = c.signBefore;
        EXPECT_EQ(TakeTypedSign(top, sign), c.taken);
        EXPECT_EQ(top, c.after);
        EXPECT_EQ(sign, c.signAfter);
    }
}

// A list index leads to its entry and back; an index outside a list reads as its first entry.
TEST(DecimalLists, IndexesLeadToTheirEntries) {
    // Each list position must map both ways, so the order of kAllSigns and kAllModes is the index
    // order.
    for (std::size_t k = 0; k < kAllSigns.size(); ++k) {
        EXPECT_EQ(SignOfIndex(static_cast<int>(k)), kAllSigns[k]);
        EXPECT_EQ(SignIndex(kAllSigns[k]), static_cast<int>(k));
    }
    for (std::size_t k = 0; k < kAllModes.size(); ++k) {
        EXPECT_EQ(ModeOfIndex(static_cast<int>(k)), kAllModes[k]);
        EXPECT_EQ(ModeIndex(kAllModes[k]), static_cast<int>(k));
    }
    // The most negative int joins values just past each list's end, so an index far out in either
    // direction must also fall back.
    constexpr int kFar = std::numeric_limits<int>::min();
    for (const int outside : {-1, 3, 1000, kFar}) {
        EXPECT_EQ(SignOfIndex(outside), DecSign::kUnsigned) << outside;
    }
    for (const int outside : {-1, 4, 1000, kFar}) {
        EXPECT_EQ(ModeOfIndex(outside), DecMode::kBinary) << outside;
    }
}

// DecDigits left-pads each group with zeros, to two places for the top group and six for the
// others, and joins them top group first into 20 characters. For {"1", "22", "333", "9"} that
// gives "09" + "000333" + "000022" + "000001"; an empty group becomes all zeros.
TEST(DecimalDigits, PadsEachGroupTopFirst) {
    struct Case {
        std::array<CString, 4> fields;  // low group first
        CString digits;
    };
    const Case cases[] = {
        {{"", "", "", ""}, "00000000000000000000"},
        {{"123", "", "", ""}, "00000000000000000123"},
        {{"551615", "073709", "446744", "18"}, "18446744073709551615"},
        {{"5", "4", "3", "1"}, "01000003000004000005"},
        {{"1", "22", "333", "9"}, "09000333000022000001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.digits);
        EXPECT_EQ(DecDigits(c.fields), c.digits);
    }
}

// A 20-place digit text, the sign it is read with, and whether DecOverflow must report it as past
// the limit.
struct OverflowCase {
    const char* digits;
    DecSign sign;
    bool overflow;
};

// The limits are 18446744073709551615 for kUnsigned, 9223372036854775807 for kPlus and a magnitude
// of 9223372036854775808 for kMinus. Each case sits at a limit or one above it, and zero fits
// every sign.
TEST(DecimalOverflow, LimitPassesOneAboveFails) {
    const OverflowCase cases[] = {
        {"18446744073709551615", DecSign::kUnsigned, false},
        {"18446744073709551616", DecSign::kUnsigned, true},
        {"09223372036854775807", DecSign::kPlus, false},
        {"09223372036854775808", DecSign::kPlus, true},
        {"09223372036854775808", DecSign::kMinus, false},
        {"09223372036854775809", DecSign::kMinus, true},
        {"00000000000000000000", DecSign::kUnsigned, false},
        {"00000000000000000000", DecSign::kPlus, false},
        {"00000000000000000000", DecSign::kMinus, false},
        {"99999999999999999999", DecSign::kUnsigned, true},
        {"18446744073709551615", DecSign::kPlus, true},
        {"18446744073709551615", DecSign::kMinus, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.digits << " sign " << SignIndex(c.sign));
        EXPECT_EQ(DecOverflow(c.digits, c.sign), c.overflow);
    }
}

// A group above its limit matters only while every group to its left equals its limit.
TEST(DecimalOverflow, GroupsCompareFromTheTop) {
    // Split as 18|446743|999999|999999, "18446743999999999999" has a second group below 446744, so
    // the nines after it cannot overflow. In "18446744073710000000" the first two groups equal the
    // limit's and 073710 passes 073709, so it does overflow.
    const OverflowCase cases[] = {
        {"17999999999999999999", DecSign::kUnsigned, false},
        {"18446743999999999999", DecSign::kUnsigned, false},
        {"18446744073708999999", DecSign::kUnsigned, false},
        {"19000000000000000000", DecSign::kUnsigned, true},
        {"18446745000000000000", DecSign::kUnsigned, true},
        {"18446744073710000000", DecSign::kUnsigned, true},
        {"18446744073709551614", DecSign::kUnsigned, false},
        {"08999999999999999999", DecSign::kPlus, false},
        {"09223371999999999999", DecSign::kMinus, false},
        {"09223372036855000000", DecSign::kMinus, true},
        {"10000000000000000000", DecSign::kPlus, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.digits << " sign " << SignIndex(c.sign));
        EXPECT_EQ(DecOverflow(c.digits, c.sign), c.overflow);
    }
}

// A sign value outside the enum is held to the unsigned limit: "09223372036854775809" passes here,
// though it would overflow under kMinus.
TEST(DecimalOverflow, UnknownSignsUseTheUnsignedLimit) {
    for (const int sign : {-1, 3, 7, 1000}) {
        SCOPED_TRACE(sign);
        const auto unknown = static_cast<DecSign>(sign);
        EXPECT_FALSE(DecOverflow("18446744073709551615", unknown));
        EXPECT_FALSE(DecOverflow("09223372036854775809", unknown));
        EXPECT_TRUE(DecOverflow("18446744073709551616", unknown));
    }
}

struct ValueCase {
    const char* digits;
    DecSign sign;
    DecMode mode;
    std::uint64_t value;
};

// In binary mode the 20-digit number is taken modulo 2^64 and then negated in two's complement
// when the sign is kMinus. For 123 with kMinus that is 2^64 - 123 = 0xFFFFFFFFFFFFFF85. For
// 99999999999999999999 it is 99999999999999999999 - 5 × 2^64 = 7766279631452241919.
TEST(DecimalValue, BinaryMode) {
    const ValueCase cases[] = {
        {"00000000000000000000", DecSign::kUnsigned, DecMode::kBinary, 0},
        {"00000000000000000000", DecSign::kMinus, DecMode::kBinary, 0},
        {"00000000000000000123", DecSign::kUnsigned, DecMode::kBinary, 0x7B},
        {"00000000000000000123", DecSign::kPlus, DecMode::kBinary, 0x7B},
        {"00000000000000000123", DecSign::kMinus, DecMode::kBinary, 0xFFFFFFFFFFFFFF85},
        {"00000000000000000001", DecSign::kMinus, DecMode::kBinary, kMax},
        {"18446744073709551615", DecSign::kUnsigned, DecMode::kBinary, kMax},
        {"09223372036854775807", DecSign::kPlus, DecMode::kBinary, 0x7FFFFFFFFFFFFFFF},
        {"09223372036854775808", DecSign::kMinus, DecMode::kBinary, 0x8000000000000000},
        {"00012345678901234567", DecSign::kUnsigned, DecMode::kBinary, 0x002BDC545D6B4B87},
        // Above the limit the number wraps, and "-" still negates it.
        {"18446744073709551616", DecSign::kUnsigned, DecMode::kBinary, 0},
        {"09223372036854775808", DecSign::kPlus, DecMode::kBinary, 0x8000000000000000},
        {"09223372036854775809", DecSign::kMinus, DecMode::kBinary, 0x7FFFFFFFFFFFFFFF},
        {"18446744073709551615", DecSign::kPlus, DecMode::kBinary, kMax},
        {"99999999999999999999", DecSign::kUnsigned, DecMode::kBinary, 7766279631452241919u},
        // Unknown modes read as binary.
        {"00000000000000000123", DecSign::kMinus, static_cast<DecMode>(-1), 0xFFFFFFFFFFFFFF85},
        {"00000000000000000123", DecSign::kUnsigned, static_cast<DecMode>(4), 0x7B},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.digits << " sign " << SignIndex(c.sign) << " mode " << ModeIndex(c.mode));
        EXPECT_EQ(DecValue(c.digits, c.sign, c.mode), c.value);
    }
}

// The zoned modes keep the last 8 digits, one byte each. ASCII uses 0x30 plus the digit and
// ignores the sign. EBCDIC uses 0xF0 plus the digit, except that the last byte's zone is C, or D
// for kMinus. Packed keeps the last 13 digits as nibbles ahead of a sign nibble C or D, with the
// top two nibbles zero. So "12345678000000000000" packs only 8000000000000, as 0x008000000000000C.
// A minus zero keeps its D in both EBCDIC and packed.
TEST(DecimalValue, Encodings) {
    const ValueCase cases[] = {
        // 123 with every sign.
        {"00000000000000000123", DecSign::kMinus, DecMode::kAscii, 0x3030303030313233},
        {"00000000000000000123", DecSign::kMinus, DecMode::kEbcdic, 0xF0F0F0F0F0F1F2D3},
        {"00000000000000000123", DecSign::kMinus, DecMode::kComp3, 0x000000000000123D},
        {"00000000000000000123", DecSign::kPlus, DecMode::kAscii, 0x3030303030313233},
        {"00000000000000000123", DecSign::kPlus, DecMode::kEbcdic, 0xF0F0F0F0F0F1F2C3},
        {"00000000000000000123", DecSign::kPlus, DecMode::kComp3, 0x000000000000123C},
        {"00000000000000000123", DecSign::kUnsigned, DecMode::kAscii, 0x3030303030313233},
        {"00000000000000000123", DecSign::kUnsigned, DecMode::kEbcdic, 0xF0F0F0F0F0F1F2C3},
        {"00000000000000000123", DecSign::kUnsigned, DecMode::kComp3, 0x000000000000123C},
        // All digits zero.
        {"00000000000000000000", DecSign::kUnsigned, DecMode::kAscii, 0x3030303030303030},
        {"00000000000000000000", DecSign::kUnsigned, DecMode::kEbcdic, 0xF0F0F0F0F0F0F0C0},
        {"00000000000000000000", DecSign::kMinus, DecMode::kEbcdic, 0xF0F0F0F0F0F0F0D0},
        {"00000000000000000000", DecSign::kUnsigned, DecMode::kComp3, 0x000000000000000C},
        {"00000000000000000000", DecSign::kMinus, DecMode::kComp3, 0x000000000000000D},
        // Digits beyond each mode's capacity are dropped.
        {"00012345678901234567", DecSign::kUnsigned, DecMode::kAscii, 0x3031323334353637},
        {"00012345678901234567", DecSign::kUnsigned, DecMode::kEbcdic, 0xF0F1F2F3F4F5F6C7},
        {"00012345678901234567", DecSign::kUnsigned, DecMode::kComp3, 0x005678901234567C},
        {"99999999999999999999", DecSign::kUnsigned, DecMode::kAscii, 0x3939393939393939},
        {"99999999999999999999", DecSign::kMinus, DecMode::kEbcdic, 0xF9F9F9F9F9F9F9D9},
        {"99999999999999999999", DecSign::kPlus, DecMode::kComp3, 0x009999999999999C},
        {"12345670000000000000", DecSign::kUnsigned, DecMode::kComp3, 0x000000000000000C},
        {"12345678000000000000", DecSign::kUnsigned, DecMode::kComp3, 0x008000000000000C},
        // Unknown signs encode like unsigned.
        {"00000000000000000123", static_cast<DecSign>(5), DecMode::kEbcdic, 0xF0F0F0F0F0F1F2C3},
        {"00000000000000000123", static_cast<DecSign>(-1), DecMode::kComp3, 0x000000000000123C},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.digits << " sign " << SignIndex(c.sign) << " mode " << ModeIndex(c.mode));
        EXPECT_EQ(DecValue(c.digits, c.sign, c.mode), c.value);
    }
}

// The encoders themselves give what the mode dispatch gives.
TEST(DecimalValue, EncodersMatchTheModes) {
    // With 17 significant digits, this text reaches past the zoned modes' 8 digits and packed's
    // 13, so the dropping of digits is compared as well.
    const char* digits = "00012345678901234567";
    for (const DecSign sign : kAllSigns) {
        SCOPED_TRACE(SignIndex(sign));
        // ZonedAscii takes no sign, just as the ASCII mode ignores it.
        EXPECT_EQ(ZonedAscii(digits), DecValue(digits, sign, DecMode::kAscii));
        EXPECT_EQ(ZonedEbcdic(digits, sign), DecValue(digits, sign, DecMode::kEbcdic));
        EXPECT_EQ(Packed(digits, sign), DecValue(digits, sign, DecMode::kComp3));
    }
}

// Texts that are not 20 digits long still read as some value: they count as zero-filled or cut
// to the last 20 places.
TEST(DecimalValue, OtherLengthsCountAsTwentyPlaces) {
    // "123" with kMinus gives the same 0xFFFFFFFFFFFFFF85 as its zero-filled 20-place form.
    EXPECT_EQ(DecValue("123", DecSign::kMinus, DecMode::kBinary), 0xFFFFFFFFFFFFFF85);
    EXPECT_EQ(DecValue("", DecSign::kUnsigned, DecMode::kBinary), 0u);
    EXPECT_EQ(ZonedAscii("123"), 0x3030303030313233u);
    EXPECT_EQ(Packed("", DecSign::kMinus), 0xDu);
    EXPECT_FALSE(DecOverflow("123", DecSign::kPlus));
    EXPECT_FALSE(DecOverflow("", DecSign::kUnsigned));
    // This 21-character text keeps its last 20 places, 18446744073709551616, one above the
    // unsigned limit; the text on the next line keeps kMax in the same way.
    EXPECT_TRUE(DecOverflow("118446744073709551616", DecSign::kUnsigned));
    EXPECT_EQ(DecValue("918446744073709551615", DecSign::kUnsigned, DecMode::kBinary), kMax);
}

// DecFields splits a value into groups, low first. With kUnsigned it shows the whole unsigned
// value and keeps the sign. With any other sign, known or not, it reads the value as two's
// complement, shows the magnitude, and sets the sign to kMinus or kPlus. So kMax with kPlus shows
// 1 and turns the sign to kMinus, and zero with kMinus turns it to kPlus.
TEST(DecimalFields, ShowKnownValues) {
    struct Case {
        std::uint64_t value;
        DecSign signBefore;
        std::array<CString, 4> fields;  // low group first
        DecSign signAfter;
    };
    const Case cases[] = {
        {kMax, DecSign::kUnsigned, {"551615", "073709", "446744", "18"}, DecSign::kUnsigned},
        {kMax, DecSign::kPlus, {"000001", "000000", "000000", "00"}, DecSign::kMinus},
        {kMax, DecSign::kMinus, {"000001", "000000", "000000", "00"}, DecSign::kMinus},
        {0x8000000000000000, DecSign::kPlus, {"775808", "036854", "223372", "09"}, DecSign::kMinus},
        {0x8000000000000000,
         DecSign::kUnsigned,
         {"775808", "036854", "223372", "09"},
         DecSign::kUnsigned},
        {0x7FFFFFFFFFFFFFFF, DecSign::kMinus, {"775807", "036854", "223372", "09"}, DecSign::kPlus},
        {0, DecSign::kMinus, {"000000", "000000", "000000", "00"}, DecSign::kPlus},
        {0, DecSign::kUnsigned, {"000000", "000000", "000000", "00"}, DecSign::kUnsigned},
        {123, DecSign::kUnsigned, {"000123", "000000", "000000", "00"}, DecSign::kUnsigned},
        {1234567, DecSign::kUnsigned, {"234567", "000001", "000000", "00"}, DecSign::kUnsigned},
        {1234567890123456789, DecSign::kPlus, {"456789", "890123", "234567", "01"}, DecSign::kPlus},
        {0xFFFFFFFFFFFFFF85, DecSign::kPlus, {"000123", "000000", "000000", "00"}, DecSign::kMinus},
        // Any sign other than unsigned is a signed selection.
        {kMax, static_cast<DecSign>(7), {"000001", "000000", "000000", "00"}, DecSign::kMinus},
        {5, static_cast<DecSign>(-1), {"000005", "000000", "000000", "00"}, DecSign::kPlus},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << std::hex << c.value << " sign " << SignIndex(c.signBefore));
        // DecFields writes the chosen sign back into this variable.
        DecSign sign = c.signBefore;
        EXPECT_EQ(DecFields(c.value, sign), c.fields);
        EXPECT_EQ(sign, c.signAfter);
    }
}

// Each value is shown with each sign and read back. The digits must be exactly 20 places, within
// the limit for the sign DecFields chose, and must give the same 64-bit pattern in binary mode.
// For kMax shown with kPlus, that is "00000000000000000001" with kMinus, which negates back to
// kMax.
TEST(DecimalFields, ReadAfterShowGivesTheValueBack) {
    const std::uint64_t values[] = {0,
                                    1,
                                    123,
                                    999999,
                                    1000000,
                                    999999999999,
                                    1000000000000,
                                    0x7FFFFFFFFFFFFFFF,
                                    0x8000000000000000,
                                    0x8000000000000001,
                                    0x0123456789ABCDEF,
                                    0xFEDCBA9876543210,
                                    kMax - 1,
                                    kMax};
    for (const std::uint64_t value : values) {
        for (const DecSign shownSign : kAllSigns) {
            SCOPED_TRACE(testing::Message()
                         << std::hex << value << " sign " << SignIndex(shownSign));
            DecSign sign = shownSign;
            // The sign passed on to DecOverflow and DecValue is the one DecFields chose, not
            // shownSign.
            const CString digits = DecDigits(DecFields(value, sign));
            ASSERT_EQ(digits.size(), 20u);
            EXPECT_FALSE(DecOverflow(digits, sign));
            EXPECT_EQ(DecValue(digits, sign, DecMode::kBinary), value);
        }
    }
}

}  // namespace
