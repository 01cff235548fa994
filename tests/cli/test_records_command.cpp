/*
 * Runs the records command through RunCliWith and checks its exit status, standard output and
 * standard error, either exactly or by substring. Ebcdic, Customer and Rdw build the input
 * records. Customer lays a customer record out per kCopybook, which has a redefined id, a packed
 * balance and a phone table sized by a counter. Rdw prefixes a record descriptor word. The tests
 * expect status 0 for success. They expect 1 for data faults, met after the records before them
 * are written, and 2 for usage and copybook errors, raised before any data is read.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli/records_options.h"
#include "run_cli.h"
#include "test_files.h"

using namespace tavrel::cli;

namespace {

using namespace std::string_literals;

// Files of one test, removed with it.
class RecordsCommand : public TestFiles {
  protected:
    RecordsCommand() : TestFiles("tavrel-records-") {}
};

// 35 bytes at the largest count; the table shifts TAIL.
const std::string kCopybook =
    "      * customers, as a shop writes them\n"
    "       01  CUSTOMER-REC.\n"
    "           05  CUST-ID            PIC 9(5).\n"
    "           05  ALT REDEFINES CUST-ID PIC X(5).\n"
    "           05  CUST-NAME          PIC X(6).\n"
    "           05  BALANCE            PIC S9(7)V99 COMP-3.\n"
    "           05  N-PHONES           PIC 9.\n"
    "           05  PHONES OCCURS 0 TO 3 TIMES\n"
    "                   DEPENDING ON N-PHONES.\n"
    "               10  PHONE-NO       PIC X(2).\n"
    "           05  TAIL               PIC X(2).\n"
    "           05  FILLER             PIC X(1).\n";
// The largest record: 5 id + 6 name + 5 packed (9 digits and a sign in nibbles) + 1 count + 6 for
// three 2-byte phones + 2 tail + 1 filler = 26. ALT adds nothing since it redefines CUST-ID.
constexpr std::size_t kLength = 5 + 6 + 5 + 1 + 6 + 2 + 1;

// EBCDIC (037) for the few characters the records hold.
std::string Ebcdic(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            out += static_cast<char>(0xF0 + (c - '0'));
        } else if (c >= 'A' && c <= 'I') {
            out += static_cast<char>(0xC1 + (c - 'A'));
        } else if (c >= 'J' && c <= 'R') {
            out += static_cast<char>(0xD1 + (c - 'J'));
        } else if (c >= 'S' && c <= 'Z') {
            out += static_cast<char>(0xE2 + (c - 'S'));
        } else {
            out += '\x40';
        }
    }
    return out;
}

// A customer with phones; the record is cut to the fixed length or left variable.
std::string Customer(const std::string& id, const std::string& name, const std::string& packed,
                     const std::vector<std::string>& phones, bool fixed = true) {
    // Fields in copybook order: the 5-digit id, then the name padded to 6 bytes (name must be at
    // most 6 characters). Then the packed bytes as given, the phone count as one digit (one byte
    // only below 10 phones), each phone, TAIL "ZZ" and one FILLER space. The table shifts TAIL:
    // with 2 phones it starts at byte 21, with none at 17.
    std::string record = Ebcdic(id) + Ebcdic(name + std::string(6 - name.size(), ' ')) + packed +
                         Ebcdic(std::to_string(phones.size()));
    for (const std::string& phone : phones) {
        record += Ebcdic(phone);
    }
    record += Ebcdic("ZZ") + Ebcdic(" ");
    if (fixed) {
        // Pads with EBCDIC spaces after FILLER, not inside the table. kAnna (2 phones, 24 bytes)
        // gets 2 pad bytes and kBob (no phones, 20 bytes) gets 6. Three phones fill exactly 26.
        record.resize(kLength, '\x40');
    }
    return record;
}

// Prefixes a descriptor word: the total length, counting these 4 bytes, big-endian in two bytes,
// then two zero bytes. A 22-byte record gives 00 1A 00 00. Only the low 16 bits of the length are
// kept.
std::string Rdw(const std::string& record) {
    const std::size_t length = record.size() + 4;
    return std::string{static_cast<char>(length >> 8), static_cast<char>(length & 0xFF), 0, 0} +
           record;
}

// The packed bytes 00 00 12 34 5C hold digits 000012345 with sign nibble C, read with two decimals
// as 123.45. kBob's 00 00 00 10 0D has sign D and reads as -1.00, as the JSON below expects.
const std::string kAnna = Customer("00042", "ANNA", "\x00\x00\x12\x34\x5C"s, {"11", "22"});
const std::string kBob = Customer("00043", "BOB", "\x00\x00\x00\x10\x0D"s, {});

// In JSON, names take underscores for hyphens, and ALT shows the id's bytes as text. FILLER is
// left out, and PHONES holds only as many elements as N_PHONES says.
TEST_F(RecordsCommand, JsonCsvAndFlatOfFixedRecords) {
    const std::string copybook = File("cust.cpy", kCopybook);
    const std::string data = File("cust.dat", kAnna + kBob);
    CliRun run = RunCliWith({"records", "--copybook", copybook, data});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "{\"CUST_ID\":42,\"ALT\":\"00042\",\"CUST_NAME\":\"ANNA\",\"BALANCE\":123.45,"
              "\"N_PHONES\":2,\"PHONES\":[{\"PHONE_NO\":\"11\"},{\"PHONE_NO\":\"22\"}],"
              "\"TAIL\":\"ZZ\"}\n"
              "{\"CUST_ID\":43,\"ALT\":\"00043\",\"CUST_NAME\":\"BOB\",\"BALANCE\":-1.00,"
              "\"N_PHONES\":0,\"PHONES\":[],\"TAIL\":\"ZZ\"}\n");
    EXPECT_EQ(run.err, "");

    // CSV gives a header and one column per table element at the largest count. Cells are empty
    // where a record has fewer, so PHONES_3 is empty for both.
    run = RunCliWith({"records", "--copybook", copybook, "--csv", data});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "CUST_ID,ALT,CUST_NAME,BALANCE,N_PHONES,PHONES_1_PHONE_NO,PHONES_2_PHONE_NO,"
              "PHONES_3_PHONE_NO,TAIL\n"
              "42,00042,ANNA,123.45,2,11,22,,ZZ\n"
              "43,00043,BOB,-1.00,0,,,,ZZ\n");

    // --flat spreads the table into numbered keys, for present elements only, and --json-strings
    // quotes every value. "-" reads the one record from standard input.
    run = RunCliWith({"records", "--copybook", copybook, "--flat", "--json-strings", "-"}, kAnna);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "{\"CUST_ID\":\"42\",\"ALT\":\"00042\",\"CUST_NAME\":\"ANNA\",\"BALANCE\":"
              "\"123.45\",\"N_PHONES\":\"2\",\"PHONES_1_PHONE_NO\":\"11\",\"PHONES_2_PHONE_NO\":"
              "\"22\",\"TAIL\":\"ZZ\"}\n");
}

// Two copies of a 22-byte customer with one phone, each framed by a 26-byte descriptor word. A
// word claiming 0x30 = 48 bytes follows, with only 9 bytes left (the 4-byte word plus "short").
TEST_F(RecordsCommand, RdwRecordsFromStandardInputAndTheirErrors) {
    const std::string copybook = File("cust.cpy", kCopybook);
    const std::string anna = Customer("00042", "ANNA", "\x00\x00\x12\x34\x5C"s, {"11"}, false);
    CliRun run = RunCliWith({"records", "--copybook", copybook, "--format", "rdw"},
                            Rdw(anna) + Rdw(anna) + "\x00\x30\x00\x00"s + "short");
    EXPECT_EQ(run.status, 1);
    // Two equal lines of L characters plus newlines make 2L + 2 bytes with the first newline at L.
    // So this checks that exactly the two good records were written.
    EXPECT_EQ(run.out.size(), 2 * run.out.find('\n') + 2) << run.out;
    // The bad word begins at byte 2 × (22 + 4) = 52, the offset the message names.
    EXPECT_EQ(run.err,
              "tavrel-cli: record 3 at byte " + std::to_string(2 * (anna.size() + 4)) +
                  ": record descriptor word 00 30 00 00 says 48 bytes, past the end of the file "
                  "(9 bytes left)\n");
}

// A file cut 10 bytes into its third 26-byte record, which starts at byte 52. The two whole
// records must be written before the run ends with status 1. Further inputs can join the case
// table.
TEST_F(RecordsCommand, ErrorsNameTheRecordAndByteAfterWritingEveryRecordBefore) {
    const std::string copybook = File("cust.cpy", kCopybook);
    struct Case {
        std::string data;
        std::string err;
    };
    const Case cases[] = {
        {kAnna + kBob + kAnna.substr(0, 10),
         "tavrel-cli: record 3 at byte " + std::to_string(2 * kLength) +
             ": a partial last record: the file ends after 10 of its 26 bytes\n"},
    };
    for (const Case& c : cases) {
        const CliRun run = RunCliWith({"records", "--copybook", copybook, File("d.dat", c.data)});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 2) << run.out;
        EXPECT_EQ(run.err, c.err);
    }
}

TEST_F(RecordsCommand, ACopybookErrorComesFirstWithItsPlace) {
    const std::string copybook =
        File("bad.cpy", "       01  R.\n           05  A  PIC 9(5) COMP-9.\n");
    // -- ends the options, so - is the data operand, standard input.
    const CliRun run = RunCliWith({"records", "--copybook", copybook, "--", "-"}, kAnna);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.substr(0, copybook.size() + 5), copybook + ":2:28") << run.err;

    // A copybook that cannot be read is also status 2, even with no data file named.
    const CliRun missing = RunCliWith({"records", "--copybook", (m_dir / "none.cpy").string()});
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("cannot read the copybook"), std::string::npos) << missing.err;
}

// The second record's id gets an EBCDIC X (0xE7) in its second byte, so CUST_ID holds no number.
// ALT, reading the same bytes as text, shows 0X043. Each --invalid mode is checked for exit
// status, lines written, and whether the field is named. It is also checked for whether the
// summary count appears.
TEST_F(RecordsCommand, InvalidFieldsAreCountedNamedFailedOrStopTheRun) {
    const std::string copybook = File("cust.cpy", kCopybook);
    std::string bad = kBob;
    bad[1] = '\xE7';  // X: no digit in CUST-ID
    const std::string data = File("d.dat", kAnna + bad + kAnna);
    // Record 2 starts at file offset 26, and CUST_ID sits at its record offset 0.
    const std::string named = "tavrel-cli: record 2, field CUST_ID at file offset " +
                              std::to_string(kLength) + " (record offset 0): byte 2 ";
    struct Case {
        std::string mode;
        int status;
        std::size_t lines;
        bool names;
        bool counts;
    };
    // No option acts as ignore. warn adds the named message. fail also ends with status 1, though
    // all three records are written. abort stops after record 1 without the summary.
    const Case cases[] = {
        {"", 0, 3, false, true},
        {"--invalid=ignore", 0, 3, false, true},
        {"--invalid=warn", 0, 3, true, true},
        {"--invalid=fail", 1, 3, true, true},
        {"--invalid=abort", 1, 1, true, false},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"records", "--copybook", copybook, data};
        if (!c.mode.empty()) {
            args.push_back(c.mode);
        }
        const CliRun run = RunCliWith(args);
        EXPECT_EQ(run.status, c.status) << c.mode;
        EXPECT_EQ(static_cast<std::size_t>(std::count(run.out.begin(), run.out.end(), '\n')),
                  c.lines)
            << c.mode;
        EXPECT_EQ(run.err.find(named) != std::string::npos, c.names) << c.mode << run.err;
        EXPECT_EQ(
            run.err.find("tavrel-cli: 1 field in 1 record held no value") != std::string::npos,
            c.counts)
            << c.mode << run.err;
        // Only where the bad record is written is its JSON checked: the id with no number is null.
        if (c.lines == 3) {
            EXPECT_NE(run.out.find("{\"CUST_ID\":null,\"ALT\":\"0X043\""), std::string::npos);
        }
    }
}

// Builds 23 customers with 0 to 3 phones in turn (i % 4), as fixed 26-byte records and as
// descriptor-word records of their own lengths. For each file and each --skip and --count choice,
// the run is split into 1, 2, 4, 7 or 30 parts. Joining the parts' outputs in order must give the
// whole run's CSV, header once. With 30 parts and at most 23 records, some parts hold none.
TEST_F(RecordsCommand, PartsJoinToTheWholeForFixedAndRdwRecords) {
    const std::string copybook = File("cust.cpy", kCopybook);
    std::string fixed;
    std::string variable;
    for (int i = 0; i < 23; ++i) {
        const std::string id = std::to_string(10000 + i);
        const std::vector<std::string> phones(static_cast<std::size_t>(i % 4), "77");
        // The ids run 10000 to 10022, five digits each, and the balance packs zero with a positive
        // sign.
        fixed += Customer(id, "N", "\x00\x00\x00\x00\x0C"s, phones);
        variable += Rdw(Customer(id, "N", "\x00\x00\x00\x00\x0C"s, phones, false));
    }
    const std::string files[] = {File("f.dat", fixed), File("v.dat", variable)};
    for (int f = 0; f < 2; ++f) {
        for (const std::vector<std::string>& choice :
             {std::vector<std::string>{}, std::vector<std::string>{"--skip", "3", "--count", "17"},
              std::vector<std::string>{"--skip", "20"}}) {
            std::vector<std::string> args{
                "records", "--copybook", copybook, "--format", f == 0 ? "fixed" : "rdw",
                "--csv",   files[f]};
            args.insert(args.end(), choice.begin(), choice.end());
            const CliRun whole = RunCliWith(args);
            ASSERT_EQ(whole.status, 0) << whole.err;
            // Parts 1 to N run in turn with the same options plus --part K/N.
            for (const int parts : {1, 2, 4, 7, 30}) {
                std::string joined;
                for (int k = 1; k <= parts; ++k) {
                    std::vector<std::string> partArgs = args;
                    partArgs.push_back("--part");
                    partArgs.push_back(std::to_string(k) + "/" + std::to_string(parts));
                    const CliRun part = RunCliWith(partArgs);
                    EXPECT_EQ(part.status, 0) << part.err;
                    joined += part.out;
                }
                EXPECT_EQ(joined, whole.out) << f << " " << parts << " " << choice.size();
            }
        }
    }
}

// --format lines reads each text line as a 6-byte record. The short line XY leaves QTY with no
// number, so it is null. The 11-byte line is left out and counted on standard error. The carriage
// return is dropped, so DEF007 reads QTY as 7.
TEST_F(RecordsCommand, LinesArePaddedAndLayoutPrintsTheTable) {
    const std::string copybook = File("text.cpy",
                                      "       01  LINE-REC.\n           05  CODE PIC X(3).\n"
                                      "           05  QTY  PIC 9(3).\n");
    const CliRun run = RunCliWith({"records", "--copybook", copybook, "--format", "lines"},
                                  "ABC123\nXY\nTOOLONGLINE\nDEF007\r\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "{\"CODE\":\"ABC\",\"QTY\":123}\n{\"CODE\":\"XY\",\"QTY\":null}\n"
              "{\"CODE\":\"DEF\",\"QTY\":7}\n");
    EXPECT_NE(run.err.find("1 line was longer than the record"), std::string::npos) << run.err;

    // --layout prints the field table without data; 3 + 3 gives the 6-byte length.
    const CliRun layout = RunCliWith({"records", "--copybook", copybook, "--layout"});
    EXPECT_EQ(layout.status, 0);
    EXPECT_NE(layout.out.find("QTY"), std::string::npos);
    EXPECT_NE(layout.out.find("Record length: 6 bytes"), std::string::npos) << layout.out;
}

// Each usage mistake exits 2 with its message right after the 12-character "tavrel-cli: " prefix.
TEST_F(RecordsCommand, UsageMistakesAndAFullOutput) {
    const std::string copybook = File("cust.cpy", kCopybook);
    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"--format", "vb"}, "unknown record format \"vb\" for --format: fixed, rdw or lines"},
        {{"--part", "3/2"}, "--part \"3/2\" is no part: K/N with 1 <= K <= N, as 2/4"},
        {{"--bdw"}, "--bdw goes with --format rdw only"},
        {{"a.dat", "b.dat"}, "records reads one data file, not \"b.dat\" too"},
        {{"--record-length", "0"}, "--record-length \"0\" is no record length"},
        {{"--variable-occurs", "--format", "rdw"},
         "--variable-occurs goes with --format fixed only"},
        {{"--variable-occurs", "--record-length-field", "N-PHONES"},
         "--variable-occurs and --record-length-field each give the length: give one"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"records", "--copybook", copybook};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CliRun run = RunCliWith(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err.substr(0, 12 + c.err.size()), "tavrel-cli: " + c.err) << run.err;
    }
    // --part 1/2 on a one-record file is accepted.
    const CliRun pipe =
        RunCliWith({"records", "--copybook", copybook, "--part", "1/2", File("d.dat", kAnna)});
    EXPECT_EQ(pipe.status, 0) << pipe.err;

    // Standard output goes to /dev/full, where writes fail with no space left. The run must exit 1
    // and report the write error on its error stream, a temporary file here.
    std::FILE* full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    std::FILE* in = std::tmpfile();
    std::FILE* err = std::tmpfile();
    const std::string data = File("d.dat", kAnna);
    const char* argv[] = {"tavrel-cli", "records", "--copybook", copybook.c_str(), data.c_str()};
    EXPECT_EQ(RunCli(5, argv, in, full, err), 1);
    EXPECT_EQ(ReadAll(err), "tavrel-cli: write error: No space left on device\n");
    std::fclose(full);
    std::fclose(in);
}

// The command declares only the options its line names; whatever the line, the help lists
// every option, and an option reads the same alone, with its value after =, or as the value of
// another option.
TEST_F(RecordsCommand, HelpListsEveryOptionAndEachOptionReadsTheSameWhateverTheLine) {
    // Help needs no copybook. The names from RecordsCompletion, more than 40, are each looked for
    // bounded by spaces or a comma, so a name that is a prefix of another is not taken for it.
    const std::string copybook = File("cust.cpy", kCopybook);
    const CliRun help = RunCliWith({"records", "--help"});
    ASSERT_EQ(help.status, 0) << help.err;
    const CommandCompletion every = RecordsCompletion();
    ASSERT_GT(every.options.size(), 40U);
    for (const std::string& option : every.options) {
        // "  --name ", or "  -h,--help " for names together.
        const bool shown = help.out.find(" " + option + " ") != std::string::npos ||
                           help.out.find(" " + option + ",") != std::string::npos ||
                           help.out.find("," + option + " ") != std::string::npos;
        EXPECT_TRUE(shown) << option;
    }
    const std::vector<std::string> helpLines[] = {
        {"records", "-h"},
        {"records", "--copybook", copybook, "--count", "1", "--help"},
        {"records", "--csv", "-h"},
    };
    // -h or --help gives the same text wherever it stands, even after options that would need
    // data.
    for (const std::vector<std::string>& line : helpLines) {
        const CliRun run = RunCliWith(line);
        EXPECT_EQ(run.status, 0) << line.back();
        EXPECT_EQ(run.out, help.out) << line.back();
    }

    const std::string data = File("d.dat", kAnna + kBob);
    const struct {
        std::vector<std::string> args;
        std::string outHas;
        std::string err;
    } cases[] = {
        {{"--count=1", "--csv=true", data}, "CUST_ID,", ""},
        {{"--schema", "sqlite", "--table", "--json"}, "CREATE TABLE \"--json\" (", ""},
        {{"--csv", "--flat", data}, "", "--csv does not go with --flat"},
        {{"--count", "1", "--count", "2"}, "", "--count is given more than once"},
        {{"--cout", "1"}, "", "unknown option \"--cout\""},
        {{"--layout", "--json=maybe"}, "", "--json takes no value other than true or false"},
    };
    // --count=1 and --csv=true read as their spaced forms. --json after --table is taken as the
    // table name, not as an option. The other cases are refused with status 2.
    for (const auto& c : cases) {
        std::vector<std::string> args{"records", "--copybook", copybook};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CliRun run = RunCliWith(args);
        SCOPED_TRACE(c.args.front());
        if (c.err.empty()) {
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_NE(run.out.find(c.outHas), std::string::npos) << run.out;
            continue;
        }
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err.substr(0, 12 + c.err.size()), "tavrel-cli: " + c.err) << run.err;
    }
    // --copybook=PATH works too, and --count=1 keeps one record of the two.
    const CliRun one = RunCliWith({"records", "--copybook=" + copybook, "--count=1", data});
    EXPECT_EQ(std::count(one.out.begin(), one.out.end(), '\n'), 1) << one.out;
}

// N PIC 9 and T PIC X OCCURS 1 TO 3 DEPENDING ON N, written as long as N says.
const std::string kCounted =
    "       01  R.\n"
    "           05  N  PIC 9.\n"
    "           05  T  PIC X OCCURS 1 TO 3 DEPENDING ON N.\n";

// Data is read as ASCII here. With --variable-occurs each record is as long as its counter makes
// it, so 1A2BC3DEF splits into 1A at byte 0, 2BC at byte 2 and 3DEF at byte 5.
TEST_F(RecordsCommand, VariableOccursEndsEachRecordAfterItsLastElement) {
    const std::string copybook = File("counted.cpy", kCounted);
    const std::vector<std::string> ascii{"records", "--copybook", copybook, "--encoding", "ascii"};
    // Each call adds its options after --encoding ascii and names a data file d.dat holding the
    // given bytes.
    const auto run = [&](std::vector<std::string> options, const std::string& data) {
        std::vector<std::string> args = ascii;
        args.insert(args.end(), options.begin(), options.end());
        args.push_back(File("d.dat", data));
        return RunCliWith(args);
    };
    CliRun r = run({"--variable-occurs"}, "1A2BC3DEF");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "{\"N\":1,\"T\":[\"A\"]}\n{\"N\":2,\"T\":[\"B\",\"C\"]}\n"
              "{\"N\":3,\"T\":[\"D\",\"E\",\"F\"]}\n");
    // Without it every record is as long as the largest: the second starts inside the first.
    r = run({}, "1A2BC3DEF");
    // Only the second line's first 25 characters are compared.
    EXPECT_EQ(r.out.substr(r.out.find('\n') + 1, 25), "{\"N\":3,\"T\":[\"3\",\"D\",\"E\"]}");

    // Each record's number and offset, first, in JSON and CSV.
    r = run({"--variable-occurs", "--record-id", "--csv"}, "1A2BC3DEF");
    // --record-id puts the 1-based record number and its starting byte first, and CSV still gives
    // T three columns.
    EXPECT_EQ(r.out, "_record,_offset,N,T_1,T_2,T_3\n1,0,1,A,,\n2,2,2,B,C,\n3,5,3,D,E,F\n");
    r = run({"--variable-occurs", "--record-id", "--flat"}, "1A2BC");
    EXPECT_EQ(r.out,
              "{\"_record\":1,\"_offset\":0,\"N\":1,\"T_1\":\"A\"}\n"
              "{\"_record\":2,\"_offset\":2,\"N\":2,\"T_1\":\"B\",\"T_2\":\"C\"}\n");

    // A counter beyond the table: the length is unknown, so the run ends there with every
    // record before it written.
    r = run({"--variable-occurs"}, "1A2BC4DEFG");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "{\"N\":1,\"T\":[\"A\"]}\n{\"N\":2,\"T\":[\"B\",\"C\"]}\n");
    // The third record starts at byte 5; with N = 4 its length cannot be known.
    EXPECT_EQ(r.err,
              "tavrel-cli: record 3 at byte 5: T OCCURS DEPENDING ON N, which holds 4, outside 1 "
              "to 3\n");
    // The second record's counter 2 needs 1 + 2 = 3 bytes, and only 2 remain.
    r = run({"--variable-occurs"}, "1A2B");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              "tavrel-cli: record 2 at byte 2: a partial last record: the file ends after 2 "
              "of its 3 bytes\n");

    // A copybook with no OCCURS DEPENDING ON refuses --variable-occurs with status 2.
    const CliRun none =
        RunCliWith({"records", "--copybook", File("plain.cpy", "       01 R PIC X.\n"),
                    "--variable-occurs", File("d.dat", "A")});
    EXPECT_EQ(none.status, 2);
    EXPECT_TRUE(none.err.ends_with("\" has no OCCURS DEPENDING ON\n")) << none.err;
}

// In 1A0 the second record's counter is 0, below the least 1. It is read as a 1-byte record with
// an empty table. The --invalid mode decides whether the record is named, whether the run ends
// with 1, and whether it stops before writing record 2. ignore appends a hint that warn names
// each.
TEST_F(RecordsCommand, ACounterBelowItsLeastIsTheCountAndIsCounted) {
    const std::string copybook = File("counted.cpy", kCounted);
    const std::string data = File("d.dat", "1A0");
    const std::string named =
        "tavrel-cli: record 2: T OCCURS DEPENDING ON N holds 0, fewer than its least 1\n";
    const std::string summary =
        "tavrel-cli: 1 table in 1 record held fewer elements than the copybook's least and "
        "were read as their counters say";
    const std::string both = "{\"N\":1,\"T\":[\"A\"]}\n{\"N\":0,\"T\":[]}\n";
    struct Case {
        std::string mode;
        int status;
        std::string out;
        std::string err;
    };
    const Case cases[] = {
        {"--invalid=ignore", 0, both, summary + " (--invalid=warn names each)\n"},
        {"--invalid=warn", 0, both, named + summary + "\n"},
        {"--invalid=fail", 1, both, named + summary + "\n"},
        {"--invalid=abort", 1, "{\"N\":1,\"T\":[\"A\"]}\n", named},
    };
    for (const Case& c : cases) {
        const CliRun run = RunCliWith({"records", c.mode, "--copybook", copybook, "--encoding",
                                       "ascii", "--variable-occurs", data});
        EXPECT_EQ(run.status, c.status) << c.mode << run.err;
        EXPECT_EQ(run.out, c.out) << c.mode;
        EXPECT_EQ(run.err, c.err) << c.mode;
    }
}

// A counter beyond its table or no number, where the record's length does not depend on it
// (fixed records at the largest count, descriptor words): that record is written with the table
// null and the run goes on, as --invalid says for every other fault.
TEST_F(RecordsCommand, ACounterThatGivesNoCountWritesItsTableNullAndTheRunGoesOn) {
    // Fixed records are 4 bytes, the largest count, so "1A  ", "7BCD" and "2EF " sit at bytes 0, 4
    // and 8 whatever their counters hold. The descriptor-word file frames the same contents.
    // Record 2's counter 7 is outside 1 to 3.
    const std::string copybook = File("counted.cpy", kCounted);
    const std::string good = "{\"N\":1,\"T\":[\"A\"]}\n";
    const std::string last = "{\"N\":2,\"T\":[\"E\",\"F\"]}\n";
    const std::string fixed = File("f.dat", "1A  7BCD2EF ");
    const std::string rdw = File("v.dat", Rdw("1A") + Rdw("7BCD") + Rdw("2EF"));
    const std::string summary =
        "tavrel-cli: 1 counter in 1 record gave its table no count: the table was written null";
    // The byte named is where record 2's data starts. That is 4 in the fixed file. In the
    // descriptor-word file it is 6 (the first word and record) plus 4 (the second word), so 10.
    const auto named = [](int byte) {
        return "tavrel-cli: record 2 at byte " + std::to_string(byte) +
               ": T OCCURS DEPENDING ON N, which holds 7, outside 1 to 3; written null\n";
    };
    struct Case {
        std::vector<std::string> options;
        int status;
        std::string out;
        std::string err;
    };
    const Case cases[] = {
        {{}, 0, good + "{\"N\":7,\"T\":null}\n" + last, summary + " (--invalid=warn names each)\n"},
        {{"--invalid=warn"}, 0, good + "{\"N\":7,\"T\":null}\n" + last, named(4) + summary + "\n"},
        {{"--invalid=fail"}, 1, good + "{\"N\":7,\"T\":null}\n" + last, named(4) + summary + "\n"},
        // Stopped there, the record is not written and the message says so.
        {{"--invalid=abort"},
         1,
         good,
         "tavrel-cli: record 2 at byte 4: T OCCURS DEPENDING ON N, which holds 7, outside 1 to 3; "
         "left out\n"},
        {{"--invalid=warn", "--csv"},
         0,
         "N,T_1,T_2,T_3\n1,A,,\n7,,,\n2,E,F,\n",
         named(4) + summary + "\n"},
        {{"--invalid=warn", "--flat"},
         0,
         "{\"N\":1,\"T_1\":\"A\"}\n{\"N\":7,\"T_1\":null,\"T_2\":null,\"T_3\":null}\n"
         "{\"N\":2,\"T_1\":\"E\",\"T_2\":\"F\"}\n",
         named(4) + summary + "\n"},
        {{"--invalid=warn", "--format", "rdw"},
         0,
         good + "{\"N\":7,\"T\":null}\n" + last,
         named(10) + summary + "\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"records", "--copybook", copybook, "--encoding", "ascii"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        // Only the case with --format rdw has the value rdw on its line, so it alone reads the
        // descriptor-word file.
        const bool variable = std::find(args.begin(), args.end(), "rdw") != args.end();
        args.push_back(variable ? rdw : fixed);
        const CliRun run = RunCliWith(args);
        EXPECT_EQ(run.status, c.status) << c.options.front() << run.err;
        EXPECT_EQ(run.out, c.out) << c.options.size();
        EXPECT_EQ(run.err, c.err) << c.options.size();
    }
    // A counter that is no number is also a field of no value: both are counted.
    const CliRun letter = RunCliWith(
        {"records", "--copybook", copybook, "--encoding", "ascii", File("l.dat", "1A  XBCD")});
    EXPECT_EQ(letter.status, 0);
    EXPECT_EQ(letter.out, good + "{\"N\":null,\"T\":null}\n");
    EXPECT_EQ(letter.err,
              "tavrel-cli: 1 field in 1 record held no value of their kind and were written null "
              "(--invalid=warn names each)\n" +
                  summary + " (--invalid=warn names each)\n");
}

}  // namespace

namespace {

// A record described by two copybooks, one copying a member written for REPLACING: the members
// are found in --copy-path, --replace fills the tags, and both 01 levels read the same bytes.
TEST_F(RecordsCommand, CopybooksWithMembersAndSeveralCopybooks) {
    // The member PARTY holds one 05 level named with the tag :P:, which --replace turns into
    // CUST-NAME. Both 01 levels read the same 5 bytes, HANNA. HEADER reads them as KIND H and
    // CUST_NAME ANNA. DETAIL reads them as KIND H and QTY from ANNA, which is no number and so
    // null.
    std::filesystem::create_directories(m_dir / "members");
    File("members/PARTY.cpy", "           05  :P:-NAME   PIC X(4).\n");
    const std::string header = File("header.cpy",
                                    "       01  HEADER.\n"
                                    "           05  KIND       PIC X.\n"
                                    "           COPY PARTY.\n");
    const std::string detail = File("detail.cpy",
                                    "       01  DETAIL.\n"
                                    "           05  KIND       PIC X.\n"
                                    "           05  QTY        PIC 9(4).\n");
    const std::string folder = (m_dir / "members").string();
    const CliRun run = RunCliWith({"records", "--copybook", header, "--copybook", detail,
                                   "--copy-path", folder, "--replace", ":P:=CUST", "-"},
                                  Ebcdic("HANNA"));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "{\"HEADER\":{\"KIND\":\"H\",\"CUST_NAME\":\"ANNA\"},"
              "\"DETAIL\":{\"KIND\":\"H\",\"QTY\":null}}\n");

    // Without --copy-path the member is looked for beside the copybook, and not found there.
    const CliRun missing =
        RunCliWith({"records", "--copybook", header, "--replace", ":P:=C", "--layout"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err.rfind(header + ":3:12: COPY PARTY: no such member is found", 0), 0U)
        << missing.err;

    // An error inside a member names the member's file and line.
    const CliRun tagged =
        RunCliWith({"records", "--copybook", header, "--copy-path", folder, "--layout"});
    EXPECT_EQ(tagged.status, 2);
    EXPECT_EQ(tagged.err, folder + "/PARTY.cpy:1:16: ':P:-NAME' is no data name\n");

    const CliRun noFolder = RunCliWith(
        {"records", "--copybook", header, "--copy-path", (m_dir / "none").string(), "--layout"});
    EXPECT_EQ(noFolder.status, 2);
    EXPECT_NE(noFolder.err.find("is no folder"), std::string::npos) << noFolder.err;
    const CliRun badReplace =
        RunCliWith({"records", "--copybook", header, "--replace", "NOEQUALS", "--layout"});
    EXPECT_EQ(badReplace.status, 2);
    EXPECT_NE(badReplace.err.find("--replace takes FROM=TO"), std::string::npos) << badReplace.err;
}

// Table definitions come from the copybook alone: no data is opened, and the columns are the
// CSV header's.
TEST_F(RecordsCommand, SchemaAndLayoutJsonReadNoData) {
    // The data path names no file, yet the schema is written with status 0, so the data is never
    // opened.
    const std::string copybook = File("c.cpy", kCopybook);
    CliRun run = RunCliWith({"records", "--copybook", copybook, "--schema", "postgresql", "--table",
                             "customers", "/no/such/data"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("CREATE TABLE \"customers\" (\n    \"CUST_ID\" NUMERIC(5,0),\n"),
              std::string::npos)
        << run.out;
    // An empty standard input still yields the CSV header, whose column order the table's columns
    // follow.
    const CliRun csv = RunCliWith({"records", "--copybook", copybook, "--csv", "-"}, "");
    EXPECT_EQ(csv.out.substr(0, 22), "CUST_ID,ALT,CUST_NAME,");
    EXPECT_NE(
        run.out.find("\"CUST_ID\" NUMERIC(5,0),\n    \"ALT\" VARCHAR(30),\n    \"CUST_NAME\""),
        std::string::npos)
        << run.out;
    // --layout --json writes the field tree as JSON from the 01 level, with its key in
    // underscores.
    run = RunCliWith({"records", "--copybook", copybook, "--layout", "--json", "/no/such/data"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.substr(0, 53),
              "{\"level\":1,\"name\":\"CUSTOMER-REC\",\"key\":\"CUSTOMER_REC\"");
}

// Each refused schema or layout combination exits 2, writes nothing to standard output and gives
// its reason. A table name must be 1 to 63 bytes, so an empty name and a 64-byte name both fail.
TEST_F(RecordsCommand, SchemaOptionsRefusedWithTheReason) {
    const std::string copybook = File("c.cpy", kCopybook);
    struct Case {
        std::vector<std::string> options;
        std::string message;
    };
    const Case cases[] = {
        {{"--schema", "oracle"}, "postgresql"},
        {{"--table", "t"}, "--table goes with --schema"},
        {{"--schema", "sqlite", "--table", ""}, "is no table name: 1 to 63 bytes"},
        {{"--schema", "sqlite", "--table", std::string(64, 't')}, "is no table name"},
        {{"--json"}, "--json goes with --layout"},
        {{"--layout", "--schema", "json"}, "choose one"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"records", "--copybook", copybook};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const CliRun run = RunCliWith(args);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

}  // namespace
