#include "cli/converter.h"

#include <algorithm>

#include "cli/fast_read.h"
#include "cli/field_refusal.h"
#include "cli/input_lines.h"
#include "cli/output.h"
#include "cli/read_input.h"
#include "cli/refusal.h"

using namespace tavrel::convert;

namespace tavrel::cli {

namespace {

// Output is written in pieces of about this size.
constexpr std::size_t kFlushSize = std::size_t{1} << 16;
constexpr std::size_t kBufferSize = kFlushSize * 2;
constexpr std::size_t kStartSize = 4096;

}  // namespace

Converter::Converter(const Options& options, std::FILE* out, std::FILE* err)
    : m_options(options), m_out(out), m_err(err), m_groups(options.reading.pages), m_writer(out) {}

void Converter::Convert(std::string_view input, std::size_t line) {
    if (m_stopped) {
        return;
    }
    ReadResult& read = m_read;
    const tavrel::cli::Reading& reading = m_options.reading;
    if (!ReadPlain(input, reading.from, reading.sign, reading.mode, read)) {
        read = ReadInput(input, reading);
    }
    if (!read.ok) {
        Refuse(input, line, read);
        return;
    }
    const ShownValue shown{read.value, read.sign, read.mode};
    if (m_options.json) {
        MakeRoom(kJsonRoom);
        m_used = static_cast<std::size_t>(WriteJson(m_buffer.data() + m_used, m_groups, shown) -
                                          m_buffer.data());
    } else if (m_options.only) {
        MakeRoom(kOnlyRoom);
        char* const end = WriteOnly(m_buffer.data() + m_used, m_groups, shown, *m_options.only);
        if (end == nullptr) {
            // The value read, but its bytes are no such field: refused like a bad input.
            read = tavrel::cli::FieldRefusal(input, m_options.reading, shown, *m_options.only);
            Refuse(input, line, read);
            return;
        }
        m_used = static_cast<std::size_t>(end - m_buffer.data());
    } else {
        m_text.clear();
        if (m_blocks++ > 0) {
            m_text += '\n';
        }
        AppendBlock(m_text, m_groups, shown);
        MakeRoom(m_text.size());
        std::copy(m_text.begin(), m_text.end(),
                  m_buffer.begin() + static_cast<std::ptrdiff_t>(m_used));
        m_used += m_text.size();
    }
    if (m_used >= kFlushSize) {
        Flush();
    }
}

// One record for every value, refused ones included, so that output lines stay paired with
// input lines; only abort ends the run without one.
void Converter::Refuse(std::string_view input, std::size_t line, const ReadResult& result) {
    const AfterRefusal after =
        ReportRefused(m_options.invalid, input, line, result, m_out, m_err, [this] { Flush(); });
    m_failed = m_failed || after.failed;
    if (!after.goesOn) {
        m_stopped = true;
        return;
    }
    m_text.clear();
    if (m_options.json) {
        AppendRefusedJson(m_text, input, result);
    } else if (m_options.only) {
        m_text += '\n';
    } else {
        if (m_blocks++ > 0) {
            m_text += '\n';
        }
        AppendRefusedBlock(m_text, input, result);
    }
    MakeRoom(m_text.size());
    std::copy(m_text.begin(), m_text.end(), m_buffer.begin() + static_cast<std::ptrdiff_t>(m_used));
    m_used += m_text.size();
}

void Converter::ConvertLines(std::FILE* in) {
    if (m_writer.Failed() || m_stopped) {
        return;
    }
    const tavrel::cli::LinesEnd end = tavrel::cli::ForEachLine(
        in, kLongestInput, [this](std::string_view line, std::size_t number) {
            m_line = number;
            Convert(line, number);
            return !m_stopped && !m_writer.Failed();
        });
    if (end.failed) {
        m_writer.Fail("read error", end.error);
    }
}

void Converter::Flush() {
    m_writer.Write(m_buffer.data(), m_used);
    m_used = 0;
}

int Converter::Status() {
    Flush();
    return m_writer.Finish(m_err, m_failed);
}

// The buffer grows to its full size only when that much output comes, so that converting a few
// values starts without touching a large buffer.
void Converter::MakeRoom(std::size_t size) {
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

}  // namespace tavrel::cli
