/*
 * Builds layouts by hand for tests: the factory functions give a field's `FieldSpec` with the byte
 * length its usage takes, and `LayoutBuilder` appends items to one `Layout`, linking each to its
 * parent and recording top-level items as roots. `Group` and `Field` return the new item's index,
 * which the caller passes as `parent` for the items below it. `DependingOn` indexes items already
 * added, so the table and its counter must both be built before it is called.
 */
#pragma once

#include <cstdint>
#include <string>

#include "convert/field_spec.h"
#include "records/layout.h"

// Layouts built by hand, as the copybook reader would build them, for the tests of the formats,
// the walk and the writers.
namespace tavrel::records::testing {

inline convert::FieldSpec Text(std::size_t length) {
    convert::FieldSpec spec;
    spec.usage = convert::Usage::kText;
    spec.length = length;
    return spec;
}

inline convert::FieldSpec Zoned(std::uint8_t digits, int scale = 0, bool isSigned = false) {
    convert::FieldSpec spec;
    spec.usage = convert::Usage::kDisplay;
    // Display digits take one byte each, so the length equals the digit count.
    spec.length = digits;
    spec.digits = digits;
    spec.scale = scale;
    spec.isSigned = isSigned;
    return spec;
}

inline convert::FieldSpec Packed(std::uint8_t digits, int scale = 0, bool isSigned = true) {
    convert::FieldSpec spec;
    spec.usage = convert::Usage::kPacked;
    // Two digits per byte plus a sign half-byte: 5 digits give 3 bytes, and so do 4.
    spec.length = digits / 2 + 1;
    spec.digits = digits;
    spec.scale = scale;
    spec.isSigned = isSigned;
    return spec;
}

inline convert::FieldSpec Binary(std::uint8_t digits, bool isSigned = true) {
    convert::FieldSpec spec;
    spec.usage = convert::Usage::kBinary;
    // 1 to 4 digits take 2 bytes, 5 to 9 take 4, and more take 8; for example, 7 digits give 4
    // bytes.
    spec.length = digits <= 4 ? 2 : digits <= 9 ? 4 : 8;
    spec.digits = digits;
    spec.isSigned = isSigned;
    return spec;
}

struct LayoutBuilder {
    Layout layout;

    // A group at offset of length bytes (one element); occurs > 0 makes it a table.
    int Group(int parent, const std::string& name, std::size_t offset, std::size_t length,
              std::uint32_t occurs = 0) {
        Item item;
        item.name = name;
        item.offset = offset;
        item.length = length;
        if (occurs > 0) {
            item.occurs = true;
            item.occursMin = item.occursMax = occurs;
        }
        return Add(parent, item);
    }

    int Field(int parent, const std::string& name, std::size_t offset,
              const convert::FieldSpec& spec, std::uint32_t occurs = 0) {
        Item item;
        item.name = name;
        // Only the exact upper-case name marks a filler.
        item.filler = name == "FILLER";
        item.offset = offset;
        item.length = spec.length;
        item.elementary = true;
        item.field = spec;
        if (occurs > 0) {
            item.occurs = true;
            item.occursMin = item.occursMax = occurs;
        }
        return Add(parent, item);
    }

    // Makes item a table of min to max elements counted by counter.
    void DependingOn(int item, int counter, std::uint32_t min, std::uint32_t max) {
        Item& table = layout.items[static_cast<std::size_t>(item)];
        table.occurs = true;
        table.occursMin = min;
        table.occursMax = max;
        table.dependingOn = counter;
        layout.variable = true;
    }

    int Add(int parent, Item item) {
        item.parent = parent;
        // Roots are level 1 and each step down adds 4, giving 1, 5, 9.
        item.level = parent == kNone ? 1 : layout.items[static_cast<std::size_t>(parent)].level + 4;
        // Each item is placed as if it stood alone on its own line, starting in column 8 of fixed
        // format, with lines counted from 1.
        item.place = {layout.items.size() + 1, 8};
        const int index = static_cast<int>(layout.items.size());
        layout.items.push_back(item);
        if (parent == kNone) {
            layout.roots.push_back(index);
        } else {
            // The parent is looked up again after `push_back`, so a reallocation of `items` leaves
            // no stale reference.
            layout.items[static_cast<std::size_t>(parent)].children.push_back(index);
        }
        return index;
    }
};

}  // namespace tavrel::records::testing
