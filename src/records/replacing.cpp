/*
 * Applies COBOL REPLACING rules to a token list and reads rules given as --replace options.
 * ApplyReplacing walks the tokens once and tries the rules in order at each place. Whole-token
 * rules match a run of tokens, while LEADING, TRAILING and :TAG: rules rewrite inside a single
 * word through ReplaceInWord. Tokens produced by a replacement are flagged, and both matchers skip
 * flagged tokens, so inserted text is never rewritten. ReadReplaceOption tokenizes each side of
 * FROM=TO as free-format source and checks partial rules with CheckPartialRule.
 */
#include "records/replacing.h"

#include <cctype>
#include <cstddef>

#include "records/source_lines.h"

namespace tavrel::records {
namespace {

char Upper(char c) {
    // The cast to unsigned char keeps toupper defined for bytes above 127.
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Upper(a[i]) != Upper(b[i])) {
            return false;
        }
    }
    return true;
}

// Where `part` stands in `word` from `from` on, without regard to case; npos when nowhere.
std::size_t FindText(std::string_view word, std::string_view part, std::size_t from) {
    // Tries each start position in turn, so the loop never runs when part is longer than what
    // remains of word.
    for (std::size_t at = from; at + part.size() <= word.size(); ++at) {
        if (SameText(word.substr(at, part.size()), part)) {
            return at;
        }
    }
    return std::string_view::npos;
}

bool SameToken(const Token& a, const Token& b) {
    if (a.kind != b.kind) {
        return false;
    }
    // Literals are compared as written; words as COBOL compares them, without case.
    return a.kind == TokenKind::kLiteral ? a.text == b.text : SameText(a.text, b.text);
}

// A tag such as :DATA1: is replaced wherever it stands inside a word, as the colons make it a
// word of its own in the text of a member.
bool IsTag(const Replacing& rule) {
    if (rule.kind != Replacing::Kind::kWhole || rule.from.size() != 1 ||
        rule.from[0].kind != TokenKind::kWord) {
        return false;
    }
    const std::string& text = rule.from[0].text;
    // At least two characters are needed so that a lone ':' is not both the opening and the
    // closing colon.
    return text.size() >= 2 && text.front() == ':' && text.back() == ':';
}

bool MatchesAt(const std::vector<Token>& tokens, std::size_t at, const std::vector<Token>& from) {
    if (at + from.size() > tokens.size()) {
        return false;
    }
    for (std::size_t i = 0; i < from.size(); ++i) {
        // A token already put in by an earlier replacement breaks the match, so replacement text
        // is never matched again.
        if (tokens[at + i].replaced || !SameToken(tokens[at + i], from[i])) {
            return false;
        }
    }
    return true;
}

// The word with the rule applied inside it; false when the rule does not touch it.
bool ReplaceInWord(const Replacing& rule, const std::string& word, std::string& out) {
    const std::string& from = rule.from[0].text;
    // An empty to deletes the matched part. When the whole word matches, the result is an empty
    // word, which ApplyReplacing drops.
    const std::string to = rule.to.empty() ? std::string() : rule.to[0].text;
    if (rule.kind == Replacing::Kind::kLeading) {
        if (word.size() < from.size() || !SameText(word.substr(0, from.size()), from)) {
            return false;
        }
        out = to + word.substr(from.size());
        return true;
    }
    if (rule.kind == Replacing::Kind::kTrailing) {
        if (word.size() < from.size() ||
            !SameText(std::string_view(word).substr(word.size() - from.size()), from)) {
            return false;
        }
        out = word.substr(0, word.size() - from.size()) + to;
        return true;
    }
    std::size_t at = FindText(word, from, 0);
    if (at == std::string_view::npos) {
        return false;
    }
    out.clear();
    std::size_t done = 0;
    // Each search resumes after the previous match, so matches never overlap: replacing :A: with B
    // in ':A::A:X' finds 0, then 3, giving 'BBX'.
    while (at != std::string_view::npos) {
        out.append(word, done, at - done);
        out += to;
        done = at + from.size();
        at = FindText(word, from, done);
    }
    out.append(word, done);
    return true;
}

}  // namespace

