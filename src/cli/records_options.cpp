#include "cli/records_options.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <span>
#include <string_view>
#include <system_error>

#include "cli/message_quote.h"
#include "cli/names.h"
#include "cli/typed_command_line.h"
#include "records/count_text.h"

using namespace tavrel::convert;

namespace tavrel::cli {

namespace {

// The choices' names (cli/names.h) in the order of their enumerations.
static_assert(std::size(kFormatNames) ==
              static_cast<std::size_t>(records::RecordFormat::kLines) + 1);
static_assert(std::size(kTrimNames) == static_cast<std::size_t>(convert::Trim::kNone) + 1);

// A record over this size is refused, as the copybook reader refuses one.
constexpr std::uint64_t kLongestRecord = std::uint64_t{64} << 20;

struct Written {
    std::string format{kFormatNames[0]};
    std::string recordLength;
    std::string encoding;
    std::string ebcdicPage = "037";
    std::string floatFormat{kFloatNames[0]};
    std::string endian{kEndianNames[0]};
    std::string trim{kTrimNames[0]};
    std::string invalid{kInvalidNames[static_cast<std::size_t>(Invalid::kIgnore)]};
    std::string skip;
    std::string count;
    std::string part;
    std::vector<std::string> replace;
    bool freeFormat = false;
    bool rdwLittleEndian = false;
    bool bdw = false;
    bool flat = false;
    bool csv = false;
};

std::optional<std::string> Resolve(const Written& line, RecordsOptions& options) {
    const auto format = IndexOf(kFormatNames, line.format);
    if (!format) {
        return Unknown("record format", line.format, "--format", kFormatNames);
    }
    options.format.format = static_cast<records::RecordFormat>(*format);
    // Text lines are ASCII unless told otherwise; the other formats hold EBCDIC.
    const bool lines = options.format.format == records::RecordFormat::kLines;
    std::string encoding =
        line.encoding.empty() ? std::string(kEncodingNames[lines ? 1 : 0]) : line.encoding;
    const auto charset = IndexOf(kEncodingNames, encoding);
    if (!charset) {
        return Unknown("encoding", encoding, "--encoding", kEncodingNames);
    }
    options.decode.charset = static_cast<convert::Charset>(*charset);
    if (lines && options.decode.charset == convert::Charset::kEbcdic) {
        options.format.lineEnd = 0x15;
        options.format.pad = 0x40;
    }
    const PageChoice page = FindCodePage(PageFamily::ebcdic, line.ebcdicPage);
    if (!page.known || page.page == nullptr) {
        std::vector<std::string_view> real(PageNames(PageFamily::ebcdic).begin() + 1,
                                           PageNames(PageFamily::ebcdic).end());
        return Unknown("code page", line.ebcdicPage, "--ebcdic-cp", real);
    }
    options.decode.ebcdicPage = page.page;
    const auto floats = IndexOf(kFloatNames, line.floatFormat);
    if (!floats) {
        return Unknown("float format", line.floatFormat, "--float", kFloatNames);
    }
    options.decode.floatFormat = static_cast<convert::FloatFormat>(*floats);
    const std::optional<Endian> endian = EndianNamed(line.endian);
    if (!endian) {
        return Unknown("byte order", line.endian, "--endian", kEndianNames);
    }
    options.decode.nativeOrder =
        *endian == Endian::kBig ? convert::ByteOrder::kBig : convert::ByteOrder::kLittle;
    const auto trim = IndexOf(kTrimNames, line.trim);
    if (!trim) {
        return Unknown("trim", line.trim, "--trim", kTrimNames);
    }
    options.decode.trim = static_cast<convert::Trim>(*trim);
    const std::optional<Invalid> invalid = InvalidNamed(line.invalid);
    if (!invalid) {
        return Unknown("choice", line.invalid, "--invalid", kInvalidNames);
    }
    options.invalid = *invalid;
    if (!line.recordLength.empty()) {
        std::uint64_t length = 0;
        if (!records::ReadCount(line.recordLength, kLongestRecord, length) || length == 0) {
            return "--record-length " + Quote(line.recordLength) +
                   " is no record length: a whole number of bytes from 1 to " +
                   std::to_string(kLongestRecord);
        }
        options.format.recordLength = static_cast<std::size_t>(length);
        options.recordLengthGiven = true;
    }
    if (!line.skip.empty() && !records::ReadCount(line.skip, UINT64_MAX / 2, options.skip)) {
        return "--skip " + Quote(line.skip) + " is no count of records";
    }
    if (!line.count.empty()) {
        std::uint64_t count = 0;
        if (!records::ReadCount(line.count, UINT64_MAX / 2, count)) {
            return "--count " + Quote(line.count) + " is no count of records";
        }
        options.count = count;
    }
    if (!line.part.empty()) {
        const std::size_t slash = line.part.find('/');
        if (slash == std::string::npos ||
            !records::ReadCount(line.part.substr(0, slash), UINT32_MAX, options.part) ||
            !records::ReadCount(line.part.substr(slash + 1), UINT32_MAX, options.parts) ||
            options.part == 0 || options.part > options.parts) {
            return "--part " + Quote(line.part) + " is no part: K/N with 1 <= K <= N, as 2/4";
        }
    }
    if ((line.rdwLittleEndian || line.bdw) &&
        options.format.format != records::RecordFormat::kRdw) {
        return std::string(line.bdw ? "--bdw" : "--rdw-little-endian") +
               " goes with --format rdw only";
    }
    options.format.rdwLittleEndian = line.rdwLittleEndian;
    options.format.bdw = line.bdw;
    options.source = line.freeFormat ? records::SourceFormat::kFree : records::SourceFormat::kFixed;
    for (const std::string& folder : options.copyPath) {
        std::error_code failed;
        if (!std::filesystem::is_directory(folder, failed)) {
            return "--copy-path " + Quote(folder) + " is no folder";
        }
    }
    for (const std::string& text : line.replace) {
        records::Replacing rule;
        std::string why;
        if (!records::ReadReplaceOption(text, rule, why)) {
            return why;
        }
        options.replace.push_back(std::move(rule));
    }
    options.plan.shape = line.csv    ? records::OutputShape::kCsv
                         : line.flat ? records::OutputShape::kFlat
                                     : records::OutputShape::kNested;
    return std::nullopt;
}

// "Name: a, b or c (default d)".
std::string Choices(std::string_view what, std::span<const std::string_view> names,
                    std::string_view chosen) {
    return std::string(what) + ": " + NameList(names, " or ") + " (default " + std::string(chosen) +
           ")";
}

}  // namespace

RecordsLine ReadRecordsLine(int argc, const char* const* argv, std::FILE* out, std::FILE* err) {
    CLI::App app{"Decodes the records of a file by their COBOL copybook into JSON Lines or CSV.",
                 "tavrel-cli records"};
    RecordsLine read;
    RecordsOptions& options = read.options;
    Written line;
    app.add_option("--copybook", options.copybooks,
                   "The copybook that describes the records; again for more 01 levels over the "
                   "same records")
        ->type_name("FILE")
        ->allow_extra_args(false)
        ->required();
    app.add_option("--copy-path", options.copyPath,
                   "A folder where COPY finds members (again for more; default: the copybook's)")
        ->type_name("DIR")
        ->allow_extra_args(false);
    app.add_option("--replace", line.replace,
                   "Text of the copybook replaced, as COPY ... REPLACING ==FROM== BY ==TO==")
        ->type_name("FROM=TO")
        ->allow_extra_args(false);
    app.add_flag("--free-format", line.freeFormat,
                 "The copybook is free format (else columns 8-72 hold the code)");
    app.add_flag("--layout", options.layout,
                 "Print the copybook's fields with their offsets and lengths, and read no data");
    app.add_option("--format", line.format, Choices("Record format", kFormatNames, line.format))
        ->type_name("FORMAT");
    app.add_option("--record-length", line.recordLength,
                   "Bytes of a fixed record or line (default: the copybook's record)")
        ->type_name("N");
    app.add_flag("--rdw-little-endian", line.rdwLittleEndian,
                 "The RDW's 2-byte length is little-endian");
    app.add_flag("--bdw", line.bdw, "Blocks of records, each after a block descriptor word");
    app.add_option("--encoding", line.encoding,
                   "Text and zoned digits: " + NameList(kEncodingNames, " or ") +
                       " (default ebcdic; ascii for --format lines)")
        ->type_name("CHARSET");
    app.add_option("--ebcdic-cp", line.ebcdicPage,
                   "EBCDIC code page of the text (default " + line.ebcdicPage + ")")
        ->type_name("PAGE");
    app.add_option("--float", line.floatFormat,
                   Choices("COMP-1 and COMP-2 format", kFloatNames, line.floatFormat))
        ->type_name("FORMAT");
    app.add_option("--endian", line.endian,
                   Choices("Byte order of COMP-5 and IEEE floats", kEndianNames, line.endian))
        ->type_name("ORDER");
    app.add_option("--trim", line.trim,
                   Choices("Spaces and NULs removed from text", kTrimNames, line.trim))
        ->type_name("ENDS");
    CLI::Option* flat = app.add_flag("--flat", line.flat, "Flat keys: GROUP_FIELD, TABLE_1_FIELD");
    app.add_flag("--csv", line.csv, "CSV with a header row of the flat names")->excludes(flat);
    app.add_flag("--json-strings", options.jsonStrings, "Numbers as JSON strings");
    app.add_flag("--debug", options.plan.debug, "Each field's bytes in hex beside it, NAME_debug");
    app.add_option("--invalid", line.invalid,
                   "What a field that is no such field does: " + NameList(kInvalidNames, ", ") +
                       " (default ignore: written null, counted at the end)")
        ->type_name("WHEN");
    app.add_option("--skip", line.skip, "Records passed over first")->type_name("N");
    app.add_option("--count", line.count, "Records read at most")->type_name("N");
    app.add_option("--part", line.part,
                   "The K-th of N parts of the records chosen, cut at record boundaries")
        ->type_name("K/N");
    std::string shownOnly;  // the data file comes from the values as typed
    app.add_option("DATA", shownOnly, "The data file; none or - reads standard input")
        ->type_name("");
    TypedLine typed = ReadTypedLine(app, argc, argv, out, err);
    if (typed.status) {
        read.status = typed.status;
        return read;
    }
    if (typed.values.size() > 1) {
        read.status = WriteUsageError(
            err, "records reads one data file, not " + Quote(typed.values[1]) + " too");
        return read;
    }
    if (!typed.values.empty()) {
        options.data = typed.values.front();
    }
    options.format.recordLength = 0;
    if (const std::optional<std::string> why = Resolve(line, options)) {
        read.status = WriteUsageError(err, *why);
    }
    return read;
}

}  // namespace tavrel::cli
