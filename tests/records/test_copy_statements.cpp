#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "copybook_fixture.h"
#include "records/copy_members.h"
#include "records/copybook.h"
#include "records/replacing.h"

using namespace tavrel::records;
using namespace tavrel::records::testing;

namespace {

// Each item as NAME@offset+length, in copybook order.
std::string Shape(const Layout& layout) {
    std::string out;
    for (const Item& item : layout.items) {
        out +=
            item.name + "@" + std::to_string(item.offset) + "+" + std::to_string(item.length) + " ";
    }
    return out;
}

CopybookResult Read(const std::vector<std::string>& texts, const MemberTexts& members,
                    std::vector<Replacing> replace = {}) {
    std::vector<CopybookText> given;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        given.push_back({"given" + std::to_string(i), Fixed(texts[i])});
    }
    CopybookOptions options;
    options.members = &members;
    options.replace = std::move(replace);
    return ReadCopybooks(given, options);
}

MemberTexts Members() {
    MemberTexts members;
    members.Add("CUST", Fixed("05 :TAG:-ID PIC 9(4).\n"
                              "05 :TAG:-NAME PIC X(10).\n"
                              "05 OLD-CODE PIC X.\n"
                              "05 CODE-OLD PIC XX.\n"
                              "05 AMOUNT PIC S9(5) COMP-3."));
    members.Add("NESTED", Fixed("05 FIRST-PART PIC X.\n"
                                "COPY CUST REPLACING ==:TAG:== BY ==INNER==.\n"
                                "05 ZZ PIC X."));
    members.Add("SELF", Fixed("05 A PIC X.\nCOPY LOOP."));
    members.Add("LOOP", Fixed("COPY SELF."));
    members.Add("BROKEN", Fixed("05 FINE PIC X.\n05 WRONG PIC Q."));
    return members;
}

// Comment forms and listing directives of copybooks as they are found leave no entry behind.
TEST(CopybookText, CommentsAndListingDirectivesAreSkipped) {
    const Layout layout = ReadOk(
        "      * the usual comment\n"
        "       * a comment written one column to the right\n"
        "       01 REC.                                          *> to the end\n"
        "       EJECT\n"
        "       SKIP2.\n"
        "       TITLE 'Customer record'.\n"
        "          05 A PIC X(2).\n"
        "            *> nothing here\n"
        "          05 B PIC 9(3).\n");
    EXPECT_EQ(Shape(layout), "REC@0+5 A@0+2 B@2+3 ");
}

// Each REPLACING form against GnuCOBOL's reading of it (cobc -E): whole words and :TAG:s
// inside words, LEADING and TRAILING parts, several words, a word deleted.
TEST(CopybookText, CopyReplacingForms) {
    const MemberTexts members = Members();
    const struct {
        const char* copy;
        const char* shape;
    } cases[] = {
        {"COPY CUST REPLACING ==:TAG:== BY ==CUST==.",
         "CUST-ID@0+4 CUST-NAME@4+10 OLD-CODE@14+1 CODE-OLD@15+2 AMOUNT@17+3 "},
        {"copy CUST of lib replacing leading ==old== by ==new==\n"
         "    trailing ==OLD== BY ==NEW== ==:tag:== by ==C==.",
         "C-ID@0+4 C-NAME@4+10 new-CODE@14+1 CODE-NEW@15+2 AMOUNT@17+3 "},
        {"COPY CUST REPLACING ==PIC S9(5) COMP-3== BY ==PIC X(7)==\n"
         "    AMOUNT BY TOTAL :TAG:-ID BY KEY-ID\n"
         "    ==05 :TAG:-NAME PIC X(10).== BY ====.",
         "KEY-ID@0+4 OLD-CODE@4+1 CODE-OLD@5+2 TOTAL@7+7 "},
        // A whole word does not match part of one: OLD stays in OLD-CODE.
        {"COPY \"CUST\" IN LIB SUPPRESS REPLACING OLD BY NEW\n    ==:TAG:== BY ==T==.",
         "T-ID@0+4 T-NAME@4+10 OLD-CODE@14+1 CODE-OLD@15+2 AMOUNT@17+3 "},
        // The member's own REPLACING goes first; the outer one then replaces what that left as
        // it was (ZZ), not what it put in (INNER), as cobc -E does.
        {"COPY NESTED REPLACING ==INNER== BY ==OUTER== ==ZZ== BY ==YY==.",
         "FIRST-PART@0+1 INNER-ID@1+4 INNER-NAME@5+10 OLD-CODE@15+1 CODE-OLD@16+2 AMOUNT@18+3 "
         "YY@21+1 "},
    };
    for (const auto& c : cases) {
        const CopybookResult result =
            Read({std::string("01 REC.\n") + c.copy + "\n05 LAST PIC X."}, members);
        ASSERT_TRUE(result.ok) << c.copy << ": " << result.error.reason;
        std::string shape = Shape(result.layout);
        // The record and its last field frame the member's items.
        ASSERT_EQ(shape.rfind("REC@0+", 0), 0U) << shape;
        shape = shape.substr(shape.find(' ') + 1);
        shape = shape.substr(0, shape.rfind("LAST@"));
        EXPECT_EQ(shape, c.shape) << c.copy;
    }
}

