#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "convert/field_spec.h"
#include "records/place.h"

// A data description entry as the copybook writes it: a level number, a name and its clauses.
namespace tavrel::records {

// What a USAGE clause (or its bare word) says.
enum class UsageWord : std::uint8_t { kDisplay, kBinary, kNative, kPacked, kFloat4, kFloat8 };

// The clauses that make an elementary item's field.
struct FieldClauses {
    bool hasPicture = false;
    std::string picture;
    Place picturePlace;
    bool hasUsage = false;
    UsageWord usage = UsageWord::kDisplay;
    Place usagePlace;
    bool hasSign = false;
    convert::SignPlace signPlace = convert::SignPlace::kTrailing;
    bool signSeparate = false;
    Place signClausePlace;
    bool sync = false;  // SYNCHRONIZED: binary and float items on their natural boundary
};

// One entry of levels 01-49 (66, 77 and 88 are skipped or refused by the reader).
struct Entry {
    int level = 0;
    std::string name;  // "FILLER" for FILLER and for a nameless entry
    bool filler = false;
    Place place;  // of the level number
    FieldClauses clauses;
    bool hasOccurs = false;
    std::uint32_t occursMin = 1;
    std::uint32_t occursMax = 1;
    Place occursPlace;
    std::vector<std::string> dependingOn;  // the counter's name, then its qualifiers (OF/IN)
    Place dependingPlace;
    std::string redefines;
    Place redefinesPlace;
};

// The most elements an OCCURS clause (or a table of tables) may have.
inline constexpr std::uint32_t kMaxElements = 1'000'000;

}  // namespace tavrel::records
