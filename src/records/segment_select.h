#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "convert/field_spec.h"
#include "records/layout.h"

// Files whose records are of several types, each written by its own view of one area (the
// REDEFINES of one item, or the 01 levels) and told apart by the value of a field.
namespace tavrel::records {

// What Select last read of a record's field.
enum class SegmentRead : std::uint8_t {
    kValue,    // a value, named by a VALUE=VIEW or not
    kNoValue,  // bytes that are no value of the field's kind
    kBeyond,   // the record ends before the field does
};

// Why a request is refused: the option, what was typed after it, and the reason.
struct SegmentRefusal {
    std::string option;  // "--segment"
    std::string typed;   // "ZZ=NOPE"
    std::string reason;  // "the copybook has no item NOPE"
};

// The choices as typed on the command line.
struct SegmentRequest {
    std::string field;                  // the field whose value tells the views apart
    std::vector<std::string> segments;  // VALUE=VIEW
    std::string fallback;               // the view of a value no VALUE=VIEW names; empty: none
    std::vector<std::string> only;      // the views whose records are written; empty: all
};

// Select's answer for a record whose value names no view.
inline constexpr int kNoView = -1;

// ItemViews() of an item the output leaves out: a view no record is written with.
inline constexpr int kLeftOut = -2;

// The value → view table, built once from a layout; Select reads a record's field into a buffer
// it keeps, so choosing allocates nothing once the first records have been read.
class SegmentSelect {
  public:
    // Resolves names and values against the layout; false, with why, when the request cannot
    // be followed. A request without a field selects nothing.
    bool Resolve(const Layout& layout, const SegmentRequest& request,
                 const convert::DecodeOptions& decode, SegmentRefusal& why);

    bool Active() const { return m_field != kNone; }

    // The view of a record, an index into Views(), or kNoView.
    int Select(const std::uint8_t* data, std::size_t size);

    // Whether records of the view (or kNoView) are written.
    bool Written(int view) const {
        return view == kNoView ? m_only.empty() : m_written[static_cast<std::size_t>(view)];
    }

    // The items of the views the options name, in copybook order.
    const std::vector<int>& Views() const { return m_views; }

    // Per item of the layout: kNone (written as ever), the index of the view it is, or kLeftOut.
    // Only the views themselves are marked, not the items under them.
    const std::vector<int>& ItemViews() const { return m_itemViews; }

    // The field as the copybook names it, and what Select last read of it: the value as the
    // output shows it (when kValue), for the message about a record of no view.
    const std::string& FieldName() const { return m_fieldName; }
    std::size_t FieldOffset() const { return m_offset; }
    SegmentRead LastRead() const { return m_read; }
    std::string_view LastValue() const { return m_value; }

  private:
    struct Key {
        std::string text;  // the value as the decoder shows it
        int view = kNone;
    };
    bool ResolveField(const Layout& layout, const std::string& name, std::string& why);
    int ResolveView(const Layout& layout, const std::string& name, std::string& why);
    bool AddValue(std::string_view value, int view, std::string& why);

    int m_field = kNone;
    convert::FieldSpec m_spec;
    std::string m_fieldName;
    std::size_t m_offset = 0;
    convert::DecodeOptions m_decode;
    std::vector<Key> m_keys;  // sorted by text
    int m_fallback = kNoView;
    std::vector<int> m_views;
    std::vector<bool> m_written;
    std::vector<int> m_only;
    std::vector<int> m_itemViews;
    int m_family = kNone;  // the redefined item the views share, or kRoots
    int m_firstView = kNone;
    std::string m_value;  // the last value read
    SegmentRead m_read = SegmentRead::kValue;
};

}  // namespace tavrel::records
