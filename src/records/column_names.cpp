#include "records/column_names.h"

#include <algorithm>
#include <string_view>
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

// Names folded to upper case, one after another in one string, with an open-addressed index of
// them: taking a name allocates nothing of its own, where a set of strings made two allocations
// for most names (its node, and the text of any name over a short string's room).
class FoldedNames {
  public:
    explicit FoldedNames(std::size_t expected) {
        constexpr std::size_t kTypicalLength = 24;
        m_text.reserve(expected * kTypicalLength);
        m_entries.reserve(expected);
        Rehash(SlotsFor(expected));
    }

    bool Contains(std::string_view folded) const {
        return m_slots[Find(folded, Hash(folded))] != 0;
    }

    // Adds the name folded; false when it was there already.
    bool Insert(std::string_view name) {
        const std::size_t offset = m_text.size();
        m_text.append(name);
        std::uint64_t hash = kHashStart;
        for (std::size_t i = offset; i < m_text.size(); ++i) {
            char& c = m_text[i];
            if (c >= 'a' && c <= 'z') {
                c = static_cast<char>(c - 'a' + 'A');
            }
            hash = HashOn(hash, c);
        }
        const std::string_view folded = std::string_view(m_text).substr(offset);
        const std::size_t slot = Find(folded, hash);
        if (m_slots[slot] != 0) {
            m_text.resize(offset);
            return false;
        }
        m_entries.push_back({offset, name.size(), hash});
        m_slots[slot] = static_cast<std::uint32_t>(m_entries.size());
        if (m_entries.size() * 2 > m_slots.size()) {
            Rehash(m_slots.size() * 2);
        }
        return true;
    }

  private:
    struct Entry {
        std::size_t offset;
        std::size_t length;
        std::uint64_t hash;
    };

    static std::size_t SlotsFor(std::size_t names) {
        std::size_t slots = 16;
        while (slots < names * 2 + 2) {
            slots *= 2;
        }
        return slots;
    }

    // FNV-1a: names are short, and this needs no call per byte.
    static constexpr std::uint64_t kHashStart = 14695981039346656037ULL;
    static std::uint64_t HashOn(std::uint64_t hash, char c) {
        return (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    }
    static std::uint64_t Hash(std::string_view text) {
        std::uint64_t hash = kHashStart;
        for (const char c : text) {
            hash = HashOn(hash, c);
        }
        return hash;
    }

    // The slot that holds the name, or the empty slot where it would go.
    std::size_t Find(std::string_view folded, std::uint64_t hash) const {
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
            const std::uint32_t at = m_slots[slot];
            if (at == 0) {
                return slot;
            }
            const Entry& entry = m_entries[at - 1];
            if (entry.hash == hash &&
                std::string_view(m_text).substr(entry.offset, entry.length) == folded) {
                return slot;
            }
        }
    }

    void Rehash(std::size_t slots) {
        m_slots.assign(slots, 0);
        const std::size_t mask = slots - 1;
        for (std::size_t i = 0; i < m_entries.size(); ++i) {
            std::size_t slot = m_entries[i].hash & mask;
            while (m_slots[slot] != 0) {
                slot = (slot + 1) & mask;
            }
            m_slots[slot] = static_cast<std::uint32_t>(i + 1);
        }
    }

    std::string m_text;
    std::vector<Entry> m_entries;
    std::vector<std::uint32_t> m_slots;  // an index into m_entries plus one; 0 is empty
};

// The names taken so far, folded: the databases and frames a column goes to compare names
// without case.
class Taken {
  public:
    // Room for about this many names, so the index seldom grows while it is filled.
    explicit Taken(std::size_t expected = 0) : m_names(expected) {}

    // Whether a name outside any table is taken; when it is not, takes it.
    bool TakeOne(std::string_view name) { return m_names.Insert(name); }

    // Whether any form of the name is taken; when none is, takes them all.
    bool Take(const FlatName& name) {
        if (name.counts.empty()) {
            // Outside any table a name has one form, its one piece: one look-up, which also takes
            // it.
            return TakeOne(name.pieces.front());
        }
        std::vector<std::string> forms;
        bool clash = false;
        EachForm(name, [&](std::string form) {
            form = Folded(std::move(form));
            clash = clash || m_names.Contains(form);
            forms.push_back(std::move(form));
            return !clash;
        });
        if (clash) {
            return false;
        }
        for (const std::string& form : forms) {
            m_names.Insert(form);
        }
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

    FoldedNames m_names;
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

// A key of one piece, made unique as Unique does; most keys fit and are free, and are kept
// as they come.
std::string UniqueKey(std::string key, Taken& taken) {
    if (key.size() <= kLongestName && taken.TakeOne(key)) {
        return key;
    }
    return std::move(Unique(Single(std::move(key)), taken).pieces.front());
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
        // The item's key (KeyName) written straight onto the path.
        std::string& last = m_name.pieces.back();
        const std::size_t keyAt = last.size();
        last += item.name;
        std::replace(last.begin() + static_cast<std::ptrdiff_t>(keyAt), last.end(), '-', '_');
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
        std::string key = UniqueKey(KeyName(item.name), taken);
        const auto at = static_cast<std::size_t>(index);
        if (item.elementary && m_debug) {
            m_names.memberDebug[at] =
                std::move(Unique(DebugName(Single(key)), taken).pieces.front());
        }
        m_names.member[at] = std::move(key);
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
        unique.push_back(UniqueKey(name, taken));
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
