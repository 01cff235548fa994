#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "records/entries.h"
#include "records/field_clauses.h"
#include "records/layout.h"
#include "records/place.h"

// The layout tree from entries in copybook order: levels to groups, clauses to fields, and the
// offset and length of every item.
namespace tavrel::records {

// The longest record read.
inline constexpr std::size_t kMaxRecordLength = std::size_t{64} << 20;

class LayoutBuilder {
  public:
    // Room for about this many entries, so that the lists do not grow by copies.
    void Reserve(std::size_t entries);

    // Places the entry in the tree of levels.
    bool Add(const Entry& entry, CopybookError& error);

    // Makes the fields, checks the tables and counts offsets; the layout is ready when true.
    bool Finish(Layout& layout, CopybookError& error);

  private:
    // What the tree keeps of an entry beyond its item.
    struct Pending {
        FieldClauses clauses;
        Place occursPlace;
        Place dependingPlace;
        Place redefinesPlace;
        GroupClauses below;        // groups: what their items inherit
        std::size_t extent = 0;    // the bytes of all its elements
        std::size_t elements = 1;  // elements it has, counting the tables above it
        // SYNCHRONIZED: the boundary of its first field (slack goes before it), and the
        // largest boundary of its fields (an element of a table is a multiple of it).
        std::size_t lead = 1;
        std::size_t widest = 1;
    };

    bool Resolve(const Entry& entry, int& found, CopybookError& error) const;
    bool MakeFields(CopybookError& error);
    void FindBoundaries();
    bool PlaceItem(int index, std::size_t offset, CopybookError& error);
    bool PlaceChildren(const std::vector<int>& children, std::size_t start, std::size_t& end,
                       CopybookError& error);

    Layout m_layout;
    std::vector<Pending> m_pending;
    std::vector<int> m_open;  // the groups an entry may still fall under
    int m_firstLevel = 0;
};

}  // namespace tavrel::records
