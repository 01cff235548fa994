#include "records/table_schema.h"

#include "records/json_schema.h"
#include "records/schema_columns.h"
#include "records/spark_schema.h"
#include "records/sql_schema.h"

namespace tavrel::records {

SchemaResult TableSchema(const Layout& layout, const SchemaOptions& options) {
    SchemaResult result;
    // The records' own plan says which columns there are, so a copybook the records refuse
    // is refused here.
    PlanResult planned = MakePlan(layout, options.plan);
    if (!planned.ok) {
        result.place = planned.place;
        result.reason = std::move(planned.reason);
        return result;
    }
    const std::string table = options.table.empty() ? DefaultTableName(layout) : options.table;
    const std::vector<SchemaColumn> columns = CsvColumns(planned.plan, options.floats);
    if (options.dialect == SchemaDialect::kPostgreSql ||
        options.dialect == SchemaDialect::kSqlite) {
        result.text =
            SqlSchema(options.dialect == SchemaDialect::kPostgreSql ? SqlDialect::kPostgreSql
                                                                    : SqlDialect::kSqlite,
                      table, columns);
        result.ok = true;
        return result;
    }
    // Spark and JSON Schema read the JSON Lines: nested unless the records are flat.
    std::vector<SchemaNode> members;
    const bool flat = options.shape != OutputShape::kNested;
    if (flat) {
        for (const SchemaColumn& column : columns) {
            SchemaNode node;
            node.name = column.name;
            node.type = column.type;
            members.push_back(std::move(node));
        }
    } else {
        members = NestedMembers(planned.plan, options.floats);
    }
    if (options.dialect == SchemaDialect::kSpark) {
        result.text = SparkSchema(members);
    } else {
        JsonSchemaOptions json;
        json.numbersAsStrings = options.jsonStrings;
        json.flat = flat;
        result.text = JsonSchema(table, members, json);
    }
    result.ok = true;
    return result;
}

}  // namespace tavrel::records
