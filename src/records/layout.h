#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "convert/field_spec.h"
#include "records/place.h"

// A record layout as a copybook describes it: a tree of named items with their places in the
// record. Made by the copybook reader, walked over each record's bytes by the decoder.
namespace tavrel::records {

inline constexpr int kNone = -1;

// One data description entry (levels 01-49; 66 and 88 are not kept).
struct Item {
    int level = 1;
    std::string name;  // as written in the copybook ("CUST-NAME"); "FILLER" for fillers
    bool filler = false;
    int parent = kNone;  // index into Layout::items
    std::vector<int> children;
    // Offset from the record's start, 0-based, of the first element, when every OCCURS DEPENDING
    // ON before it in the record holds its largest count.
    std::size_t offset = 0;
    std::size_t length = 0;  // of one element, with the slack bytes at its end
    // Slack bytes SYNCHRONIZED puts before the item (at its level), and at the end of each
    // element of a table so that every element aligns like the first.
    std::size_t slackBefore = 0;
    std::size_t slackAfter = 0;
    std::uint32_t occursMin = 1;
    std::uint32_t occursMax = 1;  // 1 with no OCCURS
    bool occurs = false;          // has an OCCURS clause (an array even of one)
    int dependingOn = kNone;      // the counter's item for OCCURS DEPENDING ON
    int redefines = kNone;        // the item this one redefines
    bool elementary = false;      // a field; otherwise a group
    convert::FieldSpec field;     // elementary items only
    Place place;                  // where the entry starts in the copybook, for messages
};

struct Layout {
    std::vector<Item> items;  // in copybook order; every parent before its children
    std::vector<int> roots;   // the 01 levels (or the copybook's first level when not 01)
    // The copybook starts below 01 (at 05, say): the roots are not records sharing one area at
    // offset 0 but the fields of one record, one after another.
    bool fieldsAtTop = false;
    std::size_t recordLength = 0;  // the longest root at the largest counts
    bool variable = false;         // some OCCURS DEPENDING ON sizes the record
};

}  // namespace tavrel::records
