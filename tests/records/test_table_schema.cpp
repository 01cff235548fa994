/*
 * Tests TableSchema and LayoutJson. TableSchema turns a Layout into a PostgreSQL or SQLite CREATE
 * TABLE, a Spark DDL line or a JSON Schema; LayoutJson prints one JSON object per item. SQL column
 * names are compared with the CSV header that MakeRecordWriter writes for the same layout, so
 * schema and data must agree. Helpers parse both outputs back into lists of names. When a resolved
 * SegmentSelect is passed through SchemaOptions::segments, each written view gets its own table.
 * Its columns must match the CSV of that view's records alone, written from a plan whose views
 * come from ItemViews.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "copybook_fixture.h"
#include "records/layout_json.h"
#include "records/record_plan.h"
#include "records/record_writer.h"
#include "records/segment_select.h"
#include "records/table_schema.h"

namespace tavrel::records {
namespace {

using testing::ReadOk;

// Reads the copybook in free format and returns the schema text for the given dialect, float
// format, table name and shape. A refusal fails the test with its reason. The defaults are IBM hex
// floats, no table name and the nested shape.
std::string Schema(const std::string& copybook, SchemaDialect dialect,
                   convert::FloatFormat floats = convert::FloatFormat::kIbmHex,
                   const std::string& table = {}, OutputShape shape = OutputShape::kNested) {
    SchemaOptions options;
    options.dialect = dialect;
    options.floats = floats;
    options.table = table;
    options.shape = shape;
    const SchemaResult result = TableSchema(ReadOk(copybook, SourceFormat::kFree), options);
    EXPECT_TRUE(result.ok) << result.reason;
    return result.text;
}

// The type the SQL dialect declares for column F, the table's only one: the rest of its line.
std::string SqlType(const std::string& schema) {
    // A column line starts with a newline, four spaces and the quoted name.
    const std::size_t at = schema.find("\n    \"F\" ");
    if (at == std::string::npos) {
        return "(no column F in " + schema + ")";
    }
    // Nine is the length of the searched text: newline, four spaces, quote, F, quote and space.
    // The type runs to the end of the line, which for SQLite includes the "-- NUMERIC(...)"
    // comment.
    const std::size_t from = at + 9;
    return schema.substr(from, schema.find('\n', from) - from);
}

// Every value the decoder writes must fit the type: a binary's whole width, a packed field's
// every nibble; P positions move the point.
TEST(TableSchema, EachFieldGetsATypeThatHoldsEveryValueExactly) {
    struct Case {
        std::string clauses;
        std::string postgresql;
        std::string sqlite;
        std::string spark;
    };
    // PIC 9(4) COMP-3 needs four digit nibbles and a sign nibble, so it takes 3 bytes; their 5
    // digit nibbles give NUMERIC(5,0). PIC 9(4) COMP is 2 unsigned bytes, up to 65535. PIC 9(18)
    // COMP is 8 unsigned bytes, up to 18446744073709551615, which has twenty digits. PIC S9(2)V99
    // COMP holds up to 32767, five digits with two after the point. PIC S9(38) COMP needs 39
    // digits, past Spark's DECIMAL limit of 38, so Spark gets STRING. X(30) becomes 180, six times
    // its length.
    const Case cases[] = {
        {"PIC S9(13)V99 COMP-3", "NUMERIC(15,2)", "TEXT -- NUMERIC(15,2)", "DECIMAL(15,2)"},
        {"PIC 9(4) COMP-3", "NUMERIC(5,0)", "TEXT -- NUMERIC(5,0)", "DECIMAL(5,0)"},
        {"PIC S9(5)V99", "NUMERIC(7,2)", "TEXT -- NUMERIC(7,2)", "DECIMAL(7,2)"},
        {"PIC S9(3)PP", "NUMERIC(5,0)", "TEXT -- NUMERIC(5,0)", "DECIMAL(5,0)"},
        {"PIC PPP99", "NUMERIC(5,5)", "TEXT -- NUMERIC(5,5)", "DECIMAL(5,5)"},
        {"PIC ZZ9.99-", "NUMERIC(5,2)", "TEXT -- NUMERIC(5,2)", "DECIMAL(5,2)"},
        {"PIC S9(4) COMP", "SMALLINT", "INTEGER", "SMALLINT"},
        {"PIC 9(4) COMP", "INTEGER", "INTEGER", "INT"},  // 65535 does not fit 16 signed bits
        {"PIC S9(9) COMP-5", "INTEGER", "INTEGER", "INT"},
        {"PIC 9(9) COMP", "BIGINT", "INTEGER", "BIGINT"},
        {"PIC S9(18) COMP", "BIGINT", "INTEGER", "BIGINT"},
        {"PIC 9(18) COMP", "NUMERIC(20,0)", "TEXT -- NUMERIC(20,0)", "DECIMAL(20,0)"},
        {"PIC S9(2)V99 COMP", "NUMERIC(5,2)", "TEXT -- NUMERIC(5,2)", "DECIMAL(5,2)"},
        {"PIC S9(38) COMP", "NUMERIC(39,0)", "TEXT -- NUMERIC(39,0)", "STRING"},
        {"PIC S9(31) COMP-3", "NUMERIC(31,0)", "TEXT -- NUMERIC(31,0)", "DECIMAL(31,0)"},
        {"COMP-1", "DOUBLE PRECISION", "REAL", "DOUBLE"},  // an IBM short float outgrows REAL
        {"COMP-2", "DOUBLE PRECISION", "REAL", "DOUBLE"},
        {"PIC X(30)", "VARCHAR(180)", "TEXT -- VARCHAR(180)", "STRING"},
    };
    for (const Case& c : cases) {
        const std::string copybook = "01 R. 05 F " + c.clauses + ".\n";
        EXPECT_EQ(SqlType(Schema(copybook, SchemaDialect::kPostgreSql)), c.postgresql) << c.clauses;
        // SQLite stores each decimal as TEXT with the exact type kept in a comment, and each
        // binary integer as INTEGER.
        EXPECT_EQ(SqlType(Schema(copybook, SchemaDialect::kSqlite)), c.sqlite) << c.clauses;
        // For a record with one field, Spark's whole output is that one column line.
        EXPECT_EQ(Schema(copybook, SchemaDialect::kSpark), "`F` " + c.spark + "\n") << c.clauses;
    }
    // With IEEE floats a COMP-1 is a single-precision value, and REAL holds it.
    EXPECT_EQ(SqlType(Schema("01 R. 05 F COMP-1.\n", SchemaDialect::kPostgreSql,
                             convert::FloatFormat::kIeee)),
              "REAL");
}

// The CSV header's names of a plan.
std::vector<std::string> CsvHeader(const Plan& plan) {
    // Writes the CSV header for the plan and splits it into names at each comma and at the closing
    // newline.
    WriteOptions options;
    options.shape = OutputShape::kCsv;
    const std::unique_ptr<RecordWriter> writer = MakeRecordWriter(plan, options);
    std::vector<std::string> names;
    std::string name;
    for (const char c : writer->Header()) {
        if (c == ',' || c == '\n') {
            names.push_back(name);
            name.clear();
        } else {
            name += c;
        }
    }
    return names;
}

std::vector<std::string> CsvHeader(const std::string& copybook) {
    // Plans with default options, so the header is the one written for the whole record.
    return CsvHeader(MakePlan(ReadOk(copybook, SourceFormat::kFree), {}).plan);
}

// The column names of a CREATE TABLE, unquoted.
std::vector<std::string> SqlColumns(const std::string& schema) {
    std::vector<std::string> names;
    // Each column line begins with a newline, four spaces and a quote, so the name starts six
    // characters on.
    for (std::size_t at = schema.find("\n    \""); at != std::string::npos;
         at = schema.find("\n    \"", at + 1)) {
        std::string name;
        for (std::size_t i = at + 6; i < schema.size(); ++i) {
            // A doubled quote inside a quoted name stands for one quote; a single quote ends the
            // name.
            if (schema[i] == '"' && i + 1 < schema.size() && schema[i + 1] == '"') {
                name += '"';
                ++i;
            } else if (schema[i] == '"') {
                break;
            } else {
                name += schema[i];
            }
        }
        names.push_back(name);
    }
    return names;
}

TEST(TableSchema, HostileNamesAreQuotedAndTheSameAsTheCsvHeader) {
    // SELECT, ORDER and DATE are SQL keywords, and A-B and A_B both become A_B. The two
    // 72-character names share their first 63 characters, the most a name keeps here.
    const std::string longName(70, 'L');
    const std::string copybook =
        "01 SELECT.\n 05 ORDER PIC X.\n 05 A-B PIC X.\n 05 A_B PIC X.\n"
        " 05 DATE OCCURS 2 PIC 9.\n 05 " +
        longName + "-1 PIC X.\n 05 " + longName + "-2 PIC X.\n";
    const std::vector<std::string> header = CsvHeader(copybook);
    // Seven columns, because DATE OCCURS 2 gives two.
    ASSERT_EQ(header.size(), 7U);
    for (const SchemaDialect dialect : {SchemaDialect::kPostgreSql, SchemaDialect::kSqlite}) {
        const std::string schema = Schema(copybook, dialect);
        EXPECT_EQ(SqlColumns(schema), header) << schema;
        EXPECT_NE(schema.find("CREATE TABLE \"SELECT\" ("), std::string::npos) << schema;
    }
    // A-B comes first and keeps A_B; the later A_B takes the suffix _2.
    EXPECT_EQ(header[1], "A_B");
    EXPECT_EQ(header[2], "A_B_2");
    EXPECT_EQ(header[5], longName.substr(0, 63));
    // Both long names are cut to 63 L's. The second is cut to 61 so that "_2" still fits within
    // 63.
    EXPECT_EQ(header[6], longName.substr(0, 61) + "_2");
    // A table name with a quote in it stays one quoted name.
    const std::string odd = Schema("01 R. 05 F PIC X.\n", SchemaDialect::kPostgreSql,
                                   convert::FloatFormat::kIbmHex, "t\"; DROP TABLE x; --");
    // The quote in the table name is doubled, so everything after it stays inside the one quoted
    // name.
    EXPECT_NE(odd.find("CREATE TABLE \"t\"\"; DROP TABLE x; --\" ("), std::string::npos) << odd;
}

TEST(TableSchema, SqliteNullsEmptyNumberCellsAndKeepsTexts) {
    const std::string schema =
        Schema("01 R. 05 T PIC X(2). 05 N PIC 9(2).\n", SchemaDialect::kSqlite);
    // Only N, the number column, gets NULLIF, so an empty cell becomes NULL after each insert. The
    // text column T keeps its empty string.
    EXPECT_NE(schema.find("CREATE TRIGGER \"R_nulls\" AFTER INSERT ON \"R\" BEGIN\n"
                          "    UPDATE \"R\" SET\n        \"N\" = NULLIF(\"N\", '')\n"
                          "    WHERE rowid = NEW.rowid;\nEND;\n"),
              std::string::npos)
        << schema;
}

// A group with a FILLER, a table counted by N and an OCCURS of packed fields, so the schemas must
// show structs, arrays and a dropped filler.
const std::string kNested =
    "01 ORDER-REC.\n"
    " 05 ORDER-ID PIC 9(3).\n"
    " 05 CUSTOMER. 10 NAME PIC X(4). 10 FILLER PIC X.\n"
    " 05 N PIC 9.\n"
    " 05 LINES OCCURS 0 TO 3 DEPENDING ON N. 10 CODE PIC X(2). 10 QTY PIC S9(4) COMP.\n"
    " 05 RATES PIC SV99 COMP-3 OCCURS 2.\n";

TEST(TableSchema, SparkAndJsonSchemaDescribeTheNestedRecord) {
    // The FILLER in CUSTOMER gets no field. RATES PIC SV99 COMP-3 packs two digits and a sign into
    // 2 bytes, whose 3 digit nibbles give DECIMAL(3,2). QTY PIC S9(4) COMP is 2 signed bytes, so
    // it becomes SMALLINT.
    EXPECT_EQ(Schema(kNested, SchemaDialect::kSpark),
              "`ORDER_ID` DECIMAL(3,0), `CUSTOMER` STRUCT<`NAME`: STRING>, `N` DECIMAL(1,0), "
              "`LINES` ARRAY<STRUCT<`CODE`: STRING, `QTY`: SMALLINT>>, "
              "`RATES` ARRAY<DECIMAL(3,2)>\n");
    // Every leaf allows null. OCCURS 0 TO 3 gives minItems 0 and maxItems 3, and the fixed OCCURS
    // 2 gives 2 for both. Every object requires all its properties and forbids any others.
    EXPECT_EQ(
        Schema(kNested, SchemaDialect::kJson),
        R"j({"$schema":"https://json-schema.org/draft/2020-12/schema","title":"ORDER_REC",)j"
        R"j("type":"object","properties":{)j"
        R"j("ORDER_ID":{"type":["number","null"],"precision":3,"scale":0},)j"
        R"j("CUSTOMER":{"type":"object","properties":{"NAME":{"type":["string","null"],"maxLength":4}},)j"
        R"j("required":["NAME"],"additionalProperties":false},)j"
        R"j("N":{"type":["number","null"],"precision":1,"scale":0},)j"
        R"j("LINES":{"type":"array","minItems":0,"maxItems":3,"items":{"type":"object","properties":{)j"
        R"j("CODE":{"type":["string","null"],"maxLength":2},)j"
        R"j("QTY":{"type":["integer","null"],"format":"int16"}},)j"
        R"j("required":["CODE","QTY"],"additionalProperties":false}},)j"
        R"j("RATES":{"type":"array","minItems":2,"maxItems":2,)j"
        R"j("items":{"type":["number","null"],"precision":3,"scale":2}}},)j"
        R"j("required":["ORDER_ID","CUSTOMER","N","LINES","RATES"],"additionalProperties":false})j"
        "\n");
    // Flat, Spark reads the CSV's columns.
    EXPECT_EQ(Schema("01 R. 05 T OCCURS 2. 10 X PIC X.\n", SchemaDialect::kSpark,
                     convert::FloatFormat::kIbmHex, {}, OutputShape::kFlat),
              "`T_1_X` STRING, `T_2_X` STRING\n");
}

// Three views of one body between fields outside them; OTHER-BODY is a view no option names.
const std::string kViews =
    "01 SEG-REC.\n"
    " 05 REC-TYPE PIC X(2).\n"
    " 05 HEADER-BODY. 10 FILE-NAME PIC X(8).\n"
    " 05 DETAIL-BODY REDEFINES HEADER-BODY. 10 QTY PIC S9(4) COMP. 10 PRICE PIC S9(5)V99 COMP-3.\n"
    " 05 TRAILER-BODY REDEFINES HEADER-BODY. 10 TOTAL PIC 9(6).\n"
    " 05 OTHER-BODY REDEFINES HEADER-BODY PIC X(8).\n"
    " 05 STAMP PIC X(4).\n";

// Keeps the layout beside the selector resolved on it, because SegmentSchema hands both to
// TableSchema with the options pointing at this selector.
struct Segmented {
    Layout layout;
    SegmentSelect segments;
};

// Resolves REC-TYPE with the three named views and the given only list, using default decode
// options. ASSERT_TRUE needs a void function; on failure it returns from this helper only, and the
// calling test goes on.
void Segment(Segmented& segmented, const std::vector<std::string>& only) {
    segmented.layout = ReadOk(kViews, SourceFormat::kFree);
    SegmentRequest request;
    request.field = "REC-TYPE";
    request.segments = {"HD=HEADER-BODY", "DT=DETAIL-BODY", "TR=TRAILER-BODY"};
    request.only = only;
    SegmentRefusal why;
    ASSERT_TRUE(segmented.segments.Resolve(segmented.layout, request, {}, why)) << why.reason;
}

SchemaResult SegmentSchema(const Segmented& segmented, SchemaDialect dialect,
                           const std::string& table = {}) {
    SchemaOptions options;
    options.dialect = dialect;
    options.table = table;
    // This is a pointer, so the Segmented must still exist during the TableSchema call; the
    // caller's local does.
    options.segments = &segmented.segments;
    return TableSchema(segmented.layout, options);
}

// The CSV header of the records of one view, as --only-segment VIEW writes them.
std::vector<std::string> OnlyViewHeader(const std::string& view) {
    Segmented segmented;
    Segment(segmented, {view});
    PlanOptions plan;
    // ItemViews marks the views left out, so the plan writes only the chosen view's columns.
    plan.views = segmented.segments.ItemViews();
    return CsvHeader(MakePlan(segmented.layout, plan).plan);
}

// A table for each view, its columns those of the CSV of that view's records alone; the preamble
// once; --table the tables' prefix; --only-segment the views that get one.
TEST(TableSchema, EachViewGetsTheTableItsOwnRecordsFill) {
    Segmented every;
    Segment(every, {});
    // Both SQL dialects, with no prefix and with "ship", must give a table for every named view.
    for (const SchemaDialect dialect : {SchemaDialect::kPostgreSql, SchemaDialect::kSqlite}) {
        for (const std::string& prefix : {std::string(), std::string("ship")}) {
            const SchemaResult result = SegmentSchema(every, dialect, prefix);
            ASSERT_TRUE(result.ok) << result.reason;
            const std::string& text = result.text;
            // A prefix is joined to the view's name with an underscore.
            const std::string start = prefix.empty() ? "" : prefix + "_";
            std::size_t from = 0;
            // Searching on from the end of the previous table checks that the tables come in
            // copybook order.
            for (const std::string view : {"HEADER-BODY", "DETAIL-BODY", "TRAILER-BODY"}) {
                std::string name = view;
                // Each view name has one hyphen, which becomes an underscore in the table name.
                name[name.find('-')] = '_';
                const std::string create = "CREATE TABLE \"" + start + name + "\" (";
                const std::size_t at = text.find(create, from);
                ASSERT_NE(at, std::string::npos) << create << " in\n" << text;
                // Moves past this table's closing line, so only this table's own text is searched
                // for its columns.
                from = text.find("\n);\n", at);
                EXPECT_EQ(SqlColumns(text.substr(at, from - at)), OnlyViewHeader(view)) << view;
            }
            // No option names OTHER-BODY, so it gets no table.
            EXPECT_EQ(text.find("OTHER"), std::string::npos) << text;
            // The first and last "-- Text columns" are the same one, so the preamble appears only
            // once.
            EXPECT_EQ(text.find("-- Text columns"), text.rfind("-- Text columns")) << text;
        }
    }
    // Fields inside the view take the view's name as a prefix. REC-TYPE and STAMP lie outside the
    // views and keep their own names.
    EXPECT_EQ(
        OnlyViewHeader("DETAIL-BODY"),
        (std::vector<std::string>{"REC_TYPE", "DETAIL_BODY_QTY", "DETAIL_BODY_PRICE", "STAMP"}));
    Segmented detail;
    Segment(detail, {"DETAIL-BODY"});
    const SchemaResult one = SegmentSchema(detail, SchemaDialect::kPostgreSql);
    ASSERT_TRUE(one.ok) << one.reason;
    // VARCHAR lengths are six times the field length: 12 for X(2) and 24 for X(4).
    EXPECT_NE(one.text.find("CREATE TABLE \"DETAIL_BODY\" (\n    \"REC_TYPE\" VARCHAR(12),\n"
                            "    \"DETAIL_BODY_QTY\" SMALLINT,\n"
                            "    \"DETAIL_BODY_PRICE\" NUMERIC(7,2),\n"
                            "    \"STAMP\" VARCHAR(24)\n);\n"),
              std::string::npos)
        << one.text;
    // No second CREATE TABLE follows, since only DETAIL-BODY is written.
    EXPECT_EQ(one.text.find("CREATE TABLE", one.text.find("CREATE TABLE") + 1), std::string::npos)
        << one.text;
    // Names cut to 63 bytes that become one are told apart as columns are.
    const std::string prefix(62, 'p');
    const SchemaResult cut = SegmentSchema(every, SchemaDialect::kPostgreSql, prefix);
    ASSERT_TRUE(cut.ok) << cut.reason;
    for (const std::string& name :
         {prefix + "_", prefix.substr(0, 61) + "_2", prefix.substr(0, 61) + "_3"}) {
        EXPECT_NE(cut.text.find("CREATE TABLE \"" + name + "\" ("), std::string::npos) << name;
    }
}

// Spark and JSON Schema read one view's JSON Lines: that view's object beside the fields outside
// the views; asked for several views at once, they are refused with what to do.
TEST(TableSchema, SparkAndJsonSchemaDescribeOneViewsRecords) {
    Segmented detail;
    Segment(detail, {"DETAIL-BODY"});
    // The "ship" prefix does not show in Spark's column list, but JSON Schema puts it in the
    // title.
    const SchemaResult spark = SegmentSchema(detail, SchemaDialect::kSpark, "ship");
    ASSERT_TRUE(spark.ok) << spark.reason;
    EXPECT_EQ(spark.text,
              "`REC_TYPE` STRING, `DETAIL_BODY` STRUCT<`QTY`: SMALLINT, `PRICE`: DECIMAL(7,2)>, "
              "`STAMP` STRING\n");
    const SchemaResult json = SegmentSchema(detail, SchemaDialect::kJson, "ship");
    ASSERT_TRUE(json.ok) << json.reason;
    EXPECT_NE(json.text.find(R"("title":"ship_DETAIL_BODY")"), std::string::npos) << json.text;
    EXPECT_NE(json.text.find(R"("required":["REC_TYPE","DETAIL_BODY","STAMP"])"), std::string::npos)
        << json.text;
    Segmented two;
    Segment(two, {"DETAIL-BODY", "TRAILER-BODY"});
    for (const SchemaDialect dialect : {SchemaDialect::kSpark, SchemaDialect::kJson}) {
        // Two written views cannot share one Spark DDL or JSON Schema. The refusal carries no
        // copybook place and no text, and its reason names --only-segment.
        const SchemaResult refused = SegmentSchema(two, dialect);
        EXPECT_FALSE(refused.ok);
        EXPECT_EQ(refused.place.line, 0U);
        EXPECT_EQ(refused.reason,
                  "a Spark DDL or a JSON Schema describes the records of one view, and 2 are "
                  "written: choose one with --only-segment");
        EXPECT_TRUE(refused.text.empty());
    }
}

TEST(LayoutJson, EveryItemWithItsPlaceAndClauses) {
    // Prints one JSON line per item in copybook order, with offsets counted from 1. A is 5 bytes,
    // four digits and a separate sign byte, and B starts at A's offset. R's length of 8 is N's 1
    // plus A's 5 plus two 1-byte occurrences of T. T's own length is one occurrence.
    const Layout layout = ReadOk(
        "01 R.\n"
        " 05 N PIC 9.\n"
        " 05 A PIC S9(3)V9 SIGN LEADING SEPARATE.\n"
        " 05 B REDEFINES A PIC X(5).\n"
        " 05 T OCCURS 1 TO 2 DEPENDING ON N. 10 C PIC X.\n",
        SourceFormat::kFree);
    EXPECT_EQ(
        LayoutJson(layout),
        R"j({"level":1,"name":"R","key":"R","offset":1,"length":8,"occurs":null,"usage":"group",)j"
        R"j("picture":null,"digits":null,"scale":null,"sign":null,"redefines":null,)j"
        R"j("slack_before":0,"slack_after":0})j"
        "\n"
        R"j({"level":5,"name":"N","key":"N","offset":1,"length":1,"occurs":null,"usage":"display",)j"
        R"j("picture":"9","digits":1,"scale":0,"sign":null,"redefines":null,)j"
        R"j("slack_before":0,"slack_after":0})j"
        "\n"
        R"j({"level":5,"name":"A","key":"A","offset":2,"length":5,"occurs":null,"usage":"display",)j"
        R"j("picture":"S9(3)V9 SIGN LEADING SEPARATE","digits":4,"scale":1,)j"
        R"j("sign":"leading separate","redefines":null,"slack_before":0,"slack_after":0})j"
        "\n"
        R"j({"level":5,"name":"B","key":"B","offset":2,"length":5,"occurs":null,"usage":"text",)j"
        R"j("picture":"X(5)","digits":null,"scale":null,"sign":null,"redefines":"A",)j"
        R"j("slack_before":0,"slack_after":0})j"
        "\n"
        R"j({"level":5,"name":"T","key":"T","offset":7,"length":1,)j"
        R"j("occurs":{"min":1,"max":2,"depending_on":"N"},"usage":"group",)j"
        R"j("picture":null,"digits":null,"scale":null,"sign":null,"redefines":null,)j"
        R"j("slack_before":0,"slack_after":0})j"
        "\n"
        R"j({"level":10,"name":"C","key":"C","offset":7,"length":1,"occurs":null,"usage":"text",)j"
        R"j("picture":"X","digits":null,"scale":null,"sign":null,"redefines":null,)j"
        R"j("slack_before":0,"slack_after":0})j"
        "\n");
}

}  // namespace
}  // namespace tavrel::records
