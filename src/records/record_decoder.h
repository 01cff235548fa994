#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "convert/field_spec.h"
#include "records/line_buffer.h"
#include "records/record_plan.h"
#include "records/record_reader.h"

// The walk of a planned layout over one record's bytes: each field read and written as JSON or a
// CSV row into the caller's buffer.
namespace tavrel::records {

struct WriteOptions {
    convert::DecodeOptions decode;
    bool jsonStrings = false;  // numbers as JSON strings
};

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
    // Both outlive the decoder.
    RecordDecoder(const Plan& plan, const WriteOptions& options);

    // Appends the record as one line to out, with the members of one view only when the plan
    // has views (kNone: of none); false, with nothing appended, when a counter sizes a table
    // outside its bounds (Error() says where).
    bool Write(const Record& record, std::string& out, int view = kNone);
    // The fields of the last record written that held no value.
    std::span<const FieldProblem> Problems() const { return m_problems; }
    // The flat name of the field a problem is about ("TBL_2_AMOUNT").
    std::string FieldName(const FieldProblem& problem) const;
    // Why the last Write failed: "record 4 at byte 120: …".
    const std::string& Error() const { return m_error; }

  private:
    struct Frame {
        std::uint32_t begin;    // the kLoop op
        std::uint32_t index;    // from 1
        std::uint32_t runs;     // elements walked
        std::uint32_t present;  // elements the record holds
        std::size_t stride;
    };
    bool SizeTables(const Record& record);
    std::size_t Shift(const PlannedField& field) const {
        return m_shrink[field.firstTable + field.tablesBefore] - m_shrink[field.firstTable];
    }
    void WriteField(const PlannedField& field, std::uint32_t index, const Record& record,
                    std::size_t at);
    void Problem(std::uint32_t index, std::size_t offset, const convert::Decoded& decoded);

    const Plan& m_plan;
    WriteOptions m_options;
    bool m_csv;
    std::vector<std::uint32_t> m_counts;
    std::vector<std::size_t> m_shrink;  // prefix sums of the bytes each table falls short
    std::vector<Frame> m_frames;
    std::vector<FieldProblem> m_problems;
    LineBuffer m_line;      // the line being written
    std::string m_scratch;  // a text, float or edited value before it goes into the line
    std::string m_error;
    int m_view = kNone;  // of the record being written
};

}  // namespace tavrel::records
