#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "cli/completion.h"
#include "cli/names.h"
#include "convert/field_spec.h"
#include "records/copybook.h"
#include "records/record_plan.h"
#include "records/record_reader.h"
#include "records/record_writer.h"
#include "records/segment_select.h"
#include "records/table_schema.h"

namespace tavrel::cli {

// What `tavrel-cli records` is asked for.
struct RecordsOptions {
    // Copybooks whose 01 levels are views of one record area, with where their COPY
    // statements find members and the text replaced in them.
    std::vector<std::string> copybooks;
    std::vector<std::string> copyPath;
    std::vector<records::Replacing> replace;
    records::SourceFormat source = records::SourceFormat::kFixed;
    bool layout = false;  // print the layout's table instead of reading data
    std::string data = "-";
    records::FormatOptions format;
    bool recordLengthGiven = false;
    convert::DecodeOptions decode;
    records::PlanOptions plan;
    records::OutputShape shape = records::OutputShape::kNested;
    bool jsonStrings = false;
    // Fields that are no such field: ignore writes only a count at the end.
    Invalid invalid = Invalid::kIgnore;
    std::uint64_t skip = 0;
    std::optional<std::uint64_t> count;
    // --part K/N.
    std::uint64_t part = 0;
    std::uint64_t parts = 0;
    // Each record's length from this field of it (fixed format).
    std::string recordLengthField;
    // --index-out: the index written instead of records; --index: the index a part starts from.
    std::string indexOut;
    std::string index;
    std::uint64_t indexEvery = 10000;
    // Each record ends after the last element its counters say (fixed format).
    bool variableOccurs = false;
    // Each record's number and offset in the file, as _record and _offset.
    bool recordId = false;
    // --segment-field, --segment, --segment-default and --only-segment, resolved against the
    // copybook once it is read.
    records::SegmentRequest segments;
    // Table definitions and the layout as JSON: printed from the copybook, no data read.
    std::optional<records::SchemaDialect> schema;
    std::string table;  // --table; empty: the 01 level's name
    bool layoutJson = false;
};

// The records command line read: its options, or the exit status when it ends the run.
struct RecordsLine {
    RecordsOptions options;
    std::optional<int> status;
};

// Reads the arguments after "records" (argv[0] is "records"); --help goes to out, mistakes to err.
RecordsLine ReadRecordsLine(int argc, const char* const* argv, std::FILE* out, std::FILE* err);

// What the command line of `records` completes.
CommandCompletion RecordsCompletion();

}  // namespace tavrel::cli
