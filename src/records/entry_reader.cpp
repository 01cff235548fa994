/*
 * Reads COBOL data description entries from a token vector through one cursor, m_at, that every
 * method advances. Next loops over entries, passing over lone periods, listing directives and
 * level 66 and 88 entries, then reads a level number, an optional name and clauses up to the
 * period through ReadClause. ReadClause hands each clause to ReadUsage, ReadSign, ReadOccurs or
 * one of the Skip helpers. ReadFieldClauses reuses ReadClause for the clauses of one field on its
 * own, with OCCURS and REDEFINES refused. Errors go through Fail and FailHere, which fill a
 * CopybookError with a place and return false, leaving the cursor where reading stopped.
 */
#include "records/entry_reader.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "records/count_text.h"

namespace tavrel::records {
namespace {

// True only for a non-empty text of decimal digits; the cast to unsigned char keeps std::isdigit
// defined for bytes above 127.
bool AllDigits(std::string_view text) {
    if (text.empty()) {
        return false;
    }
    for (const char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

// Pairs an upper-case usage word with its UsageWord; several spellings share one UsageWord, as
// COMP, COMP-4 and BINARY all give kBinary.
struct UsageName {
    std::string_view word;
    UsageWord usage;
};

// Searched in order by FindUsage; the words are upper case because the token is upper-cased before
// it is compared.
constexpr std::array<UsageName, 19> kUsages{{
    {"DISPLAY", UsageWord::kDisplay},        {"COMP", UsageWord::kBinary},
    {"COMPUTATIONAL", UsageWord::kBinary},   {"COMP-0", UsageWord::kBinary},
    {"COMPUTATIONAL-0", UsageWord::kBinary}, {"COMP-4", UsageWord::kBinary},
    {"COMPUTATIONAL-4", UsageWord::kBinary}, {"BINARY", UsageWord::kBinary},
    {"COMP-5", UsageWord::kNative},          {"COMPUTATIONAL-5", UsageWord::kNative},
    {"COMP-3", UsageWord::kPacked},          {"COMPUTATIONAL-3", UsageWord::kPacked},
    {"PACKED-DECIMAL", UsageWord::kPacked},  {"COMP-1", UsageWord::kFloat4},
    {"COMPUTATIONAL-1", UsageWord::kFloat4}, {"COMP-2", UsageWord::kFloat8},
    {"COMPUTATIONAL-2", UsageWord::kFloat8}, {"NATIONAL", UsageWord::kNational},
    {"DISPLAY-1", UsageWord::kDisplay1},
}};

// Usages a program may declare that no record reader here decodes.
bool IsOtherUsage(std::string_view upper) {
    // A word found here still counts as a clause word to IsClauseWord and ReadClause, so it
    // reaches ReadUsage and is refused there as a usage not read, rather than as an unknown word.
    static constexpr std::array<std::string_view, 15> kOthers{"INDEX",
                                                              "POINTER",
                                                              "OBJECT",
                                                              "FUNCTION-POINTER",
                                                              "PROCEDURE-POINTER",
                                                              "COMP-6",
                                                              "COMPUTATIONAL-6",
                                                              "COMP-X",
                                                              "COMPUTATIONAL-X",
                                                              "COMP-N",
                                                              "COMPUTATIONAL-N",
                                                              "COMP-9",
                                                              "COMPUTATIONAL-9",
                                                              "BINARY-LONG",
                                                              "BINARY-SHORT"};
    for (const std::string_view other : kOthers) {
        if (upper == other) {
            return true;
        }
    }
    return false;
}

// Returns a pointer into the static kUsages table, valid for the whole run, or nullptr when upper
// is no usage read here; upper must already be upper case.
const UsageName* FindUsage(std::string_view upper) {
    for (const UsageName& name : kUsages) {
        if (name.word == upper) {
            return &name;
        }
    }
    return nullptr;
}

// Words that start a clause: an entry without a name goes straight to one of them.
bool IsClauseWord(std::string_view upper) {
    // Next uses this to tell a nameless entry from a named one, so a data name spelled like one of
    // these words, or like any usage word, is taken as the start of a clause.
    static constexpr std::array<std::string_view, 19> kWords{
        "PIC",          "PICTURE", "USAGE",    "SIGN", "LEADING",   "TRAILING", "OCCURS",
        "REDEFINES",    "VALUE",   "VALUES",   "JUST", "JUSTIFIED", "BLANK",    "SYNC",
        "SYNCHRONIZED", "GLOBAL",  "EXTERNAL", "IS",   "RENAMES"};
    for (const std::string_view word : kWords) {
        if (upper == word) {
            return true;
        }
    }
    // Usage words count too, since a bare usage such as COMP-3 may start a clause without USAGE
    // before it.
    return FindUsage(upper) != nullptr || IsOtherUsage(upper);
}

// A COBOL user-defined word: letters, digits, hyphens (not at either end), underscores, and
// at least one letter.
bool IsName(std::string_view word) {
    bool letter = false;
    for (const char c : word) {
        const auto u = static_cast<unsigned char>(c);
        if (!std::isalnum(u) && c != '-' && c != '_') {
            return false;
        }
        letter = letter || std::isalpha(u);
    }
    // An empty word returns false before front() or back() is reached, since letter is still
    // false; WS-TOTAL-1 passes, while -A, A- and 123 fail.
    return letter && word.front() != '-' && word.back() != '-';
}

}  // namespace

// Words of up to 24 characters are upper-cased into the fixed array and longer ones into m_long;
// View chooses the storage by the same size test.
UpperWord::UpperWord(std::string_view text) : m_size(text.size()) {
    const auto upper = [](char c) {
        return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    };
    if (m_size <= m_short.size()) {
        std::transform(text.begin(), text.end(), m_short.begin(), upper);
    } else {
        m_long.resize(m_size);
        std::transform(text.begin(), text.end(), m_long.begin(), upper);
    }
}

// Anything but a word token, and the end of the tokens, gives an empty view, which no clause word
// or level number matches.
UpperWord EntryReader::UpperCurrent() const {
    return UpperWord(!AtEnd() && Current().kind == TokenKind::kWord ? Current().text
                                                                    : std::string_view());
}

bool EntryReader::IsWord(const char* upper) const {
    // Compared in place: a clause is looked for many times an entry, and an upper-case copy
    // of the word each time would be most of the reading.
    const std::string_view want(upper);
    // At the end or on a non-word token only an empty want matches; only the token side is folded,
    // so want must be written in upper case.
    if (AtEnd() || Current().kind != TokenKind::kWord) {
        return want.empty();
    }
    const std::string& text = Current().text;
    return text.size() == want.size() &&
           std::equal(text.begin(), text.end(), want.begin(), [](char c, char w) {
               return std::toupper(static_cast<unsigned char>(c)) == static_cast<unsigned char>(w);
           });
}

// Consumes the current token only when it is the word asked for, which is how optional words such
// as IS, ON and TIMES are passed over.
bool EntryReader::Skip(const char* upper) {
    if (IsWord(upper)) {
        ++m_at;
        return true;
    }
    return false;
}

// Always returns false, so a caller can return Fail(...) directly; the place is that of the token
// blamed.
bool EntryReader::Fail(const Token& token, std::string reason, CopybookError& error) const {
    error = {token.place, std::move(reason)};
    return false;
}

// At the token read next, or where the text ends.
bool EntryReader::FailHere(std::string reason, CopybookError& error) const {
    // At the end Current() may not be called, so the place given to the constructor is used
    // instead.
    if (AtEnd()) {
        error = {m_end, std::move(reason)};
        return false;
    }
    return Fail(Current(), std::move(reason), error);
}

// Loops so that text with no entry of its own can be passed over: each such case advances m_at and
// continues, and only a level 01-49 entry, the end of the tokens or an error returns.
EntryReader::Step EntryReader::Next(Entry& entry, CopybookError& error) {
    for (;;) {
        if (AtEnd()) {
            return Step::kEnd;
        }
        const Token& start = Current();
        const UpperWord word = UpperCurrent();
        const std::string_view upper = word.View();
        if (start.kind == TokenKind::kPeriod) {
            ++m_at;  // a period alone ends nothing and changes nothing
            continue;
        }
        // TITLE may carry one literal, and each directive may end with a period, which is taken
        // with it.
        const bool title = upper == "TITLE";
        if (title || upper == "EJECT" || upper == "SKIP1" || upper == "SKIP2" || upper == "SKIP3") {
            ++m_at;  // listing directives
            if (title && !AtEnd() && Current().kind == TokenKind::kLiteral) {
                ++m_at;
            }
            if (!AtEnd() && Current().kind == TokenKind::kPeriod) {
                ++m_at;
            }
            continue;
        }
        if (upper == "REPLACE") {
            Fail(start,
                 "REPLACE is not read: give --replace FROM=TO, or the copybook with the text "
                 "replaced",
                 error);
            return Step::kError;
        }
        std::uint64_t number = 0;
        // Words longer than two characters are refused before reading, so 005 is no level number
        // while 5 and 05 are; 99 bounds the value read.
        if (upper.size() > 2 || !records::ReadCount(upper, 99, number)) {
            Fail(start, "a level number (01-49, 66, 77 or 88) is expected here", error);
            return Step::kError;
        }
        const auto level = static_cast<int>(number);
        ++m_at;
        if (level == 66 || level == 88) {
            // RENAMES and condition names describe no bytes of their own.
            if (!SkipToPeriod(error)) {
                return Step::kError;
            }
            continue;
        }
        if (level == 77) {
            Fail(start, "level 77 is an item of its own, no part of a record", error);
            return Step::kError;
        }
        if (level < 1 || level > 49) {
            Fail(start, "level " + std::string(upper) + " is none of 01-49, 66, 77 or 88", error);
            return Step::kError;
        }
        // Each entry starts from defaults, so nothing of the previous entry is kept; it stays
        // FILLER until a name is read.
        entry = Entry{};
        entry.level = level;
        entry.place = start.place;
        entry.name = "FILLER";
        entry.filler = true;
        const UpperWord nameWord = UpperCurrent();
        const std::string_view nameUpper = nameWord.View();
        // An empty nameUpper means a literal, a period or the end follows the level, so the entry
        // is nameless and the clause loop reports what follows; a clause word also leaves it
        // nameless and is not consumed.
        if (!nameUpper.empty() && !IsClauseWord(nameUpper)) {
            if (nameUpper != "FILLER") {
                // The name is kept in the case it was written in; FILLER in any case leaves the
                // entry a filler but is still consumed.
                if (!IsName(Current().text)) {
                    Fail(Current(), "'" + Current().text + "' is no data name", error);
                    return Step::kError;
                }
                entry.name = Current().text;
                entry.filler = false;
            }
            ++m_at;
        }
        // Every successful ReadClause consumes at least one token, so this loop ends at the
        // period, at the end or on an error.
        while (!AtEnd() && Current().kind != TokenKind::kPeriod) {
            if (!ReadClause(entry, false, error)) {
                return Step::kError;
            }
        }
        if (AtEnd()) {
            FailHere("the entry ends without a period", error);
            return Step::kError;
        }
        // The period is consumed so the next call starts at the following entry.
        ++m_at;
        return Step::kEntry;
    }
}

// A local Entry lets ReadClause be reused; only its clauses are copied out, and passing fieldOnly
// refuses OCCURS and REDEFINES.
bool EntryReader::ReadFieldClauses(FieldClauses& clauses, CopybookError& error) {
    Entry entry;
    bool first = true;
    while (!AtEnd() && Current().kind != TokenKind::kPeriod) {
        const UpperWord word = UpperCurrent();
        const std::string_view upper = word.View();
        // Any word that starts no clause is taken as the picture while none has been read, so
        // S9(7)V99 COMP-3 and COMP-3 S9(7)V99 read alike; a second such word reaches ReadClause
        // and fails.
        if (!entry.clauses.hasPicture && !upper.empty() && !IsClauseWord(upper)) {
            entry.clauses.hasPicture = true;  // a bare picture
            entry.clauses.picture = Current().text;
            entry.clauses.picturePlace = Current().place;
            ++m_at;
        } else if (!ReadClause(entry, true, error)) {
            return false;
        }
        first = false;
    }
    // The period is optional, but when it is present it must be the last token.
    if (!AtEnd()) {
        ++m_at;  // the period
        if (!AtEnd()) {
            return Fail(Current(), "nothing may follow the period", error);
        }
    }
    // first is still true only when no token came before the period or the end, as with an empty
    // text or a lone period.
    if (first) {
        return FailHere("no clauses: a picture such as S9(7)V99 or a usage such as COMP-1", error);
    }
    // clauses is written only on success, so the caller's value is unchanged after a failure.
    clauses = entry.clauses;
    return true;
}

bool EntryReader::ReadClause(Entry& entry, bool fieldOnly, CopybookError& error) {
    // m_tokens is never changed here, so token stays valid as m_at moves on, and errors can still
    // point at the clause word.
    const Token& token = Current();
    if (token.kind == TokenKind::kLiteral) {
        return Fail(token, "a literal here belongs to no clause", error);
    }
    const UpperWord word = UpperCurrent();
    const std::string_view upper = word.View();
    FieldClauses& clauses = entry.clauses;
    // PICTURE [IS] string: the string is one word token, kept as written for ReadPicture.
    if (upper == "PIC" || upper == "PICTURE") {
        if (clauses.hasPicture) {
            return Fail(token, "a second PICTURE clause", error);
        }
        ++m_at;
        Skip("IS");
        if (AtEnd() || Current().kind != TokenKind::kWord) {
            return FailHere("a picture string is expected after PICTURE", error);
        }
        clauses.hasPicture = true;
        clauses.picture = Current().text;
        clauses.picturePlace = Current().place;
        ++m_at;
        return true;
    }
    // A bare usage word enters here as well as USAGE; the usages not read are passed on too, so
    // that ReadUsage names them in its error.
    if (upper == "USAGE" || FindUsage(upper) != nullptr || IsOtherUsage(upper)) {
        return ReadUsage(clauses, error);
    }
    if (upper == "SIGN" || upper == "LEADING" || upper == "TRAILING") {
        return ReadSign(clauses, error);
    }
    // The value is not kept, only passed over.
    if (upper == "VALUE" || upper == "VALUES") {
        return SkipValue(error);
    }
    if (upper == "JUST" || upper == "JUSTIFIED") {
        ++m_at;  // moves data into the field, not the field
        Skip("RIGHT");
        return true;
    }
    // BLANK [WHEN] followed by ZERO, ZEROS or ZEROES; anything else is an error at that token.
    if (upper == "BLANK") {
        ++m_at;
        Skip("WHEN");
        if (!Skip("ZERO") && !Skip("ZEROS") && !Skip("ZEROES")) {
            return FailHere("BLANK WHEN ZERO is expected", error);
        }
        return true;
    }
    if (upper == "GLOBAL" || upper == "EXTERNAL") {
        ++m_at;
        return true;
    }
    // SYNC LEFT and SYNC RIGHT are kept as plain SYNC; HandDown passes the flag on to the items of
    // a group.
    if (upper == "SYNC" || upper == "SYNCHRONIZED") {
        ++m_at;
        if (!Skip("LEFT")) {
            Skip("RIGHT");  // both place the item alike
        }
        clauses.sync = true;
        return true;
    }
    if (!fieldOnly && upper == "OCCURS") {
        return ReadOccurs(entry, error);
    }
    // Only the bare name is kept, with no qualifiers, and the place recorded is that of the
    // REDEFINES word.
    if (!fieldOnly && upper == "REDEFINES") {
        if (!entry.redefines.empty()) {
            return Fail(token, "a second REDEFINES clause", error);
        }
        entry.redefinesPlace = token.place;
        ++m_at;
        if (AtEnd() || Current().kind != TokenKind::kWord || !IsName(Current().text)) {
            return FailHere("the name of the item redefined is expected", error);
        }
        entry.redefines = Current().text;
        ++m_at;
        return true;
    }
    if (fieldOnly && (upper == "OCCURS" || upper == "REDEFINES")) {
        return Fail(token, std::string(upper) + " belongs to an item of a record, not to one field",
                    error);
    }
    // A one- or two-digit word here reads like the next entry's level number, so the message asks
    // after a missing period.
    if (AllDigits(upper) && upper.size() <= 2) {
        return Fail(token, "'" + token.text + "' is no clause: is the period before it missing?",
                    error);
    }
    return Fail(token, "'" + token.text + "' is no clause read here", error);
}

// Entered on USAGE or on a bare usage word; a second usage is refused at its first token,
// whichever spelling either one used.
bool EntryReader::ReadUsage(FieldClauses& clauses, CopybookError& error) {
    const Token& start = Current();
    if (clauses.hasUsage) {
        return Fail(start, "a second USAGE clause", error);
    }
    if (Skip("USAGE")) {
        Skip("IS");
    }
    const UpperWord word = UpperCurrent();
    const std::string_view upper = word.View();
    const UsageName* usage = FindUsage(upper);
    if (usage == nullptr) {
        // A known usage that is not read is named in the message; anything else, including the end
        // or a literal, gets the general message.
        if (!upper.empty() && IsOtherUsage(upper)) {
            return Fail(Current(), "USAGE " + Current().text + " is not read", error);
        }
        return FailHere("a usage such as DISPLAY, COMP or COMP-3 is expected", error);
    }
    clauses.hasUsage = true;
    clauses.usage = usage->usage;
    clauses.usagePlace = Current().place;
    ++m_at;
    return true;
}

// Reads SIGN [IS] LEADING or TRAILING [SEPARATE [CHARACTER]], and is also entered on a bare
// LEADING or TRAILING.
bool EntryReader::ReadSign(FieldClauses& clauses, CopybookError& error) {
    const Token& start = Current();
    if (clauses.hasSign) {
        return Fail(start, "a second SIGN clause", error);
    }
    if (Skip("SIGN")) {
        Skip("IS");
    }
    if (Skip("LEADING")) {
        clauses.signPlace = convert::SignPlace::kLeading;
    } else if (Skip("TRAILING")) {
        clauses.signPlace = convert::SignPlace::kTrailing;
    } else {
        return FailHere("LEADING or TRAILING is expected", error);
    }
    clauses.hasSign = true;
    // The place of the whole clause, so MakeField's checks point at where SIGN, LEADING or
    // TRAILING was written.
    clauses.signClausePlace = start.place;
    if (Skip("SEPARATE")) {
        clauses.signSeparate = true;
        Skip("CHARACTER");
    }
    return true;
}

// OCCURS 1 TO 10 TIMES DEPENDING ON N-ITEMS OF HDR gives min 1, max 10 and dependingOn {N-ITEMS,
// HDR}; OCCURS 5 TIMES DEPENDING ON N gives min 0 and max 5; OCCURS 3 TO 5 without DEPENDING is
// refused.
bool EntryReader::ReadOccurs(Entry& entry, CopybookError& error) {
    const Token& start = Current();
    if (entry.hasOccurs) {
        return Fail(start, "a second OCCURS clause", error);
    }
    ++m_at;
    entry.hasOccurs = true;
    entry.occursPlace = start.place;
    std::uint32_t first = 0;
    if (!ReadCount(first, error)) {
        return false;
    }
    entry.occursMin = first;
    entry.occursMax = first;
    const bool range = Skip("TO");
    if (range && !ReadCount(entry.occursMax, error)) {
        return false;
    }
    Skip("TIMES");
    if (IsWord("DEPENDING")) {
        entry.dependingPlace = Current().place;
        ++m_at;
        Skip("ON");
        // The counter may be qualified: each OF or IN is followed by one more name, kept in the
        // order written.
        do {
            if (AtEnd() || Current().kind != TokenKind::kWord || !IsName(Current().text)) {
                return FailHere("the name of the counter is expected after DEPENDING ON", error);
            }
            entry.dependingOn.push_back(Current().text);
            ++m_at;
        } while (Skip("OF") || Skip("IN"));
        if (!range) {
            entry.occursMin = 0;  // OCCURS n TIMES DEPENDING ON: from 0 to n
        }
    } else if (range) {
        return Fail(start, "OCCURS m TO n needs DEPENDING ON its counter", error);
    }
    // Checked on the largest count, so OCCURS 0 TO 5 DEPENDING ON N is allowed while OCCURS 0
    // TIMES is not.
    if (entry.occursMax == 0) {
        return Fail(start, "a table of no elements", error);
    }
    if (entry.occursMin > entry.occursMax) {
        return Fail(start, "the least count is larger than the largest", error);
    }
    // Any number of ASCENDING or DESCENDING KEY and INDEXED BY phrases may follow, each with at
    // least one name; the names are not kept.
    for (;;) {
        if (Skip("ASCENDING") || Skip("DESCENDING")) {
            Skip("KEY");
            Skip("IS");
        } else if (Skip("INDEXED")) {
            Skip("BY");
        } else {
            return true;
        }
        if (!SkipNames()) {
            return FailHere("a name is expected here", error);
        }
    }
}

bool EntryReader::ReadCount(std::uint32_t& count, CopybookError& error) {
    if (AtEnd() || Current().kind != TokenKind::kWord) {
        return FailHere("a count of elements is expected", error);
    }
    const std::string& text = Current().text;
    if (!AllDigits(text)) {
        return Fail(Current(), "a count of elements is expected", error);
    }
    // Leading zeros say nothing of the count, however many there are.
    const std::size_t zeros = std::min(text.find_first_not_of('0'), text.size() - 1);
    // For 0007 the zeros are three and 7 remains; for 000 find_first_not_of gives npos, clamped to
    // size-1, so 0 remains, which ReadOccurs refuses as a largest count.
    std::uint64_t value = 0;
    // kMaxElements is the bound; the text is already known to be digits, so a refusal here is
    // reported as a count too large.
    if (!records::ReadCount(std::string_view(text).substr(zeros), kMaxElements, value)) {
        return Fail(Current(), "a table of more than 1,000,000 elements", error);
    }
    count = static_cast<std::uint32_t>(value);
    ++m_at;
    return true;
}

// Consumes names up to the first clause word or phrase keyword, so ASCENDING KEY IS K1 K2 INDEXED
// BY IX reads K1 and K2 and then the INDEXED phrase; false when no name was found.
bool EntryReader::SkipNames() {
    std::size_t names = 0;
    while (!AtEnd() && Current().kind == TokenKind::kWord && IsName(Current().text)) {
        const UpperWord word = UpperCurrent();
        const std::string_view upper = word.View();
        if (IsClauseWord(upper) || upper == "ASCENDING" || upper == "DESCENDING" ||
            upper == "INDEXED") {
            break;
        }
        ++m_at;
        ++names;
    }
    return names > 0;
}

// Passes over VALUE [IS or ARE] [ALL] and one value token, then one more token for each & that
// follows; a period or the end where a value belongs is an error.
bool EntryReader::SkipValue(CopybookError& error) {
    ++m_at;
    if (!Skip("IS")) {
        Skip("ARE");
    }
    Skip("ALL");
    do {
        if (AtEnd() || Current().kind == TokenKind::kPeriod) {
            return FailHere("a value is expected", error);
        }
        ++m_at;
    } while (Skip("&"));
    return true;
}

// Used for level 66 and 88 entries: every token up to and including the period is passed over
// unchecked.
bool EntryReader::SkipToPeriod(CopybookError& error) {
    while (!AtEnd() && Current().kind != TokenKind::kPeriod) {
        ++m_at;
    }
    if (AtEnd()) {
        return FailHere("the entry ends without a period", error);
    }
    ++m_at;
    return true;
}

}  // namespace tavrel::records
