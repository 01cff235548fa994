/*
 * Builds the layout tree from copybook entries in two phases. Add is called once for each entry in
 * copybook order: a stack of open groups finds the entry's parent from its level, REDEFINES and
 * DEPENDING ON are checked against items already added, and the clauses wait in a Pending kept at
 * the same index as the item. Finish then makes the fields with what groups hand down, checks the
 * tables, works out SYNCHRONIZED boundaries from the leaves up, and places offsets and lengths
 * from the roots down. The first failure fills the CopybookError and stops.
 */
#include "records/layout_builder.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "records/depending_tables.h"

namespace tavrel::records {
namespace {

// Fills the error and returns false, so a caller can end with return Fail(...).
bool Fail(Place at, std::string reason, CopybookError& error) {
    error = {at, std::move(reason)};
    return false;
}

// Names compare without regard to letter case: "cust-name" matches "CUST-NAME".
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) ==
                      std::toupper(static_cast<unsigned char>(y));
           });
}

// Levels read as a copybook writes them in messages: 5 gives "05", 10 stays "10".
std::string TwoDigits(int level) {
    std::string text = std::to_string(level);
    if (text.size() < 2) {
        text.insert(text.begin(), '0');
    }
    return text;
}

}  // namespace

void LayoutBuilder::Reserve(std::size_t entries) {
    m_layout.items.reserve(entries);
    m_pending.reserve(entries);
}

bool LayoutBuilder::Add(const Entry& entry, CopybookError& error) {
    std::vector<Item>& items = m_layout.items;
    const std::string level = TwoDigits(entry.level);
    // The first entry fixes the root level; a copybook that starts below 01 may have no later
    // entry with a smaller level number.
    if (items.empty()) {
        m_firstLevel = entry.level;
    } else if (m_firstLevel != 1 && entry.level < m_firstLevel) {
        return Fail(
            entry.place,
            "level " + level + " above the copybook's first level " + TwoDigits(m_firstLevel),
            error);
    }
    // Closes every open group at the entry's level or deeper; popped ends as the shallowest one
    // closed, whose level the entry must match. With 01, 05 and 10 open, an entry at 07 pops only
    // the 10, which differs, so it fails; an entry at 05 pops 10 and 05 and becomes a sibling of
    // that 05; an entry at 15 pops nothing and nests under the 10.
    int popped = kNone;
    while (!m_open.empty() && items[static_cast<std::size_t>(m_open.back())].level >= entry.level) {
        popped = m_open.back();
        m_open.pop_back();
    }
    const bool rootLevel = m_open.empty();
    if ((rootLevel && entry.level != m_firstLevel) ||
        (!rootLevel && popped != kNone &&
         items[static_cast<std::size_t>(popped)].level != entry.level)) {
        return Fail(entry.place, "level " + level + " matches no level above it", error);
    }
    const int parent = rootLevel ? kNone : m_open.back();
    // A group's PICTURE shows up only once an item falls under it, so the message points at that
    // PICTURE.
    if (parent != kNone) {
        const Pending& group = m_pending[static_cast<std::size_t>(parent)];
        if (group.clauses.hasPicture) {
            return Fail(group.clauses.picturePlace,
                        "a group item has no PICTURE (level " + level + " items are under it)",
                        error);
        }
    }
    if (entry.hasOccurs && entry.level == 1) {
        return Fail(entry.occursPlace, "a level-01 record has no OCCURS clause", error);
    }

    Item item;
    item.level = entry.level;
    item.name = entry.name;
    item.filler = entry.filler;
    item.parent = parent;
    item.occurs = entry.hasOccurs;
    item.occursMin = entry.occursMin;
    item.occursMax = entry.occursMax;
    item.place = entry.place;
    const std::vector<int>& siblings =
        parent == kNone ? m_layout.roots : items[static_cast<std::size_t>(parent)].children;
    // REDEFINES must name the sibling before it, or the item that sibling itself redefines: after
    // A and B REDEFINES A, C must say REDEFINES A, and REDEFINES B fails because the chain is
    // followed back to A.
    if (!entry.redefines.empty()) {
        if (siblings.empty()) {
            return Fail(entry.redefinesPlace, "REDEFINES with no item before it at this level",
                        error);
        }
        int redefined = siblings.back();
        const int original = items[static_cast<std::size_t>(redefined)].redefines;
        redefined = original != kNone ? original : redefined;
        const Item& target = items[static_cast<std::size_t>(redefined)];
        if (target.filler || !SameName(target.name, entry.redefines)) {
            return Fail(entry.redefinesPlace,
                        "REDEFINES names " + entry.redefines +
                            ", not the item before it at this level (" + target.name + ")",
                        error);
        }
        if (target.occurs) {
            return Fail(entry.redefinesPlace, "an item with OCCURS is not redefined", error);
        }
        item.redefines = redefined;
    }
    // Resolve runs before the item is pushed, so only earlier items can be the counter and a table
    // never counts itself.
    if (!entry.dependingOn.empty() && !Resolve(entry, item.dependingOn, error)) {
        return false;
    }

    // The item and its Pending are pushed together, keeping items and m_pending at the same index.
    const int index = static_cast<int>(items.size());
    items.push_back(std::move(item));
    Pending pending;
    pending.clauses = entry.clauses;
    pending.occursPlace = entry.occursPlace;
    pending.dependingPlace = entry.dependingPlace;
    pending.redefinesPlace = entry.redefinesPlace;
    m_pending.push_back(std::move(pending));
    if (parent == kNone) {
        m_layout.roots.push_back(index);
    } else {
        items[static_cast<std::size_t>(parent)].children.push_back(index);
    }
    // The new item stays open, so deeper entries after it fall under it until a shallower or equal
    // level closes it.
    m_open.push_back(index);
    return true;
}

