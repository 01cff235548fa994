#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "records/layout.h"

// How an item's path becomes a flat name: the key of --flat, the column of the CSV header and
// of a table definition. One place, so a name made unique or cut to fit is the same in all.
namespace tavrel::records {

// The longest name, in bytes, that every table a column may go to keeps whole (PostgreSQL
// silently cuts identifiers beyond 63 bytes, which would merge two long names).
inline constexpr std::size_t kLongestName = 63;

// The items at the top of a record's output: the members of a copybook's one 01 group, or the
// 01 levels themselves when there are several (or the one is a field or a table).
std::vector<int> TopItems(const Layout& layout);

// The name of an item as a key: `-` written `_`.
std::string KeyName(const std::string& name);

// A flat name with a hole for the index (from 1) of each enclosing table: pieces.size() is the
// number of enclosing tables plus one ("LINES_", "_CODE" make LINES_2_CODE).
struct FlatName {
    std::vector<std::string> pieces;
    std::vector<std::uint32_t> counts;  // each enclosing table's largest count
};

// The names of a layout's items, by item index. Flat: the fields' whole paths; items that are
// no column (groups, fillers, fields of filler tables) have no pieces. Member: each item's key
// among its siblings in a nested object (a filler group's members are its parent's); fillers
// and the items of filler tables have none.
struct FlatNames {
    std::vector<FlatName> value;
    std::vector<FlatName> debug;           // NAME_debug, when asked for
    std::vector<std::string> member;       // the nested key
    std::vector<std::string> memberDebug;  // NAME_debug's nested key, when asked for
};

// The names of every column, and of the members of every nested object, made unique by one
// rule: two names that differ only in case or in `-` and `_` (A-B, a_b), or that become one when
// cut to kLongestName, are told apart by a suffix `_2`, `_3`, … on the later one in the
// copybook; a name longer than kLongestName is cut at its end (the indexes of the tables stay),
// its suffix included. Flat names are unique in the whole record, a member's key among its
// siblings.
FlatNames MakeFlatNames(const Layout& layout, bool debug);

// Names of one namespace (the tables of a schema) by the same rule: each cut to kLongestName,
// and told apart by a suffix when a form of it is taken.
std::vector<std::string> UniqueNames(const std::vector<std::string>& names);

// A flat name with the indexes filled in (indexes[i] for the hole after pieces[i]).
std::string NameAt(const FlatName& name, const std::uint32_t* indexes);

}  // namespace tavrel::records
