#include "records/record_plan.h"

#include <algorithm>

#include "records/plan_csv.h"
#include "records/plan_tables.h"
#include "records/segment_select.h"

namespace tavrel::records {

namespace {

// Tables nest at most this deep in a plan (COBOL allows seven).
constexpr std::size_t kDeepestTables = 16;

// Whether the next member of the object being written is its first: known while planning
// unless a table that may hold no element comes before it.
enum class First : std::uint8_t { kYes, kNo, kUnknown };

class Builder {
  public:
    Builder(const Layout& layout, const PlanOptions& options, PlanResult& result)
        : m_layout(layout),
          m_options(options),
          m_result(result),
          m_plan(result.plan),
          m_tables(layout, result.plan.tables) {
        m_fieldOf.assign(layout.items.size(), -1);
    }

    bool Build() {
        m_plan.shape = m_options.shape;
        m_names = MakeFlatNames(m_layout, m_options.debug);
        if (!m_tables.Find(m_result)) {
            return false;
        }
        ViewTables();
        const bool single = m_layout.roots.size() == 1;
        const bool flat = m_options.shape != OutputShape::kNested;
        Push(OpKind::kOpen, '{');
        for (const int root : m_layout.roots) {
            const Item& item = m_layout.items[static_cast<std::size_t>(root)];
            if (single && !item.elementary && !item.occurs) {
                for (const int child : item.children) {
                    flat ? Flat(child) : Member(child);
                }
            } else {
                flat ? Flat(root) : Member(root);
            }
        }
        Push(OpKind::kClose, '}');
        if (m_options.shape == OutputShape::kCsv) {
            MakeCsv(m_plan);
        }
        FoldTexts(m_plan.ops);
        return m_result.reason.empty();
    }

  private:
    bool Refuse(const Item& item, std::string reason) {
        if (m_result.reason.empty()) {
            m_result.place = item.place;
            m_result.reason = std::move(reason);
        }
        return false;
    }

    void Push(OpKind kind, std::uint32_t a = 0, std::uint32_t b = 0) {
        m_plan.ops.push_back(Op{kind, a, b});
        if (kind == OpKind::kOpen) {
            m_first = First::kYes;
        } else if (kind == OpKind::kClose || kind == OpKind::kField || kind == OpKind::kDebug) {
            m_first = First::kNo;
        }
    }

    // Literal text; a key's start is an op of its own, so that the CSV header finds it.
    void Text(const std::string& text, bool keyStart = false) {
        if (keyStart) {
            Push(OpKind::kText, static_cast<std::uint32_t>(m_plan.text.size()),
                 static_cast<std::uint32_t>(text.size()));
            m_plan.ops.back().text = kKeyStart;
        } else if (!m_plan.ops.empty() && m_plan.ops.back().kind == OpKind::kText &&
                   m_plan.ops.back().text != kKeyStart &&
                   m_plan.ops.back().a + m_plan.ops.back().b == m_plan.text.size()) {
            m_plan.ops.back().b += static_cast<std::uint32_t>(text.size());
        } else {
            Push(OpKind::kText, static_cast<std::uint32_t>(m_plan.text.size()),
                 static_cast<std::uint32_t>(text.size()));
        }
        m_plan.text += text;
    }

    // A key: its pieces with the index of the enclosing table at depth i after pieces[i].
    void Key(const std::vector<std::string>& pieces) {
        if (m_first == First::kUnknown) {
            Push(OpKind::kKeyBegin);
        } else {
            Text(m_first == First::kYes ? "\"" : ",\"", true);
        }
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            if (i > 0) {
                Push(OpKind::kIndex, static_cast<std::uint32_t>(i - 1));
            }
            if (!pieces[i].empty()) {
                Text(pieces[i]);
            }
        }
        Text("\":");
    }

    std::uint32_t FieldOf(int index) {
        auto& known = m_fieldOf[static_cast<std::size_t>(index)];
        if (known < 0) {
            const Item& item = m_layout.items[static_cast<std::size_t>(index)];
            PlannedField field;
            field.spec = &item.field;
            field.offset = item.offset;
            field.item = index;
            const std::uint32_t first = m_tables.FirstTableOf(index);
            field.firstTable = first;
            field.tablesBefore = m_tables.TablesBefore(first, item.offset);
            field.namePieces = m_names.value[static_cast<std::size_t>(index)].pieces;
            known = static_cast<int>(m_plan.fields.size());
            m_plan.fields.push_back(std::move(field));
        }
        return static_cast<std::uint32_t>(known);
    }

    std::size_t BeginLoop(const Item& item, int index) {
        m_beforeLoop.push_back(m_first);
        // The body's first member follows the one before the table, then the body's last.
        if (m_first == First::kYes) {
            m_first = First::kUnknown;
        }
        PlannedLoop loop;
        loop.count = item.occursMax;
        loop.stride = item.length;
        loop.table = m_tables.TableOf(index);
        Push(OpKind::kLoop, static_cast<std::uint32_t>(m_plan.loops.size()));
        m_plan.loops.push_back(loop);
        if (++m_depth > kDeepestTables) {
            Refuse(item, "tables nested deeper than " + std::to_string(kDeepestTables));
        }
        return m_plan.ops.size() - 1;
    }

