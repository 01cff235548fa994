#include "convert/cint64_text.h"

#include <cstddef>

#include "convert/hex_digits.h"

namespace tavrel::convert {

namespace {

// The white space that the C run time's number readers skip in the "C" locale.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::size_t SkipSpace(const CString& text, std::size_t i) {
    while (i < text.size() && IsSpace(text[i])) {
        ++i;
    }
    return i;
}

// Reads digits of radix from index start until the first foreign character, wrapping.
std::uint64_t WalkDigits(const CString& text, std::size_t start, unsigned radix) {
    std::uint64_t value = 0;
    for (std::size_t i = start; i < text.size(); ++i) {
        const unsigned digit = DigitValue(text[i]);
        if (digit >= radix) {
            break;
        }
        value = value * radix + digit;
    }
    return value;
}

// Signed decimal reading of the whole text, wrapping modulo 2^64 instead of saturating.
std::uint64_t ReadDecimal(const CString& text) {
    std::size_t i = SkipSpace(text, 0);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::uint64_t magnitude = WalkDigits(text, i, 10);
    return negative ? 0 - magnitude : magnitude;
}

// Writes the digits of value backwards from end, lower-case letters; returns the first one.
template <unsigned kBase>
char* FormatDigits(std::uint64_t value, char* end) {
    do {
        const auto digit = static_cast<unsigned>(value % kBase);
        *--end = static_cast<char>(digit < 10 ? '0' + digit : 'a' + (digit - 10));
        value /= kBase;
    } while (value != 0);
    return end;
}

char* FormatDigits(std::uint64_t value, char* end, unsigned base) {
    if (base == 10) {
        return FormatDigits<10>(value, end);
    }
    do {
        const auto digit = static_cast<unsigned>(value % base);
        *--end = static_cast<char>(digit < 10 ? '0' + digit : 'a' + (digit - 10));
        value /= base;
    } while (value != 0);
    return end;
}

}  // namespace

CInt64Text::CInt64Text() = default;

CInt64Text::CInt64Text(const CString& text) : CString(text) {}

CInt64Text::CInt64Text(std::uint64_t value, std::uint8_t radix) {
    // 64 binary digits is the longest text.
    char buffer[64];
    char* const end = buffer + sizeof buffer;
    // Constant radices let the compiler replace the division by shifts or a multiplication.
    switch (radix) {
        case 2:
            assign(FormatDigits<2>(value, end), end);
            break;
        case 8:
            assign(FormatDigits<8>(value, end), end);
            break;
        case 16:
            assign(FormatDigits<16>(value, end), end);
            break;
        default:
            assign(FormatDigits(value, end, (radix >= 2 && radix <= 16) ? radix : 10u), end);
    }
}

CInt64Text::~CInt64Text() = default;

void CInt64Text::DetectRadix(std::uint8_t& radix, std::uint8_t& start) const {
    if (size() >= 2 && (*this)[0] == '0' && ((*this)[1] == 'x' || (*this)[1] == 'X')) {
        radix = 16;
        start = 2;
    } else {
        radix = 10;
        start = 0;
    }
}

std::uint32_t CInt64Text::ToULong(std::uint8_t radix) const {
    if (radix == 0) {
        std::uint8_t ignored = 0;
        DetectRadix(radix, ignored);
    }
    if (radix < 2 || radix > 36) {
        radix = 10;
    }
    const CString& text = *this;
    std::size_t i = SkipSpace(text, 0);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (radix == 16 && i + 1 < text.size() && text[i] == '0' &&
        (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        i += 2;
    }
    // The magnitude saturates just above 2^31, which every clamp below already treats as too
    // large, so the accumulation can never overflow.
    constexpr std::uint64_t kSaturated = 0x80000001u;
    std::uint64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const unsigned digit = DigitValue(text[i]);
        if (digit >= radix) {
            break;
        }
        magnitude = magnitude * radix + digit;
        if (magnitude > kSaturated) {
            magnitude = kSaturated;
        }
    }
    if (negative) {
        if (magnitude >= 0x80000000u) {
            return 0x80000000u;
        }
        return static_cast<std::uint32_t>(0 - magnitude);
    }
    if (magnitude > 0x7FFFFFFFu) {
        return 0x7FFFFFFFu;
    }
    return static_cast<std::uint32_t>(magnitude);
}

std::uint64_t CInt64Text::ToUInt64(std::uint8_t radix) const {
    std::uint8_t start = 0;
    if (radix == 0) {
        DetectRadix(radix, start);
    }
    if (radix == 2 || radix == 8 || radix == 16) {
        return WalkDigits(*this, start, radix);
    }
    return ReadDecimal(*this);
}

}  // namespace tavrel::convert
