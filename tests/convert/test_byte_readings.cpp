// The window's eight bytes read as every kind of field, and values written back into them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "convert/byte_readings.h"
#include "convert/ieee_half.h"
#include "convert/time_stamps.h"
#include "convert/utf16_text.h"

namespace {

using namespace tavrel::convert;
using R = ByteReading;

ReadingChoices Little() {
    ReadingChoices choices;
    choices.order = ByteOrder::kLittle;
    return choices;
}

ReadingChoices Scaled(int scale) {
    ReadingChoices choices;
    choices.scale = scale;
    return choices;
}

struct ReadCase {
    const char* what;
    ByteReading reading;
    std::uint64_t value;
    ReadingChoices choices;
    const char* text;
};

const ReadCase kReads[] = {
    {"int8 takes the last byte", R::kInt8, 0xFFFFFFFFFFFFFF80, {}, "-128"},
    {"uint8 of the same", R::kUint8, 0xFFFFFFFFFFFFFF80, {}, "128"},
    {"int16 big-endian", R::kInt16, 0x00000000000080FF, {}, "-32513"},
    {"int16 little-endian", R::kInt16, 0x000000000000FF7F, Little(), "32767"},
    {"uint32 little-endian", R::kUint32, 0x0000000001000000, Little(), "1"},
    {"int64 smallest", R::kInt64, 0x8000000000000000, {}, "-9223372036854775808"},
    {"uint64 largest", R::kUint64, 0xFFFFFFFFFFFFFFFF, {}, "18446744073709551615"},
    {"half one", R::kHalf, 0x3C00, {}, "1"},
    {"half a third, shortest", R::kHalf, 0x3555, {}, "0.3333"},
    {"half largest, shortest", R::kHalf, 0x7BFF, {}, "65500"},
    {"half smallest subnormal", R::kHalf, 0x0001, {}, "6e-8 (subnormal)"},
    {"half minus zero", R::kHalf, 0x8000, {}, "-0"},
    {"half infinity", R::kHalf, 0x7C00, {}, "infinity"},
    {"half quiet NaN", R::kHalf, 0xFE00, {}, "-NaN (quiet, payload 0x0)"},
    {"half signalling NaN", R::kHalf, 0x7C01, {}, "NaN (signalling, payload 0x1)"},
    {"half little-endian", R::kHalf, 0x003C, Little(), "1"},
    {"single one", R::kSingle, 0x3F800000, {}, "1"},
    {"single largest", R::kSingle, 0x7F7FFFFF, {}, "3.4028235e+38"},
    {"single smallest subnormal", R::kSingle, 0x00000001, {}, "1e-45 (subnormal)"},
    {"single minus infinity", R::kSingle, 0xFF800000, {}, "-infinity"},
    {"single little-endian", R::kSingle, 0x0000803F, Little(), "1"},
    {"double pi", R::kDouble, 0x400921FB54442D18, {}, "3.141592653589793"},
    {"double pi little-endian", R::kDouble, 0x182D4454FB210940, Little(), "3.141592653589793"},
    {"double minus zero", R::kDouble, 0x8000000000000000, {}, "-0"},
    {"double smallest subnormal", R::kDouble, 1, {}, "5e-324 (subnormal)"},
    {"double NaN payload", R::kDouble, 0x7FF8000000000123, {}, "NaN (quiet, payload 0x123)"},
    {"IBM short one", R::kIbmShort, 0x41100000, {}, "1"},
    {"IBM short ignores the byte order", R::kIbmShort, 0x41100000, Little(), "1"},
    {"IBM long minus 118.625", R::kIbmLong, 0xC276A00000000000, {}, "-118.625"},
    {"packed", R::kPacked, 0x000000000000123C, {}, "123"},
    {"packed negative, scaled", R::kPacked, 0x000000000000123D, Scaled(2), "-1.23"},
    {"packed sign F", R::kPacked, 0x000000000000123F, {}, "123"},
    {"packed without sign",
     R::kPacked,
     0x0000000000001234,
     {},
     "byte 8 has no sign in its last nibble"},
    {"packed with a letter", R::kPacked, 0x00000000000A123C, {}, "byte 6 is no pair of digits"},
    {"zoned EBCDIC", R::kZonedEbcdic, 0xF0F0F0F0F0F1F2C3, Scaled(1), "12.3"},
    {"zoned EBCDIC negative", R::kZonedEbcdic, 0xF0F0F0F0F0F1F2D3, {}, "-123"},
    {"zoned ASCII", R::kZonedAscii, 0x3030303030313233, {}, "123"},
    {"zoned of zero bytes", R::kZonedEbcdic, 0, {}, "byte 1 is no digit"},
    {"Unix 32", R::kUnix32, 1700000000, {}, "2023-11-14T22:13:20Z"},
    {"Unix 32 negative", R::kUnix32, 0xFFFFFFFF, {}, "1969-12-31T23:59:59Z"},
    {"Unix 32 takes the low bytes", R::kUnix32, 0xFFFFFFFF00000000, {}, "1970-01-01T00:00:00Z"},
    {"Unix 64 beyond the calendar", R::kUnix64, 0x7FFFFFFFFFFFFFFF, {}, kOutsideCalendar},
    {"Unix milliseconds", R::kUnixMilliseconds, 1700000000123, {}, "2023-11-14T22:13:20.123Z"},
    {"Unix milliseconds negative",
     R::kUnixMilliseconds,
     0xFFFFFFFFFFFFFFFF,
     {},
     "1969-12-31T23:59:59.999Z"},
    {"FILETIME zero", R::kFileTime, 0, {}, "1601-01-01T00:00:00Z"},
    {"FILETIME Unix epoch", R::kFileTime, 116444736000000001, {}, "1970-01-01T00:00:00.0000001Z"},
    {"FILETIME largest", R::kFileTime, 0xFFFFFFFFFFFFFFFF, {}, kOutsideCalendar},
    {"UTF-8 with control pictures",
     R::kUtf8,
     0x48C3A96C6C6F000A,
     {},
     "H\xC3\xA9llo\xE2\x90\x80\xE2\x90\x8A"},
    {"UTF-8 malformed bytes",
     R::kUtf8,
     0x41FF42E282414243,
     {},
     "A\xEF\xBF\xBD"
     "B\xEF\xBF\xBD\xEF\xBF\xBD"
     "ABC"},
    {"UTF-16 big-endian", R::kUtf16, 0x00410042D83DDE00, {}, "AB\xF0\x9F\x98\x80"},
    {"UTF-16 little-endian", R::kUtf16, 0x410042003DD800DE, Little(), "AB\xF0\x9F\x98\x80"},
    {"UTF-16 lone surrogate",
     R::kUtf16,
     0xD800004100420043,
     {},
     "\xEF\xBF\xBD"
     "ABC"},
    {"EBCDIC 037", R::kEbcdicText, 0xC8C5D3D3D6404005, {}, "HELLO  \xE2\x90\x89"},
    {"picture without one", R::kPicture, 7, {}, ""},
};

TEST(ByteReadings, ReadEveryKind) {
    for (const ReadCase& c : kReads) {
        EXPECT_EQ(ReadBytesAs(c.reading, c.value, c.choices), c.text) << c.what;
    }
}

TEST(ByteReadings, PictureReadsTheLowBytesAsTheField) {
    FieldSpec comp3;
    comp3.usage = Usage::kPacked;
    comp3.length = 4;
    comp3.digits = 7;
    comp3.scale = 2;
    comp3.isSigned = true;
    ReadingChoices choices;
    choices.picture = &comp3;
    EXPECT_EQ(ReadBytesAs(R::kPicture, 0xFFFFFFFF1234567D, choices), "-12345.67");
    const ByteWrite written = WriteBytesAs(R::kPicture, "1.5", 0xFFFFFFFF1234567D, choices);
    ASSERT_TRUE(written.ok) << written.why;
    EXPECT_EQ(written.value, 0xFFFFFFFF0000150C);

    FieldSpec wide;
    wide.usage = Usage::kText;
    wide.length = 9;
    choices.picture = &wide;
    EXPECT_EQ(ReadBytesAs(R::kPicture, 0, choices), "the field is 9 bytes; the window holds 8");
    EXPECT_FALSE(WriteBytesAs(R::kPicture, "A", 0, choices).ok);
}

struct WriteCase {
    const char* what;
    ByteReading reading;
    const char* text;
    std::uint64_t before;
    ReadingChoices choices;
    std::uint64_t after;  // 0 with why set: refused
    const char* why;
};

const WriteCase kWrites[] = {
    {"uint16 keeps the other bytes",
     R::kUint16,
     "65535",
     0x1122334455667788,
     {},
     0x112233445566FFFF,
     nullptr},
    {"int16 little-endian", R::kInt16, "1", 0x1122334455667788, Little(), 0x1122334455660100,
     nullptr},
    {"int8 negative", R::kInt8, "-1", 0, {}, 0xFF, nullptr},
    {"uint8 refuses a negative",
     R::kUint8,
     "-1",
     5,
     {},
     0,
     "'-' is a negative value for an unsigned field"},
    {"int8 refuses 128", R::kInt8, "128", 5, {}, 0, "does not fit the field's bytes"},
    {"uint64 largest", R::kUint64, "18446744073709551615", 0, {}, 0xFFFFFFFFFFFFFFFF, nullptr},
    {"text that is no number", R::kInt32, "12a", 5, {}, 0, "'a' is no digit"},
    {"half largest", R::kHalf, "65504", 0, {}, 0x7BFF, nullptr},
    {"half refuses 65520", R::kHalf, "65520", 0, {}, 0, "is beyond the float's range"},
    {"half minus zero", R::kHalf, "-0", 0, {}, 0x8000, nullptr},
    {"half rounds to even", R::kHalf, "2049", 0, {}, 0x6800, nullptr},
    {"half little-endian", R::kHalf, "1", 0xAAAA, Little(), 0x003C, nullptr},
    {"single refuses 1e39", R::kSingle, "1e39", 0, {}, 0, "is beyond the float's range"},
    {"single signalling NaN",
     R::kSingle,
     "NaN (signalling, payload 0x1)",
     0,
     {},
     0x7F800001,
     nullptr},
    {"single minus infinity", R::kSingle, "-infinity", 0, {}, 0xFF800000, nullptr},
    {"single subnormal as shown", R::kSingle, "1e-45 (subnormal)", 0, {}, 1, nullptr},
    {"double pi", R::kDouble, "3.141592653589793", 0, {}, 0x400921FB54442D18, nullptr},
    {"double NaN", R::kDouble, "nan", 0, {}, 0x7FF8000000000000, nullptr},
    {"IBM long", R::kIbmLong, "-118.625", 0, {}, 0xC276A00000000000, nullptr},
    {"packed", R::kPacked, "-1.5", 0, Scaled(1), 0x000000000000015D, nullptr},
    {"packed refuses 16 digits",
     R::kPacked,
     "1234567890123456",
     0,
     {},
     0,
     "more digits than the field holds"},
    {"zoned ASCII", R::kZonedAscii, "12", 0, {}, 0x3030303030303132, nullptr},
    {"time stamps are shown only", R::kUnix32, "0", 0, {}, 0, "this reading is shown only"},
    {"empty", R::kDouble, " ", 0, {}, 0, "is empty"},
};

TEST(ByteReadings, WriteOrRefuse) {
    for (const WriteCase& c : kWrites) {
        const ByteWrite written = WriteBytesAs(c.reading, c.text, c.before, c.choices);
        if (c.why == nullptr) {
            EXPECT_TRUE(written.ok) << c.what << ": " << written.why;
            EXPECT_EQ(written.value, c.after) << c.what;
        } else {
            EXPECT_FALSE(written.ok) << c.what;
            EXPECT_EQ(written.why, c.why) << c.what;
        }
    }
}

// What a row shows reads back to the same bytes: the shortest texts are short but not too short.
TEST(ByteReadings, ShownTextsWriteBackTheSameBytes) {
    const std::uint64_t values[] = {0,
                                    0x400921FB54442D18,
                                    0x8000000000000001,
                                    0x7FEFFFFFFFFFFFFF,
                                    0x000FFFFFFFFFFFFF,
                                    0x3FB999999999999A,
                                    0x0123456789ABCDEF,
                                    0x4110000041100000,
                                    0xC1FFFFFFFFFFFFFF,
                                    0x7FF0000000000001};
    const ByteReading readings[] = {R::kInt8,  R::kUint8,  R::kInt16, R::kUint16,
                                    R::kInt32, R::kUint32, R::kInt64, R::kUint64,
                                    R::kHalf,  R::kSingle, R::kDouble};
    for (const ByteOrder order : {ByteOrder::kBig, ByteOrder::kLittle}) {
        ReadingChoices choices;
        choices.order = order;
        for (const std::uint64_t value : values) {
            for (const ByteReading reading : readings) {
                const std::string text = ReadBytesAs(reading, value, choices);
                const ByteWrite written = WriteBytesAs(reading, text, value, choices);
                EXPECT_TRUE(written.ok) << text << ": " << written.why;
                EXPECT_EQ(written.value, value)
                    << "reading " << static_cast<int>(reading) << " shows " << text;
            }
        }
    }
    // Every half, every one of the 65536.
    for (std::uint32_t bits = 0; bits <= 0xFFFF; ++bits) {
        const std::string text = ReadBytesAs(R::kHalf, bits, {});
        const ByteWrite written = WriteBytesAs(R::kHalf, text, bits, {});
        ASSERT_TRUE(written.ok) << text;
        ASSERT_EQ(written.value, bits) << text;
    }
}

TEST(IeeeHalf, RoundsToNearestEvenAndRefusesOverflow) {
    EXPECT_EQ(HalfOf(1.0 + 1.0 / 2048), 0x3C00) << "a tie goes to the even fraction";
    EXPECT_EQ(HalfOf(1.0 + 3.0 / 2048), 0x3C02);
    EXPECT_EQ(HalfOf(std::ldexp(1.0, -25)), 0x0000) << "half the smallest subnormal ties to 0";
    EXPECT_EQ(HalfOf(std::ldexp(1.5, -25)), 0x0001);
    EXPECT_EQ(HalfOf(65519.99), 0x7BFF);
    EXPECT_FALSE(HalfOf(65520.0).has_value());
    EXPECT_FALSE(HalfOf(INFINITY).has_value());
    EXPECT_EQ(HalfToDouble(0x0400), std::ldexp(1.0, -14)) << "smallest normal";
}

TEST(TimeStamps, CalendarEdges) {
    EXPECT_EQ(UnixSecondsText(-62135596800), "0001-01-01T00:00:00Z");
    EXPECT_EQ(UnixSecondsText(-62135596801), kOutsideCalendar);
    EXPECT_EQ(UnixSecondsText(253402300799), "9999-12-31T23:59:59Z");
    EXPECT_EQ(UnixSecondsText(253402300800), kOutsideCalendar);
    EXPECT_EQ(UnixSecondsText(951782400), "2000-02-29T00:00:00Z") << "leap day of a 400th year";
    EXPECT_EQ(UnixSecondsText(4107542400), "2100-03-01T00:00:00Z") << "2100 has no 29 February";
    EXPECT_EQ(UnixMillisecondsText(-1), "1969-12-31T23:59:59.999Z");
    EXPECT_EQ(UnixMillisecondsText(1500), "1970-01-01T00:00:01.5Z");
}

// The one reader of UTF-16 units behind national fields and the inspector: a pair is one
// character, a lone half is refused or replaced as the caller says, in either byte order.
TEST(Utf16Char, PairsAndLoneHalvesUnderBothPolicies) {
    struct Case {
        std::vector<std::uint8_t> bytes;
        ByteOrder order;
        std::size_t at;
        char32_t refused;  // the character under kRefused, 0 when refused
        char32_t replaced;
        std::size_t units;  // taken under kReplaced
    };
    const Case cases[] = {
        {{0x00, 0x41}, ByteOrder::kBig, 0, U'A', U'A', 1},
        {{0x41, 0x00}, ByteOrder::kLittle, 0, U'A', U'A', 1},
        {{0xD8, 0x3D, 0xDE, 0x00}, ByteOrder::kBig, 0, U'\U0001F600', U'\U0001F600', 2},
        {{0x3D, 0xD8, 0x00, 0xDE}, ByteOrder::kLittle, 0, U'\U0001F600', U'\U0001F600', 2},
        // A high half last, before no low half, and a low half alone.
        {{0xD8, 0x3D}, ByteOrder::kBig, 0, 0, 0xFFFD, 1},
        {{0xD8, 0x3D, 0x00, 0x41}, ByteOrder::kBig, 0, 0, 0xFFFD, 1},
        {{0xD8, 0x3D, 0xD8, 0x3D}, ByteOrder::kBig, 0, 0, 0xFFFD, 1},
        {{0xD8, 0x3D, 0xDE, 0x00}, ByteOrder::kBig, 1, 0, 0xFFFD, 1},
        {{0x00, 0xDC}, ByteOrder::kLittle, 0, 0, 0xFFFD, 1},
        {{0xFF, 0xFF}, ByteOrder::kBig, 0, 0xFFFF, 0xFFFF, 1},
    };
    for (const Case& c : cases) {
        const std::size_t units = c.bytes.size() / 2;
        const Utf16Char refused =
            ReadUtf16Char(c.bytes.data(), units, c.at, c.order, LoneSurrogate::kRefused);
        const Utf16Char replaced =
            ReadUtf16Char(c.bytes.data(), units, c.at, c.order, LoneSurrogate::kReplaced);
        const auto shown = static_cast<unsigned>(c.replaced);
        EXPECT_EQ(refused.units, c.refused == 0 ? 0U : c.units) << std::hex << shown;
        EXPECT_EQ(refused.c, c.refused) << std::hex << shown;
        EXPECT_EQ(replaced.c, c.replaced) << std::hex << shown;
        EXPECT_EQ(replaced.units, c.units) << std::hex << shown;
    }
}

}  // namespace