    void EndLoop(std::size_t begin) {
        const First before = m_beforeLoop.back();
        m_beforeLoop.pop_back();
        const PlannedLoop& loop = m_plan.loops[m_plan.ops[begin].a];
        const bool mayBeEmpty =
            (loop.table != kNone && m_plan.tables[static_cast<std::size_t>(loop.table)].min == 0) ||
            m_first != First::kNo;
        if (mayBeEmpty) {
            m_first = before == First::kNo ? First::kNo : First::kUnknown;
        }
        --m_depth;
        m_plan.ops[begin].b = static_cast<std::uint32_t>(m_plan.ops.size());
        Push(OpKind::kEndLoop);
    }

    // A member of a JSON object: its key, then its value or array of values.
    int ViewOf(int index) const {
        return m_options.views.empty() ? kNone : m_options.views[static_cast<std::size_t>(index)];
    }

    // The tables inside a view, which only records of that view size.
    void ViewTables() {
        for (OdoTable& table : m_plan.tables) {
            for (int at = table.item; at != kNone && table.view == kNone;
                 at = m_layout.items[static_cast<std::size_t>(at)].parent) {
                table.view = ViewOf(at);
            }
        }
    }

    // A view's members are written only in records of that view: what follows it may be first.
    std::size_t BeginView(int view) {
        m_beforeView.push_back(m_first);
        Push(OpKind::kView, static_cast<std::uint32_t>(view));
        return m_plan.ops.size() - 1;
    }

    void EndView(std::size_t begin) {
        const First before = m_beforeView.back();
        m_beforeView.pop_back();
        if (before != First::kNo) {
            m_first = First::kUnknown;
        }
        m_plan.ops[begin].b = static_cast<std::uint32_t>(m_plan.ops.size());
        Push(OpKind::kEndView, m_plan.ops[begin].a);
    }

    // An item that is a view is written only in records of that view, one left out never.
    template <class Write>
    void InView(int index, Write write) {
        const int view = ViewOf(index);
        if (view == kLeftOut) {
            return;
        }
        if (view == kNone) {
            write();
            return;
        }
        const std::size_t begin = BeginView(view);
        write();
        EndView(begin);
    }

    void Member(int index) {
        InView(index, [&] { MemberOf(index); });
    }

    void Flat(int index) {
        InView(index, [&] { FlatOf(index); });
    }

    void MemberOf(int index) {
        const Item& item = m_layout.items[static_cast<std::size_t>(index)];
        if (item.filler) {
            // A filler group's named fields stand in its parent; a filler table is left out.
            if (!item.elementary && !item.occurs) {
                for (const int child : item.children) {
                    Member(child);
                }
            }
            return;
        }
        const std::string name = KeyName(item.name);
        for (const bool debug : {false, true}) {
            if (debug && (!m_options.debug || !item.elementary)) {
                break;
            }
            Key({debug ? name + "_debug" : name});
            if (item.occurs) {
                Push(OpKind::kOpen, '[');
                const std::size_t loop = BeginLoop(item, index);
                Push(OpKind::kElement);
                Value(index, debug);
                EndLoop(loop);
                Push(OpKind::kClose, ']');
            } else {
                Value(index, debug);
            }
        }
    }

    void Value(int index, bool debug) {
        const Item& item = m_layout.items[static_cast<std::size_t>(index)];
        if (item.elementary) {
            Push(debug ? OpKind::kDebug : OpKind::kField, FieldOf(index));
            return;
        }
        Push(OpKind::kOpen, '{');
        for (const int child : item.children) {
            Member(child);
        }
        Push(OpKind::kClose, '}');
    }

    // A member of the flat object: its key is its whole path, named by the flat names.
    void FlatOf(int index) {
        const Item& item = m_layout.items[static_cast<std::size_t>(index)];
        if (item.filler) {
            if (!item.elementary && !item.occurs) {
                for (const int child : item.children) {
                    Flat(child);
                }
            }
            return;
        }
        std::size_t loop = 0;
        if (item.occurs) {
            loop = BeginLoop(item, index);
        }
        if (item.elementary) {
            const auto at = static_cast<std::size_t>(index);
            Key(m_names.value[at].pieces);
            Push(OpKind::kField, FieldOf(index));
            if (m_options.debug) {
                Key(m_names.debug[at].pieces);
                Push(OpKind::kDebug, FieldOf(index));
            }
        } else {
            for (const int child : item.children) {
                Flat(child);
            }
        }
        if (item.occurs) {
            EndLoop(loop);
        }
    }

    const Layout& m_layout;
    PlanOptions m_options;
    PlanResult& m_result;
    Plan& m_plan;
    PlanTables m_tables;
    FlatNames m_names;
    std::vector<int> m_fieldOf;
    std::size_t m_depth = 0;
    First m_first = First::kYes;
    std::vector<First> m_beforeLoop;
    std::vector<First> m_beforeView;
};

}  // namespace

PlanResult MakePlan(const Layout& layout, const PlanOptions& options) {
    PlanResult result;
    Builder builder(layout, options, result);
    result.ok = builder.Build();
    return result;
}

}  // namespace tavrel::records
