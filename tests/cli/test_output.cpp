/*
 * Checks how the command line prints one 64-bit value: AppendJson's one-line JSON object,
 * WriteOnly's single group with NoFieldReason's refusal text, and AppendBlock's multi-line block.
 * Each case wraps the value in a ShownValue with its sign and mode selections and prints it
 * through a ShownGroups built from the chosen code pages. Expected groups are recomputed with
 * Digits and plain shifts, not taken from the code under test, so group widths and order are
 * checked against arithmetic. JsonOf parses the line with nlohmann::json, while tests that check
 * escaping read the raw text from JsonLine.
 */
#include <gtest/gtest.h>

#include <bitset>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "cli/names.h"
#include "cli/output.h"
#include "cli/shown.h"
#include "convert/char_views.h"
#include "convert/decimal.h"
#include "convert/named_pages.h"
#include "convert/numeric_groups.h"

using namespace tavrel::convert;
using namespace tavrel::cli;

namespace {

using tavrel::cli::Reading;
using tavrel::cli::ViewPages;

using namespace std::string_literals;

// Remainders are inserted at the front, so digits come out most significant first. The do-while
// yields "0" for zero. The pad is width minus length, clamped by min to zero, so a longer text is
// never cut. Example: Digits(5, 8, 3) builds "5" and pads it to "005".
std::string Digits(std::uint64_t number, int base, std::size_t width) {
    std::string text;
    do {
        text.insert(text.begin(), "0123456789ABCDEF"[number % static_cast<unsigned>(base)]);
        number /= static_cast<unsigned>(base);
    } while (number != 0);
    return std::string(width - std::min(width, text.size()), '0') + text;
}

// The defaults are the plain selection: unsigned, mode Binary and no code pages. The raw line,
// newline included, is returned so that tests can see escapes that parsing would undo.
std::string JsonLine(std::uint64_t value, DecSign sign = DecSign::kUnsigned,
                     DecMode mode = DecMode::kBinary, ViewPages pages = {}) {
    const ShownGroups groups(pages);
    std::string line;
    AppendJson(line, groups, ShownValue{value, sign, mode});
    return line;
}

nlohmann::json JsonOf(std::uint64_t value, DecSign sign = DecSign::kUnsigned,
                      DecMode mode = DecMode::kBinary, ViewPages pages = {}) {
    const std::string line = JsonLine(value, sign, mode, pages);
    // find returns the first newline, so only a newline that is also the last byte passes as the
    // one line per value.
    EXPECT_EQ(line.find('\n'), line.size() - 1) << "one line per value";
    return nlohmann::json::parse(line);
}

TEST(JsonLine, HasExactlyTheKeysInOrderWithTheirSizes) {
    // ordered_json keeps keys in the order they were parsed, so the key order can be compared;
    // plain json would sort them.
    const nlohmann::ordered_json json = nlohmann::ordered_json::parse(JsonLine(0x0123456789ABCDEF));
    std::vector<std::string> keys;
    for (const auto& item : json.items()) {
        keys.push_back(item.key());
    }
    // Every key of the table once, in the table's order.
    EXPECT_EQ(keys, (std::vector<std::string>(std::begin(kKeyNames), std::end(kKeyNames))));
    // The groups are eight bytes of bin, three oct groups (6+8+8 = 22 digits), four dec groups
    // (2+6+6+6 = 20 digits) and two hex halves of 8 digits.
    EXPECT_EQ(json["bin"].size(), 8U);
    EXPECT_EQ(json["oct"].size(), 3U);
    EXPECT_EQ(json["octbytes"].size(), 8U);
    EXPECT_EQ(json["dec"].size(), 4U);
    EXPECT_EQ(json["hex"].size(), 2U);
}

TEST(JsonLine, NumericGroupsAreTheValueMostSignificantFirst) {
    for (const std::uint64_t value :
         {std::uint64_t{0}, std::uint64_t{0x0123456789ABCDEF}, ~std::uint64_t{0},
          std::uint64_t{0x8000000000000000}, std::uint64_t{0xFEDCBA9876543210}}) {
        const nlohmann::json json = JsonOf(value);
        EXPECT_EQ(json["value"], "0x" + Digits(value, 16, 16));
        for (int n = 0; n < 8; ++n) {
            // n = 0 shifts by 56, so the array runs from the most significant byte down to byte 0.
            const unsigned byte = (value >> (8 * (7 - n))) & 0xFF;
            EXPECT_EQ(json["bin"][n], std::bitset<8>(byte).to_string());
            EXPECT_EQ(json["octbytes"][n], Digits(byte, 8, 3));
        }
        // 22 octal digits cover 64 bits, and 20 decimal digits hold 18446744073709551615. Both are
        // split at the same places the output uses.
        const std::string oct = Digits(value, 8, 22);
        EXPECT_EQ(json["oct"],
                  nlohmann::json({oct.substr(0, 6), oct.substr(6, 8), oct.substr(14)}));
        const std::string dec = Digits(value, 10, 20);
        EXPECT_EQ(json["dec"], nlohmann::json({dec.substr(0, 2), dec.substr(2, 6), dec.substr(8, 6),
                                               dec.substr(14)}));
        const std::string hex = Digits(value, 16, 16);
        EXPECT_EQ(json["hex"], nlohmann::json({hex.substr(0, 8), hex.substr(8)}));
        EXPECT_EQ(json["sign"], "unsigned");
        EXPECT_EQ(json["mode"], "Binary");
    }
}

TEST(JsonLine, SignAndModeAreWhatTheDecimalShowLeaves) {
    // A signed selection follows bit 63; the shown digits are the magnitude.
    const nlohmann::json minus = JsonOf(0xFFFFFFFFFFFFFF85, DecSign::kPlus, DecMode::kComp3);
    EXPECT_EQ(minus["sign"], "-");
    EXPECT_EQ(minus["dec"], nlohmann::json({"00", "000000", "000000", "000123"}));
    EXPECT_EQ(minus["mode"], "Comp-3");
    // Bit 63 is clear here, so the minus selection turns into "+".
    const nlohmann::json plus = JsonOf(0x123D, DecSign::kMinus, DecMode::kAscii);
    EXPECT_EQ(plus["sign"], "+");
    EXPECT_EQ(plus["mode"], "ASCII");
    EXPECT_EQ(JsonOf(5, DecSign::kUnsigned, DecMode::kEbcdic)["mode"], "EBCDIC");
}

TEST(JsonLine, ViewsAreUtf8WithControlCodesEscaped) {
    // Bytes: '"', '\\', LF, 0x01, 'A', 0xE4 (a-umlaut), 0x81 (open in 1252), byte 0 0x0D.
    const nlohmann::json json = JsonOf(0x225C0A0141E4810D);
    // Parsing undoes every escape, so this compares characters; the checks on the raw line below
    // test how they were written.
    EXPECT_EQ(json["ansi"], "\"\\\n\u0001A\u00E4\u0081\u00A4");
    // DEL and the C1 codes are escaped like the C0 codes, never written raw.
    const std::string line = JsonLine(0x7F818D8F909D0041);
    EXPECT_NE(line.find(R"("ansi":"\u007f\u0081\u008d\u008f\u0090\u009dØA")"), std::string::npos)
        << line;
    // Any byte below 0x20 other than the closing newline fails the test.
    for (const char c : line) {
        const auto b = static_cast<unsigned char>(c);
        EXPECT_FALSE(b < 0x20 && c != '\n') << "raw control code in " << line;
    }
    // "\xC2\x81" is U+0081 as raw UTF-8, which must appear only in its escaped form.
    EXPECT_EQ(line.find("\xC2\x81"), std::string::npos);
    EXPECT_EQ(line.find("\x7F"), std::string::npos);
    // The info fields describe byte 0, the least significant byte, here 0x0D.
    EXPECT_EQ(json["ansi_info"], "CR - Carriage Return");
    // Zero bytes are placeholders; mode EBCDIC forces the zones of the EBCDIC view.
    EXPECT_EQ(JsonOf(0)["ansi"], "\u00D8\u00D8\u00D8\u00D8\u00D8\u00D8\u00D8\u00D8");
    EXPECT_EQ(JsonOf(0x41, DecSign::kUnsigned, DecMode::kEbcdic)["ebcdic"], "00000001");
    EXPECT_EQ(JsonOf(0x41, DecSign::kUnsigned, DecMode::kEbcdic)["ebcdic_info"], "character '1'");
    EXPECT_EQ(JsonOf(0x27)["ebcdic_info"], "PRE - Bed.\u00E4nderung der 2 Folgez.");
}

// The decimal readings are strings, so that no JSON reader rounds them; null where the value's
// bytes are no such field.
TEST(JsonLine, DecimalReadingsAreStringsOrNull) {
    const struct {
        std::uint64_t value;
        nlohmann::json readings;  // int, uint, packed, zoned_ebcdic, zoned_ascii
    } cases[] = {
        {~std::uint64_t{0}, {"-1", "18446744073709551615", nullptr, nullptr, nullptr}},
        {0x000000000012345D, {"1193053", "1193053", "-12345", nullptr, nullptr}},
        {0x00000000F1F2F3D4, {"4059231188", "4059231188", nullptr, "-1234", nullptr}},
        {0x0000000031323374, {"825373556", "825373556", nullptr, nullptr, "-1234"}},
        {0x0000000000000031, {"49", "49", nullptr, nullptr, "1"}},
        {0, {"0", "0", nullptr, nullptr, nullptr}},
        {0x8000000000000000,
         {"-9223372036854775808", "9223372036854775808", nullptr, nullptr, nullptr}},
    };
    for (const auto& c : cases) {
        // The decimal readings come from the value's bytes. In the table, 0x12345D reads as packed
        // -12345, while 0x...F1F2F3D4 has no packed field and reads as zoned_ebcdic -1234.
        const nlohmann::json json = JsonOf(c.value, DecSign::kMinus, DecMode::kComp3);
        EXPECT_EQ((nlohmann::json{json["int"], json["uint"], json["packed"], json["zoned_ebcdic"],
                                  json["zoned_ascii"]}),
                  c.readings)
            << std::hex << c.value;
    }
}

TEST(JsonLine, PagesChangeOnlyTheirViews) {
    // PageChoice::page is passed straight in. The default ViewPages{} that JsonOf uses gives the
    // output compared against below.
    const ViewPages pages{FindCodePage(PageFamily::ebcdic, "037").page,
                          FindCodePage(PageFamily::oem, "850").page};
    const nlohmann::json dialog = JsonOf(0xC9C1, DecSign::kUnsigned, DecMode::kBinary);
    const nlohmann::json paged = JsonOf(0xC9C1, DecSign::kUnsigned, DecMode::kBinary, pages);
    // The s suffix keeps the embedded NULs; a plain literal would end at the first one. Under a
    // chosen page a zero byte shows as U+0000, not Ø.
    EXPECT_EQ(paged["ebcdic"], "\u0000\u0000\u0000\u0000\u0000\u0000IA"s);
    EXPECT_EQ(paged["ebcdic_info"], "character 'A'");
    EXPECT_EQ(paged["oem"], "\u0000\u0000\u0000\u0000\u0000\u0000\u2554\u2534"s);
    // Every key other than the three page-bound views must match the default output, so a page
    // changes nothing else.
    for (const std::string_view name : kKeyNames) {
        const std::string key(name);
        if (key != "ebcdic" && key != "ebcdic_info" && key != "oem") {
            EXPECT_EQ(paged[key], dialog[key]) << key;
        }
    }
}

TEST(TextOutput, OnlyPrintsOneGroupOnOneLine) {
    const ShownGroups groups;
    // 0x12345D is 1193053 in decimal. With bit 63 clear, the minus selection prints as "+".
    const ShownValue shown{0x12345D, DecSign::kMinus, DecMode::kComp3};
    const std::pair<Key, std::string> cases[] = {
        {Key::kValue, "0x000000000012345D"},
        {Key::kHex, "00000000 0012345D"},
        {Key::kDec, "00 000000 000001 193053"},
        {Key::kSign, "+"},
        {Key::kMode, "Comp-3"},
        {Key::kOct, "000000 00000000 04432135"},
        {Key::kOctBytes, "000 000 000 000 000 022 064 135"},
        {Key::kBin, "00000000 00000000 00000000 00000000 00000000 00010010 00110100 01011101"},
        {Key::kAnsi, "\u00D8\u00D8\u00D8\u00D8\u00D8\u24124]"},
        {Key::kAnsiInfo, "character ']'"},
        {Key::kEbcdicInfo, "character ')'"},
        {Key::kInt, "1193053"},
        {Key::kPacked, "-12345"},
    };
    for (const auto& [key, text] : cases) {
        // WriteOnly returns one past the last byte it wrote, or nullptr on refusal. The buffer is
        // then cut down to the written length.
        std::string out(kOnlyRoom, '\0');
        char* const end = WriteOnly(out.data(), groups, shown, key);
        ASSERT_NE(end, nullptr);
        out.resize(static_cast<std::size_t>(end - out.data()));
        EXPECT_EQ(out, text + "\n");
        // An empty reason marks a field that exists.
        EXPECT_EQ(NoFieldReason(shown, key), "");
    }
}

TEST(TextOutput, OnlyRefusesAValueThatIsNoSuchFieldAndSaysWhy) {
    const ShownGroups groups;
    const struct {
        std::uint64_t value;
        Key key;
        std::string why;
    } cases[] = {
        {0x0000000000123451, Key::kPacked, "no packed field: nibble 16 is no sign"},
        {0x00000000F1F2F3D4, Key::kPacked, "no packed field: nibble 9 is no digit"},
        {0, Key::kZonedEbcdic, "no zoned_ebcdic field: no digits"},
        {0x00000000F1D2F3F4, Key::kZonedEbcdic,
         "no zoned_ebcdic field: byte 2 carries a sign "
         "but is not the last"},
        {0x0000000031323320, Key::kZonedAscii, "no zoned_ascii field: byte 4 is no signed digit"},
    };
    for (const auto& c : cases) {
        // The selections are fixed at unsigned and Binary, so only the value's bytes decide the
        // refusal.
        const ShownValue shown{c.value, DecSign::kUnsigned, DecMode::kBinary};
        std::string out(kOnlyRoom, '\0');
        EXPECT_EQ(WriteOnly(out.data(), groups, shown, c.key), nullptr) << c.why;
        EXPECT_EQ(NoFieldReason(shown, c.key), c.why);
    }
}

// The fixed-width labels and spacing are compared exactly, so any column shift in the block shows
// here. 0x41 is 65, octal 101.
TEST(TextOutput, BlockMirrorsTheDialogRows) {
    const ShownGroups groups;
    std::string out;
    AppendBlock(out, groups, ShownValue{0x41, DecSign::kUnsigned, DecMode::kBinary});
    EXPECT_EQ(out,
              "Dec 64 Bit   Binary  unsigned  00 000000 000000 000065\n"
              "Bin 64...1   00000000 00000000 00000000 00000000 00000000 00000000 00000000 "
              "01000001\n"
              "Oct 64 Bit   000000 00000000 00000101   Oct Bytes 000 000 000 000 000 000 000 101\n"
              "Hex 64 Bit   00000000 00000041\n"
              "ASCII (ANSI) \u00D8\u00D8\u00D8\u00D8\u00D8\u00D8\u00D8A   (OEM) "
              "\u00D8\u00D8\u00D8\u00D8\u00D8\u00D8\u00D8A   Byte 0: character 'A'\n"
              "EBCDIC       \u00D8\u00D8\u00D8\u00D8\u00D8\u00D8\u00D8\u00D7                    "
              "Byte 0: not defined\n");
}

}  // namespace
