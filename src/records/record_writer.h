#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "convert/field_spec.h"
#include "records/record_decoder.h"
#include "records/record_plan.h"
#include "records/record_reader.h"

// The output forms a record is written in, one writer each, all on the same decoder.
namespace tavrel::records {

enum class OutputShape : std::uint8_t {
    kNested,  // JSON: groups as objects, tables as arrays
    kFlat,    // JSON: every field under its whole path, GROUP_SUB_FIELD, TABLE_1_FIELD
    kCsv,     // a header row of the flat names, one row a record
};

struct WriteOptions {
    convert::DecodeOptions decode;
    OutputShape shape = OutputShape::kNested;
    bool jsonStrings = false;  // numbers as JSON strings
    // Each record's number and offset first, as _record and _offset: names no copybook holds
    // (a COBOL name cannot start with `_`).
    bool recordId = false;
};

// One output form: the text before the records, and each record as a line.
class RecordWriter {
  public:
    virtual ~RecordWriter() = default;
    RecordWriter(const RecordWriter&) = delete;
    RecordWriter& operator=(const RecordWriter&) = delete;

    // What comes before the first record (the CSV header row), or nothing.
    virtual std::string_view Header() const = 0;

    // Appends the record as one line; a table whose counter gives no count is null in it
    // (CounterFaults() says which).
    virtual void Write(const Record& record, std::string& out) = 0;

    // The view the next records are written in, when the plan has views (kNone: none of them).
    void SetView(int view) { m_decoder.SetView(view); }

    // The fields of the last record written that held no value.
    std::span<const FieldProblem> Problems() const { return m_decoder.Problems(); }
    // The flat name of the field a problem is about ("TBL_2_AMOUNT").
    std::string FieldName(const FieldProblem& problem) const {
        return m_decoder.FieldName(problem);
    }
    // The tables of the last record written that hold fewer elements than the copybook's least
    // (the count as the counter says), and what each holds.
    std::uint32_t BelowLeast() const { return m_decoder.BelowLeast(); }
    std::vector<std::string> BelowLeastTables() const { return m_decoder.BelowLeastTables(); }
    // The counters of the last record written that gave their tables no count, and how many
    // tables it wrote null (theirs and those whose counters' places moved with them).
    std::span<const CounterFault> CounterFaults() const { return m_decoder.CounterFaults(); }
    std::uint32_t NullTables() const { return m_decoder.NullTables(); }

  protected:
    RecordWriter(const Plan& plan, const convert::DecodeOptions& decode)
        : m_decoder(plan, decode) {}

    RecordDecoder m_decoder;
};

// The writer of the chosen form; the plan outlives it.
std::unique_ptr<RecordWriter> MakeRecordWriter(const Plan& plan, const WriteOptions& options);

}  // namespace tavrel::records
