#include "records/record_decoder.h"

#include <algorithm>

#include "records/count_text.h"

namespace tavrel::records {

RecordDecoder::RecordDecoder(const Plan& plan, const convert::DecodeOptions& options)
    : m_plan(plan), m_options(options) {
    m_counts.resize(plan.tables.size());
    m_shrink.resize(plan.tables.size() + 1);
    m_frames.reserve(16);
    m_problems.reserve(16);
}

bool RecordDecoder::Size(const Record& record) {
    m_problems.clear();
    for (std::size_t t = 0; t < m_plan.tables.size(); ++t) {
        const OdoTable& table = m_plan.tables[t];
        if (table.view != kNone && table.view != m_view) {
            // Another view's table: none of its fields is written, its counter is not read.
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
            const convert::Decoded decoded =
                convert::DecodeField(*table.counterSpec, record.data + at, m_options, m_scratch);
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
    return NameAt(m_plan.names.value[static_cast<std::size_t>(m_plan.fields[problem.field].item)],
                  problem.indexes);
}

}  // namespace tavrel::records
