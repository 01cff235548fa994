#include "cli/field_command.h"

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/exit_status.h"
#include "cli/input_lines.h"
#include "cli/names.h"
#include "cli/read_bytes.h"
#include "cli/read_input.h"
#include "cli/refusal.h"
#include "cli/typed_command_line.h"
#include "convert/field_spec.h"
#include "convert/safe_text.h"
#include "convert/utf8.h"
#include "records/copybook.h"

using namespace tavrel::convert;

namespace tavrel::cli {

namespace {

// The choices' names (cli/names.h) in the order of their enumerations.
static_assert(std::size(kEncodingNames) == static_cast<std::size_t>(convert::Charset::kAscii) + 1);
static_assert(std::size(kFloatNames) == static_cast<std::size_t>(convert::FloatFormat::kIeee) + 1);
static_assert(std::size(kTrimNames) == static_cast<std::size_t>(convert::Trim::kNone) + 1);

// The widest byte string read: every character of the longest input a hex digit.
constexpr std::size_t kMostBytes = kLongestInput / 2;
constexpr std::size_t kFlushSize = std::size_t{1} << 16;

struct Written {
    bool encode = false;
    std::string encoding{kEncodingNames[0]};
    std::string ebcdicPage = "037";
    std::string floatFormat{kFloatNames[0]};
    std::string endian{kEndianNames[0]};
    std::string trim{kTrimNames[0]};
    std::string invalid{kInvalidNames[static_cast<std::size_t>(Invalid::kFail)]};
};

struct FieldOptions {
    bool encode = false;
    convert::DecodeOptions decode;
    Invalid invalid = Invalid::kFail;
};

std::string Choices(std::string_view what, std::span<const std::string_view> names,
                    const std::string& given) {
    return std::string(what) + ": " + NameList(names, " or ") + " (default " + given + ")";
}

std::optional<std::string> Resolve(const Written& line, FieldOptions& options) {
    options.encode = line.encode;
    convert::DecodeOptions& decode = options.decode;
    const auto charset = IndexOf(kEncodingNames, line.encoding);
    if (!charset) {
        return Unknown("encoding", line.encoding, "--encoding", kEncodingNames);
    }
    decode.charset = static_cast<convert::Charset>(*charset);
    const PageChoice page = FindCodePage(PageFamily::ebcdic, line.ebcdicPage);
    if (!page.known || page.page == nullptr) {
        // The dialog's own table is no page data was written in.
        const std::span<const std::string_view> all = PageNames(PageFamily::ebcdic);
        const std::vector<std::string_view> real(all.begin() + 1, all.end());
        return Unknown("code page", line.ebcdicPage, "--ebcdic-cp", real);
    }
    decode.ebcdicPage = page.page;
    const auto floats = IndexOf(kFloatNames, line.floatFormat);
    if (!floats) {
        return Unknown("float format", line.floatFormat, "--float", kFloatNames);
    }
    decode.floatFormat = static_cast<convert::FloatFormat>(*floats);
    const std::optional<Endian> endian = EndianNamed(line.endian);
    if (!endian) {
        return Unknown("byte order", line.endian, "--endian", kEndianNames);
    }
    decode.nativeOrder =
        *endian == Endian::kBig ? convert::ByteOrder::kBig : convert::ByteOrder::kLittle;
    const auto trim = IndexOf(kTrimNames, line.trim);
    if (!trim) {
        return Unknown("trim", line.trim, "--trim", kTrimNames);
    }
    decode.trim = static_cast<convert::Trim>(*trim);
    const std::optional<Invalid> invalid = InvalidNamed(line.invalid);
    if (!invalid) {
        return Unknown("choice", line.invalid, "--invalid", kInvalidNames);
    }
    options.invalid = *invalid;
    return std::nullopt;
}

// Appends text as a JSON string.
void AppendJsonString(std::string& out, std::string_view text) {
    out.push_back('"');
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = 0;
        const std::size_t size = DecodeUtf8(text, i, c);
        const std::string_view escaped = size == 0 ? std::string_view{} : JsonEscape(c);
        if (!escaped.empty()) {
            out.append(escaped);
        } else {
            out.append(text.substr(i, size == 0 ? 1 : size));
        }
        i += size == 0 ? 1 : size;
    }
    out.push_back('"');
}

// Reads or writes each input as the field and writes one line for it.
class FieldRun {
  public:
    FieldRun(const convert::FieldSpec& spec, const FieldOptions& options, std::FILE* out,
             std::FILE* err)
        : m_spec(spec), m_options(options), m_out(out), m_err(err) {}

