// tavrel-cli records: record lengths from a field of the record, a file's header and trailer, and
// parts started from an index.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "run_cli.h"
#include "test_files.h"

using namespace tavrel::cli;

namespace {

using namespace std::string_literals;

// Fixture whose only addition is the name prefix it hands to TestFiles; each test below runs as a
// member of it.
class RecordsFraming : public TestFiles {
  protected:
    RecordsFraming() : TestFiles("tavrel-framing-") {}
};

// A record of 5 to 15 bytes whose first field counts all of it.
std::string LengthCopybook(const std::string& usage) {
    // The field's usage sets where the record's fields fall: PIC 9(3) takes 3 bytes, so a record
    // runs from 5 bytes (field and CODE) to 15 (3 + 2 + 10); PIC 9(14) gives a longest record of
    // 26, as the error messages below expect.
    return "       01  VREC.\n"
           "           05  REC-LEN   " +
           usage +
           ".\n"
           "           05  CODE      PIC X(2).\n"
           "           05  NOTE      PIC X(10).\n";
}

TEST_F(RecordsFraming, ALengthFieldOfEachKindCutsTheRecords) {
    // Each kind pairs a usage with a function that encodes a length n in it: three ASCII digits
    // (right only for n below 10, which holds for every length here), two bytes of big-endian
    // binary, or three packed bytes whose last nibble is the positive sign C.
    const struct {
        const char* usage;
        std::string (*length)(int);
    } kinds[] = {
        {"PIC 9(3)", [](int n) { return "00"s + static_cast<char>('0' + n % 10) + ""s; }},
        {"PIC 9(4) COMP", [](int n) { return "\x00"s + static_cast<char>(n); }},
        {"PIC S9(5) COMP-3", [](int n) { return "\x00\x00"s + static_cast<char>(n * 16 + 0xC); }},
    };
    for (const auto& kind : kinds) {
        const std::string copybook = File("v.cpy", LengthCopybook(kind.usage));
        // Encoding 0 gives the field's width: 3, 2 and 3 bytes for the three kinds, so the three
        // record lengths stay between 4 and 7.
        const std::size_t field = kind.length(0).size();
        // Records of field + 2, field + 4 and field + 3 bytes.
        const std::string data =
            File("v.dat", kind.length(static_cast<int>(field) + 2) + "AB" +
                              kind.length(static_cast<int>(field) + 4) + "CDxy" +
                              kind.length(static_cast<int>(field) + 3) + "EFz");
        // The option says rec_len while the copybook says REC-LEN, and the run must succeed, so
        // the name is matched regardless of case and of _ against -.
        const CliRun run = RunCliWith({"records", "--copybook", copybook, "--encoding", "ascii",
                                       "--record-length-field", "rec_len", "--flat", data});
        EXPECT_EQ(run.status, 0) << kind.usage << ": " << run.err;
        const std::string f = std::to_string(field);
        // No record reaches the end of NOTE (the second has only 2 of its 10 bytes), so NOTE is
        // expected as null each time; REC_LEN is the decoded length, e.g. 5, 7 and 6 for the
        // three-digit kind.
        EXPECT_EQ(run.out, "{\"REC_LEN\":" + std::to_string(field + 2) +
                               ",\"CODE\":\"AB\",\"NOTE\":null}\n"
                               "{\"REC_LEN\":" +
                               std::to_string(field + 4) +
                               ",\"CODE\":\"CD\",\"NOTE\":null}\n"
                               "{\"REC_LEN\":" +
                               std::to_string(field + 3) + ",\"CODE\":\"EF\",\"NOTE\":null}\n")
            << kind.usage;
    }
}

TEST_F(RecordsFraming, ABadLengthEndsTheRunAtItsRecord) {
    const std::string copybook = File("v.cpy", LengthCopybook("PIC 9(3)"));
    // The first record's field says 7, its own size, so it is written whole and every failure
    // below is reported at record 2, byte 7.
    const std::string first = "007ABxx";
    // In order: a non-digit in the field, zero, a length shorter than the 3-byte field, 16 against
    // the longest record of 15, a length of 12 with only 5 bytes left, and a file ending 2 bytes
    // into the field itself.
    const struct {
        std::string second;
        std::string error;
    } cases[] = {
        {"0x0CD", "the length field REC-LEN holds no number"},
        {"000CD", "the length field REC-LEN holds 0"},
        {"002CD",
         "the length field REC-LEN holds 2, too short for the record to hold the field "
         "itself (3 bytes)"},
        {"016CDyyyyyyyyyyy", "a length of 16 bytes, over the longest record's 15"},
        {"012CD", "a partial last record: the file ends after 5 of its 12 bytes"},
        {"01",
         "a partial last record: the file ends after 2 bytes, inside its length field REC-LEN"},
    };
    for (const auto& c : cases) {
        const std::string data = File("v.dat", first + c.second);
        const CliRun run = RunCliWith({"records", "--copybook", copybook, "--encoding", "ascii",
                                       "--record-length-field", "REC-LEN", data});
        EXPECT_EQ(run.status, 1) << c.second;
        EXPECT_EQ(run.out, "{\"REC_LEN\":7,\"CODE\":\"AB\",\"NOTE\":null}\n") << c.second;
        // Only the start of stderr is compared, so whatever the run adds after the message is not
        // checked.
        const std::string expected = "tavrel-cli: record 2 at byte 7: " + c.error;
        EXPECT_EQ(run.err.substr(0, expected.size()), expected) << run.err;
    }
    // Lengths no record can have, read as whole numbers of signed and wide fields; the
    // threshold of "over any record's length" lies at 2^40 before the last digit.
    const struct {
        std::string picture;
        std::string first;
        std::string second;
        std::string error;
    } numbers[] = {
        {"PIC S9(3)", "005AB", "00rCD", "the length field REC-LEN holds -2, no length in bytes"},
        {"PIC S9(3) SIGN LEADING SEPARATE", "+006AB", "-005CD",
         "the length field REC-LEN holds -5, no length in bytes"},
        {"PIC 9(14)", "00000000000016AB", "10995116277770CD",
         "the length field REC-LEN holds 10995116277770, over any record's length"},
        {"PIC 9(14)", "00000000000016AB", "10995116277769CD",
         "a length of 10995116277769 bytes, over the longest record's 26"},
        {"PIC 9(25)", "0000000000000000000000027AB", "9999999999999999999999999CD",
         "the length field REC-LEN holds 9999999999999999999999999, over any record's length"},
    };
    // In each case the first record's length equals its own size (5, 6, 16 and 27 bytes), so
    // exactly one record is written and the failure lands at the byte just past it. The two 9(14)
    // cases sit on either side of the threshold: 10995116277769 still gets the message against the
    // longest record of 26, 10995116277770 the one about any record.
    for (const auto& c : numbers) {
        const std::string data = File("n.dat", c.first + c.second);
        const CliRun run =
            RunCliWith({"records", "--copybook", File("n.cpy", LengthCopybook(c.picture)),
                        "--encoding", "ascii", "--record-length-field", "REC-LEN", data});
        EXPECT_EQ(run.status, 1) << c.picture;
        EXPECT_EQ(run.out, "{\"REC_LEN\":" + std::to_string(c.first.size()) +
                               ",\"CODE\":\"AB\",\"NOTE\":null}\n")
            << c.picture << run.err;
        const std::string expected =
            "tavrel-cli: record 2 at byte " + std::to_string(c.first.size()) + ": " + c.error;
        EXPECT_EQ(run.err.substr(0, expected.size()), expected) << run.err;
    }
    // --record-length raises the longest a record may be.
    const CliRun longer = RunCliWith({"records", "--copybook", copybook, "--encoding", "ascii",
                                      "--record-length-field", "REC-LEN", "--record-length", "16",
                                      File("l.dat", "016CDyyyyyyyyyyy")});
    // With the limit at 16 the record is accepted; NOTE takes bytes 5 to 14, and the 16th byte
    // belongs to no field, so it shows nowhere in the output.
    EXPECT_EQ(longer.status, 0) << longer.err;
    EXPECT_EQ(longer.out, "{\"REC_LEN\":16,\"CODE\":\"CD\",\"NOTE\":\"yyyyyyyyyy\"}\n");
}

// Each refusal must exit with status 2 and be the whole of stderr, with nothing from reading the
// one-byte data file.
TEST_F(RecordsFraming, FieldsThatCannotHoldALengthAreRefusedFirst) {
    // Each field breaks one rule: SCALED has an implied decimal point, TWICE is declared twice,
    // CELL lies inside TBL, AFTER follows TBL so its offset moves with N, and WORD is
    // alphanumeric.
    const std::string copybook = File("t.cpy",
                                      "       01  TREC.\n"
                                      "           05  SCALED   PIC 9(3)V9.\n"
                                      "           05  TWICE    PIC 9(3).\n"
                                      "           05  TWICE    PIC 9(3).\n"
                                      "           05  N        PIC 9.\n"
                                      "           05  TBL OCCURS 0 TO 2 DEPENDING ON N.\n"
                                      "               10  CELL PIC 9(2).\n"
                                      "           05  AFTER    PIC 9(3).\n"
                                      "           05  WORD     PIC X(3).\n");
    const struct {
        const char* field;
        const char* why;
    } cases[] = {
        {"NOPE", "the copybook has no such field"},
        {"WORD", "it is no binary, zoned or packed number"},
        {"SCALED", "it is no whole number of bytes (its picture scales it)"},
        {"TWICE", "more than one field is named so"},
        {"CELL", "it is in the table TBL"},
        {"AFTER", "its place moves with the table TBL before it"},
    };
    for (const auto& c : cases) {
        const CliRun run = RunCliWith({"records", "--copybook", copybook, "--record-length-field",
                                       c.field, File("d.dat", "x")});
        EXPECT_EQ(run.status, 2) << c.field;
        EXPECT_EQ(run.err,
                  "tavrel-cli: --record-length-field \""s + c.field + "\": " + c.why + "\n");
    }
}

TEST_F(RecordsFraming, OptionsThatDoNotGoTogetherAreRefused) {
    const std::string copybook = File("v.cpy", LengthCopybook("PIC 9(3)"));
    // No data file is passed in any case. --index-out must index the whole file, so it is refused
    // with any option that picks out part of it.
    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"--rdw-excludes-header"}, "--rdw-excludes-header goes with --format rdw only"},
        {{"--rdw-length-offset", "2"}, "--rdw-length-offset goes with --format rdw only"},
        {{"--format", "rdw", "--rdw-length-offset", "1"},
         "--rdw-length-offset \"1\" is no place of the length: 0 (LL LL 00 00) or 2 (00 00 LL LL)"},
        {{"--format", "rdw", "--rdw-header-bytes", "3"},
         "--rdw-header-bytes \"3\" is no size of a descriptor word: 2 or 4"},
        {{"--format", "rdw", "--rdw-header-bytes", "2", "--rdw-length-offset", "2"},
         "--rdw-length-offset 2 needs a 4-byte descriptor word, not --rdw-header-bytes 2"},
        {{"--format", "lines", "--record-length-field", "REC-LEN"},
         "--record-length-field goes with --format fixed only"},
        {{"--file-header", "-1"}, "--file-header \"-1\" is no count of bytes"},
        {{"--file-trailer", "67108865"},
         "--file-trailer \"67108865\" is no count of bytes from 0 to 67108864"},
        {{"--index-out", "i", "--part", "1/2"},
         "--index-out indexes the whole file: it goes without --part, --skip, --count and --index"},
        {{"--index", "i"}, "--index goes with --part"},
        {{"--index-out", "i", "--index-every", "0"},
         "--index-every \"0\" is no count of records from 1"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"records", "--copybook", copybook};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CliRun run = RunCliWith(args);
        EXPECT_EQ(run.status, 2) << c.err;
        // 12 is the length of "tavrel-cli: ", so exactly that prefix plus the expected message is
        // compared and anything after it is ignored.
        EXPECT_EQ(run.err.substr(0, 12 + c.err.size()), "tavrel-cli: " + c.err) << run.err;
    }
}

