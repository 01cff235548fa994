// Writes the code pages a user can choose by name (EBCDIC and DOS pages) as C++ tables from
// glibc's iconv, so that the program needs no iconv and does no work for them when it starts.
// Usage: tavrel_gen_named_pages OUTPUT.inc

#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "convert/gen_support.h"
#include "convert/iconv_converter.h"
#include "convert/named_pages.h"

using namespace tavrel::convert;

namespace {

struct PageSource {
    const char* name;
    const char* iconvName;
    bool ebcdic;
    bool mixed;  // EBCDIC with a double-byte half between shift-out and shift-in
};

// The one list of named pages: the program's names, lookup and help all come from it.
constexpr PageSource kSources[] = {
    {"037", "IBM037", true, false},   {"273", "IBM273", true, false},
    {"277", "IBM277", true, false},   {"278", "IBM278", true, false},
    {"280", "IBM280", true, false},   {"284", "IBM284", true, false},
    {"285", "IBM285", true, false},   {"297", "IBM297", true, false},
    {"500", "IBM500", true, false},   {"871", "IBM871", true, false},
    {"930", "IBM930", true, true},    {"933", "IBM933", true, true},
    {"935", "IBM935", true, true},    {"937", "IBM937", true, true},
    {"939", "IBM939", true, true},    {"1047", "IBM1047", true, false},
    {"1140", "IBM1140", true, false}, {"1141", "IBM1141", true, false},
    {"1142", "IBM1142", true, false}, {"1143", "IBM1143", true, false},
    {"1144", "IBM1144", true, false}, {"1145", "IBM1145", true, false},
    {"1146", "IBM1146", true, false}, {"1147", "IBM1147", true, false},
    {"1148", "IBM1148", true, false}, {"1149", "IBM1149", true, false},
    {"1390", "IBM1390", true, true},  {"1399", "IBM1399", true, true},
    {"437", "CP437", false, false},   {"850", "CP850", false, false},
    {"852", "CP852", false, false},   {"858", "CP858", false, false},
    {"866", "CP866", false, false},
};

// A byte iconv refuses has no character; one that gives anything but a single BMP character
// (other than the marker for none) cannot be held and stops the build.
std::optional<std::array<char16_t, 256>> PageUnicode(const PageSource& page) {
    IconvConverter toUnicode("UTF-32LE", page.iconvName);
    IconvConverter fromUnicode(page.iconvName, "UTF-32LE");
    if (!toUnicode.IsOpen() || !fromUnicode.IsOpen()) {
        std::fprintf(stderr, "iconv does not know %s\n", page.iconvName);
        return std::nullopt;
    }
    std::array<char16_t, 256> table{};
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<std::uint8_t>(b);
        // Shift-out and shift-in switch a mixed page's halves: no characters of their own.
        if (!toUnicode.Convert(ByteString(byte)) ||
            (page.mixed && (byte == kShiftOut || byte == kShiftIn))) {
            table[byte] = kNoCharacter16;
            continue;
        }
        const std::optional<char32_t> c = toUnicode.OneCodePoint(ByteString(byte));
        if (!c || *c >= kNoCharacter16) {
            std::fprintf(stderr, "%s byte 0x%02X is not one BMP character\n", page.iconvName, b);
            return std::nullopt;
        }
        // Reading text back relies on iconv agreeing in the other direction. A mixed page's
        // iconv table reads some undefined bytes as a substitute or as a neighbour's character:
        // those bytes have none.
        if (page.mixed && fromUnicode.OneByte(Utf32Le(*c)) != byte) {
            table[byte] = kNoCharacter16;
            continue;
        }
        if (fromUnicode.OneByte(Utf32Le(*c)) != byte) {
            std::fprintf(stderr, "%s U+%04X does not convert back to 0x%02X\n", page.iconvName,
                         static_cast<unsigned>(*c), b);
            return std::nullopt;
        }
        table[byte] = static_cast<char16_t>(*c);
    }
    return table;
}

