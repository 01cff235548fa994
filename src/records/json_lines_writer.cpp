#include "records/json_lines_writer.h"

#include <span>
#include <string>
#include <vector>

#include "records/record_walk.h"
#include "records/value_text.h"

namespace tavrel::records {

namespace {

// Whether the next member of the object being written is its first: known while planning
// unless a table that may hold no element comes before it.
enum class First : std::uint8_t { kYes, kNo, kUnknown };

// The steps of a record's object: keys with their quotes, colons and commas known in advance
// wherever the members before them are.
class Steps {
  public:
    Steps(const Plan& plan, LineProgram& program) : m_plan(plan), m_program(program) {}

    void Make(bool flat, bool recordId) {
        Push(OpKind::kOpen, '{');
        if (recordId) {
            AddText(m_program, "\"_record\":");
            Push(OpKind::kRecordId, 0);
            AddText(m_program, ",\"_offset\":");
            Push(OpKind::kRecordId, 1);
        }
        for (const std::uint32_t node : m_plan.top) {
            flat ? Flat(node) : Member(node);
        }
        Push(OpKind::kClose, '}');
        FoldTexts(m_program.ops);
    }

  private:
    void Push(OpKind kind, std::uint32_t a = 0) {
        m_program.ops.push_back(Op{kind, a});
        if (kind == OpKind::kOpen || kind == OpKind::kTable) {
            m_first = First::kYes;
        } else if (kind == OpKind::kClose || kind == OpKind::kField || kind == OpKind::kDebug ||
                   kind == OpKind::kRecordId || kind == OpKind::kEndTable) {
            m_first = First::kNo;
        }
    }

    // A key: its pieces with the index of the enclosing table at depth i after pieces[i].
    void Key(std::span<const std::string> pieces) {
        if (m_first == First::kUnknown) {
            Push(OpKind::kKeyBegin);
        } else {
            AddText(m_program, m_first == First::kYes ? "\"" : ",\"");
        }
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            if (i > 0) {
                Push(OpKind::kIndex, static_cast<std::uint32_t>(i - 1));
            }
            if (!pieces[i].empty()) {
                AddText(m_program, pieces[i]);
            }
        }
        AddText(m_program, "\":");
    }

    void BeginLoop(const PlanNode& node) {
        m_beforeLoop.push_back(m_first);
        // The body's first member follows the one before the table, then the body's last.
        if (m_first == First::kYes) {
            m_first = First::kUnknown;
        }
        Push(OpKind::kLoop, static_cast<std::uint32_t>(node.loop));
    }

    void EndLoop(const PlanNode& node) {
        const First before = m_beforeLoop.back();
        m_beforeLoop.pop_back();
        const PlannedLoop& loop = m_plan.loops[static_cast<std::size_t>(node.loop)];
        const bool mayBeEmpty =
            (loop.table != kNone && m_plan.tables[static_cast<std::size_t>(loop.table)].min == 0) ||
            m_first != First::kNo;
        if (mayBeEmpty) {
            m_first = before == First::kNo ? First::kNo : First::kUnknown;
        }
        Push(OpKind::kEndLoop);
    }

    // A member of an object: its key, then its value or array of values; with the fields'
    // bytes, a field's bytes follow it as a member of their own.
    // A view's members are written in records of that view only: what follows it may be the
    // first member.
    template <class Write>
    void InView(const PlanNode& node, Write write) {
        if (node.view == kNone) {
            write();
            return;
        }
        const First before = m_first;
        Push(OpKind::kView, static_cast<std::uint32_t>(node.view));
        write();
        Push(OpKind::kEndView);
        m_first = before == First::kNo ? First::kNo : First::kUnknown;
    }

    void Member(std::uint32_t at) {
        InView(m_plan.nodes[at], [&] { MemberOf(at); });
    }

    void Flat(std::uint32_t at) {
        InView(m_plan.nodes[at], [&] { FlatOf(at); });
    }

    void MemberOf(std::uint32_t at) {
        const PlanNode& node = m_plan.nodes[at];
        for (const bool debug : {false, true}) {
            if (debug && (!m_plan.debug || !node.elementary)) {
                break;
            }
            Key({debug ? &node.debugName : &node.name, 1});
            if (node.loop != kNone) {
                // A counted table is null in a record whose counter gives no count.
                const int table = m_plan.loops[static_cast<std::size_t>(node.loop)].table;
                if (table == kNone) {
                    Push(OpKind::kOpen, '[');
                } else {
                    Push(OpKind::kTable, static_cast<std::uint32_t>(table));
                }
                BeginLoop(node);
                Push(OpKind::kElement);
                Value(node, debug);
                EndLoop(node);
                if (table == kNone) {
                    Push(OpKind::kClose, ']');
                } else {
                    Push(OpKind::kEndTable);
                }
            } else {
                Value(node, debug);
            }
        }
    }

    void Value(const PlanNode& node, bool debug) {
        if (node.elementary) {
            Push(debug ? OpKind::kDebug : OpKind::kField, node.field);
            return;
        }
        Push(OpKind::kOpen, '{');
        for (const std::uint32_t member : node.members) {
            Member(member);
        }
        Push(OpKind::kClose, '}');
    }

    // A member of the flat object: its key is its whole path, named by the plan's flat names.
    void FlatOf(std::uint32_t at) {
        const PlanNode& node = m_plan.nodes[at];
        if (node.loop != kNone) {
            BeginLoop(node);
        }
        if (node.elementary) {
            const auto item = static_cast<std::size_t>(node.item);
            Key(m_plan.names.value[item].pieces);
            Push(OpKind::kField, node.field);
            if (m_plan.debug) {
                Key(m_plan.names.debug[item].pieces);
                Push(OpKind::kDebug, node.field);
            }
        } else {
            for (const std::uint32_t member : node.members) {
                Flat(member);
            }
        }
        if (node.loop != kNone) {
            EndLoop(node);
        }
    }

    const Plan& m_plan;
    LineProgram& m_program;
    First m_first = First::kYes;
    std::vector<First> m_beforeLoop;
};

// JSON values: numbers bare or as strings, texts as strings, no value as null.
struct JsonForm {
    static constexpr std::size_t kNumberMarks = 2;
    bool quoted = false;

    char* OpenNumber(char* to) const {
        if (quoted) {
            *to++ = '"';
        }
        return to;
    }
    char* CloseNumber(char* to) const { return OpenNumber(to); }
    static char* Text(char* to, std::string_view text) {
        *to++ = '"';
        to = WriteJsonText(to, text);
        *to++ = '"';
        return to;
    }
    static char* Bytes(char* to, const std::uint8_t* bytes, std::size_t count) {
        *to++ = '"';
        to = WriteHex(to, bytes, count);
        *to++ = '"';
        return to;
    }
    static void Null(LineBuffer& line) { line.Append("null"); }
};

}  // namespace

JsonLinesWriter::JsonLinesWriter(const Plan& plan, const convert::DecodeOptions& decode, bool flat,
                                 bool numbersAsStrings, bool recordId)
    : RecordWriter(plan, decode), m_numbersAsStrings(numbersAsStrings) {
    Steps(plan, m_program).Make(flat, recordId);
}

void JsonLinesWriter::Write(const Record& record, std::string& out) {
    m_decoder.Size(record);
    m_decoder.Walk(m_program, record, JsonForm{m_numbersAsStrings});
    out += m_decoder.Line();
}

}  // namespace tavrel::records
