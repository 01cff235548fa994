#pragma once

#include <cstddef>

#include "convert/field_spec.h"
#include "records/entries.h"
#include "records/place.h"

// An elementary item's field from its PICTURE, USAGE and SIGN clauses and those of its groups.
namespace tavrel::records {

// What an item takes from the groups above it.
struct GroupClauses {
    bool hasUsage = false;
    UsageWord usage = UsageWord::kDisplay;
    bool hasSign = false;
    convert::SignPlace signPlace = convert::SignPlace::kTrailing;
    bool signSeparate = false;
    bool sync = false;
};

// The clauses of a group handed down to its items, or why they contradict the groups above.
bool HandDown(const FieldClauses& own, const GroupClauses& above, GroupClauses& below,
              CopybookError& error);

// The field an elementary item's clauses describe; at is the entry's place for messages that
// belong to no one clause.
bool MakeField(const FieldClauses& own, const GroupClauses& above, Place at,
               convert::FieldSpec& field, CopybookError& error);

// Bytes of a binary field of so many digits, as IBM compilers size them: 2, 4 or 8 for 1-4, 5-9
// and 10-18; beyond, the fewest bytes that hold the digits and a sign bit.
std::size_t BinaryLength(int digits);

// The boundary SYNCHRONIZED puts a field on, counted from the record's start, as IBM's compilers
// place it: 2 for binary of 1-4 digits, 4 for binary of more and COMP-1, 8 for COMP-2; 1 (no
// slack) for every other usage.
std::size_t SyncBoundary(const convert::FieldSpec& field);

// The usage's name as a copybook writes it: "COMP-3".
const char* UsageName(UsageWord usage);

}  // namespace tavrel::records
