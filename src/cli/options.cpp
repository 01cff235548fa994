#include "cli/options.h"

#include <CLI/CLI.hpp>
#include <span>
#include <string_view>

#include "cli/exit_status.h"

namespace {

// The command line as written, before its names are checked.
struct Written {
    std::string from{kNotationNames[static_cast<std::size_t>(Notation::kAuto)]};
    std::string sign{kSignNames[kSignUnsigned]};
    std::string mode{kModeNames[kModeBinary]};
    bool modeGiven = false;
    bool json = false;
    std::string only;
    std::string ebcdicPage{kDialogPageName};
    std::string oemPage{kDialogPageName};
};

// "unknown <what> '<given>' for <option>: <every name>".
std::string Unknown(std::string_view what, const std::string& given, std::string_view option,
                    std::span<const std::string_view> names) {
    return "unknown " + std::string(what) + " '" + given + "' for " + std::string(option) + ": " +
           NameList(names, " or ");
}

int UsageError(std::FILE* err, const std::string& why) {
    std::fprintf(err, "tavrel-cli: %s\nRun with --help for more information.\n", why.c_str());
    return kExitFailed;
}

// Options from the names on the command line, or why they do not go.
std::optional<std::string> Resolve(const Written& line, Options& options) {
    const std::optional<Notation> notation = NotationNamed(line.from);
    if (!notation) {
        return Unknown("notation", line.from, "--from", kNotationNames);
    }
    const std::optional<int> sign = SignNamed(line.sign);
    if (!sign) {
        return Unknown("sign", line.sign, "--sign", kSignNames);
    }
    const std::optional<int> mode = ModeNamed(line.mode);
    if (!mode) {
        return Unknown("mode", line.mode, "--mode", kModeNames);
    }
    if (!line.only.empty()) {
        options.only = KeyNamed(line.only);
        if (!options.only) {
            return Unknown("group", line.only, "--only", kKeyNames);
        }
    }
    const PageChoice ebcdic = FindCodePage(PageFamily::ebcdic, line.ebcdicPage);
    if (!ebcdic.known) {
        return Unknown("code page", line.ebcdicPage, "--ebcdic-cp", PageNames(PageFamily::ebcdic));
    }
    const PageChoice oem = FindCodePage(PageFamily::oem, line.oemPage);
    if (!oem.known) {
        return Unknown("code page", line.oemPage, "--oem-cp", PageNames(PageFamily::oem));
    }
    if (IsCharView(*notation) && line.modeGiven && *mode != kModeBinary) {
        return "--mode " + line.mode + " does not go with --from " + line.from +
               ": typing into a character view selects mode Binary";
    }
    options.from = *notation;
    options.sign = *sign;
    options.mode = *mode;
    options.json = line.json;
    options.ebcdicPage = ebcdic.page;
    options.oemPage = oem.page;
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
    app.add_option("--from", line.from,
                   "Notation of the input: " + NameList(kNotationNames, ", ") + " (default " +
                       line.from + ": 0x hex, 0b binary, 0o octal, else decimal)");
    app.add_option("--sign", line.sign,
                   "Sign list: " + NameList(kSignNames, " or ") + " (default " + line.sign + ")");
    CLI::Option* modeOption = app.add_option(
        "--mode", line.mode,
        "Decimal mode: " + NameList(kModeNames, " or ") + " (default " + line.mode + ")");
    CLI::Option* jsonOption = app.add_flag("--json", line.json, "JSON Lines, one object a value");
    app.add_option("--only", line.only, "One group only: " + NameList(kKeyNames, " or "))
        ->excludes(jsonOption);
    app.add_option("--ebcdic-cp", line.ebcdicPage,
                   "EBCDIC code page of the ebcdic and ebcdic_info groups: " +
                       NameList(PageNames(PageFamily::ebcdic), " or ") + " (default " +
                       line.ebcdicPage + ": the dialog's own table)");
    app.add_option(
        "--oem-cp", line.oemPage,
        "OEM code page of the oem group: " + NameList(PageNames(PageFamily::oem), " or ") +
            " (default " + line.oemPage + ": as the dialog shows it)");
    app.set_version_flag("--version", "tavrel-cli " TAVREL_VERSION);
    app.add_option("VALUE", read.values,
                   "Values to convert; none or - reads lines from standard input");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        const std::string help = app.help();
        std::fputs(help.c_str(), out);
        read.status = std::fflush(out) == 0 ? kExitOk : kExitIo;
        return read;
    } catch (const CLI::CallForVersion& e) {
        std::fprintf(out, "%s\n", e.what());
        read.status = std::fflush(out) == 0 ? kExitOk : kExitIo;
        return read;
    } catch (const CLI::ParseError& e) {
        read.status = UsageError(err, e.what());
        return read;
    }
    line.modeGiven = modeOption->count() > 0;
    if (const std::optional<std::string> why = Resolve(line, read.options)) {
        read.status = UsageError(err, *why);
    }
    return read;
}
