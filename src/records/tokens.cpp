/*
 * Splits a copybook's code lines into words, quoted literals, the "==" bound of pseudo-text and
 * separator periods, each with the place it starts at. A Tokenizer reads the lines in order and
 * keeps three things from one line to the next: whether a literal is open, its quote and where it
 * began, so a literal can run on into a continuation line. A literal's token is pushed empty when
 * its quote is met, and its text grows as the scan goes on. The first error ends the run, which
 * returns the tokens read so far with ok left false. On success, end marks the column just past
 * the last line's last non-blank character.
 */
#include "records/tokens.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace tavrel::records {
namespace {

bool IsQuote(char c) {
    return c == '"' || c == '\'';
}

// Letters that may stand before a quote to make a hex, national or other literal: X"FF".
bool IsLiteralPrefix(std::string_view word) {
    // Only one or two letters can be a prefix, and this check also keeps the copy below within the
    // two-slot buffer.
    if (word.empty() || word.size() > 2) {
        return false;
    }
    // The word is upper-cased into a local buffer, so x"FF" and X"FF" both match.
    std::array<char, 2> upper{};
    for (std::size_t i = 0; i < word.size(); ++i) {
        upper[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[i])));
    }
    const std::string_view prefix(upper.data(), word.size());
    return prefix == "X" || prefix == "N" || prefix == "Z" || prefix == "G" || prefix == "B" ||
           prefix == "NX" || prefix == "BX";
}

// "==" opens and closes the pseudo-text of COPY … REPLACING.
bool IsPseudoTextBound(std::string_view code, std::size_t at) {
    // The size check keeps code[at + 1] in range when at is the last index.
    return at + 1 < code.size() && code[at] == '=' && code[at + 1] == '=';
}

// The place of the line's code[at].
Place At(const SourceLine& line, std::size_t at) {
    // code[0] is taken to stand at line.place, so code[at] lies at columns further along the same
    // line.
    Place place = line.place;
    place.column += at;
    return place;
}

class Tokenizer {
  public:
    explicit Tokenizer(const std::vector<SourceLine>& lines) : m_lines(lines) {}

    Tokens Run() {
        // A line of a copybook holds a handful of words: room made once for most copybooks.
        constexpr std::size_t kTokensALine = 6;
        // For 200 lines, 1200 tokens are reserved before the first push.
        m_out.tokens.reserve(m_lines.size() * kTokensALine);
        for (const SourceLine& line : m_lines) {
            // A false return means Fail has already stored the error, and the tokens read so far
            // go back with ok still false.
            if (!ReadLine(line)) {
                return std::move(m_out);
            }
        }
        // The last line ended inside a literal, and no line continued it.
        if (m_inLiteral) {
            Fail(m_literalPlace, "the literal is not closed");
            return std::move(m_out);
        }
        if (!m_lines.empty()) {
            const SourceLine& last = m_lines.back();
            // Trailing blanks don't count. For "  05 A." the last non-blank is at index 6, so end
            // lies 7 columns on, just past the period; a blank line leaves the line's own column.
            const std::size_t used = last.code.find_last_not_of(' ');
            m_out.end = last.place;
            m_out.end.column += used == std::string::npos ? 0 : used + 1;
        }
        m_out.ok = true;
        // m_out is a member, so returning it needs the explicit move; the Tokenizer's output is
        // gone afterwards.
        return std::move(m_out);
    }

  private:
    // Fail only records the error; each caller returns false at once, so the run stops at this
    // first error.
    void Fail(Place at, std::string reason) { m_out.error = {at, std::move(reason)}; }

