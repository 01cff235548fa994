#include "cli/cli_app.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_core.h"
#include "convert/decimal.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitIo = 1;
constexpr int kExitFailed = 2;
// Output is written in pieces of about this size.
constexpr std::size_t kFlushSize = std::size_t{1} << 16;
constexpr std::size_t kBufferSize = kFlushSize * 2;
constexpr std::size_t kStartSize = 4096;
constexpr std::size_t kReadSize = std::size_t{1} << 20;
constexpr std::size_t kReadStartSize = 4096;

struct Options {
    Notation from = Notation::kAuto;
    int sign = kSignUnsigned;
    int mode = kModeBinary;
    bool json = false;
    std::optional<Key> only;
};

// Converts the values and writes them; remembers whether any failed or the output broke.
class Converter {
  public:
    Converter(const Options& options, std::FILE* out, std::FILE* err)
        : m_options(options), m_out(out), m_err(err) {}

    void Convert(std::string_view input, std::size_t line) {
        const ReadResult result = ReadInput(input, m_options.from, m_options.sign, m_options.mode);
        if (!result.ok) {
            // The values before it come first, so the error stands where it belongs.
            Flush();
            std::fflush(m_out);
            const std::string text = ErrorLine(input, line, result);
            std::fwrite(text.data(), 1, text.size(), m_err);
            m_failed = true;
            return;
        }
        ShowAll(result.value, result.sign, result.mode, m_shown);
        if (m_options.json) {
            MakeRoom(JsonBound(m_shown));
            m_used = static_cast<std::size_t>(WriteJson(m_buffer.data() + m_used, m_shown) -
                                              m_buffer.data());
        } else {
            m_text.clear();
            if (m_options.only) {
                AppendOnly(m_text, m_shown, *m_options.only);
            } else {
                if (m_blocks++ > 0) {
                    m_text += '\n';
                }
                AppendBlock(m_text, m_shown);
            }
            MakeRoom(m_text.size());
            std::copy(m_text.begin(), m_text.end(),
                      m_buffer.begin() + static_cast<std::ptrdiff_t>(m_used));
            m_used += m_text.size();
        }
        if (m_used >= kFlushSize) {
            Flush();
        }
    }

    // Converts every line of in; a line ends with a line feed, a carriage return before it
    // belongs to the line end.
    void ConvertLines(std::FILE* in) {
        std::vector<char> buffer(kReadStartSize);
        std::size_t kept = 0;
        while (!m_broken) {
            const std::size_t got = std::fread(buffer.data() + kept, 1, buffer.size() - kept, in);
            if (got == 0) {
                m_broken = std::ferror(in) != 0;
                break;
            }
            const bool filled = kept + got == buffer.size();
            const std::string_view data(buffer.data(), kept + got);
            std::size_t start = 0;
            for (std::size_t end = data.find('\n'); end != data.npos;
                 end = data.find('\n', start)) {
                ConvertLine(data.substr(start, end - start));
                start = end + 1;
            }
            kept = data.size() - start;
            std::copy(buffer.begin() + static_cast<std::ptrdiff_t>(start),
                      buffer.begin() + static_cast<std::ptrdiff_t>(data.size()), buffer.begin());
            // Grows while the input keeps filling it, and for a line longer than the buffer.
            if (kept == buffer.size() || (filled && buffer.size() < kReadSize)) {
                buffer.resize(buffer.size() * 2);
            }
        }
        if (kept > 0 && !m_broken) {
            ConvertLine(std::string_view(buffer.data(), kept));
        }
    }

    void Flush() {
        if (m_used > 0 && !m_broken && std::fwrite(m_buffer.data(), 1, m_used, m_out) != m_used) {
            m_broken = true;
        }
        m_used = 0;
    }

    int Status() {
        Flush();
        if (std::fflush(m_out) != 0) {
            m_broken = true;
        }
        if (m_broken) {
            std::fputs("tavrel-cli: cannot write the output or read the input\n", m_err);
            return kExitIo;
        }
        return m_failed ? kExitFailed : kExitOk;
    }

  private:
    // The buffer grows to its full size only when that much output comes, so that converting a
    // few values starts without touching a large buffer.
    void MakeRoom(std::size_t size) {
        if (m_used + size <= m_buffer.size()) {
            return;
        }
        if (m_buffer.size() < kBufferSize) {
            m_buffer.resize(std::max({m_used + size, 2 * m_buffer.size(), kStartSize}));
            return;
        }
        Flush();
        if (size > m_buffer.size()) {
            m_buffer.resize(size);
        }
    }

    void ConvertLine(std::string_view line) {
        ++m_line;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        Convert(line, m_line);
    }

    const Options& m_options;
    std::FILE* m_out;
    std::FILE* m_err;
    // Output waiting to be written: the first m_used bytes.
    std::string m_buffer;
    std::size_t m_used = 0;
    std::string m_text;
    Shown m_shown;
    std::size_t m_line = 0;
    std::size_t m_blocks = 0;
    bool m_failed = false;
    bool m_broken = false;
};

int UsageError(std::FILE* err, const std::string& why) {
    std::fprintf(err, "tavrel-cli: %s\nRun with --help for more information.\n", why.c_str());
    return kExitFailed;
}

// The command line as written, before its names are checked.
struct CommandLine {
    std::string from = "auto";
    std::string sign = "unsigned";
    std::string mode = "binary";
    bool modeGiven = false;
    bool json = false;
    std::string only;
    std::vector<std::string> values;
};

// Options from the names on the command line, or why they do not go.
std::optional<std::string> Resolve(const CommandLine& line, Options& options) {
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

int RunCli(int argc, const char* const* argv, std::FILE* in, std::FILE* out, std::FILE* err) {
    CLI::App app{
        "Shows a 64-bit integer in every notation of Tavrel: binary, octal, octal "
        "bytes, decimal (plain, zoned or packed, unsigned or signed), hexadecimal and "
        "the ANSI, OEM and EBCDIC views.",
        "tavrel-cli"};
    CommandLine line;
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
    app.add_option("VALUE", line.values,
                   "Values to convert; none or - reads lines from standard input");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        const std::string help = app.help();
        std::fputs(help.c_str(), out);
        return std::fflush(out) == 0 ? kExitOk : kExitIo;
    } catch (const CLI::CallForVersion& e) {
        std::fprintf(out, "%s\n", e.what());
        return std::fflush(out) == 0 ? kExitOk : kExitIo;
    } catch (const CLI::ParseError& e) {
        return UsageError(err, e.what());
    }
    line.modeGiven = modeOption->count() > 0;
    Options options;
    if (const std::optional<std::string> why = Resolve(line, options)) {
        return UsageError(err, *why);
    }

    Converter converter(options, out, err);
    if (line.values.empty()) {
        converter.ConvertLines(in);
    }
    for (const std::string& value : line.values) {
        if (value == "-") {
            converter.ConvertLines(in);
        } else {
            converter.Convert(value, 0);
        }
    }
    return converter.Status();
}
