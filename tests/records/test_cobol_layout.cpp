// GnuCOBOL places the items of the test copybooks (cobc -std=ibm: binary fields sized as IBM
// compilers size them); the reader must give every named item the same offset and length.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>

#include "copybook_fixture.h"
#include "records/copybook.h"

using namespace tavrel::convert;

namespace tavrel::records {
namespace {

#ifdef TAVREL_COBC

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The item named as COBOL names it: qualified by every named group above it, with a subscript
// of 1 for each table it is in or is.
std::string Reference(const Layout& layout, const Item& item, const std::string& wrap) {
    // Indented 15 columns so every line of the reference stays in area B.
    std::string text = std::string("               ") + item.name + "\n";
    // Filler groups are left out of the qualifiers but still add a subscript; for example, `CELL
    // OCCURS 3` in `ROW OCCURS 2` in `ORDER-REC` gives `CELL OF ROW OF ORDER-REC (1 1)`.
    std::size_t tables = item.occurs ? 1 : 0;
    for (int up = item.parent; up != kNone;
         up = layout.items[static_cast<std::size_t>(up)].parent) {
        const Item& group = layout.items[static_cast<std::size_t>(up)];
        tables += group.occurs ? 1 : 0;
        if (!group.filler) {
            text += std::string("               OF ") + group.name + "\n";
        }
    }
    // The wrap group is the outermost qualifier, above the copybook's own top-level items.
    if (!wrap.empty()) {
        text += std::string("               OF ") + wrap + "\n";
    }
    if (tables > 0) {
        std::string subscripts;
        for (std::size_t t = 0; t < tables; ++t) {
            subscripts += t == 0 ? "1" : " 1";
        }
        text += "               (" + subscripts + ")\n";
    }
    return text;
}

// A program that DISPLAYs "NAME OFFSET LENGTH" for every named item, the offset from the start
// of its record, with every table at its largest count.
std::string Program(const Layout& layout, const std::string& copybook, const std::string& wrap) {
    // Each pointer is redefined as an unsigned 18-digit COMP-5 number, so two addresses can be
    // subtracted to give a byte offset.
    std::string text =
        "       IDENTIFICATION DIVISION.\n"
        "       PROGRAM-ID. PLACES.\n"
        "       DATA DIVISION.\n"
        "       WORKING-STORAGE SECTION.\n"
        "       01  BASE-PTR USAGE POINTER.\n"
        "       01  BASE-NUM REDEFINES BASE-PTR PIC 9(18) COMP-5.\n"
        "       01  ITEM-PTR USAGE POINTER.\n"
        "       01  ITEM-NUM REDEFINES ITEM-PTR PIC 9(18) COMP-5.\n"
        "       01  OFFS PIC 9(9).\n"
        "       01  LEN PIC 9(9).\n";
    // The wrap group is declared just before the COPY, so a copybook that starts below level 01
    // lands inside it.
    if (!wrap.empty()) {
        text += std::string("       01  ") + wrap + ".\n";
    }
    text += "       COPY \"" + copybook + "\".\n       PROCEDURE DIVISION.\n";
    // Every DEPENDING ON counter is set to its table's largest count before anything is measured,
    // so variable tables and the items placed after them sit where the reader puts them.
    for (const Item& item : layout.items) {
        if (item.dependingOn != kNone) {
            const Item& counter = layout.items[static_cast<std::size_t>(item.dependingOn)];
            text += std::string("           MOVE ") + std::to_string(item.occursMax) +
                    std::string(" TO\n") + Reference(layout, counter, wrap);
        }
    }
    for (const Item& item : layout.items) {
        if (item.filler) {
            continue;
        }
        // The item's index comes from its distance to the start of `items`; the loop then climbs
        // to its top-level item.
        int root = static_cast<int>(&item - layout.items.data());
        while (layout.items[static_cast<std::size_t>(root)].parent != kNone) {
            root = layout.items[static_cast<std::size_t>(root)].parent;
        }
        // Offsets are measured from the wrap group when there is one, otherwise from the item's
        // own record.
        const std::string base =
            wrap.empty() ? layout.items[static_cast<std::size_t>(root)].name : wrap;
        text += std::string("           SET BASE-PTR TO ADDRESS OF ") + base + "\n";
        text +=
            std::string("           SET ITEM-PTR TO ADDRESS OF\n") + Reference(layout, item, wrap);
        text += "           COMPUTE OFFS = ITEM-NUM - BASE-NUM\n";
        text += std::string("           MOVE FUNCTION LENGTH(\n") + Reference(layout, item, wrap) +
                "               ) TO LEN\n";
        // Prints name, offset and length separated by spaces, the form the test reads back with
        // `>>`.
        text += std::string("           DISPLAY \"") + item.name + " \" OFFS \" \" LEN\n";
    }
    return text + "           STOP RUN.\n";
}

struct CobolCase {
    const char* copybook;
    // Empty when the copybook starts at level 01.
    const char* wrap;  // a level-01 group around a copybook that starts below 01
    // Reads the copybook in free format and compiles it with `-free`.
    bool free = false;
};

class CobolLayout : public ::testing::TestWithParam<CobolCase> {};

TEST_P(CobolLayout, EveryItemWhereGnuCobolPlacesIt) {
    // The directory of the test copybooks, which `cobc` also searches with `-I`.
    const std::filesystem::path dir = TAVREL_RECORDS_COPYBOOKS;
    const Layout layout =
        testing::ReadOk(ReadFile(dir / GetParam().copybook),
                        GetParam().free ? SourceFormat::kFree : SourceFormat::kFixed);
    ASSERT_FALSE(layout.items.empty());
    // The process id and the copybook name keep the working directory apart from other runs and
    // other cases.
    const std::filesystem::path work = std::filesystem::path(::testing::TempDir()) /
                                       (std::string("tavrel_cobol_layout_") +
                                        std::to_string(::getpid()) + "_" + GetParam().copybook);
    std::filesystem::create_directories(work);
    {
        std::ofstream program(work / "places.cob");
        program << Program(layout, GetParam().copybook, GetParam().wrap);
    }
    // Paths are single-quoted for the shell; compiler errors go to `cobc.log`, which the failure
    // message shows.
    const std::string compile =
        std::string(TAVREL_COBC) + " -x -std=ibm" + (GetParam().free ? " -free" : "") + " -I '" +
        dir.string() + "' -o '" + (work / "places").string() + "' '" +
        (work / "places.cob").string() + "' 2>'" + (work / "cobc.log").string() + "'";
    ASSERT_EQ(std::system(compile.c_str()), 0) << ReadFile(work / "cobc.log");
    std::string run = "'";
    run += (work / "places").string();
    run += "' >'";
    run += (work / "places.txt").string();
    run += "'";
    ASSERT_EQ(std::system(run.c_str()), 0);

    std::map<std::string, std::pair<std::size_t, std::size_t>> cobol;
    std::istringstream lines(ReadFile(work / "places.txt"));
    std::string name;
    std::size_t offset = 0;
    std::size_t length = 0;
    // Reading stops at the first line that does not parse as a name followed by two numbers.
    while (lines >> name >> offset >> length) {
        // A name printed twice keeps its last offset and length.
        cobol[name] = {offset, length};
    }
    std::size_t compared = 0;
    for (const Item& item : layout.items) {
        if (item.filler) {
            continue;
        }
        const auto found = cobol.find(item.name);
        ASSERT_NE(found, cobol.end()) << item.name;
        EXPECT_EQ(item.offset, found->second.first) << item.name;
        EXPECT_EQ(item.length, found->second.second) << item.name;
        ++compared;
    }
    // Every non-filler item was matched above, and this count check makes sure the program printed
    // no name the reader lacks.
    EXPECT_EQ(compared, cobol.size());
    // Reached only when no ASSERT failed, so a failed run leaves its program, log and output
    // behind.
    std::filesystem::remove_all(work);
}

INSTANTIATE_TEST_SUITE_P(Copybooks, CobolLayout,
                         ::testing::Values(CobolCase{"every_clause.cpy", ""},
                                           CobolCase{"below_01.cpy", "TAVREL-WRAP"},
                                           CobolCase{"aligned.cpy", ""},
                                           CobolCase{"free_format.cpy", "", true}),
                         [](const auto& info) {
                             // Each case is named after its copybook file up to the first '.', for
                             // example `every_clause`.
                             std::string name = info.param.copybook;
                             return name.substr(0, name.find('.'));
                         });

#else

// Built only when no `cobc` path is configured, so the test shows as skipped instead of
// disappearing.
TEST(CobolLayout, EveryItemWhereGnuCobolPlacesIt) {
    GTEST_SKIP() << "cobc was not found";
}

#endif

}  // namespace
}  // namespace tavrel::records