// Puts a 4-byte descriptor word before the record: its first two bytes hold, high byte first, the
// record's size plus the word's own 4 bytes, and its last two are zero; "005AB" becomes 00 09 00
// 00 and then the 5 bytes.
std::string Rdw(const std::string& record) {
    const std::size_t length = record.size() + 4;
    return std::string{static_cast<char>(length >> 8), static_cast<char>(length & 0xFF), 0, 0} +
           record;
}

// The parts of a file started from its index join to the single run, for each way of cutting
// records; an index of a file in error is not written.
TEST_F(RecordsFraming, PartsFromAnIndexJoinToTheWhole) {
    // 47 records are built once and framed three ways: each behind its own descriptor word, the
    // same grouped into blocks behind a block descriptor word (nine blocks of five and a last of
    // records 45 and 46), and bare behind their length field.
    const std::string copybook = File("v.cpy", LengthCopybook("PIC 9(3)"));
    std::string rdw;
    std::string bdw;
    std::string lengths;
    std::string block;
    for (int i = 0; i < 47; ++i) {
        // Record i has i % 11 note letters and a length field of i % 11 + 5, exactly 3 digits, X,
        // one digit and the note, so each length field is right; i = 13 gives "007X3nn".
        const std::string note(static_cast<std::size_t>(i % 11), static_cast<char>('a' + i % 26));
        char length[4];
        std::snprintf(length, sizeof length, "%03d", i % 11 + 5);
        const std::string withLength = std::string(length) + "X" + std::to_string(i % 10) + note;
        rdw += Rdw(withLength);
        lengths += withLength;
        block += Rdw(withLength);
        // A block closes after every fifth record and after the last; its word counts the records
        // with their words plus its own 4 bytes.
        if (i % 5 == 4 || i == 46) {
            const std::size_t size = block.size() + 4;
            bdw += std::string{static_cast<char>(size >> 8), static_cast<char>(size & 0xFF), 0, 0} +
                   block;
            block.clear();
        }
    }
    // The length-field file carries 4 bytes before and after its records, which --file-header 4
    // and --file-trailer 4 tell the run to step over.
    const struct {
        const char* name;
        std::string data;
        std::vector<std::string> options;
    } files[] = {
        {"rdw", rdw, {"--format", "rdw"}},
        {"bdw", bdw, {"--format", "rdw", "--bdw"}},
        {"length field",
         "HEAD" + lengths + "TAIL",
         {"--record-length-field", "REC-LEN", "--file-header", "4", "--file-trailer", "4"}},
    };
    for (const auto& file : files) {
        const std::string data = File("d.dat", file.data);
        std::vector<std::string> base{"records", "--copybook", copybook, "--encoding", "ascii"};
        base.insert(base.end(), file.options.begin(), file.options.end());
        std::vector<std::string> index = base;
        // The empty argument holds the place of the index path; once all four are in, it sits at
        // size - 3 (after it come --index-every and 4) and is replaced there.
        for (const char* arg : {"--index-out", "", "--index-every", "4"}) {
            index.emplace_back(arg);
        }
        index[index.size() - 3] = Path("d.idx");
        index.push_back(data);
        // The indexing run must write nothing to stdout, and the index it leaves must open with
        // the expected first line and count all 47 records.
        const CliRun indexed = RunCliWith(index);
        ASSERT_EQ(indexed.status, 0) << file.name << ": " << indexed.err;
        EXPECT_EQ(indexed.out, "");
        const std::string text = Read("d.idx");
        EXPECT_EQ(text.substr(0, text.find('\n')), "tavrel-cli records index 1");
        EXPECT_NE(text.find("\nrecords 47\n"), std::string::npos) << text;
        // The whole run is made with no selection, with 30 records from the fourth, with only the
        // last 2 records, and with a skip of 60, past all 47.
        for (const std::vector<std::string>& choice :
             {std::vector<std::string>{}, std::vector<std::string>{"--skip", "3", "--count", "30"},
              std::vector<std::string>{"--skip", "45"}, std::vector<std::string>{"--skip", "60"}}) {
            std::vector<std::string> args = base;
            args.insert(args.end(), choice.begin(), choice.end());
            args.push_back(data);
            const CliRun whole = RunCliWith(args);
            ASSERT_EQ(whole.status, 0) << whole.err;
            // Each split, including 50 parts of 47 records where some parts must be empty, read
            // through the index and joined in order of k, must equal byte for byte the single run
            // with the same selection.
            for (const int parts : {1, 3, 5, 50}) {
                std::string joined;
                for (int k = 1; k <= parts; ++k) {
                    std::vector<std::string> partArgs = args;
                    for (const std::string& arg :
                         {"--part"s, std::to_string(k) + "/" + std::to_string(parts), "--index"s,
                          Path("d.idx")}) {
                        partArgs.push_back(arg);
                    }
                    const CliRun part = RunCliWith(partArgs);
                    EXPECT_EQ(part.status, 0) << part.err;
                    joined += part.out;
                }
                EXPECT_EQ(joined, whole.out) << file.name << " " << parts << " " << choice.size();
            }
        }
    }

    // A file in error gets no index.
    std::filesystem::remove(Path("d.idx"));
    // The first record is 9 bytes with its word; the second word says 0x30 = 48 bytes where only 5
    // remain (its own 4 and one x), so the run fails at record 2, byte 9, and the index removed
    // just above must still be absent.
    const CliRun broken =
        RunCliWith({"records", "--copybook", copybook, "--format", "rdw", "--index-out",
                    Path("d.idx"), File("b.dat", Rdw("005AB") + "\x00\x30\x00\x00"s + "x")});
    EXPECT_EQ(broken.status, 1);
    EXPECT_EQ(broken.err,
              "tavrel-cli: no index written: record 2 at byte 9: record descriptor word 00 30 00 "
              "00 says 48 bytes, past the end of the file (5 bytes left)\n");
    EXPECT_FALSE(std::filesystem::exists(Path("d.idx")));
}

