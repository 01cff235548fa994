#include "records/sql_schema.h"

#include "records/value_text.h"

namespace tavrel::records {

namespace {

// The characters of the longest CSV cell of a text (less its quotes).
std::string VarcharType(const ColumnType& type) {
    const std::size_t cell = type.escaped ? EscapedTextBound(type.length) - 2 : type.length;
    return "VARCHAR(" + std::to_string(cell) + ")";
}

std::string NumericType(const ColumnType& type) {
    return "NUMERIC(" + std::to_string(type.precision) + "," + std::to_string(type.scale) + ")";
}

// PostgreSQL keeps every kind exactly in a type of its own.
std::string PostgreSqlType(const ColumnType& type) {
    switch (type.kind) {
        case ColumnKind::kText:
            return VarcharType(type);
        case ColumnKind::kDecimal:
            // Beyond NUMERIC's largest declared precision the column takes any number.
            return type.precision <= 1000 ? NumericType(type) : "NUMERIC";
        case ColumnKind::kInteger:
            return type.bits == 16 ? "SMALLINT" : type.bits == 32 ? "INTEGER" : "BIGINT";
        case ColumnKind::kFloat4:
            return "REAL";
        case ColumnKind::kFloat8:
            return "DOUBLE PRECISION";
    }
    return "TEXT";
}

// SQLite's affinities: a NUMERIC or REAL column would turn 123.45 into an 8-byte float, so an
// exact decimal stays the text written, its declared type beside it in a comment.
std::string SqliteType(const ColumnType& type, std::string& comment) {
    switch (type.kind) {
        case ColumnKind::kText:
            comment = VarcharType(type);
            return "TEXT";
        case ColumnKind::kDecimal:
            comment = NumericType(type);
            return "TEXT";
        case ColumnKind::kInteger:
            return "INTEGER";
        case ColumnKind::kFloat4:
        case ColumnKind::kFloat8:
            return "REAL";
    }
    return "TEXT";
}

}  // namespace

std::string SqlPreamble(SqlDialect dialect) {
    std::string out =
        "-- Text columns hold six characters a byte: a control code in a text is written as its\n"
        "-- JSON escape (\\u0085), as PostgreSQL's text holds no NUL and a row stays one line.\n";
    if (dialect == SqlDialect::kSqlite) {
        out +=
            "-- Exact decimals are TEXT, as written: SQLite's NUMERIC and REAL would keep them\n"
            "-- as 8-byte floats. Its .import reads an empty cell as an empty text, which in a\n"
            "-- column of numbers can only be a null: the trigger makes it one.\n";
    }
    return out;
}

std::string SqlTable(SqlDialect dialect, std::string_view table,
                     const std::vector<SchemaColumn>& columns) {
    const bool sqlite = dialect == SqlDialect::kSqlite;
    const std::string quotedTable = QuotedName(table, '"');
    std::string out = "CREATE TABLE " + quotedTable + " (";
    std::string numbers;  // SQLite: the columns whose empty texts are nulls
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const SchemaColumn& column = columns[i];
        const std::string name = QuotedName(column.name, '"');
        std::string comment;
        out += "\n    " + name + " " +
               (sqlite ? SqliteType(column.type, comment) : PostgreSqlType(column.type));
        if (i + 1 < columns.size()) {
            out += ',';
        }
        if (!comment.empty()) {
            out += " -- " + comment;  // after the comma, as it ends the line
        }
        if (sqlite && column.type.kind != ColumnKind::kText) {
            numbers += numbers.empty() ? "\n        " : ",\n        ";
            numbers += name;
            numbers += " = NULLIF(";
            numbers += name;
            numbers += ", '')";
        }
    }
    out += "\n);\n";
    if (sqlite && !numbers.empty()) {
        out += "CREATE TRIGGER " + QuotedName(std::string(table) + "_nulls", '"') +
               " AFTER INSERT ON " + quotedTable + " BEGIN\n    UPDATE " + quotedTable + " SET" +
               numbers + "\n    WHERE rowid = NEW.rowid;\nEND;\n";
    }
    return out;
}

}  // namespace tavrel::records
