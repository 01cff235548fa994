#include "records/line_program.h"

namespace tavrel::records {

void AddText(LineProgram& program, std::string_view text) {
    std::vector<Op>& ops = program.ops;
    if (!ops.empty() && ops.back().kind == OpKind::kText &&
        ops.back().a + ops.back().b == program.text.size()) {
        ops.back().b += static_cast<std::uint32_t>(text.size());
    } else {
        ops.push_back(Op{OpKind::kText, static_cast<std::uint32_t>(program.text.size()),
                         static_cast<std::uint32_t>(text.size())});
    }
    program.text += text;
}

void LinkLoops(std::vector<Op>& ops) {
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < ops.size(); ++i) {
        const OpKind kind = ops[i].kind;
        if (kind == OpKind::kLoop || kind == OpKind::kView || kind == OpKind::kTable) {
            open.push_back(i);
        } else if (kind == OpKind::kEndLoop || kind == OpKind::kEndView ||
                   kind == OpKind::kEndTable) {
            ops[open.back()].b = static_cast<std::uint32_t>(i);
            open.pop_back();
        }
    }
}

void FoldTexts(std::vector<Op>& ops) {
    std::vector<Op> folded;
    folded.reserve(ops.size());
    for (std::size_t i = 0; i < ops.size(); ++i) {
        Op op = ops[i];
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
        folded.push_back(op);
    }
    LinkLoops(folded);
    ops = std::move(folded);
}

}  // namespace tavrel::records