// The counter named by DEPENDING ON, among the items before the table; OF/IN qualifiers name
// groups above it, nearest first.
bool LayoutBuilder::Resolve(const Entry& entry, int& found, CopybookError& error) const {
    // Each non-filler item whose name matches the counter's name is a candidate; each qualifier
    // must then be found among its ancestors in order, every search starting above the group the
    // previous qualifier matched. For DEPENDING ON N OF G, an N with a group G anywhere above it
    // counts. Exactly one candidate must pass.
    const std::vector<Item>& items = m_layout.items;
    found = kNone;
    int matches = 0;
    for (std::size_t j = 0; j < items.size(); ++j) {
        if (items[j].filler || !SameName(items[j].name, entry.dependingOn[0])) {
            continue;
        }
        int up = items[j].parent;
        std::size_t q = 1;
        for (; q < entry.dependingOn.size(); ++q) {
            while (up != kNone &&
                   !SameName(items[static_cast<std::size_t>(up)].name, entry.dependingOn[q])) {
                up = items[static_cast<std::size_t>(up)].parent;
            }
            if (up == kNone) {
                break;
            }
            up = items[static_cast<std::size_t>(up)].parent;
        }
        // Reaching the end means every qualifier found its group.
        if (q == entry.dependingOn.size()) {
            found = static_cast<int>(j);
            ++matches;
        }
    }
    if (matches == 0) {
        return Fail(entry.dependingPlace,
                    "no item " + entry.dependingOn[0] + " before the table counts its elements",
                    error);
    }
    if (matches > 1) {
        return Fail(entry.dependingPlace,
                    entry.dependingOn[0] + " names more than one item: qualify it with OF", error);
    }
    return true;
}

bool LayoutBuilder::Finish(Layout& layout, CopybookError& error) {
    // Fields must exist before the tables are checked and before boundaries are found, since
    // SyncBoundary reads each field.
    m_layout.fieldsAtTop = m_firstLevel != 1;
    if (!MakeFields(error)) {
        return false;
    }
    // The clause places go in item order so table checks can point their messages at the right
    // clause.
    std::vector<TablePlaces> places;
    places.reserve(m_pending.size());
    for (const Pending& pending : m_pending) {
        places.push_back({pending.occursPlace, pending.dependingPlace, pending.redefinesPlace});
    }
    if (!CheckDependingTables(m_layout, places, error)) {
        return false;
    }
    FindBoundaries();
    std::size_t longest = 0;
    // Roots below 01 are the fields of one record laid end to end from offset 0; 01 roots each
    // start at 0 as separate records, and the record is as long as the longest of them.
    if (m_layout.fieldsAtTop) {
        if (!PlaceChildren(m_layout.roots, 0, longest, error)) {
            return false;
        }
    } else {
        for (const int root : m_layout.roots) {
            if (!PlaceItem(root, 0, error)) {
                return false;
            }
            longest = std::max(longest, m_pending[static_cast<std::size_t>(root)].extent);
        }
    }
    m_layout.recordLength = longest;
    layout = std::move(m_layout);
    return true;
}

// Parents come before their items, so each item sees what its groups hand down.
bool LayoutBuilder::MakeFields(CopybookError& error) {
    // An item with no children is elementary; its field takes what its parent's clauses hand down,
    // and a group instead works out what it hands to its own items.
    std::vector<Item>& items = m_layout.items;
    for (std::size_t i = 0; i < items.size(); ++i) {
        Item& item = items[i];
        Pending& pending = m_pending[i];
        const GroupClauses above = item.parent == kNone
                                       ? GroupClauses{}
                                       : m_pending[static_cast<std::size_t>(item.parent)].below;
        item.elementary = item.children.empty();
        const bool made = item.elementary
                              ? MakeField(pending.clauses, above, item.place, item.field, error)
                              : HandDown(pending.clauses, above, pending.below, error);
        if (!made) {
            return false;
        }
        // elements multiplies the counts of every table on the path: a 10-element table inside a
        // 20-element table gives 200.
        const std::size_t outer =
            item.parent == kNone ? 1 : m_pending[static_cast<std::size_t>(item.parent)].elements;
        pending.elements = outer * item.occursMax;  // both at most 1,000,000: no overflow
        if (pending.elements > kMaxElements) {
            return Fail(pending.occursPlace, "a table of tables of more than 1,000,000 elements",
                        error);
        }
    }
    return true;
}

