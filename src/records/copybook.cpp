/*
 * Turns copybook texts into a layout. Each text is tokenized by CopyExpander into one shared token
 * stream, with the tokens of its COPY members spliced in and the REPLACING rules applied.
 * EntryReader then cuts that stream into entries, which LayoutBuilder takes one at a time and
 * finishes into the layout. A failing step leaves its error in the result and returns at once with
 * ok still false. ReadFieldClauses takes a shorter path for one entry's clauses: it makes them a
 * single free-format line, tokenizes it, reads the field clauses and makes one field spec from
 * them.
 */
#include "records/copybook.h"

#include <algorithm>

#include "records/copy_statements.h"
#include "records/entry_reader.h"
#include "records/field_clauses.h"
#include "records/layout_builder.h"
#include "records/source_lines.h"
#include "records/tokens.h"

namespace tavrel::records {

CopybookResult ReadCopybooks(const std::vector<CopybookText>& texts,
                             const CopybookOptions& options) {
    CopybookResult result;
    for (const CopybookText& text : texts) {
        // The given names go in before any text is read, so copybook i is files[i]; the expander
        // appends member names after them.
        result.files.push_back(text.name);
    }
    CopyExpander expander(options.format, options.members, result.files);
    std::vector<Token> tokens;
    // Each Read leaves in end the place where its text ends, so after the loop end belongs to the
    // last text. The reader and the no-entry error report there.
    Place end{1, 1};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (!expander.Read(texts[i].text, static_cast<std::uint32_t>(i), options.replace, tokens,
                           end, result.error)) {
            return result;
        }
    }
    EntryReader reader(tokens, end);
    LayoutBuilder builder;
    // Each entry ends with a period; the periods of the entries skipped make it a little more.
    builder.Reserve(static_cast<std::size_t>(
        std::count_if(tokens.begin(), tokens.end(),
                      [](const Token& token) { return token.kind == TokenKind::kPeriod; })));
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
    // A token stream that holds no entry reaches kEnd on the first Next, so it is refused here and
    // never passed to Finish.
    if (!any) {
        result.error = {end, "no data description entry (such as 01 RECORD-NAME.)"};
        return result;
    }
    result.ok = builder.Finish(result.layout, result.error);
    return result;
}

CopybookResult ReadCopybook(std::string_view text, SourceFormat format) {
    CopybookOptions options;
    options.format = format;
    return ReadCopybooks({{"copybook", std::string(text)}}, options);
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
