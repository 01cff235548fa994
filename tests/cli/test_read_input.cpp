/*
 * Checks ReadInput, which turns a text in the notation chosen by --from into a 64-bit value, a
 * sign and a mode, or refuses it with a 1-based column and a reason, and ErrorLine, which turns
 * such a refusal into one message line. The parameterized suites ReadsLikeTheDialog and
 * RefusesWhatTheDialogRepairs run GoodCase and BadCase tables through ReadGrouped, which turns on
 * grouping. The other tests call the ReadInput overload that takes notation, sign and mode
 * directly, which reads without grouping, or pass a Reading that carries endian order and code
 * pages. Columns count characters as shown, not bytes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "cli/read_input.h"
#include "cli/refusal.h"
#include "convert/decimal.h"
#include "convert/named_pages.h"

using namespace tavrel::convert;
using namespace tavrel::cli;

namespace {

using tavrel::cli::Reading;
using tavrel::cli::ViewPages;

// sign is the selection before reading, and signAfter is the one ReadResult must report. The
// expected mode is derived in the test rather than stored.
struct GoodCase {
    std::string input;
    Notation from;
    DecSign sign;
    DecMode mode;
    std::uint64_t value;
    DecSign signAfter;
};

// gtest finds this overload by argument-dependent lookup and uses it to name a failing parameter
// by its input instead of dumping its bytes.
void PrintTo(const GoodCase& c, std::ostream* os) {
    *os << '"' << c.input << '"';
}

// The cases' decimal numbers with '.' and ',' are read as --grouping asks; without it those
// are refused (ReadInput.GroupMarksNeedGrouping).
ReadResult ReadGrouped(const std::string& input, Notation from, DecSign sign, DecMode mode) {
    // Only these four fields are set; endian and pages keep their defaults.
    Reading reading;
    reading.from = from;
    reading.sign = sign;
    reading.mode = mode;
    reading.grouping = true;
    return ReadInput(input, reading);
}

class ReadsLikeTheDialog : public ::testing::TestWithParam<GoodCase> {};

TEST_P(ReadsLikeTheDialog, GivesTheValueAndSign) {
    const GoodCase& c = GetParam();
    const ReadResult result = ReadGrouped(c.input, c.from, c.sign, c.mode);
    // ASSERT ends the case on a refusal, so the value and sign of a failed read are never
    // compared.
    ASSERT_TRUE(result.ok) << result.why;
    EXPECT_EQ(result.value, c.value);
    EXPECT_EQ(result.sign, c.signAfter);
    // Typing into a character view selects mode Binary.
    EXPECT_EQ(result.mode, IsCharView(c.from) ? DecMode::kBinary : c.mode);
}

// Short names keep each table row on one line.
constexpr std::uint64_t kMax = ~std::uint64_t{0};
constexpr DecSign kU = DecSign::kUnsigned;
constexpr DecSign kP = DecSign::kPlus;
constexpr DecSign kM = DecSign::kMinus;
constexpr DecMode kBin = DecMode::kBinary;

// A leading '-' turns an unsigned selection into minus and '+' turns minus into plus, even for
// "-0". Decimal modes store the digits right-aligned: ASCII pads with 0x30 bytes ("123" gives
// 0x3030303030313233), EBCDIC puts the sign in the last byte's zone (D3 for minus, C3 for plus),
// and Comp-3 ends with a sign nibble (12345 with minus gives 0x12345D, 0 gives 0xC). Under --from
// hex, "0b12" reads as the hex digits B12. Under octbytes each group is one byte, so "1 0" is
// 0x100.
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
        // '.' and ',' group by three; blanks go anywhere, as the decimal group prints them.
        GoodCase{"1.000.000", Notation::kDec, kU, kBin, 1000000, kU},
        GoodCase{"1,000,000", Notation::kAuto, kU, kBin, 1000000, kU},
        GoodCase{"-12,345", Notation::kAuto, kU, kBin, 0 - std::uint64_t{12345}, kM},
        GoodCase{"1 000.000", Notation::kDec, kU, kBin, 1000000, kU},
        GoodCase{"999.000 ", Notation::kDec, kU, kBin, 999000, kU},
        GoodCase{"123", Notation::kDec, kM, DecMode::kAscii, 0x3030303030313233, kM},
        GoodCase{"00 000000 000000 000123", Notation::kDec, kU, DecMode::kAscii, 0x3030303030313233,
                 kU},
        GoodCase{"12345678", Notation::kDec, kU, DecMode::kAscii, 0x3132333435363738, kU},
        GoodCase{"123", Notation::kDec, kM, DecMode::kEbcdic, 0xF0F0F0F0F0F1F2D3, kM},
        GoodCase{"-123", Notation::kDec, kU, DecMode::kEbcdic, 0xF0F0F0F0F0F1F2D3, kM},
        GoodCase{"123", Notation::kDec, kP, DecMode::kEbcdic, 0xF0F0F0F0F0F1F2C3, kP},
        GoodCase{"12345", Notation::kDec, kM, DecMode::kComp3, 0x12345D, kM},
        GoodCase{"1234567890123", Notation::kDec, kU, DecMode::kComp3, 0x1234567890123C, kU},
        GoodCase{"0", Notation::kDec, kU, DecMode::kComp3, 0xC, kU},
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

// A signed number written as the field; the sign and mode selections stay as they are.
INSTANTIATE_TEST_SUITE_P(
    NumberFields, ReadsLikeTheDialog,
    ::testing::Values(
        GoodCase{"-1", Notation::kInt, kU, kBin, kMax, kU},
        GoodCase{"-9223372036854775808", Notation::kInt, kU, kBin, 0x8000000000000000, kU},
        GoodCase{"9.223.372.036.854.775.807", Notation::kInt, kU, kBin, 0x7FFFFFFFFFFFFFFF, kU},
        GoodCase{"+42", Notation::kInt, kU, kBin, 42, kU},
        GoodCase{"18446744073709551615", Notation::kUint, kU, kBin, kMax, kU},
        GoodCase{"-0", Notation::kUint, kU, kBin, 0, kU},
        GoodCase{"-12345", Notation::kPacked, kU, kBin, 0x12345D, kU},
        GoodCase{"12 345", Notation::kPacked, kU, kBin, 0x12345C, kU},
        GoodCase{"-0", Notation::kPacked, kU, kBin, 0xC, kU},
        GoodCase{"999999999999999", Notation::kPacked, kU, kBin, 0x999999999999999C, kU},
        GoodCase{"0000000000000000000001", Notation::kPacked, kU, kBin, 0x1C, kU},
        GoodCase{"-1234", Notation::kZonedEbcdic, kU, kBin, 0xF0F0F0F0F1F2F3D4, kU},
        GoodCase{"1234", Notation::kZonedEbcdic, kU, kBin, 0xF0F0F0F0F1F2F3C4, kU},
        GoodCase{"-1234", Notation::kZonedAscii, kU, kBin, 0x3030303031323374, kU},
        GoodCase{"99999999", Notation::kZonedAscii, kU, kBin, 0x3939393939393939, kU}));

// Byte strings as hex dumps write them, the first byte the most significant.
INSTANTIATE_TEST_SUITE_P(
    Bytes, ReadsLikeTheDialog,
    ::testing::Values(GoodCase{"0012345d", Notation::kBytes, kU, kBin, 0x12345D, kU},
                      GoodCase{" 00 12 34 5d", Notation::kBytes, kM, kBin, 0x12345D, kM},
                      GoodCase{"00:12:34:5D", Notation::kBytes, kU, DecMode::kComp3, 0x12345D, kU},
                      GoodCase{"0012 345d  ", Notation::kBytes, kU, kBin, 0x12345D, kU},
                      GoodCase{"FF", Notation::kBytes, kU, kBin, 0xFF, kU},
                      GoodCase{"00000000 0012345D", Notation::kBytes, kU, kBin, 0x12345D, kU},
                      GoodCase{"01 23 45 67 89 ab cd ef", Notation::kBytes, kU, kBin,
                               0x0123456789ABCDEF, kU}));

// Each character becomes one byte, the last character in byte 0: "AB" gives 0x4142. A character
// view keeps the sign selection but sets mode Binary, as the check in GivesTheValueAndSign
// expects.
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

// column is the 1-based character position the refusal points at. For an empty or all-blank text
// it is one past the end: "" gives 1 and "   " gives 4.
struct BadCase {
    std::string input;
    Notation from;
    DecSign sign;
    DecMode mode;
    std::size_t column;
    std::string why;
};

// Same role as the GoodCase printer.
void PrintTo(const BadCase& c, std::ostream* os) {
    *os << '"' << c.input << '"';
}

class RefusesWhatTheDialogRepairs : public ::testing::TestWithParam<BadCase> {};

TEST_P(RefusesWhatTheDialogRepairs, SaysWhereAndWhy) {
    const BadCase& c = GetParam();
    const ReadResult result = ReadGrouped(c.input, c.from, c.sign, c.mode);
    // The value is printed only when a text that should be refused was accepted.
    EXPECT_FALSE(result.ok) << "read as " << result.value;
    EXPECT_EQ(result.column, c.column);
    EXPECT_EQ(result.why, c.why);
}

// The column points at the offending character, or one past the end when digits are missing. The
// 17 hex digits of "0x12345678123456789" run from column 3 to 19, so the 17th is at 19. Limit
// refusals point at where the number starts: 1, 2 after a minus, 4 after "0o ". Leading zeros are
// not significant, so "00123456789" in mode EBCDIC points at column 3. In "1 2 3 4 5 6 7 10 11"
// the ninth octal byte starts at column 18.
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
        BadCase{"99999999999999999999", Notation::kDec, kU, DecMode::kAscii, 1,
                "above the limit of sign unsigned: The max 64 bit decimal value is "
                "18.446.744.073.709.551.615"},
        BadCase{"123456789012345678901", Notation::kDec, kU, kBin, 21,
                "more than 20 decimal digits"},
        BadCase{"123456789", Notation::kDec, kU, DecMode::kAscii, 1,
                "more than 8 significant digits: mode ASCII holds 8"},
        BadCase{"00123456789", Notation::kDec, kM, DecMode::kEbcdic, 3,
                "more than 8 significant digits: mode EBCDIC holds 8"},
        BadCase{"12345678901234", Notation::kDec, kU, DecMode::kComp3, 1,
                "more than 13 significant digits: mode Comp-3 holds 13"},
        BadCase{"400", Notation::kOctBytes, kU, kBin, 1, "The max 8 bit octal value is 377!"},
        BadCase{"1 777 2", Notation::kOctBytes, kU, kBin, 3, "The max 8 bit octal value is 377!"},
        BadCase{"1 2 3 4 5 6 7 10 11", Notation::kOctBytes, kU, kBin, 18,
                "more than 8 octal bytes"},
        BadCase{"1234", Notation::kOctBytes, kU, kBin, 4, "more than 3 octal digits in one byte"},
        BadCase{"12 9", Notation::kOctBytes, kU, kBin, 4, "'9' is no octal digit"},
        BadCase{". .", Notation::kOctBytes, kU, kBin, 4, "no octal digits"}));

// The column points at the mark that breaks groups of three. In "1.000.00" that is the second dot
// at 6, because only two digits follow it. In "1234.567" it is the dot at 5, because four digits
// precede it.
constexpr const char* kNotInteger = "not an integer: '.' and ',' only group digits by three";

// Fractions, and group marks anywhere else than between groups of three digits.
INSTANTIATE_TEST_SUITE_P(
    Fractions, RefusesWhatTheDialogRepairs,
    ::testing::Values(BadCase{"3.14", Notation::kAuto, kU, kBin, 2, kNotInteger},
                      BadCase{"1,5", Notation::kAuto, kU, kBin, 2, kNotInteger},
                      BadCase{"0.5", Notation::kDec, kU, kBin, 2, kNotInteger},
                      BadCase{".5", Notation::kDec, kU, kBin, 1, kNotInteger},
                      BadCase{"-.5", Notation::kDec, kU, kBin, 2, kNotInteger},
                      BadCase{"1.", Notation::kDec, kU, kBin, 2, kNotInteger},
                      BadCase{"1..000", Notation::kDec, kU, kBin, 2, kNotInteger},
                      BadCase{"1.0000", Notation::kDec, kU, kBin, 2, kNotInteger},
                      BadCase{"1.000.00", Notation::kDec, kU, kBin, 6, kNotInteger},
                      BadCase{"1234.567", Notation::kDec, kU, kBin, 5, kNotInteger},
                      BadCase{"1.000,000", Notation::kDec, kU, kBin, 6, kNotInteger},
                      BadCase{"1.000 0.000", Notation::kDec, kU, kBin, 8, kNotInteger},
                      BadCase{"12.5", Notation::kPacked, kU, kBin, 3, kNotInteger},
                      BadCase{"-0,5", Notation::kInt, kU, kBin, 3, kNotInteger},
                      // Another character is named as such, fraction or not.
                      BadCase{"3.1x", Notation::kDec, kU, kBin, 4, "'x' is no decimal digit"}));

// A range refusal points at the digit where the number leaves the range: the 19th digit for int,
// or the 20th after a minus. For uint, "-1" is refused at the 1, while "-0" is accepted. The digit
// limits count significant digits, so the leading zero of "0123456789" is skipped and its ninth
// significant digit stands at column 10.
INSTANTIATE_TEST_SUITE_P(
    NumberFields, RefusesWhatTheDialogRepairs,
    ::testing::Values(
        BadCase{"", Notation::kInt, kU, kBin, 1, "no decimal digits"},
        BadCase{"-", Notation::kPacked, kU, kBin, 2, "no decimal digits after -"},
        BadCase{"--5", Notation::kInt, kU, kBin, 2, "'-' is no decimal digit"},
        BadCase{"0x10", Notation::kUint, kU, kBin, 2, "'x' is no decimal digit"},
        BadCase{"9223372036854775808", Notation::kInt, kU, kBin, 19,
                "outside -9223372036854775808 to 9223372036854775807"},
        BadCase{"-9223372036854775809", Notation::kInt, kU, kBin, 20,
                "outside -9223372036854775808 to 9223372036854775807"},
        BadCase{"-1", Notation::kUint, kU, kBin, 2, "outside 0 to 18446744073709551615"},
        BadCase{"18446744073709551616", Notation::kUint, kU, kBin, 20,
                "outside 0 to 18446744073709551615"},
        BadCase{"1234567890123456", Notation::kPacked, kU, kBin, 16, "more than 15 digits"},
        BadCase{"-123 456 789", Notation::kZonedEbcdic, kU, kBin, 12, "more than 8 digits"},
        BadCase{"0123456789", Notation::kZonedAscii, kU, kBin, 10, "more than 8 digits"}));

// What a hex dump never writes: a lone nibble, two kinds of separator, more than eight bytes.
INSTANTIATE_TEST_SUITE_P(
    Bytes, RefusesWhatTheDialogRepairs,
    ::testing::Values(
        BadCase{"", Notation::kBytes, kU, kBin, 1, "no bytes"},
        BadCase{"   ", Notation::kBytes, kU, kBin, 4, "no bytes"},
        BadCase{"123", Notation::kBytes, kU, kBin, 3, "a lone hexadecimal digit: a byte is two"},
        BadCase{"1 23", Notation::kBytes, kU, kBin, 1, "a lone hexadecimal digit: a byte is two"},
        BadCase{"12:3", Notation::kBytes, kU, kBin, 4, "a lone hexadecimal digit: a byte is two"},
        BadCase{"1g", Notation::kBytes, kU, kBin, 2, "'g' is no hexadecimal digit"},
        BadCase{"12 34:56", Notation::kBytes, kU, kBin, 6,
                "both ' ' and ':' separate bytes: one kind only"},
        BadCase{"12: 34", Notation::kBytes, kU, kBin, 4,
                "both ' ' and ':' separate bytes: one kind only"},
        BadCase{":12", Notation::kBytes, kU, kBin, 1, "':' stands only between two bytes"},
        BadCase{"12::34", Notation::kBytes, kU, kBin, 4, "':' stands only between two bytes"},
        BadCase{"12:", Notation::kBytes, kU, kBin, 3, "':' stands only between two bytes"},
        BadCase{"00 11 22 33 44 55 66 77 88", Notation::kBytes, kU, kBin, 25,
                "more than 8 bytes"}));

TEST(ReadInput, LongerInputsThanAnyNotationNeedsAreRefusedUnread) {
    // kLongestInput - 1 blanks and one digit make a text of exactly the limit, which is still
    // read.
    const std::string longest = std::string(kLongestInput - 1, ' ') + "7";
    EXPECT_EQ(ReadInput(longest, Notation::kDec, kU, kBin).value, 7U);
    for (const Notation from : {Notation::kDec, Notation::kAnsi, Notation::kBytes}) {
        // One byte over the limit is refused in every notation, at the first byte past it, before
        // the text is parsed.
        const ReadResult result = ReadInput(longest + " ", from, kU, kBin);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.column, kLongestInput + 1);
        EXPECT_EQ(result.why, "too long: more than 4096 bytes");
    }
}

// Without --grouping a '.' or ',' in a decimal number is refused where it stands, whatever it
// would have grouped: 3.140 is no longer read as 3140. Octal texts keep their dots.
TEST(ReadInput, GroupMarksNeedGrouping) {
    // Without grouping, the first '.' or ',' is refused where it stands. Leading blanks and signs
    // count as characters: " -1,000" points at column 4.
    constexpr const char* kWhy = "not an integer: use --grouping to read '.' or ',' as group marks";
    const BadCase cases[] = {
        {"1,500", Notation::kAuto, kU, kBin, 2, kWhy},
        {"3.140", Notation::kPacked, kU, kBin, 2, kWhy},
        {"1.000.000", Notation::kDec, kU, kBin, 2, kWhy},
        {" -1,000", Notation::kInt, kU, kBin, 4, kWhy},
        {"12 345,678", Notation::kUint, kU, kBin, 7, kWhy},
        {"3.140", Notation::kZonedEbcdic, kU, kBin, 2, kWhy},
        {"1,000", Notation::kZonedAscii, kU, kBin, 2, kWhy},
        {"+1.000", Notation::kDec, kM, DecMode::kComp3, 3, kWhy},
    };
    // The same texts must be read once grouping is on, so only the group mark was refused.
    for (const BadCase& c : cases) {
        const ReadResult result = ReadInput(c.input, c.from, c.sign, c.mode);
        EXPECT_FALSE(result.ok) << c.input;
        EXPECT_EQ(result.column, c.column) << c.input;
        EXPECT_EQ(result.why, c.why) << c.input;
        // With --grouping the same texts are numbers.
        EXPECT_TRUE(ReadGrouped(c.input, c.from, c.sign, c.mode).ok) << c.input;
    }
    // Octal dots are separators, not group marks, so they need no --grouping.
    EXPECT_EQ(ReadInput("177777.77777777.77777777", Notation::kOct, kU, kBin).value, kMax);
    EXPECT_EQ(ReadInput("001.043.105", Notation::kOctBytes, kU, kBin).value, 0x012345U);
}

// What a file or a person puts around a value is no part of it: a byte-order mark first, tabs
// at either end; positions count characters as the person sees them.
TEST(ReadInput, MarksAndTabsAroundAValueAreSkipped) {
    for (const Notation from : {Notation::kAuto, Notation::kDec, Notation::kHex, Notation::kBytes,
                                Notation::kInt, Notation::kPacked}) {
        // The byte-order-mark literal is split from "12" because a hex escape takes every
        // following hex digit; written together, \xBF12 would be one escape.
        for (const std::string text : {"\xEF\xBB\xBF"
                                       "12",
                                       "\t12", "12\t", " \t 12 \t", "\xEF\xBB\xBF\t12"}) {
            const ReadResult result = ReadInput(text, from, kU, kBin);
            EXPECT_TRUE(result.ok) << text << " " << static_cast<int>(from) << result.why;
            // The comparison is against "12" in the same notation, because each notation reads it
            // differently: hex gives 0x12, packed gives 0x12C.
            EXPECT_EQ(result.value, ReadInput("12", from, kU, kBin).value) << text;
        }
    }
    // A tab inside a number is still refused, and its place counted in characters.
    const ReadResult inside = ReadInput("\t1\t2", Notation::kDec, kU, kBin);
    // The leading tab is skipped but still counted, so the second tab is the third character.
    EXPECT_EQ(inside.column, 3U);
    EXPECT_EQ(inside.why, "U+0009 is no decimal digit");
    // Ж has no code in code page 1252. Counting characters puts it at column 3, where counting
    // bytes would give 5.
    const ReadResult accented = ReadInput("\u00E9\u00E9\u0416", Notation::kAnsi, kU, kBin);
    EXPECT_EQ(accented.column, 3U);
    EXPECT_EQ(ReadInput("\t12\u00E9", Notation::kDec, kU, kBin).column, 4U);
    // The byte-order mark is skipped but counts as one character, so 'x' is at column 3.
    EXPECT_EQ(ReadInput("\xEF\xBB\xBF"
                        "1x",
                        Notation::kDec, kU, kBin)
                  .column,
              3U);
    // A character view keeps what it is given: a tab is the code 09.
    EXPECT_EQ(ReadInput("\t", Notation::kAnsi, kU, kBin).value, 9U);
}

// --from bytes takes the prefix that --from hex takes.
TEST(ReadInput, BytesTakeALeading0x) {
    EXPECT_EQ(ReadInput("0x12345D", Notation::kBytes, kU, kBin).value, 0x12345DU);
    EXPECT_EQ(ReadInput(" 0X12 34 5d ", Notation::kBytes, kU, kBin).value, 0x12345DU);
    const ReadResult lone = ReadInput("0x", Notation::kBytes, kU, kBin);
    EXPECT_FALSE(lone.ok);
    // A bare prefix is not taken as a prefix, so its 'x' is named as a bad digit.
    EXPECT_EQ(lone.why, "'x' is no hexadecimal digit");
    // The prefix is taken only at the start; a 0x inside the bytes is refused.
    EXPECT_FALSE(ReadInput("120x34", Notation::kBytes, kU, kBin).ok);
}

TEST(ReadInput, BytesInLittleEndianOrderPutTheFirstByteLowest) {
    Reading reading;
    reading.from = Notation::kBytes;
    reading.endian = Endian::kLittle;
    // The first byte written is byte 0: 5d, 34, 12 read as 0x12345D.
    EXPECT_EQ(ReadInput("5d 34 12", reading).value, 0x12345DU);
    EXPECT_EQ(ReadInput("ef:cd:ab:89:67:45:23:01", reading).value, 0x0123456789ABCDEFU);
    // A single byte reads the same in either order.
    EXPECT_EQ(ReadInput("01", reading).value, 1U);
}

// why is empty for accepted cases; value is compared only when ok.
struct PageCase {
    PageFamily family;
    std::string page;
    std::string input;
    bool ok;
    std::uint64_t value;
    std::string why;
};

TEST(ReadInput, ViewsReadUnderTheChosenCodePage) {
    const PageCase cases[] = {
        {PageFamily::ebcdic, "037", "AB", true, 0xC1C2, ""},
        {PageFamily::ebcdic, "037", "-", true, 0x60, ""},
        {PageFamily::ebcdic, "037", "'[", true, 0x7DBA, ""},
        {PageFamily::ebcdic, "273", "\u00C4", true, 0x4A, ""},
        {PageFamily::ebcdic, "1140", "\u20AC", true, 0x9F, ""},
        // Control codes as the view shows them: their control pictures, or themselves.
        {PageFamily::ebcdic, "037", "\u2400\u2400A", true, 0xC1, ""},
        {PageFamily::ebcdic, "037", "\t", true, 0x05, ""},
        {PageFamily::ebcdic, "037", "\u2421", true, 0x07, ""},
        {PageFamily::ebcdic, "037", "\u20AC", false, 0,
         "'\u20AC' (U+20AC) has no code in code page 037"},
        {PageFamily::ebcdic, "037", "A\u2426", false, 0,
         "'\u2426' (U+2426) stands for any C1 control code"},
        {PageFamily::ebcdic, "500", "ABCDEFGHI", false, 0, "more than 8 characters"},
        {PageFamily::ebcdic, "500", "", false, 0, "no characters"},
        {PageFamily::oem, "437", "\u2554\u00E9", true, 0xC982, ""},
        {PageFamily::oem, "866", "\u0416", true, 0x86, ""},
        {PageFamily::oem, "437", "\u20AC", false, 0,
         "'\u20AC' (U+20AC) has no code in code page 437"},
    };
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.page + " " + c.input);
        // ASSERT stops the case before an unknown page is used.
        const PageChoice choice = FindCodePage(c.family, c.page);
        ASSERT_TRUE(choice.known && choice.page != nullptr);
        Reading reading;
        reading.from = c.family == PageFamily::ebcdic ? Notation::kEbcdic : Notation::kOem;
        reading.sign = kM;
        (c.family == PageFamily::ebcdic ? reading.pages.ebcdic : reading.pages.oem) = choice.page;
        const ReadResult result = ReadInput(c.input, reading);
        EXPECT_EQ(result.ok, c.ok);
        EXPECT_EQ(result.why, c.why);
        if (c.ok) {
            EXPECT_EQ(result.value, c.value);
            // Reading a view keeps the sign selection kM.
            EXPECT_EQ(result.sign, kM);
        }
    }
    // The other family's page leaves a view on the dialog's table.
    Reading reading;
    reading.from = Notation::kEbcdic;
    reading.pages.oem = FindCodePage(PageFamily::oem, "437").page;
    // Only the OEM page is set, so the EBCDIC view reads '-' as 0x6D from the default table, not
    // 0x60 as under page 037.
    EXPECT_EQ(ReadInput("-", reading).value, 0x6DU);
}

// Columns count characters: nine two-byte letters are refused at 9, not at byte 17. "\xC0\x80" is
// two bytes that are no valid UTF-8 and is refused at its first byte.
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

TEST(ErrorLine, QuotesAtMostSixtyCharactersCutBetweenCharacters) {
    ReadResult result;
    result.column = 4097;
    result.why = "too long";
    const std::string tail = "\u2026\": column 4097: too long\n";
    // Two-byte characters: the cut never splits one.
    std::string accents;
    for (int n = 0; n < 100; ++n) {
        accents += "\u00E9";
    }
    EXPECT_EQ(ErrorLine(accents, 0, result),
              "tavrel-cli: \"" + accents.substr(0, 2 * tavrel::cli::kQuotedChars) + tail);
    // A line number other than 0 adds "line N" before the quote; with 0 it is left out.
    EXPECT_EQ(ErrorLine(std::string(5000, '1'), 3, result),
              "tavrel-cli: line 3 \"" + std::string(tavrel::cli::kQuotedChars, '1') + tail);
    // Exactly sixty characters are quoted whole.
    EXPECT_EQ(ErrorLine(std::string(tavrel::cli::kQuotedChars, '1'), 0, result),
              "tavrel-cli: \"" + std::string(tavrel::cli::kQuotedChars, '1') +
                  "\": column 4097: too long\n");
}

TEST(ErrorLine, NamesTheLineAndEscapesWhatWouldBreakIt) {
    ReadResult result;
    result.column = 2;
    result.why = "why";
    // A quote and a backslash are escaped with a backslash, and a newline becomes \x0A, so the
    // message stays on one line.
    EXPECT_EQ(ErrorLine("a\"b\\\n", 7, result),
              "tavrel-cli: line 7 \"a\\\"b\\\\\\x0A\": column 2: why\n");
    EXPECT_EQ(ErrorLine("12x", 0, result), "tavrel-cli: \"12x\": column 2: why\n");
    // C1 control codes, DEL and bytes that are no UTF-8 never reach a terminal raw.
    EXPECT_EQ(ErrorLine("a\u009D\x7F\xFF\u00E9", 0, result),
              "tavrel-cli: \"a\\xC2\\x9D\\x7F\\xFF\u00E9\": column 2: why\n");
}

}  // namespace
