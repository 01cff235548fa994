#include <gtest/gtest.h>

#include <string>

#include "cli/message_quote.h"
#include "convert/hidden_char.h"

using namespace tavrel::convert;
using namespace tavrel::cli;

namespace {

using tavrel::cli::kQuotedChars;
using tavrel::cli::Quote;
using tavrel::convert::IsHiddenCharacter;

// What would act on a terminal or hide in a line is escaped; every other character stays itself,
// so that a person reads what was typed.
TEST(Quote, EscapesWhatActsOrHidesAndKeepsTheRest) {
    const struct {
        std::string text;
        std::string quoted;
    } cases[] = {
        {"", "\"\""},
        {"abc", "\"abc\""},
        {"a\"b\\c", "\"a\\\"b\\\\c\""},
        {"\x1B]0;x\x07", "\"\\x1B]0;x\\x07\""},
        {"\n\r\t\x7F", "\"\\x0A\\x0D\\x09\\x7F\""},
        {"\xC2\x9B"
         "1",
         "\"\\xC2\\x9B1\""},
        {"\x9B\xFF", "\"\\x9B\\xFF\""},
        {"a\u202Eb\u2066c", "\"a\\u{202E}b\\u{2066}c\""},
        {"\uFEFF\u200B\u00AD\u2028", "\"\\u{FEFF}\\u{200B}\\u{00AD}\\u{2028}\""},
        {"\U000E0001x", "\"\\u{E0001}x\""},
        {"\u00E9\u20AC\u2400\u00D8\u0416", "\"\u00E9\u20AC\u2400\u00D8\u0416\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Quote(c.text), c.quoted);
    }
}

// The quote as it must come out: the part in double quotes, "…" before the closing one if cut.
std::string Quoted(const std::string& part, bool cut) {
    std::string text = "\"";
    text += part;
    text += cut ? "\u2026\"" : "\"";
    return text;
}

TEST(Quote, CutsAfterTheBoundWhereACharacterBegins) {
    const std::string bound(kQuotedChars, 'x');
    EXPECT_EQ(Quote(bound), Quoted(bound, false));
    EXPECT_EQ(Quote(std::string(100000, 'x')), Quoted(bound, true));
    std::string accents;
    for (std::size_t n = 0; n <= kQuotedChars; ++n) {
        accents += "\u00E9";
    }
    EXPECT_EQ(Quote(accents), Quoted(accents.substr(0, 2 * kQuotedChars), true));
    // Escapes lengthen a quote but never let more characters in.
    const std::string hidden = Quote(std::string(200, '\x1B'));
    EXPECT_EQ(hidden.size(), 2 + 4 * kQuotedChars + 3);
}

TEST(HiddenCharacter, ControlsAndFormatCharactersOnly) {
    for (const char32_t c : {0x00U, 0x1FU, 0x7FU, 0x85U, 0x9FU, 0xADU, 0x061CU, 0x200BU, 0x200FU,
                             0x2028U, 0x202EU, 0x2066U, 0x2069U, 0xFEFFU, 0xFFF9U, 0xE0001U}) {
        EXPECT_TRUE(IsHiddenCharacter(c)) << std::hex << static_cast<unsigned>(c);
    }
    for (const char32_t c : {0x20U, 0x7EU, 0xA0U, 0xA4U, 0xD8U, 0x2010U, 0x2030U, 0x2400U, 0x2426U,
                             0xACU, 0xFFFDU, 0x1F600U, 0xE1000U}) {
        EXPECT_FALSE(IsHiddenCharacter(c)) << std::hex << static_cast<unsigned>(c);
    }
}

}  // namespace
