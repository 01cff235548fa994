#pragma once

#include "records/line_program.h"
#include "records/record_writer.h"

// JSON Lines: one object a record, its members nested as the copybook's groups and tables are,
// or flat under each field's whole path.
namespace tavrel::records {

class JsonLinesWriter final : public RecordWriter {
  public:
    JsonLinesWriter(const Plan& plan, const convert::DecodeOptions& decode, bool flat,
                    bool numbersAsStrings, bool recordId);

    std::string_view Header() const override { return {}; }
    void Write(const Record& record, std::string& out) override;

  private:
    LineProgram m_program;
    bool m_numbersAsStrings;
};

}  // namespace tavrel::records
