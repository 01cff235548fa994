#include "convert/utf16_text.h"

#include "convert/safe_text.h"
#include "convert/utf8.h"

namespace tavrel::convert {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsHigh(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLow(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

void AppendUtf16Text(std::string& out, const std::uint8_t* bytes, std::size_t size,
                     ByteOrder order) {
    const std::size_t units = size / 2;
    auto unitAt = [&](std::size_t i) -> char32_t {
        const std::uint8_t first = bytes[2 * i];
        const std::uint8_t second = bytes[2 * i + 1];
        return order == ByteOrder::kBig ? static_cast<char32_t>((first << 8) | second)
                                        : static_cast<char32_t>((second << 8) | first);
    };
    for (std::size_t i = 0; i < units; ++i) {
        const char32_t unit = unitAt(i);
        char32_t c = unit;
        if (IsHigh(unit) && i + 1 < units && IsLow(unitAt(i + 1))) {
            c = 0x10000 + ((unit - 0xD800) << 10) + (unitAt(i + 1) - 0xDC00);
            ++i;
        } else if (IsHigh(unit) || IsLow(unit)) {
            c = kReplacement;
        }
        AppendCodePoint(out, VisibleCodePoint(c));
    }
}

}  // namespace tavrel::convert
