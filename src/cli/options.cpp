#include "cli/options.h"

#include <CLI/CLI.hpp>
#include <span>
#include <string_view>

#include "cli/declared_options.h"
#include "cli/exit_status.h"
#include "cli/field_command.h"
#include "cli/records_options.h"
#include "cli/typed_command_line.h"

using namespace tavrel::convert;

namespace tavrel::cli {

namespace {

// The command line as written, before its names are checked.
struct Written {
    std::string from{kNotationNames[static_cast<std::size_t>(Notation::kAuto)]};
    std::string sign{SignName(DecSign::kUnsigned)};
    std::string mode{ModeName(DecMode::kBinary)};
    bool modeGiven = false;
    bool signGiven = false;
    std::string endian{kEndianNames[static_cast<std::size_t>(Endian::kBig)]};
    bool endianGiven = false;
    std::string invalid{kInvalidNames[static_cast<std::size_t>(Invalid::kFail)]};
    std::string ebcdicPage{kDialogPageName};
    std::string oemPage{kDialogPageName};
    bool json = false;
    bool grouping = false;
    std::string only;
    bool completion = false;
};

// The page named for option in family, or why there is none.
std::optional<std::string> ResolvePage(PageFamily family, const std::string& name,
                                       std::string_view option, const CodePage*& page) {
    const PageChoice choice = FindCodePage(family, name);
    if (!choice.known) {
        return Unknown("code page", name, option, PageNames(family));
    }
    page = choice.page;
    return std::nullopt;
}

// Whether a notation may read a decimal number, the only kind with group marks.
bool ReadsDecimal(Notation from) {
    return from == Notation::kAuto || from == Notation::kDec || IsNumberField(from);
}

// Options from the names on the command line, or why they do not go.
std::optional<std::string> Resolve(const Written& line, Options& options) {
    tavrel::cli::Reading& reading = options.reading;
    const std::optional<Notation> notation = NotationNamed(line.from);
    if (!notation) {
        return Unknown("notation", line.from, "--from", kNotationNames);
    }
    const std::optional<DecSign> sign = SignNamed(line.sign);
    if (!sign) {
        return Unknown("sign", line.sign, "--sign", kSignNames);
    }
    const std::optional<DecMode> mode = ModeNamed(line.mode);
    if (!mode) {
        return Unknown("mode", line.mode, "--mode", kModeNames);
    }
    if (!line.only.empty()) {
        options.only = KeyNamed(line.only);
        if (!options.only) {
            return Unknown("group", line.only, "--only", kKeyNames);
        }
    }
    const std::optional<Endian> endian = EndianNamed(line.endian);
    if (!endian) {
        return Unknown("byte order", line.endian, "--endian", kEndianNames);
    }
    const std::optional<Invalid> invalid = InvalidNamed(line.invalid);
    if (!invalid) {
        return Unknown("choice", line.invalid, "--invalid", kInvalidNames);
    }
    if (auto why =
            ResolvePage(PageFamily::ebcdic, line.ebcdicPage, "--ebcdic-cp", reading.pages.ebcdic)) {
        return why;
    }
    if (auto why = ResolvePage(PageFamily::oem, line.oemPage, "--oem-cp", reading.pages.oem)) {
        return why;
    }
    if (IsCharView(*notation) && line.modeGiven && *mode != DecMode::kBinary) {
        return "--mode " + line.mode + " does not go with --from " + line.from +
               ": typing into a character view selects mode Binary";
    }
    // The number carries its own sign and the field its own layout.
    if (IsNumberField(*notation) && (line.signGiven || line.modeGiven)) {
        return std::string(line.signGiven ? "--sign" : "--mode") + " does not go with --from " +
               line.from + ": the number carries its sign";
    }
    if (*notation == Notation::kBytes && (line.signGiven || line.modeGiven)) {
        return std::string(line.signGiven ? "--sign" : "--mode") + " does not go with --from " +
               line.from + ": the bytes are the value as they are";
    }
    if (line.grouping && !ReadsDecimal(*notation)) {
        return "--grouping does not go with --from " + line.from +
               ": only decimal numbers have group marks";
    }
    if (line.endianGiven && *notation != Notation::kBytes) {
        return "--endian does not go with --from " + line.from + ": only bytes have an order";
    }
    reading.endian = *endian;
    reading.from = *notation;
    reading.sign = *sign;
    reading.mode = *mode;
    reading.grouping = line.grouping;
    options.invalid = *invalid;
    options.json = line.json;
    return std::nullopt;
}

}  // namespace

CommandLine ReadCommandLine(int argc, const char* const* argv, std::FILE* out, std::FILE* err) {
    CLI::App app{
        "Shows a 64-bit integer in every notation of Tavrel: binary, octal, octal "
        "bytes, decimal (plain, zoned or packed, unsigned or signed), hexadecimal and "
        "the ANSI, OEM and EBCDIC views.",
        "tavrel-cli"};
    Written line;
    CommandLine read;
    DeclaredOptions declared(app);
    declared.Choice("--from", line.from, "NOTATION", kNotationNames,
                    "Notation of the input: " + NameList(kNotationNames, ", ") + " (default " +
                        line.from + ": 0x hex, 0b binary, 0o octal, else decimal)");
    CLI::Option* signOption = declared.Choice(
        "--sign", line.sign, "SIGN", kSignNames,
        "Sign list: " + NameList(kSignNames, " or ") + " (default " + line.sign + ")");
    CLI::Option* modeOption = declared.Choice(
        "--mode", line.mode, "MODE", kModeNames,
        "Decimal mode: " + NameList(kModeNames, " or ") + " (default " + line.mode + ")");
    CLI::Option* jsonOption = app.add_flag("--json", line.json, "JSON Lines, one object a value");
    declared
        .Choice("--only", line.only, "KEY", kKeyNames,
                "One group only: " + NameList(kKeyNames, " or "))
        ->excludes(jsonOption);
    app.add_flag("--grouping", line.grouping,
                 "Read '.' and ',' in a decimal number as marks between groups of three digits "
                 "(1.000.000); without it they are refused, so that 3.140 is never read as 3140");
    CLI::Option* endianOption = declared.Choice(
        "--endian", line.endian, "ORDER", kEndianNames,
        "Byte order of --from bytes: " + NameList(kEndianNames, " or ") + " (default " +
            line.endian + ": the first byte is the most significant)");
    declared.Choice("--invalid", line.invalid, "WHEN", kInvalidNames,
                    "What a refused value does: " + NameList(kInvalidNames, ", ") + " (default " +
                        line.invalid + ")");
    declared.Choice("--ebcdic-cp", line.ebcdicPage, "PAGE", PageNames(PageFamily::ebcdic),
                    "EBCDIC code page of the ebcdic and ebcdic_info groups and of --from ebcdic: " +
                        NameList(PageNames(PageFamily::ebcdic), " or ") + " (default " +
                        line.ebcdicPage + ": the dialog's own table)");
    declared.Choice("--oem-cp", line.oemPage, "PAGE", PageNames(PageFamily::oem),
                    "OEM code page of the oem group and of --from oem: " +
                        NameList(PageNames(PageFamily::oem), " or ") + " (default " + line.oemPage +
                        ": as the dialog shows it)");
    // Hidden: the build writes the installed completion script with it.
    app.add_flag("--bash-completion", line.completion, "Write a bash completion script")->group("");
    app.set_version_flag("--version", "tavrel-cli " TAVREL_VERSION);
    // Declared for the help only: the values are read as typed, past CLI11.
    std::vector<std::string> shownOnly;
    app.add_option("VALUE", shownOnly,
                   "Values to convert; none or - reads lines from standard input")
        ->type_name("");
    tavrel::cli::TypedLine typed = tavrel::cli::ReadTypedLine(app, argc, argv, out, err);
    if (typed.status) {
        read.status = typed.status;
        return read;
    }
    read.values = std::move(typed.values);
    if (line.completion) {
        const CommandCompletion commands[] = {declared.Completion("", false), RecordsCompletion(),
                                              FieldCompletion()};
        const std::string script = BashCompletion(commands);
        std::fputs(script.c_str(), out);
        read.status = std::fflush(out) == 0 ? kExitOk : kExitIo;
        return read;
    }
    line.modeGiven = modeOption->count() > 0;
    line.signGiven = signOption->count() > 0;
    line.endianGiven = endianOption->count() > 0;
    if (const std::optional<std::string> why = Resolve(line, read.options)) {
        read.status = tavrel::cli::WriteUsageError(err, *why);
    }
    return read;
}

}  // namespace tavrel::cli
