#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "convert/field_spec.h"
#include "records/record_plan.h"

// What the table definitions share: the columns of the CSV in its order, and each field's
// values as a type no dialect in particular (the dialects name it).
namespace tavrel::records {

enum class ColumnKind : std::uint8_t {
    kText,     // at most `length` characters
    kDecimal,  // exact: `precision` digits, `scale` of them after the point
    kInteger,  // a whole number that `bits` (16, 32 or 64) signed bits hold
    kFloat4,   // an IEEE single's shortest text
    kFloat8,   // an IEEE double's, or an IBM float's (whose short form outgrows a single)
};

struct ColumnType {
    ColumnKind kind = ColumnKind::kText;
    std::size_t length = 0;
    // A text's control codes are written in CSV as JSON escapes (\u0085): six characters for
    // one in the worst case, which a column the CSV fills must hold.
    bool escaped = false;
    int precision = 0;
    int scale = 0;
    int bits = 0;
};

// The type of every value the decoder writes for the field: the digits its bytes can hold
// (a binary's whole width, a packed field's every nibble), not only the picture's.
ColumnType TypeOfField(const convert::FieldSpec& spec, convert::FloatFormat floats);

// The type of a field's bytes in hex (--debug).
ColumnType TypeOfBytes(const convert::FieldSpec& spec);

struct SchemaColumn {
    std::string name;
    ColumnType type;
};

// The CSV's columns, in its order and with its header's names.
std::vector<SchemaColumn> CsvColumns(const Plan& plan, convert::FloatFormat floats);

// A member of a nested JSON Lines record: a value, or an object of members; either may be an
// array (a table).
struct SchemaNode {
    std::string name;
    bool object = false;
    ColumnType type;  // of a value
    bool array = false;
    std::uint32_t minItems = 0;
    std::uint32_t maxItems = 0;
    std::vector<SchemaNode> members;  // of an object
};

// The members of one nested record, as the writer puts them: a single 01 group's fields at the
// top, several 01 levels each under its name; fillers left out; NAME_debug after each field when
// the plan has --debug.
std::vector<SchemaNode> NestedMembers(const Plan& plan, convert::FloatFormat floats);

// The default table name: the first 01 level's key name, RECORD when the copybook has none,
// cut to kLongestName.
std::string DefaultTableName(const Layout& layout);

// `name` between `quote`s, each quote in it doubled: SQL's "…" and Spark's `…`.
std::string QuotedName(std::string_view name, char quote);

}  // namespace tavrel::records
