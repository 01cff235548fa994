/*
 * Turns a segment request into a table that maps a field's values to views of one storage area,
 * then picks the view of each record. Resolve starts from a fresh object and checks the request in
 * a fixed order: the field, each VALUE=VIEW, the default view, then the only-list. The first view
 * resolved fixes the area that all later views must share. Views are then renumbered by copybook
 * order, and the key table, the default, the written flags and the per-item marks all use that
 * numbering. Select reads the field at its fixed offset, decodes it into a kept buffer and
 * searches the sorted keys, so Resolve must succeed before it is called.
 */
#include "records/segment_select.h"

#include <algorithm>

namespace tavrel::records {

namespace {

// The family of the 01 levels: every record is a view of the one area.
constexpr int kRoots = -3;

// COBOL names ignore case; a key writes `-` as `_`, and either is accepted.
bool SameName(std::string_view a, std::string_view b) {
    // Maps '_' to '-' and a-z to A-Z, so "hd_rec" and "HD-REC" fold to the same text; other bytes,
    // non-ASCII included, are compared as they are.
    const auto fold = [](char c) {
        return c == '_' ? '-' : (c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
    };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return fold(x) == fold(y); });
}

const Item& At(const Layout& layout, int index) {
    return layout.items[static_cast<std::size_t>(index)];
}

// Follows parent links up to the item that has no parent, which is the 01 level above index, or
// index itself when it has no parent.
int RootOf(const Layout& layout, int index) {
    while (At(layout, index).parent != kNone) {
        index = At(layout, index).parent;
    }
    return index;
}

// The walk starts at index itself, so an item counts as under itself; Under(layout, g, g) is true.
bool Under(const Layout& layout, int index, int group) {
    for (int at = index; at != kNone; at = At(layout, at).parent) {
        if (at == group) {
            return true;
        }
    }
    return false;
}

// The area an item is a view of: kRoots for an 01 level, the redefined item for it and its
// REDEFINES, kNone for any other item.
int FamilyOf(const Layout& layout, int index) {
    const Item& item = At(layout, index);
    // When the layout's fields sit at the top, a parentless item is no 01 view and falls through
    // to the REDEFINES tests.
    if (item.parent == kNone && !layout.fieldsAtTop) {
        return kRoots;
    }
    if (item.redefines != kNone) {
        return item.redefines;
    }
    // Scans every item, so the redefined item is its own family. If B REDEFINES A and A is item 4,
    // both A and B give 4.
    const bool redefined = std::any_of(layout.items.begin(), layout.items.end(),
                                       [&](const Item& other) { return other.redefines == index; });
    return redefined ? index : kNone;
}

// Every non-filler match is returned in layout order, so a name used under several groups yields
// several indexes.
std::vector<int> Named(const Layout& layout, std::string_view name) {
    std::vector<int> found;
    for (std::size_t i = 0; i < layout.items.size(); ++i) {
        if (!layout.items[i].filler && SameName(layout.items[i].name, name)) {
            found.push_back(static_cast<int>(i));
        }
    }
    return found;
}

// The same field declared in several 01 levels passes only when the bytes and their decoding
// agree: offset, length, usage, digits, scale and sign.
bool SamePlace(const Item& a, const Item& b) {
    return a.offset == b.offset && a.length == b.length && a.field.usage == b.field.usage &&
           a.field.digits == b.field.digits && a.field.scale == b.field.scale &&
           a.field.isSigned == b.field.isSigned;
}

}  // namespace

bool SegmentSelect::ResolveField(const Layout& layout, const std::string& name, std::string& why) {
    const std::vector<int> named = Named(layout, name);
    std::vector<int> fields;
    std::copy_if(named.begin(), named.end(), std::back_inserter(fields),
                 [&](int index) { return At(layout, index).elementary; });
    if (fields.empty()) {
        why = named.empty() ? "the copybook has no field of this name"
                            : "a group; name the elementary field that holds the record's type";
        return false;
    }
    const Item& field = At(layout, fields.front());
    // Every elementary field with the name must coincide with the first one. Otherwise the
    // record's type would depend on which declaration were meant.
    for (const int other : fields) {
        if (!SamePlace(field, At(layout, other))) {
            why = "names fields at different places (lines " + std::to_string(field.place.line) +
                  " and " + std::to_string(At(layout, other).place.line) + ")";
            return false;
        }
    }
    // The field and each group above it are checked, since an OCCURS anywhere on the path gives
    // the name more than one place.
    for (int at = fields.front(); at != kNone; at = At(layout, at).parent) {
        if (At(layout, at).occurs) {
            why = "a field in a table; the record's type is one field";
            return false;
        }
    }
    for (std::size_t j = 0; j < layout.items.size(); ++j) {
        const Item& table = layout.items[j];
        const int index = static_cast<int>(j);
        // Select reads at a fixed offset. A DEPENDING ON table that starts before the field in the
        // same 01 level (or anywhere, with fields at the top) and does not hold the field would
        // move it with its count.
        if (table.dependingOn != kNone && table.offset < field.offset &&
            (layout.fieldsAtTop || RootOf(layout, index) == RootOf(layout, fields.front())) &&
            !Under(layout, fields.front(), index)) {
            why = "its place moves with the table " + table.name +
                  " before it, whose length its counter says";
            return false;
        }
    }
    m_field = fields.front();
    m_spec = field.field;
    m_fieldName = field.name;
    m_offset = field.offset;
    return true;
}

