#include "convert/char_views.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "convert/code_page.h"
#include "convert/code_tables.h"

using namespace tavrel::convert;

namespace {

// n zero placeholders (Ø).
std::string Z(std::size_t n) {
    return std::string(n, '\xD8');
}

// head followed by n zero placeholders; appended, since g++ 12 warns falsely on "x" + string.
std::string Lead(std::string head, std::size_t n) {
    return head.append(n, '\xD8');
}

std::string Character(char c) {
    return std::string("character '") + c + "'";
}

// ---- ANSI and OEM views ----

TEST(AnsiInfo, DescribesEveryByteByItsRange) {
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << b);
        const CString info = AnsiInfo(static_cast<std::uint8_t>(b));
        if (b <= 0x20) {
            EXPECT_EQ(info, FindAsciiControlName(static_cast<std::uint8_t>(b)));
            EXPECT_NE(info.find(" - "), std::string::npos);
        } else if (b <= 0x7E) {
            EXPECT_EQ(info, Character(static_cast<char>(b)));
        } else if (b == 0x7F) {
            EXPECT_EQ(info, "DEL - Delete");
        } else {
            EXPECT_EQ(info, "not defined");
        }
    }
    EXPECT_EQ(AnsiInfo(0x00), "NUL - Null");
    EXPECT_EQ(AnsiInfo(0x0D), "CR - Carriage Return");
    EXPECT_EQ(AnsiInfo(0x20), "SP - Space");
    EXPECT_EQ(AnsiInfo('%'), "character '%'");
}

struct CharFieldCase {
    std::uint64_t value;
    bool oem;
    std::string expected;
};

TEST(CharField, ShowsEachByteAtItsPosition) {
    const CharFieldCase cases[] = {
        {0, false, Z(8)},
        // OEM 0x9D is Ø in code page 850, so both views show the same placeholders.
        {0, true, Z(8)},
        {0x41, false, Z(7) + "A"},
        {0x41, true, Z(7) + "A"},
        {0x4142, false, Z(6) + "AB"},
        {0x4142, true, Z(6) + "AB"},
        {0x4142434445464748, false, "ABCDEFGH"},
        {0x00FF00FF00FF00FF, false, "\xD8\xFF\xD8\xFF\xD8\xFF\xD8\xFF"},
        {0x8000000000000000, false, Lead("\x80", 7)},
        {0x20, false, Z(7) + " "},
        {0xC4, false, Z(7) + "\xC4"},
        {0xD8, false, Z(8)},
        {0x9D, false, Z(7) + "\x9D"},
        // Bytes of the OEM view are OEM codes shown as ANSI: 84 is ä, 8E is Ä, E1 is ß.
        {0x84, true, Z(7) + "\xE4"},
        {0x8E, true, Z(7) + "\xC4"},
        {0xE1, true, Z(7) + "\xDF"},
        {0x8000000000000000, true, Lead("\xC7", 7)},
        {0xCF00000000000000, true, Lead("\xA4", 7)},
    };
    for (const CharFieldCase& tc : cases) {
        SCOPED_TRACE(testing::Message()
                     << std::hex << "value 0x" << tc.value << (tc.oem ? " OEM" : " ANSI"));
        EXPECT_EQ(CharField(tc.value, tc.oem), tc.expected);
    }
}

// A control code in byte 0 becomes the ANSI marker ¤ in both views, set after the OEM
// conversion; NUL keeps its placeholder and the space shows as itself.
TEST(CharField, MarksOnlyByteZeroWhenItIsAControlCode) {
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(testing::Message() << "byte 0 = 0x" << std::hex << b);
        const std::uint64_t value = 0x4100000000000000 | static_cast<std::uint64_t>(b);
        const bool marked = (b >= 0x01 && b <= 0x1F) || b == 0x7F;
        const CString ansi = CharField(value, false);
        const CString oem = CharField(value, true);
        ASSERT_EQ(ansi.size(), 8u);
        ASSERT_EQ(oem.size(), 8u);
        EXPECT_EQ(ansi.substr(0, 7), Lead("A", 6));
        EXPECT_EQ(oem.substr(0, 7), Lead("A", 6));
        if (marked) {
            EXPECT_EQ(ansi[7], '\xA4');
            EXPECT_EQ(oem[7], '\xA4');
        } else if (b == 0) {
            EXPECT_EQ(ansi[7], '\xD8');
            EXPECT_EQ(oem[7], '\xD8');
        } else {
            EXPECT_EQ(ansi[7], static_cast<char>(b));
            EXPECT_EQ(oem[7], static_cast<char>(OemToAnsiByte(static_cast<std::uint8_t>(b))));
        }
    }
    EXPECT_EQ(CharField(0x0101010101010101, false), std::string(7, '\x01') + "\xA4");
    EXPECT_EQ(CharField(0x0101010101010101, true), std::string(7, '\x01') + "\xA4");
}