    bool ReadLine(const SourceLine& line) {
        const std::string_view code = line.code;
        std::size_t i = 0;
        // A literal left open needs this line to be a continuation whose first non-blank is a
        // quote. Reading resumes just past that quote, still inside the literal.
        if (m_inLiteral) {
            if (!line.continued) {
                Fail(m_literalPlace,
                     "the literal is not closed (a literal goes on in a line with '-' in column "
                     "7)");
                return false;
            }
            const std::size_t first = code.find_first_not_of(' ');
            if (first == std::string::npos || !IsQuote(code[first])) {
                Fail(At(line, first == std::string::npos ? 0 : first),
                     "a continued literal goes on after a quote");
                return false;
            }
            i = first + 1;
        } else if (line.continued) {
            // A continuation line outside a literal is refused, and the error is reported one
            // column left of where the code starts.
            Fail({line.place.line, line.place.column - 1, line.place.file},
                 "a continuation line here continues no literal (only literals are continued)");
            return false;
        }
        while (i < code.size()) {
            if (m_inLiteral) {
                i = ScanLiteral(code, i);
                continue;
            }
            const char c = code[i];
            if (c == ' ') {
                // Skips the whole run of blanks; min turns npos at the line's end into the size.
                i = std::min(code.find_first_not_of(' ', i), code.size());
                continue;
            }
            // This is checked only where a token would start. Inside a word such as A*>B the scan
            // below does not stop at '*', so the pair stays part of the word.
            if (c == '*' && i + 1 < code.size() && code[i + 1] == '>') {
                break;  // a comment to the end of the line
            }
            if (IsQuote(c)) {
                OpenLiteral(line, i, c);
                ++i;
                continue;
            }
            // The bound splits words around it: ==A== gives ==, A and ==.
            if (IsPseudoTextBound(code, i)) {
                m_out.tokens.push_back({.text = "==", .place = At(line, i)});
                i += 2;
                continue;
            }
            std::size_t j = i;
            while (j < code.size() && code[j] != ' ' && !IsQuote(code[j]) &&
                   !IsPseudoTextBound(code, j)) {
                ++j;
            }
            const std::string_view word = code.substr(i, j - i);
            // X"FF" opens a literal placed at the prefix, and the prefix letters are not kept in
            // the token's text. A word that is no prefix, as in ABC"x", is pushed below, and the
            // quote opens a literal on the next pass.
            if (j < code.size() && IsQuote(code[j]) && IsLiteralPrefix(word)) {
                OpenLiteral(line, i, code[j]);
                i = j + 1;
                continue;
            }
            // A word cut short by a quote keeps a trailing period, comma or semicolon in its text.
            const bool separated = j == code.size() || code[j] == ' ' || IsPseudoTextBound(code, j);
            // The word's end, without the period or the separator that closes it.
            std::size_t end = j;
            bool period = false;
            // "PIC X." yields X and then a period at the dot's column. A lone "." yields only the
            // period, and a lone "," yields nothing.
            if (separated && end > i && code[end - 1] == '.') {
                --end;
                period = true;
            } else if (separated && end > i && (code[end - 1] == ',' || code[end - 1] == ';')) {
                --end;
            }
            if (end > i) {
                m_out.tokens.push_back(
                    {.text = std::string(code.substr(i, end - i)), .place = At(line, i)});
            }
            if (period) {
                m_out.tokens.push_back(
                    {.text = {}, .place = At(line, end), .kind = TokenKind::kPeriod});
            }
            i = j;
        }
        return true;
    }

    void OpenLiteral(const SourceLine& line, std::size_t at, char quote) {
        m_inLiteral = true;
        m_quote = quote;
        m_literalPlace = At(line, at);
        m_out.tokens.push_back({.text = {}, .place = m_literalPlace, .kind = TokenKind::kLiteral});
    }

    // Reads literal text from i into the literal's token; returns where reading goes on.
    std::size_t ScanLiteral(std::string_view code, std::size_t i) {
        // Text is appended to the token OpenLiteral pushed. Nothing else is pushed while the
        // literal is open, so this reference stays valid.
        std::string& text = m_out.tokens.back().text;
        while (i < code.size()) {
            if (code[i] == m_quote) {
                // Only the opening quote's kind is doubled: in 'it''s' the text becomes it's,
                // while a double quote inside it is plain text.
                if (i + 1 < code.size() && code[i + 1] == m_quote) {
                    text.push_back(m_quote);  // a doubled quote stands for one
                    i += 2;
                    continue;
                }
                m_inLiteral = false;
                return i + 1;
            }
            text.push_back(code[i]);
            ++i;
        }
        // The line ended with the literal still open; m_inLiteral stays set for the next,
        // continued line.
        return i;
    }

    // The lines are borrowed and must outlive the Tokenizer, which Tokenize keeps within one
    // expression.
    const std::vector<SourceLine>& m_lines;
    Tokens m_out;
    bool m_inLiteral = false;
    // This is read only while m_inLiteral is set.
    char m_quote = '"';
    Place m_literalPlace;
};

}  // namespace

// A fresh Tokenizer is made for each call, so no literal state carries over between calls.
Tokens Tokenize(const std::vector<SourceLine>& lines) {
    return Tokenizer(lines).Run();
}

}  // namespace tavrel::records