int SegmentSelect::ResolveView(const Layout& layout, const std::string& name, std::string& why) {
    const std::vector<int> named = Named(layout, name);
    std::vector<int> views;
    std::copy_if(named.begin(), named.end(), std::back_inserter(views),
                 [&](int index) { return FamilyOf(layout, index) != kNone; });
    if (views.size() != 1) {
        why = named.empty()   ? "the copybook has no item of this name"
              : views.empty() ? "neither an 01 level nor an item that REDEFINES or is redefined"
                              : "names more than one view";
        return kNone;
    }
    for (int at = views.front(); at != kNone; at = At(layout, at).parent) {
        if (At(layout, at).occurs) {
            why = "a view in a table; a record's type chooses among views of the whole record";
            return kNone;
        }
    }
    // The first view resolved sets the family, and every later view must match it. The first
    // view's name is kept only for the refusal message.
    const int family = FamilyOf(layout, views.front());
    if (m_family == kNone) {
        m_family = family;
        m_firstView = views.front();
    } else if (family != m_family) {
        why = "not a view of the area " + At(layout, m_firstView).name + " is a view of";
        return kNone;
    }
    return views.front();
}

bool SegmentSelect::AddValue(std::string_view value, int view, std::string& why) {
    // The value typed goes through the field's own bytes, so that it reads as the field's value
    // reads: 0002 and 2 alike in a numeric field, padding as the field pads.
    std::string bytes;
    // The typed text is encoded into the field's bytes and then decoded back. The key is therefore
    // the decoder's text, which is also the text Select compares.
    const convert::Encoded encoded = convert::EncodeField(m_spec, value, m_decode, bytes);
    Key key;
    key.view = view;
    if (!encoded.ok ||
        convert::DecodeField(m_spec, reinterpret_cast<const std::uint8_t*>(bytes.data()), m_decode,
                             key.text)
                .kind == convert::ValueKind::kNull) {
        why = m_fieldName + " cannot hold this value";
        if (!encoded.ok && !encoded.why.empty()) {
            why += " (" + std::string(encoded.why) + ")";
        }
        return false;
    }
    // Keys are inserted at their lower_bound, so m_keys stays sorted by text. A repeated value
    // naming the same view is accepted without adding a key. At this point key.view is an item
    // index; Resolve renumbers it later.
    const auto at = std::lower_bound(m_keys.begin(), m_keys.end(), key.text,
                                     [](const Key& k, const std::string& t) { return k.text < t; });
    if (at != m_keys.end() && at->text == key.text) {
        if (at->view != view) {
            why = "this value of " + m_fieldName + " is given another view before";
            return false;
        }
        return true;
    }
    m_keys.insert(at, std::move(key));
    return true;
}

