#include "convert/named_pages.h"

#include <algorithm>

namespace tavrel::convert {

namespace {

// Defines kPages (one CodePage each, with its tables), kEbcdicNames and kOemNames, written by
// tavrel_gen_named_pages from glibc iconv at build time.
#include "named_page_tables.inc"

}  // namespace

PageChoice FindCodePage(PageFamily family, std::string_view name) {
    if (name == kDialogPageName) {
        return {true, nullptr};
    }
    for (const CodePage& page : kPages) {
        if (page.family == family && page.name == name) {
            return {true, &page};
        }
    }
    return {};
}

std::span<const std::string_view> PageNames(PageFamily family) {
    if (family == PageFamily::ebcdic) {
        return kEbcdicNames;
    }
    return kOemNames;
}

std::span<const CodePage> CodePages() {
    return kPages;
}

std::optional<char32_t> PageCodePoint(const CodePage& page, std::uint8_t byte) {
    const char16_t c = (*page.toUnicode)[byte];
    if (c == kNoCharacter16) {
        return std::nullopt;
    }
    return c;
}

std::optional<char32_t> DbcsCodePoint(const CodePage& page, std::uint8_t first,
                                      std::uint8_t second) {
    if (page.dbcs == nullptr || first < kDbcsFirstByte || first == 0xFF ||
        second < kDbcsFirstByte || second == 0xFF) {
        return std::nullopt;
    }
    const char32_t c =
        (*page.dbcs)[(first - kDbcsFirstByte) * kDbcsSide + (second - kDbcsFirstByte)];
    if (c == kNoDbcsCharacter) {
        return std::nullopt;
    }
    return c & ~kDbcsReadOnly;
}

// A linear search: only writing a value (field --encode) asks, a few characters at a time. Codes
// marked read only never match, as no character has that bit.
std::optional<std::uint16_t> DbcsCode(const CodePage& page, char32_t c) {
    if (page.dbcs == nullptr || (c & kDbcsReadOnly) != 0) {
        return std::nullopt;
    }
    const auto* it = std::find(page.dbcs->begin(), page.dbcs->end(), c);
    if (it == page.dbcs->end()) {
        return std::nullopt;
    }
    const auto i = static_cast<std::size_t>(it - page.dbcs->begin());
    return static_cast<std::uint16_t>(((kDbcsFirstByte + i / kDbcsSide) << 8) |
                                      (kDbcsFirstByte + i % kDbcsSide));
}

std::optional<std::uint8_t> PageByte(const CodePage& page, char32_t c) {
    // Every page character is in the BMP below the marker for none.
    if (c >= kNoCharacter16) {
        return std::nullopt;
    }
    const auto u = static_cast<char16_t>(c);
    const std::array<char16_t, 256>& codes = *page.sortedCodes;
    const auto* it = std::lower_bound(codes.begin(), codes.end(), u);
    if (it == codes.end() || *it != u) {
        return std::nullopt;
    }
    return (*page.sortedBytes)[static_cast<std::size_t>(it - codes.begin())];
}

}  // namespace tavrel::convert
