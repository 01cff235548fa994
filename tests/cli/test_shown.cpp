#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "cli/shown.h"
#include "convert/char_views.h"
#include "convert/decimal.h"
#include "convert/numeric_groups.h"

namespace {

// The command shows through per-byte tables filled from the shared show operations; every
// value in every mode and sign must come out as the operations give it for the whole value.
TEST(ShowAll, EqualsTheSharedShowOperationsForTheWholeValue) {
    std::mt19937_64 random(5);
    std::vector<std::uint64_t> values = {
        0, 1, 0x0D, 0x25, 0x7F, 0xFF, 0x0101010101010101, ~std::uint64_t{0}, 0x8000000000000000};
    for (int n = 0; n < 3000; ++n) {
        values.push_back(random() >> (random() % 64));
    }
    for (const std::uint64_t value : values) {
        for (int mode = kModeBinary; mode <= kModeComp3; ++mode) {
            for (int sign = kSignUnsigned; sign <= kSignMinus; ++sign) {
                Shown shown;
                ShowAll(value, sign, mode, shown);
                const auto bin = BinFields(value);
                const auto octBytes = OctByteFields(value);
                for (std::size_t k = 0; k < 8; ++k) {
                    ASSERT_EQ(shown.bin[7 - k], bin[k]);
                    ASSERT_EQ(shown.octBytes[7 - k], octBytes[k]);
                }
                int decSign = sign;
                const auto dec = DecFields(value, decSign);
                ASSERT_EQ(shown.sign, decSign);
                ASSERT_EQ(shown.dec[0], dec[3]);
                ASSERT_EQ(shown.dec[3], dec[0]);
                ASSERT_EQ(shown.oct[0], OctFields(value)[2]);
                ASSERT_EQ(shown.ansi, CharField(value, false)) << value;
                ASSERT_EQ(shown.oem, CharField(value, true)) << value;
                ASSERT_EQ(shown.ansiInfo, AnsiInfo(static_cast<std::uint8_t>(value)));
                const EbcdicView ebcdic = EbcdicFromValue(value, mode);
                ASSERT_EQ(shown.ebcdic, ebcdic.text) << value << " mode " << mode;
                ASSERT_EQ(shown.ebcdicInfo, ebcdic.info) << value << " mode " << mode;
            }
        }
    }
}

}  // namespace
