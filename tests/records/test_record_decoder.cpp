/*
 * Decodes whole records through a plan built from a copybook layout, and checks the text a record
 * writer emits in each output shape: nested JSON, flat JSON with path names, and CSV with a header
 * line. WriteRecord runs the chain each case needs: MakePlan, MakeRecordWriter, an optional
 * Header, then one Write. It then turns the writer's counter faults, null-table count and field
 * problems into strings that an expectation can compare. The cases cover tables sized by a counter
 * field, counters that give no count, fields cut off by a short record, redefinitions, several
 * level-01 records, and EBCDIC text.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "copybook_fixture.h"
#include "records/copybook.h"
#include "records/record_plan.h"
#include "records/record_writer.h"

namespace tavrel::records {
namespace {

using namespace std::string_literals;

using testing::ReadOk;

// Byte places in this layout are ORDER-ID 0 to 2, NAME 3 to 6, FILLER 7, AMOUNT 8 to 10 (5 packed
// digits and a sign fill 3 bytes), N 11, and LINES from 12 in 4-byte elements (CODE 2, QTY 2). So
// TAIL starts at 12 + 4 × N, and the longest record is 26 bytes.
Layout OrderLayout() {
    return ReadOk(
        "01 ORDER.\n"
        "  05 ORDER-ID   PIC 9(3).\n"
        "  05 CUSTOMER.\n"
        "     10 NAME    PIC X(4).\n"
        "     10 FILLER  PIC X.\n"
        "  05 AMOUNT     PIC S9(3)V99 COMP-3.\n"
        "  05 N          PIC 9.\n"
        "  05 LINES OCCURS 0 TO 3 DEPENDING ON N.\n"
        "     10 CODE    PIC X(2).\n"
        "     10 QTY     PIC S9(4) COMP.\n"
        "  05 TAIL       PIC X(2).\n",
        SourceFormat::kFree);
}

// The output form asked for.
struct Form {
    OutputShape shape = OutputShape::kNested;
    // When set, the plan adds a _debug key holding the hex of the raw bytes beside each field, as
    // the debug test shows.
    bool debug = false;
};

// The EBCDIC test passes WriteOptions{} and reads C1 as A, so the default decodes EBCDIC; the
// record strings in these tests are ASCII, hence this override.
WriteOptions Ascii() {
    WriteOptions options;
    options.decode.charset = convert::Charset::kAscii;
    return options;
}

struct Written {
    std::string out;
    std::vector<std::string> faults;  // "byte: why" of each counter at fault
    // How many tables the written record left null, as the writer counts them.
    std::uint32_t nullTables = 0;
    // Each FieldProblem as "name@offset:why", where the offset counts from the record's own first
    // byte.
    std::vector<std::string> problems;
};

// The record gets the fixed number 7 and file offset 1000, and no expected text contains either;
// the fault and problem places (11, 0, 20) are counted within the record.
Written WriteRecord(const Layout& layout, const std::string& bytes, Form form = {},
                    WriteOptions options = Ascii(), bool header = false) {
    PlanOptions planOptions;
    planOptions.debug = form.debug;
    const PlanResult planned = MakePlan(layout, planOptions);
    // EXPECT_TRUE does not stop the test, so a failed plan still goes on to MakeRecordWriter.
    EXPECT_TRUE(planned.ok) << planned.reason;
    options.shape = form.shape;
    const std::unique_ptr<RecordWriter> decoder = MakeRecordWriter(planned.plan, options);
    Record record;
    record.data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    record.size = bytes.size();
    record.number = 7;
    record.offset = 1000;
    Written written;
    // The CSV tests ask for the header to get the column line ahead of the record's row.
    if (header) {
        written.out = decoder->Header();
    }
    decoder->Write(record, written.out);
    // Faults and problems are gathered after the single Write, so they belong to this one record.
    for (const CounterFault& fault : decoder->CounterFaults()) {
        written.faults.push_back(std::to_string(fault.place) + ": " + fault.why);
    }
    written.nullTables = decoder->NullTables();
    for (const FieldProblem& problem : decoder->Problems()) {
        written.problems.push_back(decoder->FieldName(problem) + "@" +
                                   std::to_string(problem.offset) + ":" +
                                   std::string(problem.decoded.why));
    }
    return written;
}

// Two of three lines: TAIL follows the second line at 20, not at 24.
const std::string kTwoLines =
    std::string("042ANNA ") + "\x12\x34\x5D" + "2" + "AB\x00\x05"s + "CD\x01\x00"s + "ZZ";

// kTwoLines is 22 bytes, and the four dots make it the longest length, 26. The dots are never
// read, because N = 2 puts TAIL at 20. AMOUNT's 12 34 5D is -123.45: the D half-byte is the
// negative sign, and V99 puts two digits after the point.
TEST(RecordWalk, NestedJsonWithTheTableSizedByItsCounter) {
    const Written w = WriteRecord(OrderLayout(), kTwoLines + "....");
    ASSERT_TRUE(w.faults.empty()) << w.faults.front();
    // FILLER gets no key. QTY is big-endian binary, so 00 05 reads as 5 and 01 00 as 256.
    EXPECT_EQ(w.out,
              "{\"ORDER_ID\":42,\"CUSTOMER\":{\"NAME\":\"ANNA\"},\"AMOUNT\":-123.45,\"N\":2,"
              "\"LINES\":[{\"CODE\":\"AB\",\"QTY\":5},{\"CODE\":\"CD\",\"QTY\":256}],"
              "\"TAIL\":\"ZZ\"}\n");
    EXPECT_TRUE(w.problems.empty());
}

TEST(RecordWalk, FlatJsonAndCsvNameTheWholePath) {
    Form flat;
    flat.shape = OutputShape::kFlat;
    // Flat keys join the group path with underscores and number table elements from 1.
    EXPECT_EQ(WriteRecord(OrderLayout(), kTwoLines, flat).out,
              "{\"ORDER_ID\":42,\"CUSTOMER_NAME\":\"ANNA\",\"AMOUNT\":-123.45,\"N\":2,"
              "\"LINES_1_CODE\":\"AB\",\"LINES_1_QTY\":5,\"LINES_2_CODE\":\"CD\","
              "\"LINES_2_QTY\":256,\"TAIL\":\"ZZ\"}\n");
    // CSV keeps every column of the largest table; elements the record lacks are empty.
    Form csv;
    csv.shape = OutputShape::kCsv;
    // The header follows the plan, not the record, so it names LINES_3 although this record has
    // two elements; that element's two cells stay empty.
    EXPECT_EQ(WriteRecord(OrderLayout(), kTwoLines, csv, Ascii(), true).out,
              "ORDER_ID,CUSTOMER_NAME,AMOUNT,N,LINES_1_CODE,LINES_1_QTY,LINES_2_CODE,LINES_2_QTY,"
              "LINES_3_CODE,LINES_3_QTY,TAIL\n"
              "42,ANNA,-123.45,2,AB,5,CD,256,,,ZZ\n");
    // An empty table: no comma is left dangling in flat JSON.
    const std::string none = std::string("042ANNA ") + "\x12\x34\x5C" + "0" + "ZZ";
    // With N = 0 and the positive sign 5C, TAIL sits right at 12. Flat JSON drops the table's keys
    // entirely, while nested JSON below writes an empty array.
    EXPECT_EQ(WriteRecord(OrderLayout(), none, flat).out,
              "{\"ORDER_ID\":42,\"CUSTOMER_NAME\":\"ANNA\",\"AMOUNT\":123.45,\"N\":0,"
              "\"TAIL\":\"ZZ\"}\n");
    EXPECT_EQ(WriteRecord(OrderLayout(), none).out,
              "{\"ORDER_ID\":42,\"CUSTOMER\":{\"NAME\":\"ANNA\"},\"AMOUNT\":123.45,\"N\":0,"
              "\"LINES\":[],\"TAIL\":\"ZZ\"}\n");
}

// A blank text and a field that holds no value must stay apart in CSV: loaders read an empty
// cell as null, so the blank text is the quoted empty cell.
TEST(RecordWalk, CsvTellsAnEmptyTextFromANull) {
    Form csv;
    csv.shape = OutputShape::kCsv;
    const std::string blankName = std::string("042    ") + " " + "\x12\x34\x5C" + "0" + "  ";
    // NAME and TAIL hold only spaces, which are dropped. That leaves empty texts written as "",
    // apart from the bare empty cells of the six absent table columns.
    EXPECT_EQ(WriteRecord(OrderLayout(), blankName, csv).out, "42,\"\",123.45,0,,,,,,,\"\"\n");
    const std::string badId = std::string("0X2ANNA ") + "\x12\x34\x5C" + "0" + "ZZ";
    // 0X2 is no number, so ORDER_ID's cell is left bare, which is the null form.
    EXPECT_EQ(WriteRecord(OrderLayout(), badId, csv).out, ",ANNA,123.45,0,,,,,,,ZZ\n");
}

TEST(RecordWalk, DebugStringsAndNumbersAsStrings) {
    Form debug;
    debug.debug = true;
    debug.shape = OutputShape::kFlat;
    WriteOptions strings = Ascii();
    strings.jsonStrings = true;
    // jsonStrings quotes every value, numbers included. Each _debug value is the hex of the
    // field's bytes as read: 303432 for "042", 12345C for the packed AMOUNT, 0005 for QTY.
    const std::string one = std::string("042ANNA ") + "\x12\x34\x5C" + "1" + "AB\x00\x05"s + "ZZ";
    EXPECT_EQ(WriteRecord(OrderLayout(), one, debug, strings).out,
              "{\"ORDER_ID\":\"42\",\"ORDER_ID_debug\":\"303432\",\"CUSTOMER_NAME\":\"ANNA\","
              "\"CUSTOMER_NAME_debug\":\"414E4E41\",\"AMOUNT\":\"123.45\",\"AMOUNT_debug\":"
              "\"12345C\",\"N\":\"1\",\"N_debug\":\"31\",\"LINES_1_CODE\":\"AB\","
              "\"LINES_1_CODE_debug\":\"4142\",\"LINES_1_QTY\":\"5\",\"LINES_1_QTY_debug\":"
              "\"0005\",\"TAIL\":\"ZZ\",\"TAIL_debug\":\"5A5A\"}\n");
    debug.shape = OutputShape::kNested;
    // In nested form the debug keys sit inside each element beside its fields. These options leave
    // numbers unquoted.
    const Written nested = WriteRecord(OrderLayout(), one, debug);
    EXPECT_NE(nested.out.find("\"LINES\":[{\"CODE\":\"AB\",\"CODE_debug\":\"4142\",\"QTY\":5,"
                              "\"QTY_debug\":\"0005\"}]"),
              std::string::npos)
        << nested.out;
}

// A counter that gives no count: its table is null, and so is every field whose place its
// count gives; the fields before the table keep their values.
TEST(RecordWalk, ACounterThatGivesNoCountMakesItsTableNull) {
    // head is the 11 bytes before N; each case appends the counter byte and 20 Zs.
    const std::string head = std::string("042ANNA ") + "\x12\x34\x5C";
    const std::string before =
        "{\"ORDER_ID\":42,\"CUSTOMER\":{\"NAME\":\"ANNA\"},\"AMOUNT\":123.45,";
    struct Case {
        std::string counter;  // N's byte
        std::string nested;   // from N on
        std::string fault;
    };
    // The blank is no digit at all, and r is read as a negative sign, which the unsigned PIC 9
    // refuses. The place 11 in each fault is N's byte within the record.
    const Case cases[] = {
        {"4", "\"N\":4,\"LINES\":null,\"TAIL\":null}\n",
         "11: LINES OCCURS DEPENDING ON N, which holds 4, outside 0 to 3"},
        {" ", "\"N\":null,\"LINES\":null,\"TAIL\":null}\n",
         "11: LINES OCCURS DEPENDING ON N, which holds no number (byte 1 is no digit)"},
        {"r", "\"N\":null,\"LINES\":null,\"TAIL\":null}\n",
         "11: LINES OCCURS DEPENDING ON N, which holds no number (byte 1 is a negative sign in an "
         "unsigned field)"},
    };
    Form flat;
    flat.shape = OutputShape::kFlat;
    Form csv;
    csv.shape = OutputShape::kCsv;
    for (const Case& c : cases) {
        const std::string record = head + c.counter + std::string(20, 'Z');
        const Written nested = WriteRecord(OrderLayout(), record);
        EXPECT_EQ(nested.out, before + c.nested);
        EXPECT_EQ(nested.faults, std::vector<std::string>{c.fault});
        // Only LINES counts as a null table; TAIL is null because its place follows the table.
        EXPECT_EQ(nested.nullTables, 1U);
        // The fault is the counter's, not a field's: only a counter that is no number is one.
        EXPECT_EQ(nested.problems.size(), c.counter == "4" ? 0U : 1U);
        // Flat JSON and CSV: every element's fields null, or empty cells.
        const std::string n = c.counter == "4" ? "4" : "null";
        // The count is unknown, so flat JSON writes all three possible elements, each field null.
        EXPECT_EQ(WriteRecord(OrderLayout(), record, flat).out,
                  "{\"ORDER_ID\":42,\"CUSTOMER_NAME\":\"ANNA\",\"AMOUNT\":123.45,\"N\":" + n +
                      ",\"LINES_1_CODE\":null,\"LINES_1_QTY\":null,\"LINES_2_CODE\":null,"
                      "\"LINES_2_QTY\":null,\"LINES_3_CODE\":null,\"LINES_3_QTY\":null,"
                      "\"TAIL\":null}\n");
        // N's cell keeps 4 only when N held a number. The seven commas after it leave six empty
        // table columns and an empty TAIL.
        EXPECT_EQ(WriteRecord(OrderLayout(), record, csv).out,
                  "42,ANNA,123.45," + (c.counter == "4" ? n : "") + ",,,,,,,\n");
    }
    // A counter beyond the end of a short record.
    const Written cut = WriteRecord(OrderLayout(), head);
    // head alone is 11 bytes, so N at byte 11 lies past the end, and the fault says so instead of
    // naming a value.
    EXPECT_EQ(cut.out, before + "\"N\":null,\"LINES\":null,\"TAIL\":null}\n");
    EXPECT_EQ(cut.faults, std::vector<std::string>{
                              "11: LINES OCCURS DEPENDING ON N, which lies beyond the end of the "
                              "record"});
}

// Two counted tables: the second's counter stands after the first, so a first table of unknown
// count leaves the second's counter without a place, and it is null too, without a fault of its
// own; a bad second counter leaves the first table as it is.
TEST(RecordWalk, ATableAfterANullTableIsNullToo) {
    // Byte places are N at 0, A from 1 for N bytes, M at 1 + N, B after M, and Z after B.
    const Layout layout = ReadOk(
        "01 R. 05 N PIC 9. 05 A PIC X OCCURS 0 TO 2 DEPENDING ON N.\n"
        "      05 M PIC 9. 05 B PIC X OCCURS 0 TO 2 DEPENDING ON M. 05 Z PIC X.\n",
        SourceFormat::kFree);
    // N = 9 is outside 0 to 2, so M has no place. M, B and Z are null under the single fault, and
    // both A and B count as null tables.
    const Written first = WriteRecord(layout, "9xy1pZ..");
    EXPECT_EQ(first.out, "{\"N\":9,\"A\":null,\"M\":null,\"B\":null,\"Z\":null}\n");
    EXPECT_EQ(first.faults, std::vector<std::string>{
                                "0: A OCCURS DEPENDING ON N, which holds 9, outside 0 to 2"});
    EXPECT_EQ(first.nullTables, 2U);
    // N = 1 puts A's one element x at 1 and M at 2. M = 7 is out of range, so only B and Z are
    // lost.
    const Written second = WriteRecord(layout, "1x7pqZ..");
    EXPECT_EQ(second.out, "{\"N\":1,\"A\":[\"x\"],\"M\":7,\"B\":null,\"Z\":null}\n");
    EXPECT_EQ(second.faults, std::vector<std::string>{
                                 "2: B OCCURS DEPENDING ON M, which holds 7, outside 0 to 2"});
    EXPECT_EQ(second.nullTables, 1U);
}

TEST(RecordWalk, BadFieldsAreNullAndNamedWithTheirPlace) {
    // 0X2 breaks ORDER_ID, and N = 2 asks for 8 table bytes. The record then ends at 20, which is
    // exactly TAIL's place.
    const std::string bad = std::string("0X2ANNA ") + "\x12\x34\x5C" + "2" + "AB\x00\x05"s +
                            "\x01\x02\x00\x01"s;  // TAIL lies beyond this short record
    const Written w = WriteRecord(OrderLayout(), bad);
    ASSERT_TRUE(w.faults.empty());
    EXPECT_EQ(w.out.substr(0, 16), "{\"ORDER_ID\":null");
    EXPECT_NE(w.out.find("{\"CODE\":\"\\u0001\\u0002\",\"QTY\":1}],\"TAIL\":null}"),
              std::string::npos)
        << w.out;
    // N is a good count, so there is no fault; the problems are ORDER_ID's, then TAIL's.
    ASSERT_EQ(w.problems.size(), 2U);
    EXPECT_EQ(w.problems[0].substr(0, 11), "ORDER_ID@0:");
    EXPECT_EQ(w.problems[1], "TAIL@20:lies beyond the end of the record");
}

TEST(RecordWalk, RedefinesAndSeveralRecordsAreEachDecoded) {
    const Layout layout = ReadOk(
        "01 A. 05 X PIC X(4). 05 Y REDEFINES X PIC 9(4).\n"
        "01 B PIC X(2).\n",
        SourceFormat::kFree);
    // Both level-01 records read from byte 0. Y reads X's bytes 0123 as the number 123, and B
    // reads the first two bytes.
    EXPECT_EQ(WriteRecord(layout, "0123").out, "{\"A\":{\"X\":\"0123\",\"Y\":123},\"B\":\"01\"}\n");
    Form flat;
    flat.shape = OutputShape::kFlat;
    EXPECT_EQ(WriteRecord(layout, "0123", flat).out,
              "{\"A_X\":\"0123\",\"A_Y\":123,\"B\":\"01\"}\n");
}

TEST(RecordWalk, NestedTablesOfFixedSize) {
    const Layout layout =
        ReadOk("01 R. 05 ROW OCCURS 2. 10 CELL PIC 9 OCCURS 3.\n", SourceFormat::kFree);
    // Elements are laid out row by row, so cells 4 to 6 belong to the second ROW.
    EXPECT_EQ(WriteRecord(layout, "123456").out,
              "{\"ROW\":[{\"CELL\":[1,2,3]},{\"CELL\":[4,5,6]}]}\n");
    Form csv;
    csv.shape = OutputShape::kCsv;
    // The x in the last cell is no digit, so that cell is empty. Its problem is named by the full
    // flat path at byte 5.
    EXPECT_EQ(WriteRecord(layout, "12345x", csv, Ascii(), true).out,
              "ROW_1_CELL_1,ROW_1_CELL_2,ROW_1_CELL_3,ROW_2_CELL_1,ROW_2_CELL_2,ROW_2_CELL_3\n"
              "1,2,3,4,5,\n");
    EXPECT_EQ(WriteRecord(layout, "12345x", csv).problems.at(0).substr(0, 15), "ROW_2_CELL_3@5:");
}

TEST(RecordWalk, EbcdicTextInTheChosenPage) {
    const Layout layout = ReadOk("01 T PIC X(4).\n", SourceFormat::kFree);
    // C1 and 7F read as A and a double quote, the two trailing EBCDIC spaces 40 are dropped, and
    // JSON escapes the quote.
    EXPECT_EQ(WriteRecord(layout, "\xC1\x7F\x40\x40", {}, WriteOptions{}).out,
              "{\"T\":\"A\\\"\"}\n");
}

TEST(RecordWalk, ACounterAfterItsTableOrATableOfTablesIsRefused) {
    // N stands before the table, but the table counted by N lies inside OUTER, a fixed table. The
    // copybook is refused at INNER's line, counted from 1.
    const CopybookResult read = ReadCopybook(
        "01 R.\n"
        "05 N PIC 9.\n"
        "05 OUTER OCCURS 2.\n"
        "10 INNER PIC 9 OCCURS 0 TO 2 DEPENDING ON N.\n",
        SourceFormat::kFree);
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.error.reason, "OCCURS DEPENDING ON inside another table is not read");
    EXPECT_EQ(read.error.place.line, 4U);
}

}  // namespace
}  // namespace tavrel::records
