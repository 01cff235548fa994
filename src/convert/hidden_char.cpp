#include "convert/hidden_char.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace tavrel::convert {

namespace {

struct Range {
    char32_t first;
    char32_t last;
};

// Format characters, the separators and the default-ignorable characters of Unicode, in order:
// each either steers how text around it shows or shows nothing at all.
constexpr std::array kHidden{
    Range{0x0000, 0x001F},   Range{0x007F, 0x009F},   Range{0x00AD, 0x00AD},
    Range{0x034F, 0x034F},   Range{0x0600, 0x0605},   Range{0x061C, 0x061C},
    Range{0x06DD, 0x06DD},   Range{0x070F, 0x070F},   Range{0x0890, 0x0891},
    Range{0x08E2, 0x08E2},   Range{0x115F, 0x1160},   Range{0x17B4, 0x17B5},
    Range{0x180B, 0x180F},   Range{0x200B, 0x200F},   Range{0x2028, 0x202E},
    Range{0x2060, 0x206F},   Range{0x3164, 0x3164},   Range{0xFE00, 0xFE0F},
    Range{0xFEFF, 0xFEFF},   Range{0xFFA0, 0xFFA0},   Range{0xFFF0, 0xFFFB},
    Range{0x110BD, 0x110BD}, Range{0x110CD, 0x110CD}, Range{0x13430, 0x1343F},
    Range{0x1BCA0, 0x1BCA3}, Range{0x1D173, 0x1D17A}, Range{0xE0000, 0xE0FFF},
};

}  // namespace

bool IsHiddenCharacter(char32_t c) {
    // Most text is below the first hidden character after the control codes: no search for it.
    if (c < kHidden[2].first) {
        return c <= kHidden[0].last || (c >= kHidden[1].first && c <= kHidden[1].last);
    }
    const auto* after = std::upper_bound(kHidden.begin(), kHidden.end(), c,
                                         [](char32_t x, const Range& r) { return x < r.first; });
    return after != kHidden.begin() && c <= std::prev(after)->last;
}

}  // namespace tavrel::convert
