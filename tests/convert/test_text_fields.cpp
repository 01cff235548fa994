#include <gtest/gtest.h>

#include <string>

using namespace std::string_literals;

#include "field_test_util.h"

namespace {

using namespace field_test;

DecodeOptions Page(const char* name, Trim trim = Trim::kBoth) {
    DecodeOptions options;
    options.ebcdicPage = FindCodePage(PageFamily::ebcdic, name).page;
    options.trim = trim;
    return options;
}

DecodeOptions AsciiTrim(Trim trim) {
    DecodeOptions options = Ascii();
    options.trim = trim;
    return options;
}

TEST(TextField, TrimsSpacesAndNulAtTheEndsOnly) {
    const FieldSpec spec = Text(8);
    const char* hex = "0040C1400DC24000";  // NUL, space, A, space, CR, B, space, NUL
    EXPECT_EQ(Read(spec, hex, Page("037", Trim::kBoth)), "A \rB");
    EXPECT_EQ(Read(spec, hex, Page("037", Trim::kLeft)), "A \rB \0"s);
    EXPECT_EQ(Read(spec, hex, Page("037", Trim::kRight)), "\0 A \rB"s);
    EXPECT_EQ(Read(spec, hex, Page("037", Trim::kNone)), "\0 A \rB \0"s);
    EXPECT_EQ(Read(Text(3), "404040", Page("037")), "");
    EXPECT_EQ(Read(Text(3), "000000", Page("037", Trim::kLeft)), "");
    EXPECT_EQ(Read(Text(4), "20412009", AsciiTrim(Trim::kBoth)), "A \t");
    EXPECT_EQ(Read(Text(4), "40C1C240", AsciiTrim(Trim::kBoth)), "@\xC3\x81\xC3\x82@");
}

// In a page of double-byte text, an empty shift-out/shift-in pair reads as nothing, so padding
// beyond it is padding: the text reads the same as what it writes back, which has no such pair.
TEST(TextField, PaddingIsTrimmedThroughAnEmptyShiftPair) {
    struct Case {
        const char* hex;
        Trim trim;
        std::string text;
    };
    const Case cases[] = {
        {"C1000E0F4040", Trim::kRight, "A"},     {"C1000E0F4040", Trim::kBoth, "A"},
        {"0E0F40C1400E0F", Trim::kBoth, "A"},    {"0E0F40C1", Trim::kLeft, "A"},
        {"C1000E0F4040", Trim::kNone, "A\0  "s}, {"C10E0F0E0F", Trim::kRight, "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hex);
        const FieldSpec spec = Text(std::string_view(c.hex).size() / 2);
        const std::string text = Read(spec, c.hex, Page("930", c.trim));
        EXPECT_EQ(text, c.text);
        // What is written is padded on the right: the trims of the right end read it back alike.
        if (c.trim == Trim::kRight || c.trim == Trim::kBoth) {
            EXPECT_EQ(Read(spec, Write(spec, text, Page("930", c.trim)), Page("930", c.trim)),
                      text);
        }
    }
    // In a page without double-byte text the shift codes are characters of their own.
    EXPECT_EQ(Read(Text(4), "C10E0F40", Page("037", Trim::kRight)), "A\x0E\x0F");
}

TEST(TextField, EbcdicPagesDiffer) {
    // 0xAD and 0xBD are '[' and ']' in 1047, 'Ý' and '¨' in 037; 0x5A is '!' in 037, 'Ü' in 273.
    EXPECT_EQ(Read(Text(2), "ADBD", Page("1047")), "[]");
    EXPECT_EQ(Read(Text(2), "ADBD", Page("037")), "\xC3\x9D\xC2\xA8");
    EXPECT_EQ(Read(Text(2), "ADBD"), "\xC3\x9D\xC2\xA8");  // no page given: 037
    EXPECT_EQ(Read(Text(1), "5A", Page("273")), "\xC3\x9C");
    EXPECT_EQ(Read(Text(1), "9F", Page("1140")), "\xE2\x82\xAC");
    EXPECT_EQ(Write(Text(4), "[]", Page("1047")), "ADBD4040");
    EXPECT_EQ(Write(Text(4), "[]", Page("037")), "BABB4040");
    EXPECT_EQ(Write(Text(2), "\xE2\x82\xAC", Page("1140")), "9F40");
    EXPECT_EQ(Write(Text(2), "\xE2\x82\xAC", Page("037")),
              "refused: is a character the code page does not hold @1");
    EXPECT_EQ(Write(Text(2), "ABC", Page("037")),
              "refused: is one character more than the field holds @3");
    EXPECT_EQ(Write(Text(2), "A\xFF", Page("037")), "refused: is no UTF-8 character @2");
}

TEST(TextField, AsciiBytesAboveSevenBitsAreLatin1) {
    DecodeOptions none = AsciiTrim(Trim::kNone);
    EXPECT_EQ(Read(Text(3), "E98041", none),
              "\xC3\xA9\xC2\x80"
              "A");
    EXPECT_EQ(Write(Text(3),
                    "\xC3\xA9\xC2\x80"
                    "A",
                    none),
              "E98041");
    EXPECT_EQ(Write(Text(3), "\xE2\x82\xAC", none),
              "refused: is a character the code page does not hold @1");
    for (unsigned b = 0; b < 256; ++b) {
        const std::string hex = Hex(std::string(1, static_cast<char>(b)));
        EXPECT_EQ(Write(Text(1), Read(Text(1), hex, none), none), hex);
    }
}

struct EditedCase {
    const char* picture;
    std::size_t length;
    const char* value;
    const char* text;  // what the field shows (ASCII)
};

// Each picture writes the value as this text, and the text reads back as the value.
TEST(EditedField, PicturesWrittenAndReadBack) {
    const EditedCase cases[] = {
        {"99999.99", 8, "123.45", "00123.45"},
        {"ZZZZZ9.99-", 10, "-12.50", "    12.50-"},
        {"ZZZZZ9.99-", 10, "12.50", "    12.50 "},
        {"ZZZZZ9.99-", 10, "0.00", "     0.00 "},
        {"ZZZZZZ9-", 8, "-1234", "   1234-"},
        {"+99999999", 9, "-12345678", "-12345678"},
        {"+99999999", 9, "12345678", "+12345678"},
        {"999999.99CR", 11, "-1.50", "000001.50CR"},
        {"999999.99CR", 11, "1.50", "000001.50  "},
        {"999999.99DB", 11, "-1.50", "000001.50DB"},
        {"ZZ,ZZ9.99", 9, "1234.50", " 1,234.50"},
        {"ZZ,ZZ9.99", 9, "34.50", "    34.50"},
        {"$$,$$9.99CR", 11, "-12.00", "   $12.00CR"},
        {"$$,$$9.99", 9, "1234.50", "$1,234.50"},
        {"----9", 5, "-12", "  -12"},
        {"++++9", 5, "12", "  +12"},
        {"***,**9.99", 10, "12.50", "*****12.50"},
        {"99B99B99", 8, "123456", "12 34 56"},
        {"99/99/99", 8, "311299", "31/12/99"},
        // Insertion zeros are no digits of the number.
        {"99/99B00", 8, "1234", "12/34 00"},
        {"ZZ0ZZ9", 6, "1234", " 10234"},
        {"9000.99", 7, "1.50", "1000.50"},
        {"-999.99", 7, "-1.50", "-001.50"},
        {"ZZZ.ZZ", 6, "0.05", "   .05"},
        {"ZZZ.ZZ", 6, "0.00", "      "},
        {"ZZZV99", 5, "1.50", "  150"},
    };
    for (const EditedCase& c : cases) {
        const std::string picture = c.picture;
        const FieldSpec spec = Edited(picture, c.length, picture == "ZZZV99" ? 2 : 0);
        const std::string hex = Hex(c.text);
        EXPECT_EQ(Write(spec, c.value, Ascii()), hex) << c.picture << ' ' << c.value;
        const std::string back = Read(spec, hex, Ascii());
        if (std::string(c.text).find_first_of("0123456789") == std::string::npos) {
            EXPECT_EQ(back, "null: shows no number @0") << c.picture;
        } else {
            EXPECT_EQ(back, c.value) << c.picture << " '" << c.text << "'";
        }
    }
}

struct ShownCase {
    const char* text;
    const char* value;  // or "null: why @place"
};

TEST(EditedField, ReadsTheNumberAnyTextShows) {
    const ShownCase cases[] = {
        {"  -12.50", "-12.50"},
        {"  +12.50", "12.50"},
        {"12.50-  ", "-12.50"},
        {"12.50+  ", "12.50"},
        {"  12.50CR", "-12.50"},
        {"  12.50DB", "-12.50"},
        {"1,234.5 ", "1234.5"},
        {" $1,234 ", "1234"},
        {"**1234.00", "1234.00"},
        {"12/31/99", "123199"},
        {"000.05  ", "0.05"},
        {"  -0.00 ", "0.00"},
        {"        ", "null: shows no number @0"},
        {"   -    ", "null: shows no number @0"},
        {" 12.5.0 ", "null: is a second decimal point @6"},
        {"-12.50- ", "null: has a second sign @7"},
        {"-12.50CR", "null: has a second sign @7"},
        {" 12A50  ", "null: is no character of an edited number @4"},
        {"1 2 3   ", "123"},
    };
    for (const ShownCase& c : cases) {
        const std::string text = c.text;
        EXPECT_EQ(Read(Edited("", text.size()), Hex(text), Ascii()), c.value)
            << '"' << c.text << '"';
    }
    // EBCDIC: the text in the page's characters.
    EXPECT_EQ(Read(Edited("", 6), "4040F14BF560"), "-1.5");
    EXPECT_EQ(Read(Edited("", 4), "F1F200F3"), "null: is no character of an edited number @3");
    // No point in the text: the picture's implied decimals.
    EXPECT_EQ(Read(Edited("", 4, 2), Hex(" 150"), Ascii()), "1.50");
}

TEST(EditedField, RefusesWhatThePictureCannotShow) {
    EXPECT_EQ(Write(Edited("ZZ9.99", 6), "1000", Ascii()),
              "refused: more digits than the field holds @0");
    EXPECT_EQ(Write(Edited("ZZ9.99", 6), "1.234", Ascii()),
              "refused: more decimals than the field has @5");
    EXPECT_EQ(Write(Edited("ZZ9.99", 6), "-1", Ascii()),
              "refused: is a negative value for a picture without a sign @1");
    EXPECT_EQ(Write(Edited("ZZ9.99", 5), "1", Ascii()),
              "refused: has a picture whose width is not the field's @0");
    EXPECT_EQ(Write(Edited("XX9", 3), "1", Ascii()),
              "refused: has a picture character this program does not write @0");
    EXPECT_EQ(Write(Edited("ZZ9.99-", 7), "-1.5"), "4040F14BF5F060");
}

}  // namespace