struct CharsValueCase {
    std::string view;
    std::uint64_t expected;
};

TEST(CharsValue, FirstCharacterIsTheMostSignificantByte) {
    const CharsValueCase cases[] = {
        {"", 0},
        {"A", 0x41},
        {"AB", 0x4142},
        {Z(8), 0xD8D8D8D8D8D8D8D8},
        {Z(7) + "B", 0xD8D8D8D8D8D8D842},
        {"\x01\xFF", 0x01FF},
        {std::string(8, '\xFF'), 0xFFFFFFFFFFFFFFFF},
        {"\x80\x81", 0x8081},
        {std::string("A\0B", 3), 0x410042},
        // Only the first eight characters count.
        {"ABCDEFGHI", 0x4142434445464748},
    };
    for (const CharsValueCase& tc : cases) {
        SCOPED_TRACE("view \"" + tc.view + "\"");
        EXPECT_EQ(CharsValue(tc.view), tc.expected);
    }
}

TEST(CharsValue, ReadsBackWhatCharFieldShows) {
    // No zero byte and no control code in byte 0: those are shown as placeholder or marker.
    for (std::uint64_t v : {0x4142434445464748ull, 0xFFFDFCFBFAF9F8F7ull, 0x8081828384858687ull,
                            0x0102030405060720ull, 0x9D9D9D9D9D9D9DD8ull}) {
        SCOPED_TRACE(testing::Message() << "value 0x" << std::hex << v);
        EXPECT_EQ(CharsValue(CharField(v, false)), v);
        // The OEM view is read after converting its ANSI text back to OEM codes.
        CString oem = CharField(v, true);
        AnsiToOem(oem);
        EXPECT_EQ(CharsValue(oem), v);
    }
}

TEST(CharsValue, PlaceholdersReadAsTheirCodesNotAsZero) {
    CString oem = CharField(0x41, true);
    AnsiToOem(oem);
    EXPECT_EQ(CharsValue(oem), 0x9D9D9D9D9D9D9D41u);
    EXPECT_EQ(CharsValue(CharField(0x41, false)), 0xD8D8D8D8D8D8D841u);
}

// ---- EBCDIC view ----

struct EbcdicFromValueCase {
    std::uint64_t value;
    int decMode;  // the decimal-mode list's index
    std::string text;
    std::string info;
};

TEST(EbcdicFromValue, ShowsTranslatedBytesPlaceholdersAndMarker) {
    const EbcdicFromValueCase cases[] = {
        {0, 0, Z(8), "NUL - Null"},
        {0xC1C2C3C4C5C6C7C8, 0, "ABCDEFGH", "character 'H'"},
        {0x25, 0, Z(7) + "\xA4", "LF - Line Feed"},
        {0x04, 0, Z(7) + "\xA4", "PF - Punch Off"},
        {0x37, 0, Z(7) + "\xA4", "EOT - End Of Transmission"},
        {0x15, 0, Z(7) + "\xA4", "NL - New Line"},
        {0x0D, 0, Z(7) + "\xD7", "not defined"},
        {0x40, 0, Z(7) + " ", "SP - Space"},
        {0x50, 0, Z(7) + "&", "character '&'"},
        {0x60, 0, Z(7) + "-", "character '-'"},
        {0x6D, 0, Z(7) + "-", "character '-'"},
        {0x7D, 0, Z(7) + "\xB4", "character '\xB4'"},
        {0x5F, 0, Z(7) + "\xAC", "character '\xAC'"},
        {0xA1, 0, Z(7) + "\xD7", "not defined"},
        {0xE1, 0, Z(7) + "\xD7", "not defined"},
        {0xFF, 0, Z(7) + "\xD7", "not defined"},
        // Only byte 0 gets the marker; a control elsewhere shows its character.
        {0x2500000000000000, 0, Lead("\x0A", 7), "NUL - Null"},
        {0x00F100F200F300F4, 0,
         "\xD8"
         "1\xD8"
         "2\xD8"
         "3\xD8"
         "4",
         "character '4'"},
        // Decimal mode 2 reads every byte as zoned: F0 to F9 are the digits.
        {0, 2, "00000000", "character '0'"},
        {0x41, 2, "00000001", "character '1'"},
        {0x25, 2, "00000005", "character '5'"},
        {0x0102030405060709, 2, "12345679", "character '9'"},
        {0xFA, 2, "0000000\xD7", "not defined"},
        {0x3C, 2, "0000000\xD7", "not defined"},
        // Any other mode leaves the bytes as they are.
        {0x41, 1, Z(7) + "\xD7", "not defined"},
        {0x41, 3, Z(7) + "\xD7", "not defined"},
        {0x41, -2, Z(7) + "\xD7", "not defined"},
    };
    for (const EbcdicFromValueCase& tc : cases) {
        SCOPED_TRACE(testing::Message()
                     << std::hex << "value 0x" << tc.value << " mode " << tc.decMode);
        const EbcdicView view = EbcdicFromValue(tc.value, ModeOfIndex(tc.decMode));
        EXPECT_EQ(view.text, tc.text);
        EXPECT_EQ(view.info, tc.info);
    }
}

