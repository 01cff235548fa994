#include "records/record_decoder.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "convert/decimal_text.h"
#include "records/count_text.h"
#include "records/value_text.h"

namespace tavrel::records {

namespace {

constexpr std::string_view kBeyondRecord = "lies beyond the end of the record";

}  // namespace

RecordDecoder::RecordDecoder(const Plan& plan, const WriteOptions& options)
    : m_plan(plan), m_options(options), m_csv(plan.shape == OutputShape::kCsv) {
    m_counts.resize(plan.tables.size());
    m_shrink.resize(plan.tables.size() + 1);
    m_frames.reserve(16);
    m_problems.reserve(16);
}

bool RecordDecoder::SizeTables(const Record& record) {
    for (std::size_t t = 0; t < m_plan.tables.size(); ++t) {
        const OdoTable& table = m_plan.tables[t];
        if (table.view != kNone && table.view != m_view) {
            // Another view's table: no field of it is written, nothing of it is read.
            m_counts[t] = table.max;
            m_shrink[t + 1] = m_shrink[t];
            continue;
        }
        const std::size_t shift =
            m_shrink[table.firstTable + table.counterTablesBefore] - m_shrink[table.firstTable];
        const std::size_t at = table.counterOffset - shift;
        std::string why;
        if (at + table.counterSpec->length > record.size) {
            why = std::string(kBeyondRecord);
        } else {
            m_scratch.clear();
            const convert::Decoded decoded = convert::DecodeField(
                *table.counterSpec, record.data + at, m_options.decode, m_scratch);
            std::uint64_t count = 0;
            if (decoded.kind != convert::ValueKind::kNumber) {
                why = "holds no number";
                if (!decoded.why.empty()) {
                    why += decoded.place > 0 ? " (byte " + std::to_string(decoded.place) + " " +
                                                   std::string(decoded.why) + ")"
                                             : " (" + std::string(decoded.why) + ")";
                }
            } else if (!ReadCount(m_scratch, table.max, count) || count < table.min) {
                why = "holds " + m_scratch + ", outside " + std::to_string(table.min) + " to " +
                      std::to_string(table.max);
            } else {
                m_counts[t] = static_cast<std::uint32_t>(count);
                m_shrink[t + 1] = m_shrink[t] + (table.max - count) * table.elementLength;
                continue;
            }
        }
        m_error = "record " + std::to_string(record.number) + " at byte " +
                  std::to_string(record.offset + at) + ": " + table.name + " OCCURS DEPENDING ON " +
                  table.counterName + ", which " + why;
        return false;
    }
    return true;
}

bool RecordDecoder::Write(const Record& record, std::string& out, int view) {
    m_problems.clear();
    m_view = view;
    if (!m_plan.tables.empty() && !SizeTables(record)) {
        return false;
    }
    LineBuffer& line = m_line;
    line.Clear();
    std::size_t base = 0;
    bool first = true;
    std::uint32_t absent = 0;  // tables walked beyond the elements the record holds (CSV)
    m_frames.clear();
    const Op* const ops = m_plan.ops.data();
    const auto size = static_cast<std::uint32_t>(m_plan.ops.size());
    const char* const text = m_plan.text.data();
    for (std::uint32_t i = 0; i < size; ++i) {
        const Op& op = ops[i];
        switch (op.kind) {
            case OpKind::kKeyBegin:
                line.Append(first ? std::string_view("\"") : std::string_view(",\""));
                first = false;
                break;
            case OpKind::kText:
                line.Append({text + op.a, op.b});
                break;
            case OpKind::kIndex: {
                char* const to = line.Room(10);
                line.MoveTo(std::to_chars(to, to + 10, m_frames[op.a].index).ptr);
                break;
            }
            case OpKind::kElement:
                if (!first) {
                    line.Put(',');
                }
                first = false;
                break;
            case OpKind::kOpen:
                line.Put(static_cast<char>(op.a));
                first = true;
                break;
            case OpKind::kClose:
                line.Put(static_cast<char>(op.a));
                first = false;
                break;
            case OpKind::kField:
            case OpKind::kDebug: {
                line.Append({text + op.text, op.textLength});
                first = false;
                if (absent > 0) {
                    break;
                }
                const PlannedField& field = m_plan.fields[op.a];
                const std::size_t at = field.offset + base - Shift(field);
                if (op.kind == OpKind::kDebug) {
                    const std::size_t length =
                        at >= record.size ? 0 : std::min(field.spec->length, record.size - at);
                    char* to = line.Room(2 * length + 2);
                    if (!m_csv) {
                        *to++ = '"';
                    }
                    to = WriteHex(to, record.data + at, length);
                    if (!m_csv) {
                        *to++ = '"';
                    }
                    line.MoveTo(to);
                    break;
                }
                WriteField(field, op.a, record, at);
                break;
            }
            case OpKind::kLoop: {
                const PlannedLoop& loop = m_plan.loops[op.a];
                const std::uint32_t present = loop.table == kNone
                                                  ? loop.count
                                                  : m_counts[static_cast<std::size_t>(loop.table)];
                const std::uint32_t runs = m_csv ? loop.count : present;
                if (runs == 0) {
                    i = op.b;  // past kEndLoop
                    break;
                }
                m_frames.push_back(Frame{i, 1, runs, present, loop.stride});
                if (present == 0) {
                    ++absent;
                }
                break;
            }
            case OpKind::kView:
                if (static_cast<int>(op.a) != view) {
                    // A row keeps the other views' columns, empty.
                    if (m_csv) {
                        ++absent;
                    } else {
                        i = op.b;  // past kEndView
                    }
                }
                break;
            case OpKind::kEndView:
                if (static_cast<int>(op.a) != view) {
                    --absent;
                }
                break;
            case OpKind::kEndLoop: {
                Frame& frame = m_frames.back();
                if (frame.index < frame.runs) {
                    ++frame.index;
                    base += frame.stride;
                    if (frame.index == frame.present + 1) {
                        ++absent;
                    }
                    i = frame.begin;
                } else {
                    base -= frame.stride * (frame.index - 1);
                    if (frame.index > frame.present) {
                        --absent;
                    }
                    m_frames.pop_back();
                }
                break;
            }
        }
    }
    line.Put('\n');
    out += line.Line();
    return true;
}

void RecordDecoder::WriteField(const PlannedField& field, std::uint32_t index, const Record& record,
                               std::size_t at) {
    const convert::FieldSpec& spec = *field.spec;
    LineBuffer& line = m_line;
    convert::Decoded decoded;
    if (at + spec.length > record.size) {
        decoded = convert::Decoded{convert::ValueKind::kNull, kBeyondRecord, 0};
    } else if (convert::IsPlainNumber(spec.usage)) {
        // Numbers are written straight into the line; they never need escaping.
        const bool quoted = m_options.jsonStrings && !m_csv;
        // What is written at the room counts only once the line moves past it.
        char* to = line.Room(convert::NumberTextBound(spec) + 2);
        if (quoted) {
            *to++ = '"';
        }
        decoded = convert::DecodeNumber(spec, record.data + at, m_options.decode, to);
        if (decoded.kind == convert::ValueKind::kNumber) {
            if (quoted) {
                *to++ = '"';
            }
            line.MoveTo(to);
            return;
        }
    } else {
        m_scratch.clear();
        decoded = convert::DecodeField(spec, record.data + at, m_options.decode, m_scratch);
    }
    if (decoded.kind == convert::ValueKind::kNull) {
        Problem(index, at, decoded);
        if (!m_csv) {
            line.Append("null");
        }
        return;
    }
    char* to = line.Room(EscapedTextBound(m_scratch.size()) + 2);
    if (decoded.kind == convert::ValueKind::kNumber) {
        const bool quoted = m_options.jsonStrings && !m_csv;
        if (quoted) {
            *to++ = '"';
        }
        std::memcpy(to, m_scratch.data(), m_scratch.size());
        to += m_scratch.size();
        if (quoted) {
            *to++ = '"';
        }
    } else if (m_csv) {
        to = WriteCsvText(to, m_scratch);
    } else {
        *to++ = '"';
        to = WriteJsonText(to, m_scratch);
        *to++ = '"';
    }
    line.MoveTo(to);
}

void RecordDecoder::Problem(std::uint32_t index, std::size_t offset,
                            const convert::Decoded& decoded) {
    FieldProblem problem;
    problem.field = index;
    problem.offset = offset;
    problem.decoded = decoded;
    problem.depth = static_cast<std::uint8_t>(std::min<std::size_t>(m_frames.size(), 16));
    for (std::size_t d = 0; d < problem.depth; ++d) {
        problem.indexes[d] = m_frames[d].index;
    }
    m_problems.push_back(problem);
}

std::string RecordDecoder::FieldName(const FieldProblem& problem) const {
    const PlannedField& field = m_plan.fields[problem.field];
    std::string name;
    for (std::size_t i = 0; i < field.namePieces.size(); ++i) {
        if (i > 0 && i - 1 < problem.depth) {
            name += std::to_string(problem.indexes[i - 1]);
        }
        name += field.namePieces[i];
    }
    return name;
}

}  // namespace tavrel::records
