#include "convert/named_pages.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "convert/iconv_converter.h"

namespace {

// The reference tables of Python's codecs; kPythonNone where a codec refuses the byte.
struct PythonPage {
    std::string_view name;
    std::array<char32_t, 256> toUnicode;
};
constexpr char32_t kPythonNone = 0xFFFFFFFF;
#include "python_code_pages.inc"

const CodePage& Page(PageFamily family, std::string_view name) {
    const PageChoice choice = FindCodePage(family, name);
    if (!choice.known || choice.page == nullptr) {
        ADD_FAILURE() << "no page " << name;
        static const CodePage kNone = CodePages().front();
        return kNone;
    }
    return *choice.page;
}

const CodePage& Ebcdic(std::string_view name) {
    return Page(PageFamily::ebcdic, name);
}

TEST(NamedPages, LookupByName) {
    const struct {
        PageFamily family;
        std::string_view name;
        bool known;
        std::string_view iconvName;  // empty: the dialog's own table
    } cases[] = {
        {PageFamily::ebcdic, "dialog", true, ""},
        {PageFamily::oem, "dialog", true, ""},
        {PageFamily::ebcdic, "037", true, "IBM037"},
        {PageFamily::ebcdic, "273", true, "IBM273"},
        {PageFamily::ebcdic, "1047", true, "IBM1047"},
        {PageFamily::ebcdic, "1140", true, "IBM1140"},
        {PageFamily::ebcdic, "1149", true, "IBM1149"},
        {PageFamily::oem, "437", true, "CP437"},
        {PageFamily::oem, "858", true, "CP858"},
        {PageFamily::oem, "866", true, "CP866"},
        // A page of the other family, other spellings, and near misses.
        {PageFamily::oem, "037", false, ""},
        {PageFamily::ebcdic, "850", false, ""},
        {PageFamily::ebcdic, "37", false, ""},
        {PageFamily::ebcdic, "IBM037", false, ""},
        {PageFamily::ebcdic, "1150", false, ""},
        {PageFamily::ebcdic, " 037", false, ""},
        {PageFamily::ebcdic, "Dialog", false, ""},
        {PageFamily::ebcdic, "", false, ""},
        {PageFamily::oem, std::string_view("850\0", 4), false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "name '" << c.name << "'");
        const PageChoice choice = FindCodePage(c.family, c.name);
        EXPECT_EQ(choice.known, c.known);
        if (!c.known || c.iconvName.empty()) {
            EXPECT_EQ(choice.page, nullptr);
            continue;
        }
        ASSERT_NE(choice.page, nullptr);
        EXPECT_EQ(choice.page->name, c.name);
        EXPECT_EQ(choice.page->iconvName, c.iconvName);
        EXPECT_EQ(choice.page->family, c.family);
    }
}

// The listed names are exactly what the lookup accepts, each page in one family only.
TEST(NamedPages, ListedNamesAreTheKnownPages) {
    const std::map<PageFamily, std::set<std::string_view>> expected = {
        {PageFamily::ebcdic, {"dialog", "037",  "273",  "277",  "278",  "280",  "284",  "285",
                              "297",    "500",  "871",  "1047", "1140", "1141", "1142", "1143",
                              "1144",   "1145", "1146", "1147", "1148", "1149"}},
        {PageFamily::oem, {"dialog", "437", "850", "852", "858", "866"}},
    };
    std::size_t pages = 0;
    for (const auto& [family, names] : expected) {
        const auto listed = PageNames(family);
        ASSERT_FALSE(listed.empty());
        EXPECT_EQ(listed.front(), kDialogPageName);
        EXPECT_EQ(std::set<std::string_view>(listed.begin(), listed.end()), names);
        EXPECT_EQ(listed.size(), names.size()) << "a name is listed twice";
        for (const std::string_view name : listed) {
            EXPECT_TRUE(FindCodePage(family, name).known) << name;
        }
        pages += names.size() - 1;
    }
    EXPECT_EQ(CodePages().size(), pages);
    for (const CodePage& page : CodePages()) {
        EXPECT_EQ(FindCodePage(page.family, page.name).page, &page) << page.name;
    }
}

// Every byte of every page is what glibc's iconv makes of it, at run time and without tables.
TEST(NamedPages, BytesDecodeAsIconvDecodesThem) {
    for (const CodePage& page : CodePages()) {
        const std::string iconvName(page.iconvName);
        IconvConverter toUnicode("UTF-32LE", iconvName.c_str());
        ASSERT_TRUE(toUnicode.IsOpen()) << iconvName;
        for (int b = 0; b < 256; ++b) {
            SCOPED_TRACE(testing::Message() << iconvName << " 0x" << std::hex << b);
            const auto byte = static_cast<std::uint8_t>(b);
            EXPECT_EQ(PageCodePoint(page, byte), toUnicode.OneCodePoint(ByteString(byte)));
        }
    }
}

// Reading text back: a character has a byte exactly when iconv gives one, and it is the same
// byte, except where iconv also takes a look-alike for a byte the page shows otherwise.
TEST(NamedPages, CharactersEncodeAsIconvEncodesThem) {
    // Code pages 1140 to 1149 take the overline for their macron's byte (0xA1 in 1146).
    std::map<std::string_view, std::set<char32_t>> lookAlikes;
    for (std::string_view name :
         {"1140", "1141", "1142", "1143", "1144", "1145", "1146", "1147", "1148", "1149"}) {
        lookAlikes[name] = {0x203E};
    }
    for (const CodePage& page : CodePages()) {
        const std::string iconvName(page.iconvName);
        IconvConverter fromUnicode(iconvName.c_str(), "UTF-32LE");
        ASSERT_TRUE(fromUnicode.IsOpen()) << iconvName;
        std::set<char32_t> refused;
        int accepted = 0;
        for (char32_t c = 0; c <= 0xFFFF; ++c) {
            if (c >= 0xD800 && c <= 0xDFFF) {
                continue;
            }
            const std::optional<std::uint8_t> byte = PageByte(page, c);
            const std::optional<std::uint8_t> reference = fromUnicode.OneByte(Utf32Le(c));
            if (byte != reference) {
                EXPECT_FALSE(byte.has_value()) << iconvName << " U+" << std::hex << int(c);
                refused.insert(c);
            }
            accepted += byte.has_value() ? 1 : 0;
        }
        EXPECT_EQ(refused, lookAlikes[page.name]) << iconvName;
        EXPECT_EQ(accepted, 256) << iconvName;
    }
}

// Python's codecs come from other mapping files than glibc's: where both have a page, they agree
// but for code page 273's 0xBC, the macron in glibc and the overline in Python.
TEST(NamedPages, BytesDecodeAsPythonCodecsDecodeThem) {
    ASSERT_EQ(kPythonPages.size(), 9u);
    for (const PythonPage& reference : kPythonPages) {
        const PageChoice ebcdic = FindCodePage(PageFamily::ebcdic, reference.name);
        const PageChoice oem = FindCodePage(PageFamily::oem, reference.name);
        const CodePage* page = ebcdic.page != nullptr ? ebcdic.page : oem.page;
        ASSERT_NE(page, nullptr) << reference.name;
        std::set<int> differences;
        for (int b = 0; b < 256; ++b) {
            const auto byte = static_cast<std::uint8_t>(b);
            const char32_t expected = reference.toUnicode[byte];
            const std::optional<char32_t> actual = PageCodePoint(*page, byte);
            if (actual != (expected == kPythonNone ? std::nullopt : std::optional(expected))) {
                differences.insert(b);
            }
        }
        const std::set<int> known = reference.name == "273" ? std::set<int>{0xBC} : std::set<int>{};
        EXPECT_EQ(differences, known) << reference.name;
    }
    EXPECT_EQ(PageCodePoint(Ebcdic("273"), 0xBC), U'\u00AF');
}

TEST(NamedPages, KnownCharacters) {
    const struct {
        PageFamily family;
        std::string_view page;
        char32_t c;
        std::uint8_t byte;
    } cases[] = {
        {PageFamily::ebcdic, "037", U'A', 0xC1},
        {PageFamily::ebcdic, "037", U'-', 0x60},
        {PageFamily::ebcdic, "037", U'_', 0x6D},
        {PageFamily::ebcdic, "037", U'\'', 0x7D},
        {PageFamily::ebcdic, "037", U'0', 0xF0},
        {PageFamily::ebcdic, "037", U' ', 0x40},
        {PageFamily::ebcdic, "037", U'[', 0xBA},
        {PageFamily::ebcdic, "037", U']', 0xBB},
        {PageFamily::ebcdic, "037", U'|', 0x4F},
        {PageFamily::ebcdic, "037", U'\u00A4', 0x9F},
        {PageFamily::ebcdic, "037", U'\n', 0x25},
        {PageFamily::ebcdic, "037", U'\u0085', 0x15},
        // German: the umlauts take the places of brackets and braces.
        {PageFamily::ebcdic, "273", U'\u00C4', 0x4A},
        {PageFamily::ebcdic, "273", U'\u00D6', 0xE0},
        {PageFamily::ebcdic, "273", U'\u00DC', 0x5A},
        {PageFamily::ebcdic, "273", U'\u00E4', 0xC0},
        {PageFamily::ebcdic, "273", U'\u00DF', 0xA1},
        {PageFamily::ebcdic, "273", U'\u00A7', 0x7C},
        {PageFamily::ebcdic, "273", U'[', 0x63},
        {PageFamily::ebcdic, "273", U'@', 0xB5},
        {PageFamily::ebcdic, "273", U'A', 0xC1},
        {PageFamily::ebcdic, "1047", U'[', 0xAD},
        {PageFamily::ebcdic, "1047", U']', 0xBD},
        {PageFamily::ebcdic, "1047", U'^', 0x5F},
        {PageFamily::ebcdic, "500", U'[', 0x4A},
        {PageFamily::ebcdic, "500", U'!', 0x4F},
        {PageFamily::ebcdic, "1140", U'\u20AC', 0x9F},
        {PageFamily::ebcdic, "1141", U'\u20AC', 0x9F},
        {PageFamily::ebcdic, "1141", U'\u00C4', 0x4A},
        {PageFamily::ebcdic, "285", U'\u00A3', 0x5B},
        {PageFamily::ebcdic, "285", U'$', 0x4A},
        {PageFamily::oem, "850", U'\u2554', 0xC9},
        {PageFamily::oem, "850", U'\u00D8', 0x9D},
        {PageFamily::oem, "850", U'\u0131', 0xD5},
        {PageFamily::oem, "858", U'\u20AC', 0xD5},
        {PageFamily::oem, "437", U'\u2554', 0xC9},
        {PageFamily::oem, "437", U'\u00A2', 0x9B},
        {PageFamily::oem, "852", U'\u0105', 0xA5},
        {PageFamily::oem, "866", U'\u0410', 0x80},
        {PageFamily::oem, "866", U'\u0430', 0xA0},
        {PageFamily::oem, "866", U'\u0440', 0xE0},
        {PageFamily::oem, "866", U'\u0401', 0xF0},
        {PageFamily::oem, "866", U'A', 0x41},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.page << " U+" << std::hex << int(c.c));
        const CodePage& page = Page(c.family, c.page);
        EXPECT_EQ(PageByte(page, c.c), c.byte);
        EXPECT_EQ(PageCodePoint(page, c.byte), c.c);
    }
}

