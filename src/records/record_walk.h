#pragma once

#include <algorithm>
#include <charconv>
#include <cstring>

#include "convert/decimal_text.h"
#include "records/record_decoder.h"
#include "records/value_text.h"

// The walk of a writer's program over one record, for the writers' sources only. A Form says
// how each kind of value is written at a cursor with room for it:
//   OpenNumber(to), CloseNumber(to): around a number written straight into the line (at most
//     kNumberMarks characters between them);
//   Text(to, text): a text, in at most EscapedTextBound(size) + kNumberMarks characters;
//   Bytes(to, bytes, count): raw bytes, in at most 2 * count + kNumberMarks;
//   Null(line): no value.
namespace tavrel::records {

template <class Form>
void RecordDecoder::Walk(const LineProgram& program, const Record& record, const Form& form) {
    LineBuffer& line = m_line;
    line.Clear();
    std::size_t base = 0;
    bool first = true;
    std::uint32_t absent = 0;  // tables walked beyond the elements the record holds
    m_frames.clear();
    const Op* const ops = program.ops.data();
    const auto size = static_cast<std::uint32_t>(program.ops.size());
    const char* const text = program.text.data();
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
            case OpKind::kRecordId: {
                char* const to = line.Room(20);
                line.MoveTo(
                    std::to_chars(to, to + 20, op.a == 0 ? record.number : record.offset).ptr);
                first = false;
                break;
            }
            case OpKind::kClose:
                line.Put(static_cast<char>(op.a));
                first = false;
                break;
            case OpKind::kField:
            case OpKind::kDebug: {
                line.Append({text + op.text, op.textLength});
                first = false;
                const PlannedField& field = m_plan.fields[op.a];
                // An element the record lacks (a row's cell) or a field with no known place.
                if (absent > 0 || Unplaced(field)) {
                    form.Null(line);
                    break;
                }
                const std::size_t at = field.offset + base - Shift(field);
                if (op.kind == OpKind::kDebug) {
                    const std::size_t length =
                        at >= record.size ? 0 : std::min(field.spec->length, record.size - at);
                    line.MoveTo(form.Bytes(line.Room(2 * length + Form::kNumberMarks),
                                           record.data + at, length));
                    break;
                }
                Value(field, op.a, record, at, form);
                break;
            }
            case OpKind::kLoop: {
                const PlannedLoop& loop = m_plan.loops[op.a];
                const std::uint32_t present =
                    loop.table == kNone ? loop.count
                                        : m_counts.counts[static_cast<std::size_t>(loop.table)];
                // A table of unknown count: every element, each of its fields null.
                const bool unknown =
                    loop.table != kNone && TableIsNull(static_cast<std::uint32_t>(loop.table));
                const std::uint32_t runs = program.everyElement || unknown ? loop.count : present;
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
                // Another view's members are left out; a row writes its empty cells instead.
                if (static_cast<int>(op.a) != m_view) {
                    line.Append({text + op.text, op.textLength});
                    i = op.b;  // past kEndView
                }
                break;
            case OpKind::kEndView:
                break;
            case OpKind::kTable:
                if (TableIsNull(op.a)) {
                    form.Null(line);
                    first = false;
                    i = op.b;  // past kEndTable
                    break;
                }
                line.Put('[');
                first = true;
                break;
            case OpKind::kEndTable:
                line.Put(']');
                first = false;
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
}

template <class Form>
void RecordDecoder::Value(const PlannedField& field, std::uint32_t index, const Record& record,
                          std::size_t at, const Form& form) {
    const convert::FieldSpec& spec = *field.spec;
    LineBuffer& line = m_line;
    convert::Decoded decoded;
    if (at + spec.length > record.size) {
        decoded = convert::Decoded{convert::ValueKind::kNull, kBeyondRecord, 0};
    } else if (convert::IsPlainNumber(spec.usage)) {
        // Numbers are written straight into the line; they never need escaping. What is written
        // at the room counts only once the line moves past it.
        char* to = form.OpenNumber(line.Room(convert::NumberTextBound(spec) + Form::kNumberMarks));
        decoded = convert::DecodeNumber(spec, record.data + at, m_options, to);
        if (decoded.kind == convert::ValueKind::kNumber) {
            line.MoveTo(form.CloseNumber(to));
            return;
        }
    } else {
        m_scratch.clear();
        decoded = convert::DecodeField(spec, record.data + at, m_options, m_scratch);
    }
    if (decoded.kind == convert::ValueKind::kNull) {
        Problem(index, at, decoded);
        form.Null(line);
        return;
    }
    char* to = line.Room(EscapedTextBound(m_scratch.size()) + Form::kNumberMarks);
    if (decoded.kind == convert::ValueKind::kNumber) {
        to = form.OpenNumber(to);
        std::memcpy(to, m_scratch.data(), m_scratch.size());
        to = form.CloseNumber(to + m_scratch.size());
    } else {
        to = form.Text(to, m_scratch);
    }
    line.MoveTo(to);
}

}  // namespace tavrel::records
