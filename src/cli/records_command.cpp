#include "cli/records_command.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/block_writer.h"
#include "cli/exit_status.h"
#include "cli/message_quote.h"
#include "cli/records_options.h"
#include "cli/records_run.h"
#include "cli/typed_command_line.h"
#include "records/copybook.h"
#include "records/depending_tables.h"
#include "records/layout_json.h"
#include "records/layout_table.h"
#include "records/length_field.h"
#include "records/record_index.h"
#include "records/record_plan.h"
#include "records/record_reader.h"
#include "records/record_source.h"
#include "records/record_writer.h"
#include "records/segment_select.h"
#include "records/table_schema.h"

namespace tavrel::cli {

namespace {

// A copybook larger than this is no copybook.
constexpr std::size_t kLargestCopybook = std::size_t{16} << 20;

void WriteText(std::FILE* err, const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), err);
}

// The copybook's text, or why it cannot be read.
bool ReadWhole(const std::string& path, std::string& text, std::string& why) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        why = std::strerror(errno);
        return false;
    }
    char chunk[65536];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        text.append(chunk, got);
        if (text.size() > kLargestCopybook) {
            why = "larger than " + std::to_string(kLargestCopybook >> 20) + " MiB";
            std::fclose(file);
            return false;
        }
    }
    const bool failed = std::ferror(file) != 0;
    if (failed) {
        why = std::strerror(errno);
    }
    std::fclose(file);
    return !failed;
}

// FILE:LINE:COLUMN: reason, as editors read it: the file's name as given when it is plain text
// (it is bounded by the system's path limit), else quoted and escaped.
std::string PlaceLine(const std::string& path, std::size_t line, std::size_t column,
                      const std::string& reason) {
    const bool plain = std::all_of(path.begin(), path.end(), [](char c) {
        return c > ' ' && c < 0x7F && c != '"' && c != '\\';
    });
    return (plain ? path : Quote(path)) + ":" + std::to_string(line) + ":" +
           std::to_string(column) + ": " + reason + "\n";
}

// The options that cut a file into records, as an index records them: an index made with
// other ones would place the records elsewhere.
std::string ReadingOf(const RecordsOptions& options, const records::Layout& layout,
                      int lengthItem) {
    const records::FormatOptions& f = options.format;
    std::string text = "format=" + std::string(kFormatNames[static_cast<std::size_t>(f.format)]);
    if (f.format == records::RecordFormat::kRdw) {
        text += ";header-bytes=" + std::to_string(f.rdwHeaderBytes) +
                ";length-offset=" + std::to_string(f.rdwLengthOffset) +
                ";little-endian=" + (f.rdwLittleEndian ? "yes" : "no") +
                ";excludes-header=" + (f.rdwExcludesHeader ? "yes" : "no") +
                ";bdw=" + (f.bdw ? "yes" : "no");
    } else if (lengthItem != records::kNone) {
        const records::Item& item = layout.items[static_cast<std::size_t>(lengthItem)];
        text += ";length-field=" + item.name + "@" + std::to_string(item.offset) + "+" +
                std::to_string(item.field.length) + ";longest=" + std::to_string(f.recordLength) +
                ";encoding=" +
                std::string(kEncodingNames[static_cast<std::size_t>(options.decode.charset)]);
    } else {
        text += ";record-length=" + std::to_string(f.recordLength);
    }
    text += ";file-header=" + std::to_string(f.fileHeader) +
            ";file-trailer=" + std::to_string(f.fileTrailer);
    return text;
}

// floor(chosen * k / parts), without overflow: parts and k fit in 32 bits.
std::uint64_t Cut(std::uint64_t chosen, std::uint64_t k, std::uint64_t parts) {
    return chosen / parts * k + chosen % parts * k / parts;
}

