/*
 * Tests reading and writing COBOL-style numeric fields (zoned, packed and binary) through the
 * field_test helpers, which take bytes as hex text. Read gives the value as decimal text or "null:
 * reason @place", and Write gives the field's bytes in hex or "refused: reason @place". A
 * FieldSpec made by Zoned, Packed or Binary sets the width, the scale, whether the field is signed
 * and, for zoned fields, where the sign stands and whether it is a separate character.
 * DecodeOptions choose EBCDIC or ASCII and the machine's byte order. Read places count the field's
 * bytes from 1, with 0 for a fault of the whole field.
 */
#include <gtest/gtest.h>

#include <string>

#include "field_test_util.h"

namespace {

using namespace field_test;

constexpr SignPlace kLead = SignPlace::kLeading;
constexpr SignPlace kTrail = SignPlace::kTrailing;

struct ReadCase {
    FieldSpec spec;
    bool ascii;
    const char* hex;
    const char* shown;  // the value, or "null: why @place"
};

// Cases marked ascii read with the Ascii() options; the rest use default options, which read
// EBCDIC digits.
std::string ReadCaseText(const ReadCase& c) {
    return Read(c.spec, c.hex, c.ascii ? Ascii() : DecodeOptions{});
}

// The scale counts decimals: Zoned(4, 2) reads F3F0F5C0 as 30.50, and a negative scale appends
// zeros, so Zoned(2, -3) reads 12 as 12000. A separate sign adds one byte to the field, and places
// count that byte, so a signed zone in the last digit of Zoned(5, 0, true, kLead, true) fails at
// byte 6. A zero with a negative sign is shown as 0.00. An unsigned field accepts a positive sign
// but not a negative one.
TEST(ZonedField, SignsOfEveryConvention) {
    const ReadCase cases[] = {
        // EBCDIC trailing: zones C, A, E, F positive; D, B negative.
        {Zoned(4, 2), false, "F3F0F5C0", "30.50"},
        {Zoned(4, 2), false, "F3F0F5A0", "30.50"},
        {Zoned(4, 2), false, "F3F0F5E0", "30.50"},
        {Zoned(4, 2), false, "F3F0F5F0", "30.50"},
        {Zoned(4, 2), false, "F3F0F5D0", "-30.50"},
        {Zoned(4, 2), false, "F3F0F5B0", "-30.50"},
        {Zoned(4, 2), false, "F0F0F0D0", "0.00"},
        {Zoned(4, 2), false, "F0F0F0D5", "-0.05"},
        // Leading: the sign in the first zone.
        {Zoned(5, 0, true, kLead), false, "D0F0F0F1F3", "-13"},
        {Zoned(5, 0, true, kLead), false, "F0F0F0F1F3", "13"},
        {Zoned(5, 0, true, kLead), false, "F0F0F0F1D3",
         "null: carries a sign but is no sign's place @5"},
        // Separate: a whole '+' or '-' character.
        {Zoned(5, 0, true, kLead, true), false, "60F0F0F0F1F3", "-13"},
        {Zoned(5, 0, true, kLead, true), false, "4EF0F0F0F1F3", "13"},
        {Zoned(5, 0, true, kTrail, true), false, "F0F0F0F1F360", "-13"},
        {Zoned(5, 0, true, kTrail, true), true, "30303031332D", "-13"},
        {Zoned(5, 0, true, kLead, true), true, "2B3030303133", "13"},
        {Zoned(5, 0, true, kLead, true), true, "203030303133", "null: is no sign @1"},
        {Zoned(5, 0, true, kLead, true), false, "60F0F0F0F1D3",
         "null: carries a sign but is no sign's place @6"},
        {Zoned(2, 0, true, kTrail, true), true, "31322D", "-12"},
        // ASCII: 0x70 + digit negative (GnuCOBOL), overpunch letters, a plain digit positive.
        {Zoned(3), true, "313279", "-129"},
        {Zoned(3), true, "313270", "-120"},
        {Zoned(3), true, "313239", "129"},
        {Zoned(3), true, "31327B", "120"},
        {Zoned(3), true, "313249", "129"},
        {Zoned(3), true, "313241", "121"},
        {Zoned(3), true, "31327D", "-120"},
        {Zoned(3), true, "31324A", "-121"},
        {Zoned(3), true, "313252", "-129"},
        {Zoned(3), true, "313253", "null: is no digit @3"},
        {Zoned(3, 0, true, kLead), true, "793132", "-912"},
        // Unsigned: a positive sign is read, a negative one is no value.
        {Zoned(3, 0, false), false, "F1F2F3", "123"},
        {Zoned(3, 0, false), false, "F1F2C3", "123"},
        {Zoned(3, 0, false), false, "F1F2D3", "null: is a negative sign in an unsigned field @3"},
        {Zoned(3, 0, false), true, "313279", "null: is a negative sign in an unsigned field @3"},
        // A separate '-' of an unsigned field is named where it stands, inside the field.
        {Zoned(1, 0, false, kLead, true), true, "2D30",
         "null: is a negative sign in an unsigned field @1"},
        {Zoned(2, 0, false, kTrail, true), false, "F1F260",
         "null: is a negative sign in an unsigned field @3"},
        // Bytes that are no digits.
        {Zoned(3), false, "F1C2F3", "null: carries a sign but is no sign's place @2"},
        {Zoned(3), false, "F1FAF3", "null: is no digit @2"},
        {Zoned(3), false, "404040", "null: is no digit @1"},
        {Zoned(3), false, "000000", "null: is no digit @1"},
        {Zoned(3), true, "F1F2F3", "null: is no digit @1"},
        {Zoned(3), false, "313233", "null: is no digit @1"},
        // Scaling positions.
        {Zoned(2, -3), false, "F1F2", "12000"},
        {Zoned(2, 5), false, "F1F2", "0.00012"},
    };
    for (const ReadCase& c : cases) {
        EXPECT_EQ(ReadCaseText(c), c.shown) << c.hex;
    }
}

// Digits cycle 1 to 9 and the last byte takes the D zone, so each width from 1 to 38 must read as
// a negative number and write back to the same bytes.
TEST(ZonedField, EveryWidthUpTo38Digits) {
    for (std::size_t digits = 1; digits <= 38; ++digits) {
        std::string hex;
        std::string expected = "-";
        for (std::size_t i = 0; i < digits; ++i) {
            const char d = static_cast<char>('1' + i % 9);
            hex += (i + 1 == digits ? 'D' : 'F');
            hex += d;
            expected += d;
        }
        EXPECT_EQ(Read(Zoned(digits), hex), expected) << digits;
        EXPECT_EQ(Write(Zoned(digits), expected), hex) << digits;
    }
    // Zoned(39) is refused whatever its bytes, with place 0 because the fault is the width itself.
    FieldSpec wide = Zoned(39);
    EXPECT_EQ(Read(wide, std::string(78, 'F')), "null: more than 38 digits @0");
}

// Plain digits are read eight at a time: a faulty byte at any place of a wide field, with the sign
// leading, trailing or separate, in EBCDIC and ASCII, is still the one named.
TEST(ZonedField, NamesTheFaultyByteAtEveryPlace) {
    struct Convention {
        SignPlace place;
        bool separate;
    };
    const Convention conventions[] = {{SignPlace::kTrailing, false},
                                      {SignPlace::kLeading, false},
                                      {SignPlace::kTrailing, true},
                                      {SignPlace::kLeading, true}};
    for (const Charset charset : {Charset::kEbcdic, Charset::kAscii}) {
        DecodeOptions options;
        options.charset = charset;
        const bool ebcdic = charset == Charset::kEbcdic;
        for (const Convention& c : conventions) {
            const FieldSpec spec = Zoned(21, 0, true, c.place, c.separate);
            // With a leading separate sign, the first digit is the second byte.
            const std::size_t firstDigit = c.separate && c.place == SignPlace::kLeading ? 1 : 0;
            std::string good;
            // spec.length is the field's byte count, one more than its 21 digits when the sign is
            // separate. Every byte starts as a digit, and the sign byte is then overwritten below.
            for (std::size_t i = 0; i < spec.length; ++i) {
                good += ebcdic ? "F" : "3";
                good += static_cast<char>('1' + i % 9);
            }
            if (c.separate) {
                const std::size_t sign = c.place == SignPlace::kLeading ? 0 : spec.length - 1;
                // Each byte is two hex characters, hence 2 * sign; 4E and 2B are '+' in EBCDIC and
                // ASCII.
                good.replace(2 * sign, 2, ebcdic ? "4E" : "2B");
            }
            // The unchanged bytes must read as a value, or the faults below would prove nothing.
            ASSERT_EQ(Read(spec, good, options).find("null"), std::string::npos)
                << Hex(Bytes(good));
            for (std::size_t digit = 0; digit < 21; ++digit) {
                const std::size_t at = firstDigit + digit;
                // In the embedded conventions the first or last digit holds the sign, so a
                // negative zone there is a valid value, and only the other digits are tested with
                // it.
                const bool signPlace =
                    !c.separate && digit == (c.place == SignPlace::kLeading ? 0u : 20u);
                std::string bad;
                // Another zone, and the digits' zone with a nibble above 9.
                for (const char* noDigit : {ebcdic ? "5A" : "2A", ebcdic ? "FA" : "3A"}) {
                    bad = good;
                    bad.replace(2 * at, 2, noDigit);
                    // Places count from 1, hence at + 1; with a leading separate sign, at already
                    // counts the sign byte.
                    EXPECT_EQ(Read(spec, bad, options),
                              "null: is no digit @" + std::to_string(at + 1))
                        << Hex(Bytes(bad));
                }
                if (!signPlace) {
                    bad = good;
                    bad.replace(2 * at, 2, ebcdic ? "D5" : "75");  // a negative 5
                    EXPECT_EQ(
                        Read(spec, bad, options),
                        "null: carries a sign but is no sign's place @" + std::to_string(at + 1))
                        << Hex(Bytes(bad));
                }
            }
        }
    }
}

// Packed(n) takes n / 2 + 1 bytes: two digits per byte and a sign nibble last, so an even count
// leaves an unused first nibble, which is read as it stands. Places name bytes, so in 12F45C the F
// sits in byte 2. B and D are negative; an unsigned field accepts F and C but not D.
TEST(PackedField, SignsWidthsAndBadNibbles) {
    const ReadCase cases[] = {
        {Packed(5), false, "12345D", "-12345"},
        {Packed(5), false, "12345B", "-12345"},
        {Packed(5), false, "12345C", "12345"},
        {Packed(5), false, "12345A", "12345"},
        {Packed(5), false, "12345E", "12345"},
        {Packed(5), false, "12345F", "12345"},
        {Packed(5), false, "00000D", "0"},
        {Packed(5, 2), false, "00005D", "-0.05"},
        {Packed(9, 2), false, "000376543D", "-3765.43"},
        {Packed(4), false, "01234C", "1234"},
        {Packed(4), false, "91234C", "91234"},  // the unused first nibble read as it is
        {Packed(1), false, "9C", "9"},
        {Packed(5, -3), false, "00012C", "12000"},
        {Packed(5, 7), false, "00012C", "0.0000012"},
        {Packed(5, 0, false), false, "12345F", "12345"},
        {Packed(5, 0, false), false, "12345C", "12345"},
        {Packed(5, 0, false), false, "12345D", "null: is a negative sign in an unsigned field @3"},
        {Packed(5), false, "1A345C", "null: is no pair of digits @1"},
        {Packed(5), false, "12F45C", "null: is no pair of digits @2"},
        {Packed(5), false, "1234FC", "null: is no pair of digits @3"},
        {Packed(5), false, "123459", "null: has no sign in its last nibble @3"},
        {Packed(5), false, "000000", "null: has no sign in its last nibble @3"},
    };
    for (const ReadCase& c : cases) {
        EXPECT_EQ(ReadCaseText(c), c.shown) << c.hex;
    }
    // Digits run down 9, 8, ..., 0 and repeat. With 4 digits the hex is 6 characters: 0, 9876 and
    // D, so the digits sit just before the last character.
    for (std::size_t digits = 1; digits <= 38; ++digits) {
        const FieldSpec spec = Packed(digits);
        std::string value = "-";
        for (std::size_t i = 0; i < digits; ++i) {
            value += static_cast<char>('9' - i % 10);
        }
        const std::string hex = Write(spec, value);
        ASSERT_EQ(hex.size(), 2 * (digits / 2 + 1)) << digits << ' ' << hex;
        EXPECT_EQ(hex.back(), 'D');
        EXPECT_EQ(hex.substr(hex.size() - 1 - digits, digits), value.substr(1)) << hex;
        EXPECT_EQ(Read(spec, hex), value);
    }
}

// A binary field is read as two's complement over its own bytes: FFFFFFFE is -2 in 4 signed bytes
// and 4294967294 unsigned. A value past the picture's digits, such as 12345 in S9(4) COMP, is
// still shown. A scale of 2 puts the point two digits in, so FFFFF43A, which is -3014, reads
// -30.14.
TEST(BinaryField, TwosComplementFromTheFieldsOwnWidth) {
    constexpr Usage kComp5 = Usage::kNativeBinary;
    const ReadCase cases[] = {
        {Binary(4), false, "FFFFFFFE", "-2"},
        {Binary(4, false), false, "FFFFFFFE", "4294967294"},
        {Binary(2, true, 0, 4, kComp5), false, "FFFF", "-1"},
        {Binary(2, false, 0, 4, kComp5), false, "FFFF", "65535"},
        {Binary(2), false, "8000", "-32768"},
        {Binary(2), false, "7FFF", "32767"},
        // The stored value, not cut to the picture: S9(4) COMP holding 12345.
        {Binary(2, true, 0, 4), false, "3039", "12345"},
        {Binary(4, true, 2), false, "FFFFF43A", "-30.14"},
        {Binary(8), false, "8000000000000000", "-9223372036854775808"},
        {Binary(8, false), false, "FFFFFFFFFFFFFFFF", "18446744073709551615"},
        // 19 and 20 digits: 9 bytes; 37 digits: 16.
        {Binary(9), false, "FF0000000000000000", "-18446744073709551616"},
        {Binary(9), false, "7FFFFFFFFFFFFFFFFF", "2361183241434822606847"},
        {Binary(16), false, "80000000000000000000000000000000",
         "-170141183460469231731687303715884105728"},
        {Binary(16), false, "7FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF",
         "170141183460469231731687303715884105727"},
        {Binary(16, false), false, "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF",
         "340282366920938463463374607431768211455"},
        {Binary(16), false, "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF", "-1"},
        {Binary(3, true, -2), false, "FFFFFF", "-100"},
        {Binary(1, false), false, "FF", "255"},
        {Binary(17), false, "0000000000000000000000000000000000",
         "null: is no binary field width @0"},
    };
    for (const ReadCase& c : cases) {
        EXPECT_EQ(ReadCaseText(c), c.shown) << c.hex;
    }
    // COMP-5 follows the machine's order, COMP always big-endian.
    DecodeOptions little;
    little.nativeOrder = ByteOrder::kLittle;
    // FEFFFFFF taken little-endian is 0xFFFFFFFE, which is -2. Taken big-endian it is 0xFEFFFFFF,
    // which is -16777217, and COMP gives that value even under little-endian options.
    EXPECT_EQ(Read(Binary(4, true, 0, 9, kComp5), "FEFFFFFF", little), "-2");
    EXPECT_EQ(Read(Binary(4, true, 0, 9, kComp5), "FEFFFFFF"), "-16777217");
    EXPECT_EQ(Read(Binary(4, true, 0, 9), "FEFFFFFF", little), "-16777217");
    EXPECT_EQ(Read(Binary(16, true, 0, 37, kComp5), "00000000000000000000000000000080", little),
              "-170141183460469231731687303715884105728");
    EXPECT_EQ(Write(Binary(4, true, 0, 9, kComp5), "-2", little), "FEFFFFFF");
    EXPECT_EQ(Write(Binary(4, true, 0, 9), "-2", little), "FFFFFFFE");
}

struct WriteCase {
    FieldSpec spec;
    bool ascii;
    const char* value;
    const char* hex;  // or "refused: why @place"
};

// Write places count characters of the value text from 1: the minus of "-30.5" is 1, the third
// decimal of "30.505" is 6, and 0 marks the value as a whole. Binary fields check two limits, the
// picture's digits and the bytes: 12345 is refused in Binary(2, true, 0, 4) for its digits, and
// 32768 in Binary(2) for its bytes. A minus zero is written with the positive sign, and unsigned
// fields get F in the sign zone or nibble.
TEST(NumericFields, WrittenExactlyAsWideAsTheField) {
    const WriteCase cases[] = {
        {Zoned(4, 2), false, "30.5", "F3F0F5C0"},
        {Zoned(4, 2), false, "-30.5", "F3F0F5D0"},
        {Zoned(4, 2), false, "-0", "F0F0F0C0"},
        {Zoned(4, 2, false), false, "30.5", "F3F0F5F0"},
        {Zoned(4, 2, false), false, "-30.5",
         "refused: is a negative value for an unsigned field @1"},
        {Zoned(4, 2), false, "30.505", "refused: more decimals than the field has @6"},
        {Zoned(4, 2), false, "100", "refused: more digits than the field holds @0"},
        {Zoned(4), true, "-129", "30313279"},
        {Zoned(4), true, "129", "30313239"},
        {Zoned(4, 0, true, kLead), false, "-129", "D0F1F2F9"},
        {Zoned(4, 0, true, kLead), true, "-129", "70313239"},
        {Zoned(3, 0, true, kLead, true), true, "-13", "2D303133"},
        {Zoned(3, 0, true, kTrail, true), false, "13", "F0F1F34E"},
        {Zoned(3, 0, true, kTrail, true), false, "-13", "F0F1F360"},
        {Zoned(2, -3), false, "12000", "F1C2"},
        {Zoned(2, -3), false, "12345", "refused: is a digit the field's scaling drops @3"},
        {Packed(5), false, "-12345", "12345D"},
        {Packed(5), false, "12345", "12345C"},
        {Packed(5, 0, false), false, "12345", "12345F"},
        {Packed(4), false, "12345", "refused: more digits than the field holds @0"},
        {Packed(4), false, "1234", "01234C"},
        {Packed(7, 2), false, "-3765.43", "0376543D"},
        {Binary(4), false, "-2", "FFFFFFFE"},
        {Binary(2, true, 0, 4), false, "9999", "270F"},
        {Binary(2, true, 0, 4), false, "12345", "refused: more digits than the field holds @0"},
        {Binary(2), false, "-32768", "8000"},
        {Binary(2), false, "32768", "refused: does not fit the field's bytes @0"},
        {Binary(2), false, "-32769", "refused: does not fit the field's bytes @0"},
        {Binary(2, false), false, "65535", "FFFF"},
        {Binary(2, false), false, "-1", "refused: is a negative value for an unsigned field @1"},
        {Binary(4, true, 2), false, "-30.14", "FFFFF43A"},
        {Binary(16), false, "-170141183460469231731687303715884105728",
         "80000000000000000000000000000000"},
        {Binary(16), false, "170141183460469231731687303715884105728",
         "refused: does not fit the field's bytes @0"},
        {Binary(16, false), false, "340282366920938463463374607431768211455",
         "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF"},
        {Binary(16, false), false, "340282366920938463463374607431768211456",
         "refused: does not fit the field's bytes @0"},
        {Binary(16, false), false, "999999999999999999999999999999999999999",
         "refused: does not fit the field's bytes @0"},
        {Binary(9, true, 0, 19), false, "-9999999999999999999", "FF7538DCFB76180001"},
    };
    // Zoned(2, -3) accepts 12000 but refuses 12345 at its 3, the first nonzero digit the scaling
    // would drop.
    for (const WriteCase& c : cases) {
        EXPECT_EQ(Write(c.spec, c.value, c.ascii ? Ascii() : DecodeOptions{}), c.hex) << c.value;
    }
}

}  // namespace
