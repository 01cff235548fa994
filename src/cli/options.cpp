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
    bool signGiven = false;
    std::string endian{kEndianNames[static_cast<std::size_t>(Endian::kBig)]};
    bool endianGiven = false;
    std::string invalid{kInvalidNames[static_cast<std::size_t>(Invalid::kFail)]};
    std::string ebcdicPage{kDialogPageName};
    std::string oemPage{kDialogPageName};
    bool json = false;
    std::string only;
};

// "unknown <what> '<given>' for <option>: <every name>".
std::string Unknown(std::string_view what, const std::string& given, std::string_view option,
                    std::span<const std::string_view> names) {
    return "unknown " + std::string(what) + " '" + given + "' for " + std::string(option) + ": " +
           NameList(names, " or ");
}

int UsageError(std::FILE* err, const std::string& why) {
    std::fprintf(err, "tavrel-cli: %s\nRun with --help for more information.\n", why.c_str());
    return kExitUsage;
}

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
    const std::optional<Endian> endian = EndianNamed(line.endian);
    if (!endian) {
        return Unknown("byte order", line.endian, "--endian", kEndianNames);
    }
    const std::optional<Invalid> invalid = InvalidNamed(line.invalid);
    if (!invalid) {
        return Unknown("choice", line.invalid, "--invalid", kInvalidNames);
    }
    if (auto why =
            ResolvePage(PageFamily::ebcdic, line.ebcdicPage, "--ebcdic-cp", options.ebcdicPage)) {
        return why;
    }
    if (auto why = ResolvePage(PageFamily::oem, line.oemPage, "--oem-cp", options.oemPage)) {
        return why;
    }
    if (IsCharView(*notation) && line.modeGiven && *mode != kModeBinary) {
        return "--mode " + line.mode + " does not go with --from " + line.from +
               ": typing into a character view selects mode Binary";
    }
    // The number carries its own sign and the field its own layout.
    if (IsNumberField(*notation) && (line.signGiven || line.modeGiven)) {
        return std::string(line.signGiven ? "--sign" : "--mode") + " does not go with --from " +
               line.from + ": the number carries its sign";
    }
    if (line.endianGiven && *notation != Notation::kBytes) {
        return "--endian does not go with --from " + line.from + ": only bytes have an order";
    }
    options.endian = *endian;
    options.invalid = *invalid;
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
                   "Notation of the input: " + NameList(kNotationNames, ", ") + " (default " +
                       line.from + ": 0x hex, 0b binary, 0o octal, else decimal)");
    CLI::Option* signOption = app.add_option(
        "--sign", line.sign,
        "Sign list: " + NameList(kSignNames, " or ") + " (default " + line.sign + ")");
    CLI::Option* modeOption = app.add_option(
        "--mode", line.mode,
        "Decimal mode: " + NameList(kModeNames, " or ") + " (default " + line.mode + ")");
    CLI::Option* jsonOption = app.add_flag("--json", line.json, "JSON Lines, one object a value");
    app.add_option("--only", line.only, "One group only: " + NameList(kKeyNames, " or "))
        ->excludes(jsonOption);
    CLI::Option* endianOption = app.add_option(
        "--endian", line.endian,
        "Byte order of --from bytes: " + NameList(kEndianNames, " or ") + " (default " +
            line.endian + ": the first byte is the most significant)");
    app.add_option("--invalid", line.invalid,
                   "What a refused value does: " + NameList(kInvalidNames, ", ") + " (default " +
                       line.invalid + ")");
    app.add_option("--ebcdic-cp", line.ebcdicPage,
                   "EBCDIC code page: " + NameList(PageNames(PageFamily::ebcdic), ", ") +
                       " (default " + line.ebcdicPage + ")");
    app.add_option("--oem-cp", line.oemPage,
                   "OEM code page: " + NameList(PageNames(PageFamily::oem), ", ") + " (default " +
                       line.oemPage + ")");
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
    line.signGiven = signOption->count() > 0;
    line.endianGiven = endianOption->count() > 0;
    if (const std::optional<std::string> why = Resolve(line, read.options)) {
        read.status = UsageError(err, *why);
    }
    return read;
}