// Refusals name the place of the COPY, or the member's own line for what is wrong in it.
TEST(CopybookText, CopyRefusalsAndTheirPlaces) {
    const MemberTexts members = Members();
    const struct {
        const char* text;
        std::string file;
        std::size_t line;
        std::size_t column;
        const char* reason;  // the start of it
    } cases[] = {
        {"01 REC.\n  COPY NOWHERE.", "given0", 2, 10, "COPY NOWHERE: no such member"},
        // The COPY that closes the circle is named.
        {"01 REC.\nCOPY SELF.", "LOOP", 1, 8, "COPY SELF: SELF is being copied already"},
        {"01 REC.\n05 X PIC X.\nCOPY BROKEN.", "BROKEN", 2, 21,
         "'Q' is no picture symbol read here"},
        {"01 REC.\nCOPY CUST", "given0", 2, 17, "COPY ends with a period"},
        {"01 REC.\nCOPY CUST REPLACING ==A BY ==B==.", "given0", 2, 37, "BY is expected here"},
        {"01 REC.\nCOPY CUST REPLACING ==A== BY ==B.", "given0", 2, 37,
         "the pseudo-text opened here is not closed"},
        {"01 REC.\nCOPY CUST REPLACING ==== BY ==B==.", "given0", 2, 28,
         "the text to replace is empty"},
        {"01 REC.\nCOPY CUST REPLACING LEADING ==A B== BY ==C==.", "given0", 2, 36,
         "LEADING and TRAILING replace one word"},
        {"01 REC.\nCOPY CUST REPLACING ==:T:== BY ==C D==.", "given0", 2, 28,
         "the text put in part of a word is one word or none"},
        {"01 REC.\nCOPY.", "given0", 2, 12, "the name of the member is expected"},
        {"01 REC.\nCOPY CUST OF.", "given0", 2, 20, "the name of the library is expected"},
        {"01 REC.\nREPLACE ==A== BY ==B==.", "given0", 2, 8, "REPLACE is not read"},
    };
    for (const auto& c : cases) {
        const CopybookResult result = Read({c.text}, members);
        ASSERT_FALSE(result.ok) << c.text;
        ASSERT_LT(result.error.place.file, result.files.size()) << c.text;
        EXPECT_EQ(result.files[result.error.place.file], c.file) << c.text;
        EXPECT_EQ(result.error.place.line, c.line) << c.text << ": " << result.error.reason;
        EXPECT_EQ(result.error.place.column, c.column) << c.text << ": " << result.error.reason;
        EXPECT_EQ(result.error.reason.rfind(c.reason, 0), 0U)
            << c.text << ": " << result.error.reason;
    }
}

// Members that copy each other without end, or grow beyond bounds, are refused, not followed.
TEST(CopybookText, RunawayCopiesAreBounded) {
    MemberTexts members;
    // Each level copies the next one ten times: 10^7 copies of the last one.
    for (int level = 0; level < 7; ++level) {
        std::string text;
        for (int i = 0; i < 10; ++i) {
            text += "COPY M";
            text += std::to_string(level + 1);
            text += ".\n";
        }
        std::string name = "M";
        name += std::to_string(level);
        members.Add(name, Fixed(text));
    }
    members.Add("M7", Fixed("05 F PIC X."));
    const CopybookResult wide = Read({"01 REC.\nCOPY M0."}, members);
    ASSERT_FALSE(wide.ok);
    EXPECT_NE(wide.error.reason.find("longer than 1 Mi words"), std::string::npos)
        << wide.error.reason;

    MemberTexts deep;
    for (int level = 0; level < 60; ++level) {
        std::string name = "D";
        name += std::to_string(level);
        std::string text = "COPY D";
        text += std::to_string(level + 1);
        text += ".";
        deep.Add(name, Fixed(text));
    }
    const CopybookResult nested = Read({"01 REC.\nCOPY D0."}, deep);
    ASSERT_FALSE(nested.ok);
    EXPECT_NE(nested.error.reason.find("nested more than 50 deep"), std::string::npos)
        << nested.error.reason;
}

