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

Utf16Char ReadUtf16Char(const std::uint8_t* bytes, std::size_t units, std::size_t at,
                        ByteOrder order, LoneSurrogate lone) {
    const char32_t unit = ReadUtf16Unit(bytes, at, order);
    if (IsHigh(unit) && at + 1 < units) {
        const char32_t next = ReadUtf16Unit(bytes, at + 1, order);
        if (IsLow(next)) {
            return {0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00), 2};
        }
    }
    if (IsHigh(unit) || IsLow(unit)) {
        return lone == LoneSurrogate::kReplaced ? Utf16Char{kReplacement, 1} : Utf16Char{};
    }
    return {unit, 1};
}

void AppendUtf16Text(std::string& out, const std::uint8_t* bytes, std::size_t size,
                     ByteOrder order) {
    const std::size_t units = size / 2;
    for (std::size_t i = 0; i < units;) {
        const Utf16Char read = ReadUtf16Char(bytes, units, i, order, LoneSurrogate::kReplaced);
        AppendCodePoint(out, VisibleCodePoint(read.c));
        i += read.units;
    }
}

}  // namespace tavrel::convert
