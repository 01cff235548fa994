#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "records/schema_columns.h"

// A JSON Schema (draft 2020-12) of one JSON Lines record.
namespace tavrel::records {

struct JsonSchemaOptions {
    bool numbersAsStrings = false;  // --json-strings
    bool flat = false;              // keys of tables' elements past the count are left out
};

// The schema: every value may be null (bytes that are no such field); texts with maxLength,
// tables as arrays with minItems and maxItems, numbers with their precision and scale as
// annotations.
std::string JsonSchema(std::string_view title, const std::vector<SchemaNode>& members,
                       const JsonSchemaOptions& options);

}  // namespace tavrel::records
