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
    bool debug = false;
};

WriteOptions Ascii() {
    WriteOptions options;
    options.decode.charset = convert::Charset::kAscii;
    return options;
}

struct Written {
    bool ok = false;
    std::string out;
    std::string error;
    std::vector<std::string> problems;
};

Written WriteRecord(const Layout& layout, const std::string& bytes, Form form = {},
                    WriteOptions options = Ascii(), bool header = false) {
    PlanOptions planOptions;
    planOptions.debug = form.debug;
    const PlanResult planned = MakePlan(layout, planOptions);
    EXPECT_TRUE(planned.ok) << planned.reason;
    options.shape = form.shape;
    const std::unique_ptr<RecordWriter> decoder = MakeRecordWriter(planned.plan, options);
    Record record;
    record.data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    record.size = bytes.size();
    record.number = 7;
    record.offset = 1000;
    Written written;
    if (header) {
        written.out = decoder->Header();
    }
    written.ok = decoder->Write(record, written.out);
    written.error = decoder->Error();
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

TEST(RecordWalk, NestedJsonWithTheTableSizedByItsCounter) {
    const Written w = WriteRecord(OrderLayout(), kTwoLines + "....");
    ASSERT_TRUE(w.ok) << w.error;
    EXPECT_EQ(w.out,
              "{\"ORDER_ID\":42,\"CUSTOMER\":{\"NAME\":\"ANNA\"},\"AMOUNT\":-123.45,\"N\":2,"
              "\"LINES\":[{\"CODE\":\"AB\",\"QTY\":5},{\"CODE\":\"CD\",\"QTY\":256}],"
              "\"TAIL\":\"ZZ\"}\n");
    EXPECT_TRUE(w.problems.empty());
}

TEST(RecordWalk, FlatJsonAndCsvNameTheWholePath) {
    Form flat;
    flat.shape = OutputShape::kFlat;
    EXPECT_EQ(WriteRecord(OrderLayout(), kTwoLines, flat).out,
              "{\"ORDER_ID\":42,\"CUSTOMER_NAME\":\"ANNA\",\"AMOUNT\":-123.45,\"N\":2,"
              "\"LINES_1_CODE\":\"AB\",\"LINES_1_QTY\":5,\"LINES_2_CODE\":\"CD\","
              "\"LINES_2_QTY\":256,\"TAIL\":\"ZZ\"}\n");
    // CSV keeps every column of the largest table; elements the record lacks are empty.
    Form csv;
    csv.shape = OutputShape::kCsv;
    EXPECT_EQ(WriteRecord(OrderLayout(), kTwoLines, csv, Ascii(), true).out,
              "ORDER_ID,CUSTOMER_NAME,AMOUNT,N,LINES_1_CODE,LINES_1_QTY,LINES_2_CODE,LINES_2_QTY,"
              "LINES_3_CODE,LINES_3_QTY,TAIL\n"
              "42,ANNA,-123.45,2,AB,5,CD,256,,,ZZ\n");
    // An empty table: no comma is left dangling in flat JSON.
    const std::string none = std::string("042ANNA ") + "\x12\x34\x5C" + "0" + "ZZ";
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
    EXPECT_EQ(WriteRecord(OrderLayout(), blankName, csv).out, "42,\"\",123.45,0,,,,,,,\"\"\n");
    const std::string badId = std::string("0X2ANNA ") + "\x12\x34\x5C" + "0" + "ZZ";
    EXPECT_EQ(WriteRecord(OrderLayout(), badId, csv).out, ",ANNA,123.45,0,,,,,,,ZZ\n");
}

TEST(RecordWalk, DebugStringsAndNumbersAsStrings) {
    Form debug;
    debug.debug = true;
    debug.shape = OutputShape::kFlat;
    WriteOptions strings = Ascii();
    strings.jsonStrings = true;
    const std::string one = std::string("042ANNA ") + "\x12\x34\x5C" + "1" + "AB\x00\x05"s + "ZZ";
    EXPECT_EQ(WriteRecord(OrderLayout(), one, debug, strings).out,
              "{\"ORDER_ID\":\"42\",\"ORDER_ID_debug\":\"303432\",\"CUSTOMER_NAME\":\"ANNA\","
              "\"CUSTOMER_NAME_debug\":\"414E4E41\",\"AMOUNT\":\"123.45\",\"AMOUNT_debug\":"
              "\"12345C\",\"N\":\"1\",\"N_debug\":\"31\",\"LINES_1_CODE\":\"AB\","
              "\"LINES_1_CODE_debug\":\"4142\",\"LINES_1_QTY\":\"5\",\"LINES_1_QTY_debug\":"
              "\"0005\",\"TAIL\":\"ZZ\",\"TAIL_debug\":\"5A5A\"}\n");
    debug.shape = OutputShape::kNested;
    const Written nested = WriteRecord(OrderLayout(), one, debug);
    EXPECT_NE(nested.out.find("\"LINES\":[{\"CODE\":\"AB\",\"CODE_debug\":\"4142\",\"QTY\":5,"
                              "\"QTY_debug\":\"0005\"}]"),
              std::string::npos)
        << nested.out;
}

TEST(RecordWalk, CounterOutsideItsBoundsFailsTheRecordWithItsPlace) {
    const std::string four = std::string("042ANNA ") + "\x12\x34\x5C" + "4" + std::string(14, ' ');
    const Written w = WriteRecord(OrderLayout(), four);
    EXPECT_FALSE(w.ok);
    EXPECT_EQ(w.out, "");
    EXPECT_EQ(w.error,
              "record 7 at byte 1011: LINES OCCURS DEPENDING ON N, which holds 4, outside 0 to 3");
    const std::string letter = std::string("042ANNA ") + "\x12\x34\x5C" + "x" + "ZZ";
    EXPECT_EQ(WriteRecord(OrderLayout(), letter).error.substr(0, 58),
              "record 7 at byte 1011: LINES OCCURS DEPENDING ON N, which ");
}

TEST(RecordWalk, BadFieldsAreNullAndNamedWithTheirPlace) {
    const std::string bad = std::string("0X2ANNA ") + "\x12\x34\x5C" + "2" + "AB\x00\x05"s +
                            "\x01\x02\x00\x01"s;  // TAIL lies beyond this short record
    const Written w = WriteRecord(OrderLayout(), bad);
    ASSERT_TRUE(w.ok);
    EXPECT_EQ(w.out.substr(0, 16), "{\"ORDER_ID\":null");
    EXPECT_NE(w.out.find("{\"CODE\":\"\\u0001\\u0002\",\"QTY\":1}],\"TAIL\":null}"),
              std::string::npos)
        << w.out;
    ASSERT_EQ(w.problems.size(), 2U);
    EXPECT_EQ(w.problems[0].substr(0, 11), "ORDER_ID@0:");
    EXPECT_EQ(w.problems[1], "TAIL@20:lies beyond the end of the record");
}

TEST(RecordWalk, RedefinesAndSeveralRecordsAreEachDecoded) {
    const Layout layout = ReadOk(
        "01 A. 05 X PIC X(4). 05 Y REDEFINES X PIC 9(4).\n"
        "01 B PIC X(2).\n",
        SourceFormat::kFree);
    EXPECT_EQ(WriteRecord(layout, "0123").out, "{\"A\":{\"X\":\"0123\",\"Y\":123},\"B\":\"01\"}\n");
    Form flat;
    flat.shape = OutputShape::kFlat;
    EXPECT_EQ(WriteRecord(layout, "0123", flat).out,
              "{\"A_X\":\"0123\",\"A_Y\":123,\"B\":\"01\"}\n");
}

TEST(RecordWalk, NestedTablesOfFixedSize) {
    const Layout layout =
        ReadOk("01 R. 05 ROW OCCURS 2. 10 CELL PIC 9 OCCURS 3.\n", SourceFormat::kFree);
    EXPECT_EQ(WriteRecord(layout, "123456").out,
              "{\"ROW\":[{\"CELL\":[1,2,3]},{\"CELL\":[4,5,6]}]}\n");
    Form csv;
    csv.shape = OutputShape::kCsv;
    EXPECT_EQ(WriteRecord(layout, "12345x", csv, Ascii(), true).out,
              "ROW_1_CELL_1,ROW_1_CELL_2,ROW_1_CELL_3,ROW_2_CELL_1,ROW_2_CELL_2,ROW_2_CELL_3\n"
              "1,2,3,4,5,\n");
    EXPECT_EQ(WriteRecord(layout, "12345x", csv).problems.at(0).substr(0, 15), "ROW_2_CELL_3@5:");
}

TEST(RecordWalk, EbcdicTextInTheChosenPage) {
    const Layout layout = ReadOk("01 T PIC X(4).\n", SourceFormat::kFree);
    EXPECT_EQ(WriteRecord(layout, "\xC1\x7F\x40\x40", {}, WriteOptions{}).out,
              "{\"T\":\"A\\\"\"}\n");
}

TEST(RecordWalk, ACounterAfterItsTableOrATableOfTablesIsRefused) {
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
