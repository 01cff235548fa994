#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "convert/decimal.h"
#include "convert/numeric_groups.h"
#include "convert/overflow_texts.h"

using namespace tavrel::convert;

namespace {

// The digits of the number a limit statement ends with, its dots left out.
std::string NumberOf(std::string_view statement) {
    std::string_view number = statement.substr(statement.rfind(' ') + 1);
    std::string digits;
    for (const char c : number) {
        if (c >= '0' && c <= '9') {
            digits += c;
        }
    }
    return digits;
}

// The decimal digits plus one.
std::string Incremented(std::string digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return digits;
        }
        *it = '0';
    }
    return "1" + digits;
}

TEST(OverflowTexts, TheBoxesAreTheirLimitsOneALine) {
    EXPECT_EQ(DecimalOverflowText(),
              "The max 64 bit decimal value is 18.446.744.073.709.551.615,\n"
              "the max 64 bit positive decimal value is 9.223.372.036.854.775.807\n"
              "the max 64 bit negative decimal value is 9.223.372.036.854.775.808!\n");
    EXPECT_EQ(OctalOverflowText(kOctal64Limit),
              "The max 64 bit octal value is 177777.77777777.77777777!\n");
    EXPECT_EQ(OctalOverflowText(kOctal8Limit), "The max 8 bit octal value is 377!\n");
}

// A statement that named another number than the one the test refuses above would send the
// user the wrong way.
TEST(OverflowTexts, EachDecimalLimitIsTheLargestNumberItsSignAccepts) {
    for (const DecSign sign : kAllSigns) {
        const std::string limit =
            NumberOf(kDecimalLimits[static_cast<std::size_t>(SignIndex(sign))]);
        ASSERT_FALSE(limit.empty()) << SignIndex(sign);
        EXPECT_FALSE(DecOverflow(limit, sign)) << limit;
        EXPECT_TRUE(DecOverflow(Incremented(limit), sign)) << limit;
    }
}

TEST(OverflowTexts, EachOctalLimitIsTheLargestValueItsFieldsHold) {
    const std::string top = NumberOf(kOctal64Limit).substr(0, 6);
    CString corrected(top);
    EXPECT_FALSE(CorrectOctTop(corrected));
    const std::string digits = NumberOf(kOctal64Limit);
    EXPECT_EQ(OctValue({CString(digits.substr(14)), CString(digits.substr(6, 8)), CString(top)}),
              ~std::uint64_t{0});
    CString byte(NumberOf(kOctal8Limit));
    EXPECT_FALSE(CorrectOctByte(byte));
    EXPECT_EQ(OctBytesValue({byte}), 0xFFU);
    CString above("400");
    EXPECT_TRUE(CorrectOctByte(above));
}

}  // namespace