// The description table of byte 0, row by row, independent of the code tables.
struct EbcdicRow {
    int first;
    int last;
    std::optional<std::string> text;  // nothing: the translated character is formatted
};

const EbcdicRow kEbcdicRows[] = {
    {0x00, 0x00, "NUL - Null"},
    {0x01, 0x03, "not defined"},
    {0x04, 0x04, "PF - Punch Off"},
    {0x05, 0x05, "HT - Horizontal Tabulation"},
    {0x06, 0x06, "LC - Lower Case"},
    {0x07, 0x07, "DEL - Delete"},
    {0x08, 0x13, "not defined"},
    {0x14, 0x14, "RES - Sonderfolgenende"},
    {0x15, 0x15, "NL - New Line"},
    {0x16, 0x16, "BS - Backspace"},
    {0x17, 0x17, "IL - Leerlauf"},
    {0x18, 0x23, "not defined"},
    {0x24, 0x24, "BYP"},
    {0x25, 0x25, "LF - Line Feed"},
    {0x26, 0x26, "EOB - End Of Block"},
    {0x27, 0x27, "PRE - Bed.\xE4nderung der 2 Folgez."},
    {0x28, 0x29, "not defined"},
    {0x2A, 0x2A, "SM - Betriebsart\xE4nderung"},
    {0x2B, 0x33, "not defined"},
    {0x34, 0x34, "PN - Punch On"},
    {0x35, 0x35, "RS - Reader Stop"},
    {0x36, 0x36, "UC - Upper Case"},
    {0x37, 0x37, "EOT - End Of Transmission"},
    {0x38, 0x3F, "not defined"},
    {0x40, 0x40, "SP - Space"},
    {0x41, 0x49, "not defined"},
    {0x4A, 0x4F, std::nullopt},
    {0x50, 0x50, "character '&'"},
    {0x51, 0x59, "not defined"},
    {0x5A, 0x5F, std::nullopt},
    {0x60, 0x60, "character '-'"},
    {0x61, 0x61, "character '/'"},
    {0x62, 0x69, "not defined"},
    {0x6A, 0x6F, std::nullopt},
    {0x70, 0x79, "not defined"},
    {0x7A, 0x7F, std::nullopt},
    {0x80, 0x80, "not defined"},
    {0x81, 0x89, std::nullopt},
    {0x8A, 0x90, "not defined"},
    {0x91, 0x99, std::nullopt},
    {0x9A, 0xA1, "not defined"},
    {0xA2, 0xA9, std::nullopt},
    {0xAA, 0xC0, "not defined"},
    {0xC1, 0xC9, std::nullopt},
    {0xCA, 0xD0, "not defined"},
    {0xD1, 0xD9, std::nullopt},
    {0xDA, 0xE1, "not defined"},
    {0xE2, 0xE9, std::nullopt},
    {0xEA, 0xEF, "not defined"},
    {0xF0, 0xF0, "character '0'"},
    {0xF1, 0xF9, std::nullopt},
    {0xFA, 0xFF, "not defined"},
};

// The formatted rows by their hex digits alone.
bool FormatsTranslatedCharacter(int e) {
    const int high = e >> 4;
    const int low = e & 0xF;
    if (high >= 0x4 && high <= 0x7) {
        return low >= 0xA;
    }
    const bool highOk = high == 0x8 || high == 0x9 || high == 0xA || high >= 0xC;
    return highOk && low >= 1 && low <= 9 && e != 0xA1 && e != 0xE1;
}

