#include "cli/read_radix.h"

#include <algorithm>
#include <array>

#include "cli/digit_scan.h"
#include "convert/digit_filter.h"
#include "convert/numeric_groups.h"
#include "convert/overflow_texts.h"
#include "convert/padding.h"
#include "convert/utf8.h"

using namespace tavrel::convert;

namespace tavrel::cli {

namespace {

// The digits cut into fields from the right end, as typing them into the group would fill it:
// index 0 is the lowest field, top the width of the last one (at most 8); the digits fit.
template <std::size_t N>
std::array<CString, N> SplitFields(std::string_view digits, std::size_t width, std::size_t top) {
    std::array<CString, N> fields;
    std::size_t end = digits.size();
    for (std::size_t n = 0; n < N; ++n) {
        const std::size_t w = n + 1 == N ? top : width;
        const std::size_t take = std::min(w, end);
        fields[n] = Padded(kPad8, w, digits.substr(end - take, take));
        end -= take;
    }
    return fields;
}

// The prefix letters and the most digits of each radix.
std::string_view PrefixLetters(int radix) {
    return radix == 2 ? "bB" : radix == 8 ? "oO" : "xX";
}

std::size_t MostDigits(int radix) {
    return radix == 2 ? 64 : radix == 8 ? 22 : 16;
}

}  // namespace

ReadResult ReadRadix(std::string_view text, int radix) {
    DigitScan scan;
    ReadResult scanned =
        ScanDigits(text, SkipPrefix(text, PrefixLetters(radix)), radix, MostDigits(radix), scan);
    if (!scanned.ok) {
        return scanned;
    }
    switch (radix) {
        case 2:
            return Done(BinValue(SplitFields<8>(scan.Digits(), 8, 8)), DecSign::kUnsigned,
                        DecMode::kBinary);
        case 16:
            return Done(HexValue(SplitFields<2>(scan.Digits(), 8, 8)), DecSign::kUnsigned,
                        DecMode::kBinary);
        default: {
            std::array<CString, 3> fields = SplitFields<3>(scan.Digits(), 8, 6);
            // The dialog would make the top digit a 1.
            if (CorrectOctTop(fields[2])) {
                return Fail(scan.columns[0], std::string(kOctal64Limit));
            }
            return Done(OctValue(fields), DecSign::kUnsigned, DecMode::kBinary);
        }
    }
}

ReadResult ReadOctBytes(std::string_view text) {
    // Groups in the order written: the last one is byte 0.
    std::array<CString, 8> groups;
    std::array<std::size_t, 8> columns{};
    std::size_t count = 0;
    bool inGroup = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (IsSeparator(c)) {
            inGroup = false;
            continue;
        }
        if (!IsDigitOf(c, 8)) {
            return Fail(i + 1, CharacterAt(text, i) + " is no octal digit");
        }
        if (!inGroup) {
            if (count == groups.size()) {
                return Fail(i + 1, "more than 8 octal bytes");
            }
            columns[count] = i + 1;
            ++count;
            inGroup = true;
        }
        CString& group = groups[count - 1];
        if (group.size() == 3) {
            return Fail(i + 1, "more than 3 octal digits in one byte");
        }
        group += c;
    }
    if (count == 0) {
        return Fail(text.size() + 1, "no octal digits");
    }
    std::array<CString, 8> fields;
    for (std::size_t n = 0; n < count; ++n) {
        CString& field = fields[n];
        field = groups[count - 1 - n];
        CString corrected = field;
        // The dialog would make the first digit a 3.
        if (CorrectOctByte(corrected)) {
            return Fail(columns[count - 1 - n], std::string(kOctal8Limit));
        }
    }
    return Done(OctBytesValue(fields), DecSign::kUnsigned, DecMode::kBinary);
}

}  // namespace tavrel::cli
