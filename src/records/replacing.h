#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "records/place.h"
#include "records/tokens.h"

// The REPLACING of COPY (and --replace): text of a member exchanged for other text before its
// entries are read.
namespace tavrel::records {

struct Replacing {
    enum class Kind : std::uint8_t {
        kWhole,     // the text words of `from` in a row, or a :TAG: anywhere inside a word
        kLeading,   // `from` (one word) at the start of a word
        kTrailing,  // `from` (one word) at the end of a word
    };
    Kind kind = Kind::kWhole;
    std::vector<Token> from;  // never empty
    std::vector<Token> to;    // at most one word for kLeading, kTrailing and a :TAG:
};

// The tokens with each text a rule matches replaced, in one pass from the start: the first rule
// that matches at a place wins, and text put in (here or by a REPLACING within) is not matched
// again. Words compare without
// regard to case. The tokens put in take the place of the text they replace, so that a message
// about them points into the member.
// False when the result would pass limit tokens.
bool ApplyReplacing(const std::vector<Token>& tokens, const std::vector<Replacing>& rules,
                    std::size_t limit, std::vector<Token>& out);

// A rule from `--replace FROM=TO`, as REPLACING ==FROM== BY ==TO== reads; false and why when the
// text is no such rule.
bool ReadReplaceOption(std::string_view option, Replacing& rule, std::string& why);

// Whether a rule of kLeading, kTrailing or :TAG: form is well made (one word in, at most one
// word out); why it is not otherwise.
bool CheckPartialRule(const Replacing& rule, std::string& why);

}  // namespace tavrel::records