// What a page lacks is refused, never mapped to a neighbour or a placeholder.
TEST(NamedPages, CharactersAPageLacksAreRefused) {
    const struct {
        PageFamily family;
        std::string_view page;
        char32_t c;
    } cases[] = {
        {PageFamily::ebcdic, "037", U'\u20AC'},
        {PageFamily::ebcdic, "1140", U'\u00A4'},
        {PageFamily::ebcdic, "037", U'\u0410'},
        {PageFamily::ebcdic, "037", U'\U0001F600'},
        {PageFamily::ebcdic, "037", U'\uFFFD'},
        {PageFamily::ebcdic, "037", U'\uFFFF'},
        {PageFamily::ebcdic, "037", char32_t{0x110000}},
        {PageFamily::ebcdic, "037", char32_t{0xFFFFFFFF}},
        {PageFamily::ebcdic, "037", char32_t{0x100C1}},
        {PageFamily::oem, "850", U'\u20AC'},
        {PageFamily::oem, "437", U'\u00D8'},
        {PageFamily::oem, "866", U'\u00E4'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.page << " U+" << std::hex << std::uint32_t{c.c});
        EXPECT_EQ(PageByte(Page(c.family, c.page), c.c), std::nullopt);
    }
}

// Byte -> character -> byte for every byte of every page, and the other way round.
TEST(NamedPages, EveryByteRoundTrips) {
    for (const CodePage& page : CodePages()) {
        std::set<char32_t> characters;
        for (int b = 0; b < 256; ++b) {
            SCOPED_TRACE(testing::Message() << page.name << " 0x" << std::hex << b);
            const auto byte = static_cast<std::uint8_t>(b);
            const std::optional<char32_t> c = PageCodePoint(page, byte);
            ASSERT_TRUE(c.has_value());
            EXPECT_TRUE(characters.insert(*c).second) << "two bytes share a character";
            EXPECT_EQ(PageByte(page, *c), byte);
        }
    }
}

// A page that leaves bytes undefined: they have no character, and nothing reads back to them.
TEST(NamedPages, UndefinedBytesHaveNoCharacter) {
    std::array<char16_t, 256> unicode{};
    for (std::size_t b = 0; b < 256; ++b) {
        unicode[b] = static_cast<char16_t>(b < 0x80 ? b : kNoCharacter16);
    }
    std::array<char16_t, 256> codes = unicode;
    std::array<std::uint8_t, 256> bytes{};
    for (std::size_t b = 0; b < 256; ++b) {
        bytes[b] = static_cast<std::uint8_t>(b);
    }
    const CodePage page{"test", "TEST", PageFamily::oem, &unicode, &codes, &bytes};
    EXPECT_EQ(PageCodePoint(page, 0x41), U'A');
    EXPECT_EQ(PageCodePoint(page, 0x80), std::nullopt);
    EXPECT_EQ(PageCodePoint(page, 0xFF), std::nullopt);
    EXPECT_EQ(PageByte(page, U'A'), 0x41);
    EXPECT_EQ(PageByte(page, U'\u0080'), std::nullopt);
    EXPECT_EQ(PageByte(page, kNoCharacter16), std::nullopt);
}

}  // namespace
