#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <vector>

#include "cli/names.h"
#include "convert/named_pages.h"
#include "run_cli.h"

using namespace tavrel::convert;
using namespace tavrel::cli;

namespace {

TEST(Command, ConvertsEachArgumentAndKeepsGoingAfterAFailure) {
    const CliRun run = RunCliWith({"--only", "value", "1", "x", "0x41", "2"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "0x0000000000000001\n\n0x0000000000000041\n0x0000000000000002\n");
    EXPECT_EQ(run.err, "tavrel-cli: \"x\": column 1: 'x' is no decimal digit\n");
}

TEST(Command, ExampleOfThePackedDecimal) {
    const CliRun run =
        RunCliWith({"--from", "dec", "--mode", "comp3", "--sign", "-", "--only", "hex", "12345"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "00000000 0012345D\n");
    EXPECT_EQ(run.err, "");
}

TEST(Command, NegativeNumbersAreValuesNotOptions) {
    const CliRun run = RunCliWith({"--only", "value", "-1", "-9223372036854775808"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "0xFFFFFFFFFFFFFFFF\n0x8000000000000000\n");
}

TEST(Command, TextsThatLookLikeOptionsFollowADoubleDash) {
    const CliRun run = RunCliWith({"--from", "ansi", "--only", "value", "--", "-A", "--json"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "0x0000000000002D41\n0x00002D2D6A736F6E\n");
}

// Brackets and commas are the kind of text an option parser reads as a list; a value must reach
// the reader as typed, the same as the same text on standard input.
TEST(Command, EveryArgumentArrivesAsTyped) {
    const std::vector<std::vector<std::string>> notations = {
        {"--only", "int"},
        {"--only", "int", "--grouping"},
        {"--from", "hex", "--only", "value"},
        {"--from", "ansi", "--only", "value"},
        {"--from", "ebcdic", "--ebcdic-cp", "1047", "--only", "hex"},
        {"--from", "bytes", "--json"},
        {"--from", "oct", "--only", "value"},
    };
    for (const std::string text : {"[a-z]", "[1,000]", "[]", "a,b", "[1]", "1,000", "[a,b,c]"}) {
        for (const std::vector<std::string>& notation : notations) {
            std::vector<std::string> args = notation;
            const CliRun fromInput = RunCliWith(args, text + "\n");
            args.push_back(text);
            const CliRun argument = RunCliWith(args);
            args.back() = "--";
            args.push_back(text);
            const CliRun afterDashes = RunCliWith(args);
            for (const CliRun* run : {&argument, &afterDashes}) {
                EXPECT_EQ(run->status, fromInput.status) << text << " " << notation[1];
                EXPECT_EQ(run->out, fromInput.out) << text << " " << notation[1];
                // The same error, save that an argument has no line number.
                std::string err = fromInput.err;
                if (const std::size_t at = err.find("line 1 "); at != std::string::npos) {
                    err.erase(at, 7);
                }
                EXPECT_EQ(run->err, err) << text << " " << notation[1];
            }
        }
    }
    // As "iconv -t IBM1047" gives it: AD 81 60 A9 BD.
    const CliRun run =
        RunCliWith({"--from", "ebcdic", "--ebcdic-cp", "1047", "--only", "hex", "[a-z]"});
    EXPECT_EQ(run.out, "000000AD 8160A9BD\n");
    // One text, one record: refused whole, not read as two numbers.
    const CliRun list = RunCliWith({"--only", "int", "[1,000]"});
    EXPECT_EQ(list.status, 1);
    EXPECT_EQ(list.out, "\n");
    // An argument in brackets is a value, not a reason to read standard input.
    const CliRun empty = RunCliWith({"--from", "ansi", "--only", "value", "[]"}, "5\n");
    EXPECT_EQ(empty.out, "0x0000000000005B5D\n");
}

TEST(Command, WithoutValuesReadsStandardInputLineByLine) {
    // CRLF line ends, a last line without a line end, and a blank line that is an error.
    const CliRun run = RunCliWith({"--only", "value"}, "1\n0x41\r\n\n0b101");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "0x0000000000000001\n0x0000000000000041\n\n0x0000000000000005\n");
    EXPECT_EQ(run.err, "tavrel-cli: line 3 \"\": column 1: no decimal digits\n");
}

TEST(Command, DashReadsStandardInputInItsPlace) {
    const CliRun run = RunCliWith({"--only", "value", "1", "-", "4"}, "2\n3\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out,
              "0x0000000000000001\n0x0000000000000002\n0x0000000000000003\n"
              "0x0000000000000004\n");
}

TEST(Command, EmptyInputConvertsNothing) {
    const CliRun run = RunCliWith({"--json"}, "");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
}

TEST(Command, LinesTooLongForAnyValueAreRefusedAndSkipped) {
    // Lines of three mebibytes (longer than the read buffer), of one byte over the bound with
    // CR LF, with a CR inside, and a last one without a line end; each keeps its record.
    const std::string longest = std::string(4095, ' ') + "9";
    const std::string input = "7\n" + std::string(3u << 20, '1') + "\n8\n" + longest + "\n" +
                              longest + "0\r\n" + longest + "\r" + std::string(9000, ' ') + "\n" +
                              std::string(5000, '2');
    const CliRun run = RunCliWith({"--only", "value"}, input);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "0x0000000000000007\n\n0x0000000000000008\n0x0000000000000009\n\n\n\n");
    const std::string quoted = "\u2026\": column 4097: too long: more than 4096 bytes\n";
    EXPECT_EQ(run.err, "tavrel-cli: line 2 \"" + std::string(60, '1') + quoted +
                           "tavrel-cli: line 5 \"" + std::string(60, ' ') + quoted +
                           "tavrel-cli: line 6 \"" + std::string(60, ' ') + quoted +
                           "tavrel-cli: line 7 \"" + std::string(60, '2') + quoted);
}

struct InvalidCase {
    std::string choice;
    int status;
    std::string out;
    std::string err;
};

TEST(Command, InvalidDecidesMessagesExitStatusAndWhetherToGoOn) {
    const std::string message = "tavrel-cli: line 2 \"x\": column 1: 'x' is no decimal digit\n";
    const InvalidCase cases[] = {
        {"abort", 1, "0x0000000000000001\n", message},
        {"fail", 1, "0x0000000000000001\n\n0x0000000000000002\n", message},
        {"warn", 0, "0x0000000000000001\n\n0x0000000000000002\n", message},
        {"ignore", 0, "0x0000000000000001\n\n0x0000000000000002\n", ""},
    };
    for (const InvalidCase& c : cases) {
        SCOPED_TRACE(c.choice);
        const CliRun run = RunCliWith({"--invalid=" + c.choice, "--only", "value"}, "1\nx\n2\n");
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, c.err);
    }
    // Abort ends the arguments too, and standard input after them.
    const CliRun run =
        RunCliWith({"--invalid", "abort", "--only", "value", "1", "y", "2", "-"}, "3\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "0x0000000000000001\n");
    EXPECT_EQ(run.err, "tavrel-cli: \"y\": column 1: 'y' is no decimal digit\n");
}

TEST(Command, ARefusedValueKeepsItsRecordInJson) {
    const std::string bad = "\x01\"\u009D" + std::string(100, '5') + ".5";
    const CliRun run = RunCliWith({"--json"}, "1\n" + bad + "\n2\n");
    EXPECT_EQ(run.status, 1);
    std::vector<nlohmann::json> records;
    std::size_t start = 0;
    for (std::size_t end; (end = run.out.find('\n', start)) != std::string::npos; start = end + 1) {
        records.push_back(nlohmann::json::parse(run.out.substr(start, end - start)));
    }
    ASSERT_EQ(records.size(), 3U) << run.out;
    EXPECT_EQ(records[0]["value"], "0x0000000000000001");
    EXPECT_EQ(records[2]["value"], "0x0000000000000002");
    const nlohmann::json expected = {{"input", "\x01\"\u009D" + std::string(57, '5') + "\u2026"},
                                     {"error", "column 1: U+0001 is no decimal digit"}};
    EXPECT_EQ(records[1], expected);
    // Control codes are escaped, never written raw.
    EXPECT_NE(run.out.find(R"({"input":"\u0001\"\u009d555)"), std::string::npos) << run.out;
}

TEST(Command, ARefusedValueStandsAsOneLineAmongTheBlocks) {
    const CliRun run = RunCliWith({"1", "3.5", "2"});
    EXPECT_EQ(run.status, 1);
    const std::string refused =
        "\n\nRefused      \"3.5\": column 2: not an integer: use --grouping to read '.' or ',' "
        "as group marks\n\nDec 64 Bit   Binary  unsigned  00 000000 000000 000002\n";
    EXPECT_NE(run.out.find(refused), std::string::npos) << run.out;
    EXPECT_EQ(run.out.rfind("Dec 64 Bit   Binary  unsigned  00 000000 000000 000001\n", 0), 0U);
}

struct NotationCase {
    std::vector<std::string> args;
    std::string out;
};

TEST(Command, NewNotationsEncodeWhatTheDialogWouldShow) {
    const NotationCase cases[] = {
        // The packed field as the decimal group's Comp-3 mode with sign - writes it.
        {{"--from", "packed", "--only", "hex", "--", "-12345"}, "00000000 0012345D\n"},
        {{"--from", "int", "--only", "value", "--", "-1"}, "0xFFFFFFFFFFFFFFFF\n"},
        {{"--from", "uint", "--grouping", "--only", "dec", "18,446,744,073,709,551,615"},
         "18 446744 073709 551615\n"},
        {{"--from", "zoned_ebcdic", "--only", "hex", "--", "-1234"}, "F0F0F0F0 F1F2F3D4\n"},
        {{"--from", "zoned_ascii", "--only", "hex", "--", "-1234"}, "30303030 31323374\n"},
        {{"--from", "bytes", "--only", "value", "00 12 34 5d"}, "0x000000000012345D\n"},
        {{"--from", "bytes", "--endian", "little", "--only", "value", "5d:34:12"},
         "0x000000000012345D\n"},
        {{"--from", "ebcdic", "--ebcdic-cp", "037", "--only", "value", "AB'"},
         "0x0000000000C1C27D\n"},
        {{"--from", "ebcdic", "--ebcdic-cp", "dialog", "--only", "value", "'"},
         "0x000000000000004F\n"},
        {{"--from", "oem", "--oem-cp", "850", "--only", "value", "\u2554"}, "0x00000000000000C9\n"},
    };
    for (const NotationCase& c : cases) {
        const CliRun run = RunCliWith(c.args);
        EXPECT_EQ(run.status, 0) << c.out << run.err;
        EXPECT_EQ(run.out, c.out);
    }
    EXPECT_EQ(
        RunCliWith({"--from", "dec", "--sign", "-", "--mode", "comp3", "--only", "value", "12345"})
            .out,
        RunCliWith({"--from", "packed", "--only", "value", "--", "-12345"}).out);
}

TEST(Command, ManyValuesComeOutInOrder) {
    std::string input;
    std::string expected;
    for (int n = 0; n < 20000; ++n) {
        input += std::to_string(n) + "\n";
        char line[32];
        std::snprintf(line, sizeof line, "0x%016X\n", n);
        expected += line;
    }
    const CliRun run = RunCliWith({"--only", "value"}, input);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, expected);
}

TEST(Command, BlocksAreSeparatedByABlankLine) {
    const CliRun run = RunCliWith({"1", "2"});
    EXPECT_EQ(run.status, 0);
    const std::size_t split = run.out.find("\n\nDec 64 Bit");
    ASSERT_NE(split, std::string::npos) << run.out;
    EXPECT_EQ(run.out.rfind("Dec 64 Bit   Binary  unsigned  00 000000 000000 000001\n", 0), 0U);
    EXPECT_EQ(run.out.substr(split + 2, 54),
              "Dec 64 Bit   Binary  unsigned  00 000000 000000 000002");
}

TEST(Command, ModeAndSignApplyToEveryValue) {
    const CliRun run = RunCliWith({"--mode", "ebcdic", "--sign", "+", "--only", "ebcdic", "0x41"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "00000001\n");
}

struct UsageCase {
    std::vector<std::string> args;
    std::string message;
};

TEST(Command, UsageErrorsExitWithTwoAndWriteNothing) {
    const UsageCase cases[] = {
        {{"--bogus", "1"},
         "tavrel-cli: unknown option \"--bogus\" (a value that begins with '-' goes after --)\n"},
        {{"--from", "xyz", "1"},
         "tavrel-cli: unknown notation \"xyz\" for --from: auto, bin, oct, octbytes, dec, hex, "
         "ansi, oem, ebcdic, int, uint, packed, zoned_ebcdic, zoned_ascii or bytes\n"},
        {{"--sign", "plus", "1"},
         "tavrel-cli: unknown sign \"plus\" for --sign: unsigned, + or -\n"},
        {{"--mode", "comp-3", "1"},
         "tavrel-cli: unknown mode \"comp-3\" for --mode: binary, ascii, ebcdic or comp3\n"},
        {{"--only", "info", "1"},
         "tavrel-cli: unknown group \"info\" for --only: value, bin, oct, octbytes, dec, sign, "
         "mode, hex, ansi, oem, ebcdic, ansi_info, ebcdic_info, int, uint, packed, zoned_ebcdic "
         "or zoned_ascii\n"},
        {{"--ebcdic-cp", "37", "1"},
         "tavrel-cli: unknown code page \"37\" for --ebcdic-cp: dialog, 037, 273, 277, 278, 280, "
         "284, 285, 297, 500, 871, 1047, 1140, 1141, 1142, 1143, 1144, 1145, 1146, 1147, 1148 or "
         "1149\n"},
        {{"--oem-cp", "1252", "1"},
         "tavrel-cli: unknown code page \"1252\" for --oem-cp: dialog, 437, 850, 852, 858 or "
         "866\n"},
        {{"--json", "--only", "hex", "1"}, "tavrel-cli: --json does not go with --only\n"},
        {{"--from", "ansi", "--mode", "ascii", "A"},
         "tavrel-cli: --mode ascii does not go with --from ansi: typing into a character view "
         "selects mode Binary\n"},
        {{"--from"}, "tavrel-cli: --from needs a value\n"},
        {{"--from", "packed", "--sign", "-", "5"},
         "tavrel-cli: --sign does not go with --from packed: the number carries its sign\n"},
        {{"--from", "int", "--mode", "binary", "5"},
         "tavrel-cli: --mode does not go with --from int: the number carries its sign\n"},
        {{"--from", "zoned_ascii", "--mode", "ascii", "5"},
         "tavrel-cli: --mode does not go with --from zoned_ascii: the number carries its sign\n"},
        {{"--endian", "little", "12"},
         "tavrel-cli: --endian does not go with --from auto: only bytes have an order\n"},
        {{"--from", "bytes", "--endian", "middle", "12"},
         "tavrel-cli: unknown byte order \"middle\" for --endian: big or little\n"},
        {{"--invalid", "skip", "12"},
         "tavrel-cli: unknown choice \"skip\" for --invalid: abort, fail, warn or ignore\n"},
        {{"--ebcdic-cp", "1252", "12"},
         "tavrel-cli: unknown code page \"1252\" for --ebcdic-cp: dialog, 037, 273, 277, 278, 280, "
         "284, 285, 297, 500, 871, 1047, 1140, 1141, 1142, 1143, 1144, 1145, 1146, 1147, 1148 or "
         "1149\n"},
        {{"--oem-cp", "037", "12"},
         "tavrel-cli: unknown code page \"037\" for --oem-cp: dialog, 437, 850, 852, 858 or 866\n"},
    };
    for (const UsageCase& c : cases) {
        const CliRun run = RunCliWith(c.args);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.message + "Run with --help for more information.\n");
    }
    // Mode Binary is what a character view selects anyway.
    EXPECT_EQ(RunCliWith({"--from", "ebcdic", "--mode", "binary", "A"}).status, 0);
}

// An option that the notation has no use for is a mistake on the command line, not something to
// drop in silence.
TEST(Command, OptionsANotationIgnoresAreUsageErrors) {
    const UsageCase cases[] = {
        {{"--from", "bytes", "--sign", "-", "--mode", "comp3", "FFFF"},
         "--sign does not go with --from bytes: the bytes are the value as they are"},
        {{"--from", "bytes", "--mode", "comp3", "FFFF"},
         "--mode does not go with --from bytes: the bytes are the value as they are"},
        {{"--from", "hex", "--grouping", "FF"},
         "--grouping does not go with --from hex: only decimal numbers have group marks"},
        {{"--from", "oct", "--grouping", "177.777"},
         "--grouping does not go with --from oct: only decimal numbers have group marks"},
        {{"--from", "ansi", "--grouping", "A"},
         "--grouping does not go with --from ansi: only decimal numbers have group marks"},
    };
    for (const UsageCase& c : cases) {
        const CliRun run = RunCliWith(c.args);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err,
                  "tavrel-cli: " + c.message + "\nRun with --help for more information.\n");
    }
    // Decimal notations take it, and read group marks with it only.
    for (const std::string from : {"auto", "dec", "int", "uint", "packed", "zoned_ebcdic"}) {
        // A field reads back as itself; the others give the number as uint.
        const std::string key = from == "packed" || from == "zoned_ebcdic" ? from : "uint";
        EXPECT_EQ(RunCliWith({"--from", from, "--grouping", "--only", key, "1,234"}).out, "1234\n")
            << from;
        EXPECT_EQ(RunCliWith({"--from", from, "--only", key, "1,234"}).status, 1) << from;
    }
}

// What a person typed into an option comes back in a message escaped, cut and on one line, as
// a refused value does.
TEST(Command, OptionMistakesQuoteTheirTextSafely) {
    const std::string longValue(100000, 'x');
    const UsageCase cases[] = {
        {{"--from", "\x1B]0;x\x07", "1"}, "unknown notation \"\\x1B]0;x\\x07\" for --from"},
        {{"--ebcdic-cp", "\x9B", "1"}, "unknown code page \"\\x9B\" for --ebcdic-cp"},
        {{"--oem-cp",
          "\xC2\x9B"
          "1",
          "1"},
         "unknown code page \"\\xC2\\x9B1\" for --oem-cp"},
        {{"--only", "he\u202Ex", "1"}, "unknown group \"he\\u{202E}x\" for --only"},
        {{"--invalid", "\uFEFFwarn", "1"}, "unknown choice \"\\u{FEFF}warn\" for --invalid"},
        {{"--from", longValue, "1"},
         "unknown notation \"" + std::string(60, 'x') + "\u2026\" for --from"},
        {{"--bo\ngus=\x1B", "1"}, "unknown option \"--bo\\x0Agus\""},
        {{"--from=\n", "1"}, "unknown notation \"\\x0A\" for --from"},
    };
    for (const UsageCase& c : cases) {
        const CliRun run = RunCliWith(c.args);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_EQ(run.err.rfind("tavrel-cli: " + c.message, 0), 0U) << run.err;
        EXPECT_LT(run.err.size(), 600U);
        // Two lines: the message and the hint to ask for help.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 2) << run.err;
    }
}

// The parser's own mistakes in the command's words.
TEST(Command, ParserMistakesInTheCommandsWords) {
    const UsageCase cases[] = {
        {{"--only", "hex", "--only", "bin", "1"}, "--only is given more than once"},
        {{"--from", "hex", "--from=hex", "1"}, "--from is given more than once"},
        {{"--json=maybe", "1"}, "--json takes no value other than true or false"},
        {{"-x", "1"}, "unknown option \"-x\" (a value that begins with '-' goes after --)"},
        {{"--only", "hex", "--json", "1"}, "--only does not go with --json"},
        {{"1", "--sign"}, "--sign needs a value"},
    };
    for (const UsageCase& c : cases) {
        const CliRun run = RunCliWith(c.args);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err,
                  "tavrel-cli: " + c.message + "\nRun with --help for more information.\n");
    }
    // Flags may repeat and say true or false, as before.
    EXPECT_EQ(RunCliWith({"--json", "--json=true", "1"}).status, 0);
}

