/*
 * Builds the JSON Schema text of one record by turning the tree of schema nodes into nested object
 * and array schemas. JsonSchema writes the header with $schema and the title, has Writer render
 * the record's members as one object, and splices that object's contents into the header's braces.
 * Writer's Object and Node call each other for groups and tables, and Value maps a column kind to
 * a nullable type, with numbers typed as strings when the options ask for that.
 */
#include "records/json_schema.h"

#include "records/value_text.h"

namespace tavrel::records {

namespace {

class Writer {
  public:
    explicit Writer(const JsonSchemaOptions& options) : m_options(options) {}

    void Object(const std::vector<SchemaNode>& members, std::string& out) const {
        out += R"({"type":"object","properties":{)";
        std::string required;
        for (const SchemaNode& node : members) {
            // required stays empty only until the first member is written, so its emptiness
            // decides whether a comma goes before the next key in both lists.
            const bool first = required.empty();
            out += first ? "\"" : ",\"";
            AppendJsonText(out, node.name);
            out += "\":";
            Node(node, out);
            required += first ? "\"" : ",\"";
            AppendJsonText(required, node.name);
            required += '"';
        }
        out += '}';
        // A flat record leaves out the keys of the elements its tables lack.
        if (!m_options.flat && !required.empty()) {
            out += ",\"required\":[" + required + "]";
        }
        out += R"(,"additionalProperties":false})";
    }

  private:
    void Node(const SchemaNode& node, std::string& out) const {
        // A table wraps the schema of one element in an array schema whose items key takes it; the
        // brace appended after the element closes that wrapper.
        if (node.array) {
            out += R"({"type":"array","minItems":)" + std::to_string(node.minItems) +
                   ",\"maxItems\":" + std::to_string(node.maxItems) + ",\"items\":";
        }
        if (node.object) {
            Object(node.members, out);
        } else {
            Value(node.type, out);
        }
        if (node.array) {
            out += '}';
        }
    }

    void Value(const ColumnType& type, std::string& out) const {
        const bool strings = m_options.numbersAsStrings;
        switch (type.kind) {
            case ColumnKind::kText:
                out +=
                    R"({"type":["string","null"],"maxLength":)" + std::to_string(type.length) + "}";
                return;
            case ColumnKind::kDecimal:
                out += strings ? R"({"type":["string","null"])" : R"({"type":["number","null"])";
                out += ",\"precision\":" + std::to_string(type.precision) +
                       ",\"scale\":" + std::to_string(type.scale) + "}";
                return;
            case ColumnKind::kInteger:
                out += strings ? R"({"type":["string","null"])" : R"({"type":["integer","null"])";
                // The width comes from the column's bits: 32 gives "int32".
                out += ",\"format\":\"int" + std::to_string(type.bits) + "\"}";
                return;
            case ColumnKind::kFloat4:
            case ColumnKind::kFloat8:
                out += strings ? R"({"type":["string","null"])" : R"({"type":["number","null"])";
                out += type.kind == ColumnKind::kFloat4 ? R"(,"format":"float"})"
                                                        : R"(,"format":"double"})";
                return;
        }
    }

    const JsonSchemaOptions& m_options;
};

}  // namespace

std::string JsonSchema(std::string_view title, const std::vector<SchemaNode>& members,
                       const JsonSchemaOptions& options) {
    std::string out = R"({"$schema":"https://json-schema.org/draft/2020-12/schema","title":")";
    AppendJsonText(out, title);
    out += "\",";
    std::string body;
    Writer(options).Object(members, body);
    // Dropping the first character removes the object's opening brace, so "type" continues after
    // the title's comma, and the object's closing brace closes the whole schema.
    out += body.substr(1);  // the record's object, in the same braces as $schema
    out += '\n';
    return out;
}

}  // namespace tavrel::records
