#include "records/column_names.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>
#include <utility>

namespace tavrel::records {

namespace {

std::size_t Digits(std::uint32_t n) {
    std::size_t digits = 1;
    for (; n >= 10; n /= 10) {
        ++digits;
    }
    return digits;
}

// The longest the name gets, at each table's largest index.
std::size_t LongestLength(const FlatName& name) {
    std::size_t length = 0;
    for (const std::string& piece : name.pieces) {
        length += piece.size();
    }
    for (const std::uint32_t count : name.counts) {
        length += Digits(count);
    }
    return length;
}

// Cuts bytes off the name's end until its longest form fits: the last piece may go entirely,
// the others keep a byte, so the indexes stay apart (the `_` between them) and the name never
// starts with an index. A name that cannot fit stays at that least.
void CutTo(FlatName& name, std::size_t budget) {
    std::size_t length = LongestLength(name);
    for (std::size_t k = name.pieces.size(); k-- > 0 && length > budget;) {
        std::string& piece = name.pieces[k];
        const std::size_t keep = k + 1 == name.pieces.size() ? 0 : 1;
        const std::size_t cut =
            std::min(length - budget, piece.size() - std::min(keep, piece.size()));
        piece.resize(piece.size() - cut);
        length -= cut;
    }
}

std::string Folded(std::string name) {
    for (char& c : name) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return name;
}

// The names taken so far, folded: the databases and frames a column goes to compare names
// without case.
class Taken {
  public:
    // Room for about this many names, so the set seldom grows while it is filled.
    explicit Taken(std::size_t expected = 0) { m_names.reserve(expected); }

    // Whether any form of the name is taken; when none is, takes them all.
    bool Take(const FlatName& name) {
        if (name.counts.empty()) {
            // Outside any table a name has one form, its one piece: one look-up, which also takes
            // it.
            return m_names.insert(Folded(name.pieces.front())).second;
        }
        std::vector<std::string> forms;
        bool clash = false;
        EachForm(name, [&](std::string form) {
            form = Folded(std::move(form));
            clash = clash || m_names.count(form) > 0;
            forms.push_back(std::move(form));
            return !clash;
        });
        if (clash) {
            return false;
        }
        m_names.insert(std::make_move_iterator(forms.begin()),
                       std::make_move_iterator(forms.end()));
        return true;
    }

  private:
    // Calls visit with each form of the name, every index from 1 to its table's count, while
    // visit returns true.
    template <typename Visit>
    static void EachForm(const FlatName& name, Visit visit) {
        std::vector<std::uint32_t> indexes(name.counts.size(), 1);
        if (std::find(name.counts.begin(), name.counts.end(), 0U) != name.counts.end()) {
            return;  // a table of no element gives the name no column
        }
        while (visit(NameAt(name, indexes.data()))) {
            std::size_t d = indexes.size();
            while (d > 0 && indexes[d - 1] == name.counts[d - 1]) {
                indexes[--d] = 1;
            }
            if (d == 0) {
                return;
            }
            ++indexes[d - 1];
        }
    }

    std::unordered_set<std::string> m_names;
};

// The name as it is kept: cut to fit, and when a form of it is taken, the first suffix that
// makes it free. Most names fit and are free: those are kept as they come, without a copy.
FlatName Unique(FlatName name, Taken& taken) {
    if (LongestLength(name) <= kLongestName && taken.Take(name)) {
        return name;
    }
    // A refused Take takes nothing, so looking the uncut name up again below changes nothing.
    const FlatName original = name;
    CutTo(name, kLongestName);
    for (std::size_t n = 2; !taken.Take(name); ++n) {
        std::string suffix(1, '_');
        suffix += std::to_string(n);
        name = original;
        CutTo(name, kLongestName - std::min(kLongestName, suffix.size()));
        name.pieces.back() += suffix;
    }
    return name;
}

// A name of one piece, outside any table.
FlatName Single(std::string piece) {
    FlatName name;
    name.pieces.push_back(std::move(piece));
    return name;
}

// A field's bytes are named after its value's name as it came out.
FlatName DebugName(const FlatName& value) {
    constexpr std::string_view kDebug = "_debug";
    FlatName debug = value;
    CutTo(debug, kLongestName - kDebug.size());
    debug.pieces.back() += kDebug;
    return debug;
}

// The fields of a layout in the order of the flat output, each with its name as written.
class Walk {
  public:
    Walk(const Layout& layout, bool debug, FlatNames& names)
        : m_layout(layout), m_debug(debug), m_names(names) {
        m_names.value.assign(layout.items.size(), {});
        if (debug) {
            m_names.debug.assign(layout.items.size(), {});
        }
    }

