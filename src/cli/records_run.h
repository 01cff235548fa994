#pragma once

#include <cstdint>
#include <cstdio>

#include "cli/block_writer.h"
#include "cli/records_options.h"
#include "records/record_reader.h"
#include "records/record_writer.h"
#include "records/segment_select.h"

namespace tavrel::cli {

// The records a run writes: from where the reader stands, at most count of them.
struct RecordRun {
    records::RecordReader& reader;
    records::RecordWriter& lines;      // the output form
    records::SegmentSelect& segments;  // each record's view, when active
    BlockWriter& writer;
    const RecordsOptions& options;
    std::FILE* err;
};

// Reads, decodes and writes up to count records, each with its own view when segments are
// chosen; reports the fields that are no such field and the records of no view as --invalid
// asks, and a record or file in error; gives the exit status.
int WriteRecords(RecordRun& run, std::uint64_t count);

}  // namespace tavrel::cli
