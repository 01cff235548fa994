#include "convert/page_byte_info.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "convert/code_tables.h"
#include "convert/named_pages.h"
#include "convert/safe_text.h"

using namespace tavrel::convert;

namespace {

std::string Narrow(const std::u32string& text) {
    std::string out;
    for (const char32_t c : text) {
        out += c < 0x80 ? static_cast<char>(c) : '?';
    }
    return out;
}

TEST(PageByteInfo, DescriptionsUnderRealPages) {
    const struct {
        PageFamily family;
        std::string_view page;
        std::uint8_t byte;
        std::u32string_view text;
    } cases[] = {
        {PageFamily::ebcdic, "037", 0xC1, U"character 'A'"},
        {PageFamily::ebcdic, "037", 0x7D, U"character '''"},
        {PageFamily::ebcdic, "037", 0x00, U"NUL - Null"},
        {PageFamily::ebcdic, "037", 0x40, U"SP - Space"},
        {PageFamily::ebcdic, "037", 0x05, U"HT - Horizontal Tabulation"},
        {PageFamily::ebcdic, "037", 0x25, U"LF - Line Feed"},
        {PageFamily::ebcdic, "037", 0x07, U"DEL - Delete"},
        {PageFamily::ebcdic, "037", 0x15, U"NEL - Next Line"},
        {PageFamily::ebcdic, "037", 0x04, U"ST - String Terminator"},
        {PageFamily::ebcdic, "037", 0x41, U"NBSP - No-Break Space"},
        {PageFamily::ebcdic, "037", 0xCA, U"SHY - Soft Hyphen"},
        {PageFamily::ebcdic, "037", 0x9F, U"character '\u00A4'"},
        {PageFamily::ebcdic, "1140", 0x9F, U"character '\u20AC'"},
        {PageFamily::ebcdic, "273", 0x4A, U"character '\u00C4'"},
        {PageFamily::ebcdic, "1047", 0xAD, U"character '['"},
        {PageFamily::oem, "850", 0xC9, U"character '\u2554'"},
        {PageFamily::oem, "866", 0x80, U"character '\u0410'"},
        {PageFamily::oem, "437", 0x1B, U"ESC - Escape"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.page << " 0x" << std::hex << int{c.byte});
        const PageChoice choice = FindCodePage(c.family, c.page);
        ASSERT_NE(choice.page, nullptr);
        EXPECT_EQ(PageByteInfo(*choice.page, c.byte), c.text)
            << Narrow(PageByteInfo(*choice.page, c.byte));
    }
}

// Under any page, a description names a control instead of quoting it, so it is safe to print.
TEST(PageByteInfo, NoDescriptionQuotesAControlCode) {
    for (const CodePage& page : CodePages()) {
        for (int b = 0; b < 256; ++b) {
            const std::u32string info = PageByteInfo(page, static_cast<std::uint8_t>(b));
            SCOPED_TRACE(testing::Message()
                         << page.name << " 0x" << std::hex << b << " " << Narrow(info));
            ASSERT_FALSE(info.empty());
            for (const char32_t c : info) {
                EXPECT_EQ(VisibleCodePoint(c), c);
            }
        }
    }
}

TEST(PageByteInfo, EveryControlCodeHasItsName) {
    std::set<std::string_view> names;
    for (char32_t c = 0; c <= 0xA0; ++c) {
        SCOPED_TRACE(testing::Message() << "U+" << std::hex << int(c));
        const bool control = c <= 0x20 || (c >= 0x7F && c <= 0x9F);
        const std::u32string info = CodePointInfo(c);
        EXPECT_EQ(info.starts_with(U"character"), !control && c != 0xA0);
        if (c >= 0x80 && c <= 0x9F) {
            const std::string_view name = C1ControlName(c);
            EXPECT_TRUE(names.insert(name).second) << "name used twice: " << name;
            EXPECT_EQ(info, std::u32string(name.begin(), name.end()));
        } else {
            EXPECT_TRUE(C1ControlName(c).empty());
        }
    }
    // The ASCII names are the dialog's own, word for word.
    for (const AsciiControlName& n : AsciiControlNames) {
        EXPECT_EQ(CodePointInfo(n.code), std::u32string(n.text.begin(), n.text.end()));
    }
    EXPECT_EQ(CodePointInfo(0x9B), U"CSI - Control Sequence Introducer");
    EXPECT_EQ(CodePointInfo(0x10FFFF), U"character '\U0010FFFF'");
}

TEST(PageByteInfo, ByteWithoutCharacterIsNotDefined) {
    std::array<char16_t, 256> unicode{};
    unicode.fill(kNoCharacter16);
    unicode[0x41] = u'A';
    std::array<char16_t, 256> codes = unicode;
    std::array<std::uint8_t, 256> bytes{};
    const CodePage page{"test", "TEST", PageFamily::ebcdic, &unicode, &codes, &bytes, nullptr};
    EXPECT_EQ(PageByteInfo(page, 0x42), U"not defined");
    EXPECT_EQ(PageByteInfo(page, 0x00), U"not defined");
    EXPECT_EQ(PageByteInfo(page, 0x41), U"character 'A'");
}

}  // namespace
