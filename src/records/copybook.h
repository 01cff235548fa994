#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "convert/field_spec.h"
#include "records/copy_members.h"
#include "records/layout.h"
#include "records/place.h"
#include "records/replacing.h"

// The copybook reader: COBOL data description entries to a layout, or the first place where the
// text is no layout this program reads exactly.
namespace tavrel::records {

struct CopybookResult {
    Layout layout;
    bool ok = false;
    CopybookError error;  // when !ok
    // The texts read, by the index Place::file holds: the copybooks given, then each member in
    // the order its COPY was read.
    std::vector<std::string> files;
};

// Reads a whole copybook; a COPY in it is refused, as no member can be found.
CopybookResult ReadCopybook(std::string_view text, SourceFormat format);

struct CopybookText {
    std::string name;  // how messages name it: its path
    std::string text;
};

struct CopybookOptions {
    SourceFormat format = SourceFormat::kFixed;  // of the copybooks and their members
    const CopyMembers* members = nullptr;        // where COPY finds members; none when null
    std::vector<Replacing> replace;              // applied to each copybook given
};

// Reads copybooks as one: their 01 levels are views of one record area, as several 01 levels of
// one copybook are. Their COPY statements bring in members, and the rules of `replace` apply to
// each copybook's text with its members.
CopybookResult ReadCopybooks(const std::vector<CopybookText>& texts,
                             const CopybookOptions& options);

struct FieldClausesResult {
    convert::FieldSpec field;
    bool ok = false;
    CopybookError error;  // line 1; column within clauses
};

// Reads the clauses of one entry after its name, as a copybook writes them: "S9(17)V99 COMP-3",
// "PIC X(5)", "9(5) SIGN LEADING SEPARATE", "COMP-1".
FieldClausesResult ReadFieldClauses(std::string_view clauses);

}  // namespace tavrel::records
