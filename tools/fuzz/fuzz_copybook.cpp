// The copybook reader on any text, in both source formats, and the field clauses: a layout whose
// items fit in their groups and the record, or one error at a line and column of the text. The
// text may COPY members of a small set held in memory (with REPLACING, nested, in a circle, or
// itself), and its first line is tried as a --replace rule.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "records/copy_members.h"
#include "records/copybook.h"
#include "records/layout_table.h"
#include "records/replacing.h"

using namespace tavrel::convert;

namespace {

using tavrel::records::CopybookError;
using tavrel::records::Item;
using tavrel::records::kNone;
using tavrel::records::Layout;

constexpr std::size_t kMaxRecord = std::size_t{64} << 20;

void CheckError(const CopybookError& error, std::size_t lines, const std::string& text) {
    // A member's lines are counted in the member.
    FUZZ_CHECK(error.place.line >= 1 && (error.place.file != 0 || error.place.line <= lines),
               FuzzEscaped(text));
    FUZZ_CHECK(error.place.column >= 1, FuzzEscaped(text));
    FUZZ_CHECK(!error.reason.empty(), FuzzEscaped(text));
}

void CheckLayout(const Layout& layout, const std::string& text) {
    FUZZ_CHECK(!layout.roots.empty() && layout.recordLength <= kMaxRecord, FuzzEscaped(text));
    for (const Item& item : layout.items) {
        const std::size_t extent = item.length * item.occursMax;
        FUZZ_CHECK(item.occursMin <= item.occursMax && item.occursMax <= 1'000'000,
                   FuzzEscaped(text));
        FUZZ_CHECK(item.offset + extent <= layout.recordLength, FuzzEscaped(text));
        FUZZ_CHECK(item.elementary == item.children.empty(), FuzzEscaped(text));
        if (item.elementary) {
            FUZZ_CHECK(item.length == item.field.length + item.slackAfter && item.length > 0,
                       FuzzEscaped(text));
        }
        // Slack bytes reach the next boundary, and COMP-2's is the widest.
        FUZZ_CHECK(item.slackBefore < 8 && item.slackAfter < 8, FuzzEscaped(text));
        if (item.parent == kNone) {
            FUZZ_CHECK(layout.fieldsAtTop || item.offset == 0, FuzzEscaped(text));
            continue;
        }
        const Item& group = layout.items[static_cast<std::size_t>(item.parent)];
        FUZZ_CHECK(
            item.offset >= group.offset && item.offset + extent <= group.offset + group.length,
            FuzzEscaped(text));
        if (item.redefines != kNone) {
            const Item& target = layout.items[static_cast<std::size_t>(item.redefines)];
            FUZZ_CHECK(target.offset == item.offset && target.parent == item.parent,
                       FuzzEscaped(text));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::size_t lines = 1;
    for (const char c : text) {
        lines += c == '\n' ? 1 : 0;
    }
    for (const auto format :
         {tavrel::records::SourceFormat::kFixed, tavrel::records::SourceFormat::kFree}) {
        const tavrel::records::CopybookResult result = tavrel::records::ReadCopybook(text, format);
        if (result.ok) {
            CheckLayout(result.layout, text);
            const std::string table = tavrel::records::LayoutTable(result.layout);
            FUZZ_CHECK(!table.empty(), FuzzEscaped(text));
        } else {
            CheckError(result.error, lines, text);
        }
    }
    tavrel::records::MemberTexts members;
    members.Add("TAGGED", "       05 :T:-A PIC X(2).\n       05 :T:-B PIC S9(3) COMP-3.\n");
    members.Add("NESTED", "       05 N1 PIC X.\n       COPY TAGGED REPLACING ==:T:== BY ==IN==.\n");
    members.Add("LOOP", "       COPY LOOP.\n");
    members.Add("GROUP", "       10 G1 PIC 9(4) COMP.\n       10 G2 PIC X OCCURS 3.\n");
    members.Add("SELF", text);
    tavrel::records::CopybookOptions options;
    options.members = &members;
    tavrel::records::Replacing rule;
    std::string why;
    if (tavrel::records::ReadReplaceOption(text.substr(0, text.find('\n')), rule, why)) {
        options.replace.push_back(rule);
    } else {
        FUZZ_CHECK(!why.empty(), FuzzEscaped(text));
    }
    for (const auto format :
         {tavrel::records::SourceFormat::kFixed, tavrel::records::SourceFormat::kFree}) {
        options.format = format;
        const tavrel::records::CopybookResult result = tavrel::records::ReadCopybooks(
            {{"fuzz", text}, {"more", "       01 MORE PIC X.\n"}}, options);
        if (result.ok) {
            CheckLayout(result.layout, text);
        } else {
            FUZZ_CHECK(result.error.place.file < result.files.size(), FuzzEscaped(text));
            CheckError(result.error, lines, text);
        }
    }
    const tavrel::records::FieldClausesResult field = tavrel::records::ReadFieldClauses(text);
    if (field.ok) {
        FUZZ_CHECK(field.field.length > 0 && field.field.length <= kMaxRecord, FuzzEscaped(text));
    } else {
        CheckError(field.error, 1, text);
    }
    return 0;
}
