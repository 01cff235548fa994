#include "records/picture.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string_view>
#include <vector>

#include "records/count_text.h"

namespace tavrel::records {
namespace {

constexpr char kCredit = 'C';  // CR
constexpr char kDebit = 'D';   // DB

// A symbol with its repeat count; consecutive equal symbols make one run.
struct Run {
    char symbol = 0;
    std::size_t count = 0;
    std::size_t place = 0;
};

char Upper(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

bool In(char c, std::string_view set) {
    return set.find(c) != std::string_view::npos;
}

std::string Named(char symbol) {
    if (symbol == kCredit) {
        return "CR";
    }
    if (symbol == kDebit) {
        return "DB";
    }
    return std::string(1, symbol);
}

PictureResult Fail(std::size_t place, std::string reason) {
    PictureResult result;
    result.place = place;
    result.reason = std::move(reason);
    return result;
}

// The symbols and repeat counts of the text, or why they are none.
PictureResult ReadRuns(std::string_view text, std::vector<Run>& runs) {
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t place = i;
        const char c = Upper(text[i]);
        char symbol = c;
        if (c == 'C' && i + 1 < text.size() && Upper(text[i + 1]) == 'R') {
            symbol = kCredit;
            i += 2;
        } else if (c == 'D' && i + 1 < text.size() && Upper(text[i + 1]) == 'B') {
            symbol = kDebit;
            i += 2;
        } else if (In(c, "9XASVPZ*,.B0/+-$NG")) {
            ++i;
        } else {
            const auto u = static_cast<unsigned char>(text[i]);
            return Fail(place, u > 0x20 && u < 0x7F
                                   ? std::string("'") + text[i] + "' is no picture symbol read here"
                                   : std::string("a byte that is no picture symbol"));
        }
        std::size_t count = 1;
        if (i < text.size() && text[i] == '(') {
            if (symbol == kCredit || symbol == kDebit) {
                return Fail(i, Named(symbol) + " takes no repeat count");
            }
            std::size_t j = i + 1;
            while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) {
                ++j;
            }
            std::string_view digits = text.substr(i + 1, j - i - 1);
            // Leading zeros say nothing of the count, however many there are.
            digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size()));
            std::uint64_t read = 0;
            if (j > i + 1 && !digits.empty() && !ReadCount(digits, kMaxPictureLength, read)) {
                return Fail(i + 1, "the repeat count is over 64 MiB");
            }
            count = static_cast<std::size_t>(read);
            if (j == i + 1 || j >= text.size() || text[j] != ')') {
                return Fail(i, "a repeat count is written as (n)");
            }
            if (count == 0) {
                return Fail(i + 1, "a repeat count of 0");
            }
            i = j + 1;
        }
        if (!runs.empty() && runs.back().symbol == symbol) {
            runs.back().count += count;  // at most text.size() runs of 64 MiB: no overflow
        } else {
            runs.push_back({symbol, count, place});
        }
    }
    if (runs.empty()) {
        return Fail(0, "an empty picture");
    }
    PictureResult ok;
    ok.ok = true;
    return ok;
}

PictureResult ReadAlphanumeric(const std::vector<Run>& runs) {
    PictureResult result;
    for (const Run& run : runs) {
        if (!In(run.symbol, "XA9B0/")) {
            return Fail(run.place, Named(run.symbol) + " cannot stand beside X or A");
        }
        result.picture.length += run.count;
        if (result.picture.length > kMaxPictureLength) {
            return Fail(run.place, "the field is longer than 64 MiB");
        }
    }
    result.picture.category = PictureCategory::kAlphanumeric;
    result.ok = true;
    return result;
}

// S first; then 9s with one V, and P scaling positions at either end of the 9s.
PictureResult ReadNumeric(const std::vector<Run>& runs) {
    PictureResult result;
    Picture& picture = result.picture;
    picture.category = PictureCategory::kNumeric;
    std::string shape;
    std::size_t nines = 0;
    std::size_t ps = 0;
    std::size_t afterV = 0;
    bool seenV = false;
    std::size_t firstP = 0;
    for (std::size_t k = 0; k < runs.size(); ++k) {
        const Run& run = runs[k];
        if (run.symbol == 'S') {
            if (k != 0 || run.count != 1) {
                return Fail(run.place, "S stands once, first in the picture");
            }
            picture.hasS = true;
            continue;
        }
        if (run.symbol == 'V') {
            if (seenV || run.count != 1) {
                return Fail(run.place, "a picture has one V at most");
            }
            seenV = true;
        } else if (run.symbol == '9') {
            nines += run.count;
            afterV += seenV ? run.count : 0;
        } else {
            firstP = ps == 0 ? run.place : firstP;
            ps += run.count;
        }
        shape.push_back(run.symbol);
    }
    if (nines == 0) {
        return Fail(0, "a numeric picture with no 9");
    }
    if (nines + ps > static_cast<std::size_t>(kMaxDigits)) {
        return Fail(0, "more than 38 digits");
    }
    if (shape == "9" || shape == "9V" || shape == "V9" || shape == "9V9") {
        picture.scale = static_cast<int>(afterV);
    } else if (shape == "P9" || shape == "VP9") {
        picture.scale = static_cast<int>(ps + nines);
    } else if (shape == "9P" || shape == "9PV") {
        picture.scale = -static_cast<int>(ps);
    } else {
        return Fail(ps > 0 ? firstP : 0, "P stands at one end of the 9s, with V outside it");
    }
    picture.digits = static_cast<std::uint8_t>(nines);
    picture.length = nines;
    result.ok = true;
    return result;
}

