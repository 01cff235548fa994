#include "convert/dbcs_field.h"

#include "convert/named_pages.h"
#include "convert/utf8.h"

namespace tavrel::convert {

namespace {

bool Blank(const std::uint8_t* pair) {
    return (pair[0] == 0x40 && pair[1] == 0x40) || (pair[0] == 0 && pair[1] == 0);
}

}  // namespace

Decoded AppendDbcsText(const CodePage& page, const std::uint8_t* bytes, std::size_t from,
                       std::size_t end, std::string& out) {
    for (std::size_t i = from; i + 2 <= end; i += 2) {
        const std::optional<char32_t> c = DbcsCodePoint(page, bytes[i], bytes[i + 1]);
        if (!c) {
            return {ValueKind::kNull, "has no character in the code page", i + 1};
        }
        AppendCodePoint(out, *c);
    }
    return {ValueKind::kText, {}, 0};
}

Decoded DecodeDbcs(const FieldSpec& spec, const std::uint8_t* bytes, const DecodeOptions& options,
                   std::string& out) {
    if (options.ebcdicPage == nullptr || options.ebcdicPage->dbcs == nullptr) {
        return {ValueKind::kNull, "is double-byte text: it needs a page such as --ebcdic-cp 930",
                0};
    }
    // An odd last byte belongs to no character: a field is whole pairs.
    std::size_t first = 0;
    std::size_t end = spec.length - spec.length % 2;
    if (options.trim == Trim::kBoth || options.trim == Trim::kLeft) {
        while (first < end && Blank(bytes + first)) {
            first += 2;
        }
    }
    if (options.trim == Trim::kBoth || options.trim == Trim::kRight) {
        while (end > first && Blank(bytes + end - 2)) {
            end -= 2;
        }
    }
    const std::size_t start = out.size();
    const Decoded decoded = AppendDbcsText(*options.ebcdicPage, bytes, first, end, out);
    if (decoded.kind == ValueKind::kNull) {
        out.resize(start);
    }
    return decoded;
}

Encoded EncodeDbcs(const FieldSpec& spec, std::string_view value, const DecodeOptions& options,
                   std::string& out) {
    if (options.ebcdicPage == nullptr || options.ebcdicPage->dbcs == nullptr) {
        return {false, "is double-byte text: it needs a page such as --ebcdic-cp 930", 0};
    }
    const std::size_t pairs = spec.length / 2;
    std::size_t written = 0;
    for (std::size_t i = 0; i < value.size();) {
        char32_t c = 0;
        const std::size_t size = DecodeUtf8(value, i, c);
        if (size == 0) {
            return {false, "is no UTF-8 character", i + 1};
        }
        const std::optional<std::uint16_t> code = DbcsCode(*options.ebcdicPage, c);
        if (!code) {
            return {false, "is a character the code page does not hold", i + 1};
        }
        if (++written > pairs) {
            return {false, "is one character more than the field holds", i + 1};
        }
        out.push_back(static_cast<char>(*code >> 8));
        out.push_back(static_cast<char>(*code & 0xFF));
        i += size;
    }
    for (; written < pairs; ++written) {
        out.append(2, static_cast<char>(0x40));
    }
    if (spec.length % 2 != 0) {
        out.push_back(0x40);
    }
    return {true, {}, 0};
}

}  // namespace tavrel::convert
