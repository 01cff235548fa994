/*
 * Tests how SegmentSelect turns a segment request into a choice, for each record, of a REDEFINES
 * view or an 01 record. A request is a type field, VALUE=VIEW pairs, a default view and an only
 * list. Each test reads a copybook into a Layout and calls Resolve with ASCII decoding. It then
 * feeds raw records to Select and checks the view index, LastRead, LastValue, Written and
 * ItemViews. A refused request must leave the selector inactive and report the option, the text
 * typed and part of the reason.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "copybook_fixture.h"
#include "records/segment_select.h"

namespace tavrel::records {
namespace {

using testing::Fixed;
using testing::ReadOk;

// A type field, then three views of one body; OTHER-BODY is a view no option names.
constexpr std::string_view kBodies =
    "01 SEG-REC.\n"
    "   05 REC-TYPE PIC X(2).\n"
    "   05 HEADER-BODY.\n"
    "      10 FILE-NAME PIC X(8).\n"
    "   05 DETAIL-BODY REDEFINES HEADER-BODY.\n"
    "      10 QTY PIC 9(4).\n"
    "   05 TRAILER-BODY REDEFINES HEADER-BODY.\n"
    "      10 TOTAL PIC 9(6).\n"
    "   05 OTHER-BODY REDEFINES HEADER-BODY PIC X(8).\n"
    "   05 STAMP PIC X(4).\n"
    "   05 STAMP-PARTS REDEFINES STAMP.\n"
    "      10 STAMP-HI PIC XX.\n"
    "      10 STAMP-LO PIC XX.\n";

// Records as 01 levels, each with its own type field at the same place; and a numeric type.
constexpr std::string_view kRecords =
    "01 HEADER-REC.\n"
    "   05 SEG-ID PIC 9(4).\n"
    "   05 FILE-NAME PIC X(8).\n"
    "01 DETAIL-REC.\n"
    "   05 SEG-ID PIC 9(4).\n"
    "   05 QTY PIC S9(4) COMP-3.\n";

// Decodes the type field as ASCII, so the plain string literals below are read as the values the
// options name.
convert::DecodeOptions Ascii() {
    convert::DecodeOptions options;
    options.charset = convert::Charset::kAscii;
    return options;
}

// Keeps the selector, Resolve's result and the refusal together, so a test can check all three
// after one call.
struct Resolved {
    SegmentSelect select;
    bool ok = false;
    SegmentRefusal why;
};

// Reads the copybook through the fixture and resolves the request against that layout. ok is false
// and why is filled when Resolve refuses. The layout is local here, so tests that need item names
// read the copybook again.
Resolved ResolveOn(std::string_view copybook, const SegmentRequest& request) {
    Resolved resolved;
    const Layout layout = ReadOk(Fixed(copybook));
    resolved.ok = resolved.select.Resolve(layout, request, Ascii(), resolved.why);
    return resolved;
}

// Passes the string's chars to Select as bytes, with the string's size as the record length. A
// short string therefore stands for a record too short to hold the field.
int SelectOf(SegmentSelect& select, std::string_view bytes) {
    return select.Select(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

TEST(SegmentSelect, ValuesChooseTheirViewsInCopybookOrder) {
    // Named out of copybook order and with the key's `_` and lower case: the views' indexes
    // still follow the copybook.
    Resolved r = ResolveOn(
        kBodies, {"rec_type", {"TR=trailer_body", "HD=HEADER-BODY", "DT=DETAIL-BODY"}, {}, {}});
    ASSERT_TRUE(r.ok) << r.why.option << " " << r.why.typed << ": " << r.why.reason;
    // Views() holds item indexes into the layout, so the test reads the same copybook again to
    // turn them into names.
    const Layout layout = ReadOk(Fixed(kBodies));
    std::vector<std::string> views;
    for (const int item : r.select.Views()) {
        views.push_back(layout.items[static_cast<std::size_t>(item)].name);
    }
    // HEADER-BODY is 0, DETAIL-BODY 1 and TRAILER-BODY 2, the order they stand in the copybook,
    // although the options named TRAILER-BODY first.
    EXPECT_EQ(views, (std::vector<std::string>{"HEADER-BODY", "DETAIL-BODY", "TRAILER-BODY"}));
    struct Case {
        std::string_view bytes;
        int view;
        SegmentRead read;
        std::string_view value;
    };
    // REC-TYPE is PIC X(2), so only the first two bytes decide: "HD" gives 0 whatever follows. A
    // value no option names gives kNoView, but its read is still kValue. "hd" shows that values
    // match with their case even though view names match without it. Fewer than two bytes give
    // kBeyond and an empty value.
    const Case cases[] = {
        {"HDNAME    STMP", 0, SegmentRead::kValue, "HD"},
        {"DT0012xxxxSTMP", 1, SegmentRead::kValue, "DT"},
        {"TR000099xxSTMP", 2, SegmentRead::kValue, "TR"},
        {"ZZ", kNoView, SegmentRead::kValue, "ZZ"},
        // Padding is the field's: "H " reads as H, which no value names.
        {"H ", kNoView, SegmentRead::kValue, "H"},
        {"hd", kNoView, SegmentRead::kValue, "hd"},
        {"H", kNoView, SegmentRead::kBeyond, ""},
        {"", kNoView, SegmentRead::kBeyond, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SelectOf(r.select, c.bytes), c.view) << c.bytes;
        EXPECT_EQ(r.select.LastRead(), c.read) << c.bytes;
        EXPECT_EQ(r.select.LastValue(), c.value) << c.bytes;
    }
    // FieldName is the copybook's spelling, not the "rec_type" the request typed.
    EXPECT_EQ(r.select.FieldName(), "REC-TYPE");
}

TEST(SegmentSelect, TheDefaultTakesEveryRecordNoValueNames) {
    // DETAIL-BODY is view 1 by copybook order, and it takes the unnamed "ZZ" and the too-short "H"
    // alike.
    Resolved r = ResolveOn(kBodies, {"REC-TYPE", {"HD=HEADER-BODY"}, "DETAIL-BODY", {}});
    ASSERT_TRUE(r.ok) << r.why.reason;
    EXPECT_EQ(SelectOf(r.select, "HD"), 0);
    EXPECT_EQ(SelectOf(r.select, "ZZ"), 1);
    EXPECT_EQ(SelectOf(r.select, "H"), 1);  // too short to hold the field
    // With no only list, Written reports records of kNoView as written.
    EXPECT_TRUE(r.select.Written(kNoView));
}

TEST(SegmentSelect, NumbersMatchByValueNotByDigitsTyped) {
    // SEG-ID is PIC 9(4), so "1" and "0002" are read as the numbers 1 and 2 and match the records
    // "0001" and "0002".
    Resolved r = ResolveOn(kRecords, {"SEG-ID", {"1=HEADER-REC", "0002=DETAIL-REC"}, {}, {}});
    ASSERT_TRUE(r.ok) << r.why.option << " " << r.why.typed << ": " << r.why.reason;
    EXPECT_EQ(SelectOf(r.select, "0001"), 0);
    EXPECT_EQ(SelectOf(r.select, "0002"), 1);
    EXPECT_EQ(SelectOf(r.select, "0003"), kNoView);
    // LastValue is the number read, "3", not the four digits in the record.
    EXPECT_EQ(r.select.LastValue(), "3");
    // A non-digit byte leaves no number, so the read is kNoValue rather than kValue, and the view
    // is still kNoView.
    EXPECT_EQ(SelectOf(r.select, "00x2"), kNoView);
    EXPECT_EQ(r.select.LastRead(), SegmentRead::kNoValue);
    // The two 01 levels are the views; nothing lies outside them.
    const std::vector<int> expected = {0, kNone, kNone, 1, kNone, kNone};
    EXPECT_EQ(r.select.ItemViews(), expected);
}

TEST(SegmentSelect, OnlySegmentLeavesTheOtherViewsOut) {
    Resolved r = ResolveOn(kBodies, {"REC-TYPE",
                                     {"HD=HEADER-BODY", "DT=DETAIL-BODY", "TR=TRAILER-BODY"},
                                     {},
                                     {"DETAIL-BODY", "trailer-body"}});
    ASSERT_TRUE(r.ok) << r.why.reason;
    // With an only list, HEADER-BODY (view 0) and records of no view are not written. The
    // lower-case "trailer-body" still names TRAILER-BODY.
    EXPECT_FALSE(r.select.Written(0));
    EXPECT_TRUE(r.select.Written(1));
    EXPECT_TRUE(r.select.Written(2));
    EXPECT_FALSE(r.select.Written(kNoView));
    const Layout layout = ReadOk(Fixed(kBodies));
    // Items: SEG-REC, REC-TYPE, HEADER-BODY, FILE-NAME, DETAIL-BODY, QTY, TRAILER-BODY, TOTAL,
    // OTHER-BODY, STAMP, STAMP-PARTS...: the views left out and the unnamed one are marked, the
    // other REDEFINES (STAMP-PARTS) is no view of this area and written as ever.
    std::vector<int> expected(layout.items.size(), kNone);
    expected[2] = kLeftOut;
    expected[4] = 1;
    expected[6] = 2;
    expected[8] = kLeftOut;
    EXPECT_EQ(r.select.ItemViews(), expected);
}

TEST(SegmentSelect, NoRequestSelectsNothing) {
    // An empty request is accepted rather than refused; it just leaves the selector inactive.
    Resolved r = ResolveOn(kBodies, {});
    EXPECT_TRUE(r.ok);
    EXPECT_FALSE(r.select.Active());
}

TEST(SegmentSelect, RequestsThatCannotBeFollowedAreRefusedWithTheOptionAndReason) {
    // T's length depends on N and T comes before KIND, so KIND's offset moves from record to
    // record. CODE lies inside GRP OCCURS 2.
    const std::string_view odo =
        "01 R.\n"
        "   05 N PIC 9.\n"
        "   05 T PIC X OCCURS 1 TO 3 DEPENDING ON N.\n"
        "   05 KIND PIC X.\n"
        "   05 A PIC X(2).\n"
        "   05 B REDEFINES A PIC 9(2).\n"
        "   05 GRP OCCURS 2.\n"
        "      10 CODE PIC X.\n";
    // KIND is the first byte of ONE but the second byte of TWO, so the one field name has two
    // places.
    const std::string_view twoPlaces =
        "01 ONE.\n"
        "   05 KIND PIC X.\n"
        "01 TWO.\n"
        "   05 FILLER PIC X.\n"
        "   05 KIND PIC X.\n";
    // B redefines A inside table T, so the view would repeat once for each occurrence.
    const std::string_view inTable =
        "01 R.\n"
        "   05 KIND PIC X.\n"
        "   05 T OCCURS 2.\n"
        "      10 A PIC X(2).\n"
        "      10 B REDEFINES A PIC 9(2).\n";
    struct Case {
        std::string_view copybook;
        SegmentRequest request;
        std::string_view option;
        std::string_view typed;
        std::string_view reason;  // a part of it
    };
    // Each case breaks one rule. "HDR" has three characters for the two-byte REC-TYPE, and "12345"
    // has five digits for PIC 9(4). "A" is not a number. "1" and "01" are the same number, so they
    // would name two views. SEG-REC is the whole record, not one of the area's views. An only list
    // naming a view that no --segment or default names has nothing to pick.
    const Case cases[] = {
        {kBodies,
         {"NO-SUCH", {"HD=HEADER-BODY"}, {}, {}},
         "--segment-field",
         "NO-SUCH",
         "no field"},
        {kBodies,
         {"HEADER-BODY", {"HD=HEADER-BODY"}, {}, {}},
         "--segment-field",
         "HEADER-BODY",
         "a group"},
        {kBodies, {"REC-TYPE", {}, {}, {}}, "--segment-field", "REC-TYPE", "needs --segment"},
        {kBodies,
         {"REC-TYPE", {}, {}, {"HEADER-BODY"}},
         "--segment-field",
         "REC-TYPE",
         "needs --segment"},
        {kBodies,
         {{}, {"HD=HEADER-BODY"}, {}, {}},
         "--segment",
         "HD=HEADER-BODY",
         "--segment-field"},
        {kBodies,
         {{}, {}, "HEADER-BODY", {}},
         "--segment-default",
         "HEADER-BODY",
         "--segment-field"},
        {kBodies,
         {{}, {}, {}, {"HEADER-BODY"}},
         "--only-segment",
         "HEADER-BODY",
         "--segment-field"},
        {kBodies, {"REC-TYPE", {"HD"}, {}, {}}, "--segment", "HD", "VALUE=VIEW"},
        {kBodies, {"REC-TYPE", {"HD="}, {}, {}}, "--segment", "HD=", "VALUE=VIEW"},
        {kBodies, {"REC-TYPE", {"HD=NOPE"}, {}, {}}, "--segment", "HD=NOPE", "no item"},
        {kBodies,
         {"REC-TYPE", {"HD=FILE-NAME"}, {}, {}},
         "--segment",
         "HD=FILE-NAME",
         "neither an 01 level"},
        {kBodies,
         {"REC-TYPE", {"HD=HEADER-BODY", "ST=STAMP-PARTS"}, {}, {}},
         "--segment",
         "ST=STAMP-PARTS",
         "not a view of the area HEADER-BODY"},
        {kBodies,
         {"REC-TYPE", {"HD=HEADER-BODY", "HD=DETAIL-BODY"}, {}, {}},
         "--segment",
         "HD=DETAIL-BODY",
         "another view"},
        {kBodies,
         {"REC-TYPE", {"HDR=HEADER-BODY"}, {}, {}},
         "--segment",
         "HDR=HEADER-BODY",
         "cannot hold"},
        {kBodies,
         {"REC-TYPE", {"HD=HEADER-BODY"}, "SEG-REC", {}},
         "--segment-default",
         "SEG-REC",
         "not a view of the area"},
        {kBodies,
         {"REC-TYPE", {"HD=HEADER-BODY"}, {}, {"DETAIL-BODY"}},
         "--only-segment",
         "DETAIL-BODY",
         "no --segment or --segment-default"},
        {kRecords,
         {"SEG-ID", {"1=HEADER-REC", "01=DETAIL-REC"}, {}, {}},
         "--segment",
         "01=DETAIL-REC",
         "another view"},
        {kRecords,
         {"SEG-ID", {"A=HEADER-REC"}, {}, {}},
         "--segment",
         "A=HEADER-REC",
         "cannot hold"},
        {kRecords,
         {"SEG-ID", {"12345=HEADER-REC"}, {}, {}},
         "--segment",
         "12345=HEADER-REC",
         "cannot hold"},
        {twoPlaces, {"KIND", {"A=ONE"}, {}, {}}, "--segment-field", "KIND", "different places"},
        {odo, {"KIND", {"A=A"}, {}, {}}, "--segment-field", "KIND", "moves with the table T"},
        {odo, {"CODE", {"A=A"}, {}, {}}, "--segment-field", "CODE", "in a table"},
        {inTable, {"KIND", {"A=B"}, {}, {}}, "--segment", "A=B", "a view in a table"},
    };
    for (const Case& c : cases) {
        const Resolved r = ResolveOn(c.copybook, c.request);
        EXPECT_FALSE(r.ok) << c.typed;
        EXPECT_EQ(r.why.option, c.option) << c.typed;
        EXPECT_EQ(r.why.typed, c.typed);
        // Only a part of the reason is checked, so the wording around that part can grow without
        // breaking the test.
        EXPECT_NE(r.why.reason.find(c.reason), std::string::npos)
            << c.typed << ": " << r.why.reason;
        // After a refusal the selector must be as inactive as if no request had been made.
        EXPECT_FALSE(r.select.Active());
    }
}

}  // namespace
}  // namespace tavrel::records
