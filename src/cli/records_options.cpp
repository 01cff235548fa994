/*
 * Reads the arguments of the records command into RecordsOptions in two stages. Declare registers
 * each option with CLI11 through DeclaredOptions, binding numbers and choices as raw text into a
 * local Written and binding most other options straight into RecordsOptions. After parsing,
 * Resolve turns that text into typed values, checks each number against its limit and each option
 * against the ones it needs or excludes, and returns the first mismatch as a usage message.
 * ResolveFraming and then ResolveSchema run inside Resolve, after the format, counts and part are
 * set, because they read those fields. RecordsCompletion declares the same options without
 * arguments to build shell completion.
 */
#include "cli/records_options.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <span>
#include <string_view>
#include <system_error>

#include "cli/decode_options.h"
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
static_assert(std::size(kSchemaNames) ==
              static_cast<std::size_t>(records::SchemaDialect::kJson) + 1);

// A record over this size is refused, as the copybook reader refuses one.
constexpr std::uint64_t kLongestRecord = std::uint64_t{64} << 20;

// The options as typed. Text stays raw so Resolve can quote it in a message and check its range,
// and the flags here mean something only once the format or another option is known.
struct Written {
    std::string format{kFormatNames[0]};
    std::string recordLength;
    DecodeChoices decode;
    // The default name is ignore's, matching the default of RecordsOptions::invalid, so an absent
    // --invalid resolves to the same choice.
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
    // Record headers and lengths.
    std::string rdwLengthOffset;
    std::string rdwHeaderBytes;
    bool rdwExcludesHeader = false;
    std::string fileHeader;
    std::string fileTrailer;
    std::string indexEvery;
    // Empty when --schema is absent, and options.schema then stays unset.
    std::string schema;
    // Set by ReadRecordsLine from --table's count after parsing, not by CLI11, so that "--table
    // ''" still counts as given.
    bool table = false;
    bool json = false;
};

// --schema, --table and --json (with --layout).
std::optional<std::string> ResolveSchema(const Written& line, RecordsOptions& options) {
    // IndexOf gives the name's position, which the static_assert above ties to the enumeration's
    // order.
    if (!line.schema.empty()) {
        const auto schema = IndexOf(kSchemaNames, line.schema);
        if (!schema) {
            return Unknown("schema dialect", line.schema, "--schema", kSchemaNames);
        }
        options.schema = static_cast<records::SchemaDialect>(*schema);
    }
    // options.table may be non-empty only because --table was typed, so the test uses line.table,
    // not the name.
    if (line.table && !options.schema) {
        return std::string("--table goes with --schema");
    }
    // A longer name would be cut by PostgreSQL without a word, so it is refused here.
    if (line.table && (options.table.empty() || options.table.size() > records::kLongestName)) {
        return "--table " + Quote(options.table) + " is no table name: 1 to " +
               std::to_string(records::kLongestName) + " bytes";
    }
    if (line.json && !options.layout) {
        return std::string("--json goes with --layout");
    }
    // Checked after --table and --json so that a misplaced one of those is named first.
    if (options.schema && options.layout) {
        return std::string("--schema and --layout print one thing each: choose one");
    }
    // Can be true only with --layout, because of the check above.
    options.layoutJson = line.json;
    return std::nullopt;
}

