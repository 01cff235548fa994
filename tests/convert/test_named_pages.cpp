#include "convert/named_pages.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

using namespace tavrel::convert;

namespace {

// The reference tables of Python's codecs; kPythonNone where a codec refuses the byte.
struct PythonPage {
    std::string_view name;
    std::array<char32_t, 256> toUnicode;
};
// One character that Python's codec of a page writes as one byte.
struct PythonEncoding {
    std::string_view page;
    char32_t c;
    std::uint8_t byte;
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
        {PageFamily::ebcdic,
         {"dialog", "037",  "273",  "277",  "278",  "280",  "284",  "285",  "297",  "500",
          "871",    "930",  "933",  "935",  "937",  "939",  "1047", "1140", "1141", "1142",
          "1143",   "1144", "1145", "1146", "1147", "1148", "1149", "1390", "1399"}},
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

// The tables come from glibc's iconv at build time; the references here are other sources:
// Python's codecs, built from other mapping files, for every byte and character of the pages
// Python has, and for the rest the relations between pages that their makers publish and bytes
// taken from published code charts.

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

// Writing text: a character has a byte exactly when Python's codec writes it as one byte, and
// it is the same byte, but for code page 273's macron and overline (see above).
TEST(NamedPages, CharactersEncodeAsPythonCodecsEncodeThem) {
    std::map<std::string_view, std::map<char32_t, std::uint8_t>> references;
    for (const PythonEncoding& e : kPythonEncodings) {
        references[e.page].emplace(e.c, e.byte);
    }
    ASSERT_EQ(references.size(), kPythonPages.size());
    for (const auto& [name, reference] : references) {
        const PageChoice ebcdic = FindCodePage(PageFamily::ebcdic, name);
        const PageChoice oem = FindCodePage(PageFamily::oem, name);
        const CodePage* page = ebcdic.page != nullptr ? ebcdic.page : oem.page;
        ASSERT_NE(page, nullptr) << name;
        std::set<char32_t> differences;
        for (char32_t c = 0; c <= 0xFFFF; ++c) {
            const auto found = reference.find(c);
            const std::optional<std::uint8_t> byte = PageByte(*page, c);
            const bool same = found == reference.end() ? !byte.has_value() : byte == found->second;
            if (!same) {
                differences.insert(c);
            }
        }
        const std::set<char32_t> known =
            name == "273" ? std::set<char32_t>{0x00AF, 0x203E} : std::set<char32_t>{};
        EXPECT_EQ(differences, known) << name;
    }
}

// The set of characters of a page, from its table.
std::set<char32_t> Repertoire(const CodePage& page) {
    std::set<char32_t> characters;
    for (int b = 0; b < 256; ++b) {
        if (const std::optional<char32_t> c = PageCodePoint(page, static_cast<std::uint8_t>(b))) {
            characters.insert(*c);
        }
    }
    return characters;
}

// The bytes where two pages differ, with the character of each.
std::map<int, std::pair<char32_t, char32_t>> Differences(const CodePage& a, const CodePage& b) {
    std::map<int, std::pair<char32_t, char32_t>> differences;
    for (int byte = 0; byte < 256; ++byte) {
        const auto x = PageCodePoint(a, static_cast<std::uint8_t>(byte));
        const auto y = PageCodePoint(b, static_cast<std::uint8_t>(byte));
        if (x != y) {
            differences[byte] = {x.value_or(kPythonNone), y.value_or(kPythonNone)};
        }
    }
    return differences;
}

// IBM's country extended EBCDIC pages each arrange the same 256 characters, those of
// ISO 8859-1; the euro pages put the euro sign in place of the currency sign. glibc takes
// code page 285's 0xA1 as the overline, where the others hold the macron.
TEST(NamedPages, EbcdicPagesHoldTheLatin1Characters) {
    std::set<char32_t> latin1;
    for (char32_t c = 0; c <= 0xFF; ++c) {
        latin1.insert(c);
    }
    std::set<char32_t> euro = latin1;
    euro.erase(U'\u00A4');
    euro.insert(U'\u20AC');
    std::set<char32_t> uk = latin1;
    uk.erase(U'\u00AF');
    uk.insert(U'\u203E');
    for (const CodePage& page : CodePages()) {
        // The mixed pages' single bytes are Katakana, Hangul or Chinese pages' own.
        if (page.family != PageFamily::ebcdic || page.dbcs != nullptr) {
            continue;
        }
        const bool euroPage = page.name.size() == 4 && page.name.starts_with("114");
        const std::set<char32_t>& expected = euroPage ? euro : page.name == "285" ? uk : latin1;
        EXPECT_EQ(Repertoire(page), expected) << page.name;
    }
}

// Code pages 1140 to 1149 are 037, 273, 277, 278, 280, 284, 285, 297, 500 and 871 with the euro
// sign where the currency sign was: 0x9F, or 0x5A in the Danish, Norwegian, Finnish and Swedish
// pages. 858 is 850 with the euro sign for the dotless i at 0xD5.
// glibc's 278 and 871 also differ from their euro updates in two bytes each, where IBM's
// published chart of 278 agrees with 1143 (0x71 the backslash, 0xE0 E acute): the program's
// 278 and 871 follow glibc there until someone decides to follow IBM's charts instead.
TEST(NamedPages, EuroPagesAreTheirBasePagesWithTheEuro) {
    using Change = std::map<int, std::pair<char32_t, char32_t>>;
    const Change at9F = {{0x9F, {U'\u00A4', U'\u20AC'}}};
    const Change at5A = {{0x5A, {U'\u00A4', U'\u20AC'}}};
    // glibc's 285 has the overline at 0xA1 (see above), its 1146 the macron.
    const Change uk = {{0x9F, {U'\u00A4', U'\u20AC'}}, {0xA1, {U'\u203E', U'\u00AF'}}};
    const Change se = {
        {0x5A, {U'\u00A4', U'\u20AC'}}, {0x71, {U'\u00C9', U'\\'}}, {0xE0, {U'\\', U'\u00C9'}}};
    const Change is = {{0x4A, {U'\u00FE', U'\u00DE'}},
                       {0x9F, {U'\u00A4', U'\u20AC'}},
                       {0xC0, {U'\u00DE', U'\u00FE'}}};
    const struct {
        PageFamily family;
        std::string_view base;
        std::string_view euro;
        Change change;
    } cases[] = {
        {PageFamily::ebcdic, "037", "1140", at9F},
        {PageFamily::ebcdic, "273", "1141", at9F},
        {PageFamily::ebcdic, "277", "1142", at5A},
        {PageFamily::ebcdic, "278", "1143", se},
        {PageFamily::ebcdic, "280", "1144", at9F},
        {PageFamily::ebcdic, "284", "1145", at9F},
        {PageFamily::ebcdic, "285", "1146", uk},
        {PageFamily::ebcdic, "297", "1147", at9F},
        {PageFamily::ebcdic, "500", "1148", at9F},
        {PageFamily::ebcdic, "871", "1149", is},
        {PageFamily::oem, "850", "858", {{0xD5, {U'\u0131', U'\u20AC'}}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Differences(Page(c.family, c.base), Page(c.family, c.euro)), c.change)
            << c.base << " and " << c.euro;
    }
}

// Code page 1047, the one of z/OS UNIX, is 037 with six characters moved: the brackets, the
// circumflex and the not sign, Y acute and the diaeresis.
TEST(NamedPages, Page1047Is037WithSixCharactersMoved) {
    const std::map<int, std::pair<char32_t, char32_t>> moved = {
        {0x5F, {U'\u00AC', U'^'}}, {0xAD, {U'\u00DD', U'['}}, {0xB0, {U'^', U'\u00AC'}},
        {0xBA, {U'[', U'\u00DD'}}, {0xBB, {U']', U'\u00A8'}}, {0xBD, {U'\u00A8', U']'}},
    };
    EXPECT_EQ(Differences(Ebcdic("037"), Ebcdic("1047")), moved);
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
        // Finnish and Swedish, from the published chart of 278 and its euro update 1143.
        {PageFamily::ebcdic, "278", U'\u00A7', 0x4A},
        {PageFamily::ebcdic, "278", U'\u00A4', 0x5A},
        {PageFamily::ebcdic, "278", U'\u00C5', 0x5B},
        {PageFamily::ebcdic, "278", U'\u00F6', 0x6A},
        {PageFamily::ebcdic, "278", U'\u00E9', 0x79},
        {PageFamily::ebcdic, "278", U'\u00C4', 0x7B},
        {PageFamily::ebcdic, "278", U'\u00D6', 0x7C},
        {PageFamily::ebcdic, "278", U']', 0x9F},
        {PageFamily::ebcdic, "278", U'\u00E4', 0xC0},
        {PageFamily::ebcdic, "278", U'\u00E5', 0xD0},
        {PageFamily::ebcdic, "1143", U'\u20AC', 0x5A},
        // 0xA1, the tilde of 037, in the national pages.
        {PageFamily::ebcdic, "273", U'\u00DF', 0xA1},
        {PageFamily::ebcdic, "277", U'\u00FC', 0xA1},
        {PageFamily::ebcdic, "278", U'\u00FC', 0xA1},
        {PageFamily::ebcdic, "280", U'\u00EC', 0xA1},
        {PageFamily::ebcdic, "297", U'\u00A8', 0xA1},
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

// Byte -> character -> byte for every byte of every page, and the other way round. A mixed
// page leaves bytes without a character: its shift codes and bytes it does not define.
TEST(NamedPages, EveryByteRoundTrips) {
    for (const CodePage& page : CodePages()) {
        std::set<char32_t> characters;
        for (int b = 0; b < 256; ++b) {
            SCOPED_TRACE(testing::Message() << page.name << " 0x" << std::hex << b);
            const auto byte = static_cast<std::uint8_t>(b);
            const std::optional<char32_t> c = PageCodePoint(page, byte);
            if (page.dbcs != nullptr && !c) {
                continue;
            }
            ASSERT_TRUE(c.has_value());
            EXPECT_TRUE(characters.insert(*c).second) << "two bytes share a character";
            EXPECT_EQ(PageByte(page, *c), byte);
        }
    }
}

// Reading text back finds only the page's own characters, over the whole Basic Multilingual
// Plane, and each at the byte that shows it.
TEST(NamedPages, OnlyThePagesCharactersHaveBytes) {
    for (const CodePage& page : CodePages()) {
        const std::set<char32_t> own = Repertoire(page);
        int accepted = 0;
        for (char32_t c = 0; c <= 0xFFFF; ++c) {
            const std::optional<std::uint8_t> byte = PageByte(page, c);
            if (byte.has_value()) {
                ++accepted;
                EXPECT_EQ(PageCodePoint(page, *byte), c)
                    << page.name << " U+" << std::hex << int(c);
            }
        }
        EXPECT_EQ(accepted, static_cast<int>(own.size())) << page.name;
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
    const CodePage page{"test", "TEST", PageFamily::oem, &unicode, &codes, &bytes, nullptr};
    EXPECT_EQ(PageCodePoint(page, 0x41), U'A');
    EXPECT_EQ(PageCodePoint(page, 0x80), std::nullopt);
    EXPECT_EQ(PageCodePoint(page, 0xFF), std::nullopt);
    EXPECT_EQ(PageByte(page, U'A'), 0x41);
    EXPECT_EQ(PageByte(page, U'\u0080'), std::nullopt);
    EXPECT_EQ(PageByte(page, kNoCharacter16), std::nullopt);
}

}  // namespace
