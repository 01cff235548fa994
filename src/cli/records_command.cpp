#include "cli/records_command.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cli/block_writer.h"
#include "cli/exit_status.h"
#include "cli/message_quote.h"
#include "cli/records_options.h"
#include "cli/records_run.h"
#include "records/copybook.h"
#include "records/layout_table.h"
#include "records/record_decoder.h"
#include "records/record_plan.h"
#include "records/record_reader.h"
#include "records/record_source.h"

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

// Positions the reader at the first record the run writes and gives how many it writes.
bool ChooseRecords(records::RecordReader& reader, records::RecordSource& source,
                   const RecordsOptions& options, std::uint64_t& count, std::string& why) {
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
    if (!source.Seekable()) {
        why = "--part needs a data file that can seek, not a pipe";
        return false;
    }
    // The parts cut the records chosen by record count, so that they join to the whole.
    const std::uint64_t chosen = reader.Count(wanted);
    if (reader.Failed()) {
        why = reader.Error();
        return false;
    }
    // floor(chosen * k / parts), without overflow: parts and k fit in 32 bits.
    const auto cut = [&](std::uint64_t k) {
        return chosen / options.parts * k + chosen % options.parts * k / options.parts;
    };
    const std::uint64_t first = cut(options.part - 1);
    count = cut(options.part) - first;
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
    if (options.layout) {
        writer.Buffer() = records::LayoutTable(layout);
        if (!writer.Flush()) {
            WriteText(err, "tavrel-cli: " + writer.Error() + "\n");
            return kExitIo;
        }
        return kExitOk;
    }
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
    std::FILE* data = in;
    if (options.data != "-") {
        data = std::fopen(options.data.c_str(), "rb");
        if (data == nullptr) {
            WriteText(err, "tavrel-cli: cannot open the data " + Quote(options.data) + ": " +
                               std::strerror(errno) + "\n");
            return kExitIo;
        }
    }
    const std::size_t window = options.format.format == records::RecordFormat::kRdw
                                   ? std::size_t{65536}
                                   : options.format.recordLength + 2;
    records::RecordSource source(data, window);
    records::RecordReader reader(source, options.format);
    std::uint64_t count = 0;
    int status = kExitOk;
    std::string why;
    if (!ChooseRecords(reader, source, options, count, why)) {
        WriteText(err, "tavrel-cli: " + why + "\n");
        status = options.parts > 0 && !source.Seekable() ? kExitUsage : kExitIo;
    } else {
        records::WriteOptions write;
        write.decode = options.decode;
        write.jsonStrings = options.jsonStrings;
        records::RecordDecoder decoder(planned.plan, write);
        if (options.plan.shape == records::OutputShape::kCsv &&
            (options.parts == 0 || options.part == 1)) {
            writer.Buffer() += planned.plan.header;
        }
        RecordRun run{reader, decoder, writer, options, err};
        status = WriteRecords(run, count);
    }
    if (data != in) {
        std::fclose(data);
    }
    return status;
}

}  // namespace tavrel::cli
