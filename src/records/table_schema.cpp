#include "records/table_schema.h"

#include "records/json_schema.h"
#include "records/schema_columns.h"
#include "records/segment_select.h"
#include "records/spark_schema.h"
#include "records/sql_schema.h"

namespace tavrel::records {

namespace {

bool IsSql(SchemaDialect dialect) {
    return dialect == SchemaDialect::kPostgreSql || dialect == SchemaDialect::kSqlite;
}

SqlDialect SqlOf(SchemaDialect dialect) {
    return dialect == SchemaDialect::kPostgreSql ? SqlDialect::kPostgreSql : SqlDialect::kSqlite;
}

// One table: the records a plan with these views writes. SQL's preamble is the caller's.
SchemaResult OneTable(const Layout& layout, const SchemaOptions& options,
                      const PlanOptions& planOptions, const std::string& table) {
    SchemaResult result;
    // The records' own plan says which columns there are, so a copybook the records refuse
    // is refused here.
    PlanResult planned = MakePlan(layout, planOptions);
    if (!planned.ok) {
        result.place = planned.place;
        result.reason = std::move(planned.reason);
        return result;
    }
    const std::vector<SchemaColumn> columns = CsvColumns(planned.plan, options.floats);
    result.ok = true;
    if (IsSql(options.dialect)) {
        result.text = SqlTable(SqlOf(options.dialect), table, columns);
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
    return result;
}

// A table for each view written, named by the view's key (the key its object has in the JSON
// Lines), after --table and `_` when it is given. The plan of a view leaves the other views
// out, as --only-segment VIEW does, so the table's columns are those of that run's CSV.
SchemaResult TablePerView(const Layout& layout, const SchemaOptions& options,
                          const SegmentSelect& segments) {
    SchemaResult result;
    std::vector<int> written;
    std::vector<std::string> names;
    const FlatNames keys = MakeFlatNames(layout, false);
    for (std::size_t view = 0; view < segments.Views().size(); ++view) {
        if (!segments.Written(static_cast<int>(view))) {
            continue;
        }
        written.push_back(static_cast<int>(view));
        const auto item = static_cast<std::size_t>(segments.Views()[view]);
        names.push_back(options.table.empty() ? keys.member[item]
                                              : options.table + "_" + keys.member[item]);
    }
    if (written.empty()) {
        result.reason = "no view is written: name the views with --segment";
        return result;
    }
    if (!IsSql(options.dialect) && written.size() > 1) {
        result.reason = "a Spark DDL or a JSON Schema describes the records of one view, and " +
                        std::to_string(written.size()) +
                        " are written: choose one with --only-segment";
        return result;
    }
    names = UniqueNames(names);
    if (IsSql(options.dialect)) {
        result.text = SqlPreamble(SqlOf(options.dialect));
    }
    for (std::size_t i = 0; i < written.size(); ++i) {
        PlanOptions plan = options.plan;
        plan.views = segments.ItemViews();
        for (int& view : plan.views) {
            if (view >= 0 && view != written[i]) {
                view = kLeftOut;
            }
        }
        SchemaResult table = OneTable(layout, options, plan, names[i]);
        if (!table.ok) {
            return table;
        }
        result.text += i > 0 ? "\n" : "";
        result.text += table.text;
    }
    result.ok = true;
    return result;
}

}  // namespace

SchemaResult TableSchema(const Layout& layout, const SchemaOptions& options) {
    if (options.segments != nullptr && options.segments->Active()) {
        return TablePerView(layout, options, *options.segments);
    }
    const std::string table = options.table.empty() ? DefaultTableName(layout) : options.table;
    SchemaResult result = OneTable(layout, options, options.plan, table);
    if (result.ok && IsSql(options.dialect)) {
        result.text = SqlPreamble(SqlOf(options.dialect)) + result.text;
    }
    return result;
}

}  // namespace tavrel::records
