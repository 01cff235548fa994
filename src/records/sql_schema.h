#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "records/schema_columns.h"

// CREATE TABLE for the CSV's columns, in PostgreSQL's or SQLite's types.
namespace tavrel::records {

enum class SqlDialect : std::uint8_t { kPostgreSql, kSqlite };

// The comments that open a definition: what a reader of the columns' types must know.
std::string SqlPreamble(SqlDialect dialect);

// The definition of the table the CSV fills, every name quoted.
std::string SqlTable(SqlDialect dialect, std::string_view table,
                     const std::vector<SchemaColumn>& columns);

}  // namespace tavrel::records
