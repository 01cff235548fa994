#include "convert/text_field.h"

#include <array>
#include <memory>
#include <mutex>
#include <span>

#include "convert/dbcs_field.h"
#include "convert/utf8.h"

namespace tavrel::convert {

namespace {

// A byte's character as UTF-8; size 0 when the page has none.
struct Utf8Char {
    std::array<char, 3> bytes{};
    std::uint8_t size = 0;
};

using PageTable = std::array<Utf8Char, 256>;

Utf8Char Encoded16(char32_t c) {
    std::string text;
    AppendCodePoint(text, c);
    Utf8Char u;
    for (const char b : text) {
        u.bytes[u.size++] = b;
    }
    return u;
}

// A page's table, built the first time the page is read: a run reads one page but may be handed
// any, and building all of them would cost more than a small file's decoding.
const PageTable& PageTableOf(std::size_t index) {
    static const std::span<const CodePage> pages = CodePages();
    static const std::unique_ptr<std::once_flag[]> built(new std::once_flag[pages.size()]);
    static const std::unique_ptr<PageTable[]> tables(new PageTable[pages.size()]);
    std::call_once(built[index], [index] {
        PageTable& table = tables[index];
        for (unsigned b = 0; b < 256; ++b) {
            if (const auto c = PageCodePoint(pages[index], static_cast<std::uint8_t>(b))) {
                table[b] = Encoded16(*c);
            }
        }
    });
    return tables[index];
}

const PageTable& Latin1Table() {
    static const PageTable table = [] {
        PageTable t;
        for (unsigned b = 0; b < 256; ++b) {
            t[b] = Encoded16(b);
        }
        return t;
    }();
    return table;
}

const CodePage& PageOf(const DecodeOptions& options) {
    return options.ebcdicPage != nullptr ? *options.ebcdicPage : DefaultEbcdicPage();
}

// Text of a mixed page: single bytes, and double-byte characters between shift-out and shift-in.
Decoded DecodeMixed(const CodePage& page, const PageTable& table, const std::uint8_t* bytes,
                    std::size_t first, std::size_t end, std::string& out) {
    const std::size_t start = out.size();
    const auto fail = [&](std::string_view why, std::size_t place) {
        out.resize(start);
        return Decoded{ValueKind::kNull, why, place};
    };
    for (std::size_t i = first; i < end; ++i) {
        if (bytes[i] == kShiftIn) {
            return fail("is a shift-in without a shift-out before it", i + 1);
        }
        if (bytes[i] != kShiftOut) {
            const Utf8Char& c = table[bytes[i]];
            if (c.size == 0) {
                return fail("has no character in the code page", i + 1);
            }
            out.append(c.bytes.data(), c.size);
            continue;
        }
        std::size_t close = i + 1;
        while (close < end && bytes[close] != kShiftIn) {
            ++close;
        }
        if (close == end) {
            return fail("is a shift-out without its shift-in", i + 1);
        }
        if ((close - i - 1) % 2 != 0) {
            return fail("ends half a double-byte character", close + 1);
        }
        if (const Decoded pairs = AppendDbcsText(page, bytes, i + 1, close, out);
            pairs.kind == ValueKind::kNull) {
            return fail(pairs.why, pairs.place);
        }
        i = close;
    }
    return {ValueKind::kText, {}, 0};
}

}  // namespace

const CodePage& DefaultEbcdicPage() {
    static const CodePage& page = *FindCodePage(PageFamily::ebcdic, "037").page;
    return page;
}

Decoded DecodeText(const FieldSpec& spec, const std::uint8_t* bytes, const DecodeOptions& options,
                   std::string& out) {
    const bool ebcdic = options.charset == Charset::kEbcdic;
    const std::uint8_t space = ebcdic ? 0x40 : 0x20;
    const PageTable* table = &Latin1Table();
    const CodePage* mixed = nullptr;
    if (ebcdic) {
        const std::span<const CodePage> pages = CodePages();
        const CodePage* page = &PageOf(options);
        // A page from elsewhere than the table of pages reads as the default.
        if (page < pages.data() || page >= pages.data() + pages.size()) {
            page = &DefaultEbcdicPage();
        }
        table = &PageTableOf(static_cast<std::size_t>(page - pages.data()));
        if (page->dbcs != nullptr) {
            mixed = page;
        }
    }
    // Padding is trimmed as the characters read, not as the bytes hold them: in a mixed page an
    // empty shift-out/shift-in pair writes nothing, so padding on its far side is padding too.
    const auto padding = [&](std::uint8_t b) { return b == space || b == 0; };
    std::size_t first = 0;
    std::size_t end = spec.length;
    if (options.trim == Trim::kBoth || options.trim == Trim::kLeft) {
        while (first < end) {
            if (padding(bytes[first])) {
                ++first;
            } else if (mixed != nullptr && end - first >= 2 && bytes[first] == kShiftOut &&
                       bytes[first + 1] == kShiftIn) {
                first += 2;
            } else {
                break;
            }
        }
    }
    if (options.trim == Trim::kBoth || options.trim == Trim::kRight) {
        while (end > first) {
            if (padding(bytes[end - 1])) {
                --end;
            } else if (mixed != nullptr && end - first >= 2 && bytes[end - 1] == kShiftIn &&
                       bytes[end - 2] == kShiftOut) {
                end -= 2;
            } else {
                break;
            }
        }
    }
    if (mixed != nullptr) {
        return DecodeMixed(*mixed, *table, bytes, first, end, out);
    }
    // Room for three bytes a character, written in place and cut to what was written.
    const std::size_t start = out.size();
    out.resize(start + 3 * (end - first));
    char* to = out.data() + start;
    for (std::size_t i = first; i < end; ++i) {
        const Utf8Char& c = (*table)[bytes[i]];
        if (c.size == 0) {
            out.resize(start);
            return {ValueKind::kNull, "has no character in the code page", i + 1};
        }
        to[0] = c.bytes[0];
        to[1] = c.bytes[1];
        to[2] = c.bytes[2];
        to += c.size;
    }
    out.resize(static_cast<std::size_t>(to - out.data()));
    return {ValueKind::kText, {}, 0};
}

Encoded EncodeText(const FieldSpec& spec, std::string_view value, const DecodeOptions& options,
                   std::string& out) {
    const bool ebcdic = options.charset == Charset::kEbcdic;
    const CodePage& page = PageOf(options);
    const bool mixed = ebcdic && page.dbcs != nullptr;
    const std::size_t start = out.size();
    const auto fail = [&](std::string_view why, std::size_t place) {
        out.resize(start);
        return Encoded{false, why, place};
    };
    bool shifted = false;  // inside shift-out: the shift-in still to come takes a byte
    for (std::size_t i = 0; i < value.size();) {
        char32_t c = 0;
        const std::size_t size = DecodeUtf8(value, i, c);
        if (size == 0) {
            return fail("is no UTF-8 character", i + 1);
        }
        std::optional<std::uint8_t> byte;
        if (ebcdic) {
            byte = PageByte(page, c);
        } else if (c < 0x100) {
            byte = static_cast<std::uint8_t>(c);
        }
        // A mixed page writes what its single bytes lack in its double-byte half.
        const std::optional<std::uint16_t> code = !byte && mixed ? DbcsCode(page, c) : std::nullopt;
        if (!byte && !code) {
            return fail("is a character the code page does not hold", i + 1);
        }
        if (byte && shifted) {
            out.push_back(static_cast<char>(kShiftIn));
            shifted = false;
        } else if (code && !shifted) {
            out.push_back(static_cast<char>(kShiftOut));
            shifted = true;
        }
        if (byte) {
            out.push_back(static_cast<char>(*byte));
        } else {
            out.push_back(static_cast<char>(*code >> 8));
            out.push_back(static_cast<char>(*code & 0xFF));
        }
        if (out.size() - start + (shifted ? 1 : 0) > spec.length) {
            return fail("is one character more than the field holds", i + 1);
        }
        i += size;
    }
    if (shifted) {
        out.push_back(static_cast<char>(kShiftIn));
    }
    out.append(spec.length - (out.size() - start), static_cast<char>(ebcdic ? 0x40 : 0x20));
    return {true, {}, 0};
}

}  // namespace tavrel::convert
