#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The steps a writer makes once from a plan and the decoder runs for every record: literal
// texts, the elements of tables, and the fields, each with the text written before it.
namespace tavrel::records {

enum class OpKind : std::uint8_t {
    kKeyBegin,  // a member that may be the first starts: a comma unless it is, then a quote
    kText,      // literal text (a)
    kIndex,     // the index, from 1, of the enclosing table at depth a
    kElement,   // an array element or a cell that may be the first: a comma unless it is
    kOpen,      // `{` or `[` (a)
    kClose,     // `}` or `]` (a)
    kField,     // the value of field a
    kDebug,     // the bytes of field a
    kLoop,      // table a: the ops up to its kEndLoop once per element
    kEndLoop,
    kRecordId,  // the record's number from 1 (a = 0) or its first byte's offset in the file (1)
    // View a: the ops up to its kEndView (b) in records of that view only; in other records the
    // text (the empty cells of a row) instead.
    kView,
    kEndView,
    // Counted table a as a JSON array: `[` and the ops up to its kEndTable (b), which writes `]`;
    // in a record where its count is unknown, null instead.
    kTable,
    kEndTable,
};

struct Op {
    OpKind kind;
    std::uint32_t a = 0;
    // kText: length (a: offset in the program's text); kLoop, kView, kTable: its kEndLoop,
    // kEndView, kEndTable.
    std::uint32_t b = 0;
    // kField and kDebug: the text written before the value (a key, a cell's comma); kView: the
    // text written instead of the view.
    std::uint32_t text = 0;
    std::uint32_t textLength = 0;
};

struct LineProgram {
    std::vector<Op> ops;  // one record's line, without its line end
    std::string text;     // the literal texts the ops point into
    // Every table walked to its largest count, the fields of the elements a record lacks
    // written empty (a CSV row keeps its columns); else a table has the elements it holds.
    bool everyElement = false;
};

// Appends literal text, joined to the text op just before when it is one.
void AddText(LineProgram& program, std::string_view text);

// Gives each kLoop and kView the index of its kEndLoop or kEndView.
void LinkLoops(std::vector<Op>& ops);

// A text followed by a value becomes the value's own prefix: one step less per field.
void FoldTexts(std::vector<Op>& ops);

}  // namespace tavrel::records
