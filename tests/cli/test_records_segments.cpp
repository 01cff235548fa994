/*
 * Runs the records command over copybooks holding several record views, picking each record's view
 * by the value of a key field through --segment VALUE=VIEW pairs, and checks the JSON, CSV and
 * schema output. The fixture writes one copybook and an 11-byte-per-record data file before each
 * test, and Run puts the shared key and view options before each test's own options and the data
 * path last. The tests cover records whose key no --segment names under each --invalid mode, views
 * split over several --copybook files against one joined copybook, one table or schema per view,
 * and refusals of bad --segment and --only-segment values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "run_cli.h"
#include "test_files.h"

namespace {

// Two record types as two 01 levels; only DETAIL-REC has a table, sized by its counter N.
const std::string kCopybook =
    "       01  HEADER-REC.\n"
    "           05  SEG-ID             PIC 9(4).\n"
    "           05  FILE-NAME          PIC X(6).\n"
    "       01  DETAIL-REC.\n"
    "           05  SEG-ID             PIC 9(4).\n"
    "           05  N                  PIC 9.\n"
    "           05  ITEMS              PIC X(2) OCCURS 0 TO 3 DEPENDING ON N.\n";

// A header (its P where DETAIL-REC's counter lies), a detail, and a record of no known type.
const std::string kData = "0001PAYROL " + std::string("00022AABB  ") + "0007???????";

class RecordsSegments : public TestFiles {
  protected:
    RecordsSegments() : TestFiles("tavrel-segments-") {}

    void SetUp() override {
        TestFiles::SetUp();
        // The copybook and data are written after the base SetUp, and their paths kept for Run and
        // the tests.
        m_copybook = File("seg.cpy", kCopybook);
        m_data = File("seg.dat", kData);
    }

    // The key field is typed as seg_id and the views as detail_rec and HEADER-REC under the values
    // 1 and 0002, so every run here relies on these matching SEG-ID, DETAIL-REC and the keys 0001
    // and 0002.
    CliRun Run(const std::vector<std::string>& options) {
        std::vector<std::string> args{"records",    "--copybook",     m_copybook,
                                      "--encoding", "ascii",          "--segment-field",
                                      "seg_id",     "--segment",      "1=HEADER-REC",
                                      "--segment",  "0002=detail_rec"};
        args.insert(args.end(), options.begin(), options.end());
        args.push_back(m_data);
        return RunCliWith(args);
    }

    std::string m_copybook;
    std::string m_data;
};

TEST_F(RecordsSegments, EachRecordInItsOwnViewAsJsonAndCsv) {
    // DETAIL-REC's counter in the header record holds a P: only a detail sizes that table.
    CliRun run = Run({});
    EXPECT_EQ(run.status, 0) << run.err;
    // The third record's key 7 is named by no --segment, so it is written as an empty object.
    EXPECT_EQ(run.out,
              "{\"HEADER_REC\":{\"SEG_ID\":1,\"FILE_NAME\":\"PAYROL\"}}\n"
              "{\"DETAIL_REC\":{\"SEG_ID\":2,\"N\":2,\"ITEMS\":[\"AA\",\"BB\"]}}\n"
              "{}\n");
    run = Run({"--csv"});
    EXPECT_EQ(run.status, 0) << run.err;
    // CSV holds one column per field of every view, with ITEMS spread over its 3 possible cells;
    // each row fills only its own view's columns, and the row of no view is all empty.
    EXPECT_EQ(run.out,
              "HEADER_REC_SEG_ID,HEADER_REC_FILE_NAME,DETAIL_REC_SEG_ID,DETAIL_REC_N,"
              "DETAIL_REC_ITEMS_1,DETAIL_REC_ITEMS_2,DETAIL_REC_ITEMS_3\n"
              "1,PAYROL,,,,,\n"
              ",,2,2,AA,BB,\n"
              ",,,,,,\n");
    // With --only-segment the header record is dropped without remark, while the record of no view
    // is counted on stderr.
    run = Run({"--flat", "--only-segment", "DETAIL-REC"});
    EXPECT_EQ(run.out,
              "{\"DETAIL_REC_SEG_ID\":2,\"DETAIL_REC_N\":2,\"DETAIL_REC_ITEMS_1\":\"AA\","
              "\"DETAIL_REC_ITEMS_2\":\"BB\"}\n");
    EXPECT_NE(run.err.find("1 record held a SEG-ID that no --segment names and was left out"),
              std::string::npos)
        << run.err;
    // --segment-default puts the unknown record in HEADER-REC, so stderr stays empty; FILE_NAME
    // takes 6 of its 7 question marks.
    run = Run({"--segment-default", "HEADER-REC"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find("\n{\"HEADER_REC\":{\"SEG_ID\":7,\"FILE_NAME\":\"??????\"}}\n"),
              std::string::npos)
        << run.out;
}

TEST_F(RecordsSegments, ARecordOfNoViewIsCountedNamedFailedOrStopsTheRun) {
    // Record 3 starts at file offset 22, after two 11-byte records, and its key is at record
    // offset 0.
    const std::string named =
        "tavrel-cli: record 3, field SEG-ID at file offset 22 (record offset 0): holds \"7\", "
        "which no --segment names; written without a view\n";
    const std::string counted =
        "tavrel-cli: 1 record held a SEG-ID that no --segment names and was written without a "
        "view";
    // lines is the count of output lines, names whether the message for record 3 appears, counts
    // whether the closing tally does.
    struct Case {
        std::string mode;
        int status;
        std::size_t lines;
        bool names;
        bool counts;
    };
    // ignore, warn and fail all write the record without a view and tally it; warn and fail also
    // name it, and fail sets status 1. abort stops at record 3, so only two lines are written and
    // neither message appears.
    const Case cases[] = {
        {"--invalid=ignore", 0, 3, false, true},
        {"--invalid=warn", 0, 3, true, true},
        {"--invalid=fail", 1, 3, true, true},
        {"--invalid=abort", 1, 2, false, false},
    };
    for (const Case& c : cases) {
        const CliRun run = Run({c.mode});
        EXPECT_EQ(run.status, c.status) << c.mode;
        EXPECT_EQ(static_cast<std::size_t>(std::count(run.out.begin(), run.out.end(), '\n')),
                  c.lines)
            << c.mode;
        EXPECT_EQ(run.err.find(named) != std::string::npos, c.names) << c.mode << run.err;
        EXPECT_EQ(run.err.find(counted) != std::string::npos, c.counts) << c.mode << run.err;
    }
    // Stopped, the record is not written and the message says so.
    EXPECT_NE(Run({"--invalid=abort"}).err.find("holds \"7\", which no --segment names; left out"),
              std::string::npos);
}

// Each 01 level in a file of its own, given with --copybook one after the other: their 01 levels
// are views of one record area, as they are in one copybook. A key area no --segment names is a
// view as well, so a record is written in its own view only; the longest view sets the length
// of fixed records, and descriptor words give each record its own.
TEST_F(RecordsSegments, SeveralCopybooksAreViewsOfOneRecordArea) {
    // The key area and the three views (10, 11 and 19 bytes) all begin with the 4-byte key, which
    // outside KEY-AREA is FILLER and so gets no column.
    const std::string key = File("key.cpy",
                                 "       01  KEY-AREA.\n"
                                 "           05  SEG-ID             PIC 9(4).\n");
    const std::string header = File("header.cpy",
                                    "       01  HEADER-REC.\n"
                                    "           05  FILLER             PIC X(4).\n"
                                    "           05  FILE-NAME          PIC X(6).\n");
    const std::string detail =
        File("detail.cpy",
             "       01  DETAIL-REC.\n"
             "           05  FILLER             PIC X(4).\n"
             "           05  N                  PIC 9.\n"
             "           05  ITEMS              PIC X(2) OCCURS 0 TO 3 DEPENDING ON N.\n");
    const std::string trailer = File("trailer.cpy",
                                     "       01  TRAILER-REC.\n"
                                     "           05  FILLER             PIC X(4).\n"
                                     "           05  TOTAL              PIC 9(5) COMP-3.\n"
                                     "           05  NOTE               PIC X(12).\n");
    // The longest view, TRAILER-REC, is 19 bytes.
    const std::string fixed =
        File("fixed.dat", std::string("0001PAYROL         ") + "00022AABB          " +
                              "0009\x01\x23\x4F" + "END OF FILE " + "0007???????????????");
    // The descriptor word holds the size plus 4 in a single byte, enough for these short records;
    // the trailer's bytes are given with an explicit length of 7 because they hold zero bytes, and
    // the last record is its 4-byte key alone.
    const auto rdw = [](const std::string& data) {
        return std::string{0, static_cast<char>(data.size() + 4), 0, 0} + data;
    };
    const std::string variable = File(
        "variable.dat", rdw("0001PAYROL") + rdw("00021CC") +
                            rdw(std::string("0009\x00\x00\x1F", 7) + "END OF FILE ") + rdw("0007"));
    // Keys are typed as 1, 2 and 0009 against four-digit values, and detail_rec in lower case.
    const std::vector<std::string> segments{
        "--encoding",   "ascii",     "--segment-field", "SEG-ID",    "--segment",
        "1=HEADER-REC", "--segment", "2=detail_rec",    "--segment", "0009=TRAILER-REC"};
    const std::vector<std::string> files{"--copybook", key,    "--copybook", header,
                                         "--copybook", detail, "--copybook", trailer};
    const auto run = [&](const std::vector<std::string>& copybooks,
                         const std::vector<std::string>& options, const std::string& data) {
        std::vector<std::string> args{"records"};
        args.insert(args.end(), copybooks.begin(), copybooks.end());
        args.insert(args.end(), segments.begin(), segments.end());
        args.insert(args.end(), options.begin(), options.end());
        args.push_back(data);
        return RunCliWith(args);
    };

    // Under --invalid=warn the fourth record, at file offset 57 = 3 × 19, is named and written as
    // {}; its message must open stderr.
    CliRun r = run(files, {"--invalid=warn"}, fixed);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "{\"HEADER_REC\":{\"FILE_NAME\":\"PAYROL\"}}\n"
              "{\"DETAIL_REC\":{\"N\":2,\"ITEMS\":[\"AA\",\"BB\"]}}\n"
              "{\"TRAILER_REC\":{\"TOTAL\":1234,\"NOTE\":\"END OF FILE\"}}\n"
              "{}\n");
    EXPECT_EQ(r.err.rfind("tavrel-cli: record 4, field SEG-ID at file offset 57 (record offset "
                          "0): holds \"7\", which no --segment names; written without a view\n",
                          0),
              0u)
        << r.err;
    // With descriptor words each record keeps its own length: the detail holds N = 1 and one item,
    // and the key-only record yields an empty row.
    r = run(files, {"--csv", "--format", "rdw"}, variable);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "HEADER_REC_FILE_NAME,DETAIL_REC_N,DETAIL_REC_ITEMS_1,DETAIL_REC_ITEMS_2,"
              "DETAIL_REC_ITEMS_3,TRAILER_REC_TOTAL,TRAILER_REC_NOTE\n"
              "PAYROL,,,,,,\n"
              ",1,CC,,,,\n"
              ",,,,,1,END OF FILE\n"
              ",,,,,,\n");

    // The same files as one copybook: every output the same, byte for byte.
    std::string joined;
    // The four files are read back from m_dir, where File put them, and joined in the order they
    // are given to --copybook.
    for (const char* name : {"key.cpy", "header.cpy", "detail.cpy", "trailer.cpy"}) {
        std::ifstream in(m_dir / name, std::ios::binary);
        joined.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::vector<std::string> one{"--copybook", File("all.cpy", joined)};
    const std::vector<std::string> forms[] = {
        {"--invalid=warn"},
        {"--csv", "--record-id"},
        {"--flat", "--only-segment", "TRAILER-REC"},
        {"--segment-default", "TRAILER-REC", "--invalid=warn"},
        {"--format", "rdw", "--csv"},
        {"--format", "rdw", "--only-segment", "DETAIL-REC", "--only-segment", "HEADER-REC"},
    };
    // Forms starting with --format read the descriptor-word file, the rest the fixed one; status,
    // stdout and stderr must match between both copybook arrangements, and stdout must not be
    // empty so that two equally empty runs cannot pass.
    for (const std::vector<std::string>& form : forms) {
        const std::string& data = form.front() == "--format" ? variable : fixed;
        const CliRun several = run(files, form, data);
        const CliRun single = run(one, form, data);
        EXPECT_EQ(several.status, single.status) << form.front();
        EXPECT_EQ(several.out, single.out) << form.front();
        EXPECT_EQ(several.err, single.err) << form.front();
        EXPECT_FALSE(several.out.empty()) << form.front();
    }
}

// With --schema a view is a table, loaded with the CSV of --only-segment VIEW; Spark's DDL and
// the JSON Schema describe one view's records, which --only-segment chooses.
TEST_F(RecordsSegments, EachViewIsATableLoadedFromItsOwnRecords) {
    CliRun run = Run({"--schema", "postgresql", "--table", "t"});
    EXPECT_EQ(run.status, 0) << run.err;
    // The detail table must be the last thing written, since everything from its CREATE TABLE on
    // is compared exactly.
    const std::size_t detail = run.out.find("CREATE TABLE \"t_DETAIL_REC\" (\n");
    EXPECT_NE(run.out.find("CREATE TABLE \"t_HEADER_REC\" (\n"), std::string::npos) << run.out;
    ASSERT_NE(detail, std::string::npos) << run.out;
    EXPECT_EQ(run.out.substr(detail),
              "CREATE TABLE \"t_DETAIL_REC\" (\n"
              "    \"DETAIL_REC_SEG_ID\" NUMERIC(4,0),\n"
              "    \"DETAIL_REC_N\" NUMERIC(1,0),\n"
              "    \"DETAIL_REC_ITEMS_1\" VARCHAR(12),\n"
              "    \"DETAIL_REC_ITEMS_2\" VARCHAR(12),\n"
              "    \"DETAIL_REC_ITEMS_3\" VARCHAR(12)\n"
              ");\n");
    // The header of --only-segment DETAIL-REC lists the same columns in the same order as
    // t_DETAIL_REC, which is what lets that CSV load the table.
    run = Run({"--csv", "--only-segment", "DETAIL-REC"});
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')),
              "DETAIL_REC_SEG_ID,DETAIL_REC_N,DETAIL_REC_ITEMS_1,DETAIL_REC_ITEMS_2,"
              "DETAIL_REC_ITEMS_3");
    // Here the view is typed in lower case, and the Spark DDL keeps ITEMS as one array instead of
    // three columns.
    run = Run({"--schema", "spark", "--only-segment", "detail_rec"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "`DETAIL_REC` STRUCT<`SEG_ID`: DECIMAL(4,0), `N`: DECIMAL(1,0), "
              "`ITEMS`: ARRAY<STRING>>\n");
    // Without --only-segment both HEADER-REC and DETAIL-REC are written, so each one-view schema
    // is refused with status 2 and nothing on stdout.
    for (const std::string dialect : {"spark", "json"}) {
        run = Run({"--schema", dialect});
        EXPECT_EQ(run.status, 2) << dialect;
        EXPECT_EQ(run.out, "") << dialect;
        EXPECT_EQ(run.err.rfind("tavrel-cli: --schema: a Spark DDL or a JSON Schema describes the "
                                "records of one view, and 2 are written: choose one with "
                                "--only-segment\n",
                                0),
                  0U)
            << run.err;
    }
}

TEST_F(RecordsSegments, RefusalsNameTheOptionAndWhatWasTyped) {
    struct Case {
        std::vector<std::string> options;
        std::string message;
    };
    // FILE-NAME is an item but no view; the escape character typed after X is shown as \x1B; and
    // the numeric SEG-ID cannot hold X.
    const Case cases[] = {
        {{"--segment", "3=NOPE"},
         "tavrel-cli: --segment \"3=NOPE\": the copybook has no item of this name\n"},
        {{"--segment", "3=FILE-NAME"},
         "tavrel-cli: --segment \"3=FILE-NAME\": neither an 01 level nor an item that REDEFINES or "
         "is redefined\n"},
        {{"--only-segment", "X\x1b"},
         "tavrel-cli: --only-segment \"X\\x1B\": the copybook has no item of this name\n"},
        {{"--segment", "X=HEADER-REC"},
         "tavrel-cli: --segment \"X=HEADER-REC\": SEG-ID cannot hold this value"},
    };
    for (const Case& c : cases) {
        const CliRun run = Run(c.options);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.rfind(c.message, 0), 0u) << run.err;
    }
    // Without --segment-field a --segment has no field to compare, so it is refused although its
    // view name is valid.
    const CliRun run =
        RunCliWith({"records", "--copybook", m_copybook, "--segment", "1=HEADER-REC", m_data});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err.rfind("tavrel-cli: --segment \"1=HEADER-REC\": goes with --segment-field "
                            "NAME only\n",
                            0),
              0u)
        << run.err;
}

}  // namespace