// The record headers and lengths, and the index: their values and what they go with.
std::optional<std::string> ResolveFraming(const Written& line, RecordsOptions& options) {
    // Reads options.format.format, so Resolve must set the format before calling this.
    const bool rdw = options.format.format == records::RecordFormat::kRdw;
    const struct {
        bool given;
        const char* name;
    } rdwOnly[] = {
        {line.rdwLittleEndian, "--rdw-little-endian"},
        {line.bdw, "--bdw"},
        {!line.rdwLengthOffset.empty(), "--rdw-length-offset"},
        {!line.rdwHeaderBytes.empty(), "--rdw-header-bytes"},
        {line.rdwExcludesHeader, "--rdw-excludes-header"},
    };
    // Refuses the first RDW option given outside --format rdw, in the order listed.
    for (const auto& option : rdwOnly) {
        if (option.given && !rdw) {
            return std::string(option.name) + " goes with --format rdw only";
        }
    }
    if (!line.rdwLengthOffset.empty()) {
        // Only the exact texts "0" and "2" pass: "00" or " 2" is refused rather than read as a
        // number.
        if (line.rdwLengthOffset != "0" && line.rdwLengthOffset != "2") {
            return "--rdw-length-offset " + Quote(line.rdwLengthOffset) +
                   " is no place of the length: 0 (LL LL 00 00) or 2 (00 00 LL LL)";
        }
        options.format.rdwLengthOffset = line.rdwLengthOffset == "2" ? 2 : 0;
    }
    if (!line.rdwHeaderBytes.empty()) {
        if (line.rdwHeaderBytes != "2" && line.rdwHeaderBytes != "4") {
            return "--rdw-header-bytes " + Quote(line.rdwHeaderBytes) +
                   " is no size of a descriptor word: 2 or 4";
        }
        options.format.rdwHeaderBytes = line.rdwHeaderBytes == "2" ? 2 : 4;
    }
    // With a 2-byte descriptor word there are no bytes 2 and 3 for the length to sit in. Checked
    // after both fields are set, so a value left from the options' defaults takes part too.
    if (options.format.rdwHeaderBytes == 2 && options.format.rdwLengthOffset == 2) {
        return "--rdw-length-offset 2 needs a 4-byte descriptor word, not --rdw-header-bytes 2";
    }
    // Copied as given; the loop above already refused them as true outside --format rdw.
    options.format.rdwLittleEndian = line.rdwLittleEndian;
    options.format.bdw = line.bdw;
    options.format.rdwExcludesHeader = line.rdwExcludesHeader;
    // A file header may be up to half of UINT64_MAX bytes. A trailer is held in a std::size_t, so
    // it is capped at kLongestRecord, which makes the cast below lossless.
    if (!line.fileHeader.empty() &&
        !records::ReadCount(line.fileHeader, UINT64_MAX / 2, options.format.fileHeader)) {
        return "--file-header " + Quote(line.fileHeader) + " is no count of bytes";
    }
    std::uint64_t trailer = 0;
    if (!line.fileTrailer.empty() &&
        !records::ReadCount(line.fileTrailer, kLongestRecord, trailer)) {
        return "--file-trailer " + Quote(line.fileTrailer) + " is no count of bytes from 0 to " +
               std::to_string(kLongestRecord);
    }
    options.format.fileTrailer = static_cast<std::size_t>(trailer);
    if (!options.recordLengthField.empty() &&
        options.format.format != records::RecordFormat::kFixed) {
        return std::string("--record-length-field goes with --format fixed only");
    }
    // --variable-occurs and --record-length-field are bound straight into options by Declare, so
    // their tests read options rather than line.
    if (options.variableOccurs && options.format.format != records::RecordFormat::kFixed) {
        return std::string("--variable-occurs goes with --format fixed only");
    }
    if (options.variableOccurs && !options.recordLengthField.empty()) {
        return std::string(
            "--variable-occurs and --record-length-field each give the length: "
            "give one");
    }
    // 1 to UINT32_MAX, because a zero spacing would place no index entry after the first.
    if (!line.indexEvery.empty() &&
        (!records::ReadCount(line.indexEvery, UINT32_MAX, options.indexEvery) ||
         options.indexEvery == 0)) {
        return "--index-every " + Quote(line.indexEvery) + " is no count of records from 1";
    }
    // Uses skip, count and parts as Resolve already set them; options.count is only engaged when
    // --count was typed, even as 0.
    if (!options.indexOut.empty() &&
        (options.parts > 0 || options.skip > 0 || options.count || !options.index.empty())) {
        return std::string(
            "--index-out indexes the whole file: it goes without --part, --skip, --count and "
            "--index");
    }
    // parts stays 0 without --part, since a valid --part makes it at least 1.
    if (!options.index.empty() && options.parts == 0) {
        return std::string("--index goes with --part");
    }
    return std::nullopt;
}

