/*
 * Builds a Spark DDL string from schema nodes. The three helpers recurse: struct members go
 * through Members, which calls NodeType for each member, which maps value columns through
 * ValueType.
 */
#include "records/spark_schema.h"

namespace tavrel::records {

namespace {

// Spark's decimals end at 38 digits; a longer one is read as the number's text, which a
// STRING column keeps as written.
constexpr int kLongestSparkDecimal = 38;

std::string ValueType(const ColumnType& type) {
    switch (type.kind) {
        case ColumnKind::kText:
            return "STRING";
        case ColumnKind::kDecimal:
            // A precision of 39 or more becomes STRING, for example a DECIMAL with 40 digits.
            if (type.precision > kLongestSparkDecimal) {
                return "STRING";
            }
            return "DECIMAL(" + std::to_string(type.precision) + "," + std::to_string(type.scale) +
                   ")";
        case ColumnKind::kInteger:
            // Any bit count other than 16 or 32 becomes BIGINT.
            return type.bits == 16 ? "SMALLINT" : type.bits == 32 ? "INT" : "BIGINT";
        case ColumnKind::kFloat4:
            return "FLOAT";
        case ColumnKind::kFloat8:
            return "DOUBLE";
    }
    return "STRING";
}

// Declared ahead of NodeType because the two functions call each other.
std::string Members(const std::vector<SchemaNode>& members, std::string_view colon);

std::string NodeType(const SchemaNode& node) {
    // Members inside a STRUCT take ": " between name and type; the top level takes " ". For
    // example: `A` DECIMAL(5,2), `G` STRUCT<`B`: INT>.
    std::string type =
        node.object ? "STRUCT<" + Members(node.members, ": ") + ">" : ValueType(node.type);
    // A table wraps its value or struct type, so a table of groups becomes ARRAY<STRUCT<…>>.
    return node.array ? "ARRAY<" + type + ">" : type;
}

std::string Members(const std::vector<SchemaNode>& members, std::string_view colon) {
    std::string out;
    for (const SchemaNode& node : members) {
        out += out.empty() ? "" : ", ";
        out += QuotedName(node.name, '`');
        out += colon;
        out += NodeType(node);
    }
    return out;
}

}  // namespace

std::string SparkSchema(const std::vector<SchemaNode>& members) {
    return Members(members, " ") + "\n";
}

}  // namespace tavrel::records
