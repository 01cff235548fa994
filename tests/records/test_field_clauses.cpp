// The clauses of one field, as the field subcommand reads them: the field they describe, or the
// column at fault.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/copybook.h"
#include "records/layout_table.h"

using namespace tavrel::convert;

namespace tavrel::records {
namespace {

using convert::SignPlace;
using convert::Usage;

// What ReadFieldClauses must make of one clause text: the usage, byte length, digit positions,
// scale, sign with its place and separateness, the edited picture written out, and the text
// FieldTypeText gives back.
struct FieldCase {
    const char* clauses;
    Usage usage;
    std::size_t length;
    int digits;
    // Places right of the implied point; P scaling makes it negative at the right end, "99PPP"
    // giving -3, and larger than the digits at the left, "PPP99" giving 5.
    int scale;
    bool isSigned;
    SignPlace place;
    bool separate;
    // Empty for every field that is not edited, since their picture holds no runs.
    const char* picture;  // edited pictures
    const char* type;     // as the layout table shows it
};

// An edited field's picture runs written out in full, as the cases give them.
std::string Expanded(const std::vector<convert::PictureRun>& runs) {
    // Writes each run's symbol count times, so "Z(6)9-" comes back as "ZZZZZZ9-"; the symbols 'C'
    // and 'D' stand for CR and DB and write two characters each time. With no runs the result is
    // empty.
    std::string text;
    for (const convert::PictureRun& run : runs) {
        for (std::uint32_t n = 0; n < run.count; ++n) {
            text += run.symbol == 'C'   ? "CR"
                    : run.symbol == 'D' ? "DB"
                                        : std::string(1, run.symbol);
        }
    }
    return text;
}

// Short names keep each row of the table below on one line.
constexpr SignPlace kT = SignPlace::kTrailing;
constexpr SignPlace kL = SignPlace::kLeading;

// Lengths traced: "S9(17)V99 COMP-3" is 19 digits and a sign, 20 nibbles, 10 bytes; binary fields
// in these rows take 2 bytes up to 4 digits, 4 up to 9, 8 up to 18, 9 for 19 to 21, 10 for 22, and
// 16 for 37 and 38. The type text comes back in one form: PIC and IS dropped, BINARY, COMP-4 and
// COMP-0 as COMP, PACKED-DECIMAL as COMP-3, "xxxAA99" as X(7), repeats as P(3), and S added where
// a separate sign is written without it.
const FieldCase kFields[] = {
    {"S9(17)V99 COMP-3", Usage::kPacked, 10, 19, 2, true, kT, false, "", "S9(17)V99 COMP-3"},
    {"PIC S9(7) COMP-3", Usage::kPacked, 4, 7, 0, true, kT, false, "", "S9(7) COMP-3"},
    {"9(4) PACKED-DECIMAL", Usage::kPacked, 3, 4, 0, false, kT, false, "", "9(4) COMP-3"},
    {"X(5)", Usage::kText, 5, 0, 0, false, kT, false, "", "X(5)"},
    {"pic xxxAA99", Usage::kText, 7, 0, 0, false, kT, false, "", "X(7)"},
    {"PICTURE IS X(3)B/0", Usage::kText, 6, 0, 0, false, kT, false, "", "X(6)"},
    {"COMP-1", Usage::kFloat4, 4, 0, 0, true, kT, false, "", "COMP-1"},
    {"USAGE IS COMPUTATIONAL-2", Usage::kFloat8, 8, 0, 0, true, kT, false, "", "COMP-2"},
    {"9(5) SIGN LEADING SEPARATE", Usage::kDisplay, 6, 5, 0, true, kL, true, "",
     "S9(5) SIGN LEADING SEPARATE"},
    {"S9(5) TRAILING SEPARATE CHARACTER", Usage::kDisplay, 6, 5, 0, true, kT, true, "",
     "S9(5) SIGN TRAILING SEPARATE"},
    {"S9(3)V99 SIGN IS LEADING", Usage::kDisplay, 5, 5, 2, true, kL, false, "",
     "S9(3)V99 SIGN LEADING"},
    {"S9(9) COMP", Usage::kBinary, 4, 9, 0, true, kT, false, "", "S9(9) COMP"},
    {"9(4) BINARY", Usage::kBinary, 2, 4, 0, false, kT, false, "", "9(4) COMP"},
    {"S9(5) COMP-4", Usage::kBinary, 4, 5, 0, true, kT, false, "", "S9(5) COMP"},
    {"S9(10) COMP-0", Usage::kBinary, 8, 10, 0, true, kT, false, "", "S9(10) COMP"},
    {"S9(4) COMP-5", Usage::kNativeBinary, 2, 4, 0, true, kT, false, "", "S9(4) COMP-5"},
    {"S9(18) COMPUTATIONAL-5", Usage::kNativeBinary, 8, 18, 0, true, kT, false, "",
     "S9(18) COMP-5"},
    {"S9(19) COMP", Usage::kBinary, 9, 19, 0, true, kT, false, "", "S9(19) COMP"},
    {"9(20) COMP", Usage::kBinary, 9, 20, 0, false, kT, false, "", "9(20) COMP"},
    {"S9(21) COMP", Usage::kBinary, 9, 21, 0, true, kT, false, "", "S9(21) COMP"},
    {"S9(22) COMP", Usage::kBinary, 10, 22, 0, true, kT, false, "", "S9(22) COMP"},
    {"S9(37) COMP", Usage::kBinary, 16, 37, 0, true, kT, false, "", "S9(37) COMP"},
    {"S9(38) COMP", Usage::kBinary, 16, 38, 0, true, kT, false, "", "S9(38) COMP"},
    {"S9(38) COMP-3", Usage::kPacked, 20, 38, 0, true, kT, false, "", "S9(38) COMP-3"},
    {"9(38)", Usage::kDisplay, 38, 38, 0, false, kT, false, "", "9(38)"},
    {"99PPP", Usage::kDisplay, 2, 2, -3, false, kT, false, "", "99P(3)"},
    {"SVPPP99 COMP-3", Usage::kPacked, 2, 2, 5, true, kT, false, "", "SVP(3)99 COMP-3"},
    {"PPP99", Usage::kDisplay, 2, 2, 5, false, kT, false, "", "VP(3)99"},
    {"9(3)PPV", Usage::kDisplay, 3, 3, -2, false, kT, false, "", "9(3)PP"},
    {"V9(4)", Usage::kDisplay, 4, 4, 4, false, kT, false, "", "V9(4)"},
    {"9(5).99", Usage::kEdited, 8, 7, 2, false, kT, false, "99999.99", "9(5).99"},
    {"Z(6)9-", Usage::kEdited, 8, 7, 0, true, kT, false, "ZZZZZZ9-", "Z(6)9-"},
    {"+9(8)", Usage::kEdited, 9, 8, 0, true, kT, false, "+99999999", "+9(8)"},
    {"9(6).99CR", Usage::kEdited, 11, 8, 2, true, kT, false, "999999.99CR", "9(6).99CR"},
    {"ZZ,ZZ9.99DB", Usage::kEdited, 11, 7, 2, true, kT, false, "ZZ,ZZ9.99DB", "ZZ,ZZ9.99DB"},
    {"$$$,$$9.99", Usage::kEdited, 10, 7, 2, false, kT, false, "$$$,$$9.99", "$(3),$$9.99"},
    {"----9", Usage::kEdited, 5, 4, 0, true, kT, false, "----9", "-(4)9"},
    {"+++", Usage::kEdited, 3, 2, 0, true, kT, false, "+++", "+(3)"},
    {"***9.99", Usage::kEdited, 7, 6, 2, false, kT, false, "***9.99", "*(3)9.99"},
    {"99/99/99", Usage::kEdited, 8, 6, 0, false, kT, false, "99/99/99", "99/99/99"},
    {"9(3)B9(3)0", Usage::kEdited, 8, 6, 0, false, kT, false, "999B9990", "9(3)B9(3)0"},
    {"++,+++9.99", Usage::kEdited, 10, 7, 2, true, kT, false, "++,+++9.99", "++,+(3)9.99"},
    {"-$$$9.99", Usage::kEdited, 8, 5, 2, true, kT, false, "-$$$9.99", "-$(3)9.99"},
    {"ZZ9V99", Usage::kEdited, 5, 5, 2, false, kT, false, "ZZ9V99", "ZZ9V99"},
    // S before an edited point, as other compilers write it: signed, S takes no byte.
    {"S9(3).99", Usage::kEdited, 6, 5, 2, true, kT, false, "S999.99", "S9(3).99"},
    {"S9(3).99 SIGN LEADING SEPARATE", Usage::kEdited, 7, 5, 2, true, kL, true, "S999.99",
     "S9(3).99 SIGN LEADING SEPARATE"},
    {"9(3).99 SIGN TRAILING SEPARATE", Usage::kEdited, 7, 5, 2, true, kT, true, "999.99",
     "S9(3).99 SIGN TRAILING SEPARATE"},
    {"S9(5) DISPLAY.", Usage::kDisplay, 5, 5, 0, true, kT, false, "", "S9(5)"},
    {"COMP-3 S9(5)V9", Usage::kPacked, 4, 6, 1, true, kT, false, "", "S9(5)V9 COMP-3"},
    {"N(5)", Usage::kNational, 10, 0, 0, false, kT, false, "", "N(5)"},
    {"PIC NN USAGE NATIONAL", Usage::kNational, 4, 0, 0, false, kT, false, "", "NN"},
    {"G(4)", Usage::kDbcs, 8, 0, 0, false, kT, false, "", "G(4)"},
    {"N(3) DISPLAY-1", Usage::kDbcs, 6, 0, 0, false, kT, false, "", "G(3)"},
    // One field has no record to align it in: SYNC changes nothing of it.
    {"S9(4) COMP SYNC", Usage::kBinary, 2, 4, 0, true, kT, false, "", "S9(4) COMP"},
    {"PIC 9 VALUE 1 JUSTIFIED BLANK WHEN ZERO", Usage::kDisplay, 1, 1, 0, false, kT, false, "",
     "9"},
};

TEST(FieldClauses, EachClauseToItsField) {
    for (const FieldCase& c : kFields) {
        // ReadFieldClauses takes the clause text alone, with no level number or data name before
        // it.
        const FieldClausesResult result = ReadFieldClauses(c.clauses);
        // ASSERT_TRUE ends the whole test at the first text not read, printing its column and
        // reason, since the field checks after it would compare an empty result.
        ASSERT_TRUE(result.ok) << c.clauses << ": " << result.error.place.column << ": "
                               << result.error.reason;
        const convert::FieldSpec& f = result.field;
        EXPECT_EQ(f.usage, c.usage) << c.clauses;
        EXPECT_EQ(f.length, c.length) << c.clauses;
        EXPECT_EQ(f.digits, c.digits) << c.clauses;
        EXPECT_EQ(f.scale, c.scale) << c.clauses;
        EXPECT_EQ(f.isSigned, c.isSigned) << c.clauses;
        EXPECT_EQ(f.signPlace, c.place) << c.clauses;
        EXPECT_EQ(f.signSeparate, c.separate) << c.clauses;
        EXPECT_EQ(Expanded(f.picture), c.picture) << c.clauses;
        EXPECT_EQ(FieldTypeText(f), c.type) << c.clauses;
        // A cross-check for edited fields: "S9(3).99 SIGN LEADING SEPARATE" writes out as S999.99,
        // 6 bytes without the S, and the separate sign makes 7, its length; "ZZ9V99" is 6
        // characters less the V, 5.
        if (c.usage == Usage::kEdited) {
            // Every picture character is a byte but S and V; a separate sign is one more.
            std::size_t bytes = f.signSeparate ? 1 : 0;
            for (const char p : Expanded(f.picture)) {
                bytes += p == 'S' || p == 'V' ? 0 : 1;
            }
            EXPECT_EQ(bytes, f.length) << c.clauses;
        }
    }
}

// A clause text that must be refused, with the 1-based column of the fault and a piece of the
// reason that must appear.
struct ClauseRefusal {
    const char* clauses;
    std::size_t column;
    const char* reason;
};

// Column traces: in "S9(17)V99 COMP-3 OCCURS 3" OCCURS starts at 18; "9(5) SIGN" lacks its place
// at 10, just past SIGN; in "9(5). 9" the 9 after the period, at 7, is at fault; a COMP-1 with a
// picture is reported at the picture in column 1, and "COMP-1 COMP-2" at the second usage in 8.
// Empty or blank text is refused at column 1.
const ClauseRefusal kRefusals[] = {
    {"", 1, "no clauses"},
    {"   ", 1, "no clauses"},
    {"S9(17)V99 COMP-3 OCCURS 3", 18, "not to one field"},
    {"X(5) REDEFINES A", 6, "not to one field"},
    {"9(39)", 1, "more than 38 digits"},
    {"PIC", 4, "picture string is expected"},
    {"COMP-3", 1, "needs a PICTURE"},
    {"X(5) COMP", 6, "for numeric pictures"},
    {"9(5) SIGN", 10, "LEADING or TRAILING"},
    {"9(5) SIGN LEADING SEPARATE X", 28, "'X' is no clause"},
    {"9(5). 9", 7, "nothing may follow"},
    {"9(5) COMP-1", 1, "takes no PICTURE"},
    {"S9(3)V9(2)Q", 11, "'Q' is no picture symbol"},
    {"9(5) 'x'", 6, "literal"},
    {"9(5) VALUE 'x", 12, "not closed"},
    {"COMP-1 COMP-2", 8, "second USAGE"},
};

// Every text runs even after a failure; the texts hold no line break, so the reported line must be
// 1 and only the column tells where the fault lies.
TEST(FieldClauses, RefusedAtTheColumn) {
    for (const ClauseRefusal& r : kRefusals) {
        const FieldClausesResult result = ReadFieldClauses(r.clauses);
        EXPECT_FALSE(result.ok) << r.clauses;
        EXPECT_EQ(result.error.place.line, 1u) << r.clauses;
        EXPECT_EQ(result.error.place.column, r.column) << r.clauses << ": " << result.error.reason;
        EXPECT_NE(result.error.reason.find(r.reason), std::string::npos)
            << r.clauses << ": " << result.error.reason;
    }
}

}  // namespace
}  // namespace tavrel::records
