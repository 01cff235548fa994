#include "records/record_decoder.h"

#include <algorithm>

namespace tavrel::records {

RecordDecoder::RecordDecoder(const Plan& plan, const convert::DecodeOptions& options)
    : m_plan(plan), m_options(options), m_counts(plan.tables.size()) {
    m_frames.reserve(16);
    m_problems.reserve(16);
}

void RecordDecoder::Size(const Record& record) {
    m_problems.clear();
    ReadTableCounts(m_plan.tables, record, m_view, m_options, m_counts);
}

std::vector<std::string> RecordDecoder::BelowLeastTables() const {
    std::vector<std::string> lines;
    for (std::size_t t = 0; t < m_plan.tables.size(); ++t) {
        const OdoTable& table = m_plan.tables[t];
        if (m_counts.counts[t] < table.min && !m_counts.isNull[t]) {
            lines.push_back(table.name + " OCCURS DEPENDING ON " + table.counterName + " holds " +
                            std::to_string(m_counts.counts[t]) + ", fewer than its least " +
                            std::to_string(table.min));
        }
    }
    return lines;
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
