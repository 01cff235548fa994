/*
 * Checks that ReadPlain, the quick reader, either declines an input or reads exactly the value,
 * sign and mode that ReadInput gives. It runs hand-picked edge inputs and 2000 random values in
 * four spellings under every notation, sign and mode. It then pins a few inputs the quick reader
 * must take and two it must decline. Finally it requires enough accepted combinations that the
 * agreement check is not empty.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "cli/fast_read.h"
#include "cli/read_input.h"
#include "convert/decimal.h"

using namespace tavrel::convert;
using namespace tavrel::cli;

namespace {

// The quick reader must read every input it takes exactly as the strict one does, and leave
// every other input to it.
TEST(ReadPlain, AgreesWithTheStrictReaderOrLeavesTheInputToIt) {
    // Hand-picked inputs sit around the largest 64-bit value and one past it, digit counts near
    // twenty, and stray spaces, signs, prefixes and separators. They also include inputs built so
    // a batch of eight digits meets a foreign byte or an overflow.
    std::vector<std::string> inputs = {
        "0",
        "7",
        "00000000000000000000",
        "18446744073709551615",
        "18446744073709551616",
        "9999999999999999999",
        "1234567890123456789",
        "12345678901234567890",
        "",
        " 1",
        "1 ",
        "1_000",
        "1.000",
        "+5",
        "-5",
        "0x",
        "0x0",
        "0X1f",
        "0xFFFFFFFFFFFFFFFF",
        "0x10000000000000000",
        "0x00000000000000001",
        "0xg",
        "0x 1",
        "0b101",
        "0o17",
        "x1",
        "ff",
        "FF",
        "1e5",
        "\xEF\xBC\x91",
        "0x0x1",
        "0X0x1",
        // Separators between hexadecimal digits, as --only hex writes a value.
        "00000000 0012345D",
        "FFFFFFFF FFFFFFFF",
        "FFFFFFFF FFFFFFFF 0",
        "0000_0000'0000.00FF",
        "  0x12 34",
        " _0X1",
        "0 x1",
        "0x ",
        "' '",
        "12 34",
        "1 2x",
        // Eight digits read at once: a stranger at each place of such a run, a run past the
        // sixteenth digit, runs split by separators anywhere.
        "G2345678",
        "1234G678",
        "1234567G",
        "1234567\xC1",
        "0x1234567 9",
        "0x12345678 12345678 1",
        "0x123456789ABCDEF01",
        "123456789abcdef0",
        "123456789abcdef01",
        "1 2345678 9abcdef0",
        "12345678 9abcdef 0",
        "1234567 89abcdef0",
        "12345678  9abcdef0",
        "12345678 9ABCDEFG",
        "12345678x9abcdef0",
    };
    // The fixed seed 7 makes the random inputs the same on every run, so a failure repeats.
    std::mt19937_64 random(7);
    for (int n = 0; n < 2000; ++n) {
        // Shifting by a random 0 to 63 spreads values over every magnitude: a shift of 60 leaves
        // at most 4 bits, so short numbers come up as often as full 64-bit ones.
        const std::uint64_t value = random() >> (random() % 64);
        inputs.push_back(std::to_string(value));
        char hex[24];
        // Odd n gives lowercase digits after 0x and even n gives uppercase after 0X. The buffer of
        // 24 holds the longest result: 2 prefix characters, 16 digits and the terminator, 19 in
        // all.
        std::snprintf(hex, sizeof hex, n % 2 != 0 ? "0x%llx" : "0X%llX",
                      static_cast<unsigned long long>(value));
        inputs.push_back(hex);
        // The same digits without the two-character prefix, for notations that take bare
        // hexadecimal.
        inputs.push_back(hex + 2);
        // Two zero-padded 8-digit halves joined by a space. For example, 0x12345D gives "00000000
        // 0012345D", as in the hand-picked list.
        std::snprintf(hex, sizeof hex, "%08llX %08llX",
                      static_cast<unsigned long long>(value >> 32),
                      static_cast<unsigned long long>(value & 0xFFFFFFFFu));
        inputs.push_back(hex);
    }
    // Counts the combinations the quick reader took, checked at the end.
    int taken = 0;
    for (const Notation from : {Notation::kAuto, Notation::kDec, Notation::kHex, Notation::kBin,
                                Notation::kOct, Notation::kAnsi}) {
        for (const DecSign sign : kAllSigns) {
            for (const DecMode mode : {DecMode::kBinary, DecMode::kAscii, DecMode::kComp3}) {
                for (const std::string& input : inputs) {
                    ReadResult plain;
                    // Declining is always allowed; only an accepted input has to match the strict
                    // reader.
                    if (!ReadPlain(input, from, sign, mode, plain)) {
                        continue;
                    }
                    ++taken;
                    const ReadResult strict = ReadInput(input, from, sign, mode);
                    // ASSERT stops at the first disagreement instead of reporting every later
                    // combination.
                    ASSERT_TRUE(strict.ok) << input << " from " << static_cast<int>(from);
                    ASSERT_EQ(plain.value, strict.value) << input;
                    ASSERT_EQ(plain.sign, strict.sign) << input;
                    ASSERT_EQ(plain.mode, strict.mode) << input;
                }
            }
        }
    }
    // Decimal and hexadecimal inputs under the defaults are what the quick reader is for.
    ReadResult result;
    EXPECT_TRUE(ReadPlain("1234", Notation::kAuto, DecSign::kUnsigned, DecMode::kBinary, result));
    // A prefixed hexadecimal input is taken even under a minus sign and packed mode, unlike the
    // decimal input below.
    EXPECT_TRUE(ReadPlain("0xAB", Notation::kAuto, DecSign::kMinus, DecMode::kComp3, result));
    EXPECT_TRUE(ReadPlain("ab", Notation::kHex, DecSign::kUnsigned, DecMode::kBinary, result));
    EXPECT_TRUE(ReadPlain("00000000 0012345D", Notation::kHex, DecSign::kUnsigned, DecMode::kBinary,
                          result));
    // result keeps the last successful read, the separated hexadecimal value.
    EXPECT_EQ(result.value, 0x12345Du);
    // Runs of eight digits and single digits around them make one value.
    for (const char* input :
         {"12345678_9abcdef0", "1 2345678 9abcdef0", "123456789ABCDEF 0", "0x123456789aBcDeF0"}) {
        EXPECT_TRUE(ReadPlain(input, Notation::kHex, DecSign::kUnsigned, DecMode::kBinary, result))
            << input;
        EXPECT_EQ(result.value, 0x123456789ABCDEF0u) << input;
    }
    // A space between decimal digits is left to the strict reader.
    EXPECT_FALSE(ReadPlain("12 34", Notation::kAuto, DecSign::kUnsigned, DecMode::kBinary, result));
    EXPECT_FALSE(ReadPlain("1234", Notation::kAuto, DecSign::kMinus, DecMode::kBinary, result));
    // This keeps a quick reader that declines everything from passing the agreement loop.
    EXPECT_GT(taken, 4000);
}

}  // namespace
