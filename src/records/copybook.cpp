#include "records/copybook.h"

#include "records/entry_reader.h"
#include "records/field_clauses.h"
#include "records/layout_builder.h"
#include "records/source_lines.h"
#include "records/tokens.h"

namespace tavrel::records {

CopybookResult ReadCopybook(std::string_view text, SourceFormat format) {
    CopybookResult result;
    SourceLines lines = ReadSourceLines(text, format);
    if (!lines.ok) {
        result.error = std::move(lines.error);
        return result;
    }
    Tokens tokens = Tokenize(lines.lines);
    if (!tokens.ok) {
        result.error = std::move(tokens.error);
        return result;
    }
    EntryReader reader(tokens.tokens, tokens.end);
    LayoutBuilder builder;
    bool any = false;
    for (;;) {
        Entry entry;
        const EntryReader::Step step = reader.Next(entry, result.error);
        if (step == EntryReader::Step::kError) {
            return result;
        }
        if (step == EntryReader::Step::kEnd) {
            break;
        }
        any = true;
        if (!builder.Add(entry, result.error)) {
            return result;
        }
    }
    if (!any) {
        result.error = {tokens.end, "no data description entry (such as 01 RECORD-NAME.)"};
        return result;
    }
    result.ok = builder.Finish(result.layout, result.error);
    return result;
}

FieldClausesResult ReadFieldClauses(std::string_view clauses) {
    FieldClausesResult result;
    // One line of free-format text: no sequence area, no indicator.
    std::string line(clauses);
    for (char& c : line) {
        c = (c == '\n' || c == '\r') ? ' ' : c;
    }
    SourceLines lines = ReadSourceLines(line, SourceFormat::kFree);
    Tokens tokens = Tokenize(lines.lines);
    if (!tokens.ok) {
        result.error = std::move(tokens.error);
        return result;
    }
    EntryReader reader(tokens.tokens, {1, tokens.end.column});
    FieldClauses read;
    if (!reader.ReadFieldClauses(read, result.error)) {
        return result;
    }
    result.ok = MakeField(read, GroupClauses{}, {1, 1}, result.field, result.error);
    return result;
}

}  // namespace tavrel::records