    // Handles one input; line is its standard-input line, 0 for an argument. False once the run
    // has stopped.
    bool Take(std::string_view input, std::size_t line) {
        if (m_stopped) {
            return false;
        }
        const std::size_t start = m_buffer.size();
        ReadResult refused = m_options.encode ? Encode(input) : Decode(input);
        if (!refused.ok) {
            m_buffer.resize(start);
            Refuse(input, line, refused);
        }
        if (!m_stopped) {
            m_buffer.push_back('\n');
        }
        if (m_buffer.size() >= kFlushSize) {
            Flush();
        }
        return !m_stopped;
    }

    void Lines(std::FILE* in) {
        const LinesEnd end =
            ForEachLine(in, kLongestInput,
                        [this](std::string_view text, std::size_t n) { return Take(text, n); });
        if (end.failed) {
            Break("read error", end.error);
        }
    }

    bool Stopped() const { return m_stopped; }

    int Status() {
        Flush();
        if (std::fflush(m_out) != 0) {
            Break("write error", errno);
        }
        if (!m_broken.empty()) {
            const std::string text = "tavrel-cli: " + m_broken + "\n";
            std::fwrite(text.data(), 1, text.size(), m_err);
            return kExitIo;
        }
        return m_failed ? kExitRefused : kExitOk;
    }

  private:
    static ReadResult Ok() {
        ReadResult result;
        result.ok = true;
        return result;
    }

    static ReadResult Refused(std::size_t column, std::string why) {
        ReadResult result;
        result.column = column;
        result.why = std::move(why);
        return result;
    }

    ReadResult Decode(std::string_view input) {
        ReadResult read = ReadByteString(input, kMostBytes, m_bytes, &m_columns);
        if (!read.ok) {
            return read;
        }
        if (m_bytes.size() != m_spec.length) {
            return Refused(0, "the field is " + std::to_string(m_spec.length) + " bytes, not " +
                                  std::to_string(m_bytes.size()));
        }
        m_value.clear();
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(m_bytes.data());
        const convert::Decoded decoded =
            convert::DecodeField(m_spec, bytes, m_options.decode, m_value);
        switch (decoded.kind) {
            case convert::ValueKind::kNull:
                if (decoded.place == 0) {
                    return Refused(0, std::string(decoded.why));
                }
                return Refused(
                    m_columns[decoded.place - 1],
                    "byte " + std::to_string(decoded.place) + " " + std::string(decoded.why));
            case convert::ValueKind::kNumber:
                m_buffer += m_value;
                break;
            case convert::ValueKind::kText:
                AppendJsonString(m_buffer, m_value);
                break;
        }
        return Ok();
    }

    ReadResult Encode(std::string_view input) {
        m_value.clear();
        const convert::Encoded encoded =
            convert::EncodeField(m_spec, input, m_options.decode, m_value);
        if (!encoded.ok) {
            if (encoded.place == 0) {
                return Refused(0, std::string(encoded.why));
            }
            // "'x' is no digit", but "more decimals than the field has" on its own.
            std::string why(encoded.why);
            if (why.starts_with("is ")) {
                why = CharacterAt(input, encoded.place - 1) + " " + why;
            }
            return Refused(CharacterColumn(input, encoded.place), why);
        }
        static constexpr char kHex[] = "0123456789ABCDEF";
        for (const char c : m_value) {
            const auto u = static_cast<unsigned char>(c);
            m_buffer.push_back(kHex[u >> 4]);
            m_buffer.push_back(kHex[u & 0xF]);
        }
        return Ok();
    }

    // Reports a refused input as --invalid asks; the line that stands for it is "null" for bytes
    // and empty for a value, so that output lines stay paired with input lines.
    void Refuse(std::string_view input, std::size_t line, const ReadResult& result) {
        const AfterRefusal after = ReportRefused(m_options.invalid, input, line, result, m_out,
                                                 m_err, [this] { Flush(); });
        m_failed = m_failed || after.failed;
        if (!after.goesOn) {
            m_stopped = true;
            return;
        }
        if (!m_options.encode) {
            m_buffer += "null";
        }
    }

