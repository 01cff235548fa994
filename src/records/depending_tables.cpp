/*
 * Handles tables sized by OCCURS DEPENDING ON in three stages. CheckDependingTables refuses
 * counters and tables this reader cannot place, and marks the layout variable. DependingTables
 * lists each record's such tables in one shared vector, sorted by their static ends, and notes for
 * each counter how many of its record's tables end before it. ReadTableCounts uses that list to
 * read every count from a record's bytes, building prefix sums of the bytes that tables fall
 * short, so that a counter after shorter tables is read at its shifted place. LengthByCounters
 * wraps that reading into a rule giving a record's length from its bytes.
 */
#include "records/depending_tables.h"

#include <algorithm>
#include <array>
#include <utility>

#include "records/column_names.h"
#include "records/record_decoder.h"

namespace tavrel::records {

namespace {

bool Fail(Place at, std::string reason, CopybookError& error) {
    error = {at, std::move(reason)};
    return false;
}

// Walks parent links from the item up to its top item, whose parent is kNone; true when the item
// or any ancestor has OCCURS.
bool InTable(const Layout& layout, int index) {
    for (int up = index; up != kNone; up = layout.items[static_cast<std::size_t>(up)].parent) {
        if (layout.items[static_cast<std::size_t>(up)].occurs) {
            return true;
        }
    }
    return false;
}

// Follows parents up to the top item, which names the record the item belongs to.
int RootOf(const Layout& layout, int index) {
    while (layout.items[static_cast<std::size_t>(index)].parent != kNone) {
        index = layout.items[static_cast<std::size_t>(index)].parent;
    }
    return index;
}

}  // namespace

// Items come after their parents, so walking back sees every group's items before the group.
bool CheckDependingTables(Layout& layout, std::span<const TablePlaces> places,
                          CopybookError& error) {
    std::vector<Item>& items = layout.items;
    // It or an item under it has OCCURS DEPENDING ON.
    std::vector<bool> hasOdo(items.size());
    for (std::size_t i = items.size(); i-- > 0;) {
        const Item& item = items[i];
        if (item.dependingOn != kNone) {
            layout.variable = true;
            hasOdo[i] = true;
            const Item& counter = items[static_cast<std::size_t>(item.dependingOn)];
            const convert::Usage usage = counter.field.usage;
            // Only an elementary field with no decimal scale and display, packed or binary usage
            // can count elements; a counter with scale 1 is refused here.
            const bool integer =
                counter.elementary && counter.field.scale == 0 &&
                (usage == convert::Usage::kDisplay || usage == convert::Usage::kPacked ||
                 usage == convert::Usage::kBinary || usage == convert::Usage::kNativeBinary);
            if (!integer) {
                return Fail(places[i].depending,
                            "the counter " + counter.name + " is no whole-number numeric field",
                            error);
            }
            // A counter inside a table repeats with each element, so no single value counts the
            // table.
            if (InTable(layout, item.dependingOn)) {
                return Fail(places[i].depending,
                            "the counter " + counter.name + " is inside a table", error);
            }
            // The table's own OCCURS is allowed, but an OCCURS on any ancestor is refused.
            if (item.parent != kNone && InTable(layout, item.parent)) {
                return Fail(places[i].occurs,
                            "OCCURS DEPENDING ON inside another table is not read", error);
            }
            // When each 01 level is its own record, the counter and the table must share a root;
            // with fieldsAtTop the copybook is one record and this check does not apply.
            if (!layout.fieldsAtTop &&
                RootOf(layout, item.dependingOn) != RootOf(layout, static_cast<int>(i))) {
                return Fail(places[i].depending,
                            "the counter " + counter.name + " is in another record", error);
            }
        }
        // The parent comes earlier and is visited later, so the flag reaches every ancestor of a
        // variable table in this one pass.
        if (item.parent != kNone && hasOdo[i]) {
            hasOdo[static_cast<std::size_t>(item.parent)] = true;
        }
    }
    // A second pass, since hasOdo is complete only now: REDEFINES is refused when either side
    // holds a variable table.
    for (std::size_t i = 0; i < items.size(); ++i) {
        const int redefined = items[i].redefines;
        if (redefined != kNone && (hasOdo[i] || hasOdo[static_cast<std::size_t>(redefined)])) {
            return Fail(places[i].redefines,
                        "REDEFINES of or by an item with OCCURS DEPENDING ON is not read", error);
        }
    }
    return true;
}

// A counter is found among the items before its table and outside every table, so it stands
// before the table whatever the counts.
DependingTables::DependingTables(const Layout& layout, std::vector<OdoTable>& tables)
    : m_layout(layout), m_tables(tables) {
    // Every item starts as no table; tables get their index only after sorting.
    m_tableOf.assign(m_layout.items.size(), kNone);
    for (const int root : RecordsOf()) {
        // The tables of earlier records are already in the shared vector, so this record's tables
        // start at first.
        const auto first = static_cast<std::uint32_t>(tables.size());
        for (std::size_t i = 0; i < m_layout.items.size(); ++i) {
            const Item& item = m_layout.items[i];
            if (item.dependingOn == kNone || RecordOf(static_cast<int>(i)) != root) {
                continue;
            }
            const Item& counter = m_layout.items[static_cast<std::size_t>(item.dependingOn)];
            OdoTable table;
            table.item = static_cast<int>(i);
            // The static end at the largest count: offset 10, element length 4 and occursMax 5
            // give end 30.
            table.end = item.offset + item.length * item.occursMax;
            table.elementLength = item.length;
            table.min = item.occursMin;
            table.max = item.occursMax;
            table.counter = item.dependingOn;
            table.counterOffset = counter.offset;
            table.counterSpec = &counter.field;
            table.name = KeyName(item.name);
            table.counterName = KeyName(counter.name);
            table.firstTable = first;
            tables.push_back(table);
        }
        // Sorted by end, the tables that end at or before any offset form a prefix of the record's
        // range. The prefix sums in ReadTableCounts depend on that.
        std::sort(tables.begin() + first, tables.end(),
                  [](const OdoTable& a, const OdoTable& b) { return a.end < b.end; });
        for (std::size_t t = first; t < tables.size(); ++t) {
            // Later records' tables are not pushed yet, so TablesBefore scans only this record's
            // tables here.
            tables[t].counterTablesBefore = TablesBefore(first, tables[t].counterOffset);
            // The index is taken after the sort, so it matches the order that counts use.
            m_tableOf[static_cast<std::size_t>(tables[t].item)] = static_cast<int>(t);
        }
        m_firstTable.push_back(first);
    }
}

std::uint32_t DependingTables::FirstTableOf(int index) const {
    // Empty only when no record was listed, so there are no tables either.
    if (m_firstTable.empty()) {
        return 0;
    }
    const int record = RecordOf(index);
    const std::span<const int> records = RecordsOf();
    for (std::size_t r = 0; r < records.size(); ++r) {
        if (records[r] == record) {
            return m_firstTable[r];
        }
    }
    // When the item's record is not among the records, the tables' size is returned, an empty
    // range.
    return static_cast<std::uint32_t>(m_tables.size());
}

std::uint32_t DependingTables::TablesBefore(std::uint32_t first, std::size_t offset) const {
    std::uint32_t count = 0;
    for (std::size_t t = first; t < m_tables.size(); ++t) {
        // A table that ends exactly at offset lies wholly before it: ends 20, 30 and 45 with
        // offset 30 count 2.
        count += m_tables[t].end <= offset ? 1 : 0;
    }
    return count;
}

// The records whose tables shift their own fields only: each 01 level, or the whole
// copybook when it starts below 01 and its top items follow one another.
// A view, not a copy: every field of the plan asks for it.
std::span<const int> DependingTables::RecordsOf() const {
    // The array is static so the returned span points at storage that outlives the call; its 0
    // matches RecordOf's answer under fieldsAtTop.
    static constexpr std::array<int, 1> kWholeCopybook{0};
    return m_layout.fieldsAtTop ? std::span<const int>(kWholeCopybook)
                                : std::span<const int>(m_layout.roots);
}

int DependingTables::RecordOf(int index) const {
    return m_layout.fieldsAtTop ? 0 : RootOf(m_layout, index);
}

namespace {

// Why a counter gives its table no count, or empty when it gives one (set in count).
std::string CountOf(const OdoTable& table, const Record& record, std::size_t at,
                    const convert::DecodeOptions& options, std::uint32_t& count) {
    // The counter's bytes must lie wholly inside the record: offset 8 with length 4 needs at least
    // 12 bytes.
    if (at + table.counterSpec->length > record.size) {
        return std::string(kBeyondRecord);
    }
    const std::uint8_t* const bytes = record.data + at;
    const convert::WholeNumber whole =
        convert::DecodeWholeNumber(*table.counterSpec, bytes, options);
    const convert::Decoded& decoded = whole.decoded;
    if (decoded.kind != convert::ValueKind::kNumber) {
        std::string why = "holds no number";
        if (!decoded.why.empty()) {
            // When the decoder gives a place above 0, the message names that byte before the
            // reason.
            why += decoded.place > 0 ? " (byte " + std::to_string(decoded.place) + " " +
                                           std::string(decoded.why) + ")"
                                     : " (" + std::string(decoded.why) + ")";
        }
        return why;
    }
    // A negative count, one that does not fit, or one above max is refused; a count below min
    // passes, and the caller counts it.
    if (whole.negative || !whole.fits || whole.magnitude > table.max) {
        return "holds " + convert::ShownWholeNumber(whole, *table.counterSpec, bytes, options) +
               ", outside " + std::to_string(table.min) + " to " + std::to_string(table.max);
    }
    // The value is at most max, a uint32, so the cast keeps it.
    count = static_cast<std::uint32_t>(whole.magnitude);
    return {};
}

}  // namespace

bool ReadTableCounts(std::span<const OdoTable> tables, const Record& record, int view,
                     const convert::DecodeOptions& options, TableCounts& counts) {
    // The counts are reused from record to record, so the totals and faults are reset. shrink[0]
    // and unknown[0] are never written and stay 0.
    counts.belowLeast = 0;
    counts.nulls = 0;
    counts.faults.clear();
    for (std::size_t t = 0; t < tables.size(); ++t) {
        const OdoTable& table = tables[t];
        counts.isNull[t] = false;
        // The prefix sums run across all records; subtracting the value at firstTable isolates one
        // record.
        counts.unknown[t + 1] = counts.unknown[t];
        if (table.view != kNone && table.view != view) {
            // Another view's table: none of its fields is written, its counter is not read.
            counts.counts[t] = table.max;
            // At its largest count the table falls no bytes short, so the sum is carried
            // unchanged.
            counts.shrink[t + 1] = counts.shrink[t];
            continue;
        }
        // before indexes the shared vector just past the record's tables that end at or before the
        // counter.
        const std::uint32_t before = table.firstTable + table.counterTablesBefore;
        // Those tables' shortfall moves the counter back. If they fall 10 bytes short, a counter
        // at static offset 40 is read at 30.
        const std::size_t shift = counts.shrink[before] - counts.shrink[table.firstTable];
        const std::size_t at = table.counterOffset - shift;
        std::uint32_t count = 0;
        std::string why;
        // When a null table ends before the counter, the counter's place is unknown and it is not
        // read.
        const bool placed = counts.unknown[before] == counts.unknown[table.firstTable];
        if (placed) {
            why = CountOf(table, record, at, options, count);
        }
        if (placed && why.empty()) {
            counts.belowLeast += count < table.min ? 1 : 0;
            counts.counts[t] = count;
            // The shortfall is the missing elements times their length: max 5, count 3 and element
            // length 4 add 8.
            counts.shrink[t + 1] = counts.shrink[t] + (table.max - count) * table.elementLength;
            continue;
        }
        // A null table adds no shrink and counts one more unknown, which makes any later counter
        // in the record unplaced.
        counts.isNull[t] = true;
        ++counts.nulls;
        ++counts.unknown[t + 1];
        counts.counts[t] = 0;
        counts.shrink[t + 1] = counts.shrink[t];
        // Only a counter that was read gets a fault; a table that is null because of an earlier
        // one gets none.
        if (placed) {
            std::string prefix = table.name;
            prefix += " OCCURS DEPENDING ON ";
            prefix += table.counterName;
            prefix += ", which ";
            why.insert(0, prefix);
            counts.faults.push_back({at, std::move(why)});
        }
    }
    return counts.nulls == 0;
}

LengthOfRecord LengthByCounters(const Layout& layout, std::span<const OdoTable> tables,
                                const convert::DecodeOptions& options) {
    // Each record's tables and its length at the largest counts.
    struct Extent {
        std::uint32_t first = 0;
        std::uint32_t end = 0;
        std::size_t length = 0;
    };
    std::vector<Extent> extents;
    // lead is the furthest byte any counter needs: a counter at 6 of length 3 gives 9.
    std::size_t lead = 0;
    for (std::size_t t = 0; t < tables.size(); ++t) {
        lead = std::max(lead, tables[t].counterOffset + tables[t].counterSpec->length);
        // A record's tables are contiguous and share firstTable, so a change of firstTable starts
        // the next record's extent.
        if (extents.empty() || extents.back().first != tables[t].firstTable) {
            const Item& root =
                layout.items[static_cast<std::size_t>(RootOf(layout, tables[t].item))];
            extents.push_back({tables[t].firstTable, tables[t].firstTable,
                               layout.fieldsAtTop ? layout.recordLength : root.length});
        }
        extents.back().end = static_cast<std::uint32_t>(t + 1);
    }
    // Records of the copybook without tables keep their length.
    std::size_t fixed = 0;
    // fixed is the longest record that no table shrinks.
    if (!layout.fieldsAtTop) {
        for (const int root : layout.roots) {
            bool sized = false;
            for (const OdoTable& table : tables) {
                sized = sized || RootOf(layout, table.item) == root;
            }
            fixed = sized ? fixed
                          : std::max(fixed, layout.items[static_cast<std::size_t>(root)].length);
        }
    }
    LengthOfRecord rule;
    rule.lead = lead;
    rule.longest = layout.recordLength;
    // A record's length counts the tables of every view it may be read in.
    std::vector<OdoTable> kept(tables.begin(), tables.end());
    // With no view set, every table's counter is read.
    for (OdoTable& table : kept) {
        table.view = kNone;
    }
    // The copied tables still point at their counters' field specs in the layout, so those specs
    // must outlive the rule.
    rule.length = [kept, extents, fixed, options](std::span<const std::uint8_t> bytes,
                                                  std::string& why) -> std::size_t {
        // Fresh counts for each call, sized to the tables, so the prefix sums start from zero.
        TableCounts counts(kept.size());
        Record record;
        record.data = bytes.data();
        record.size = bytes.size();
        if (!ReadTableCounts(kept, record, kNone, options, counts)) {
            // The first fault: a table is null only after one.
            why = counts.faults.front().why;
            return 0;
        }
        // The length is the longest record after its shrink: an extent of 100 bytes whose tables
        // fall 12 short gives 88, unless fixed or another extent is longer.
        std::size_t length = fixed;
        for (const Extent& extent : extents) {
            length = std::max(
                length, extent.length - (counts.shrink[extent.end] - counts.shrink[extent.first]));
        }
        return length;
    };
    return rule;
}

}  // namespace tavrel::records