TEST_F(RecordsFraming, AnIndexOfAnotherFileOrReadingIsRefused) {
    const std::string copybook = File("v.cpy", LengthCopybook("PIC 9(3)"));
    // Records of 9, 10 and 9 bytes with their words make 28 bytes; an index every 2 records keeps
    // places for records 1 and 3, the latter at 9 + 10 = 19, and the last number of a place is 0
    // as no block words are read.
    const std::string data = File("d.dat", Rdw("005AB") + Rdw("006CDx") + Rdw("005EF"));
    const CliRun indexed = RunCliWith({"records", "--copybook", copybook, "--format", "rdw",
                                       "--index-out", Path("d.idx"), "--index-every", "2", data});
    ASSERT_EQ(indexed.status, 0) << indexed.err;
    EXPECT_EQ(Read("d.idx"),
              "tavrel-cli records index 1\n"
              "size 28\n"
              "reading format=rdw;header-bytes=4;length-offset=0;little-endian=no;"
              "excludes-header=no;bdw=no;file-header=0;file-trailer=0\n"
              "every 2\n"
              "place 1 0 0\n"
              "place 3 19 0\n"
              "records 3\n");
    // Only the last record differs, one byte longer, so this file is 29 bytes.
    const std::string longer = File("e.dat", Rdw("005AB") + Rdw("006CDx") + Rdw("006EFy"));
    const std::string good = Read("d.idx");
    // Each case spoils one thing the index is checked against: the file size, the reading options,
    // the first line, the records line cut off (the last 10 characters are "records 3\n"), a place
    // at offset 99 of a 28-byte file, and a place whose offset is no number.
    const struct {
        std::string index;
        std::string data;
        std::vector<std::string> options;
        std::string why;
    } cases[] = {
        {good, longer, {}, "line 2: the index is of a file of 28 bytes, not of this 29-byte one"},
        {good,
         data,
         {"--rdw-little-endian"},
         "line 3: the index was made reading format=rdw;header-bytes=4;length-offset=0;"
         "little-endian=no;excludes-header=no;bdw=no;file-header=0;file-trailer=0, not "
         "format=rdw;header-bytes=4;length-offset=0;little-endian=yes;excludes-header=no;bdw=no;"
         "file-header=0;file-trailer=0"},
        {"something else\n", data, {}, "line 1: no index of tavrel-cli records"},
        {good.substr(0, good.size() - 10),
         data,
         {},
         "line 6: the index ends before its records line"},
        {good.substr(0, good.find("place 3")) + "place 3 99 0\nrecords 3\n",
         data,
         {},
         "line 6: the places do not follow one another through the file"},
        {good.substr(0, good.find("place 3")) + "place 3 x 0\nrecords 3\n",
         data,
         {},
         "line 6: a place (\"place NUMBER OFFSET BLOCK-LEFT\") is expected"},
    };
    for (const auto& c : cases) {
        const std::string index = File("x.idx", c.index);
        // Every case asks for part 2 of 2 from the index and must write nothing with status 1; the
        // 24 characters compared end in a quote and /, so the index path is printed starting with
        // /.
        std::vector<std::string> args{"records", "--copybook", copybook,  "--format", "rdw",
                                      "--part",  "2/2",        "--index", index};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.push_back(c.data);
        const CliRun run = RunCliWith(args);
        EXPECT_EQ(run.status, 1) << c.why;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.substr(0, 24), "tavrel-cli: the index \"/") << run.err;
        EXPECT_NE(run.err.find("\" does not serve this file: " + c.why), std::string::npos)
            << run.err;
    }
}

}  // namespace
