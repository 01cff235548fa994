#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "copybook_fixture.h"
#include "records/column_names.h"
#include "records/layout_json.h"
#include "records/record_plan.h"
#include "records/record_writer.h"
#include "records/table_schema.h"

namespace tavrel::records {
namespace {

using testing::ReadOk;

Layout Free(const std::string& text) {
    return ReadOk(text, SourceFormat::kFree);
}

// The CSV header's cells, the column names at the tables' largest counts.
std::vector<std::string> Header(const Layout& layout, bool debug = false) {
    PlanOptions options;
    options.debug = debug;
    const PlanResult planned = MakePlan(layout, options);
    EXPECT_TRUE(planned.ok) << planned.reason;
    WriteOptions csv;
    csv.shape = OutputShape::kCsv;
    const std::unique_ptr<RecordWriter> writer = MakeRecordWriter(planned.plan, csv);
    std::vector<std::string> cells;
    std::string cell;
    for (const char c : writer->Header()) {
        if (c == ',' || c == '\n') {
            cells.push_back(cell);
            cell.clear();
        } else {
            cell += c;
        }
    }
    return cells;
}

// The JSON of one record of ASCII spaces, flat unless asked otherwise.
std::string FlatJson(const Layout& layout, OutputShape shape = OutputShape::kFlat,
                     bool debug = false) {
    PlanOptions options;
    options.debug = debug;
    const PlanResult planned = MakePlan(layout, options);
    EXPECT_TRUE(planned.ok) << planned.reason;
    WriteOptions ascii;
    ascii.decode.charset = convert::Charset::kAscii;
    ascii.shape = shape;
    const std::unique_ptr<RecordWriter> writer = MakeRecordWriter(planned.plan, ascii);
    const std::string spaces(layout.recordLength, ' ');
    Record record;
    record.data = reinterpret_cast<const std::uint8_t*>(spaces.data());
    record.size = spaces.size();
    std::string out;
    writer->Write(record, out);
    EXPECT_TRUE(writer->CounterFaults().empty());
    return out;
}

TEST(ColumnNames, NamesThatBecomeOneAreToldApartTheSameWayInEveryOutput) {
    // A-B and A_B are one name once `-` is `_`; a-b is one more where case does not count
    // (SQLite, Spark); the real A_B_2 then moves on to A_B_2_2. The table's T_1_X and T_2_X
    // come first in the copybook and keep their names.
    const Layout layout = Free(
        "01 R.\n"
        " 05 T OCCURS 2. 10 X PIC X.\n"
        " 05 A-B PIC X.\n"
        " 05 A_B PIC X.\n"
        " 05 a-b PIC X.\n"
        " 05 A_B_2 PIC X.\n"
        " 05 T-2-X PIC X.\n");
    const std::vector<std::string> expected{"T_1_X", "T_2_X",   "A_B",    "A_B_2",
                                            "a_b_3", "A_B_2_2", "T_2_X_2"};
    EXPECT_EQ(Header(layout), expected);
    EXPECT_EQ(FlatJson(layout),
              "{\"T_1_X\":\"\",\"T_2_X\":\"\",\"A_B\":\"\",\"A_B_2\":\"\",\"a_b_3\":\"\","
              "\"A_B_2_2\":\"\",\"T_2_X_2\":\"\"}\n");
    const FlatNames names = MakeFlatNames(layout, false);
    std::vector<std::string> named;
    const std::uint32_t one = 1;
    for (const FlatName& name : names.value) {
        if (!name.pieces.empty()) {
            named.push_back(NameAt(name, &one));
        }
    }
    EXPECT_EQ(named,
              (std::vector<std::string>{"T_1_X", "A_B", "A_B_2", "a_b_3", "A_B_2_2", "T_2_X_2"}));
}

std::string SchemaOf(const Layout& layout, SchemaDialect dialect) {
    SchemaOptions options;
    options.dialect = dialect;
    const SchemaResult result = TableSchema(layout, options);
    EXPECT_TRUE(result.ok) << result.reason;
    return result.text;
}

// Siblings in one object clash as flat names do; each object is a namespace of its own, and a
// filler group's members are its parent's. The JSON Lines, the Spark DDL and the JSON Schema
// name them alike.
TEST(ColumnNames, SiblingsOfANestedObjectAreToldApartByTheSameRule) {
    const Layout layout = Free(
        "01 R.\n"
        " 05 HEAD.\n"
        "  10 A-B PIC X.\n"
        "  10 A_B PIC X.\n"
        "  10 FILLER. 15 a-b PIC X.\n"
        "  10 Amount PIC X.\n"
        "  10 AMOUNT PIC X.\n"
        "  10 AMOUNT-DEBUG PIC X.\n"
        " 05 A-B PIC X.\n"
        " 05 T OCCURS 2. 10 C PIC X. 10 c PIC X.\n");
    EXPECT_EQ(FlatJson(layout, OutputShape::kNested),
              "{\"HEAD\":{\"A_B\":\"\",\"A_B_2\":\"\",\"a_b_3\":\"\",\"Amount\":\"\","
              "\"AMOUNT_2\":\"\",\"AMOUNT_DEBUG\":\"\"},\"A_B\":\"\","
              "\"T\":[{\"C\":\"\",\"c_2\":\"\"},{\"C\":\"\",\"c_2\":\"\"}]}\n");
    // A field's bytes are named after its key as it came out, and take part in the same check.
    EXPECT_EQ(FlatJson(layout, OutputShape::kNested, true),
              "{\"HEAD\":{\"A_B\":\"\",\"A_B_debug\":\"20\",\"A_B_2\":\"\",\"A_B_2_debug\":\"20\","
              "\"a_b_3\":\"\",\"a_b_3_debug\":\"20\",\"Amount\":\"\",\"Amount_debug\":\"20\","
              "\"AMOUNT_2\":\"\",\"AMOUNT_2_debug\":\"20\",\"AMOUNT_DEBUG_2\":\"\","
              "\"AMOUNT_DEBUG_2_debug\":\"20\"},\"A_B\":\"\",\"A_B_debug\":\"20\","
              "\"T\":[{\"C\":\"\",\"C_debug\":\"20\",\"c_2\":\"\",\"c_2_debug\":\"20\"},"
              "{\"C\":\"\",\"C_debug\":\"20\",\"c_2\":\"\",\"c_2_debug\":\"20\"}]}\n");
    EXPECT_EQ(SchemaOf(layout, SchemaDialect::kSpark),
              "`HEAD` STRUCT<`A_B`: STRING, `A_B_2`: STRING, `a_b_3`: STRING, `Amount`: STRING, "
              "`AMOUNT_2`: STRING, `AMOUNT_DEBUG`: STRING>, `A_B` STRING, "
              "`T` ARRAY<STRUCT<`C`: STRING, `c_2`: STRING>>\n");
    const std::string schema = SchemaOf(layout, SchemaDialect::kJson);
    EXPECT_NE(
        schema.find(R"("required":["A_B","A_B_2","a_b_3","Amount","AMOUNT_2","AMOUNT_DEBUG"])"),
        std::string::npos)
        << schema;
    EXPECT_NE(schema.find(R"("required":["C","c_2"])"), std::string::npos) << schema;
    EXPECT_NE(schema.find(R"("required":["HEAD","A_B","T"])"), std::string::npos) << schema;
    // --layout --json's key is the member's key.
    const std::string items = LayoutJson(layout);
    EXPECT_NE(items.find(R"("name":"A_B","key":"A_B_2")"), std::string::npos) << items;
    EXPECT_NE(items.find(R"("name":"FILLER","key":"FILLER")"), std::string::npos) << items;
}

TEST(ColumnNames, DebugColumnsTakePartInTheSameCheck) {
    const Layout layout = Free(
        "01 R.\n"
        " 05 A PIC X.\n"
        " 05 A-DEBUG PIC X.\n");
    EXPECT_EQ(Header(layout, true),
              (std::vector<std::string>{"A", "A_debug", "A_DEBUG_2", "A_DEBUG_2_debug"}));
    // A name as long as allowed keeps it; its bytes' column gives up the end of the name.
    const std::string longest(kLongestName, 'D');
    EXPECT_EQ(
        Header(Free("01 R.\n 05 " + longest + " PIC X.\n 05 B PIC X.\n"), true),
        (std::vector<std::string>{longest, longest.substr(0, 57) + "_debug", "B", "B_debug"}));
}

TEST(ColumnNames, LongNamesAreCutToWhatPostgreSqlKeepsAndStayApart) {
    const std::string group(40, 'G');
    const std::string field30(30, 'F');
    const Layout layout =
        Free("01 R.\n 05 " + group + ".\n  10 " + field30 + "-ONE PIC X.\n  10 " + field30 +
             "-TWO PIC X.\n 05 " + group + "-T OCCURS 12. 10 " + field30 + " PIC X.\n");
    const std::vector<std::string> header = Header(layout);
    ASSERT_EQ(header.size(), 14U);
    // Both cut to the same 63 bytes: the second ends in its suffix within the 63.
    const std::string cut = (group + "_" + field30 + "_ONE").substr(0, 63);
    EXPECT_EQ(header[0], cut);
    EXPECT_EQ(header[1], cut.substr(0, 61) + "_2");
    // In the table the index stays; the longest form (index 12) is 63 bytes.
    EXPECT_EQ(header[2], group + "_T_1_" + field30.substr(0, 17));
    EXPECT_EQ(header[13], group + "_T_12_" + field30.substr(0, 17));
    for (const std::string& name : header) {
        EXPECT_LE(name.size(), kLongestName) << name;
    }
}

TEST(ColumnNames, ACopybookWithoutClashesKeepsItsNames) {
    const Layout layout = Free(
        "01 ORDER-REC.\n"
        " 05 ORDER-ID PIC 9(3).\n"
        " 05 CUSTOMER. 10 NAME PIC X(4). 10 FILLER PIC X.\n"
        " 05 ROW OCCURS 2. 10 CELL PIC 9 OCCURS 3.\n");
    EXPECT_EQ(Header(layout), (std::vector<std::string>{
                                  "ORDER_ID", "CUSTOMER_NAME", "ROW_1_CELL_1", "ROW_1_CELL_2",
                                  "ROW_1_CELL_3", "ROW_2_CELL_1", "ROW_2_CELL_2", "ROW_2_CELL_3"}));
}

}  // namespace
}  // namespace tavrel::records