    void Flush() {
        if (!m_buffer.empty() && m_broken.empty() &&
            std::fwrite(m_buffer.data(), 1, m_buffer.size(), m_out) != m_buffer.size()) {
            Break("write error", errno);
        }
        m_buffer.clear();
    }

    void Break(std::string_view side, int error) {
        if (m_broken.empty()) {
            m_broken = std::string(side) + ": " + (error != 0 ? std::strerror(error) : "failed");
        }
        m_stopped = true;
    }

    const convert::FieldSpec& m_spec;
    const FieldOptions& m_options;
    std::FILE* m_out;
    std::FILE* m_err;
    std::string m_buffer;
    std::string m_bytes;
    std::vector<std::size_t> m_columns;
    std::string m_value;
    std::string m_broken;
    bool m_failed = false;
    bool m_stopped = false;
};

}  // namespace

int RunField(int argc, const char* const* argv, std::FILE* in, std::FILE* out, std::FILE* err) {
    CLI::App app{
        "Reads one field of a mainframe record, described by the clauses of its copybook entry "
        "('S9(7)V99 COMP-3', 'PIC X(10)', '9(5) SIGN LEADING SEPARATE', 'COMP-2'), from byte "
        "strings in hex, one a line or as arguments, and prints each value: numbers exact, "
        "text as a JSON string, null for a refused input.",
        "tavrel-cli field"};
    Written line;
    app.add_flag("--encode", line.encode,
                 "Write each value (a number, or text for PIC X) as the field's bytes in hex");
    app.add_option(
           "--encoding", line.encoding,
           Choices("Character set of DISPLAY digits and text", kEncodingNames, line.encoding))
        ->type_name("SET");
    const std::span<const std::string_view> pages = PageNames(PageFamily::ebcdic);
    const std::vector<std::string_view> realPages(pages.begin() + 1, pages.end());
    app.add_option("--ebcdic-cp", line.ebcdicPage,
                   Choices("EBCDIC code page of text", realPages, line.ebcdicPage))
        ->type_name("PAGE");
    app.add_option("--float", line.floatFormat,
                   Choices("COMP-1 and COMP-2 as IBM hexadecimal or IEEE 754 floats", kFloatNames,
                           line.floatFormat))
        ->type_name("FORMAT");
    app.add_option("--endian", line.endian,
                   Choices("Byte order of COMP-5 and IEEE floats", kEndianNames, line.endian))
        ->type_name("ORDER");
    app.add_option("--trim", line.trim,
                   Choices("Spaces and NULs removed from the ends of text", kTrimNames, line.trim))
        ->type_name("ENDS");
    app.add_option("--invalid", line.invalid,
                   Choices("What a refused input does", kInvalidNames, line.invalid))
        ->type_name("WHEN");
    // Declared for the help only: the clauses and inputs are read as typed, past CLI11.
    std::vector<std::string> shownOnly;
    app.add_option("CLAUSES INPUT", shownOnly,
                   "The clauses of the field's copybook entry (quoted), then byte strings "
                   "(values with --encode); no input or - reads lines from standard input")
        ->type_name("");
    TypedLine typed = ReadTypedLine(app, argc, argv, out, err);
    if (typed.status) {
        return *typed.status;
    }
    if (typed.values.empty()) {
        return WriteUsageError(err,
                               "field: no clauses: tavrel-cli field 'S9(7)V99 COMP-3' [BYTES]");
    }
    FieldOptions options;
    if (const std::optional<std::string> why = Resolve(line, options)) {
        return WriteUsageError(err, *why);
    }
    const records::FieldClausesResult clauses = records::ReadFieldClauses(typed.values[0]);
    if (!clauses.ok) {
        return WriteUsageError(err, "field:1:" + std::to_string(clauses.error.place.column) + ": " +
                                        clauses.error.reason);
    }
    FieldRun run(clauses.field, options, out, err);
    const std::span<const std::string> inputs(typed.values.begin() + 1, typed.values.end());
    if (inputs.empty()) {
        run.Lines(in);
    }
    for (const std::string& input : inputs) {
        if (run.Stopped()) {
            break;
        }
        if (input == "-") {
            run.Lines(in);
        } else {
            run.Take(input, 0);
        }
    }
    return run.Status();
}

}  // namespace tavrel::cli
