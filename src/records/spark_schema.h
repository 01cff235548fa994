#pragma once

#include <string>
#include <vector>

#include "records/schema_columns.h"

// A DDL string for spark.read.schema(…): the JSON Lines record's members with exact decimals.
namespace tavrel::records {

// The members as Spark column definitions on one line: `NAME` DECIMAL(p,s), groups as STRUCT,
// tables as ARRAY.
std::string SparkSchema(const std::vector<SchemaNode>& members);

}  // namespace tavrel::records
