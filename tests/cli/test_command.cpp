#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "run_cli.h"

namespace {

TEST(Command, ConvertsEachArgumentAndKeepsGoingAfterAFailure) {
    const CliRun run = RunCliWith({"--only", "value", "1", "x", "0x41", "2"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "0x0000000000000001\n0x0000000000000041\n0x0000000000000002\n");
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

TEST(Command, WithoutValuesReadsStandardInputLineByLine) {
    // CRLF line ends, a last line without a line end, and a blank line that is an error.
    const CliRun run = RunCliWith({"--only", "value"}, "1\n0x41\r\n\n0b101");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "0x0000000000000001\n0x0000000000000041\n0x0000000000000005\n");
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

TEST(Command, LinesLongerThanTheReadBufferStayWhole) {
    // Three mebibytes of digits on one line: one error naming the line, no crash.
    std::string input = "7\n" + std::string(3u << 20, '1') + "\n8\n";
    const CliRun run = RunCliWith({"--only", "value"}, input);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "0x0000000000000007\n0x0000000000000008\n");
    EXPECT_NE(run.err.find("line 2 \"111"), std::string::npos);
    EXPECT_NE(run.err.find("\": column 21: more than 20 decimal digits\n"), std::string::npos);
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
        {{"--bogus", "1"}, "tavrel-cli: The following argument was not expected: --bogus\n"},
        {{"--from", "xyz", "1"},
         "tavrel-cli: unknown notation 'xyz' for --from: auto, bin, oct, octbytes, dec, hex, "
         "ansi, oem or ebcdic\n"},
        {{"--sign", "plus", "1"}, "tavrel-cli: unknown sign 'plus' for --sign: unsigned, + or -\n"},
        {{"--mode", "comp-3", "1"},
         "tavrel-cli: unknown mode 'comp-3' for --mode: binary, ascii, ebcdic or comp3\n"},
        {{"--only", "info", "1"},
         "tavrel-cli: unknown group 'info' for --only: value, bin, oct, octbytes, dec, sign, "
         "mode, hex, ansi, oem, ebcdic, ansi_info, ebcdic_info, int, uint, packed, zoned_ebcdic "
         "or zoned_ascii\n"},
        {{"--ebcdic-cp", "37", "1"},
         "tavrel-cli: unknown code page '37' for --ebcdic-cp: dialog, 037, 273, 277, 278, 280, "
         "284, 285, 297, 500, 871, 1047, 1140, 1141, 1142, 1143, 1144, 1145, 1146, 1147, 1148 or "
         "1149\n"},
        {{"--oem-cp", "1252", "1"},
         "tavrel-cli: unknown code page '1252' for --oem-cp: dialog, 437, 850, 852, 858 or 866\n"},
        {{"--json", "--only", "hex", "1"}, "tavrel-cli: --json excludes --only\n"},
        {{"--from", "ansi", "--mode", "ascii", "A"},
         "tavrel-cli: --mode ascii does not go with --from ansi: typing into a character view "
         "selects mode Binary\n"},
        {{"--from"}, "tavrel-cli: --from: 1 required TEXT missing\n"},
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

TEST(Command, HelpAndVersion) {
    const CliRun help = RunCliWith({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* option : {"--from", "--sign", "--mode", "--json", "--only", "--version"}) {
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    }
    const CliRun version = RunCliWith({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "tavrel-cli " TAVREL_VERSION "\n");
}

TEST(Command, AFullDiskIsAnErrorNotASilentLoss) {
    std::FILE* full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    std::FILE* err = std::tmpfile();
    const char* argv[] = {"tavrel-cli", "--json", "1"};
    EXPECT_EQ(RunCli(3, argv, stdin, full, err), 1);
    std::fclose(full);
    EXPECT_EQ(ReadAll(err), "tavrel-cli: cannot write the output or read the input\n");
}

// The installed program: standard input, output and exit status through a shell pipe.
TEST(Program, PipesAndExitStatus) {
    const std::string command = std::string("printf '5\\nx\\n0x10\\n' | '") + TAVREL_CLI_PATH +
                                "' --only value 2>&1; echo \"status $?\"";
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
              "0x0000000000000010\nstatus 2\n");
}

// The decimal readings of each value; a value that is no such field is refused with the reason
// and the others still come out.
TEST(Command, OnlyADecimalReadingRefusesWhatIsNoSuchField) {
    const CliRun run = RunCliWith({"--only", "packed"}, "0x12345D\n0x123451\n0x999999999999999C\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "-12345\n999999999999999\n");
    EXPECT_EQ(run.err, "tavrel-cli: line 2 \"0x123451\": no packed field: nibble 16 is no sign\n");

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
    for (const std::string value :
         {"0x9D00", "0x8100", "0x8D00", "0x8F00", "0x9000", "0x7F00", "0x1B5B", "0x9B41"}) {
        for (const std::vector<std::string>& args :
             std::vector<std::vector<std::string>>{{"--only", "ansi"},
                                                   {"--only", "oem"},
                                                   {"--only", "ebcdic"},
                                                   {"--ebcdic-cp", "037", "--only", "ebcdic"},
                                                   {"--json"},
                                                   {}}) {
            std::vector<std::string> line = args;
            line.push_back(value);
            const CliRun run = RunCliWith(line);
            EXPECT_EQ(run.status, 0) << run.err;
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
