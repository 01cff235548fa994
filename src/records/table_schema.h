#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "convert/field_spec.h"
#include "records/layout.h"
#include "records/record_plan.h"
#include "records/record_writer.h"

// The definition of the table the records fill, from the layout alone, in the dialect asked
// for: the same columns in the same order as the CSV (SQL), or the JSON Lines record's shape
// (Spark, JSON Schema).
namespace tavrel::records {

class SegmentSelect;

enum class SchemaDialect : std::uint8_t { kPostgreSql, kSqlite, kSpark, kJson };

struct SchemaOptions {
    SchemaDialect dialect = SchemaDialect::kPostgreSql;
    std::string table;  // empty: DefaultTableName
    PlanOptions plan;   // --debug, as the records would be written
    OutputShape shape = OutputShape::kNested;
    convert::FloatFormat floats = convert::FloatFormat::kIbmHex;
    bool jsonStrings = false;
    // When records are of several types: a table for each view written, filled by the records of
    // that view alone (--only-segment VIEW): the fields outside the views and the view's own.
    // plan.views is then set per view.
    const SegmentSelect* segments = nullptr;
};

struct SchemaResult {
    bool ok = false;
    std::string text;
    // When !ok: the entry the output cannot be planned for, and why; a place of line 0 when the
    // options are what cannot be followed.
    Place place;
    std::string reason;
};

SchemaResult TableSchema(const Layout& layout, const SchemaOptions& options);

}  // namespace tavrel::records
