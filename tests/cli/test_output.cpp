#include <gtest/gtest.h>

#include <bitset>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "cli/output.h"
#include "cli/shown.h"
#include "convert/char_views.h"
#include "convert/decimal.h"
#include "convert/numeric_groups.h"

namespace {

std::string Digits(std::uint64_t number, int base, std::size_t width) {
    std::string text;
    do {
        text.insert(text.begin(), "0123456789ABCDEF"[number % static_cast<unsigned>(base)]);
        number /= static_cast<unsigned>(base);
    } while (number != 0);
    return std::string(width - std::min(width, text.size()), '0') + text;
}

nlohmann::json JsonOf(std::uint64_t value, int sign = kSignUnsigned, int mode = kModeBinary) {
    Shown shown;
    ShowAll(value, sign, mode, shown);
    std::string line;
    AppendJson(line, shown);
    EXPECT_EQ(line.find('\n'), line.size() - 1) << "one line per value";
    return nlohmann::json::parse(line);
}

TEST(JsonLine, HasExactlyTheKeysInOrderWithTheirSizes) {
    Shown shown;
    ShowAll(0x0123456789ABCDEF, kSignUnsigned, kModeBinary, shown);
    std::string line;
    AppendJson(line, shown);
    const nlohmann::ordered_json json = nlohmann::ordered_json::parse(line);
    std::vector<std::string> keys;
    for (const auto& item : json.items()) {
        keys.push_back(item.key());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"value", "bin", "oct", "octbytes", "dec", "sign",
                                              "mode", "hex", "ansi", "oem", "ebcdic", "ansi_info",
                                              "ebcdic_info"}));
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
            const unsigned byte = (value >> (8 * (7 - n))) & 0xFF;
            EXPECT_EQ(json["bin"][n], std::bitset<8>(byte).to_string());
            EXPECT_EQ(json["octbytes"][n], Digits(byte, 8, 3));
        }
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
    const nlohmann::json minus = JsonOf(0xFFFFFFFFFFFFFF85, kSignPlus, kModeComp3);
    EXPECT_EQ(minus["sign"], "-");
    EXPECT_EQ(minus["dec"], nlohmann::json({"00", "000000", "000000", "000123"}));
    EXPECT_EQ(minus["mode"], "Comp-3");
    const nlohmann::json plus = JsonOf(0x123D, kSignMinus, kModeAscii);
    EXPECT_EQ(plus["sign"], "+");
    EXPECT_EQ(plus["mode"], "ASCII");
    EXPECT_EQ(JsonOf(5, kSignUnsigned, kModeEbcdic)["mode"], "EBCDIC");
}

TEST(JsonLine, ViewsAreUtf8WithControlCodesEscaped) {
    // Bytes: '"', '\\', LF, 0x01, 'A', 0xE4 (a-umlaut), 0x81 (open in 1252), byte 0 0x0D.
    const nlohmann::json json = JsonOf(0x225C0A0141E4810D);
    EXPECT_EQ(json["ansi"], "\"\\\n\u0001A\u00E4\u0081\u00A4");
    EXPECT_EQ(json["ansi_info"], "CR - Carriage Return");
    // Zero bytes are placeholders; mode EBCDIC forces the zones of the EBCDIC view.
    EXPECT_EQ(JsonOf(0)["ansi"], "\u00D8\u00D8\u00D8\u00D8\u00D8\u00D8\u00D8\u00D8");
    EXPECT_EQ(JsonOf(0x41, kSignUnsigned, kModeEbcdic)["ebcdic"], "00000001");
    EXPECT_EQ(JsonOf(0x41, kSignUnsigned, kModeEbcdic)["ebcdic_info"], "character '1'");
    EXPECT_EQ(JsonOf(0x27)["ebcdic_info"], "PRE - Bed.\u00E4nderung der 2 Folgez.");
}

TEST(TextOutput, OnlyPrintsOneGroupOnOneLine) {
    Shown shown;
    ShowAll(0x12345D, kSignMinus, kModeComp3, shown);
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
    };
    for (const auto& [key, text] : cases) {
        std::string out;
        AppendOnly(out, shown, key);
        EXPECT_EQ(out, text + "\n");
    }
}

TEST(TextOutput, BlockMirrorsTheDialogRows) {
    Shown shown;
    ShowAll(0x41, kSignUnsigned, kModeBinary, shown);
    std::string out;
    AppendBlock(out, shown);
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
