// The copybook reader on any text, in both source formats, and the field clauses: a layout whose
// items fit in their groups and the record, or one error at a line and column of the text.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "records/copybook.h"
#include "records/layout_table.h"

using namespace tavrel::convert;

namespace {

using tavrel::records::CopybookError;
using tavrel::records::Item;
using tavrel::records::kNone;
using tavrel::records::Layout;

constexpr std::size_t kMaxRecord = std::size_t{64} << 20;

void CheckError(const CopybookError& error, std::size_t lines, const std::string& text) {
    FUZZ_CHECK(error.place.line >= 1 && error.place.line <= lines, FuzzEscaped(text));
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
    const tavrel::records::FieldClausesResult field = tavrel::records::ReadFieldClauses(text);
    if (field.ok) {
        FUZZ_CHECK(field.field.length > 0 && field.field.length <= kMaxRecord, FuzzEscaped(text));
    } else {
        CheckError(field.error, 1, text);
    }
    return 0;
}