TEST(EbcdicInfo, DescribesAll256BytesByTheTable) {
    int covered = 0;
    for (const EbcdicRow& row : kEbcdicRows) {
        for (int e = row.first; e <= row.last; ++e, ++covered) {
            SCOPED_TRACE(testing::Message() << "EBCDIC 0x" << std::hex << e);
            ASSERT_EQ(e, covered) << "rows must be contiguous";
            const auto byte = static_cast<std::uint8_t>(e);
            EXPECT_EQ(row.text.has_value(), !FormatsTranslatedCharacter(e));
            if (row.text) {
                EXPECT_EQ(EbcdicInfo(byte), *row.text);
            } else {
                ASSERT_NE(EbcdicToAscii[byte], 0);
                EXPECT_EQ(EbcdicInfo(byte), Character(static_cast<char>(EbcdicToAscii[byte])));
            }
        }
    }
    EXPECT_EQ(covered, 256);
}

// Outside the names, a byte is a character exactly when EbcdicToAscii has one for it.
TEST(EbcdicInfo, UnnamedBytesAreCharactersExactlyWhenTranslatable) {
    for (int e = 0; e < 256; ++e) {
        const auto byte = static_cast<std::uint8_t>(e);
        if (FindEbcdicControlName(byte) != nullptr) {
            continue;
        }
        SCOPED_TRACE(testing::Message() << "EBCDIC 0x" << std::hex << e);
        EXPECT_EQ(FormatsTranslatedCharacter(e), EbcdicToAscii[byte] != 0);
        EXPECT_EQ(EbcdicInfo(byte) == "not defined", EbcdicToAscii[byte] == 0);
    }
}

TEST(EbcdicMarker, MarksExactlyTheSeventeenControlCodes) {
    const std::set<int> marked = {0x04, 0x05, 0x06, 0x07, 0x14, 0x15, 0x16, 0x17, 0x24,
                                  0x25, 0x26, 0x27, 0x2A, 0x34, 0x35, 0x36, 0x37};
    for (int e = 0; e < 256; ++e) {
        SCOPED_TRACE(testing::Message() << "EBCDIC 0x" << std::hex << e);
        const auto byte = static_cast<std::uint8_t>(e);
        EXPECT_EQ(EbcdicMarker(byte), marked.count(e) == 1);
        const CString text = EbcdicFromValue(byte, DecMode::kBinary).text;
        EXPECT_EQ(text[7] == '\xA4', marked.count(e) == 1);
    }
}

struct EbcdicValueCase {
    std::string view;
    std::uint64_t value;
    std::string info;  // "previous" when the description must stay as it was
};

TEST(EbcdicValue, TranslatesEachCharacterAndDescribesTheLastOne) {
    const EbcdicValueCase cases[] = {
        {"(", 0x4D, "character '('"},
        {"[", 0x00, "character '['"},
        {"abc", 0x818283, "character 'c'"},
        {"-", 0x6D, "character '-'"},
        {"`", 0x7D, "character '`'"},
        {"\r", 0x15, "character '\r'"},
        {"1\xE4", 0xF100, "character '\xE4'"},
        {"ABCDEFGH", 0xC1C2C3C4C5C6C7C8, "character 'H'"},
        {"\xD8"
         "A",
         0xC1, "character 'A'"},
        {std::string(1, '\0'), 0x00, std::string("character '\0'", 13)},
        // A placeholder or nothing last leaves the description alone.
        {"A\xD8", 0xC100, "previous"},
        {"A\xD7", 0xC100, "previous"},
        {"", 0, "previous"},
        {Z(8), 0, "previous"},
        // Only the first eight characters count, and none of them is the last one.
        {"ABCDEFGHI", 0xC1C2C3C4C5C6C7C8, "previous"},
    };
    for (const EbcdicValueCase& tc : cases) {
        SCOPED_TRACE("view \"" + tc.view + "\"");
        CString info = "previous";
        EXPECT_EQ(EbcdicValue(tc.view, info), tc.value);
        EXPECT_EQ(info, tc.info);
    }
}

TEST(EbcdicValue, ReadsBackWhatEbcdicFromValueShows) {
    // Bytes that translate both ways, no zero byte and no marked byte 0.
    for (std::uint64_t v : {0xC1C2C3C4C5C6C7C8ull, 0xF0F1F2F3F4F5F6F9ull, 0x818283848586874Dull,
                            0x4A4B4C4E4F5A5B5Cull, 0x5E5F6A6B6C6E6F7Aull}) {
        SCOPED_TRACE(testing::Message() << "value 0x" << std::hex << v);
        const EbcdicView shown = EbcdicFromValue(v, DecMode::kBinary);
        CString info = "previous";
        EXPECT_EQ(EbcdicValue(shown.text, info), v);
        EXPECT_EQ(info, shown.info);
    }
}

}  // namespace
