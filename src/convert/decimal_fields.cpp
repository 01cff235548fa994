#include "convert/decimal_fields.h"

#include <charconv>

#include "convert/sign_nibble.h"

namespace tavrel::convert {

namespace {

constexpr std::uint64_t kIntMax = (std::uint64_t{1} << 63) - 1;
constexpr std::uint64_t kPackedMax = 999'999'999'999'999;
constexpr std::uint64_t kZonedMax = 99'999'999;

FieldNumber Number(bool negative, std::uint64_t magnitude) {
    return {negative && magnitude != 0, magnitude, FieldFault::kNone, 0};
}

FieldNumber NoNumber(FieldFault fault, std::size_t place) {
    return {false, 0, fault, place};
}

FieldValue NoValue(FieldFault fault, std::size_t place) {
    return {0, fault, place};
}

unsigned ByteAt(std::uint64_t value, std::size_t index) {
    return static_cast<unsigned>(value >> (8 * (7 - index))) & 0xFFu;
}

FieldNumber ReadInt(std::uint64_t value) {
    const bool negative = (value >> 63) != 0;
    return Number(negative, negative ? 0 - value : value);
}

FieldNumber ReadPacked(std::uint64_t value) {
    std::uint64_t magnitude = 0;
    for (std::size_t nibble = 1; nibble < 16; ++nibble) {
        const unsigned digit = static_cast<unsigned>(value >> (4 * (16 - nibble))) & 0xFu;
        if (digit > 9) {
            return NoNumber(FieldFault::kNoDigit, nibble);
        }
        magnitude = magnitude * 10 + digit;
    }
    const NibbleSign sign = SignOfNibble(static_cast<unsigned>(value & 0xFu));
    if (sign == NibbleSign::kNone) {
        return NoNumber(FieldFault::kNoSign, 16);
    }
    return Number(sign == NibbleSign::kMinus, magnitude);
}

// The number of bytes from the first nonzero one; zero when the value is 0.
std::size_t SignificantBytes(std::uint64_t value) {
    std::size_t count = 8;
    while (count > 0 && ByteAt(value, 8 - count) == 0) {
        --count;
    }
    return count;
}

FieldNumber ReadZoned(std::uint64_t value, ZonedDigit (*decode)(std::uint8_t)) {
    const std::size_t count = SignificantBytes(value);
    if (count == 0) {
        return NoNumber(FieldFault::kNoDigits, 0);
    }
    std::uint64_t magnitude = 0;
    for (std::size_t place = 1; place < count; ++place) {
        const ZonedDigit byte =
            decode(static_cast<std::uint8_t>(ByteAt(value, 8 - count + place - 1)));
        if (!byte.digit) {
            return NoNumber(FieldFault::kNoDigit, place);
        }
        if (byte.carriesSign) {
            return NoNumber(FieldFault::kSignNotLast, place);
        }
        magnitude = magnitude * 10 + byte.value;
    }
    const ZonedDigit last = decode(static_cast<std::uint8_t>(ByteAt(value, 7)));
    if (!last.digit) {
        return NoNumber(last.zoned ? FieldFault::kNoDigit : FieldFault::kNoSign, count);
    }
    // A last digit without a sign (zone F, or a plain ASCII digit) is positive.
    return Number(last.negative, magnitude * 10 + last.value);
}

// The magnitude of a run of decimal digits, or the place of its first bad character or of the
// digit that takes it beyond max.
FieldValue ScanDigits(std::string_view digits, std::uint64_t max, FieldFault beyond) {
    if (digits.empty()) {
        return NoValue(FieldFault::kNoDigits, 0);
    }
    std::uint64_t magnitude = 0;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const char c = digits[i];
        if (c < '0' || c > '9') {
            return NoValue(FieldFault::kBadCharacter, i + 1);
        }
        const auto digit = static_cast<std::uint64_t>(c - '0');
        if (digit > max || magnitude > (max - digit) / 10) {
            return NoValue(beyond, i + 1);
        }
        magnitude = magnitude * 10 + digit;
    }
    return {magnitude, FieldFault::kNone, 0};
}

FieldValue WritePacked(bool negative, std::uint64_t magnitude) {
    std::uint64_t value = 0;
    for (unsigned shift = 4; magnitude != 0; shift += 4) {
        value |= (magnitude % 10) << shift;
        magnitude /= 10;
    }
    return {value | (negative ? kMinusNibble : kPlusNibble), FieldFault::kNone, 0};
}

FieldValue WriteZoned(bool ebcdic, bool negative, std::uint64_t magnitude) {
    const std::uint64_t digitZone = ebcdic ? kUnsignedNibble << 4 : 0x30;
    const std::uint64_t signZone =
        ebcdic ? (negative ? kMinusNibble : kPlusNibble) << 4 : (negative ? 0x70 : 0x30);
    std::uint64_t value = signZone | (magnitude % 10);
    magnitude /= 10;
    for (unsigned shift = 8; shift < 64; shift += 8) {
        value |= (digitZone | (magnitude % 10)) << shift;
        magnitude /= 10;
    }
    return {value, FieldFault::kNone, 0};
}

}  // namespace

