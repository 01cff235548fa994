/*
 * Turns a layout into a Plan by walking its items depth first from the top items, appending a node
 * for each shown item, and a field or loop entry, to the plan's flat vectors as it goes. Builder
 * holds the result by reference, so the plan is filled in place and MakePlan only reports whether
 * a reason was set. Views are first given to the counter-sized tables, then the tree is built; the
 * first refusal is kept and later ones are dropped.
 */
#include "records/record_plan.h"

#include "records/segment_select.h"

namespace tavrel::records {

namespace {

// Tables nest at most this deep in a plan (COBOL allows seven).
constexpr std::size_t kDeepestTables = 16;

class Builder {
  public:
    Builder(const Layout& layout, const PlanOptions& options, PlanResult& result)
        : m_layout(layout),
          m_result(result),
          m_plan(result.plan),
          m_tables(layout, result.plan.tables) {
        m_plan.debug = options.debug;
        m_views = options.views;
        m_plan.names = MakeFlatNames(layout, options.debug);
    }

    bool Build() {
        ViewTables();
        for (const int top : TopItems(m_layout)) {
            Member(top, m_plan.top);
        }
        return m_result.reason.empty();
    }

  private:
    // Keeps the first reason and its place only, and always returns false so a caller can return
    // it directly.
    bool Refuse(const Item& item, std::string reason) {
        if (m_result.reason.empty()) {
            m_result.place = item.place;
            m_result.reason = std::move(reason);
        }
        return false;
    }

    // With no views given every item counts as kNone; otherwise views needs an entry for every
    // item index.
    int ViewOf(int index) const {
        return m_views.empty() ? kNone : m_views[static_cast<std::size_t>(index)];
    }

    // The tables inside a view, which only records of that view size.
    void ViewTables() {
        for (OdoTable& table : m_plan.tables) {
            // Climbs from the table's item through its parents until one has a view or the top is
            // passed, so the nearest enclosing view wins.
            for (int at = table.item; at != kNone && table.view == kNone;
                 at = m_layout.items[static_cast<std::size_t>(at)].parent) {
                table.view = ViewOf(at);
            }
        }
    }

    // The item as a member of its group (members): a node, or its own members when it is a
    // filler group; nothing when it is a view no record is written with.
    void Member(int index, std::vector<std::uint32_t>& members) {
        const Item& item = m_layout.items[static_cast<std::size_t>(index)];
        // A left-out view drops the item and everything below it.
        if (ViewOf(index) == kLeftOut) {
            return;
        }
        if (item.filler) {
            // A filler group that is not a table hands its children to the parent's members; an
            // elementary filler or a filler table gives nothing.
            if (!item.elementary && !item.occurs) {
                for (const int child : item.children) {
                    Member(child, members);
                }
            }
            return;
        }
        // The node is addressed by index, not by reference, because the recursion below appends
        // nodes and may reallocate the vector.
        const auto at = static_cast<std::uint32_t>(m_plan.nodes.size());
        members.push_back(at);
        m_plan.nodes.emplace_back();
        m_plan.nodes[at].name = m_plan.names.member[static_cast<std::size_t>(index)];
        if (m_plan.debug && item.elementary) {
            m_plan.nodes[at].debugName = m_plan.names.memberDebug[static_cast<std::size_t>(index)];
        }
        m_plan.nodes[at].item = index;
        m_plan.nodes[at].elementary = item.elementary;
        m_plan.nodes[at].view = ViewOf(index);
        if (item.occurs) {
            m_plan.nodes[at].loop = static_cast<int>(m_plan.loops.size());
            PlannedLoop loop;
            loop.count = item.occursMax;
            loop.stride = item.length;
            loop.table = m_tables.TableOf(index);
            m_plan.loops.push_back(loop);
            // Depth counts the tables open on the current path; past the limit the walk goes on,
            // and Build fails through the reason.
            if (++m_depth > kDeepestTables) {
                Refuse(item, "tables nested deeper than " + std::to_string(kDeepestTables));
            }
        }
        if (item.elementary) {
            PlannedField field;
            field.spec = &item.field;
            field.offset = item.offset;
            field.item = index;
            field.firstTable = m_tables.FirstTableOf(index);
            field.tablesBefore = m_tables.TablesBefore(field.firstTable, item.offset);
            m_plan.nodes[at].field = static_cast<std::uint32_t>(m_plan.fields.size());
            m_plan.fields.push_back(field);
        } else {
            // Children collect in a local vector and are moved in afterwards, since nodes may
            // reallocate while they are built.
            std::vector<std::uint32_t> below;
            for (const int child : item.children) {
                Member(child, below);
            }
            m_plan.nodes[at].members = std::move(below);
        }
        if (item.occurs) {
            --m_depth;
        }
    }

    const Layout& m_layout;
    PlanResult& m_result;
    Plan& m_plan;
    DependingTables m_tables;
    std::size_t m_depth = 0;
    std::vector<int> m_views;
};

}  // namespace

PlanResult MakePlan(const Layout& layout, const PlanOptions& options) {
    PlanResult result;
    Builder builder(layout, options, result);
    result.ok = builder.Build();
    return result;
}

}  // namespace tavrel::records
