#include "records/layout_table.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace tavrel::records {
namespace {

using convert::Usage;

// A run of one symbol as a picture writes it: "99", "9(7)".
std::string Run(char symbol, std::size_t count) {
    if (count == 0) {
        return {};
    }
    if (count <= 2) {
        return std::string(count, symbol);
    }
    return std::string(1, symbol) + "(" + std::to_string(count) + ")";
}

// An edited picture from the runs the copybook's picture reader kept. Each run is written as
// Run writes it, whatever the copybook's spelling (9999 and 9(2)99 both show as 9(4)): the table
// has always shown a picture that way, and a user holds it against the copybook by its meaning.
std::string EditedPicture(const std::vector<convert::PictureRun>& runs) {
    std::string out;
    for (const convert::PictureRun& run : runs) {
        if (run.symbol == 'C' || run.symbol == 'D') {
            for (std::uint32_t n = 0; n < run.count; ++n) {
                out += run.symbol == 'C' ? "CR" : "DB";
            }
        } else {
            out += Run(run.symbol, run.count);
        }
    }
    return out;
}

std::string NumericPicture(const convert::FieldSpec& field) {
    const std::size_t digits = field.digits;
    std::string out = field.isSigned ? "S" : "";
    if (field.scale < 0) {
        return out + Run('9', digits) + Run('P', static_cast<std::size_t>(-field.scale));
    }
    const auto scale = static_cast<std::size_t>(field.scale);
    if (scale > digits) {
        return out + "V" + Run('P', scale - digits) + Run('9', digits);
    }
    out += Run('9', digits - scale);
    return scale > 0 ? out + "V" + Run('9', scale) : out;
}

std::string SignClause(const convert::FieldSpec& field) {
    if (!field.isSigned ||
        (field.signPlace == convert::SignPlace::kTrailing && !field.signSeparate)) {
        return {};
    }
    std::string out =
        field.signPlace == convert::SignPlace::kLeading ? " SIGN LEADING" : " SIGN TRAILING";
    return field.signSeparate ? out + " SEPARATE" : out;
}

std::string Shown(const std::string& name) {
    std::string out = name;
    std::replace(out.begin(), out.end(), '-', '_');
    return out;
}

std::string Padded(std::string text, std::size_t width, bool right) {
    if (text.size() >= width) {
        return text;
    }
    const std::string pad(width - text.size(), ' ');
    return right ? pad + text : text + pad;
}

}  // namespace

std::string FieldTypeText(const convert::FieldSpec& field) {
    switch (field.usage) {
        case Usage::kText:
            return Run('X', field.length);
        case Usage::kNational:
            return Run('N', field.length / 2);
        case Usage::kDbcs:
            return Run('G', field.length / 2);
        case Usage::kFloat4:
            return "COMP-1";
        case Usage::kFloat8:
            return "COMP-2";
        case Usage::kEdited: {
            const auto& runs = field.picture;
            const bool shown = std::any_of(runs.begin(), runs.end(), [](const auto& run) {
                return run.symbol == '+' || run.symbol == '-' || run.symbol == 'C' ||
                       run.symbol == 'D';
            });
            const bool hasS = !runs.empty() && runs.front().symbol == 'S';
            const std::string sign = field.isSigned && !shown && !hasS ? "S" : "";
            return sign + EditedPicture(runs) + SignClause(field);
        }
        case Usage::kDisplay:
            return NumericPicture(field) + SignClause(field);
        case Usage::kPacked:
            return NumericPicture(field) + " COMP-3";
        case Usage::kBinary:
            return NumericPicture(field) + " COMP";
        case Usage::kNativeBinary:
            return NumericPicture(field) + " COMP-5";
    }
    return {};
}

namespace {

struct Row {
    std::string name, offset, length, occurs, type;
};

std::string LevelText(int level) {
    std::string text = std::to_string(level);
    text.insert(0, text.size() < 2 ? 1 : 0, '0');
    return text;
}

Row SlackRow(std::size_t depth, int level, std::size_t offset, std::size_t length) {
    return {std::string(2 * depth, ' ') + LevelText(level) + " (slack)",
            std::to_string(offset + 1),
            std::to_string(length),
            {},
            "slack bytes"};
}

Row ItemRow(const Layout& layout, const Item& item, std::size_t depth) {
    Row row;
    row.name = std::string(2 * depth, ' ') + LevelText(item.level) + " " + Shown(item.name);
    row.offset = std::to_string(item.offset + 1);
    row.length = std::to_string(item.length);
    if (item.occurs) {
        row.occurs = item.occursMin == item.occursMax ? "x " + std::to_string(item.occursMax)
                                                      : "x " + std::to_string(item.occursMin) +
                                                            " to " + std::to_string(item.occursMax);
        if (item.dependingOn != kNone) {
            row.occurs +=
                " on " + Shown(layout.items[static_cast<std::size_t>(item.dependingOn)].name);
        }
    }
    row.type = item.elementary ? FieldTypeText(item.field) : "group";
    if (item.redefines != kNone) {
        row.type +=
            ", redefines " + Shown(layout.items[static_cast<std::size_t>(item.redefines)].name);
    }
    return row;
}

// The item's rows, its items' and its slack bytes', in the order they lie in the record.
void AddRows(const Layout& layout, int index, std::size_t depth, std::vector<Row>& rows) {
    const Item& item = layout.items[static_cast<std::size_t>(index)];
    if (item.slackBefore > 0) {
        rows.push_back(
            SlackRow(depth, item.level, item.offset - item.slackBefore, item.slackBefore));
    }
    rows.push_back(ItemRow(layout, item, depth));
    for (const int child : item.children) {
        AddRows(layout, child, depth + 1, rows);
    }
    if (item.slackAfter > 0) {
        const int level = item.children.empty()
                              ? item.level
                              : layout.items[static_cast<std::size_t>(item.children.front())].level;
        rows.push_back(SlackRow(depth + 1, level, item.offset + item.length - item.slackAfter,
                                item.slackAfter));
    }
}

}  // namespace

std::string LayoutTable(const Layout& layout) {
    std::vector<Row> rows;
    rows.push_back({"Level name", "Offset", "Length", "Occurs", "Type"});
    for (const int root : layout.roots) {
        AddRows(layout, root, 0, rows);
    }
    std::size_t widths[4] = {0, 0, 0, 0};
    for (const Row& row : rows) {
        widths[0] = std::max(widths[0], row.name.size());
        widths[1] = std::max(widths[1], row.offset.size());
        widths[2] = std::max(widths[2], row.length.size());
        widths[3] = std::max(widths[3], row.occurs.size());
    }
    std::string out;
    for (const Row& row : rows) {
        std::string line = Padded(row.name, widths[0], false) + "  " +
                           Padded(row.offset, widths[1], true) + "  " +
                           Padded(row.length, widths[2], true) + "  " +
                           Padded(row.occurs, widths[3], false) + "  " + row.type;
        line.erase(line.find_last_not_of(' ') + 1);
        out += line + "\n";
    }
    out += "Record length: " + std::to_string(layout.recordLength) + " bytes";
    if (layout.variable) {
        out += " at the largest counts (OCCURS DEPENDING ON varies it)";
    }
    if (!layout.fieldsAtTop && layout.roots.size() > 1) {
        out += "; the " + std::to_string(layout.roots.size()) +
               " records share one area, the longest counts";
    }
    return out + "\n";
}

}  // namespace tavrel::records
