#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "records/line_program.h"
#include "records/record_writer.h"

// CSV (RFC 4180): a header row of the flat names, every table at its largest count, and one
// row a record, the cells of the elements a record lacks left empty.
namespace tavrel::records {

// A column of the CSV as its header names it: a field's value, or its bytes (--debug).
struct CsvColumn {
    std::string name;
    std::uint32_t field = 0;  // into Plan::fields
    bool debug = false;
};

// The columns of the records' cells (the record id's columns are not among them), from the walk
// that makes the writer's header and rows, so a table made from them is the CSV's.
std::vector<CsvColumn> CsvColumnsOf(const Plan& plan);

class CsvWriter final : public RecordWriter {
  public:
    CsvWriter(const Plan& plan, const convert::DecodeOptions& decode, bool recordId);

    std::string_view Header() const override { return m_header; }
    void Write(const Record& record, std::string& out) override;

  private:
    LineProgram m_program;
    std::string m_header;  // with its line end
};

}  // namespace tavrel::records
