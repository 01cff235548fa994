#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "convert/field_spec.h"
#include "records/column_names.h"
#include "records/depending_tables.h"
#include "records/layout.h"
#include "records/place.h"

// A layout turned once into what every output form writes of a record: the items shown, in
// order, as a tree of groups, tables and fields with their names and places. It knows no
// output syntax; each writer makes its own steps from it.
namespace tavrel::records {

struct PlanOptions {
    bool debug = false;  // each field's bytes as hex beside it, NAME_debug
    // Per item, when records are of several types: kNone (written as ever), the index of the
    // view it is (written only in records of that view), or kLeftOut (never written).
    std::vector<int> views;
};

// An elementary item the output shows.
struct PlannedField {
    const convert::FieldSpec* spec = nullptr;
    std::size_t offset = 0;  // of the first element, at the largest counts
    int item = kNone;        // its names in Plan::names
    // The tables of the field's record that end before it: their shrinking moves it.
    std::uint32_t tablesBefore = 0;
    std::uint32_t firstTable = 0;
};

// A table of the output: an OCCURS, fixed or sized by its counter.
struct PlannedLoop {
    std::uint32_t count = 1;  // elements at most
    std::size_t stride = 0;   // bytes from one element to the next
    int table = kNone;        // index into tables when a counter sizes it
};

// An item the output shows: a group of members or a field, either of them maybe a table.
// Fillers are left out (a filler group's members stand in its parent), and so is the one
// record of a copybook with a single 01 level: its members are the top.
struct PlanNode {
    std::string name;       // the item's own name as a key ("CUST_NAME"), unique among its siblings
    std::string debugName;  // with --debug, the key of a field's bytes ("CUST_NAME_debug")
    bool elementary = false;
    std::uint32_t field = 0;             // elementary: into Plan::fields
    int loop = kNone;                    // a table: into Plan::loops
    std::vector<std::uint32_t> members;  // a group: into Plan::nodes, in copybook order
    int item = kNone;
    int view = kNone;  // a view of records of several types: written in its records only
};

struct Plan {
    std::vector<PlanNode> nodes;
    std::vector<std::uint32_t> top;  // the members of a record's line, into nodes
    std::vector<PlannedField> fields;
    std::vector<PlannedLoop> loops;
    std::vector<OdoTable> tables;
    FlatNames names;  // of the fields by item, for flat keys, CSV columns and messages
    bool debug = false;
};

struct PlanResult {
    Plan plan;
    bool ok = false;
    // When !ok: the entry the output cannot be planned for, and why.
    Place place;
    std::string reason;
};

// Plans the output of a layout.
PlanResult MakePlan(const Layout& layout, const PlanOptions& options);

}  // namespace tavrel::records