std::optional<std::string> Resolve(const Written& line, RecordsOptions& options) {
    const auto format = IndexOf(kFormatNames, line.format);
    if (!format) {
        return Unknown("record format", line.format, "--format", kFormatNames);
    }
    options.format.format = static_cast<records::RecordFormat>(*format);
    // Text lines are ASCII unless told otherwise; the other formats hold EBCDIC.
    const bool lines = options.format.format == records::RecordFormat::kLines;
    // The default charset passed in applies only when the decode options name none.
    if (std::optional<std::string> why =
            ResolveDecode(line.decode, lines ? convert::Charset::kAscii : convert::Charset::kEbcdic,
                          options.decode)) {
        return why;
    }
    // Lines read as EBCDIC need their line end and padding bytes in EBCDIC as well, or no line
    // would split. ASCII lines keep the format's own values.
    if (lines && options.decode.charset == convert::Charset::kEbcdic) {
        options.format.lineEnd = 0x15;
        options.format.pad = 0x40;
    }
    const std::optional<Invalid> invalid = InvalidNamed(line.invalid);
    if (!invalid) {
        return Unknown("choice", line.invalid, "--invalid", kInvalidNames);
    }
    options.invalid = *invalid;
    // 1 to kLongestRecord bytes. recordLengthGiven marks that the length was typed, since
    // ReadRecordsLine zeroes recordLength beforehand.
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
    // Counts are capped at half of UINT64_MAX, which leaves room to add two of them without
    // wrapping.
    if (!line.skip.empty() && !records::ReadCount(line.skip, UINT64_MAX / 2, options.skip)) {
        return "--skip " + Quote(line.skip) + " is no count of records";
    }
    // Left unset when --count is absent; an explicit 0 is kept and differs from absent.
    if (!line.count.empty()) {
        std::uint64_t count = 0;
        if (!records::ReadCount(line.count, UINT64_MAX / 2, count)) {
            return "--count " + Quote(line.count) + " is no count of records";
        }
        options.count = count;
    }
    if (!line.part.empty()) {
        // For "2/4" the slash is at index 1, giving K 2 and N 4. "3" has no slash, and "0/4",
        // "5/4" or "1/0" fail the range tests, so K=0 never reaches ResolveFraming.
        const std::size_t slash = line.part.find('/');
        if (slash == std::string::npos ||
            !records::ReadCount(line.part.substr(0, slash), UINT32_MAX, options.part) ||
            !records::ReadCount(line.part.substr(slash + 1), UINT32_MAX, options.parts) ||
            options.part == 0 || options.part > options.parts) {
            return "--part " + Quote(line.part) + " is no part: K/N with 1 <= K <= N, as 2/4";
        }
    }
    // Runs after skip, count and part are read, because ResolveFraming checks --index and
    // --index-out against them.
    if (std::optional<std::string> why = ResolveFraming(line, options)) {
        return why;
    }
    options.source = line.freeFormat ? records::SourceFormat::kFree : records::SourceFormat::kFixed;
    // The error_code overload makes a missing or unreadable folder test false instead of throwing.
    for (const std::string& folder : options.copyPath) {
        std::error_code failed;
        if (!std::filesystem::is_directory(folder, failed)) {
            return "--copy-path " + Quote(folder) + " is no folder";
        }
    }
    // Rules are kept in the order typed; the first text that does not parse ends resolving with
    // the reader's own message.
    for (const std::string& text : line.replace) {
        records::Replacing rule;
        std::string why;
        if (!records::ReadReplaceOption(text, rule, why)) {
            return why;
        }
        options.replace.push_back(std::move(rule));
    }
    // --csv is tested first, although Declare already makes CLI11 refuse it together with --flat.
    options.shape = line.csv    ? records::OutputShape::kCsv
                    : line.flat ? records::OutputShape::kFlat
                                : records::OutputShape::kNested;
    // Last, because it checks --table and --json against the schema and layout options set
    // earlier.
    return ResolveSchema(line, options);
}

constexpr std::string_view kRecordsAbout =
    "Decodes the records of a file by their COBOL copybook into JSON Lines or CSV.";

