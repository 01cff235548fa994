#include "cli/field_refusal.h"

#include <array>
#include <bit>
#include <cstdint>
#include <string>

#include "convert/decimal_fields.h"
#include "convert/hex_digits.h"
#include "convert/utf8.h"

using namespace tavrel::convert;

namespace tavrel::cli {

namespace {

// The byte column of the hex digit typed for each nibble of the value, nibble 1 (the leftmost)
// first; 0 where the nibble was not typed or the notation types no nibbles.
std::array<std::size_t, 16> TypedNibbles(std::string_view input, const Reading& reading) {
    std::array<std::size_t, 16> columns{};
    std::size_t start = input.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
    while (start < input.size() && std::string_view(" \t._'").find(input[start]) != input.npos) {
        ++start;
    }
    const bool prefix = start + 1 < input.size() && input[start] == '0' &&
                        (input[start + 1] == 'x' || input[start + 1] == 'X');
    const bool hex = reading.from == Notation::kHex || (reading.from == Notation::kAuto && prefix);
    if (!hex && reading.from != Notation::kBytes) {
        return columns;
    }
    std::array<std::size_t, 16> typed{};
    std::size_t count = 0;
    for (std::size_t i = prefix ? start + 2 : start; i < input.size() && count < 16; ++i) {
        if (IsHexDigit(input[i])) {
            typed[count++] = i + 1;
        }
    }
    const bool little = reading.from == Notation::kBytes && reading.endian == Endian::kLittle;
    for (std::size_t nibble = 0; nibble < 16; ++nibble) {
        if (little) {
            // Typed byte j is the value's byte 7 - j from the left.
            const std::size_t digit = 2 * (7 - nibble / 2) + nibble % 2;
            columns[nibble] = digit < count ? typed[digit] : 0;
        } else if (nibble + count >= 16) {
            columns[nibble] = typed[nibble + count - 16];
        }
    }
    return columns;
}

void AppendValueText(std::string& text, std::uint64_t value) {
    text += "0x";
    for (int shift = 60; shift >= 0; shift -= 4) {
        text += convert::kHexDigits[(value >> shift) & 0xF];
    }
}

}  // namespace

ReadResult FieldRefusal(std::string_view input, const Reading& reading, const ShownValue& shown,
                        Key key) {
    ReadResult result;
    const std::optional<DecimalField> field = FieldOf(key);
    if (!field) {
        return result;
    }
    const FieldNumber number = ReadField(*field, shown.value);
    const bool packed = *field == DecimalField::kPacked;
    const std::string text = FaultText(*field, number.fault, number.place);
    // The reason in one string made once: the command writes one for each value --only refuses.
    std::string& why = result.why;
    why.reserve(96);
    why += "no ";
    why += kKeyNames[static_cast<std::size_t>(key)];
    why += " field: ";
    const std::string where = (packed ? "nibble " : "byte ") + std::to_string(number.place);
    if (number.place == 0 || !text.starts_with(where)) {
        why += text;
        return result;
    }
    // A zoned field begins at the value's first significant byte.
    const std::size_t significant =
        shown.value == 0 ? 0 : static_cast<std::size_t>(8 - std::countl_zero(shown.value) / 8);
    const std::size_t nibble = packed ? number.place - 1 : 2 * (8 - significant + number.place - 1);
    const std::size_t column = nibble < 16 ? TypedNibbles(input, reading)[nibble] : 0;
    if (column > 0) {
        result.column = CharacterColumn(input, column);
        why += packed ? "the nibble" : "the byte";
    } else {
        why += where;
        why += " of ";
        AppendValueText(why, shown.value);
    }
    why += std::string_view(text).substr(where.size());
    return result;
}

}  // namespace tavrel::cli
