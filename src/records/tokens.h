#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "records/place.h"
#include "records/source_lines.h"

// The words, literals and periods of a copybook's code, each with its place.
namespace tavrel::records {

enum class TokenKind : std::uint8_t {
    kWord,     // a COBOL word, a number or a picture string: anything between separators; "==",
               // the bound of pseudo-text, is a word of its own
    kLiteral,  // a quoted literal: its text between the quotes (a COPY member's name)
    kPeriod,   // the separator period that ends an entry
};

// The kind and the flag go last, beside the place, to keep a token to 48 bytes: a copybook
// has several tokens a line.
struct Token {
    std::string text;
    Place place;
    TokenKind kind = TokenKind::kWord;
    // Put in by a REPLACING: the REPLACING of a COPY around it leaves it as it is, as
    // GnuCOBOL does.
    bool replaced = false;
};

struct Tokens {
    std::vector<Token> tokens;
    bool ok = false;
    CopybookError error;  // when !ok
    // Where the text ends, for a message about what is missing there.
    Place end{1, 1};
};

// Splits code lines into tokens; a literal left open at a line's end goes on in the next line
// with '-' in its indicator column.
Tokens Tokenize(const std::vector<SourceLine>& lines);

}  // namespace tavrel::records
