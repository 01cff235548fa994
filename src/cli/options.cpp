#include "cli/options.h"

#include <CLI/CLI.hpp>

#include "cli/exit_status.h"

namespace {

// The command line as written, before its names are checked.
struct Written {
    std::string from = "auto";
    std::string sign = "unsigned";
    std::string mode = "binary";
    bool modeGiven = false;
    bool json = false;
    std::string only;
};

int UsageError(std::FILE* err, const std::string& why) {
    std::fprintf(err, "tavrel-cli: %s\nRun with --help for more information.\n", why.c_str());
    return kExitFailed;
}

// Options from the names on the command line, or why they do not go.
std::optional<std::string> Resolve(const Written& line, Options& options) {
    const std::optional<Notation> notation = NotationNamed(line.from);
    if (!notation) {
        return "unknown notation '" + line.from +
               "' for --from: auto, bin, oct, octbytes, dec, hex, ansi, oem or ebcdic";
    }
    const std::optional<int> sign = SignNamed(line.sign);
    if (!sign) {
        return "unknown sign '" + line.sign + "' for --sign: unsigned, + or -";
    }
    const std::optional<int> mode = ModeNamed(line.mode);
    if (!mode) {
        return "unknown mode '" + line.mode + "' for --mode: binary, ascii, ebcdic or comp3";
    }
    if (!line.only.empty()) {
        options.only = KeyNamed(line.only);
        if (!options.only) {
            return "unknown group '" + line.only +
                   "' for --only: value, bin, oct, octbytes, dec, sign, mode, hex, ansi, oem, "
                   "ebcdic, ansi_info or ebcdic_info";
        }
    }
    if (IsCharView(*notation) && line.modeGiven && *mode != kModeBinary) {
        return "--mode " + line.mode + " does not go with --from " + line.from +
               ": typing into a character view selects mode Binary";
    }
    options.from = *notation;
    options.sign = *sign;
    options.mode = *mode;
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
    app.add_option("--from", line.from,
                   "Notation of the input: auto, bin, oct, octbytes, dec, hex, ansi, oem, ebcdic "
                   "(default auto: 0x hex, 0b binary, 0o octal, else decimal)");
    app.add_option("--sign", line.sign, "Sign list: unsigned, + or - (default unsigned)");
    CLI::Option* modeOption = app.add_option(
        "--mode", line.mode, "Decimal mode: binary, ascii, ebcdic or comp3 (default binary)");
    CLI::Option* jsonOption = app.add_flag("--json", line.json, "JSON Lines, one object a value");
    app.add_option("--only", line.only,
                   "One group only: value, bin, oct, octbytes, dec, sign, mode, hex, ansi, oem, "
                   "ebcdic, ansi_info or ebcdic_info")
        ->excludes(jsonOption);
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