// Copybooks given together read as one copybook holding all of them; --replace applies to each.
TEST(CopybookText, SeveralCopybooksAreOneRecordArea) {
    const MemberTexts members = Members();
    const std::string first = "01 HEADER.\n05 KIND PIC X.\n05 :P:-DATE PIC 9(8).";
    const std::string second = "01 DETAIL.\n05 KIND PIC X.\n05 :P:-AMOUNT PIC S9(9) COMP.";
    Replacing rule;
    std::string why;
    ASSERT_TRUE(ReadReplaceOption(":P:=HD", rule, why)) << why;
    const CopybookResult both = Read({first, second}, members, {rule});
    ASSERT_TRUE(both.ok) << both.error.reason;
    const CopybookResult one = Read({first + "\n" + second}, members, {rule});
    ASSERT_TRUE(one.ok) << one.error.reason;
    EXPECT_EQ(Shape(both.layout), Shape(one.layout));
    EXPECT_EQ(Shape(both.layout),
              "HEADER@0+9 KIND@0+1 HD-DATE@1+8 DETAIL@0+5 KIND@0+1 HD-AMOUNT@1+4 ");
    EXPECT_EQ(both.layout.recordLength, 9U);

    // An error in the second names the second.
    const CopybookResult bad = Read({first, "01 D.\n05 X PIC Q."}, members, {rule});
    ASSERT_FALSE(bad.ok);
    EXPECT_EQ(bad.files.at(bad.error.place.file), "given1");
    EXPECT_EQ(bad.error.place.line, 2U);
}

TEST(CopybookText, ReplaceOptions) {
    const struct {
        const char* option;
        const char* why;  // empty when read
    } cases[] = {
        {":DATA1:=DATA1", ""},
        {"PIC X(10)=PIC X(12)", ""},
        {"OLD=", ""},
        {"'a b'=\"c\"", ""},
        {"no-equals", "--replace takes FROM=TO"},
        {"=X", "--replace =X: nothing to replace before '='"},
        {"'open=X", "--replace 'open=X: a literal is not closed"},
        {"A===B", "--replace A===B: write the text without =="},
        {":T:=A B", "--replace :T:=A B: the text put in part of a word is one word or none"},
    };
    for (const auto& c : cases) {
        Replacing rule;
        std::string why;
        const bool read = ReadReplaceOption(c.option, rule, why);
        EXPECT_EQ(read, std::string(c.why).empty()) << c.option << ": " << why;
        if (!read) {
            EXPECT_EQ(why, c.why) << c.option;
        }
    }
}

// Members as GnuCOBOL finds them: directories in turn, the name as written before its
// suffixes, the library's folder first, then the name in lower case.
TEST(CopyDirectoriesTest, LookupOrder) {
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() /
        ("tavrel-copy-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::remove_all(root);
    for (const char* dir : {"one", "two", "two/LIB"}) {
        std::filesystem::create_directories(root / dir);
    }
    const auto put = [&](const std::string& path) { std::ofstream(root / path) << path; };
    for (const char* path : {"one/A.cob", "two/A", "two/B.cbl", "two/B.CPY", "two/LIB/B.cob",
                             "one/c.cpy", "two/C.cob", "one/D.CPY/x"}) {
        if (std::string(path) == "one/D.CPY/x") {
            std::filesystem::create_directories(root / "one/D.CPY");
        }
        put(path);
    }
    const CopyDirectories directories({(root / "one").string(), (root / "two").string()});
    const struct {
        const char* member;
        const char* library;
        const char* found;  // under root; empty when missing
    } cases[] = {
        {"A", "", "one/A.cob"},  // the first directory wins over an exact name later
        {"B", "", "two/B.CPY"},  // .CPY before .cbl
        {"B", "LIB", "two/LIB/B.cob"},
        {"C", "", "two/C.cob"},  // as written in any directory before lower case
        {"c", "", "one/c.cpy"},
        {"D", "", ""},  // a folder is no member
        {"E", "", ""},
    };
    for (const auto& c : cases) {
        FoundMember found;
        std::string why;
        const MemberLookup lookup = directories.Find(c.member, c.library, found, why);
        if (std::string(c.found).empty()) {
            EXPECT_EQ(lookup, MemberLookup::kMissing) << c.member;
            continue;
        }
        ASSERT_EQ(lookup, MemberLookup::kFound) << c.member;
        EXPECT_EQ(found.name, (root / c.found).string()) << c.member;
        EXPECT_EQ(found.text, c.found) << c.member;
    }
    std::filesystem::remove_all(root);
}

}  // namespace
