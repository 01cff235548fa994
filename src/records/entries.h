#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "convert/field_spec.h"
#include "records/copybook.h"
#include "records/tokens.h"

// Data description entries: a level number, a name and clauses in any order up to a period.
namespace tavrel::records {

// Where something stands in the copybook, 1-based.
struct Place {
    std::size_t line = 0;
    std::size_t column = 0;
};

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

// A word that starts a clause (upper case): an entry without a name goes straight to one.
bool IsClauseWord(std::string_view upper);

// A COBOL user-defined word: letters, digits, hyphens (not at either end), underscores, and at
// least one letter.
bool IsName(std::string_view word);

// Reads entries one after another from tokens.
class EntryReader {
  public:
    EntryReader(const std::vector<Token>& tokens, Place end) : m_tokens(tokens), m_end(end) {}

    enum class Step : std::uint8_t { kEntry, kEnd, kError };

    // The next entry of levels 01-49; kEnd after the last one.
    Step Next(Entry& entry, CopybookError& error);

    // The clauses of one field to the end of the tokens (a bare picture may come first, a
    // period may end them); no OCCURS or REDEFINES.
    bool ReadFieldClauses(FieldClauses& clauses, CopybookError& error);

  private:
    bool AtEnd() const { return m_at >= m_tokens.size(); }
    const Token& Current() const { return m_tokens[m_at]; }
    std::string UpperCurrent() const;
    bool IsWord(const char* upper) const;
    bool Skip(const char* upper);
    bool Fail(const Token& token, std::string reason, CopybookError& error) const;
    bool FailHere(std::string reason, CopybookError& error) const;
    bool ReadClause(Entry& entry, bool fieldOnly, CopybookError& error);
    bool ReadUsage(FieldClauses& clauses, CopybookError& error);
    bool ReadSign(FieldClauses& clauses, CopybookError& error);
    bool ReadOccurs(Entry& entry, CopybookError& error);
    bool ReadCount(std::uint32_t& count, CopybookError& error);
    bool SkipValue(CopybookError& error);
    bool SkipNames();
    bool SkipToPeriod(CopybookError& error);

    const std::vector<Token>& m_tokens;
    Place m_end;
    std::size_t m_at = 0;
};

}  // namespace tavrel::records
