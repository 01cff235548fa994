#include <gtest/gtest.h>

#include <string>

#include "convert/decimal_text.h"

namespace {

using namespace tavrel::convert;

struct ScaledCase {
    bool negative;
    const char* digits;
    int scale;
    const char* shown;
};

TEST(FieldScale, ExactDecimalsAndNoMinusZero) {
    const ScaledCase cases[] = {
        {false, "3050", 2, "30.50"},
        {true, "3050", 2, "-30.50"},
        {false, "0005", 2, "0.05"},
        {true, "0005", 2, "-0.05"},
        {true, "0000", 2, "0.00"},
        {true, "0", 0, "0"},
        {false, "", 0, "0"},
        {false, "12", -3, "12000"},
        {true, "00012", -3, "-12000"},
        {true, "000", -3, "0"},
        {false, "12", 5, "0.00012"},
        {false, "12", 2, "0.12"},
        {false, "123", 3, "0.123"},
        {false, "1", 0, "1"},
        {false, "9999", 1, "999.9"},
        {false, "100", 2, "1.00"},
        {false, "99999999999999999999999999999999999999", 38,
         "0.99999999999999999999999999999999999999"},
        {true, "99999999999999999999999999999999999999", 0,
         "-99999999999999999999999999999999999999"},
    };
    for (const ScaledCase& c : cases) {
        std::string out = "x";
        AppendScaled(out, c.negative, c.digits, c.scale);
        EXPECT_EQ(out, std::string("x") + c.shown) << c.digits << " scale " << c.scale;
    }
}

// The first significant digit at every place of every width: the zeros before it are skipped
// eight at a time and the rest in one overlapping read, so each place of each width can fail.
TEST(FieldScale, FindsTheFirstDigitAtEveryPlace) {
    for (std::size_t width = 1; width <= 39; ++width) {
        for (std::size_t place = 0; place <= width; ++place) {
            std::string digits(width, '0');
            if (place < width) {
                digits[place] = '7';
                digits.back() = digits.back() == '0' ? '1' : digits.back();
            }
            const std::string significant = digits.substr(place);
            std::string out;
            AppendScaled(out, false, digits, 0);
            EXPECT_EQ(out, significant.empty() ? "0" : significant)
                << "width " << width << ", first digit at " << place;
            out.clear();
            AppendScaled(out, true, digits, -2);
            EXPECT_EQ(out, significant.empty() ? "0" : "-" + significant + "00")
                << "width " << width << ", first digit at " << place;
        }
    }
}

TEST(FieldScale, WideDigitsOfEveryMagnitude) {
    char buffer[40];
    const auto text = [&buffer](Uint128 v) {
        const char* first = WideDigits(v, buffer + sizeof buffer);
        return std::string(first, static_cast<const char*>(buffer + sizeof buffer));
    };
    EXPECT_EQ(text(0), "0");
    EXPECT_EQ(text(9), "9");
    EXPECT_EQ(text(~std::uint64_t{0}), "18446744073709551615");
    EXPECT_EQ(text(Uint128{1} << 64), "18446744073709551616");
    EXPECT_EQ(text(Uint128{10'000'000'000'000'000'000u} * 10'000'000'000'000'000'000u),
              "100000000000000000000000000000000000000");
    EXPECT_EQ(text(~Uint128{0}), "340282366920938463463374607431768211455");
}

struct ValueCase {
    const char* text;
    int scale;
    std::size_t room;
    const char* stored;  // "-digits", "digits", "" for zero, or "! why @place"
};

std::string Stored(const ValueCase& c) {
    StoredDigits stored;
    const Encoded e = ReadScaledValue(c.text, c.scale, c.room, stored);
    std::string text;
    if (!e.ok) {
        text.append("! ").append(e.why).append(" @").append(std::to_string(e.place));
        return text;
    }
    text.append(stored.negative ? "-" : "").append(stored.View());
    return text;
}

TEST(FieldScale, ValueTextsToStoredDigits) {
    const ValueCase cases[] = {
        {"30.5", 2, 4, "3050"},
        {"-30.50", 2, 4, "-3050"},
        {"+0.05", 2, 4, "5"},
        {"-0.00", 2, 4, ""},
        {"-0", 0, 4, ""},
        {".5", 1, 4, "5"},
        {"5.", 0, 4, "5"},
        {"0012", 0, 2, "12"},
        {"12000", -3, 2, "12"},
        {"0", -3, 2, ""},
        {"0.00012", 5, 2, "12"},
        {"9999", 0, 4, "9999"},
        {"99999999999999999999999999999999999999", 0, 38, "99999999999999999999999999999999999999"},
        // Refused: more decimals than the scale (even zeros), digits scaling drops, too wide.
        {"30.505", 2, 4, "! more decimals than the field has @6"},
        {"1.0", 0, 4, "! more decimals than the field has @3"},
        {"12000.0", -3, 2, "! more decimals than the field has @7"},
        {"12345", -3, 2, "! is a digit the field's scaling drops @3"},
        {"500", -3, 2, "! is a digit the field's scaling drops @1"},
        {"0.001", 5, 2, "! more digits than the field holds @0"},
        {"10000", 0, 4, "! more digits than the field holds @0"},
        {"100", 2, 4, "! more digits than the field holds @0"},
        {"", 0, 4, "! no digits @0"},
        {"-", 0, 4, "! no digits @0"},
        {".", 0, 4, "! no digits @0"},
        {"1e5", 0, 9, "! is no digit @2"},
        {" 1", 0, 9, "! is no digit @1"},
        {"1,5", 1, 9, "! is no digit @2"},
        {"--1", 0, 9, "! is no digit @2"},
        {"1.2.3", 2, 9, "! is no digit @4"},
    };
    for (const ValueCase& c : cases) {
        EXPECT_EQ(Stored(c), c.stored) << '"' << c.text << "\" scale " << c.scale;
    }
}

}  // namespace
