#include "convert/binary_field.h"

#include <array>

#include "convert/decimal_text.h"

namespace tavrel::convert {

namespace {

constexpr std::size_t kMaxBinaryBytes = 16;

// The sign and magnitude of the field, its bytes in the given order.
Decoded ReadBinary(const FieldSpec& spec, const std::uint8_t* bytes, ByteOrder order,
                   bool& negative, Uint128& value) {
    const std::size_t length = spec.length;
    if (length == 0 || length > kMaxBinaryBytes) {
        return {ValueKind::kNull, "is no binary field width", 0};
    }
    value = 0;
    if (order == ByteOrder::kBig) {
        for (std::size_t i = 0; i < length; ++i) {
            value = (value << 8) | bytes[i];
        }
    } else {
        for (std::size_t i = length; i-- > 0;) {
            value = (value << 8) | bytes[i];
        }
    }
    negative = false;
    if (spec.isSigned && (value >> (8 * length - 1)) != 0) {
        negative = true;
        if (length < kMaxBinaryBytes) {
            value |= ~Uint128{0} << (8 * length);
        }
        value = 0 - value;
    }
    return {ValueKind::kNumber, {}, 0};
}

}  // namespace

Decoded DecodeBinary(const FieldSpec& spec, const std::uint8_t* bytes, ByteOrder order, char*& to) {
    bool negative = false;
    Uint128 value = 0;
    const Decoded decoded = ReadBinary(spec, bytes, order, negative, value);
    if (decoded.kind != ValueKind::kNumber) {
        return decoded;
    }
    std::array<char, 40> buffer;
    const char* end = buffer.data() + buffer.size();
    const char* first = WideDigits(value, buffer.data() + buffer.size());
    to = WriteScaled(to, negative, {first, static_cast<std::size_t>(end - first)}, spec.scale);
    return {ValueKind::kNumber, {}, 0};
}

WholeNumber WholeBinary(const FieldSpec& spec, const std::uint8_t* bytes, ByteOrder order) {
    bool negative = false;
    Uint128 value = 0;
    const Decoded decoded = ReadBinary(spec, bytes, order, negative, value);
    if (decoded.kind != ValueKind::kNumber) {
        return {decoded};
    }
    return WholeOfMagnitude(negative, value, spec.scale);
}

Encoded EncodeBinary(const FieldSpec& spec, std::string_view value, ByteOrder order,
                     std::string& out) {
    const std::size_t length = spec.length;
    if (length == 0 || length > kMaxBinaryBytes) {
        return {false, "is no binary field width", 0};
    }
    const std::size_t room = spec.digits > 0 ? spec.digits : 39;
    StoredDigits stored;
    const Encoded read = ReadFieldValue(spec, value, room, stored);
    if (!read.ok) {
        return read;
    }
    // 39 digits may pass 2^128; such a value is beyond every width.
    Uint128 magnitude = 0;
    constexpr Uint128 kTop = ~Uint128{0};
    for (const char c : stored.View()) {
        const auto digit = static_cast<unsigned>(c - '0');
        if (magnitude > (kTop - digit) / 10) {
            return {false, "does not fit the field's bytes", 0};
        }
        magnitude = magnitude * 10 + digit;
    }
    const unsigned bits = static_cast<unsigned>(8 * length);
    const Uint128 top = bits == 128 ? kTop : (Uint128{1} << bits) - 1;
    // Signed: up to 2^(bits-1) - 1, down to -2^(bits-1).
    const Uint128 limit = spec.isSigned ? (top >> 1) + (stored.negative ? 1 : 0) : top;
    if (magnitude > limit) {
        return {false, "does not fit the field's bytes", 0};
    }
    const Uint128 bitsValue = stored.negative ? 0 - magnitude : magnitude;
    std::array<char, kMaxBinaryBytes> bytes;
    for (std::size_t i = 0; i < length; ++i) {
        const auto byte = static_cast<char>(static_cast<std::uint8_t>(bitsValue >> (8 * i)));
        bytes[order == ByteOrder::kBig ? length - 1 - i : i] = byte;
    }
    out.append(bytes.data(), length);
    return {true, {}, 0};
}

}  // namespace tavrel::convert
