#include "records/csv_writer.h"

#include <vector>

#include "records/record_walk.h"
#include "records/value_text.h"

namespace tavrel::records {

namespace {

// The header's names and the row's cells, in the same walk of the plan: every table at its
// largest count, the fields in copybook order.
class Columns {
  public:
    Columns(const Plan& plan, LineProgram& program, std::string& header)
        : m_plan(plan), m_program(program), m_header(header) {}

    void Make(bool recordId) {
        if (recordId) {
            m_header += "_record,_offset";
            m_program.ops.push_back(Op{OpKind::kRecordId, 0});
            AddText(m_program, ",");
            m_program.ops.push_back(Op{OpKind::kRecordId, 1});
            m_firstCell = false;
        }
        for (const std::uint32_t node : m_plan.top) {
            Node(node);
        }
        m_header += '\n';
        FoldTexts(m_program.ops);
    }

    std::vector<CsvColumn> TakeColumns() { return std::move(m_columns); }

  private:
    void Node(std::uint32_t at) {
        const PlanNode& node = m_plan.nodes[at];
        if (node.view == kNone) {
            NodeOf(node);
            return;
        }
        // A view (never in a table): in a record of another view its cells are empty, each but
        // the row's first after a comma, written at once.
        const std::size_t begin = m_program.ops.size();
        const std::size_t cellsBefore = m_columns.size();
        const bool rowStarts = m_firstCell;
        m_program.ops.push_back(Op{OpKind::kView, static_cast<std::uint32_t>(node.view)});
        NodeOf(node);
        m_program.ops.push_back(Op{OpKind::kEndView});
        const std::size_t cells = m_columns.size() - cellsBefore;
        const std::size_t commas = cells == 0 ? 0 : cells - (rowStarts ? 1 : 0);
        m_program.ops[begin].text = static_cast<std::uint32_t>(m_program.text.size());
        m_program.ops[begin].textLength = static_cast<std::uint32_t>(commas);
        m_program.text.append(commas, ',');
    }

    void NodeOf(const PlanNode& node) {
        if (node.loop != kNone) {
            const bool muted = Muted();
            if (!muted) {
                m_program.ops.push_back(Op{OpKind::kLoop, static_cast<std::uint32_t>(node.loop)});
            }
            const std::uint32_t count = m_plan.loops[static_cast<std::size_t>(node.loop)].count;
            // The header names every element; the row's steps are one element's.
            m_headerOnly.push_back(false);
            m_indexes.push_back(1);
            Element(node);
            m_headerOnly.back() = true;
            for (std::uint32_t index = 2; index <= count; ++index) {
                m_indexes.back() = index;
                Element(node);
            }
            m_indexes.pop_back();
            m_headerOnly.pop_back();
            if (!muted) {
                m_program.ops.push_back(Op{OpKind::kEndLoop});
            }
            return;
        }
        Element(node);
    }

    void Element(const PlanNode& node) {
        if (!node.elementary) {
            for (const std::uint32_t member : node.members) {
                Node(member);
            }
            return;
        }
        const auto item = static_cast<std::size_t>(node.item);
        Cell(NameAt(m_plan.names.value[item], m_indexes.data()), OpKind::kField, node.field);
        if (m_plan.debug) {
            Cell(NameAt(m_plan.names.debug[item], m_indexes.data()), OpKind::kDebug, node.field);
        }
    }

    void Cell(const std::string& name, OpKind kind, std::uint32_t field) {
        if (!m_header.empty()) {
            m_header += ',';
        }
        m_header += name;
        m_columns.push_back(CsvColumn{name, field, kind == OpKind::kDebug});
        if (Muted()) {
            return;
        }
        // Every cell but the first follows a comma; the first needs one when a table repeats it.
        if (m_firstCell && !m_indexes.empty()) {
            m_program.ops.push_back(Op{OpKind::kElement});
        } else if (!m_firstCell) {
            AddText(m_program, ",");
        }
        m_firstCell = false;
        m_program.ops.push_back(Op{kind, field});
    }

    // Whether the walk is in a table's second or later element: the header only.
    bool Muted() const {
        for (const bool muted : m_headerOnly) {
            if (muted) {
                return true;
            }
        }
        return false;
    }

    const Plan& m_plan;
    LineProgram& m_program;
    std::string& m_header;
    std::vector<std::uint32_t> m_indexes;
    std::vector<bool> m_headerOnly;
    bool m_firstCell = true;
    std::vector<CsvColumn> m_columns;  // named in the header so far
};

// CSV cells: numbers as they are, texts quoted when they must be, no value an empty cell.
struct CsvForm {
    static constexpr std::size_t kNumberMarks = 0;

    static char* OpenNumber(char* to) { return to; }
    static char* CloseNumber(char* to) { return to; }
    static char* Text(char* to, std::string_view text) { return WriteCsvText(to, text); }
    static char* Bytes(char* to, const std::uint8_t* bytes, std::size_t count) {
        return WriteHex(to, bytes, count);
    }
    static void Null(LineBuffer& /*line*/) {}
};

}  // namespace

std::vector<CsvColumn> CsvColumnsOf(const Plan& plan) {
    LineProgram program;
    std::string header;
    Columns columns(plan, program, header);
    columns.Make(false);
    return columns.TakeColumns();
}

CsvWriter::CsvWriter(const Plan& plan, const convert::DecodeOptions& decode, bool recordId)
    : RecordWriter(plan, decode) {
    m_program.everyElement = true;
    Columns(plan, m_program, m_header).Make(recordId);
}

void CsvWriter::Write(const Record& record, std::string& out) {
    m_decoder.Size(record);
    m_decoder.Walk(m_program, record, CsvForm{});
    out += m_decoder.Line();
}

}  // namespace tavrel::records
