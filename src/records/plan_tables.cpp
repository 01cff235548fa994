#include "records/plan_tables.h"

#include "records/column_names.h"

#include <algorithm>
#include <string>
#include <utility>

namespace tavrel::records {

namespace {

bool Refuse(const Item& item, std::string text, const Item*& refused, std::string& reason) {
    refused = &item;
    reason = std::move(text);
    return false;
}

}  // namespace

PlanTables::PlanTables(const Layout& layout, std::vector<OdoTable>& tables)
    : m_layout(layout), m_tables(tables) {}

// The tables sized by counters, each record's in the order of their ends.
bool PlanTables::Find(const Item*& refused, std::string& reason) {
    std::vector<OdoTable>& tables = m_tables;
    m_tableOf.assign(m_layout.items.size(), -1);
    for (const int root : RecordsOf()) {
        const auto first = static_cast<std::uint32_t>(tables.size());
        for (std::size_t i = 0; i < m_layout.items.size(); ++i) {
            const Item& item = m_layout.items[i];
            if (item.dependingOn == kNone || RecordOf(static_cast<int>(i)) != root) {
                continue;
            }
            if (InsideTable(static_cast<int>(i))) {
                return Refuse(item, "OCCURS DEPENDING ON inside another table is not read", refused,
                              reason);
            }
            const auto counter = static_cast<std::size_t>(item.dependingOn);
            if (counter >= m_layout.items.size() || !m_layout.items[counter].elementary ||
                InsideTable(item.dependingOn)) {
                return Refuse(item, "the counter of OCCURS DEPENDING ON is no single field",
                              refused, reason);
            }
            OdoTable table;
            table.item = static_cast<int>(i);
            table.end = item.offset + item.length * item.occursMax;
            table.elementLength = item.length;
            table.min = item.occursMin;
            table.max = item.occursMax;
            table.counter = item.dependingOn;
            table.counterOffset = m_layout.items[counter].offset;
            table.counterSpec = &m_layout.items[counter].field;
            table.name = KeyName(item.name);
            table.counterName = KeyName(m_layout.items[counter].name);
            table.firstTable = first;
            tables.push_back(table);
        }
        std::sort(tables.begin() + first, tables.end(),
                  [](const OdoTable& a, const OdoTable& b) { return a.end < b.end; });
        for (std::size_t t = first; t < tables.size(); ++t) {
            tables[t].counterTablesBefore = TablesBefore(first, tables[t].counterOffset);
            if (tables[t].counterOffset >=
                    m_layout.items[static_cast<std::size_t>(tables[t].item)].offset &&
                RecordOf(tables[t].counter) == root) {
                return Refuse(m_layout.items[static_cast<std::size_t>(tables[t].item)],
                              "the counter of OCCURS DEPENDING ON comes after its table", refused,
                              reason);
            }
            m_tableOf[static_cast<std::size_t>(tables[t].item)] = static_cast<int>(t);
        }
        m_firstTable.push_back(first);
    }
    return true;
}

std::uint32_t PlanTables::FirstTableOf(int index) const {
    if (m_firstTable.empty()) {
        return 0;
    }
    const int record = RecordOf(index);
    const std::vector<int> records = RecordsOf();
    for (std::size_t r = 0; r < records.size(); ++r) {
        if (records[r] == record) {
            return m_firstTable[r];
        }
    }
    return static_cast<std::uint32_t>(m_tables.size());
}

// How many of the tables of the record from first end at or before offset.
std::uint32_t PlanTables::TablesBefore(std::uint32_t first, std::size_t offset) const {
    std::uint32_t count = 0;
    for (std::size_t t = first; t < m_tables.size(); ++t) {
        count += m_tables[t].end <= offset ? 1 : 0;
    }
    return count;
}

bool PlanTables::InsideTable(int index) const {
    for (int up = m_layout.items[static_cast<std::size_t>(index)].parent; up != kNone;
         up = m_layout.items[static_cast<std::size_t>(up)].parent) {
        if (m_layout.items[static_cast<std::size_t>(up)].occurs) {
            return true;
        }
    }
    return false;
}

// The records whose tables shift their own fields only: each 01 level, or the whole
// copybook when it starts below 01 and its top items follow one another.
std::vector<int> PlanTables::RecordsOf() const {
    return m_layout.fieldsAtTop ? std::vector<int>{0} : m_layout.roots;
}

int PlanTables::RecordOf(int index) const {
    return m_layout.fieldsAtTop ? 0 : RootOf(index);
}

int PlanTables::RootOf(int index) const {
    while (m_layout.items[static_cast<std::size_t>(index)].parent != kNone) {
        index = m_layout.items[static_cast<std::size_t>(index)].parent;
    }
    return index;
}

}  // namespace tavrel::records
