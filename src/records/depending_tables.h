#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "convert/field_spec.h"
#include "records/layout.h"
#include "records/place.h"
#include "records/record_reader.h"

// OCCURS DEPENDING ON, all of it: the rules a copybook's tables sized by counters must keep, the
// tables in each record's order with where every item stands among them, and their counts read
// from a record's bytes.
namespace tavrel::records {

// Where an entry wrote the clauses the rules are about, for their refusals.
struct TablePlaces {
    Place occurs;
    Place depending;
    Place redefines;
};

// Checks the tables of a layout whose fields are made (places: one per item); sets
// layout.variable. False, with the first refusal, when one cannot be read.
bool CheckDependingTables(Layout& layout, std::span<const TablePlaces> places,
                          CopybookError& error);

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
    int view = kNone;              // the view it is in: sized only in records of that view
};

// The tables of a checked and placed layout, each record's in the order of their ends.
class DependingTables {
  public:
    DependingTables(const Layout& layout, std::vector<OdoTable>& tables);

    // The index in the tables of the table an item is, or kNone.
    int TableOf(int index) const { return m_tableOf[static_cast<std::size_t>(index)]; }

    // The first table of an item's record (0 when the layout has no record).
    std::uint32_t FirstTableOf(int index) const;

    // How many of the tables of the record from first end at or before offset.
    std::uint32_t TablesBefore(std::uint32_t first, std::size_t offset) const;

  private:
    std::span<const int> RecordsOf() const;
    int RecordOf(int index) const;

    const Layout& m_layout;
    std::vector<OdoTable>& m_tables;
    std::vector<int> m_tableOf;
    std::vector<std::uint32_t> m_firstTable;
};

// A counter that gives its table no count: the record's byte of it (from 0) and why ("T OCCURS
// DEPENDING ON N, which holds 7, outside 1 to 3").
struct CounterFault {
    std::size_t place = 0;
    std::string why;
};

// The counts of one record's tables; shrink holds prefix sums of the bytes each table falls
// short of its largest count, so a field after tables first..first+k moves back by
// shrink[first + k] - shrink[first]. A table whose count is unknown is null (its count 0, its
// shrink none); unknown holds the prefix sums of those, so a field after tables first..first+k
// has no known place when unknown[first + k] - unknown[first] > 0.
struct TableCounts {
    std::vector<std::uint32_t> counts;
    std::vector<std::size_t> shrink;
    std::vector<std::uint32_t> unknown;
    std::vector<bool> isNull;
    std::uint32_t belowLeast = 0;      // tables holding fewer elements than the copybook's least
    std::uint32_t nulls = 0;           // tables of unknown count
    std::vector<CounterFault> faults;  // each counter at fault, in the tables' order

    explicit TableCounts(std::size_t tables)
        : counts(tables), shrink(tables + 1), unknown(tables + 1), isNull(tables) {}
};

// Reads each table's counter, as a number, from the record's bytes. A counter that lies beyond
// the record, holds no number or counts beyond the table's largest count makes its table null,
// with a fault; so is, without one of its own, a table whose counter's place moves with a null
// table. A count below the least is read as it is (written by programs that write and read zero
// elements). The tables of views other than the record's view keep their largest counts, their
// counters unread. False when a table is null.
bool ReadTableCounts(std::span<const OdoTable> tables, const Record& record, int view,
                     const convert::DecodeOptions& options, TableCounts& counts);

// The length each record's counters give it, for records sent without descriptor words: a
// record ends after the last element its counters say.
LengthOfRecord LengthByCounters(const Layout& layout, std::span<const OdoTable> tables,
                                const convert::DecodeOptions& options);

}  // namespace tavrel::records
