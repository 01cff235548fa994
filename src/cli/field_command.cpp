#include "cli/field_command.h"

#include <CLI/CLI.hpp>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/block_writer.h"
#include "cli/decode_options.h"
#include "cli/exit_status.h"
#include "cli/input_lines.h"
#include "cli/names.h"
#include "cli/read_bytes.h"
#include "cli/read_input.h"
#include "cli/refusal.h"
#include "cli/typed_command_line.h"
#include "convert/field_spec.h"
#include "convert/hex_digits.h"
#include "convert/utf8.h"
#include "records/copybook.h"
#include "records/value_text.h"

using namespace tavrel::convert;

namespace tavrel::cli {

namespace {

// The widest byte string read: every character of the longest input a hex digit.
constexpr std::size_t kMostBytes = kLongestInput / 2;

struct Written {
    bool encode = false;
    DecodeChoices decode;
    std::string invalid{kInvalidNames[static_cast<std::size_t>(Invalid::kFail)]};
};

struct FieldOptions {
    bool encode = false;
    convert::DecodeOptions decode;
    Invalid invalid = Invalid::kFail;
};

std::optional<std::string> Resolve(const Written& line, FieldOptions& options) {
    options.encode = line.encode;
    if (std::optional<std::string> why =
            ResolveDecode(line.decode, convert::Charset::kEbcdic, options.decode)) {
        return why;
    }
    const std::optional<Invalid> invalid = InvalidNamed(line.invalid);
    if (!invalid) {
        return Unknown("choice", line.invalid, "--invalid", kInvalidNames);
    }
    options.invalid = *invalid;
    return std::nullopt;
}

// The command line of `field`, declared into app; shownOnly stands for the clauses and inputs
// in the help.
void Declare(CLI::App& app, DeclaredOptions& declared, Written& line,
             std::vector<std::string>& shownOnly) {
    app.add_flag("--encode", line.encode,
                 "Write each value (a number, or text for PIC X) as the field's bytes in hex");
    DeclareDecodeOptions(declared, line.decode, kEncodingNames[0]);
    declared.Choice("--invalid", line.invalid, "WHEN", kInvalidNames,
                    ChoicesHelp("What a refused input does", kInvalidNames, line.invalid));
    // Declared for the help only: the clauses and inputs are read as typed, past CLI11.
    app.add_option("CLAUSES INPUT", shownOnly,
                   "The clauses of the field's copybook entry (quoted), then byte strings "
                   "(values with --encode); no input or - reads lines from standard input")
        ->type_name("");
}

constexpr std::string_view kFieldAbout =
    "Reads one field of a mainframe record, described by the clauses of its copybook entry "
    "('S9(7)V99 COMP-3', 'PIC X(10)', '9(5) SIGN LEADING SEPARATE', 'COMP-2'), from byte "
    "strings in hex, one a line or as arguments, and prints each value: numbers exact, "
    "text as a JSON string, null for a refused input.";

// Reads or writes each input as the field and writes one line for it.
class FieldRun {
  public:
    FieldRun(const convert::FieldSpec& spec, const FieldOptions& options, std::FILE* out,
             std::FILE* err)
        : m_spec(spec), m_options(options), m_out(out), m_err(err), m_writer(out) {}

    // Handles one input; line is its standard-input line, 0 for an argument. False once the run
    // has stopped.
    bool Take(std::string_view input, std::size_t line) {
        if (Stopped()) {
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
        m_writer.Wrote();
        return !Stopped();
    }

    void Lines(std::FILE* in) {
        const LinesEnd end =
            ForEachLine(in, kLongestInput,
                        [this](std::string_view text, std::size_t n) { return Take(text, n); });
        if (end.failed) {
            m_writer.Fail("read error", end.error);
        }
    }

    // Whether --invalid=abort or a failed read or write ended the run.
    bool Stopped() const { return m_stopped || m_writer.Failed(); }

    int Status() { return m_writer.Finish(m_err, m_failed); }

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
                m_buffer += '"';
                records::AppendJsonText(m_buffer, m_value);
                m_buffer += '"';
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
        for (const char c : m_value) {
            const auto u = static_cast<unsigned char>(c);
            m_buffer.push_back(kHexDigits[u >> 4]);
            m_buffer.push_back(kHexDigits[u & 0xF]);
        }
        return Ok();
    }

    // Reports a refused input as --invalid asks; the line that stands for it is "null" for bytes
    // and empty for a value, so that output lines stay paired with input lines.
    void Refuse(std::string_view input, std::size_t line, const ReadResult& result) {
        const AfterRefusal after = ReportRefused(m_options.invalid, input, line, result, m_out,
                                                 m_err, [this] { m_writer.Flush(); });
        m_failed = m_failed || after.failed;
        if (!after.goesOn) {
            m_stopped = true;
            return;
        }
        if (!m_options.encode) {
            m_buffer += "null";
        }
    }

    const convert::FieldSpec& m_spec;
    const FieldOptions& m_options;
    std::FILE* m_out;
    std::FILE* m_err;
    BlockWriter m_writer;
    std::string& m_buffer = m_writer.Buffer();
    std::string m_bytes;
    std::vector<std::size_t> m_columns;
    std::string m_value;
    bool m_failed = false;
    bool m_stopped = false;
};

}  // namespace

int RunField(int argc, const char* const* argv, std::FILE* in, std::FILE* out, std::FILE* err) {
    CLI::App app{std::string(kFieldAbout), "tavrel-cli field"};
    Written line;
    DeclaredOptions declared(app);
    std::vector<std::string> shownOnly;
    Declare(app, declared, line, shownOnly);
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

CommandCompletion FieldCompletion() {
    CLI::App app{std::string(kFieldAbout), "tavrel-cli field"};
    Written line;
    DeclaredOptions declared(app);
    std::vector<std::string> shownOnly;
    Declare(app, declared, line, shownOnly);
    return declared.Completion("field", false);
}

}  // namespace tavrel::cli