// Whether text holds word after a space and before a space, comma, parenthesis or line end.
bool HasWord(const std::string& text, std::string_view word) {
    std::string needle(1, ' ');
    needle += word;
    for (std::size_t at = text.find(needle); at != std::string::npos;
         at = text.find(needle, at + 1)) {
        const std::size_t after = at + needle.size();
        if (after == text.size() ||
            std::string_view(" ,)\n").find(text[after]) != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

TEST(Command, HelpAndVersion) {
    const CliRun help = RunCliWith({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* option : {"--from", "--sign", "--mode", "--json", "--only", "--version"}) {
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    }
    EXPECT_EQ(help.out.find("TEXT"), std::string::npos) << help.out;
    EXPECT_EQ(help.out.find("--bash-completion"), std::string::npos) << "hidden";
    // Each option's argument is named for what it is, and its entry lists every name it takes.
    struct Choices {
        const char* option;
        const char* typeName;
        std::span<const std::string_view> names;
    };
    for (const Choices& c :
         {Choices{"--from", "NOTATION", kNotationNames}, Choices{"--sign", "SIGN", kSignNames},
          Choices{"--mode", "MODE", kModeNames}, Choices{"--only", "KEY", kKeyNames},
          Choices{"--endian", "ORDER", kEndianNames}, Choices{"--invalid", "WHEN", kInvalidNames},
          Choices{"--ebcdic-cp", "PAGE", PageNames(PageFamily::ebcdic)},
          Choices{"--oem-cp", "PAGE", PageNames(PageFamily::oem)}}) {
        const std::string head = "  " + std::string(c.option) + " " + c.typeName;
        const std::size_t at = help.out.find(head);
        ASSERT_NE(at, std::string::npos) << head << " in\n" << help.out;
        const std::size_t end = help.out.find("\n  -", at + 1);
        const std::string entry = help.out.substr(at, end - at);
        for (const std::string_view name : c.names) {
            EXPECT_TRUE(HasWord(entry, name)) << c.option << " lacks " << name << " in " << entry;
        }
    }
    const CliRun version = RunCliWith({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "tavrel-cli " TAVREL_VERSION "\n");
}

TEST(Command, AFullDiskIsAnErrorNotASilentLoss) {
    // Value mode and the field subcommand: a value as an argument to write, and the same
    // command without it to read standard input.
    struct Case {
        std::vector<const char*> writes;
        std::vector<const char*> reads;
    };
    const Case cases[] = {
        {{"tavrel-cli", "--json", "1"}, {"tavrel-cli"}},
        {{"tavrel-cli", "field", "PIC 9", "F1"}, {"tavrel-cli", "field", "PIC 9"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.writes[1]);
        std::FILE* full = std::fopen("/dev/full", "w");
        ASSERT_NE(full, nullptr);
        std::FILE* err = std::tmpfile();
        EXPECT_EQ(RunCli(static_cast<int>(c.writes.size()), c.writes.data(), stdin, full, err), 1);
        std::fclose(full);
        EXPECT_EQ(ReadAll(err), "tavrel-cli: write error: No space left on device\n");
        // A directory opens as a stream on this system, and the first read fails.
        std::FILE* directory = std::fopen("/", "r");
        ASSERT_NE(directory, nullptr);
        std::FILE* out = std::tmpfile();
        err = std::tmpfile();
        EXPECT_EQ(RunCli(static_cast<int>(c.reads.size()), c.reads.data(), directory, out, err), 1);
        std::fclose(directory);
        EXPECT_EQ(ReadAll(out), "");
        EXPECT_EQ(ReadAll(err), "tavrel-cli: read error: Is a directory\n");
    }
}

// The installed program: standard input, output and exit status through a shell pipe.
TEST(Program, PipesAndExitStatus) {
    const std::string command = std::string("printf '5\\nx\\n0x10\\n' | '") + TAVREL_CLI_PATH +
                                "' --only value 2>&1; echo \"status $?\"";
    // The refused line keeps its place in the output, so that paste pairs lines right.
    std::FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string text;
    char buffer[256];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        text.append(buffer, got);
    }
    EXPECT_EQ(pclose(pipe), 0);
    EXPECT_EQ(text,
              "0x0000000000000005\ntavrel-cli: line 2 \"x\": column 1: 'x' is no decimal digit\n"
              "\n0x0000000000000010\nstatus 1\n");
}

// The decimal readings of each value; a value that is no such field is refused with the reason,
// keeps its line as an empty one, and the others still come out.
TEST(Command, OnlyADecimalReadingRefusesWhatIsNoSuchField) {
    const CliRun run = RunCliWith({"--only", "packed"}, "0x12345D\n0x123451\n0x999999999999999C\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "-12345\n\n999999999999999\n");
    EXPECT_EQ(run.err,
              "tavrel-cli: line 2 \"0x123451\": column 8: no packed field: the nibble is "
              "no sign\n");
    // The place is counted in what was typed where digits stand for nibbles, else in the value
    // the message shows.
    const UsageCase places[] = {
        {{"--from", "hex", "--only", "packed", "12A45D"},
         "\"12A45D\": column 3: no packed field: the nibble is no digit"},
        {{"--from", "bytes", "--only", "packed", "0x12 A4 5D"},
         "\"0x12 A4 5D\": column 6: no packed field: the nibble is no digit"},
        {{"--from", "bytes", "--endian", "little", "--only", "packed", "5D A4 12"},
         "\"5D A4 12\": column 4: no packed field: the nibble is no digit"},
        {{"--from", "bytes", "--only", "zoned_ebcdic", "\tF1 C2 F3"},
         "\"\\x09F1 C2 F3\": column 5: no zoned_ebcdic field: the byte carries a sign but is "
         "not the last"},
        {{"--only", "packed", "7"},
         "\"7\": no packed field: nibble 16 of 0x0000000000000007 is no sign"},
        {{"--from", "hex", "--only", "zoned_ascii", "3A"},
         "\"3A\": column 1: no zoned_ascii field: the byte is no signed digit"},
    };
    for (const UsageCase& c : places) {
        const CliRun one = RunCliWith(c.args);
        EXPECT_EQ(one.status, 1);
        EXPECT_EQ(one.err, "tavrel-cli: " + c.message + "\n");
    }

    const struct {
        std::string key;
        std::string input;
        std::string out;
    } cases[] = {
        {"int", "0xFFFFFFFFFFFFFFFF", "-1\n"},
        {"int", "-9223372036854775808", "-9223372036854775808\n"},
        {"uint", "-1", "18446744073709551615\n"},
        {"zoned_ebcdic", "0xF1F2F3D4", "-1234\n"},
        {"zoned_ascii", "0x31323374", "-1234\n"},
        {"zoned_ascii", "0x3132337D", "-1230\n"},
    };
    for (const auto& c : cases) {
        const CliRun one = RunCliWith({"--only", c.key, c.input});
        EXPECT_EQ(one.status, 0) << one.err;
        EXPECT_EQ(one.out, c.out) << c.key << " " << c.input;
    }
}

TEST(Command, CodePagesChooseTheViews) {
    const struct {
        std::vector<std::string> args;
        std::string out;
    } cases[] = {
        {{"--ebcdic-cp", "037", "--only", "ebcdic", "0xC1C2"}, "␀␀␀␀␀␀AB\n"},
        {{"--ebcdic-cp", "273", "--only", "ebcdic", "0xC1C24A"}, "␀␀␀␀␀ABÄ\n"},
        {{"--ebcdic-cp", "1047", "--only", "ebcdic_info", "0xAD"}, "character '['\n"},
        {{"--oem-cp", "850", "--only", "oem", "0xC9CDBB"}, "␀␀␀␀␀╔═╗\n"},
        {{"--oem-cp", "866", "--only", "oem", "0x8081"}, "␀␀␀␀␀␀АБ\n"},
        // The dialog's own tables by name are the defaults.
        {{"--ebcdic-cp", "dialog", "--oem-cp", "dialog", "--only", "ebcdic", "0xC1"},
         RunCliWith({"--only", "ebcdic", "0xC1"}).out},
    };
    for (const auto& c : cases) {
        const CliRun run = RunCliWith(c.args);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, c.out) << c.args.back();
    }
}

// The five bytes Windows-1252 leaves open are C1 control codes; neither they nor C0 codes nor
// DEL reach the output raw, in text or JSON.
TEST(Command, NoControlCodeReachesTheOutputRaw) {
    // Every key under the window's tables, and the views under every page of the tables.
    std::vector<std::vector<std::string>> lines = {{"--json"}, {}};
    for (const std::string_view key : kKeyNames) {
        lines.push_back({"--only", std::string(key)});
    }
    for (const std::string_view page : PageNames(PageFamily::ebcdic)) {
        for (const char* key : {"ebcdic", "ebcdic_info"}) {
            lines.push_back({"--ebcdic-cp", std::string(page), "--only", key});
        }
    }
    for (const std::string_view page : PageNames(PageFamily::oem)) {
        lines.push_back({"--oem-cp", std::string(page), "--only", "oem"});
    }
    for (const std::string value :
         {"0x9D00", "0x8100", "0x8D00", "0x8F00", "0x9000", "0x7F00", "0x1B5B", "0x9B41"}) {
        for (const std::vector<std::string>& args : lines) {
            std::vector<std::string> line = args;
            line.push_back(value);
            const CliRun run = RunCliWith(line);
            // A decimal reading refuses bytes that are no such field, with an empty line.
            EXPECT_EQ(run.status, run.out == "\n" ? 1 : 0) << run.err;
            for (std::size_t i = 0; i < run.out.size(); ++i) {
                const auto b = static_cast<unsigned char>(run.out[i]);
                EXPECT_FALSE((b < 0x20 && b != '\n') || b == 0x7F) << value << " at " << i;
                const bool c1 = b == 0xC2 && i + 1 < run.out.size() &&
                                static_cast<unsigned char>(run.out[i + 1]) >= 0x80 &&
                                static_cast<unsigned char>(run.out[i + 1]) <= 0x9F;
                EXPECT_FALSE(c1) << value << " at " << i;
            }
        }
    }
    EXPECT_EQ(RunCliWith({"--only", "ansi", "0x9D00"}).out, "ØØØØØØ\u2426Ø\n");
}

}  // namespace