// A mixed page's double-byte half: each code from 0x4040 to 0xFEFE framed by shift-out and
// shift-in as iconv wants it; a code iconv refuses, or reads as anything but one character, has
// none.
std::optional<std::vector<char32_t>> PageDbcs(const PageSource& page) {
    IconvConverter toUnicode("UTF-32LE", page.iconvName);
    IconvConverter fromUnicode(page.iconvName, "UTF-32LE");
    if (!toUnicode.IsOpen() || !fromUnicode.IsOpen()) {
        std::fprintf(stderr, "iconv does not know %s\n", page.iconvName);
        return std::nullopt;
    }
    std::vector<char32_t> table(kDbcsCodes, kNoDbcsCharacter);
    std::size_t defined = 0;
    for (std::size_t i = 0; i < kDbcsCodes; ++i) {
        const std::string framed{
            static_cast<char>(kShiftOut), static_cast<char>(kDbcsFirstByte + i / kDbcsSide),
            static_cast<char>(kDbcsFirstByte + i % kDbcsSide), static_cast<char>(kShiftIn)};
        if (const std::optional<char32_t> c = toUnicode.OneCodePoint(framed)) {
            // Where several codes show one character, text is written with the one iconv
            // writes; the others are marked as read only.
            table[i] = fromUnicode.Convert(Utf32Le(*c)) == framed ? *c : *c | kDbcsReadOnly;
            ++defined;
        }
    }
    // The double-byte space is the first code of every such page.
    if (table[0] != 0x3000 || defined < 1000) {
        std::fprintf(stderr, "%s has no double-byte half iconv reads\n", page.iconvName);
        return std::nullopt;
    }
    return table;
}

void WriteDbcsTable(std::FILE* f, const std::string& name, const std::vector<char32_t>& table) {
    std::fprintf(f, "inline constexpr std::array<char32_t, kDbcsCodes> kDbcs%s = {\n",
                 name.c_str());
    for (std::size_t row = 0; row < table.size(); row += 12) {
        std::fputs("   ", f);
        for (std::size_t col = row; col < row + 12 && col < table.size(); ++col) {
            std::fprintf(f, " 0x%X,", static_cast<unsigned>(table[col]));
        }
        std::fputc('\n', f);
    }
    std::fputs("};\n\n", f);
}

void WriteNames(std::FILE* f, const char* array, bool ebcdic) {
    std::vector<std::string> names = {std::string(kDialogPageName)};
    for (const PageSource& page : kSources) {
        if (page.ebcdic == ebcdic) {
            names.push_back(page.name);
        }
    }
    std::fprintf(f, "inline constexpr std::array<std::string_view, %zu> %s = {\n", names.size(),
                 array);
    for (const std::string& name : names) {
        std::fprintf(f, "    \"%s\",\n", name.c_str());
    }
    std::fputs("};\n\n", f);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT\n", argv[0]);
        return 2;
    }
    std::vector<std::array<char16_t, 256>> unicode;
    std::vector<SortedInverse> inverse;
    std::vector<std::vector<char32_t>> dbcs(std::size(kSources));
    for (const PageSource& page : kSources) {
        if (page.mixed) {
            std::optional<std::vector<char32_t>> table = PageDbcs(page);
            if (!table) {
                return 1;
            }
            dbcs[unicode.size()] = std::move(*table);
        }
        const std::optional<std::array<char16_t, 256>> table = PageUnicode(page);
        if (!table) {
            return 1;
        }
        // Bytes without a character all hold the marker, which sorts last and is never looked up.
        std::optional<SortedInverse> sorted = Invert(*table, kNoCharacter16);
        if (!sorted) {
            std::fprintf(stderr, "two bytes of %s share a Unicode character\n", page.iconvName);
            return 1;
        }
        unicode.push_back(*table);
        inverse.push_back(*sorted);
    }

    const bool written = WriteGenerated(argv[1], [&](std::FILE* f) {
        std::fputs("// Generated by tavrel_gen_named_pages from glibc iconv. Do not edit.\n\n", f);
        for (std::size_t i = 0; i < std::size(kSources); ++i) {
            const std::string name = kSources[i].name;
            WriteTable(f, "char16_t", ("kUnicode" + name).c_str(), unicode[i], "0x%04X");
            WriteTable(f, "char16_t", ("kSortedCodes" + name).c_str(), inverse[i].codes, "0x%04X");
            WriteTable(f, "std::uint8_t", ("kSortedBytes" + name).c_str(), inverse[i].bytes,
                       "0x%02X");
            if (kSources[i].mixed) {
                WriteDbcsTable(f, name, dbcs[i]);
            }
        }
        std::fprintf(f, "inline constexpr std::array<CodePage, %zu> kPages = {{\n",
                     std::size(kSources));
        for (const PageSource& page : kSources) {
            const std::string dbcsTable =
                page.mixed ? "&kDbcs" + std::string(page.name) : "nullptr";
            std::fprintf(f,
                         "    {\"%s\", \"%s\", PageFamily::%s, &kUnicode%s, &kSortedCodes%s, "
                         "&kSortedBytes%s, %s},\n",
                         page.name, page.iconvName, page.ebcdic ? "ebcdic" : "oem", page.name,
                         page.name, page.name, dbcsTable.c_str());
        }
        std::fputs("}};\n\n", f);
        WriteNames(f, "kEbcdicNames", true);
        WriteNames(f, "kOemNames", false);
    });
    return written ? 0 : 1;
}
