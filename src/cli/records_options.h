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
    std::string data = "-";
    records::FormatOptions format;
    convert::DecodeOptions decode;
    records::PlanOptions plan;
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
    // --segment-field, --segment, --segment-default and --only-segment, resolved against the
    // copybook once it is read.
    records::SegmentRequest segments;
    std::string table;  // --table; empty: the 01 level's name
    // Table definitions and the layout as JSON: printed from the copybook, no data read.
    std::optional<records::SchemaDialect> schema;
    bool layoutJson = false;
    records::SourceFormat source = records::SourceFormat::kFixed;
    records::OutputShape shape = records::OutputShape::kNested;
    // Fields that are no such field: ignore writes only a count at the end.
    Invalid invalid = Invalid::kIgnore;
    bool layout = false;  // print the layout's table instead of reading data
    bool recordLengthGiven = false;
    bool jsonStrings = false;
    // Each record ends after the last element its counters say (fixed format).
    bool variableOccurs = false;
    // Each record's number and offset in the file, as _record and _offset.
    bool recordId = false;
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
