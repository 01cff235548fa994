#include "records/schema_columns.h"

#include <algorithm>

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

std::vector<SchemaColumn> CsvColumns(const Plan& plan, convert::FloatFormat floats) {
    std::vector<SchemaColumn> columns;
    // The types in the order of the row, every table at its largest count.
    std::vector<std::size_t> loopStarts;
    std::vector<std::uint32_t> done;
    for (std::size_t i = 0; i < plan.ops.size(); ++i) {
        const Op& op = plan.ops[i];
        if (op.kind == OpKind::kField || op.kind == OpKind::kDebug) {
            const convert::FieldSpec& spec = *plan.fields[op.a].spec;
            columns.push_back(
                {{}, op.kind == OpKind::kField ? TypeOfField(spec, floats) : TypeOfBytes(spec)});
        } else if (op.kind == OpKind::kLoop) {
            if (plan.loops[op.a].count == 0) {
                i = op.b;
                continue;
            }
            loopStarts.push_back(i);
            done.push_back(1);
        } else if (op.kind == OpKind::kEndLoop && !loopStarts.empty()) {
            const Op& loop = plan.ops[loopStarts.back()];
            if (done.back() < plan.loops[loop.a].count) {
                ++done.back();
                i = loopStarts.back();
            } else {
                loopStarts.pop_back();
                done.pop_back();
            }
        }
    }
    // The names: the header's cells, which hold no comma (names are letters, digits and _).
    std::size_t at = 0;
    for (SchemaColumn& column : columns) {
        const std::size_t end = plan.header.find_first_of(",\n", at);
        if (end == std::string::npos) {
            break;
        }
        column.name = plan.header.substr(at, end - at);
        at = end + 1;
    }
    return columns;
}

namespace {

class NestedWalk {
  public:
    NestedWalk(const Layout& layout, bool debug, convert::FloatFormat floats)
        : m_layout(layout), m_debug(debug), m_floats(floats) {}

    std::vector<SchemaNode> Run() const {
        std::vector<SchemaNode> members;
        const bool single = m_layout.roots.size() == 1;
        for (const int root : m_layout.roots) {
            const Item& item = m_layout.items[static_cast<std::size_t>(root)];
            if (single && !item.elementary && !item.occurs) {
                for (const int child : item.children) {
                    Member(child, members);
                }
            } else {
                Member(root, members);
            }
        }
        return members;
    }

  private:
    void Member(int index, std::vector<SchemaNode>& members) const {
        const Item& item = m_layout.items[static_cast<std::size_t>(index)];
        if (item.filler) {
            // A filler group's named fields stand in its parent; a filler table is left out.
            if (!item.elementary && !item.occurs) {
                for (const int child : item.children) {
                    Member(child, members);
                }
            }
            return;
        }
        SchemaNode node;
        node.name = KeyName(item.name);
        node.array = item.occurs;
        node.minItems = item.occursMin;
        node.maxItems = item.occursMax;
        if (item.elementary) {
            node.type = TypeOfField(item.field, m_floats);
            members.push_back(node);
            if (m_debug) {
                node.name += "_debug";
                node.type = TypeOfBytes(item.field);
                members.push_back(node);
            }
            return;
        }
        node.object = true;
        for (const int child : item.children) {
            Member(child, node.members);
        }
        members.push_back(std::move(node));
    }

    const Layout& m_layout;
    bool m_debug;
    convert::FloatFormat m_floats;
};

}  // namespace

std::vector<SchemaNode> NestedMembers(const Layout& layout, bool debug,
                                      convert::FloatFormat floats) {
    return NestedWalk(layout, debug, floats).Run();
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