// Items come after their parents, so walking back sees every group's items before the group.
void LayoutBuilder::FindBoundaries() {
    // An elementary item's boundary comes from SyncBoundary when it or a group above is
    // SYNCHRONIZED, otherwise 1. A group's lead is its first child's lead, and widest rises to the
    // largest boundary anywhere below it: a group of PIC X then a SYNCHRONIZED binary of 5 digits
    // gets lead 1 and widest 4.
    const std::vector<Item>& items = m_layout.items;
    for (std::size_t i = items.size(); i-- > 0;) {
        const Item& item = items[i];
        Pending& pending = m_pending[i];
        if (item.elementary) {
            const GroupClauses above = item.parent == kNone
                                           ? GroupClauses{}
                                           : m_pending[static_cast<std::size_t>(item.parent)].below;
            const bool sync = pending.clauses.sync || above.sync;
            pending.lead = sync ? SyncBoundary(item.field) : 1;
            pending.widest = pending.lead;
        } else {
            // Groups always have at least one child here, since an item with none was made
            // elementary.
            pending.lead = m_pending[static_cast<std::size_t>(item.children.front())].lead;
        }
        if (item.parent != kNone) {
            Pending& group = m_pending[static_cast<std::size_t>(item.parent)];
            group.widest = std::max(group.widest, pending.widest);
        }
    }
}

// Places one item at the given offset; a group's length runs from its offset to where its last
// child, or the longest view among redefinitions, ends.
bool LayoutBuilder::PlaceItem(int index, std::size_t offset, CopybookError& error) {
    Item& item = m_layout.items[static_cast<std::size_t>(index)];
    Pending& pending = m_pending[static_cast<std::size_t>(index)];
    item.offset = offset;
    if (item.elementary) {
        item.length = item.field.length;
    } else {
        std::size_t end = offset;
        if (!PlaceChildren(item.children, offset, end, error)) {
            return false;
        }
        item.length = end - offset;
    }
    // Each table element is padded to a multiple of the widest boundary inside it: length 6 with
    // widest 4 gets 2 slack bytes and becomes 8, so every element aligns like the first.
    if (item.occurs && item.length % pending.widest != 0) {
        item.slackAfter = pending.widest - item.length % pending.widest;
        item.length += item.slackAfter;
    }
    // The length is at most 64 MiB and the count at most 1,000,000: no overflow.
    pending.extent = item.length * item.occursMax;
    if (offset + pending.extent > kMaxRecordLength) {
        return Fail(item.occurs ? pending.occursPlace : item.place,
                    "the record would be longer than 64 MiB", error);
    }
    return true;
}

// Items one after another from start; a redefining item at the offset of the item it
// redefines. The area an item and its redefinitions share is as long as its longest view, and
// what follows comes after all of them. end is where the last of them ends.
bool LayoutBuilder::PlaceChildren(const std::vector<int>& children, std::size_t start,
                                  std::size_t& end, CopybookError& error) {
    // next is where the next non-redefining item starts; a redefining item goes back to the offset
    // of the item it redefines and gets no slack. With A of 4 bytes at 0 and B REDEFINES A of 6
    // bytes, next becomes max(4, 6) = 6 after B, so the item after them starts at 6.
    std::size_t next = start;
    end = start;
    for (const int child : children) {
        Item& item = m_layout.items[static_cast<std::size_t>(child)];
        const int redefined = item.redefines;
        std::size_t offset = next;
        if (redefined != kNone) {
            offset = m_layout.items[static_cast<std::size_t>(redefined)].offset;
        } else if (const std::size_t lead = m_pending[static_cast<std::size_t>(child)].lead;
                   offset % lead != 0) {
            // Slack after the item before, at this level: the record's first byte is on every
            // boundary.
            item.slackBefore = lead - offset % lead;
            // With lead 4 and offset 5, 3 slack bytes move the item to 8.
            offset += item.slackBefore;
        }
        if (!PlaceItem(child, offset, error)) {
            return false;
        }
        const std::size_t extent = m_pending[static_cast<std::size_t>(child)].extent;
        next = redefined == kNone ? offset + extent : std::max(next, offset + extent);
        end = std::max(end, offset + extent);
    }
    return true;
}

}  // namespace tavrel::records
