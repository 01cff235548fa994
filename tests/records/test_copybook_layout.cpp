// Offsets and lengths of whole copybooks: groups, usages, tables, redefinitions and records.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "copybook_fixture.h"
#include "records/copybook.h"

using namespace tavrel::convert;

namespace tavrel::records {
namespace {

using testing::Find;
using testing::Fixed;
using testing::ReadOk;

// One row of an expected layout: the item's name as Find looks it up, its offset in bytes from the
// start of its record, the bytes of one occurrence, and its largest occurrence count, which is 1
// for an item without OCCURS. For a table the length is one element: YEARS below is 113 bytes with
// 3 occurrences, and what follows it starts 3 x 113 bytes later.
struct Expected {
    const char* name;
    std::size_t offset;
    std::size_t length;
    std::uint32_t occurs;
};

// Checks each row against the item Find returns for its name, so rows may be listed in any order
// and need not cover every item of the layout. Each failure message carries the row's name, which
// tells which row failed when several share one test.
void ExpectItems(const Layout& layout, const std::vector<Expected>& expected) {
    for (const Expected& e : expected) {
        const Item* item = Find(layout, e.name);
        // ASSERT_NE in a helper returning void ends only ExpectItems: the rows after a missing
        // name go unchecked, while the calling test goes on.
        ASSERT_NE(item, nullptr) << e.name;
        EXPECT_EQ(item->offset, e.offset) << e.name;
        EXPECT_EQ(item->length, e.length) << e.name;
        EXPECT_EQ(item->occursMax, e.occurs) << e.name;
    }
}

// Each usage's byte length, traced: S9(7) COMP-3 holds 7 digits and a sign nibble, 8 nibbles in 4
// bytes; S9(17) packed takes 18 nibbles, 9 bytes; S9(7)V99 DISPLAY is one byte per digit, 9; a
// separate sign adds a byte, so S9(5) LEADING SEPARATE is 6 and 9(3) TRAILING SEPARATE is 4; the
// edited Z(6)9.99- counts 6 + 1 + 1 + 2 + 1 = 11; binary of 19 digits takes 9 bytes and of 37
// digits 16.
TEST(CopybookLayout, EveryUsageAndItsLength) {
    const Layout layout = ReadOk(Fixed(R"(01  CUSTOMER-RECORD.
    05  CUST-ID            PIC S9(7) COMP-3.
    05  CUST-ZONED         PIC S9(5).
    05  CUST-NAME          PIC X(10).
    05  CUST-AMOUNT        PIC S9(7)V99.
    05  CUST-BIG           PIC S9(17) USAGE IS PACKED-DECIMAL.
    05  CUST-COUNT         PIC S9(9) COMP.
    05  CUST-RATE          COMP-2.
    05  CUST-HALF          PIC 9(4) BINARY.
    05  CUST-LONG          PIC S9(18) COMPUTATIONAL-4.
    05  CUST-NATIVE        PIC S9(4) COMP-5.
    05  CUST-FLOAT         USAGE COMP-1.
    05  CUST-LEAD   PIC S9(5) SIGN IS LEADING SEPARATE CHARACTER.
    05  CUST-TRAIL         PIC 9(3) SIGN TRAILING SEPARATE.
    05  CUST-EDITED        PIC Z(6)9.99-.
    05  CUST-WIDE          PIC S9(19) COMP.
    05  CUST-WIDEST        PIC 9(37) COMP-5.
)"));
    // Offsets are running sums of the lengths before them: CUST-ID's 4 bytes put CUST-ZONED at 4,
    // and CUST-WIDEST at 95 with 16 bytes ends the record at 111.
    ExpectItems(layout, {{"CUSTOMER-RECORD", 0, 111, 1},
                         {"CUST-ID", 0, 4, 1},
                         {"CUST-ZONED", 4, 5, 1},
                         {"CUST-NAME", 9, 10, 1},
                         {"CUST-AMOUNT", 19, 9, 1},
                         {"CUST-BIG", 28, 9, 1},
                         {"CUST-COUNT", 37, 4, 1},
                         {"CUST-RATE", 41, 8, 1},
                         {"CUST-HALF", 49, 2, 1},
                         {"CUST-LONG", 51, 8, 1},
                         {"CUST-NATIVE", 59, 2, 1},
                         {"CUST-FLOAT", 61, 4, 1},
                         {"CUST-LEAD", 65, 6, 1},
                         {"CUST-TRAIL", 71, 4, 1},
                         {"CUST-EDITED", 75, 11, 1},
                         {"CUST-WIDE", 86, 9, 1},
                         {"CUST-WIDEST", 95, 16, 1}});
    // With no OCCURS DEPENDING ON the record length is the one 01 item's length and the layout is
    // not variable.
    EXPECT_EQ(layout.recordLength, 111u);
    EXPECT_FALSE(layout.variable);
}

}  // namespace
}  // namespace tavrel::records

namespace tavrel::records {
namespace {

using testing::Find;
using testing::Fixed;
using testing::ReadOk;

// A group's USAGE reaches items two levels down: P1 S9(5) becomes packed, 6 nibbles in 3 bytes,
// and P3 under INNER is packed S9(3)V99 in 3. The group's SIGN LEADING SEPARATE adds a byte to L1
// S9(3), making 4, leaves the unsigned L2 at 3, and L3's own SIGN TRAILING keeps it at 3, so
// TEXT-AFTER starts at 9 + 4 + 3 + 3 = 19 and REC ends at 22.
TEST(CopybookLayout, GroupsHandTheirUsageAndSignDown) {
    const Layout layout = ReadOk(Fixed(R"(01 REC.
   05 PACKED-GROUP USAGE COMP-3.
      10 P1 PIC S9(5).
      10 P2 PIC 9(4) COMP-3.
      10 INNER.
         15 P3 PIC S9(3)V99.
   05 LEAD-GROUP SIGN LEADING SEPARATE.
      10 L1 PIC S9(3).
      10 L2 PIC 9(3).
      10 L3 PIC S9(3) SIGN TRAILING.
   05 TEXT-AFTER PIC X(3).
)"));
    using convert::Usage;
    ExpectItems(layout, {{"P1", 0, 3, 1},
                         {"P2", 3, 3, 1},
                         {"P3", 6, 3, 1},
                         {"L1", 9, 4, 1},
                         {"L2", 13, 3, 1},
                         {"L3", 16, 3, 1},
                         {"TEXT-AFTER", 19, 3, 1},
                         {"REC", 0, 22, 1}});
    // P3 takes the packed usage through INNER from PACKED-GROUP, and its scale from its own V99.
    EXPECT_EQ(Find(layout, "P3")->field.usage, Usage::kPacked);
    EXPECT_EQ(Find(layout, "P3")->field.scale, 2);
    const convert::FieldSpec& l1 = Find(layout, "L1")->field;
    // L1 takes all three parts of the group's sign clause: signed, separate and leading.
    EXPECT_TRUE(l1.isSigned && l1.signSeparate && l1.signPlace == convert::SignPlace::kLeading);
    // The group's SIGN signs only the items with an S; the item's own SIGN clause wins.
    EXPECT_FALSE(Find(layout, "L2")->field.isSigned);
    const convert::FieldSpec& l3 = Find(layout, "L3")->field;
    // L3's own clause replaces the group's place and its separateness together, not only the
    // place.
    EXPECT_TRUE(l3.isSigned && !l3.signSeparate && l3.signPlace == convert::SignPlace::kTrailing);
    // A group that carries a USAGE clause is still not an elementary item.
    EXPECT_FALSE(Find(layout, "PACKED-GROUP")->elementary);
}

// A table item's offset is that of its first element, inside the first element of every table
// around it: MONTHS at 6 is the first month of the first year, and UNITS at 6 + 3 = 9 sits in that
// first month. YEAR-END follows the twelve months at 2 + 4 + 108 = 114, and TAIL follows all three
// years at 2 + 3 x 113 = 341, giving 345 bytes.
TEST(CopybookLayout, NestedTablesPlaceTheFirstElement) {
    const Layout layout = ReadOk(Fixed(R"(01 REC.
   05 HEAD PIC X(2).
   05 YEARS OCCURS 3 TIMES.
      10 YEAR-NO PIC 9(4).
      10 MONTHS OCCURS 12.
         15 SALES PIC S9(5) COMP-3.
         15 UNITS PIC 9(3) OCCURS 2 INDEXED BY UX.
      10 YEAR-END PIC X.
   05 TAIL PIC X(4).
)"));
    // A month: 3 + 2 x 3 = 9 bytes; a year: 4 + 12 x 9 + 1 = 113.
    ExpectItems(layout, {{"YEARS", 2, 113, 3},
                         {"YEAR-NO", 2, 4, 1},
                         {"MONTHS", 6, 9, 12},
                         {"SALES", 6, 3, 1},
                         {"UNITS", 9, 3, 2},
                         {"YEAR-END", 114, 1, 1},
                         {"TAIL", 341, 4, 1}});
    EXPECT_EQ(layout.recordLength, 345u);
    // The occurs flag is set on an elementary item with OCCURS as well as on a group.
    EXPECT_TRUE(Find(layout, "UNITS")->occurs);
}

// A table with DEPENDING ON takes room for its largest count: LINE-COUNT S9(4) COMP is 2 bytes,
// ORDER-LINES' 50 x 8 = 400 bytes from offset 2 put SHORT-LIST at 402, its 9 one-byte elements put
// ORDER-TRAILER at 411, and the record is 414 bytes. DEPENDING without ON and a counter qualified
// by OF are both read.
TEST(CopybookLayout, DependingOnSizesAtTheLargestCount) {
    const Layout layout = ReadOk(Fixed(R"(01 ORDER-REC.
   05 ORDER-HEAD.
      10 LINE-COUNT PIC S9(4) COMP.
   05 ORDER-LINES OCCURS 1 TO 50 TIMES
         DEPENDING ON LINE-COUNT OF ORDER-HEAD.
      10 SKU PIC X(8).
   05 SHORT-LIST PIC X OCCURS 9 DEPENDING LINE-COUNT.
   05 ORDER-TRAILER PIC X(3).
)"));
    const Item* lines = Find(layout, "ORDER-LINES");
    ASSERT_NE(lines, nullptr);
    // "1 TO 50" gives both bounds; dependingOn is an index into layout.items.
    EXPECT_EQ(lines->occursMin, 1u);
    EXPECT_EQ(lines->occursMax, 50u);
    EXPECT_EQ(lines->dependingOn, 2);  // LINE-COUNT, after ORDER-REC and ORDER-HEAD
    const Item* shortList = Find(layout, "SHORT-LIST");
    EXPECT_EQ(shortList->occursMin, 0u);  // no "m TO": from 0
    EXPECT_EQ(shortList->offset, 402u);
    EXPECT_EQ(Find(layout, "ORDER-TRAILER")->offset, 411u);
    EXPECT_EQ(layout.recordLength, 414u);
    // The layout is marked variable while recordLength still gives the size at the largest counts.
    EXPECT_TRUE(layout.variable);
}

// Each redefinition here starts where the redefined item starts: AMOUNT S9(7)V99 COMP-3 is 10
// nibbles, 5 bytes at offset 1, and AMOUNT-X and AMOUNT-SHORT both sit at 1. The shared area is as
// long as its longest view, 5, so DATE-8 starts at 6; DD inside DATE-PARTS lands at 6 + 4 + 2 =
// 12, and REC ends at 15.
TEST(CopybookLayout, RedefinesTakesTheRedefinedOffset) {
    const Layout layout = ReadOk(Fixed(R"(01 REC.
   05 KIND PIC X.
   05 AMOUNT PIC S9(7)V99 COMP-3.
   05 AMOUNT-X REDEFINES AMOUNT PIC X(5).
   05 AMOUNT-SHORT REDEFINES AMOUNT PIC X(2).
   05 DATE-8 PIC 9(8).
   05 DATE-PARTS REDEFINES DATE-8.
      10 YYYY PIC 9(4).
      10 MM PIC 99.
      10 DD PIC 99.
   05 LAST-ONE PIC X.
01 REC-2 REDEFINES REC PIC X(40).
)"));
    ExpectItems(layout, {{"AMOUNT", 1, 5, 1},
                         {"AMOUNT-X", 1, 5, 1},
                         {"AMOUNT-SHORT", 1, 2, 1},
                         {"DATE-8", 6, 8, 1},
                         {"DATE-PARTS", 6, 8, 1},
                         {"DD", 12, 2, 1},
                         {"LAST-ONE", 14, 1, 1},
                         {"REC", 0, 15, 1},
                         {"REC-2", 0, 40, 1}});
    // redefines holds the index in layout.items of the redefined item, or kNone; AMOUNT-SHORT
    // names AMOUNT itself, not the AMOUNT-X entry between them.
    const int amount = Find(layout, "AMOUNT-SHORT")->redefines;
    ASSERT_NE(amount, kNone);
    EXPECT_EQ(layout.items[static_cast<std::size_t>(amount)].name, "AMOUNT");
    // A level-01 redefinition may be longer: the record is the longest view.
    EXPECT_EQ(layout.recordLength, 40u);
}

// A longer view widens the area it shares: what follows moves after the longest view, at every
// depth and inside a table's element (GnuCOBOL places them so under -std=ibm).
TEST(CopybookLayout, LongerRedefinitionWidensTheArea) {
    // Traced: B's 6 bytes widen A's area, so C starts at 6, not 4, and B2's 2 bytes change
    // nothing. Inside GRP, E's 2 + 3 bytes over D's 1 make GRP 5 bytes from 9, with E2 at 11. In
    // ROWS, G's 2 bytes over F's 1 make each element 2, so ROWS covers 14 to 18 and the record
    // ends at 19.
    const Layout layout = ReadOk(Fixed(R"(01 REC.
   05 A PIC X(4).
   05 B REDEFINES A PIC X(6).
   05 B2 REDEFINES A PIC X(2).
   05 C PIC X(3).
   05 GRP.
      10 D PIC X.
      10 E REDEFINES D.
         15 E1 PIC X(2).
         15 E2 PIC X(3).
   05 ROWS OCCURS 2.
      10 F PIC X.
      10 G REDEFINES F PIC X(2).
   05 LAST-ONE PIC X.
)"));
    ExpectItems(layout, {{"A", 0, 4, 1},
                         {"B", 0, 6, 1},
                         {"B2", 0, 2, 1},
                         {"C", 6, 3, 1},
                         {"GRP", 9, 5, 1},
                         {"D", 9, 1, 1},
                         {"E", 9, 5, 1},
                         {"E2", 11, 3, 1},
                         {"ROWS", 14, 2, 2},
                         {"G", 14, 2, 1},
                         {"LAST-ONE", 18, 1, 1},
                         {"REC", 0, 19, 1}});
    EXPECT_EQ(layout.recordLength, 19u);
}

// IBM's worked examples of slack bytes (Enterprise COBOL Language Reference, "Slack bytes
// within records"): slack after the item before a synchronized field, at that item's level, and
// at the end of each element of a table so that every element aligns like the first.
TEST(CopybookLayout, SynchronizedFieldsAsIbmPlacesThem) {
    // One copybook, the rows to check in it and its whole record length.
    struct Case {
        const char* copybook;
        std::vector<Expected> items;
        std::size_t length;
    };
    // Traced: in the first case FIELD-E's 4 binary bytes would fall at 7, so a slack byte inside
    // FIELD-C moves them to 8 and FIELD-C is 2 + 1 + 4 = 7 bytes. In the second the synchronized
    // field is first in FIELD-O, so the slack byte lies before the group, which starts at 8 and
    // stays 4 bytes. In the fourth, B-1 moves from 11 to 12, B-2 from 14 to 16, and B-3 follows at
    // 20. In the last, B COMP-2 moves from 1 to 8 and D COMP-1 from 17 to 20, while E, G and H
    // take no slack.
    const Case cases[] = {
        {R"(01 FIELD-A.
   05 FIELD-B PIC X(5).
   05 FIELD-C.
      10 FIELD-D PIC XX.
      10 FIELD-E COMPUTATIONAL PIC S9(6) SYNC.
)",
         {{"FIELD-C", 5, 7, 1}, {"FIELD-E", 8, 4, 1}},
         12},
        {R"(01 FIELD-L.
   05 FIELD-M PIC X(5).
   05 FIELD-N PIC XX.
   05 FIELD-O.
      10 FIELD-P COMPUTATIONAL PIC S9(6) SYNC.
)",
         {{"FIELD-O", 8, 4, 1}, {"FIELD-P", 8, 4, 1}},
         12},
        {R"(01 WORK-RECORD.
   05 WORK-CODE PICTURE X.
   05 COMP-TABLE OCCURS 10 TIMES.
      10 COMP-TYPE PICTURE X.
      10 COMP-PAY PICTURE S9(4)V99 COMP SYNC.
      10 COMP-HOURS PICTURE S9(3) COMP SYNC.
      10 COMP-NAME PICTURE X(5).
)",
         {{"COMP-TABLE", 1, 16, 10},
          {"COMP-PAY", 4, 4, 1},
          {"COMP-HOURS", 8, 2, 1},
          {"COMP-NAME", 10, 5, 1}},
         161},
        {R"(01 COMP-RECORD.
   05 A-1 PICTURE X(5).
   05 A-2 PICTURE X(3).
   05 A-3 PICTURE X(3).
   05 B-1 PICTURE S9999 USAGE COMP SYNCHRONIZED.
   05 B-2 PICTURE S99999 USAGE COMP SYNCHRONIZED.
   05 B-3 PICTURE S9999 USAGE COMP SYNCHRONIZED.
)",
         {{"B-1", 12, 2, 1}, {"B-2", 16, 4, 1}, {"B-3", 20, 2, 1}},
         22},
        // SYNC of a group reaches its fields; floats and COMP-5 align, DISPLAY, COMP-3 and
        // text do not; a table of one synchronized field pads each element to its boundary.
        {R"(01 R SYNC.
   05 A PIC X.
   05 B COMP-2.
   05 C PIC X.
   05 D COMP-1.
   05 E PIC S9(3) COMP-3.
   05 F PIC S9(4) COMP-5.
   05 G PIC 9 SYNC.
   05 H PIC X(3) SYNC.
   05 T OCCURS 3 PIC S9(20) COMP.
)",
         {{"B", 8, 8, 1},
          {"D", 20, 4, 1},
          {"E", 24, 2, 1},
          {"F", 26, 2, 1},
          {"G", 28, 1, 1},
          {"H", 29, 3, 1},
          {"T", 32, 12, 3}},
         68},
    };
    // SCOPED_TRACE adds the copybook text to every failure inside the loop, since all the cases
    // share one test.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.copybook);
        const Layout layout = ReadOk(Fixed(c.copybook));
        ExpectItems(layout, c.items);
        // In the last case T's three elements of 12 bytes each, from offset 32, bring the record
        // to 68.
        EXPECT_EQ(layout.recordLength, c.length);
    }
    // In the table case COMP-PAY would fall at 2, just after COMP-TYPE at 1, so 2 slack bytes move
    // it to 4; the element's fields run from 1 to 15, 14 bytes, and 2 more after COMP-NAME make it
    // 16, so the next element starts at 17 and its COMP-PAY at 20 aligns as the first does. Ten
    // elements after WORK-CODE give 1 + 160 = 161.
    const Layout work = ReadOk(Fixed(cases[2].copybook));
    EXPECT_EQ(Find(work, "COMP-PAY")->slackBefore, 2u);
    EXPECT_EQ(Find(work, "COMP-TABLE")->slackAfter, 2u);
    // The slack byte at offset 7 in the second case is counted before FIELD-O, not inside its 4
    // bytes.
    EXPECT_EQ(Find(ReadOk(Fixed(cases[1].copybook)), "FIELD-O")->slackBefore, 1u);
}

// Each 01 record starts at offset 0 of the same area: HEADER-REC is 1 + 8 = 9 bytes, DETAIL-REC 1
// + 6 + 20 = 27 with S9(9)V99 COMP-3 taking 12 nibbles, and TRAILER-REC 1 + 4 = 5; the record
// length is the largest, 27. The same name REC-TYPE in two records is read.
TEST(CopybookLayout, SeveralRecordsShareOneArea) {
    const Layout layout = ReadOk(Fixed(R"(01 HEADER-REC.
   05 REC-TYPE PIC X.
   05 RUN-DATE PIC 9(8).
01 DETAIL-REC.
   05 REC-TYPE PIC X.
   05 AMOUNT PIC S9(9)V99 COMP-3.
   05 NOTE PIC X(20).
01 TRAILER-REC.
   05 FILLER PIC X.
   05 RECORD-COUNT PIC 9(9) COMP.
)"));
    // roots holds the index in layout.items of each top-level entry, here the three 01 items in
    // copybook order.
    ASSERT_EQ(layout.roots.size(), 3u);
    EXPECT_FALSE(layout.fieldsAtTop);
    for (const int root : layout.roots) {
        EXPECT_EQ(layout.items[static_cast<std::size_t>(root)].offset, 0u);
    }
    EXPECT_EQ(layout.items[static_cast<std::size_t>(layout.roots[1])].length, 27u);
    EXPECT_EQ(layout.recordLength, 27u);
    // The item right after TRAILER-REC in layout.items is its first field, the FILLER, as items
    // are stored in copybook order.
    EXPECT_TRUE(layout.items[static_cast<std::size_t>(layout.roots[2]) + 1].filler);
}

// Without an 01 each level-05 entry is a root, the redefinition BALANCE-X among them, giving 5,
// and together they are laid out as one record: BALANCE S9(11)V99 COMP-3 is 14 nibbles, 7 bytes at
// 10, HISTORY's two 8-byte elements start at 17, STATUS-CODE at 33, 34 bytes in all.
TEST(CopybookLayout, StartingBelow01IsOneRecordOfItsFields) {
    const Layout layout = ReadOk(Fixed(R"(05 ACCOUNT-NO PIC 9(10).
05 BALANCE PIC S9(11)V99 COMP-3.
05 BALANCE-X REDEFINES BALANCE PIC X(7).
05 HISTORY OCCURS 2.
   10 H-DATE PIC 9(8).
05 STATUS-CODE PIC X.
)"));
    EXPECT_TRUE(layout.fieldsAtTop);
    EXPECT_EQ(layout.roots.size(), 5u);
    ExpectItems(layout, {{"ACCOUNT-NO", 0, 10, 1},
                         {"BALANCE", 10, 7, 1},
                         {"HISTORY", 17, 8, 2},
                         {"BALANCE-X", 10, 7, 1},
                         {"STATUS-CODE", 33, 1, 1}});
    EXPECT_EQ(layout.recordLength, 34u);
}

// A fixed-format line: sequence area, indicator, code up to column 72, identification area.
std::string Card(const std::string& indicator, const std::string& code,
                 const std::string& ident = "") {
    // Six sequence columns, then the indicator in column 7, so the code starts in column 8.
    std::string line = "000100" + indicator + code;
    // Only a line with an identification area is padded, to 72 characters, so the ident starts in
    // column 73; otherwise the line ends with its code.
    if (!ident.empty()) {
        line.resize(72, ' ');
        line += ident;
    }
    return line + "\n";
}

// Five items are read: the '*', '/' and 'D' lines add none, and REC stays a group since PIC X(9)
// stands in columns 73-80. LAST-ONE's "    05  LAST-ONE" fills columns 8 to 23, the 40 spaces 24
// to 63 and "PIC X(5)." 64 to 72, so its period sits in column 72 itself. The tab line ends in CR
// LF, and LONG-VALUE's value runs over the line end and is longer than the field, which keeps PIC
// X(4).
TEST(CopybookLayout, FixedFormatColumnsCommentsAndTabs) {
    // Comments by '*' and '/' and debug lines by 'D' in column 7, an identification area in
    // 73-80 (which would be a clause in the code area), a tab that advances to column 9, a
    // literal continued by '-', a period in column 72.
    const std::string text =
        Card(" ", "01  REC.", "PIC X(9)") + Card("*", "   05  NOT-A-FIELD PIC X(99).") +
        Card("/", "") + Card("D", "   05  DEBUG-ONLY PIC X(99).") + "\t05  TABBED PIC X(3).\r\n" +
        Card(" ", "    05  LONG-VALUE PIC X(4) VALUE 'ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABC") +
        Card("-", "    'DEFGHIJ'.") + Card(" ", "    05  AFTER PIC 9(2).", "99999999") +
        Card(" ", "    05  LAST-ONE" + std::string(40, ' ') + "PIC X(5).") + Card(" ", "") + "\n";
    const Layout layout = ReadOk(text);
    ASSERT_EQ(layout.items.size(), 5u);
    ExpectItems(layout, {{"REC", 0, 14, 1},
                         {"TABBED", 0, 3, 1},
                         {"LONG-VALUE", 3, 4, 1},
                         {"AFTER", 7, 2, 1},
                         {"LAST-ONE", 9, 5, 1}});
    const Item* tabbed = Find(layout, "TABBED");
    // place gives the line and column of the entry's level number; the tab line is the fifth line,
    // the skipped lines counted too.
    EXPECT_EQ(tabbed->place.line, 5u);
    EXPECT_EQ(tabbed->place.column, 9u);
}

// In free format "*>" opens a comment to the line's end except inside a literal, two entries may
// share a line, and an entry may run onto the next line. B S9(4)V9 COMP-3 is 6 nibbles, 3 bytes at
// 3, and C COMP-2 follows at 6; C's level 05 in column 1 is read in free format.
TEST(CopybookLayout, FreeFormat) {
    const Layout layout = ReadOk(
        "*> a free-format copybook\n"
        "01 REC. *> the record\n"
        "  05 A PIC X(3).   05 B\n"
        "     PIC S9(4)V9 COMP-3 VALUE \"*> no comment\".\n"
        "05 C COMP-2.\n",
        SourceFormat::kFree);
    ExpectItems(layout, {{"A", 0, 3, 1}, {"B", 3, 3, 1}, {"C", 6, 8, 1}});
    // B's place is its level number: on the third line "  05 A PIC X(3).   " fills columns 1 to
    // 19, so B's "05" starts at 20.
    EXPECT_EQ(Find(layout, "B")->place.line, 3u);
    EXPECT_EQ(Find(layout, "B")->place.column, 20u);
}

// The limits themselves are read: a million elements, 64 MiB, 38 digits.
TEST(CopybookLayout, AtTheLimits) {
    // The sum reaches exactly 64 MiB: T's 1000 elements of 1000 one-byte U's are 1,000,000 bytes,
    // V's 66,108,844 put W at 67,108,844, and W's 38 digits and sign are 39 nibbles in 20 bytes,
    // ending at 67,108,864, which is 64 << 20.
    const Layout big = ReadOk(
        "01 R.\n05 T OCCURS 1000 TIMES.\n10 U PIC X OCCURS 1000.\n"
        "05 V PIC X(66108844).\n05 W PIC S9(38) COMP-3.\n",
        SourceFormat::kFree);
    EXPECT_EQ(big.recordLength, std::size_t{64} << 20);
    ExpectItems(big, {{"U", 0, 1, 1000}, {"T", 0, 1000, 1000}, {"W", 67108844, 20, 1}});
    // A single elementary record of exactly 64 MiB is read, and so is a copybook that is one table
    // of a million one-byte elements.
    const Layout whole = ReadOk("01 R PIC X(67108864).\n", SourceFormat::kFree);
    EXPECT_EQ(whole.recordLength, std::size_t{64} << 20);
    const Layout million = ReadOk("05 T PIC X OCCURS 1000000.\n", SourceFormat::kFree);
    EXPECT_EQ(million.recordLength, 1000000u);
}

// Data names that begin like clause words are names all the same.
TEST(CopybookLayout, NamesThatLookLikeClauses) {
    // Each name starts with a clause word such as COMP or PICTURE yet is read as a data name, so
    // the 8 fields and REC make 9 items; OCCURS-COUNT at 3 + 1 + 1 + 1 + 8 = 14 is 9 COMP, 2
    // bytes.
    const Layout layout = ReadOk(Fixed(R"(01 REC.
   05 COMPANY-NAME PIC X(3).
   05 COMP-CODE PIC X.
   05 DISPLAY-FLAG PIC X.
   05 SIGNATURE PIC X.
   05 VALUE-DATE PIC 9(8).
   05 OCCURS-COUNT PIC 9 COMP.
   05 PICTURE-ID PIC X.
   05 BINARY-DATA PIC X.
)"));
    ASSERT_EQ(layout.items.size(), 9u);
    // Index 0 is REC; the loop checks that no field was taken for a FILLER.
    for (std::size_t i = 1; i < layout.items.size(); ++i) {
        EXPECT_FALSE(layout.items[i].filler) << layout.items[i].name;
    }
    ExpectItems(layout, {{"COMPANY-NAME", 0, 3, 1}, {"OCCURS-COUNT", 14, 2, 1}});
}

TEST(CopybookLayout, SkipsWhatDescribesNoBytes) {
    // Level-88 conditions, the level-66 RENAMES and the EJECT line add no item, and GLOBAL,
    // JUSTIFIED, BLANK WHEN ZERO and VALUE change no byte count, leaving 7 items: REC, five fields
    // and LAST-ONE. LAST-ONE starts at 1 + 10 + 6 + 2 + 1 = 20, AMT ZZ9.99 being 6 bytes, and REC
    // ends at 23.
    const Layout layout = ReadOk(Fixed(R"(01 REC GLOBAL.
   05 STATUS-FLAG PIC X VALUE SPACE.
      88 IS-OPEN VALUE 'O' 'o'.
      88 IS-SHUT VALUES ARE 'S' THRU 'Z'.
   05 NAME-IN PIC X(10) JUSTIFIED RIGHT VALUE ALL '*'.
   05 AMT PIC ZZ9.99 BLANK WHEN ZERO VALUE IS ZERO.
   05 FILLER PIC X(2) VALUE X'0D25'.
   05 PIC X.
   66 ALL-NAME RENAMES NAME-IN.
EJECT
   05 LAST-ONE PIC S9(3) VALUE -1.
)"));
    ASSERT_EQ(layout.items.size(), 7u);
    // Index 5 is the entry written without a name, "05 PIC X.": it is stored under the name FILLER
    // and marked filler, like the FILLER written out at index 4.
    EXPECT_EQ(layout.items[5].name, "FILLER");
    EXPECT_TRUE(layout.items[5].filler);
    ExpectItems(layout, {{"LAST-ONE", 20, 3, 1}, {"REC", 0, 23, 1}});
}

}  // namespace
}  // namespace tavrel::records
