#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "cli/read_input.h"
#include "convert/decimal.h"

namespace {

struct GoodCase {
    std::string input;
    Notation from;
    int sign;
    int mode;
    std::uint64_t value;
    int signAfter;
};

void PrintTo(const GoodCase& c, std::ostream* os) {
    *os << '"' << c.input << '"';
}

class ReadsLikeTheDialog : public ::testing::TestWithParam<GoodCase> {};

TEST_P(ReadsLikeTheDialog, GivesTheValueAndSign) {
    const GoodCase& c = GetParam();
    const ReadResult result = ReadInput(c.input, c.from, c.sign, c.mode);
    ASSERT_TRUE(result.ok) << result.why;
    EXPECT_EQ(result.value, c.value);
    EXPECT_EQ(result.sign, c.signAfter);
    // Typing into a character view selects mode Binary.
    EXPECT_EQ(result.mode, IsCharView(c.from) ? kModeBinary : c.mode);
}

constexpr std::uint64_t kMax = ~std::uint64_t{0};
constexpr int kU = kSignUnsigned;
constexpr int kP = kSignPlus;
constexpr int kM = kSignMinus;
constexpr int kBin = kModeBinary;

INSTANTIATE_TEST_SUITE_P(
    Numeric, ReadsLikeTheDialog,
    ::testing::Values(
        GoodCase{"0x1F", Notation::kAuto, kU, kBin, 31, kU},
        GoodCase{"0X1f", Notation::kAuto, kU, kBin, 31, kU},
        GoodCase{"0b101", Notation::kAuto, kU, kBin, 5, kU},
        GoodCase{"0o777", Notation::kAuto, kU, kBin, 511, kU},
        GoodCase{"123", Notation::kAuto, kU, kBin, 123, kU},
        GoodCase{"  42  ", Notation::kAuto, kU, kBin, 42, kU},
        GoodCase{"1_000'000", Notation::kAuto, kU, kBin, 1000000, kU},
        GoodCase{"-123", Notation::kAuto, kU, kBin, 0xFFFFFFFFFFFFFF85, kM},
        GoodCase{"+5", Notation::kDec, kM, kBin, 5, kP},
        GoodCase{"-0", Notation::kDec, kU, kBin, 0, kM},
        GoodCase{"18446744073709551615", Notation::kDec, kU, kBin, kMax, kU},
        GoodCase{"18.446.744.073.709.551.615", Notation::kDec, kU, kBin, kMax, kU},
        GoodCase{"9223372036854775807", Notation::kDec, kP, kBin, 0x7FFFFFFFFFFFFFFF, kP},
        GoodCase{"-9223372036854775808", Notation::kDec, kU, kBin, 0x8000000000000000, kM},
        GoodCase{"00000000000000000255", Notation::kDec, kU, kBin, 255, kU},
        GoodCase{"123", Notation::kDec, kM, kModeAscii, 0x3030303030313233, kM},
        GoodCase{"00 000000 000000 000123", Notation::kDec, kU, kModeAscii, 0x3030303030313233, kU},
        GoodCase{"12345678", Notation::kDec, kU, kModeAscii, 0x3132333435363738, kU},
        GoodCase{"123", Notation::kDec, kM, kModeEbcdic, 0xF0F0F0F0F0F1F2D3, kM},
        GoodCase{"-123", Notation::kDec, kU, kModeEbcdic, 0xF0F0F0F0F0F1F2D3, kM},
        GoodCase{"123", Notation::kDec, kP, kModeEbcdic, 0xF0F0F0F0F0F1F2C3, kP},
        GoodCase{"12345", Notation::kDec, kM, kModeComp3, 0x12345D, kM},
        GoodCase{"1234567890123", Notation::kDec, kU, kModeComp3, 0x1234567890123C, kU},
        GoodCase{"0", Notation::kDec, kU, kModeComp3, 0xC, kU},
        GoodCase{"FFFFFFFF FFFFFFFF", Notation::kHex, kU, kBin, kMax, kU},
        GoodCase{"0x_ff", Notation::kHex, kU, kBin, 255, kU},
        GoodCase{"0b12", Notation::kHex, kU, kBin, 0xB12, kU},
        GoodCase{"00000001 00000000", Notation::kHex, kU, kBin, 0x100000000, kU},
        GoodCase{"0b1", Notation::kBin, kU, kBin, 1, kU},
        GoodCase{"10000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000",
                 Notation::kBin, kU, kBin, 0x8000000000000000, kU},
        GoodCase{"177777.77777777.77777777", Notation::kOct, kU, kBin, kMax, kU},
        GoodCase{"0000000000000000000001", Notation::kOct, kU, kBin, 1, kU},
        GoodCase{"0o1", Notation::kOct, kU, kBin, 1, kU},
        GoodCase{"000443 21263611 52746757", Notation::kOct, kU, kBin, 0x0123456789ABCDEF, kU},
        GoodCase{"001.043.105.147.211.253.315.357", Notation::kOctBytes, kU, kBin,
                 0x0123456789ABCDEF, kU},
        GoodCase{"377", Notation::kOctBytes, kU, kBin, 0xFF, kU},
        GoodCase{"1 0", Notation::kOctBytes, kU, kBin, 0x100, kU},
        GoodCase{" 7. ", Notation::kOctBytes, kU, kBin, 7, kU},
        GoodCase{"377 377 377 377 377 377 377 377", Notation::kOctBytes, kU, kBin, kMax, kU}));

INSTANTIATE_TEST_SUITE_P(
    Views, ReadsLikeTheDialog,
    ::testing::Values(
        GoodCase{"AB", Notation::kAnsi, kU, kBin, 0x4142, kU},
        GoodCase{"\u20AC", Notation::kAnsi, kU, kBin, 0x80, kU},
        // The zero placeholder is the character 0xD8, not a zero byte, as in the dialog.
        GoodCase{"\u00D8\u00D8\u00D8\u00D8\u00D8\u00D8\u00D8A", Notation::kAnsi, kU, kBin,
                 0xD8D8D8D8D8D8D841, kU},
        GoodCase{"12345678", Notation::kAnsi, kM, kBin, 0x3132333435363738, kM},
        GoodCase{"AB", Notation::kOem, kU, kBin, 0x4142, kU},
        GoodCase{"\u00C7", Notation::kOem, kU, kBin, 0x80, kU},
        GoodCase{"\u00D8", Notation::kOem, kU, kBin, 0x9D, kU},
        GoodCase{"abc", Notation::kEbcdic, kU, kBin, 0x818283, kU},
        GoodCase{"(", Notation::kEbcdic, kU, kBin, 0x4D, kU},
        GoodCase{"-", Notation::kEbcdic, kU, kBin, 0x6D, kU},
        GoodCase{"`", Notation::kEbcdic, kU, kBin, 0x7D, kU},
        // In the EBCDIC view the zero placeholder has no code and reads as a zero byte.
        GoodCase{"A\u00D8", Notation::kEbcdic, kU, kBin, 0xC100, kU}));

struct BadCase {
    std::string input;
    Notation from;
    int sign;
    int mode;
    std::size_t column;
    std::string why;
};

void PrintTo(const BadCase& c, std::ostream* os) {
    *os << '"' << c.input << '"';
}

class RefusesWhatTheDialogRepairs : public ::testing::TestWithParam<BadCase> {};

TEST_P(RefusesWhatTheDialogRepairs, SaysWhereAndWhy) {
    const BadCase& c = GetParam();
    const ReadResult result = ReadInput(c.input, c.from, c.sign, c.mode);
    EXPECT_FALSE(result.ok) << "read as " << result.value;
    EXPECT_EQ(result.column, c.column);
    EXPECT_EQ(result.why, c.why);
}

INSTANTIATE_TEST_SUITE_P(
    Numeric, RefusesWhatTheDialogRepairs,
    ::testing::Values(
        BadCase{"", Notation::kAuto, kU, kBin, 1, "no decimal digits"},
        BadCase{"+", Notation::kDec, kU, kBin, 2, "no decimal digits after +"},
        BadCase{"12a", Notation::kDec, kU, kBin, 3, "'a' is no decimal digit"},
        BadCase{"1\t2", Notation::kDec, kU, kBin, 2, "U+0009 is no decimal digit"},
        BadCase{"1\xC3\xA9", Notation::kDec, kU, kBin, 2, "'\u00E9' (U+00E9) is no decimal digit"},
        BadCase{"1\xFF", Notation::kDec, kU, kBin, 2,
                "the byte 0xFF (no UTF-8) is no decimal digit"},
        BadCase{"+-1", Notation::kDec, kU, kBin, 2, "'-' is no decimal digit"},
        BadCase{"1-", Notation::kDec, kU, kBin, 2, "'-' is no decimal digit"},
        BadCase{"0x", Notation::kAuto, kU, kBin, 3, "no hexadecimal digits after 0x"},
        BadCase{"0x12345678123456789", Notation::kAuto, kU, kBin, 19,
                "more than 16 hexadecimal digits"},
        BadCase{"0xFG", Notation::kHex, kU, kBin, 4, "'G' is no hexadecimal digit"},
        BadCase{"0b2", Notation::kAuto, kU, kBin, 3, "'2' is no binary digit"},
        BadCase{std::string(65, '1'), Notation::kBin, kU, kBin, 65, "more than 64 binary digits"},
        BadCase{"0o8", Notation::kAuto, kU, kBin, 3, "'8' is no octal digit"},
        BadCase{"2000000000000000000000", Notation::kOct, kU, kBin, 1,
                "The max 64 bit octal value is 177777.77777777.77777777!"},
        BadCase{"0o 777777.77777777.77777777", Notation::kAuto, kU, kBin, 4,
                "The max 64 bit octal value is 177777.77777777.77777777!"},
        BadCase{std::string(23, '0'), Notation::kOct, kU, kBin, 23, "more than 22 octal digits"},
        BadCase{"18446744073709551616", Notation::kDec, kU, kBin, 1,
                "above the limit of sign unsigned: The max 64 bit decimal value is "
                "18.446.744.073.709.551.615"},
        BadCase{"9223372036854775808", Notation::kDec, kP, kBin, 1,
                "above the limit of sign +: the max 64 bit positive decimal value is "
                "9.223.372.036.854.775.807"},
        BadCase{"-9223372036854775809", Notation::kDec, kU, kBin, 2,
                "above the limit of sign -: the max 64 bit negative decimal value is "
                "9.223.372.036.854.775.808!"},
        // The limit holds in every mode, as the dialog's message does.
        BadCase{"99999999999999999999", Notation::kDec, kU, kModeAscii, 1,
                "above the limit of sign unsigned: The max 64 bit decimal value is "
                "18.446.744.073.709.551.615"},
        BadCase{"123456789012345678901", Notation::kDec, kU, kBin, 21,
                "more than 20 decimal digits"},
        BadCase{"123456789", Notation::kDec, kU, kModeAscii, 1,
                "more than 8 significant digits: mode ASCII holds 8"},
        BadCase{"00123456789", Notation::kDec, kM, kModeEbcdic, 3,
                "more than 8 significant digits: mode EBCDIC holds 8"},
        BadCase{"12345678901234", Notation::kDec, kU, kModeComp3, 1,
                "more than 13 significant digits: mode Comp-3 holds 13"},
        BadCase{"400", Notation::kOctBytes, kU, kBin, 1, "The max 8 bit octal value is 377!"},
        BadCase{"1 777 2", Notation::kOctBytes, kU, kBin, 3, "The max 8 bit octal value is 377!"},
        BadCase{"1 2 3 4 5 6 7 10 11", Notation::kOctBytes, kU, kBin, 18,
                "more than 8 octal bytes"},
        BadCase{"1234", Notation::kOctBytes, kU, kBin, 4, "more than 3 octal digits in one byte"},
        BadCase{"12 9", Notation::kOctBytes, kU, kBin, 4, "'9' is no octal digit"},
        BadCase{". .", Notation::kOctBytes, kU, kBin, 4, "no octal digits"}));

INSTANTIATE_TEST_SUITE_P(
    Views, RefusesWhatTheDialogRepairs,
    ::testing::Values(
        BadCase{"", Notation::kAnsi, kU, kBin, 1, "no characters"},
        BadCase{"ABCDEFGHI", Notation::kAnsi, kU, kBin, 9, "more than 8 characters"},
        BadCase{"\u00C4\u00D6\u00DC\u00E4\u00F6\u00FC\u00DF\u00E9\u00E8", Notation::kAnsi, kU, kBin,
                9, "more than 8 characters"},
        BadCase{"A\u03A9", Notation::kAnsi, kU, kBin, 2,
                "'\u03A9' (U+03A9) has no code in code page 1252, which the ANSI view holds"},
        BadCase{"A\xFF", Notation::kAnsi, kU, kBin, 2, "the byte 0xFF (no UTF-8)"},
        BadCase{"\xC0\x80", Notation::kAnsi, kU, kBin, 1, "the byte 0xC0 (no UTF-8)"},
        BadCase{"\u20AC", Notation::kOem, kU, kBin, 1,
                "'\u20AC' (U+20AC) has no code in the OEM code page 850"},
        BadCase{"\u2500", Notation::kOem, kU, kBin, 1,
                "'\u2500' (U+2500) has no code in code page 1252, which the OEM view holds"},
        BadCase{"[", Notation::kEbcdic, kU, kBin, 1, "'[' has no EBCDIC code"},
        BadCase{"A\u00D7", Notation::kEbcdic, kU, kBin, 2, "'\u00D7' (U+00D7) has no EBCDIC code"},
        BadCase{"", Notation::kEbcdic, kU, kBin, 1, "no characters"}));

TEST(ErrorLine, NamesTheLineAndEscapesWhatWouldBreakIt) {
    ReadResult result;
    result.column = 2;
    result.why = "why";
    EXPECT_EQ(ErrorLine("a\"b\\\n", 7, result),
              "tavrel-cli: line 7 \"a\\\"b\\\\\\x0A\": column 2: why\n");
    EXPECT_EQ(ErrorLine("12x", 0, result), "tavrel-cli: \"12x\": column 2: why\n");
}

}  // namespace
