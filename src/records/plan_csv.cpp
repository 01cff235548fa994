#include "records/plan_csv.h"

#include <string>
#include <string_view>

namespace tavrel::records {

// The header row from the flat keys at the largest counts, and the row's ops without keys.
void MakeCsv(Plan& plan) {
    const auto commaAt = static_cast<std::uint32_t>(plan.text.size());
    plan.text += ',';
    std::vector<std::uint32_t> indexes;
    std::vector<std::size_t> starts;
    std::string& header = plan.header;
    bool first = true;
    for (std::size_t i = 0; i < plan.ops.size(); ++i) {
        const Op& op = plan.ops[i];
        switch (op.kind) {
            case OpKind::kKeyBegin:
                header += first ? "" : ",";
                first = false;
                break;
            case OpKind::kText: {
                // Keys are written with their JSON quotes and colon.
                std::string_view text(plan.text.data() + op.a, op.b);
                if (op.text == kKeyStart) {
                    text.remove_prefix(text.front() == ',' ? 2 : 1);
                    header += first ? "" : ",";
                    first = false;
                }
                if (text.ends_with("\":")) {
                    text.remove_suffix(2);
                }
                header += text;
                break;
            }
            case OpKind::kIndex:
                header += std::to_string(indexes[op.a]);
                break;
            case OpKind::kLoop:
                indexes.push_back(1);
                starts.push_back(i);
                break;
            case OpKind::kEndLoop:
                if (indexes.back() < plan.loops[plan.ops[starts.back()].a].count) {
                    ++indexes.back();
                    i = starts.back();
                } else {
                    indexes.pop_back();
                    starts.pop_back();
                }
                break;
            default:
                break;
        }
    }
    header += '\n';
    // A row: the walk runs every table to its largest count, so every cell but the first
    // follows a comma; the first needs one when a table repeats it.
    std::vector<Op> row;
    std::vector<std::size_t> open;
    bool firstCell = true;
    for (const Op& op : plan.ops) {
        switch (op.kind) {
            case OpKind::kText:
                if (op.text != kKeyStart) {
                    continue;
                }
                [[fallthrough]];
            case OpKind::kKeyBegin:
                if (firstCell && !open.empty()) {
                    row.push_back(Op{OpKind::kElement});
                } else if (!firstCell) {
                    row.push_back(Op{OpKind::kText, commaAt, 1});
                }
                firstCell = false;
                continue;
            case OpKind::kIndex:
            case OpKind::kOpen:
            case OpKind::kClose:
                continue;
            case OpKind::kLoop:
            case OpKind::kView:
                open.push_back(row.size());
                break;
            case OpKind::kEndLoop:
            case OpKind::kEndView:
                row[open.back()].b = static_cast<std::uint32_t>(row.size());
                open.pop_back();
                break;
            default:
                break;
        }
        row.push_back(op);
    }
    plan.ops = std::move(row);
}

// A text followed by a value becomes the value's own prefix: one step less per field.
void FoldTexts(std::vector<Op>& ops) {
    std::vector<Op> folded;
    std::vector<std::size_t> open;
    folded.reserve(ops.size());
    for (std::size_t i = 0; i < ops.size(); ++i) {
        Op op = ops[i];
        // A key's start and its name lie side by side in the text.
        while (op.kind == OpKind::kText && i + 1 < ops.size() && ops[i + 1].kind == OpKind::kText &&
               ops[i + 1].a == op.a + op.b) {
            op.b += ops[++i].b;
        }
        if (op.kind == OpKind::kText && i + 1 < ops.size() &&
            (ops[i + 1].kind == OpKind::kField || ops[i + 1].kind == OpKind::kDebug)) {
            Op field = ops[++i];
            field.text = op.a;
            field.textLength = op.b;
            folded.push_back(field);
            continue;
        }
        if (op.kind == OpKind::kLoop || op.kind == OpKind::kView) {
            open.push_back(folded.size());
        } else if (op.kind == OpKind::kEndLoop || op.kind == OpKind::kEndView) {
            folded[open.back()].b = static_cast<std::uint32_t>(folded.size());
            open.pop_back();
        }
        folded.push_back(op);
    }
    ops = std::move(folded);
}

}  // namespace tavrel::records
