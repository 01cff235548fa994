#include "cli/read_decimal.h"

#include <algorithm>

#include "cli/digit_scan.h"
#include "convert/decimal.h"
#include "convert/decimal_fields.h"
#include "convert/overflow_texts.h"

using namespace tavrel::convert;

namespace tavrel::cli {

namespace {

// Digits each decimal mode keeps, the lowest ones; Binary keeps all 20.
constexpr std::size_t kModeDigits[] = {20, 8, 8, 13};

// What groups a decimal number's digits by three under --grouping; CheckGroups keeps it there.
bool IsGroupMark(char c) {
    return c == '.' || c == ',';
}

// '.' and ',' stand only between groups of digits, every group after one of them exactly three
// digits long and the one before the first at most three, so that a fraction (3.14, 1,5) is never
// read as an integer; one number uses one of the two. Without grouping they stand nowhere. Stops
// quietly at any other character, which the digit scan names.
ReadResult CheckGroups(std::string_view text, std::size_t start, bool grouping) {
    constexpr std::string_view kWhy = "not an integer: '.' and ',' only group digits by three";
    constexpr std::string_view kUngrouped =
        "not an integer: use --grouping to read '.' or ',' as group marks";
    char mark = 0;
    std::size_t markColumn = 0;
    std::size_t run = 0;
    std::size_t digits = 0;
    for (std::size_t i = start; i <= text.size(); ++i) {
        const char c = i < text.size() ? text[i] : ' ';
        if (c >= '0' && c <= '9') {
            ++run;
            ++digits;
            continue;
        }
        if (!IsGroupMark(c) && !IsBlank(c)) {
            break;
        }
        if (IsGroupMark(c) && !grouping) {
            return Fail(i + 1, std::string(kUngrouped));
        }
        if (markColumn != 0 && run != 3) {
            return Fail(markColumn, std::string(kWhy));
        }
        if (IsGroupMark(c)) {
            // Only the number's first group may be shorter than three digits.
            const bool first = digits == run;
            if (run == 0 || run > 3 || (run < 3 && !first) || (mark != 0 && c != mark)) {
                return Fail(i + 1, std::string(kWhy));
            }
            mark = c;
            markColumn = i + 1;
        } else {
            markColumn = 0;
        }
        run = 0;
    }
    return Done(0, DecSign::kUnsigned, DecMode::kBinary);
}

// Blanks, then a sign if one is typed; returns where the digits begin.
std::size_t SkipToDigits(std::string_view text, bool& minus, bool& plus) {
    std::size_t start = 0;
    while (start < text.size() && IsBlank(text[start])) {
        ++start;
    }
    minus = start < text.size() && text[start] == '-';
    plus = start < text.size() && text[start] == '+';
    return minus || plus ? start + 1 : start;
}

// A decimal number's digits, its group marks checked.
ReadResult ScanDecimal(std::string_view text, std::size_t start, std::size_t max, bool grouping,
                       DigitScan& scan) {
    if (ReadResult groups = CheckGroups(text, start, grouping); !groups.ok) {
        return groups;
    }
    return ScanDigits(text, start, 10, max, scan);
}

}  // namespace

ReadResult ReadDec(std::string_view text, DecSign sign, DecMode mode, bool grouping) {
    bool minus = false;
    bool plus = false;
    std::size_t start = SkipToDigits(text, minus, plus);
    // A sign typed first selects it, as in the dialog's top decimal field.
    if (minus || plus) {
        CString first(text.substr(start - 1, 1));
        TakeTypedSign(first, sign);
    }
    DigitScan scan;
    ReadResult scanned = ScanDecimal(text, start, 20, grouping, scan);
    if (!scanned.ok) {
        return scanned;
    }
    // The decimal operations fill the 20 places, as the dialog's joined fields have them.
    const std::string_view digits = scan.Digits();
    if (DecOverflow(digits, sign)) {
        const auto limit = static_cast<std::size_t>(SignIndex(sign));
        return Fail(scan.columns[0], "above the limit of sign " + std::string(SignName(sign)) +
                                         ": " + std::string(kDecimalLimits[limit]));
    }
    const std::size_t keep = kModeDigits[static_cast<std::size_t>(ModeIndex(mode))];
    const std::size_t first = scan.Digits().find_first_not_of('0');
    if (first != std::string_view::npos && scan.count - first > keep) {
        return Fail(scan.columns[first],
                    "more than " + std::to_string(keep) + " significant digits: mode " +
                        std::string(ModeShownName(mode)) + " holds " + std::to_string(keep));
    }
    return Done(DecValue(digits, sign, mode), sign, mode);
}

ReadResult ReadNumberField(std::string_view text, Notation from, bool grouping) {
    bool minus = false;
    bool plus = false;
    const std::size_t start = SkipToDigits(text, minus, plus);
    DigitScan scan;
    ReadResult scanned = ScanDecimal(text, start, 64, grouping, scan);
    if (!scanned.ok) {
        return scanned;
    }
    const DecimalField field = *FieldOf(from);
    const FieldValue written = WriteField(field, minus, scan.Digits());
    if (!written.Ok()) {
        const std::size_t place = std::clamp<std::size_t>(written.place, 1, scan.count);
        return Fail(scan.columns[place - 1], FaultText(field, written.fault, written.place));
    }
    return Done(written.value, DecSign::kUnsigned, DecMode::kBinary);
}

}  // namespace tavrel::cli
