#pragma once

#include <string>

#include "records/line_program.h"
#include "records/record_writer.h"

// CSV (RFC 4180): a header row of the flat names, every table at its largest count, and one
// row a record, the cells of the elements a record lacks left empty.
namespace tavrel::records {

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
