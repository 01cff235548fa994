#include "records/copy_statements.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "records/source_lines.h"

namespace tavrel::records {
namespace {

bool IsWord(const Token& token, std::string_view upper) {
    if (token.kind != TokenKind::kWord || token.text.size() != upper.size()) {
        return false;
    }
    for (std::size_t i = 0; i < upper.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(token.text[i])) != upper[i]) {
            return false;
        }
    }
    return true;
}

bool IsPseudoTextBound(const Token& token) {
    return token.kind == TokenKind::kWord && token.text == "==";
}

// Reads the statement's tokens one by one, with the place to name when they run out.
class StatementReader {
  public:
    StatementReader(const std::vector<Token>& tokens, std::size_t& at, Place end)
        : m_tokens(tokens), m_at(at), m_end(end) {}

    bool AtEnd() const { return m_at >= m_tokens.size(); }
    const Token& Current() const { return m_tokens[m_at]; }
    Place Here() const { return AtEnd() ? m_end : Current().place; }
    bool Skip(std::string_view upper) {
        if (!AtEnd() && IsWord(Current(), upper)) {
            ++m_at;
            return true;
        }
        return false;
    }
    bool Fail(std::string reason, CopybookError& error) const {
        error = {Here(), std::move(reason)};
        return false;
    }

    // A member or library name: a word or a literal.
    bool ReadName(std::string& name, const char* what, CopybookError& error) {
        if (AtEnd() || Current().kind == TokenKind::kPeriod || IsPseudoTextBound(Current()) ||
            Current().text.empty()) {
            return Fail(std::string("the name of the ") + what + " is expected here", error);
        }
        name = Current().text;
        ++m_at;
        return true;
    }

    // ==pseudo-text==, a word or a literal.
    bool ReadOperand(std::vector<Token>& text, CopybookError& error) {
        text.clear();
        if (AtEnd() || Current().kind == TokenKind::kPeriod) {
            return Fail("==text==, a word or a literal is expected here", error);
        }
        if (!IsPseudoTextBound(Current())) {
            text.push_back(Current());
            ++m_at;
            return true;
        }
        const Place open = Current().place;
        ++m_at;
        while (!AtEnd() && !IsPseudoTextBound(Current())) {
            text.push_back(Current());
            ++m_at;
        }
        if (AtEnd()) {
            error = {open, "the pseudo-text opened here is not closed with =="};
            return false;
        }
        ++m_at;
        return true;
    }

    bool ReadReplacing(std::vector<Replacing>& rules, CopybookError& error) {
        do {
            Replacing rule;
            if (Skip("LEADING")) {
                rule.kind = Replacing::Kind::kLeading;
            } else if (Skip("TRAILING")) {
                rule.kind = Replacing::Kind::kTrailing;
            }
            const Place at = Here();
            if (!ReadOperand(rule.from, error)) {
                return false;
            }
            if (rule.from.empty()) {
                error = {at, "the text to replace is empty"};
                return false;
            }
            if (!Skip("BY")) {
                return Fail("BY is expected here", error);
            }
            if (!ReadOperand(rule.to, error)) {
                return false;
            }
            std::string why;
            if (!CheckPartialRule(rule, why)) {
                error = {at, std::move(why)};
                return false;
            }
            rules.push_back(std::move(rule));
        } while (!AtEnd() && Current().kind != TokenKind::kPeriod);
        return true;
    }

  private:
    const std::vector<Token>& m_tokens;
    std::size_t& m_at;
    Place m_end;
};

}  // namespace

namespace {

// The text's tokens. Its lines are let go before the tokens are expanded, so that what is made
// next takes their memory instead of fresh pages.
Tokens ReadTokens(std::string_view text, SourceFormat format, std::uint32_t file) {
    SourceLines lines = ReadSourceLines(text, format, file);
    if (!lines.ok) {
        Tokens failed;
        failed.error = std::move(lines.error);
        return failed;
    }
    return Tokenize(lines.lines);
}

}  // namespace