// Digit positions (9 Z *, and all but the first symbol of a floating + - $ string), one point,
// a sign at either end (+ - at the start, + - CR DB at the end) or an S before all.
PictureResult ReadEdited(const std::vector<Run>& runs) {
    PictureResult result;
    Picture& picture = result.picture;
    picture.category = PictureCategory::kEdited;
    std::size_t first = 0;
    if (runs[0].symbol == 'S') {
        if (runs[0].count != 1) {
            return Fail(runs[0].place, "S stands once, first in the picture");
        }
        picture.hasS = true;
        first = 1;
    }
    const std::size_t last = runs.size() - 1;
    std::size_t start = first;
    std::size_t fixedSign = runs.size();  // a sign before a floating $: +$$$9
    if (start + 1 < runs.size() && (runs[start].symbol == '+' || runs[start].symbol == '-') &&
        runs[start].count == 1 && runs[start + 1].symbol == '$') {
        fixedSign = start++;
    }
    // The floating string: + - or $ repeated at the start, insertion characters between them.
    char floatSymbol = 0;
    std::size_t floatEnd = start;
    std::size_t floatCount = 0;
    if (In(runs[start].symbol, "+-$")) {
        floatSymbol = runs[start].symbol;
        for (std::size_t k = start;
             k < runs.size() && (runs[k].symbol == floatSymbol || In(runs[k].symbol, ",B0/"));
             ++k) {
            if (runs[k].symbol == floatSymbol) {
                floatCount += runs[k].count;
                floatEnd = k + 1;
            }
        }
    }
    const std::size_t floating = floatCount > 1 ? floatCount - 1 : 0;
    std::size_t digits = 0;
    bool seenPoint = false;
    bool seenZ = false;
    bool seenStar = false;
    std::size_t length = 0;
    for (std::size_t k = first; k < runs.size(); ++k) {
        const Run& run = runs[k];
        const char s = run.symbol;
        if (s == 'S') {
            return Fail(run.place, "S stands once, first in the picture");
        }
        if (s == 'P') {
            return Fail(run.place, "P in an edited picture is not read");
        }
        const bool floatingHere = k >= start && k < floatEnd && s == floatSymbol;
        if (s == '+' || s == '-' || s == kCredit || s == kDebit) {
            const bool leading = k == fixedSign || floatingHere;
            const bool trailing = k == last && k > first && run.count == 1;
            if (!leading && !trailing) {
                return Fail(run.place, "a sign symbol stands once at either end of the picture");
            }
            if ((picture.editSign && !(floatingHere && k > start)) || picture.hasS) {
                return Fail(run.place, "a picture has one sign");
            }
            picture.editSign = true;
        } else if (s == '$') {
            if (!floatingHere) {
                return Fail(run.place, "$ stands at the start of the picture");
            }
        } else if (s == '.' || s == 'V') {
            if (seenPoint || run.count != 1) {
                return Fail(run.place, "a picture has one decimal point (. or V)");
            }
            seenPoint = true;
        } else if (s == '9' || s == 'Z' || s == '*') {
            seenZ = seenZ || s == 'Z';
            seenStar = seenStar || s == '*';
            if (seenZ && seenStar) {
                return Fail(run.place, "Z and * do not stand in one picture");
            }
            digits += run.count;
            picture.scale += seenPoint ? static_cast<int>(run.count) : 0;
        }
        if (s != 'V') {
            length += (s == kCredit || s == kDebit) ? 2 : run.count;
        }
        if (length > kMaxEditedLength) {
            return Fail(run.place, "an edited picture is longer than 255 characters");
        }
    }
    digits += floating;
    if (digits == 0) {
        return Fail(0, "an edited picture with no digit position");
    }
    if (digits > static_cast<std::size_t>(kMaxDigits)) {
        return Fail(0, "more than 38 digits");
    }
    for (const Run& run : runs) {
        picture.runs.push_back({run.symbol, static_cast<std::uint32_t>(run.count)});
    }
    picture.digits = static_cast<std::uint8_t>(digits);
    picture.length = length;
    result.ok = true;
    return result;
}

// N or G alone: two bytes a character.
PictureResult ReadDoubleByte(const std::vector<Run>& runs) {
    PictureResult result;
    const char symbol = runs[0].symbol;
    for (const Run& run : runs) {
        if (run.symbol != symbol) {
            return Fail(run.place, Named(run.symbol) + " cannot stand beside " + Named(symbol));
        }
        result.picture.length = 2 * run.count;
    }
    if (result.picture.length > kMaxPictureLength) {
        return Fail(0, "the field is longer than 64 MiB");
    }
    result.picture.category = symbol == 'N' ? PictureCategory::kNational : PictureCategory::kDbcs;
    result.ok = true;
    return result;
}

}  // namespace

PictureResult ReadPicture(std::string_view text) {
    std::vector<Run> runs;
    runs.reserve(text.size());  // at most a run a byte: one allocation, not one for each growth
    PictureResult read = ReadRuns(text, runs);
    if (!read.ok) {
        return read;
    }
    bool alphanumeric = false;
    bool numeric = true;
    for (const Run& run : runs) {
        if (run.symbol == 'N' || run.symbol == 'G') {
            return ReadDoubleByte(runs);
        }
    }
    for (const Run& run : runs) {
        alphanumeric = alphanumeric || run.symbol == 'X' || run.symbol == 'A';
        numeric = numeric && In(run.symbol, "9SVP");
    }
    if (alphanumeric) {
        return ReadAlphanumeric(runs);
    }
    if (numeric) {
        return ReadNumeric(runs);
    }
    return ReadEdited(runs);
}

}  // namespace tavrel::records