bool ApplyReplacing(const std::vector<Token>& tokens, const std::vector<Replacing>& rules,
                    std::size_t limit, std::vector<Token>& out) {
    std::size_t i = 0;
    while (i < tokens.size()) {
        // Checked before each step, so the output stops growing soon after it passes limit instead
        // of expanding fully.
        if (out.size() > limit) {
            return false;
        }
        bool replaced = false;
        for (const Replacing& rule : rules) {
            // A whole-token rule that is not a tag must match a run of tokens here. Tags and
            // LEADING or TRAILING rules fall through to the word-level rewrite below.
            if (rule.kind == Replacing::Kind::kWhole && !IsTag(rule)) {
                if (!MatchesAt(tokens, i, rule.from)) {
                    continue;
                }
                for (const Token& put : rule.to) {
                    // Every inserted token takes the place of the first matched token, so messages
                    // point into the member, and it is flagged so that later rules skip it.
                    out.push_back({put.text, tokens[i].place, put.kind, true});
                }
                // With an empty to, nothing is pushed and the matched tokens simply vanish.
                i += rule.from.size();
                replaced = true;
                break;
            }
            std::string word;
            if (tokens[i].kind == TokenKind::kWord && !tokens[i].replaced &&
                ReplaceInWord(rule, tokens[i].text, word)) {
                // A word reduced to nothing is dropped rather than kept as an empty token.
                if (!word.empty()) {
                    out.push_back(
                        {.text = std::move(word), .place = tokens[i].place, .replaced = true});
                }
                ++i;
                replaced = true;
                break;
            }
        }
        if (!replaced) {
            out.push_back(tokens[i]);
            ++i;
        }
    }
    // The last step may push past limit with no further check inside the loop, so the final size
    // is tested again.
    return out.size() <= limit;
}

bool CheckPartialRule(const Replacing& rule, std::string& why) {
    // Whole-token rules accept any token runs, so only partial rules are restricted.
    if (rule.kind == Replacing::Kind::kWhole && !IsTag(rule)) {
        return true;
    }
    if (rule.from.size() != 1 || rule.from[0].kind != TokenKind::kWord) {
        why = "LEADING and TRAILING replace one word";
        return false;
    }
    if (rule.to.size() > 1 || (rule.to.size() == 1 && rule.to[0].kind != TokenKind::kWord)) {
        why = "the text put in part of a word is one word or none";
        return false;
    }
    return true;
}

bool ReadReplaceOption(std::string_view option, Replacing& rule, std::string& why) {
    const std::size_t equals = option.find('=');
    if (equals == std::string_view::npos) {
        why = "--replace takes FROM=TO";
        return false;
    }
    // Each side is read as free-format source, so literals and words tokenize as in a copybook,
    // and an unclosed literal fails either read.
    const auto read = [](std::string_view text, std::vector<Token>& tokens) {
        const SourceLines lines = ReadSourceLines(text, SourceFormat::kFree);
        const Tokens read = Tokenize(lines.lines);
        tokens = read.tokens;
        return read.ok && lines.ok;
    };
    rule = Replacing{};
    if (!read(option.substr(0, equals), rule.from) || !read(option.substr(equals + 1), rule.to)) {
        why = "--replace " + std::string(option) + ": a literal is not closed";
        return false;
    }
    if (rule.from.empty()) {
        why = "--replace " + std::string(option) + ": nothing to replace before '='";
        return false;
    }
    for (const std::vector<Token>* side : {&rule.from, &rule.to}) {
        for (const Token& token : *side) {
            // The == delimiters of REPLACING are not part of the option syntax, so a side holding
            // == is rejected.
            if (token.kind == TokenKind::kWord && token.text == "==") {
                why = "--replace " + std::string(option) + ": write the text without ==";
                return false;
            }
        }
    }
    if (!CheckPartialRule(rule, why)) {
        why = "--replace " + std::string(option) + ": " + why;
        return false;
    }
    return true;
}

}  // namespace tavrel::records
