#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <string>

#include "convert/field_spec.h"
#include "records/layout.h"

// The OCCURS DEPENDING ON tables of a layout, found before its output is planned, and where
// each item stands among them.
namespace tavrel::records {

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

// The tables sized by counters, in the plan's list, and the records they shift.
class PlanTables {
  public:
    // Finds nothing yet: Find fills tables.
    PlanTables(const Layout& layout, std::vector<OdoTable>& tables);

    // Finds the tables sized by counters, each record's in the order of their ends; false, with
    // the refused item and why, when one cannot be read.
    bool Find(const Item*& refused, std::string& reason);

    // The index in the tables of the table an item is, or kNone.
    int TableOf(int index) const { return m_tableOf[static_cast<std::size_t>(index)]; }

    // The first table of an item's record (0 when the layout has no record).
    std::uint32_t FirstTableOf(int index) const;

    // How many of the tables of the record from first end at or before offset.
    std::uint32_t TablesBefore(std::uint32_t first, std::size_t offset) const;

  private:
    bool InsideTable(int index) const;
    std::vector<int> RecordsOf() const;
    int RecordOf(int index) const;
    int RootOf(int index) const;

    const Layout& m_layout;
    std::vector<OdoTable>& m_tables;
    std::vector<int> m_tableOf;
    std::vector<std::uint32_t> m_firstTable;
};

}  // namespace tavrel::records