// Positions the reader at the first record of the part from the index, without reading the
// records before it; gives how many the part writes.
bool ChooseByIndex(records::RecordReader& reader, records::RecordSource& source,
                   const RecordsOptions& options, const std::string& reading, std::uint64_t& count,
                   std::string& why) {
    std::FILE* file = std::fopen(options.index.c_str(), "rb");
    if (file == nullptr) {
        why = "cannot read the index " + Quote(options.index) + ": " + std::strerror(errno);
        return false;
    }
    // The first look counts the records; the second finds the part's first one.
    records::IndexFound found = records::FindInIndex(file, source.FileSize(), reading, 1);
    std::uint64_t first = 0;
    if (found.ok) {
        const std::uint64_t left = found.records - std::min(found.records, options.skip);
        const std::uint64_t chosen = std::min(left, options.count.value_or(UINT64_MAX));
        first = options.skip + Cut(chosen, options.part - 1, options.parts);
        count =
            Cut(chosen, options.part, options.parts) - Cut(chosen, options.part - 1, options.parts);
        std::rewind(file);
        found = records::FindInIndex(file, source.FileSize(), reading, first + 1);
    }
    std::fclose(file);
    if (!found.ok) {
        why = "the index " + Quote(options.index) + " does not serve this file: " + found.why;
        return false;
    }
    if (count == 0 || !found.hasPlace) {
        count = 0;
        return true;
    }
    if (!reader.GoTo(found.place)) {
        why = reader.Error();
        return false;
    }
    reader.Skip(first + 1 - found.place.number);
    if (reader.Failed()) {
        why = reader.Error();
        return false;
    }
    return true;
}

// Positions the reader at the first record the run writes and gives how many it writes.
bool ChooseRecords(records::RecordReader& reader, records::RecordSource& source,
                   const RecordsOptions& options, const std::string& reading, std::uint64_t& count,
                   std::string& why) {
    if (options.parts > 0 && !source.Seekable()) {
        why = "--part needs a data file that can seek, not a pipe";
        return false;
    }
    if (!options.index.empty()) {
        return ChooseByIndex(reader, source, options, reading, count, why);
    }
    const std::uint64_t wanted = options.count.value_or(UINT64_MAX);
    reader.Skip(options.skip);
    if (reader.Failed()) {
        why = reader.Error();
        return false;
    }
    count = wanted;
    if (options.parts == 0) {
        return true;
    }
    // The parts cut the records chosen by record count, so that they join to the whole.
    const std::uint64_t chosen = reader.Count(wanted);
    if (reader.Failed()) {
        why = reader.Error();
        return false;
    }
    const std::uint64_t first = Cut(chosen, options.part - 1, options.parts);
    count = Cut(chosen, options.part, options.parts) - first;
    reader.Skip(first);
    if (reader.Failed()) {
        why = reader.Error();
        return false;
    }
    return true;
}

// The name of the text a place is in: a copybook given or a member it copies.
const std::string& FileOf(const records::CopybookResult& copybook, records::Place place) {
    return copybook.files.at(place.file < copybook.files.size() ? place.file : 0);
}

// The copybooks given read as one layout, members found in --copy-path (or else beside the
// first copybook); the exit status when they cannot be.
std::optional<int> ReadCopybooks(const RecordsOptions& options, records::CopybookResult& copybook,
                                 std::FILE* err) {
    std::vector<records::CopybookText> texts;
    for (const std::string& path : options.copybooks) {
        records::CopybookText& text = texts.emplace_back();
        text.name = path;
        std::string why;
        if (!ReadWhole(path, text.text, why)) {
            WriteText(err,
                      "tavrel-cli: cannot read the copybook " + Quote(path) + ": " + why + "\n");
            return kExitUsage;
        }
    }
    std::vector<std::string> folders = options.copyPath;
    if (folders.empty()) {
        folders.push_back(std::filesystem::path(options.copybooks.front()).parent_path().string());
    }
    const records::CopyDirectories members(std::move(folders));
    records::CopybookOptions read;
    read.format = options.source;
    read.members = &members;
    read.replace = options.replace;
    copybook = records::ReadCopybooks(texts, read);
    if (!copybook.ok) {
        WriteText(err, PlaceLine(FileOf(copybook, copybook.error.place), copybook.error.place.line,
                                 copybook.error.place.column, copybook.error.reason));
        return kExitUsage;
    }
    return std::nullopt;
}

