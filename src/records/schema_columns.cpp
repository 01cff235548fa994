#include "records/schema_columns.h"

#include <algorithm>

#include "records/csv_writer.h"

namespace tavrel::records {

namespace {

// Decimal digits of 2^bits (bits up to 128; 2^bits is never a power of ten): log10(2) is
// 0.30103 to the precision that matters here.
int DigitsOfPowerOfTwo(int bits) {
    return bits * 30103 / 100000 + 1;
}

// The digits a field's bytes can hold: what the decoder may write, which for a binary is its
// whole width whatever the picture says.
int StoredDigits(const convert::FieldSpec& spec) {
    const int digits = spec.digits;
    switch (spec.usage) {
        case convert::Usage::kPacked:
            return std::max(digits, static_cast<int>(2 * spec.length) - 1);
        case convert::Usage::kBinary:
        case convert::Usage::kNativeBinary: {
            const int bits = static_cast<int>(8 * spec.length) - (spec.isSigned ? 1 : 0);
            return std::max(digits, DigitsOfPowerOfTwo(bits));
        }
        default:
            return digits;
    }
}

ColumnType Decimal(int digits, int scale) {
    // Digits before the point (P positions on the right add some), then after it (P positions
    // on the left add some): 99PPP holds 12000, PPP99 holds 0.00012.
    ColumnType type;
    type.kind = ColumnKind::kDecimal;
    type.scale = std::max(scale, 0);
    type.precision = std::max(std::max(digits - scale, 0) + type.scale, 1);
    return type;
}

}  // namespace

ColumnType TypeOfField(const convert::FieldSpec& spec, convert::FloatFormat floats) {
    ColumnType type;
    switch (spec.usage) {
        case convert::Usage::kText:
        case convert::Usage::kNational:  // two bytes a character: the bytes bound the characters
        case convert::Usage::kDbcs:
            type.kind = ColumnKind::kText;
            type.length = std::max<std::size_t>(spec.length, 1);
            type.escaped = true;
            return type;
        case convert::Usage::kFloat4:
            type.kind =
                floats == convert::FloatFormat::kIeee ? ColumnKind::kFloat4 : ColumnKind::kFloat8;
            return type;
        case convert::Usage::kFloat8:
            type.kind = ColumnKind::kFloat8;
            return type;
        case convert::Usage::kBinary:
        case convert::Usage::kNativeBinary:
            if (spec.scale == 0) {
                // An unsigned field needs the sign bit a signed column spends.
                const std::size_t bits = 8 * spec.length + (spec.isSigned ? 0 : 1);
                if (bits <= 64) {
                    type.kind = ColumnKind::kInteger;
                    type.bits = bits <= 16 ? 16 : bits <= 32 ? 32 : 64;
                    return type;
                }
            }
            return Decimal(StoredDigits(spec), spec.scale);
        case convert::Usage::kDisplay:
        case convert::Usage::kEdited:
        case convert::Usage::kPacked:
            return Decimal(StoredDigits(spec), spec.scale);
    }
    return type;
}

ColumnType TypeOfBytes(const convert::FieldSpec& spec) {
    ColumnType type;
    type.kind = ColumnKind::kText;
    type.length = std::max<std::size_t>(2 * spec.length, 1);
    return type;
}

namespace {

// The nested record's members: the plan's tree, as the JSON Lines writer walks it.
class NestedWalk {
  public:
    NestedWalk(const Plan& plan, convert::FloatFormat floats) : m_plan(plan), m_floats(floats) {}

    std::vector<SchemaNode> Members(const std::vector<std::uint32_t>& nodes) const {
        std::vector<SchemaNode> members;
        for (const std::uint32_t at : nodes) {
            const PlanNode& node = m_plan.nodes[at];
            SchemaNode member;
            member.name = node.name;
            if (node.loop != kNone) {
                const PlannedLoop& loop = m_plan.loops[static_cast<std::size_t>(node.loop)];
                member.array = true;
                member.maxItems = loop.count;
                member.minItems = loop.table == kNone
                                      ? loop.count
                                      : m_plan.tables[static_cast<std::size_t>(loop.table)].min;
            }
            if (!node.elementary) {
                member.object = true;
                member.members = Members(node.members);
                members.push_back(std::move(member));
                continue;
            }
            const convert::FieldSpec& spec = *m_plan.fields[node.field].spec;
            member.type = TypeOfField(spec, m_floats);
            members.push_back(member);
            if (m_plan.debug) {
                member.name = node.debugName;
                member.type = TypeOfBytes(spec);
                members.push_back(std::move(member));
            }
        }
        return members;
    }

  private:
    const Plan& m_plan;
    convert::FloatFormat m_floats;
};

}  // namespace

std::vector<SchemaColumn> CsvColumns(const Plan& plan, convert::FloatFormat floats) {
    std::vector<SchemaColumn> columns;
    for (CsvColumn& column : CsvColumnsOf(plan)) {
        const convert::FieldSpec& spec = *plan.fields[column.field].spec;
        columns.push_back(
            {std::move(column.name), column.debug ? TypeOfBytes(spec) : TypeOfField(spec, floats)});
    }
    return columns;
}

std::vector<SchemaNode> NestedMembers(const Plan& plan, convert::FloatFormat floats) {
    return NestedWalk(plan, floats).Members(plan.top);
}

std::string DefaultTableName(const Layout& layout) {
    std::string name = "RECORD";
    if (!layout.fieldsAtTop && !layout.roots.empty()) {
        name = KeyName(layout.items[static_cast<std::size_t>(layout.roots.front())].name);
    }
    if (name.size() > kLongestName) {
        name.resize(kLongestName);
    }
    return name;
}

std::string QuotedName(std::string_view name, char quote) {
    std::string quoted(1, quote);
    for (const char c : name) {
        quoted += c;
        if (c == quote) {
            quoted += quote;
        }
    }
    quoted += quote;
    return quoted;
}

}  // namespace tavrel::records