    void Run() {
        for (const int top : TopItems(m_layout)) {
            Visit(top);
        }
    }

  private:
    // m_name is the path down to the item's parent: the item adds its part, and takes it off
    // again before it returns, so no child needs a copy of the path.
    void Visit(int index) {
        const Item& item = m_layout.items[static_cast<std::size_t>(index)];
        if (item.filler) {
            // A filler group's named fields stand in its parent; a filler table is left out.
            if (!item.elementary && !item.occurs) {
                for (const int child : item.children) {
                    Visit(child);
                }
            }
            return;
        }
        const std::size_t pieces = m_name.pieces.size();
        const std::size_t lastLength = pieces == 0 ? 0 : m_name.pieces.back().size();
        const std::size_t counts = m_name.counts.size();
        if (m_name.pieces.empty()) {
            m_name.pieces.emplace_back();
        } else {
            m_name.pieces.back() += '_';  // after the group's name or its table's index
        }
        m_name.pieces.back() += KeyName(item.name);
        if (item.occurs) {
            m_name.pieces.back() += '_';
            m_name.pieces.emplace_back();
            m_name.counts.push_back(item.occursMax);
        }
        if (item.elementary) {
            FlatName& value = m_names.value[static_cast<std::size_t>(index)];
            Add(value, m_name);
            if (m_debug) {
                Add(m_names.debug[static_cast<std::size_t>(index)], DebugName(value));
            }
        } else {
            for (const int child : item.children) {
                Visit(child);
            }
        }
        m_name.pieces.resize(pieces);
        if (pieces > 0) {
            m_name.pieces.back().resize(lastLength);
        }
        m_name.counts.resize(counts);
    }

    void Add(FlatName& to, const FlatName& name) { to = Unique(name, m_taken); }

    const Layout& m_layout;
    bool m_debug;
    FlatNames& m_names;
    FlatName m_name;
    Taken m_taken{m_layout.items.size() * 2};
};

// The keys of nested objects, each object's members told apart among themselves: the members
// of the record (or of each 01 level, when there are several), then of each group.
class MemberWalk {
  public:
    MemberWalk(const Layout& layout, bool debug, FlatNames& names)
        : m_layout(layout), m_debug(debug), m_names(names) {
        m_names.member.assign(layout.items.size(), {});
        if (debug) {
            m_names.memberDebug.assign(layout.items.size(), {});
        }
    }

    void Run() { Object(TopItems(m_layout)); }

  private:
    void Object(const std::vector<int>& members) {
        Taken taken(members.size() * 2);
        for (const int member : members) {
            Member(member, taken);
        }
    }

    void Member(int index, Taken& taken) {
        const Item& item = m_layout.items[static_cast<std::size_t>(index)];
        if (item.filler) {
            if (!item.elementary && !item.occurs) {
                for (const int child : item.children) {
                    Member(child, taken);
                }
            }
            return;
        }
        FlatName key = Unique(Single(KeyName(item.name)), taken);
        const auto at = static_cast<std::size_t>(index);
        if (item.elementary && m_debug) {
            m_names.memberDebug[at] = std::move(Unique(DebugName(key), taken).pieces.front());
        }
        m_names.member[at] = std::move(key.pieces.front());
        if (!item.elementary) {
            Object(item.children);
        }
    }

    const Layout& m_layout;
    bool m_debug;
    FlatNames& m_names;
};

}  // namespace

std::vector<int> TopItems(const Layout& layout) {
    if (layout.roots.size() == 1) {
        const Item& item = layout.items[static_cast<std::size_t>(layout.roots.front())];
        if (!item.elementary && !item.occurs) {
            return item.children;
        }
    }
    return layout.roots;
}

std::string KeyName(const std::string& name) {
    std::string key = name;
    std::replace(key.begin(), key.end(), '-', '_');
    return key;
}

FlatNames MakeFlatNames(const Layout& layout, bool debug) {
    FlatNames names;
    Walk(layout, debug, names).Run();
    MemberWalk(layout, debug, names).Run();
    return names;
}

std::vector<std::string> UniqueNames(const std::vector<std::string>& names) {
    Taken taken;
    std::vector<std::string> unique;
    unique.reserve(names.size());
    for (const std::string& name : names) {
        unique.push_back(std::move(Unique(Single(name), taken).pieces.front()));
    }
    return unique;
}

std::string NameAt(const FlatName& name, const std::uint32_t* indexes) {
    std::string text = name.pieces.front();
    for (std::size_t i = 1; i < name.pieces.size(); ++i) {
        text += std::to_string(indexes[i - 1]);
        text += name.pieces[i];
    }
    return text;
}

}  // namespace tavrel::records