// --segment-field and its views, or the usage error's exit status.
std::optional<int> ResolveSegments(const records::Layout& layout, const RecordsOptions& options,
                                   records::SegmentSelect& segments, std::FILE* err) {
    records::SegmentRefusal refusal;
    if (!segments.Resolve(layout, options.segments, options.decode, refusal)) {
        return WriteUsageError(err,
                               refusal.option + " " + Quote(refusal.typed) + ": " + refusal.reason);
    }
    return std::nullopt;
}

// The table definition asked for by --schema, from the copybook alone: one table a view when
// records are of several types.
int WriteSchema(const records::CopybookResult& copybook, const RecordsOptions& options,
                BlockWriter& writer, std::FILE* err) {
    const records::Layout& layout = copybook.layout;
    records::SchemaOptions schema;
    schema.dialect = *options.schema;
    schema.table = options.table;
    schema.plan = options.plan;
    schema.shape = options.shape;
    schema.floats = options.decode.floatFormat;
    schema.jsonStrings = options.jsonStrings;
    records::SegmentSelect segments;
    if (const std::optional<int> status = ResolveSegments(layout, options, segments, err)) {
        return *status;
    }
    schema.segments = &segments;
    const records::SchemaResult result = records::TableSchema(layout, schema);
    if (!result.ok && result.place.line == 0) {
        return WriteUsageError(err, "--schema: " + result.reason);
    }
    if (!result.ok) {
        WriteText(err, PlaceLine(FileOf(copybook, result.place), result.place.line,
                                 result.place.column, result.reason));
        return kExitUsage;
    }
    writer.Buffer() = result.text;
    if (!writer.Flush()) {
        WriteText(err, "tavrel-cli: " + writer.Error() + "\n");
        return kExitIo;
    }
    return kExitOk;
}

// --index-out: the index of the whole file, and no records.
int WriteTheIndex(records::RecordReader& reader, records::RecordSource& source,
                  const RecordsOptions& options, const std::string& reading, std::FILE* err) {
    if (!source.Seekable()) {
        WriteText(err, "tavrel-cli: --index-out needs a data file, not a pipe\n");
        return kExitUsage;
    }
    std::FILE* out = std::fopen(options.indexOut.c_str(), "wb");
    if (out == nullptr) {
        WriteText(err, "tavrel-cli: cannot write the index " + Quote(options.indexOut) + ": " +
                           std::strerror(errno) + "\n");
        return kExitIo;
    }
    std::string why;
    bool ok = records::WriteIndex(reader, source.FileSize(), reading, options.indexEvery, out, why);
    if (std::fclose(out) != 0 && ok) {
        ok = false;
        why = std::strerror(errno);
    }
    if (!ok) {
        // No index of a file that cannot be read to its end.
        std::remove(options.indexOut.c_str());
        WriteText(err, "tavrel-cli: no index written: " + why + "\n");
        return kExitIo;
    }
    return kExitOk;
}

}  // namespace

