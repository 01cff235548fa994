#include "convert/national_field.h"

#include "convert/utf16_text.h"
#include "convert/utf8.h"

namespace tavrel::convert {

namespace {

constexpr char16_t kSpace = 0x0020;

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
        while (first < end && Trimmed(ReadUtf16Unit(bytes, first, ByteOrder::kBig))) {
            ++first;
        }
    }
    if (options.trim == Trim::kBoth || options.trim == Trim::kRight) {
        while (end > first && Trimmed(ReadUtf16Unit(bytes, end - 1, ByteOrder::kBig))) {
            --end;
        }
    }
    const std::size_t start = out.size();
    // The units from first, so that a pair is never joined across the trimmed end.
    const std::uint8_t* const kept = bytes + 2 * first;
    const std::size_t units = end - first;
    for (std::size_t i = 0; i < units;) {
        const Utf16Char read =
            ReadUtf16Char(kept, units, i, ByteOrder::kBig, LoneSurrogate::kRefused);
        if (read.units == 0) {
            out.resize(start);
            return {ValueKind::kNull, "is half a surrogate pair", 2 * (first + i) + 1};
        }
        AppendCodePoint(out, read.c);
        i += read.units;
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
