#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "convert/field_spec.h"
#include "records/column_names.h"
#include "records/layout.h"

// A layout turned once into what writing each record takes: the fields in output order with
// their places, the key texts, and the tables whose counters size the record.
namespace tavrel::records {

enum class OutputShape : std::uint8_t {
    kNested,  // JSON: groups as objects, tables as arrays
    kFlat,    // JSON: every field under its whole path, GROUP_SUB_FIELD, TABLE_1_FIELD
    kCsv,     // a header row of the flat names, one row a record
};

struct PlanOptions {
    OutputShape shape = OutputShape::kNested;
    bool debug = false;  // each field's bytes as hex beside it, NAME_debug
    // Per item, when records are of several types: kNone (written as ever), the index of the
    // view it is (written only in records of that view), or kLeftOut (never written).
    std::vector<int> views;
};

// One step of writing a record.
enum class OpKind : std::uint8_t {
    kKeyBegin,  // a member that may be the first starts: a comma unless it is, then a quote
    kText,      // literal text: a key's name and its closing `":`
    kIndex,     // the index, from 1, of the enclosing table at depth a
    kElement,   // an array element or a cell that may be the first: a comma unless it is
    kOpen,      // `{` or `[` (a)
    kClose,     // `}` or `]` (a)
    kField,     // the value of field a
    kDebug,     // the bytes of field a as hex
    kLoop,      // table a: the ops up to its kEndLoop once per element
    kEndLoop,
    kView,     // view a: the ops up to its kEndView only in a record of that view
    kEndView,  // (a)
};

struct Op {
    OpKind kind;
    std::uint32_t a = 0;
    // kText: length (a: offset in the plan's text); kLoop, kView: index of kEndLoop, kEndView.
    std::uint32_t b = 0;
    // kField and kDebug: the text written before the value (a key, a cell's comma).
    std::uint32_t text = 0;
    std::uint32_t textLength = 0;
};

// An elementary item the output shows.
struct PlannedField {
    const convert::FieldSpec* spec = nullptr;
    std::size_t offset = 0;  // of the first element, at the largest counts
    int item = kNone;
    // The tables of the field's record that end before it: their shrinking moves it.
    std::uint32_t tablesBefore = 0;
    std::uint32_t firstTable = 0;
    // The flat name (column_names.h): pieces joined by the indexes of the enclosing tables
    // ("TBL_", "_AMOUNT").
    std::vector<std::string> namePieces;
};

// A table of the output: an OCCURS, fixed or sized by its counter.
struct PlannedLoop {
    std::uint32_t count = 1;  // elements at most
    std::size_t stride = 0;   // bytes from one element to the next
    int table = kNone;        // index into tables when a counter sizes it
};

// An OCCURS DEPENDING ON table, in its record's order.
struct OdoTable {
    int item = kNone;
    std::size_t end = 0;  // static end of the table at its largest count
    std::size_t elementLength = 0;
    std::uint32_t min = 0;
    std::uint32_t max = 0;
    int counter = kNone;  // the counter's item
    const convert::FieldSpec* counterSpec = nullptr;
    std::string name;               // the table's key name, for messages
    std::string counterName;        // the counter's
    std::size_t counterOffset = 0;  // static
    std::uint32_t counterTablesBefore = 0;
    std::uint32_t firstTable = 0;  // the first table of the same record
    int view = kNone;              // the view it is in, sized only in a record of that view
};

struct Plan {
    std::vector<Op> ops;  // one record
    std::string text;     // the literal texts the ops point into
    std::vector<PlannedField> fields;
    std::vector<PlannedLoop> loops;
    std::vector<OdoTable> tables;
    std::string header;  // CSV: the header row with its line end
    OutputShape shape = OutputShape::kNested;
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