bool SegmentSelect::Resolve(const Layout& layout, const SegmentRequest& request,
                            const convert::DecodeOptions& decode, SegmentRefusal& why) {
    *this = SegmentSelect();
    m_decode = decode;
    // Every refusal clears m_field, so Active() is false after any failed Resolve, even after
    // partial success.
    const auto refuse = [&](std::string option, std::string typed, std::string reason) {
        why = {std::move(option), std::move(typed), std::move(reason)};
        m_field = kNone;
        return false;
    };
    // Without a field the selector stays inactive. Any of the other options alone is refused, and
    // the message names the first one given.
    if (request.field.empty()) {
        if (!request.segments.empty() || !request.fallback.empty() || !request.only.empty()) {
            const char* option = !request.segments.empty()   ? "--segment"
                                 : !request.fallback.empty() ? "--segment-default"
                                                             : "--only-segment";
            const std::string& typed = !request.segments.empty()   ? request.segments.front()
                                       : !request.fallback.empty() ? request.fallback
                                                                   : request.only.front();
            return refuse(option, typed, "goes with --segment-field NAME only");
        }
        return true;
    }
    std::string reason;
    if (!ResolveField(layout, request.field, reason)) {
        return refuse("--segment-field", request.field, reason);
    }
    if (request.segments.empty() && request.fallback.empty()) {
        return refuse("--segment-field", request.field,
                      "needs --segment VALUE=VIEW or --segment-default VIEW");
    }
    std::vector<int> chosen;  // the view items named, in the order met
    for (const std::string& segment : request.segments) {
        // The last '=' splits the text, so a value may hold '=': "A=B=REC" gives value "A=B" and
        // view "REC". A trailing '=' with no view is refused.
        const std::size_t equals = segment.rfind('=');
        if (equals == std::string::npos || equals + 1 == segment.size()) {
            return refuse("--segment", segment, "no VALUE=VIEW, as HD=HEADER-REC");
        }
        const int view = ResolveView(layout, segment.substr(equals + 1), reason);
        if (view == kNone || !AddValue(std::string_view(segment).substr(0, equals), view, reason)) {
            return refuse("--segment", segment, reason);
        }
        chosen.push_back(view);
    }
    if (!request.fallback.empty()) {
        m_fallback = ResolveView(layout, request.fallback, reason);
        if (m_fallback == kNone) {
            return refuse("--segment-default", request.fallback, reason);
        }
        chosen.push_back(m_fallback);
    }
    std::vector<int> only;
    for (const std::string& name : request.only) {
        const int view = ResolveView(layout, name, reason);
        if (view == kNone) {
            return refuse("--only-segment", name, reason);
        }
        // An only-view must be one that some value or the default can actually choose.
        if (std::find(chosen.begin(), chosen.end(), view) == chosen.end()) {
            return refuse("--only-segment", name,
                          "no --segment or --segment-default names this view");
        }
        only.push_back(view);
    }
    // The views by their place in the copybook, which is their place in the output.
    m_views = chosen;
    // Item indexes ascend in copybook order. unique drops repeats, which appear when several
    // values, or a value and the default, name one view.
    std::sort(m_views.begin(), m_views.end());
    m_views.erase(std::unique(m_views.begin(), m_views.end()), m_views.end());
    // Gives an item's position in m_views: with views {12, 30}, slot(30) is 1. This only works for
    // items already in m_views.
    const auto slot = [&](int item) {
        return static_cast<int>(std::lower_bound(m_views.begin(), m_views.end(), item) -
                                m_views.begin());
    };
    for (Key& key : m_keys) {
        key.view = slot(key.view);
    }
    // m_fallback stays kNoView when no default was given.
    if (m_fallback != kNoView) {
        m_fallback = slot(m_fallback);
    }
    for (const int view : only) {
        m_only.push_back(slot(view));
    }
    // With no only-list every view is written; otherwise only the listed slots are written.
    m_written.assign(m_views.size(), only.empty());
    for (const int view : m_only) {
        m_written[static_cast<std::size_t>(view)] = true;
    }
    m_itemViews.assign(layout.items.size(), kNone);
    for (std::size_t i = 0; i < layout.items.size(); ++i) {
        const int index = static_cast<int>(i);
        // Items of other families stay kNone. An item of the chosen family gets its slot only when
        // it was chosen and is written; otherwise it is kLeftOut.
        if (FamilyOf(layout, index) != m_family) {
            continue;
        }
        const auto found = std::find(m_views.begin(), m_views.end(), index);
        const int view = found == m_views.end() ? kLeftOut : slot(index);
        m_itemViews[i] =
            view != kLeftOut && m_written[static_cast<std::size_t>(view)] ? view : kLeftOut;
    }
    m_value.reserve(64);
    return true;
}

int SegmentSelect::Select(const std::uint8_t* data, std::size_t size) {
    // m_offset is compared first so that size - m_offset cannot wrap. A record too short for the
    // field gets the default view, or kNoView.
    if (m_offset > size || m_spec.length > size - m_offset) {
        m_read = SegmentRead::kBeyond;
        m_value.clear();
        return m_fallback;
    }
    m_value.clear();
    if (convert::DecodeField(m_spec, data + m_offset, m_decode, m_value).kind ==
        convert::ValueKind::kNull) {
        m_read = SegmentRead::kNoValue;
        return m_fallback;
    }
    m_read = SegmentRead::kValue;
    // m_value stays in place after the search, so LastValue can report it in the message about a
    // record that matched no view.
    const auto at = std::lower_bound(m_keys.begin(), m_keys.end(), std::string_view(m_value),
                                     [](const Key& k, std::string_view t) { return k.text < t; });
    return at != m_keys.end() && at->text == m_value ? at->view : m_fallback;
}

}  // namespace tavrel::records
