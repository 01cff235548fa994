/*
 * Tests reading a 64-bit value as one of five field kinds (signed or unsigned binary, packed,
 * zoned EBCDIC and zoned ASCII) and writing a sign and a digit string back into such a value.
 * ReadField yields a sign and magnitude, or a fault with its place. WriteField yields the value,
 * or a fault with its place. FaultText words either fault, and FormatNumber prints a reading.
 * Reading and Writing turn each result into one string, so a case table can compare number, reason
 * and place at once, and later tests tie WriteField to the DecValue encoders and run random values
 * through read, write and read again.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "convert/decimal.h"
#include "convert/decimal_fields.h"

using namespace tavrel::convert;

namespace {

using F = DecimalField;

constexpr std::uint64_t kMax = ~std::uint64_t{0};

// What a reading gives, as the terminal would print it: the number's text or the reason.
std::string Reading(F field, std::uint64_t value) {
    // A failed reading shows only the reason; the place enters it through FaultText, so the place
    // is part of the compared words.
    const FieldNumber n = ReadField(field, value);
    if (!n.Ok()) {
        return "! " + FaultText(field, n.fault, n.place);
    }
    return std::string(FormatNumber(n.negative, n.magnitude).View());
}

struct ReadCase {
    F field;
    std::uint64_t value;
    const char* shown;  // the number, or "! " and the reason
};

// Packed values are 16 nibbles, the last a sign: A, C, E or F positive, B or D negative. Places
// count nibbles from the top, so kMax, whose last F is a valid sign, fails at nibble 1. Zoned
// values begin at their first nonzero byte, which is byte 1, so 0xF1C2F3 fails at byte 2; a zero
// byte inside, as in 0xF100C3, still counts. Only the last byte may carry a sign. In ASCII that is
// 0x70 plus a digit, '}' or 'J' to 'R' for negative, and '{' or 'A' to 'I' for positive. A
// negative zero prints as "0".
TEST(FieldRead, EveryFieldGivesNumberOrReason) {
    const ReadCase cases[] = {
        {F::kInt, 0, "0"},
        {F::kInt, 5, "5"},
        {F::kInt, kMax, "-1"},
        {F::kInt, std::uint64_t{1} << 63, "-9223372036854775808"},
        {F::kInt, (std::uint64_t{1} << 63) - 1, "9223372036854775807"},
        {F::kUint, kMax, "18446744073709551615"},
        {F::kUint, std::uint64_t{1} << 63, "9223372036854775808"},
        {F::kUint, 0, "0"},

        {F::kPacked, 0x12345D, "-12345"},
        {F::kPacked, 0x12345C, "12345"},
        {F::kPacked, 0x12345A, "12345"},
        {F::kPacked, 0x12345E, "12345"},
        {F::kPacked, 0x12345F, "12345"},
        {F::kPacked, 0x12345B, "-12345"},
        {F::kPacked, 0x0D, "0"},
        {F::kPacked, 0x0C, "0"},
        {F::kPacked, 0x999999999999999C, "999999999999999"},
        {F::kPacked, 0x999999999999999D, "-999999999999999"},
        {F::kPacked, 0x100000000000000C, "100000000000000"},
        {F::kPacked, 0, "! nibble 16 is no sign"},
        {F::kPacked, 0x12, "! nibble 16 is no sign"},
        {F::kPacked, 0x1234567890123459, "! nibble 16 is no sign"},
        {F::kPacked, 0xA00000000000000C, "! nibble 1 is no digit"},
        {F::kPacked, 0x00000000000F000C, "! nibble 12 is no digit"},
        {F::kPacked, 0x00000000000000DD, "! nibble 15 is no digit"},
        {F::kPacked, kMax, "! nibble 1 is no digit"},

        {F::kZonedEbcdic, 0xF1F2F3D4, "-1234"},
        {F::kZonedEbcdic, 0xF1F2F3C4, "1234"},
        {F::kZonedEbcdic, 0xF1F2F3F4, "1234"},
        {F::kZonedEbcdic, 0xC0, "0"},
        {F::kZonedEbcdic, 0xD0, "0"},
        {F::kZonedEbcdic, 0xD7, "-7"},
        {F::kZonedEbcdic, 0xF0F0F0F0F0F0F0C0, "0"},
        {F::kZonedEbcdic, 0xF9F9F9F9F9F9F9D9, "-99999999"},
        {F::kZonedEbcdic, 0, "! no digits"},
        {F::kZonedEbcdic, 0xF1C2F3, "! byte 2 carries a sign but is not the last"},
        {F::kZonedEbcdic, 0xD9F9F9F9F9F9F9D9, "! byte 1 carries a sign but is not the last"},
        {F::kZonedEbcdic, 0xF1E2C3, "! byte 2 carries a sign but is not the last"},
        {F::kZonedEbcdic, 0xF100C3, "! byte 2 is no digit"},
        {F::kZonedEbcdic, 0xF1FAC3, "! byte 2 is no digit"},
        {F::kZonedEbcdic, 0xF1F2DA, "! byte 3 is no digit"},
        // The sign zones are the packed sign codes: A, C, E, F positive; B, D negative.
        {F::kZonedEbcdic, 0xF1F2A3, "123"},
        {F::kZonedEbcdic, 0xF1F2E3, "123"},
        {F::kZonedEbcdic, 0xF1F2B3, "-123"},
        {F::kZonedEbcdic, 0xB5, "-5"},
        {F::kZonedEbcdic, 0xF1F2F3AA, "! byte 4 is no digit"},
        {F::kZonedEbcdic, 0xF1B2F3, "! byte 2 carries a sign but is not the last"},
        {F::kZonedEbcdic, 0x31323374, "! byte 1 is no digit"},
        {F::kZonedEbcdic, 0x12, "! byte 1 is no signed digit"},
        {F::kZonedEbcdic, 0xF1F200, "! byte 3 is no signed digit"},

        {F::kZonedAscii, 0x31323374, "-1234"},
        {F::kZonedAscii, 0x31323334, "1234"},
        {F::kZonedAscii, 0x3030303132333475, "-12345"},
        {F::kZonedAscii, 0x3030303030303030, "0"},
        {F::kZonedAscii, 0x70, "0"},
        {F::kZonedAscii, 0x79, "-9"},
        {F::kZonedAscii, '{', "0"},
        {F::kZonedAscii, '}', "0"},
        {F::kZonedAscii, 0x3132'41, "121"},
        {F::kZonedAscii, 0x3132'49, "129"},
        {F::kZonedAscii, 0x3132'4A, "-121"},
        {F::kZonedAscii, 0x3132'52, "-129"},
        {F::kZonedAscii, 0x3132'7D, "-120"},
        {F::kZonedAscii, 0, "! no digits"},
        {F::kZonedAscii, 0x314A32, "! byte 2 carries a sign but is not the last"},
        {F::kZonedAscii, 0x317032, "! byte 2 carries a sign but is not the last"},
        {F::kZonedAscii, 0x312032, "! byte 2 is no digit"},
        {F::kZonedAscii, 0x31003A, "! byte 2 is no digit"},
        {F::kZonedAscii, 0x3132'53, "! byte 3 is no signed digit"},
        {F::kZonedAscii, 0x3132'7A, "! byte 3 is no signed digit"},
        {F::kZonedAscii, 0x3132'40, "! byte 3 is no signed digit"},
        {F::kZonedAscii, 0xF1F2F3D4, "! byte 1 is no digit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.field) << " " << std::hex << c.value);
        EXPECT_EQ(Reading(c.field, c.value), c.shown);
    }
}

// What a writing gives: the value in hex or the reason.
std::string Writing(F field, bool negative, std::string_view digits) {
    // WriteField takes the magnitude as unsigned decimal text, with the sign passed apart from it.
    const FieldValue v = WriteField(field, negative, digits);
    if (!v.Ok()) {
        // The place follows '@', so each case pins the place as well as the reason.
        return "! " + FaultText(field, v.fault, v.place) + " @" + std::to_string(v.place);
    }
    // Sixteen nibbles, top first. Nibble i sits 60 - 4i bits up, so i = 0 takes bits 60 to 63 and
    // i = 15 takes bits 0 to 3. Only 16 characters are passed on, so the array needs no
    // terminator.
    char hex[17];
    for (int i = 0; i < 16; ++i) {
        hex[i] = "0123456789ABCDEF"[(v.value >> (60 - 4 * i)) & 0xF];
    }
    return std::string(hex, 16);
}

struct WriteCase {
    F field;
    bool negative;
    const char* digits;
    const char* written;  // 16 hex digits, or "! ", the reason, " @" and the place
};

// Leading zeros are allowed. A range fault is placed at the character where the number first
// leaves the range: the 23 nines of the uint case exceed it at their 20th, and "05" with a minus
// fails at its 5. A digit-count fault is placed at the first digit past the limit, leading zeros
// not counted, so "001000000000000000" fails at 18. A zero written with a minus gets the positive
// sign, and zoned values are filled with zero digits to 8 bytes.
TEST(FieldWrite, NumberGivesValueOrReason) {
    const WriteCase cases[] = {
        {F::kInt, true, "1", "FFFFFFFFFFFFFFFF"},
        {F::kInt, false, "0009223372036854775807", "7FFFFFFFFFFFFFFF"},
        {F::kInt, true, "9223372036854775808", "8000000000000000"},
        {F::kInt, true, "0", "0000000000000000"},
        {F::kInt, false, "9223372036854775808",
         "! outside -9223372036854775808 to 9223372036854775807 @19"},
        {F::kInt, true, "9223372036854775809",
         "! outside -9223372036854775808 to 9223372036854775807 @19"},
        {F::kUint, false, "18446744073709551615", "FFFFFFFFFFFFFFFF"},
        {F::kUint, false, "18446744073709551616", "! outside 0 to 18446744073709551615 @20"},
        {F::kUint, false, "99999999999999999999999", "! outside 0 to 18446744073709551615 @20"},
        {F::kUint, true, "000", "0000000000000000"},
        {F::kUint, true, "05", "! outside 0 to 18446744073709551615 @2"},

        {F::kPacked, true, "12345", "000000000012345D"},
        {F::kPacked, false, "12345", "000000000012345C"},
        {F::kPacked, false, "0", "000000000000000C"},
        {F::kPacked, true, "0", "000000000000000C"},
        {F::kPacked, false, "999999999999999", "999999999999999C"},
        {F::kPacked, true, "000999999999999999", "999999999999999D"},
        {F::kPacked, false, "1000000000000000", "! more than 15 digits @16"},
        {F::kPacked, true, "001000000000000000", "! more than 15 digits @18"},

        {F::kZonedEbcdic, true, "1234", "F0F0F0F0F1F2F3D4"},
        {F::kZonedEbcdic, false, "1234", "F0F0F0F0F1F2F3C4"},
        {F::kZonedEbcdic, false, "0", "F0F0F0F0F0F0F0C0"},
        {F::kZonedEbcdic, true, "0", "F0F0F0F0F0F0F0C0"},
        {F::kZonedEbcdic, true, "99999999", "F9F9F9F9F9F9F9D9"},
        {F::kZonedEbcdic, false, "123456789", "! more than 8 digits @9"},
        {F::kZonedAscii, true, "1234", "3030303031323374"},
        {F::kZonedAscii, false, "1234", "3030303031323334"},
        {F::kZonedAscii, true, "0", "3030303030303030"},
        {F::kZonedAscii, true, "99999999", "3939393939393979"},
        {F::kZonedAscii, false, "000123456789", "! more than 8 digits @12"},

        {F::kPacked, false, "", "! no digits @0"},
        {F::kInt, false, "12a", "! character 3 is no digit @3"},
        {F::kUint, false, "-1", "! character 1 is no digit @1"},
        {F::kZonedAscii, false, " 1", "! character 1 is no digit @1"},
        {F::kZonedEbcdic, true, "1.5", "! character 2 is no digit @2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << static_cast<int>(c.field) << " " << c.negative << " " << c.digits);
        EXPECT_EQ(Writing(c.field, c.negative, c.digits), c.written);
    }
}

// Within what both hold, the writings are the dialog's encodings for the sign "-" or "+".
TEST(FieldWrite, SameAsTheDialogsEncodings) {
    const char* const numbers[] = {"0", "7", "1234", "12345", "99999999", "1234567890123"};
    for (const char* number : numbers) {
        for (const bool negative : {false, true}) {
            SCOPED_TRACE(testing::Message() << negative << " " << number);
            // The dialog's encoders take 20-place text and a sign, so each number is zero-filled
            // to 20 places, with kPlus as the positive sign.
            const std::string digits20 =
                std::string(20 - std::string_view(number).size(), '0') + number;
            const DecSign sign = negative ? DecSign::kMinus : DecSign::kPlus;
            if (negative && std::string_view(number) == "0") {
                continue;  // the dialog keeps a minus zero, a written number does not
            }
            EXPECT_EQ(WriteField(F::kPacked, negative, number).value, Packed(digits20, sign));
            // Numbers longer than kZonedDigits do not fit the zoned field, so only packed is
            // compared for them.
            if (std::string_view(number).size() <= kZonedDigits) {
                EXPECT_EQ(WriteField(F::kZonedEbcdic, negative, number).value,
                          ZonedEbcdic(digits20, sign));
            }
        }
    }
}

// Every value reads as a number or a reason, and a number written back reads the same.
TEST(FieldRoundTrip, ReadingsWriteBackToTheSameNumber) {
    const F fields[] = {F::kInt, F::kUint, F::kPacked, F::kZonedEbcdic, F::kZonedAscii};
    // Values mostly made of the bytes these fields use, so that many of them are fields.
    const unsigned char bytes[] = {0x00, 0x12, 0x30, 0x39, 0x45, 0x70, 0x7B, 0x7D, 0x99,
                                   0x9C, 0xC0, 0xD9, 0xF0, 0xF5, 0xFF, 0x4A, 0x52, 0x3D};
    // A fixed seed and a 64-bit linear congruential step make every run draw the same values. Each
    // byte is picked with the state's high bits, which vary more than the low ones in such a
    // generator.
    std::uint64_t state = 0x9E3779B97F4A7C15;
    int read = 0;
    // 200000 values in five fields make a million readings, of which more than 400000 must be
    // numbers.
    for (int i = 0; i < 200000; ++i) {
        std::uint64_t value = 0;
        for (int b = 0; b < 8; ++b) {
            state = state * 6364136223846793005 + 1442695040888963407;
            value = (value << 8) | bytes[(state >> 33) % sizeof(bytes)];
        }
        for (const F field : fields) {
            const FieldNumber n = ReadField(field, value);
            if (!n.Ok()) {
                ASSERT_FALSE(FaultText(field, n.fault, n.place).empty());
                // Packed places count nibbles, up to 16; the other kinds count bytes, up to 8.
                ASSERT_LE(n.place, field == F::kPacked ? 16u : 8u);
                continue;
            }
            ++read;
            const NumberText text = FormatNumber(n.negative, n.magnitude);
            std::string_view digits = text.View();
            // FormatNumber's text is split back into sign and digits, the form WriteField takes.
            const bool negative = !digits.empty() && digits.front() == '-';
            digits.remove_prefix(negative ? 1 : 0);
            const FieldValue back = WriteField(field, negative, digits);
            ASSERT_TRUE(back.Ok()) << std::hex << value << " " << text.View();
            const FieldNumber again = ReadField(field, back.value);
            ASSERT_TRUE(again.Ok());
            ASSERT_EQ(again.negative, n.negative) << std::hex << value;
            ASSERT_EQ(again.magnitude, n.magnitude) << std::hex << value;
        }
    }
    // Reasons alone would make the loop above check nothing.
    EXPECT_GT(read, 400000);
}

// FormatNumber prints the magnitude as unsigned, so a minus can stand before all 20 digits of
// kMax, but a zero magnitude never takes one.
TEST(FieldNumberText, ZeroTakesNoMinus) {
    EXPECT_EQ(FormatNumber(true, 0).View(), "0");
    EXPECT_EQ(FormatNumber(true, kMax).View(), "-18446744073709551615");
    EXPECT_EQ(FormatNumber(false, 42).View(), "42");
}

}  // namespace
