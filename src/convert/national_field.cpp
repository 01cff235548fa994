#include "convert/national_field.h"

#include "convert/utf8.h"

namespace tavrel::convert {

namespace {

constexpr char16_t kSpace = 0x0020;

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

char16_t UnitAt(const std::uint8_t* bytes, std::size_t unit) {
    return static_cast<char16_t>((bytes[2 * unit] << 8) | bytes[2 * unit + 1]);
}

bool Trimmed(char16_t unit) {
    return unit == kSpace || unit == 0;
}

}  // namespace

Decoded DecodeNational(const FieldSpec& spec, const std::uint8_t* bytes,
                       const DecodeOptions& options, std::string& out) {
    // An odd last byte belongs to no code unit: a field is whole units.
    std::size_t first = 0;
    std::size_t end = spec.length / 2;
    if (options.trim == Trim::kBoth || options.trim == Trim::kLeft) {
        while (first < end && Trimmed(UnitAt(bytes, first))) {
            ++first;
        }
    }
    if (options.trim == Trim::kBoth || options.trim == Trim::kRight) {
        while (end > first && Trimmed(UnitAt(bytes, end - 1))) {
            --end;
        }
    }
    const std::size_t start = out.size();
    for (std::size_t i = first; i < end; ++i) {
        const char16_t unit = UnitAt(bytes, i);
        char32_t c = unit;
        if (IsHighSurrogate(unit) && i + 1 < end && IsLowSurrogate(UnitAt(bytes, i + 1))) {
            c = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
                (static_cast<char32_t>(UnitAt(bytes, i + 1)) - 0xDC00);
            ++i;
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            out.resize(start);
            return {ValueKind::kNull, "is half a surrogate pair", 2 * i + 1};
        }
        AppendCodePoint(out, c);
    }
    return {ValueKind::kText, {}, 0};
}

Encoded EncodeNational(const FieldSpec& spec, std::string_view value, std::string& out) {
    const std::size_t units = spec.length / 2;
    std::size_t written = 0;
    const auto put = [&](char32_t unit) {
        out.push_back(static_cast<char>(unit >> 8));
        out.push_back(static_cast<char>(unit & 0xFF));
        ++written;
    };
    for (std::size_t i = 0; i < value.size();) {
        char32_t c = 0;
        const std::size_t size = DecodeUtf8(value, i, c);
        if (size == 0) {
            return {false, "is no UTF-8 character", i + 1};
        }
        if (written + (c > 0xFFFF ? 2 : 1) > units) {
            return {false, "is one character more than the field holds", i + 1};
        }
        if (c > 0xFFFF) {
            put(0xD800 + ((c - 0x10000) >> 10));
            put(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            put(c);
        }
        i += size;
    }
    while (written < units) {
        put(kSpace);
    }
    if (spec.length % 2 != 0) {
        out.push_back(0);
    }
    return {true, {}, 0};
}

}  // namespace tavrel::convert
