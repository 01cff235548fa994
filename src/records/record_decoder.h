#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "convert/field_spec.h"
#include "records/line_buffer.h"
#include "records/line_program.h"
#include "records/record_plan.h"
#include "records/record_reader.h"

// The values of one record's fields: the tables sized by their counters, each field found at its
// place and read as a number, text, null or its raw bytes, and handed to the writer's form.
namespace tavrel::records {

// Why a field or counter past the record's end has no value.
inline constexpr std::string_view kBeyondRecord = "lies beyond the end of the record";

// A field whose bytes are no such field: which, where, and why.
struct FieldProblem {
    std::uint32_t field = 0;  // into Plan::fields
    std::size_t offset = 0;   // in the record
    convert::Decoded decoded;
    std::uint8_t depth = 0;  // tables around it, with the element of each from 1
    std::uint32_t indexes[16] = {};
};

class RecordDecoder {
  public:
    // The plan outlives the decoder.
    RecordDecoder(const Plan& plan, const convert::DecodeOptions& options);

    // The view the next records are written in, when the plan has views (kNone: none of them).
    void SetView(int view) { m_view = view; }

    // Starts a record: its counters read; a table whose counter gives no count is written null
    // (CounterFaults() says which and where).
    void Size(const Record& record);

    // Writes the record's line, its line end included, by the program; Form says how each
    // kind of value is written (record_walk.h).
    template <class Form>
    void Walk(const LineProgram& program, const Record& record, const Form& form);

    // The line the last Walk wrote.
    std::string_view Line() const { return m_line.Line(); }
    // Tables of the last record sized that hold fewer elements than the copybook's least.
    std::uint32_t BelowLeast() const { return m_counts.belowLeast; }
    // Those tables, each with its counter's value: "T OCCURS DEPENDING ON N holds 0, fewer than
    // its least 1".
    std::vector<std::string> BelowLeastTables() const;
    // The fields of the last record walked that held no value.
    std::span<const FieldProblem> Problems() const { return m_problems; }
    // The flat name of the field a problem is about ("TBL_2_AMOUNT").
    std::string FieldName(const FieldProblem& problem) const;
    // The counters of the last record sized that gave their tables no count, each with its
    // byte in the record.
    std::span<const CounterFault> CounterFaults() const { return m_counts.faults; }
    // Tables of the last record sized written null: those of CounterFaults() and the tables
    // whose counters' places moved with them.
    std::uint32_t NullTables() const { return m_counts.nulls; }

  private:
    struct Frame {
        std::uint32_t begin;    // the kLoop op
        std::uint32_t index;    // from 1
        std::uint32_t runs;     // elements walked
        std::uint32_t present;  // elements the record holds
        std::size_t stride;
    };
    std::size_t Shift(const PlannedField& field) const {
        return m_counts.shrink[field.firstTable + field.tablesBefore] -
               m_counts.shrink[field.firstTable];
    }
    // Whether a null table before the field leaves its place unknown.
    bool Unplaced(const PlannedField& field) const {
        return m_counts.nulls > 0 && m_counts.unknown[field.firstTable + field.tablesBefore] !=
                                         m_counts.unknown[field.firstTable];
    }
    bool TableIsNull(std::uint32_t table) const {
        return m_counts.nulls > 0 && m_counts.isNull[table];
    }
    template <class Form>
    void Value(const PlannedField& field, std::uint32_t index, const Record& record, std::size_t at,
               const Form& form);
    void Problem(std::uint32_t index, std::size_t offset, const convert::Decoded& decoded);

    const Plan& m_plan;
    convert::DecodeOptions m_options;
    TableCounts m_counts;
    std::vector<Frame> m_frames;
    std::vector<FieldProblem> m_problems;
    LineBuffer m_line;      // the line being written
    std::string m_scratch;  // a text, float or edited value before it goes into the line
    int m_view = kNone;
};

}  // namespace tavrel::records