int RunRecords(int argc, const char* const* argv, std::FILE* in, std::FILE* out, std::FILE* err) {
    RecordsLine line = ReadRecordsLine(argc, argv, out, err);
    if (line.status) {
        return *line.status;
    }
    RecordsOptions& options = line.options;
    records::CopybookResult copybook;
    if (const std::optional<int> status = ReadCopybooks(options, copybook, err)) {
        return *status;
    }
    const records::Layout& layout = copybook.layout;
    BlockWriter writer(out);
    if (options.schema) {
        return WriteSchema(copybook, options, writer, err);
    }
    if (options.layout) {
        writer.Buffer() =
            options.layoutJson ? records::LayoutJson(layout) : records::LayoutTable(layout);
        if (!writer.Flush()) {
            WriteText(err, "tavrel-cli: " + writer.Error() + "\n");
            return kExitIo;
        }
        return kExitOk;
    }
    records::SegmentSelect segments;
    if (const std::optional<int> status = ResolveSegments(layout, options, segments, err)) {
        return *status;
    }
    options.plan.views = segments.ItemViews();
    const records::PlanResult planned = records::MakePlan(layout, options.plan);
    if (!planned.ok) {
        WriteText(err, PlaceLine(FileOf(copybook, planned.place), planned.place.line,
                                 planned.place.column, planned.reason));
        return kExitUsage;
    }
    if (!options.recordLengthGiven) {
        options.format.recordLength = layout.recordLength;
    }
    if (options.format.recordLength == 0) {
        WriteText(err, "tavrel-cli: the copybook " + Quote(options.copybooks.front()) +
                           " describes no bytes; give --record-length\n");
        return kExitUsage;
    }
    int lengthItem = records::kNone;
    if (!options.recordLengthField.empty()) {
        records::LengthFieldRule rule = records::LengthFromField(
            layout, options.recordLengthField, options.decode, options.format.recordLength);
        if (!rule.ok) {
            WriteText(err, "tavrel-cli: --record-length-field " + Quote(options.recordLengthField) +
                               ": " + rule.why + "\n");
            return kExitUsage;
        }
        options.format.lengthOf = std::move(rule.rule);
        lengthItem = rule.item;
    }
    if (options.variableOccurs) {
        if (planned.plan.tables.empty()) {
            WriteText(err, "tavrel-cli: --variable-occurs: the copybook " +
                               Quote(options.copybooks.front()) + " has no OCCURS DEPENDING ON\n");
            return kExitUsage;
        }
        options.format.lengthOf =
            records::LengthByCounters(layout, planned.plan.tables, options.decode);
    }
    std::FILE* data = in;
    if (options.data != "-") {
        data = std::fopen(options.data.c_str(), "rb");
        if (data == nullptr) {
            WriteText(err, "tavrel-cli: cannot open the data " + Quote(options.data) + ": " +
                               std::strerror(errno) + "\n");
            return kExitIo;
        }
    }
    // The longest RDW record: a 2-byte length of data only, after its word.
    const std::size_t window = options.format.format == records::RecordFormat::kRdw
                                   ? std::size_t{0xFFFF} + 4
                                   : options.format.recordLength + 2;
    records::RecordSource source(data, window);
    source.KeepTrailer(options.format.fileTrailer);
    records::RecordReader reader(source, options.format);
    const std::string reading = ReadingOf(options, layout, lengthItem);
    std::uint64_t count = 0;
    int status = kExitOk;
    std::string why;
    if (!options.indexOut.empty()) {
        status = WriteTheIndex(reader, source, options, reading, err);
    } else if (!ChooseRecords(reader, source, options, reading, count, why)) {
        WriteText(err, "tavrel-cli: " + why + "\n");
        status = options.parts > 0 && !source.Seekable() ? kExitUsage : kExitIo;
    } else {
        records::WriteOptions write;
        write.decode = options.decode;
        write.shape = options.shape;
        write.jsonStrings = options.jsonStrings;
        write.recordId = options.recordId;
        const std::unique_ptr<records::RecordWriter> lines =
            records::MakeRecordWriter(planned.plan, write);
        if (options.parts == 0 || options.part == 1) {
            writer.Buffer() += lines->Header();
        }
        RecordRun run{reader, *lines, segments, writer, options, err};
        status = WriteRecords(run, count);
    }
    if (data != in) {
        std::fclose(data);
    }
    return status;
}

}  // namespace tavrel::cli
