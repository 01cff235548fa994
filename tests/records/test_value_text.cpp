#include <gtest/gtest.h>

#include <string>

#include "records/line_buffer.h"
#include "records/value_text.h"

namespace tavrel::records {
namespace {

TEST(ValueText, JsonAndCsvEscapeWhatWouldBreakTheLine) {
    struct Case {
        std::string text;
        std::string json;
        std::string csv;
    };
    const Case cases[] = {
        {"plain é", "plain é", "plain é"},
        {"a\"b\\c", "a\\\"b\\\\c", "\"a\"\"b\\c\""},
        {"x,y", "x,y", "\"x,y\""},
        {"l1\nl2\r\x01\t\x7F", "l1\\nl2\\r\\u0001\\t\\u007f", "l1\\nl2\\r\\u0001\t\\u007f"},
        {"c1 \xC2\x85 \xC2\xA0", "c1 \\u0085 \xC2\xA0", "c1 \\u0085 \xC2\xA0"},
        // Empty and a lone \. are quoted: a loader reads an empty cell as null, PostgreSQL's
        // COPY a lone \. as the end of its data.
        {"", "", "\"\""},
        {"\\.", "\\\\.", "\"\\.\""},
        {"\\.x", "\\\\.x", "\\.x"},
    };
    for (const Case& c : cases) {
        std::string json;
        AppendJsonText(json, c.text);
        EXPECT_EQ(json, c.json) << c.text;
        std::string csv;
        AppendCsvText(csv, c.text);
        EXPECT_EQ(csv, c.csv) << c.text;
    }
    std::string hex = "=";
    const std::uint8_t bytes[] = {0x00, 0x9F, 0xFF};
    AppendHex(hex, bytes, 3);
    EXPECT_EQ(hex, "=009FFF");
}

// A line outgrows its buffer several times over: what was written before each growth stays.
TEST(LineBuffer, KeepsTheLineAcrossGrowth) {
    LineBuffer line;
    std::string expected;
    for (int round = 0; round < 2; ++round) {
        line.Clear();
        expected.clear();
        for (int i = 0; i < 3000; ++i) {
            const std::string piece = std::to_string(i) + (i % 7 == 0 ? "," : "");
            line.Append(piece);
            expected += piece;
            char* to = line.Room(3);
            *to++ = '<';
            *to++ = '>';
            line.MoveTo(to);
            expected += "<>";
            line.Put(';');
            expected += ';';
        }
        EXPECT_GT(expected.size(), 4 * 4096u);
        EXPECT_EQ(line.Line(), expected) << "round " << round;
    }
}

}  // namespace
}  // namespace tavrel::records