// The options of files whose records are of several types, each written by its own view.
void AddSegmentOptions(DeclaredOptions& declared, records::SegmentRequest& segments) {
    // These bind straight into the SegmentRequest; nothing here checks them against each other,
    // which happens once the copybook is read.
    declared.Option("--segment-field", segments.field, "NAME",
                    "The field whose value tells a record's type (its view) apart");
    declared.Option("--segment", segments.segments, "VALUE=VIEW",
                    "Records whose --segment-field shows VALUE are written with VIEW's fields (a "
                    "REDEFINES of one item or an 01 level) and the fields outside the views; "
                    "repeatable");
    declared.Option("--segment-default", segments.fallback, "VIEW",
                    "The view of a record whose value no --segment names (else it is written "
                    "without a view and counted)");
    declared.Option("--only-segment", segments.only, "VIEW",
                    "Write only the records of this view; repeatable");
}

// The record headers and lengths, and the index.
void AddFramingOptions(DeclaredOptions& declared, Written& line, RecordsOptions& options) {
    // Numeric options go into Written as text so that Resolve can check their ranges, while flags
    // and names that need no parsing bind straight into options.
    declared.Option("--record-length", line.recordLength, "N",
                    "Bytes of a fixed record or line (default: the copybook's record)");
    declared.Flag("--rdw-little-endian", line.rdwLittleEndian,
                  "The RDW's 2-byte length is little-endian");
    declared.Flag("--bdw", line.bdw, "Blocks of records, each after a block descriptor word");
    declared.Option("--rdw-length-offset", line.rdwLengthOffset, "0|2",
                    "Where the RDW's 2-byte length sits in its word: 0 or 2 (default 0)");
    declared.Flag("--rdw-excludes-header", line.rdwExcludesHeader,
                  "The RDW's length counts the data only, not the descriptor word");
    declared.Option(
        "--rdw-header-bytes", line.rdwHeaderBytes, "2|4",
        "Bytes of each record descriptor word: 4, or 2 for the length alone (default 4)");
    declared.Option("--record-length-field", options.recordLengthField, "NAME",
                    "The field of each record that holds its length in bytes (--format fixed)");
    declared.Flag("--variable-occurs", options.variableOccurs,
                  "Each record ends after the last element its OCCURS DEPENDING ON counters say "
                  "(--format fixed)");
    declared.Flag("--record-id", options.recordId,
                  "Each record's number (from 1) and byte offset in the file (from 0) first, as "
                  "_record and _offset");
    declared.Option("--file-header", line.fileHeader, "N", "Bytes passed over at the file's start");
    declared.Option("--file-trailer", line.fileTrailer, "N", "Bytes left out at the file's end");
    declared.Option("--index-out", options.indexOut, "FILE",
                    "Write an index of where the records start to FILE, and no records");
    declared.Option("--index-every", line.indexEvery, "M",
                    "Records between two places of the index (default 10000)");
    declared.Option("--index", options.index, "FILE",
                    "The index --index-out wrote, for --part to start at its first record");
}