bool CopyExpander::Read(std::string_view text, std::uint32_t file,
                        const std::vector<Replacing>& rules, std::vector<Token>& out, Place& end,
                        CopybookError& error) {
    Tokens tokens = ReadTokens(text, m_format, file);
    if (!tokens.ok) {
        error = std::move(tokens.error);
        return false;
    }
    end = tokens.end;
    end.file = file;
    m_read += tokens.tokens.size();
    if (m_read > kMaxCopiedTokens) {
        error = {end, "the copybook with its members is longer than 1 Mi words"};
        return false;
    }
    m_open.push_back(file < m_files.size() ? m_files[file] : std::string());
    std::vector<Token> expanded;
    const bool expandedOk = Expand(tokens.tokens, end, rules.empty() ? out : expanded, error);
    m_open.pop_back();
    if (!expandedOk) {
        return false;
    }
    if (rules.empty()) {
        return true;
    }
    if (!ApplyReplacing(expanded, rules, kMaxCopiedTokens - std::min(out.size(), kMaxCopiedTokens),
                        out)) {
        error = {end, "the copybook with its text replaced is longer than 1 Mi words"};
        return false;
    }
    return true;
}

bool CopyExpander::Expand(std::vector<Token>& tokens, Place end, std::vector<Token>& out,
                          CopybookError& error) {
    if (out.empty()) {
        // Most copybooks copy nothing: their tokens are handed on whole, not moved one by one
        // into a second list as long.
        if (std::none_of(tokens.begin(), tokens.end(),
                         [](const Token& token) { return IsWord(token, "COPY"); })) {
            out.swap(tokens);
            return true;
        }
        out.reserve(tokens.size());  // not for a member: reserving exactly each time is quadratic
    }
    std::size_t at = 0;
    while (at < tokens.size()) {
        if (!IsWord(tokens[at], "COPY")) {
            // Copy reads on from a COPY, never back: a token passed here is not read again.
            out.push_back(std::move(tokens[at]));
            ++at;
            continue;
        }
        if (!Copy(tokens, at, end, out, error)) {
            return false;
        }
        if (out.size() > kMaxCopiedTokens) {
            error = {end, "the copybook with its members is longer than 1 Mi words"};
            return false;
        }
    }
    return true;
}

// COPY member [OF|IN library] [SUPPRESS] [REPLACING operand BY operand …] .
bool CopyExpander::Copy(const std::vector<Token>& tokens, std::size_t& at, Place end,
                        std::vector<Token>& out, CopybookError& error) {
    const Place copyPlace = tokens[at].place;
    ++at;
    StatementReader statement(tokens, at, end);
    std::string member;
    std::string library;
    if (!statement.ReadName(member, "member", error)) {
        return false;
    }
    if ((statement.Skip("OF") || statement.Skip("IN")) &&
        !statement.ReadName(library, "library", error)) {
        return false;
    }
    statement.Skip("SUPPRESS");
    std::vector<Replacing> rules;
    if (statement.Skip("REPLACING") && !statement.ReadReplacing(rules, error)) {
        return false;
    }
    if (statement.AtEnd() || statement.Current().kind != TokenKind::kPeriod) {
        return statement.Fail("COPY ends with a period", error);
    }
    ++at;
    FoundMember found;
    std::string why;
    const MemberLookup lookup = m_members == nullptr ? MemberLookup::kMissing
                                                     : m_members->Find(member, library, found, why);
    if (lookup == MemberLookup::kMissing) {
        error = {copyPlace, "COPY " + member +
                                ": no such member is found (give the folder "
                                "that holds it with --copy-path)"};
        return false;
    }
    if (lookup == MemberLookup::kUnreadable) {
        error = {copyPlace, "COPY " + member + ": cannot read " + found.name + ": " + why};
        return false;
    }
    if (std::find(m_open.begin(), m_open.end(), found.name) != m_open.end()) {
        error = {copyPlace, "COPY " + member + ": " + found.name +
                                " is being copied already (the members copy each other in a "
                                "circle)"};
        return false;
    }
    if (m_open.size() >= kMaxCopyDepth) {
        error = {copyPlace, "COPY " + member + ": members nested more than 50 deep"};
        return false;
    }
    const auto file = static_cast<std::uint32_t>(m_files.size());
    m_files.push_back(found.name);
    Place memberEnd;
    return Read(found.text, file, rules, out, memberEnd, error);
}

}  // namespace tavrel::records
