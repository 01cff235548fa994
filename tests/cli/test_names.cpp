#include <gtest/gtest.h>

#include <optional>

#include "cli/names.h"
#include "convert/decimal.h"

namespace {

TEST(Names, EveryOptionValueHasOneMeaning) {
    EXPECT_EQ(NotationNamed("octbytes"), Notation::kOctBytes);
    EXPECT_EQ(NotationNamed("ebcdic"), Notation::kEbcdic);
    EXPECT_EQ(NotationNamed("Hex"), std::nullopt);
    EXPECT_EQ(SignNamed("-"), kSignMinus);
    EXPECT_EQ(SignNamed("minus"), std::nullopt);
    EXPECT_EQ(ModeNamed("comp3"), kModeComp3);
    EXPECT_EQ(ModeNamed("Comp-3"), std::nullopt);
    EXPECT_EQ(KeyNamed("ebcdic_info"), Key::kEbcdicInfo);
    EXPECT_EQ(KeyNamed("value"), Key::kValue);
    EXPECT_EQ(KeyNamed("info"), std::nullopt);
}

}  // namespace