// The command line of `records`, declared into app; shownOnly stands for the data file in the
// help. Returns --table when it is declared, whose count tells whether it was given (an empty
// name is refused).
CLI::Option* Declare(CLI::App& app, DeclaredOptions& declared, Written& line,
                     RecordsOptions& options, std::string& shownOnly) {
    // Declared whatever the line names: its absence is a mistake CLI11 tells.
    app.add_option("--copybook", options.copybooks,
                   "The copybook that describes the records; again for more 01 levels over the "
                   "same records")
        ->type_name("FILE")
        ->allow_extra_args(false)
        ->required();
    // allow_extra_args(false) makes each --copy-path take a single value per use, so it cannot
    // swallow the data file that follows it. It is set only when an option object comes back.
    if (CLI::Option* copyPath = declared.Option(
            "--copy-path", options.copyPath, "DIR",
            "A folder where COPY finds members (again for more; default: the copybook's)")) {
        copyPath->allow_extra_args(false);
    }
    if (CLI::Option* replace = declared.Option(
            "--replace", line.replace, "FROM=TO",
            "Text of the copybook replaced, as COPY ... REPLACING ==FROM== BY ==TO==")) {
        replace->allow_extra_args(false);
    }
    declared.Flag("--free-format", line.freeFormat,
                  "The copybook is free format (else columns 8-72 hold the code)");
    declared.Flag("--layout", options.layout,
                  "Print the copybook's fields with their offsets and lengths, and read no data");
    declared.Choice("--format", line.format, "FORMAT", kFormatNames,
                    ChoicesHelp("Record format", kFormatNames, line.format));
    AddFramingOptions(declared, line, options);
    DeclareDecodeOptions(declared, line.decode, "ebcdic; ascii for --format lines");
    CLI::Option* flat = declared.Flag("--flat", line.flat, "Flat keys: GROUP_FIELD, TABLE_1_FIELD");
    CLI::Option* csv = declared.Flag("--csv", line.csv, "CSV with a header row of the flat names");
    // CLI11 then refuses a line that holds both flags, before Resolve runs.
    if (csv != nullptr && flat != nullptr) {
        csv->excludes(flat);
    }
    declared.Flag("--json-strings", options.jsonStrings, "Numbers as JSON strings");
    declared.Flag("--debug", options.plan.debug, "Each field's bytes in hex beside it, NAME_debug");
    declared.Choice("--invalid", line.invalid, "WHEN", kInvalidNames,
                    "What a field that is no such field does: " + NameList(kInvalidNames, ", ") +
                        " (default ignore: written null, counted at the end)");
    declared.Option("--skip", line.skip, "N", "Records passed over first");
    declared.Option("--count", line.count, "N", "Records read at most");
    declared.Option("--part", line.part, "K/N",
                    "The K-th of N parts of the records chosen, cut at record boundaries");
    AddSegmentOptions(declared, options.segments);
    declared.Choice("--schema", line.schema, "DIALECT", kSchemaNames,
                    "Print the definition of the table the records fill, and read no data: " +
                        NameList(kSchemaNames, ", "));
    // The pointer is kept because the parsed name alone cannot tell an absent --table from
    // "--table ''".
    CLI::Option* table = declared.Option("--table", options.table, "NAME",
                                         "The table's name (default: the 01 level's)");
    declared.Flag("--json", line.json, "With --layout: the layout as JSON Lines, one item a line");
    // The data file comes from the values as typed.
    app.add_option("DATA", shownOnly, "The data file; none or - reads standard input")
        ->type_name("");
    return table;
}

}  // namespace

RecordsLine ReadRecordsLine(int argc, const char* const* argv, std::FILE* out, std::FILE* err) {
    CLI::App app{std::string(kRecordsAbout), "tavrel-cli records"};
    RecordsLine read;
    RecordsOptions& options = read.options;
    Written line;
    // Given argc and argv, unlike RecordsCompletion's instance, so it can see the line as typed.
    DeclaredOptions declared(app, argc, argv);
    std::string shownOnly;
    const CLI::Option* table = Declare(app, declared, line, options, shownOnly);
    // A status here means help was shown or the line did not parse, and the run ends with that
    // status.
    TypedLine typed = ReadTypedLine(app, argc, argv, out, err);
    if (typed.status) {
        read.status = typed.status;
        return read;
    }
    // typed.values holds the positionals; a second one is quoted in the message.
    if (typed.values.size() > 1) {
        read.status = WriteUsageError(
            err, "records reads one data file, not " + Quote(typed.values[1]) + " too");
        return read;
    }
    if (!typed.values.empty()) {
        options.data = typed.values.front();
    }
    // Zeroed so the record length is nonzero only when --record-length sets it, with
    // recordLengthGiven marking that case.
    options.format.recordLength = 0;
    // count() is above 0 even when the value was empty, which lets ResolveSchema refuse the empty
    // name.
    line.table = table != nullptr && table->count() > 0;
    // Every resolution problem becomes a usage error on err; the options are returned either way,
    // with status telling whether to use them.
    if (const std::optional<std::string> why = Resolve(line, options)) {
        read.status = WriteUsageError(err, *why);
    }
    return read;
}

// The same declarations without a command line, so the completion lists exactly the options
// ReadRecordsLine accepts.
CommandCompletion RecordsCompletion() {
    CLI::App app{std::string(kRecordsAbout), "tavrel-cli records"};
    RecordsOptions options;
    Written line;
    DeclaredOptions declared(app);
    std::string shownOnly;
    Declare(app, declared, line, options, shownOnly);
    return declared.Completion("records", true);
}

}  // namespace tavrel::cli
