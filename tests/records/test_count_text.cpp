#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string_view>

#include "records/count_text.h"

using namespace tavrel::records;

namespace {

constexpr std::uint64_t kAll = ~std::uint64_t{0};

// A count is decimal digits only, at most 19 of them and at most the limit; anything else is
// refused rather than read as part of a number.
TEST(ReadCount, DigitsUpToTheLimit) {
    const struct {
        std::string_view text;
        std::uint64_t limit;
        std::optional<std::uint64_t> count;
    } cases[] = {
        {"0", 0, 0},
        {"7", 7, 7},
        {"8", 7, std::nullopt},
        {"007", 10, 7},
        {"4294967295", UINT32_MAX, UINT32_MAX},
        {"4294967296", UINT32_MAX, std::nullopt},
        {"9999999999999999999", kAll, 9999999999999999999u},
        {"0000000000000000001", kAll, 1},
        // A twentieth digit is refused even where the number would fit.
        {"00000000000000000001", kAll, std::nullopt},
        {"18446744073709551615", kAll, std::nullopt},
        {"", kAll, std::nullopt},
        {"+5", kAll, std::nullopt},
        {"-5", kAll, std::nullopt},
        {" 5", kAll, std::nullopt},
        {"5 ", kAll, std::nullopt},
        {"5.0", kAll, std::nullopt},
        {"1e3", kAll, std::nullopt},
        {"0x10", kAll, std::nullopt},
    };
    for (const auto& c : cases) {
        std::uint64_t value = 12345;
        const bool read = ReadCount(c.text, c.limit, value);
        EXPECT_EQ(read, c.count.has_value()) << '"' << c.text << '"';
        if (c.count && read) {
            EXPECT_EQ(value, *c.count) << '"' << c.text << '"';
        }
    }
}

}  // namespace
