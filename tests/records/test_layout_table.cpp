// The --layout table: one line per item, offsets from 1, the OCCURS count beside the length of
// one element, and the record length.

#include <gtest/gtest.h>

#include <string>

#include "copybook_fixture.h"
#include "records/layout_table.h"

using namespace tavrel::convert;

namespace tavrel::records {
namespace {

// Offsets count from 1, and hyphens become underscores. LINES starts at 18 after 8 + 2 + 5 + 2
// bytes. One element is SKU 8 + PRICE 11 (Z(6)9.99- is 6 + 1 + 1 + 2 + 1 characters) + RATE 8 =
// 27, and 1367 is 17 + 50 × 27, the table at its largest count.
TEST(LayoutTable, ShowsEveryItemAsTheCopybookHasIt) {
    const Layout layout = testing::ReadOk(
        "01 ORDER-REC.\n"
        "   05 ORDER-NO PIC 9(8).\n"
        "   05 LINE-COUNT PIC S9(4) COMP.\n"
        "   05 AMOUNT PIC S9(7)V99 COMP-3.\n"
        "   05 AMOUNT-X REDEFINES AMOUNT PIC X(5).\n"
        "   05 FILLER PIC X(2).\n"
        "   05 LINES OCCURS 1 TO 50 DEPENDING ON LINE-COUNT.\n"
        "      10 SKU PIC X(8).\n"
        "      10 PRICE PIC Z(6)9.99-.\n"
        "      10 RATE COMP-2.\n",
        SourceFormat::kFree);
    // AMOUNT takes 5 bytes because 9 packed digits and a sign fill 10 half-bytes; AMOUNT_X starts
    // where AMOUNT does and adds no length.
    EXPECT_EQ(LayoutTable(layout),
              "Level name       Offset  Length  Occurs                   Type\n"
              "01 ORDER_REC          1    1367                           group\n"
              "  05 ORDER_NO         1       8                           9(8)\n"
              "  05 LINE_COUNT       9       2                           S9(4) COMP\n"
              "  05 AMOUNT          11       5                           S9(7)V99 COMP-3\n"
              "  05 AMOUNT_X        11       5                           X(5), redefines AMOUNT\n"
              "  05 FILLER          16       2                           XX\n"
              "  05 LINES           18      27  x 1 to 50 on LINE_COUNT  group\n"
              "    10 SKU           18       8                           X(8)\n"
              "    10 PRICE         26      11                           Z(6)9.99-\n"
              "    10 RATE          37       8                           COMP-2\n"
              "Record length: 1367 bytes at the largest counts (OCCURS DEPENDING ON varies it)\n");
}

// Both level-01 records start at offset 1 over the same bytes, so the record length is the longer
// one, 20, not the sum 28. A_REC's 8 is A_KIND's 1 plus 7 one-byte elements.
TEST(LayoutTable, RecordsSharingOneAreaAndFixedTables) {
    const Layout layout = testing::ReadOk(
        "01 A-REC.\n 05 A-KIND PIC X.\n 05 A-DAYS PIC 9 OCCURS 7.\n"
        "01 B-REC.\n 05 B-TEXT PIC X(20).\n",
        SourceFormat::kFree);
    EXPECT_EQ(LayoutTable(layout),
              "Level name   Offset  Length  Occurs  Type\n"
              "01 A_REC          1       8          group\n"
              "  05 A_KIND       1       1          X\n"
              "  05 A_DAYS       2       1  x 7     9\n"
              "01 B_REC          1      20          group\n"
              "  05 B_TEXT       1      20          X(20)\n"
              "Record length: 20 bytes; the 2 records share one area, the longest counts\n");
}

// Slack bytes have rows of their own where they lie: before a synchronized field and at the
// end of a table's element; a longer redefinition moves what follows.
TEST(LayoutTable, SlackBytesAndALongerRedefinition) {
    const Layout layout = testing::ReadOk(
        "01 R.\n 05 KIND PIC X.\n 05 SHORT-NOTE PIC X(2).\n"
        " 05 LONG-NOTE REDEFINES SHORT-NOTE PIC X(4).\n 05 COUNTER PIC S9(9) COMP SYNC.\n"
        " 05 ROWS OCCURS 2.\n  10 CODE-X PIC X.\n  10 AMOUNT PIC S9(4) BINARY SYNC.\n"
        "  10 FLAG PIC X.\n",
        SourceFormat::kFree);
    // Traced: LONG-NOTE runs past SHORT-NOTE to 1-based byte 5, and the 4-byte COUNTER moves up to
    // 9, leaving 3 slack bytes at 6. In ROWS the 2-byte AMOUNT takes an even place, 15, after one
    // slack byte. One more after FLAG pads the element to 6, keeping the second AMOUNT even, so
    // the record is 12 + 2 × 6 = 24. BINARY is shown as COMP.
    EXPECT_EQ(LayoutTable(layout),
              "Level name       Offset  Length  Occurs  Type\n"
              "01 R                  1      24          group\n"
              "  05 KIND             1       1          X\n"
              "  05 SHORT_NOTE       2       2          XX\n"
              "  05 LONG_NOTE        2       4          X(4), redefines SHORT_NOTE\n"
              "  05 (slack)          6       3          slack bytes\n"
              "  05 COUNTER          9       4          S9(9) COMP\n"
              "  05 ROWS            13       6  x 2     group\n"
              "    10 CODE_X        13       1          X\n"
              "    10 (slack)       14       1          slack bytes\n"
              "    10 AMOUNT        15       2          S9(4) COMP\n"
              "    10 FLAG          17       1          X\n"
              "    10 (slack)       18       1          slack bytes\n"
              "Record length: 24 bytes\n");
}

}  // namespace
}  // namespace tavrel::records
