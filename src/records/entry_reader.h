#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "records/entries.h"
#include "records/place.h"
#include "records/tokens.h"

// Data description entries read from tokens: a level number, a name and clauses in any order up
// to a period; VALUE clauses and the entries of levels 66 and 88 are passed over.
namespace tavrel::records {

// A word of the copybook in upper case, kept in place when it is short (as every word looked
// for is): a word is looked at this way once or twice, and a string of its own each time was
// much of the reading.
class UpperWord {
  public:
    explicit UpperWord(std::string_view text);

    std::string_view View() const {
        return m_size <= m_short.size() ? std::string_view(m_short.data(), m_size)
                                        : std::string_view(m_long);
    }

  private:
    std::array<char, 24> m_short{};
    std::size_t m_size = 0;
    std::string m_long;  // a longer word
};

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
    UpperWord UpperCurrent() const;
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
