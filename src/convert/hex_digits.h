#pragma once

#include <array>
#include <string_view>

namespace tavrel::convert {

// The hexadecimal digits as the program writes them, upper case.
inline constexpr std::string_view kHexDigits = "0123456789ABCDEF";
// The same in lower case, for JSON's \u escapes.
inline constexpr std::string_view kLowerHexDigits = "0123456789abcdef";
// What DigitValue gives for a character that is no digit of any radix.
inline constexpr unsigned kNoDigitValue = 36;

// The value of c as a digit of the widest radix: '0'-'9' are 0-9, 'a'/'A' to 'z'/'Z' 10 to 35;
// kNoDigitValue for anything else, bytes above 0x7F included whatever the signedness of char.
// c is a digit of radix exactly when the value is below radix.
constexpr unsigned DigitValue(char c) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= '0' && u <= '9') {
        return u - '0';
    }
    const auto lower = static_cast<unsigned char>(u | 0x20);
    if (lower >= 'a' && lower <= 'z') {
        return lower - 'a' + 10u;
    }
    return kNoDigitValue;
}

// DigitValue of every byte as a table, for loops that read many digits without a branch each.
inline constexpr std::array<unsigned char, 256> kDigitValues = [] {
    std::array<unsigned char, 256> values{};
    for (unsigned c = 0; c < values.size(); ++c) {
        values[c] = static_cast<unsigned char>(DigitValue(static_cast<char>(c)));
    }
    return values;
}();

// Whether c is a hexadecimal digit, in either case.
constexpr bool IsHexDigit(char c) {
    return DigitValue(c) < 16;
}

}  // namespace tavrel::convert
