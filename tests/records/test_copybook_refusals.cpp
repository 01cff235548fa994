// Every copybook that is no layout read exactly is refused at its place, with the reason.

#include <gtest/gtest.h>

#include <string>

#include "records/copybook.h"

using namespace tavrel::convert;

namespace tavrel::records {
namespace {

// One copybook that must be refused: a label printed with each failure, the text to read, where
// the error must be reported and a piece of the reason that must appear in it. A case passes only
// when the read fails and place and reason both agree.
struct Refusal {
    const char* what;
    std::string text;  // free format unless `fixed`
    // Line and column are 1-based and mark the first character of the word at fault, or the column
    // just past the last word when something is missing at the end: in "05 A PIC X(3)   " X(3)
    // ends in column 13, so the missing period is reported at 14, the trailing spaces not counted.
    std::size_t line;
    std::size_t column;
    const char* reason;  // a part of the reason
    // Set for the cases that test fixed-format columns and indicators; all others are read as free
    // format, so their texts carry no sequence area or indicator column.
    bool fixed = false;
};

// Columns trace the word at fault: in " 05 A PIC X FOO." FOO begins at 13. In "05 T PIC X OCCURS 1
// TO 5 DEPENDING ON N." OCCURS is at 12 and DEPENDING at 26, where most counter refusals point,
// while a name after DEPENDING ON stands at 39. A missing period is reported at the next entry's
// level number, and a group's PICTURE at its picture string. In fixed format "000200     05 A PIC
// X(3)" ends at 24, so a period 48 spaces on falls in 73, outside the code area.
const Refusal kRefusals[] = {
    {"unknown clause", "01 R.\n 05 A PIC X FOO.\n", 2, 13, "'FOO' is no clause"},
    {"missing period", "01 R.\n05 A PIC X\n05 B PIC X.\n", 3, 1, "period before it missing"},
    {"no period at the end", "01 R.\n05 A PIC X(3)   \n", 2, 14, "without a period"},
    {"PIC on a group", "01 R.\n05 G PIC X.\n10 C PIC X.\n", 2, 10, "group item has no PICTURE"},
    {"numeric picture without 9", "01 R.\n05 A PIC SV.\n", 2, 10, "no 9"},
    {"edited picture without digits", "01 R.\n05 A PIC B/.\n", 2, 10, "no digit position"},
    {"39 digits", "01 R.\n05 A PIC S9(20)9(19).\n", 2, 10, "more than 38 digits"},
    {"39 binary digits", "01 R.\n05 A PIC 9(39) COMP.\n", 2, 10, "more than 38 digits"},
    {"edited over 38 digits", "01 R.\n05 A PIC Z(30)9(9).\n", 2, 10, "more than 38 digits"},
    {"unknown counter", "01 R.\n05 T PIC X OCCURS 1 TO 5 DEPENDING ON NOPE.\n", 2, 26,
     "no item NOPE before"},
    {"counter after the table", "01 R.\n05 T PIC X OCCURS 1 TO 5 DEPENDING ON N.\n05 N PIC 9.\n", 2,
     26, "no item N"},
    {"text counter", "01 R.\n05 N PIC X.\n05 T PIC X OCCURS 1 TO 5 DEPENDING ON N.\n", 3, 26,
     "no whole-number numeric field"},
    {"group counter", "01 R.\n05 N.\n10 M PIC 9.\n05 T PIC X OCCURS 1 TO 5 DEPENDING ON N.\n", 4,
     26, "no whole-number numeric field"},
    {"fraction counter", "01 R.\n05 N PIC 9V9.\n05 T PIC X OCCURS 1 TO 5 DEPENDING ON N.\n", 3, 26,
     "no whole-number numeric field"},
    {"float counter", "01 R.\n05 N COMP-1.\n05 T PIC X OCCURS 1 TO 5 DEPENDING ON N.\n", 3, 26,
     "the counter N is no whole-number numeric field"},
    {"edited counter", "01 R.\n05 N PIC Z9.\n05 T PIC X OCCURS 1 TO 5 DEPENDING ON N.\n", 3, 26,
     "the counter N is no whole-number numeric field"},
    {"counter not named", "01 R.\n05 N PIC 9.\n05 T PIC X OCCURS 1 TO 5 DEPENDING ON 5.\n", 3, 39,
     "the name of the counter is expected after DEPENDING ON"},
    {"filler counter", "01 R.\n05 FILLER PIC 9.\n05 T PIC X OCCURS 1 TO 5 DEPENDING ON FILLER.\n",
     3, 26, "no item FILLER before"},
    {"counter qualified by a group it is not in",
     "01 R.\n05 G.\n10 N PIC 9.\n05 H PIC X.\n05 T PIC X OCCURS 1 TO 5 DEPENDING ON N OF H.\n", 5,
     26, "no item N before"},
    {"counter in a table",
     "01 R.\n05 G OCCURS 2.\n10 N PIC 9.\n05 T PIC X OCCURS 1 TO 5 DEPENDING ON N.\n", 4, 26,
     "inside a table"},
    {"counter in another record",
     "01 R.\n05 N PIC 9.\n01 S.\n05 T PIC X OCCURS 1 TO 5 DEPENDING N.\n", 4, 26,
     "in another record"},
    {"ambiguous counter",
     "01 R.\n05 G.\n10 N PIC 9.\n05 H.\n10 N PIC 9.\n05 T PIC X OCCURS 1 TO 5 DEPENDING N.\n", 6,
     26, "qualify it"},
    {"depending inside a table",
     "01 R.\n05 N PIC 9.\n05 G OCCURS 2.\n10 T PIC X OCCURS 1 TO 5 DEPENDING ON N.\n", 4, 12,
     "inside another table"},
    {"depending in a redefinition",
     "01 R.\n05 N PIC 9.\n05 A PIC X(5).\n05 B REDEFINES A.\n10 T PIC X OCCURS 1 TO 5 "
     "DEPENDING ON N.\n",
     4, 6, "OCCURS DEPENDING ON is not read"},
    {"redefinition of a table's group",
     "01 R.\n05 N PIC 9.\n05 G.\n10 T PIC X OCCURS 1 TO 5 DEPENDING ON N.\n05 B REDEFINES G PIC "
     "X(5).\n",
     5, 6, "OCCURS DEPENDING ON is not read"},
    {"range without depending", "01 R.\n05 T PIC X OCCURS 1 TO 5.\n", 2, 12, "needs DEPENDING"},
    {"least over largest", "01 R.\n05 N PIC 9.\n05 T PIC X OCCURS 5 TO 2 DEPENDING N.\n", 3, 12,
     "least count is larger"},
    {"OCCURS 0", "01 R.\n05 T PIC X OCCURS 0.\n", 2, 12, "no elements"},
    {"redefines with nothing before", "01 R.\n05 A PIC X.\n05 G.\n10 B REDEFINES A PIC X.\n", 4, 6,
     "no item before it"},
    {"redefines a non-neighbour", "01 R.\n05 A PIC X.\n05 B PIC X.\n05 C REDEFINES A PIC X.\n", 4,
     6, "not the item before it at this level (B)"},
    {"redefines a filler", "01 R.\n05 FILLER PIC X.\n05 C REDEFINES FILLER PIC X.\n", 3, 6,
     "not the item before it"},
    {"redefines a table", "01 R.\n05 A PIC X OCCURS 2.\n05 B REDEFINES A PIC XX.\n", 3, 6,
     "item with OCCURS is not redefined"},
    {"level between levels", "01 R.\n05 A.\n10 B PIC X.\n03 C PIC X.\n", 4, 1,
     "level 03 matches no level"},
    {"level 50", "01 R.\n50 A PIC X.\n", 2, 1, "none of 01-49"},
    {"level 77", "77 A PIC X.\n", 1, 1, "level 77"},
    {"01 after a copybook at 05", "05 A PIC X.\n01 B PIC X.\n", 2, 1,
     "above the copybook's first level 05"},
    {"above the first level", "05 A PIC X.\n03 B PIC X.\n", 2, 1, "level 03 above"},
    {"second root level differs", "05 A PIC X.\n10 B PIC X.\n", 1, 10, "group item"},
    {"no level number", "01 R.\nPIC X.\n", 2, 1, "level number"},
    {"COPY without its member", "01 R.\n  COPY MEMBER.\n", 2, 3,
     "COPY MEMBER: no such member is found"},
    {"REPLACE", "01 R.\n  REPLACE ==A== BY ==B==.\n", 2, 3, "REPLACE is not read"},
    {"bad data name", "01 R.\n05 A$B PIC X.\n", 2, 4, "no data name"},
    {"literal as a clause", "01 R.\n05 A PIC X 'lit'.\n", 2, 12, "literal"},
    {"literal not closed", "01 R.\n05 A PIC X VALUE 'abc.\n", 2, 18, "not closed"},
    {"value missing", "01 R.\n05 A PIC X VALUE.\n", 2, 17, "a value is expected"},
    {"OCCURS on 01", "01 R OCCURS 2.\n05 A PIC X.\n", 1, 6, "level-01"},
    {"table over a million", "01 R.\n05 T OCCURS 1000001 PIC X.\n", 2, 13, "1,000,000"},
    {"table of tables over a million", "01 R.\n05 A OCCURS 1000.\n10 B OCCURS 1001 PIC X.\n", 3, 6,
     "table of tables"},
    {"record over 64 MiB", "01 R.\n05 A PIC X(40000000).\n05 B PIC X(40000000).\n", 3, 1, "64 MiB"},
    {"table over 64 MiB", "01 R.\n05 A PIC X(100) OCCURS 1000000.\n", 2, 17, "64 MiB"},
    {"repeat count over 64 MiB", "01 R.\n05 A PIC X(99999999999999999999999).\n", 2, 12,
     "over 64 MiB"},
    {"repeat count of 0", "01 R.\n05 A PIC X(0).\n", 2, 12, "repeat count of 0"},
    {"repeat count unclosed", "01 R.\n05 A PIC X(5.\n", 2, 11, "(n)"},
    {"USAGE INDEX", "01 R.\n05 A PIC X USAGE INDEX.\n", 2, 18, "USAGE INDEX is not read"},
    {"COMP-6", "01 R.\n05 A PIC 9 COMP-6.\n", 2, 12, "USAGE COMP-6 is not read"},
    {"COMP-1 with a picture", "01 R.\n05 A PIC 9 COMP-1.\n", 2, 10, "takes no PICTURE"},
    {"no picture", "01 R.\n05 A.\n", 2, 1, "needs a PICTURE"},
    {"group usage contradicted", "01 R.\n05 G COMP-3.\n10 A PIC 9 COMP.\n", 3, 12,
     "USAGE COMP in a group of USAGE COMP-3"},
    {"text with COMP", "01 R.\n05 A PIC X COMP.\n", 2, 12, "for numeric pictures"},
    {"edited with COMP-3", "01 R.\n05 A PIC ZZ9 COMP-3.\n", 2, 14, "for numeric pictures"},
    {"SIGN on packed", "01 R.\n05 A PIC S9 COMP-3 SIGN LEADING.\n", 2, 20, "SIGN is for DISPLAY"},
    {"SIGN on text", "01 R.\n05 A PIC X SIGN LEADING.\n", 2, 12, "SIGN is for DISPLAY"},
    {"SIGN beside a sign symbol", "01 R.\n05 A PIC ZZ9- SIGN LEADING.\n", 2, 15,
     "beside a sign symbol"},
    {"second picture", "01 R.\n05 A PIC X PIC X.\n", 2, 12, "second PICTURE"},
    {"unknown picture symbol", "01 R.\n05 A PIC 9(3)Q.\n", 2, 14, "'Q' is no picture symbol"},
    {"P inside the digits", "01 R.\n05 A PIC 9P9.\n", 2, 11, "P stands at one end"},
    {"S not first", "01 R.\n05 A PIC 9S.\n", 2, 11, "S stands once, first"},
    {"two V", "01 R.\n05 A PIC 9V9V9.\n", 2, 13, "one V"},
    {"two signs in an edited picture", "01 R.\n05 A PIC +ZZ9-.\n", 2, 14, "one sign"},
    {"sign inside an edited picture", "01 R.\n05 A PIC Z-Z9.\n", 2, 11, "either end"},
    {"Z beside *", "01 R.\n05 A PIC Z*9.\n", 2, 11, "Z and *"},
    {"two points", "01 R.\n05 A PIC Z.Z.9.\n", 2, 13, "one decimal point"},
    {"edited picture over 255 bytes", "01 R.\n05 A PIC Z(30)B(300).\n", 2, 15, "longer than 255"},
    {"S beside X", "01 R.\n05 A PIC SX(3).\n", 2, 10, "S cannot stand beside X"},
    {"N beside X", "01 R.\n05 A PIC XN.\n", 2, 11, "N cannot stand beside X"},
    {"G beside N", "01 R.\n05 A PIC G(2)N.\n", 2, 14, "N cannot stand beside G"},
    {"national numbers", "01 R.\n05 A PIC 9(3) NATIONAL.\n", 2, 15, "NATIONAL is for PIC N"},
    {"PIC G national", "01 R.\n05 A PIC G(3) NATIONAL.\n", 2, 15, "no usage of PIC G"},
    {"PIC N in COMP-3", "01 R.\n05 A PIC N(3) COMP-3.\n", 2, 15, "no usage of PIC N"},
    {"signed national", "01 R.\n05 A PIC N(3) SIGN LEADING.\n", 2, 15, "SIGN is for DISPLAY"},
    {"empty", "", 1, 1, "no data description entry"},
    {"comments only", "000100* nothing here\n", 1, 1, "no data description entry", true},
    {"no indicator in column 7", "000100X01 R.\n", 1, 7, "is the copybook in free format?", true},
    {"free-format text read as fixed", "01 REC.\n   05 A PIC X.\n", 1, 7, "no indicator", true},
    {"continuation without a literal", "000100 01 R.\n000200-    05 A PIC X.\n", 2, 7,
     "continues no literal", true},
    {"continued literal without a quote",
     "000100 01 R.\n000200     05 A PIC X VALUE 'ABC\n000300-    DEF'.\n", 3, 12, "after a quote",
     true},
    {"literal left open before a plain line",
     "000100 01 R.\n000200     05 A PIC X VALUE 'ABC\n000300     05 B PIC X.\n", 2, 29,
     "not closed", true},
    {"period past column 72",
     "000100 01 R.\n000200     05 A PIC X(3)" + std::string(48, ' ') + ".\n", 2, 25,
     "without a period", true},
};

// Every case runs even after a failure, since each check is an EXPECT; each message names the case
// and shows the reason the reader actually gave, so a changed wording or place is seen at once.
TEST(CopybookRefusals, EachAtItsPlace) {
    for (const Refusal& r : kRefusals) {
        // The fixed flag alone picks the format; every other case is read as free format.
        const CopybookResult result =
            ReadCopybook(r.text, r.fixed ? SourceFormat::kFixed : SourceFormat::kFree);
        // A refusal shows as ok false with the error filled in; a case that reads cleanly fails
        // here and its place and reason checks below fail too.
        EXPECT_FALSE(result.ok) << r.what;
        // Line and column are compared apart, so a wrong line and a wrong column each show on
        // their own.
        EXPECT_EQ(result.error.place.line, r.line) << r.what << ": " << result.error.reason;
        EXPECT_EQ(result.error.place.column, r.column) << r.what << ": " << result.error.reason;
        // The expected reason only has to occur within the actual reason, so the words around it
        // may change without breaking the case.
        EXPECT_NE(result.error.reason.find(r.reason), std::string::npos)
            << r.what << ": " << result.error.reason;
    }
}

}  // namespace
}  // namespace tavrel::records
