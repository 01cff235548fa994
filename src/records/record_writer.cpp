/*
 * Picks the writer for the requested output shape: CSV gets its own writer, while nested and flat
 * JSON share the JSON Lines writer, which learns flatness from a flag.
 */
#include "records/record_writer.h"

#include "records/csv_writer.h"
#include "records/json_lines_writer.h"

namespace tavrel::records {

std::unique_ptr<RecordWriter> MakeRecordWriter(const Plan& plan, const WriteOptions& options) {
    if (options.shape == OutputShape::kCsv) {
        return std::make_unique<CsvWriter>(plan, options.decode, options.recordId);
    }
    return std::make_unique<JsonLinesWriter>(plan, options.decode,
                                             options.shape == OutputShape::kFlat,
                                             options.jsonStrings, options.recordId);
}

}  // namespace tavrel::records
