#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "convert/field_spec.h"
#include "records/layout.h"
#include "records/place.h"

// The copybook reader: COBOL data description entries to a layout, or the first place where the
// text is no layout this program reads exactly.
namespace tavrel::records {

struct CopybookResult {
    Layout layout;
    bool ok = false;
    CopybookError error;  // when !ok
};

// Reads a whole copybook.
CopybookResult ReadCopybook(std::string_view text, SourceFormat format);

struct FieldClausesResult {
    convert::FieldSpec field;
    bool ok = false;
    CopybookError error;  // line 1; column within clauses
};

// Reads the clauses of one entry after its name, as a copybook writes them: "S9(17)V99 COMP-3",
// "PIC X(5)", "9(5) SIGN LEADING SEPARATE", "COMP-1".
FieldClausesResult ReadFieldClauses(std::string_view clauses);

}  // namespace tavrel::records
