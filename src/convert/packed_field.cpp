#include "convert/packed_field.h"

#include <array>

#include "convert/decimal_text.h"
#include "convert/sign_nibble.h"

namespace tavrel::convert {

namespace {

// 38 digits and a sign take 20 bytes; an odd first digit of such a field makes a 39th.
constexpr std::size_t kMaxPackedBytes = 20;

// Both digits of a byte as text, or 0 in pair[0] when either nibble is no digit.
struct DigitPair {
    char pair[2];
};

constexpr std::array<DigitPair, 256> PairTable() {
    std::array<DigitPair, 256> table{};
    for (unsigned b = 0; b < 256; ++b) {
        if ((b >> 4) < 10 && (b & 0xF) < 10) {
            table[b] = {{static_cast<char>('0' + (b >> 4)), static_cast<char>('0' + (b & 0xF))}};
        }
    }
    return table;
}

constexpr std::array<DigitPair, 256> kPairs = PairTable();

Decoded Null(std::string_view why, std::size_t place) {
    return {ValueKind::kNull, why, place};
}

// The sign and digits of the field; null when a nibble is no digit or sign, or when an unsigned
// field holds a negative sign.
Decoded ReadPacked(const FieldSpec& spec, const std::uint8_t* bytes, DigitRun& run) {
    const std::size_t length = spec.length;
    if (length == 0 || length > kMaxPackedBytes) {
        return Null("is no packed field width", 0);
    }
    static_assert(std::tuple_size_v<decltype(run.digits)> >= 2 * kMaxPackedBytes - 1);
    char* const digits = run.digits.data();
    for (std::size_t i = 0; i + 1 < length; ++i) {
        const DigitPair pair = kPairs[bytes[i]];
        if (pair.pair[0] == 0) {
            return Null("is no pair of digits", i + 1);
        }
        digits[2 * i] = pair.pair[0];
        digits[2 * i + 1] = pair.pair[1];
    }
    const unsigned last = bytes[length - 1];
    if ((last >> 4) > 9) {
        return Null("is no pair of digits", length);
    }
    digits[2 * length - 2] = static_cast<char>('0' + (last >> 4));
    const NibbleSign sign = SignOfNibble(last);
    if (sign == NibbleSign::kNone) {
        return Null("has no sign in its last nibble", length);
    }
    const bool negative = sign == NibbleSign::kMinus;
    if (negative && !spec.isSigned) {
        return Null("is a negative sign in an unsigned field", length);
    }
    run.negative = negative;
    run.count = 2 * length - 1;
    return {ValueKind::kNumber, {}, 0};
}

}  // namespace

Decoded DecodePacked(const FieldSpec& spec, const std::uint8_t* bytes, char*& to) {
    DigitRun run;
    const Decoded decoded = ReadPacked(spec, bytes, run);
    if (decoded.kind == ValueKind::kNumber) {
        to = WriteScaled(to, run.negative, run.View(), spec.scale);
    }
    return decoded;
}

Decoded PackedDigits(const FieldSpec& spec, const std::uint8_t* bytes, DigitRun& run) {
    return ReadPacked(spec, bytes, run);
}

Encoded EncodePacked(const FieldSpec& spec, std::string_view value, std::string& out) {
    const std::size_t length = spec.length;
    if (length == 0 || length > kMaxPackedBytes) {
        return {false, "is no packed field width", 0};
    }
    const std::size_t positions = 2 * length - 1;
    std::size_t room = spec.digits > 0 && spec.digits < positions ? spec.digits : positions;
    room = room < kMaxFieldDigits ? room : kMaxFieldDigits;
    StoredDigits stored;
    const Encoded read = ReadFieldValue(spec, value, room, stored);
    if (!read.ok) {
        return read;
    }
    // The nibbles from the left: zeros, the digits, the sign.
    std::array<std::uint8_t, 2 * kMaxPackedBytes> nibbles{};
    const std::size_t pad = positions - stored.count;
    for (std::size_t i = 0; i < stored.count; ++i) {
        nibbles[pad + i] = static_cast<std::uint8_t>(stored.digits[i] - '0');
    }
    nibbles[positions] =
        spec.isSigned ? (stored.negative ? kMinusNibble : kPlusNibble) : kUnsignedNibble;
    for (std::size_t i = 0; i < length; ++i) {
        out.push_back(static_cast<char>((nibbles[2 * i] << 4) | nibbles[2 * i + 1]));
    }
    return {true, {}, 0};
}

}  // namespace tavrel::convert