NumberText FormatNumber(bool negative, std::uint64_t magnitude) {
    NumberText text;
    char* at = text.chars.data();
    if (negative && magnitude != 0) {
        *at++ = '-';
    }
    at = std::to_chars(at, text.chars.data() + text.chars.size(), magnitude).ptr;
    text.size = static_cast<std::uint8_t>(at - text.chars.data());
    return text;
}

FieldNumber ReadField(DecimalField field, std::uint64_t value) {
    switch (field) {
        case DecimalField::kInt:
            return ReadInt(value);
        case DecimalField::kUint:
            return Number(false, value);
        case DecimalField::kPacked:
            return ReadPacked(value);
        case DecimalField::kZonedEbcdic:
            return ReadZoned(value, EbcdicZonedDigit);
        case DecimalField::kZonedAscii:
            return ReadZoned(value, AsciiZonedDigit);
    }
    return Number(false, value);
}

FieldValue WriteField(DecimalField field, bool negative, std::string_view digits) {
    std::uint64_t max = ~std::uint64_t{0};
    FieldFault beyond = FieldFault::kOutOfRange;
    switch (field) {
        case DecimalField::kInt:
            max = negative ? kIntMax + 1 : kIntMax;
            break;
        case DecimalField::kUint:
            max = negative ? 0 : max;
            break;
        case DecimalField::kPacked:
            max = kPackedMax;
            beyond = FieldFault::kTooManyDigits;
            break;
        case DecimalField::kZonedEbcdic:
        case DecimalField::kZonedAscii:
            max = kZonedMax;
            beyond = FieldFault::kTooManyDigits;
            break;
    }
    const FieldValue scanned = ScanDigits(digits, max, beyond);
    if (!scanned.Ok()) {
        return scanned;
    }
    const std::uint64_t magnitude = scanned.value;
    negative = negative && magnitude != 0;
    switch (field) {
        case DecimalField::kPacked:
            return WritePacked(negative, magnitude);
        case DecimalField::kZonedEbcdic:
            return WriteZoned(true, negative, magnitude);
        case DecimalField::kZonedAscii:
            return WriteZoned(false, negative, magnitude);
        default:
            return {negative ? 0 - magnitude : magnitude, FieldFault::kNone, 0};
    }
}

std::string FaultText(DecimalField field, FieldFault fault, std::size_t place) {
    const bool packed = field == DecimalField::kPacked;
    const std::string where = (packed ? "nibble " : "byte ") + std::to_string(place);
    switch (fault) {
        case FieldFault::kNone:
            return {};
        case FieldFault::kNoDigits:
            return "no digits";
        case FieldFault::kNoDigit:
            return where + " is no digit";
        case FieldFault::kBadCharacter:
            return "character " + std::to_string(place) + " is no digit";
        case FieldFault::kNoSign:
            return where + (packed ? " is no sign" : " is no signed digit");
        case FieldFault::kSignNotLast:
            return where + " carries a sign but is not the last";
        case FieldFault::kTooManyDigits:
            return "more than " + std::to_string(packed ? kPackedDigits : kZonedDigits) + " digits";
        case FieldFault::kOutOfRange:
            return field == DecimalField::kInt
                       ? "outside -9223372036854775808 to 9223372036854775807"
                       : "outside 0 to 18446744073709551615";
    }
    return {};
}

}  // namespace tavrel::convert
