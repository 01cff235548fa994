/*
 * Runs the "field" subcommand through RunCliWith with given arguments and standard input. Each
 * run's exit status, standard output and standard error are compared exactly. Four tables cover
 * decoding each field kind, encoding values to the field's width, how each --invalid setting keeps
 * one output line per input line, and usage errors. Check puts "field" in front of each case's
 * arguments and labels failures with those arguments.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_cli.h"

namespace {

// One run of "field" and everything it must produce. In these tables status is 0 on success, 1
// when a value is refused and 2 for a usage error.
struct FieldCase {
    std::vector<std::string> args;  // after "field"
    std::string input;              // standard input
    int status;
    std::string out;
    std::string err;
};

// Each argument is shown in single quotes so that empty arguments and spaces are visible in a
// failure. The status check also prints the error output.
void Check(const FieldCase& c) {
    std::vector<std::string> args{"field"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CliRun run = RunCliWith(args, c.input);
    std::string shown;
    for (const std::string& arg : c.args) {
        shown += "'" + arg + "' ";
    }
    EXPECT_EQ(run.status, c.status) << shown << run.err;
    EXPECT_EQ(run.out, c.out) << shown;
    EXPECT_EQ(run.err, c.err) << shown;
}

TEST(FieldCommand, ReadsEachKindFromArgumentsAndLines) {
    const FieldCase cases[] = {
        {{"S9(17)V99 COMP-3", "0000000000001234567D"}, "", 0, "-12345.67\n", ""},
        {{"S9(7)V99 COMP-3", "00 03 76 54 3D", "0x000376543C"}, "", 0, "-3765.43\n3765.43\n", ""},
        {{"PIC S9(5) SIGN LEADING SEPARATE", "60F0F0F0F1F3"}, "", 0, "-13\n", ""},
        {{"9(5) SIGN LEADING SEPARATE", "--encoding", "ascii", "2D3030303133"}, "", 0, "-13\n", ""},
        {{"S9(5)", "--encoding", "ascii", "3030303179"}, "", 0, "-19\n", ""},
        {{"99V99", "F3F0F5F0"}, "", 0, "30.50\n", ""},
        {{"S9(9) COMP", "FFFFFFFE"}, "", 0, "-2\n", ""},
        {{"S9(4) COMP-5", "--endian", "little", "FEFF"}, "", 0, "-2\n", ""},
        {{"S9(4) COMP", "--endian", "little", "FEFF"}, "", 0, "-257\n", ""},
        {{"COMP-1", "41100000", "C276A000"}, "", 0, "1\n-118.625\n", ""},
        {{"COMP-2", "--float", "ieee", "--endian", "little", "0000000000A85DC0"},
         "",
         0,
         "-118.625\n",
         ""},
        {{"X(5)", "C1C2C34040"}, "", 0, "\"ABC\"\n", ""},
        {{"X(3)", "--ebcdic-cp", "1047", "--trim", "none", "ADBD40"}, "", 0, "\"[] \"\n", ""},
        {{"PIC X(4)", "--encoding", "ascii", "410A2209"}, "", 0, "\"A\\n\\\"\\t\"\n", ""},
        {{"Z(6)9.99-"},
         "\xEF\xBB\xBF"
         "40404040F1F2F34BF5F060\r\n\n",
         1,
         "-123.50\nnull\n",
         "tavrel-cli: line 2 \"\": column 1: no bytes\n"},
        {{"S9(3)", "-"}, "F1F2D3\nF1F2C3\n", 0, "-123\n123\n", ""},
    };
    // Each case is a separate run; a failing case does not stop the others.
    for (const FieldCase& c : cases) {
        Check(c);
    }
}

// Output is always as many bytes as the field: X(6) pads "AB" to six bytes and S9(20) BINARY
// writes -1 as nine FF bytes, against eight for S9(18). A refused value prints an empty line so
// that later outputs stay on their own line, as with "5" after two refusals. "--" lets a leading
// minus pass as a value instead of an option.
TEST(FieldCommand, EncodesValuesExactlyAsWideAsTheField) {
    const FieldCase cases[] = {
        {{"--encode", "S9(5) COMP-3", "--", "-12345"}, "", 0, "12345D\n", ""},
        {{"--encode", "S9(3)V99"}, "30.5\n-1\n", 0, "F0F3F0F5C0\nF0F0F1F0D0\n", ""},
        {{"--encode", "X(6)", "AB"}, "", 0, "C1C240404040\n", ""},
        {{"--encode", "COMP-2", "0.1"}, "", 0, "401999999999999A\n", ""},
        // A JSON number's zero has no sign, yet "-0" typed in writes an IEEE float's minus zero.
        {{"--encode", "COMP-1", "--float", "ieee", "--", "-0"}, "", 0, "80000000\n", ""},
        {{"--encode", "COMP-2", "--float", "ieee", "--endian", "little", "--", "-0"},
         "",
         0,
         "0000000000000080\n",
         ""},
        {{"--encode", "S9(18) BINARY", "--", "-1"}, "", 0, "FFFFFFFFFFFFFFFF\n", ""},
        {{"--encode", "S9(20) BINARY", "--", "-1"}, "", 0, "FFFFFFFFFFFFFFFFFF\n", ""},
        {{"--encode", "S9(3)V99", "1.234", "12x4", "5"},
         "",
         1,
         "\n\nF0F0F5F0C0\n",
         "tavrel-cli: \"1.234\": column 5: more decimals than the field has\n"
         "tavrel-cli: \"12x4\": column 3: 'x' is no digit\n"},
        {{"--encode", "9(3)", "--", "-1"},
         "",
         1,
         "\n",
         "tavrel-cli: \"-1\": column 1: '-' is a negative value for an unsigned field\n"},
    };
    for (const FieldCase& c : cases) {
        Check(c);
    }
}

// One output line per input line under every --invalid; abort stops at the first refusal.
TEST(FieldCommand, RefusedInputsKeepTheLinesPaired) {
    const std::string input = "F1F2F3\nF1FAF3\nF1F2\nF4F5F6\n";
    const std::string errors =
        "tavrel-cli: line 2 \"F1FAF3\": column 3: byte 2 is no digit\n"
        "tavrel-cli: line 3 \"F1F2\": the field is 3 bytes, not 2\n";
    const FieldCase cases[] = {
        {{"S9(3)"}, input, 1, "123\nnull\nnull\n456\n", errors},
        {{"S9(3)", "--invalid", "fail"}, input, 1, "123\nnull\nnull\n456\n", errors},
        {{"S9(3)", "--invalid", "warn"}, input, 0, "123\nnull\nnull\n456\n", errors},
        {{"S9(3)", "--invalid", "ignore"}, input, 0, "123\nnull\nnull\n456\n", ""},
        {{"S9(3)", "--invalid", "abort"},
         input,
         1,
         "123\n",
         "tavrel-cli: line 2 \"F1FAF3\": column 3: byte 2 is no digit\n"},
        {{"S9(3)", "F1 G2"},
         "",
         1,
         "null\n",
         "tavrel-cli: \"F1 G2\": column 4: 'G' is no hexadecimal digit\n"},
        {{"S9(3)", "F1F"},
         "",
         1,
         "null\n",
         "tavrel-cli: \"F1F\": column 3: a lone hexadecimal digit: a byte is two\n"},
        {{"S9(3)"},
         std::string(5000, 'F') + "\nF1F2F3\n",
         1,
         "null\n123\n",
         "tavrel-cli: line 1 \"" + std::string(60, 'F') +
             "…\": column 4097: more than 2048 bytes\n"},
    };
    // Every case runs even if an earlier one fails.
    for (const FieldCase& c : cases) {
        Check(c);
    }
}

// Each usage error exits 2 and ends with the same hint line. An unknown option value lists every
// accepted spelling.
TEST(FieldCommand, WrongClausesAndOptionsAreUsageErrors) {
    const std::string hint = "Run with --help for more information.\n";
    const FieldCase cases[] = {
        {{},
         "",
         2,
         "",
         "tavrel-cli: field: no clauses: tavrel-cli field 'S9(7)V99 COMP-3' [BYTES]\n" + hint},
        {{"S9(3)V9X", "F1"},
         "",
         2,
         "",
         "tavrel-cli: field:1:1: S cannot stand beside X or A\n" + hint},
        {{"X(3)", "--ebcdic-cp", "dialog", "C1C2C3"},
         "",
         2,
         "",
         "tavrel-cli: unknown code page \"dialog\" for --ebcdic-cp: 037, 273, 277, 278, 280, 284, "
         "285, 297, 500, 871, 930, 933, 935, 937, 939, 1047, 1140, 1141, 1142, 1143, 1144, 1145, "
         "1146, "
         "1147, 1148, 1149, 1390 or 1399\n" +
             hint},
        {{"COMP-1", "--float", "vax", "41100000"},
         "",
         2,
         "",
         "tavrel-cli: unknown float format \"vax\" for --float: ibm or ieee\n" + hint},
        {{"X(3)", "--trim", "middle", "C1C2C3"},
         "",
         2,
         "",
         "tavrel-cli: unknown trim \"middle\" for --trim: both, left, right or none\n" + hint},
        {{"X(3)", "--encoding", "utf8", "C1C2C3"},
         "",
         2,
         "",
         "tavrel-cli: unknown encoding \"utf8\" for --encoding: ebcdic or ascii\n" + hint},
    };
    // Every case runs even if an earlier one fails.
    for (const FieldCase& c : cases) {
        Check(c);
    }
}

}  // namespace
