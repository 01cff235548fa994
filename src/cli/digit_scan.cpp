#include "cli/digit_scan.h"

#include "convert/digit_filter.h"
#include "convert/utf8.h"

using namespace tavrel::convert;

namespace tavrel::cli {

namespace {

bool IsSeparatorOf(char c, int radix) {
    // Group marks reach the scan only when --grouping let them through.
    return radix == 10 ? IsBlank(c) || c == '.' || c == ',' : IsSeparator(c);
}

}  // namespace

ReadResult Fail(std::size_t column, std::string why) {
    ReadResult result;
    result.column = column;
    result.why = std::move(why);
    return result;
}

ReadResult Done(std::uint64_t value, DecSign sign, DecMode mode) {
    ReadResult result;
    result.ok = true;
    result.value = value;
    result.sign = sign;
    result.mode = mode;
    return result;
}

bool IsSeparator(char c) {
    return c == ' ' || c == '.' || c == '_' || c == '\'';
}

bool IsBlank(char c) {
    return c == ' ' || c == '_' || c == '\'';
}

std::string_view RadixName(int radix) {
    switch (radix) {
        case 2:
            return "binary";
        case 8:
            return "octal";
        case 16:
            return "hexadecimal";
        default:
            return "decimal";
    }
}

ReadResult ScanDigits(std::string_view text, std::size_t start, int radix, std::size_t max,
                      DigitScan& scan) {
    for (std::size_t i = start; i < text.size(); ++i) {
        const char c = text[i];
        if (IsSeparatorOf(c, radix)) {
            continue;
        }
        if (!IsDigitOf(c, radix)) {
            return Fail(
                i + 1, CharacterAt(text, i) + " is no " + std::string(RadixName(radix)) + " digit");
        }
        if (scan.count == max) {
            return Fail(i + 1, "more than " + std::to_string(max) + " " +
                                   std::string(RadixName(radix)) + " digits");
        }
        scan.columns[scan.count] = i + 1;
        scan.digits[scan.count++] = c;
    }
    if (scan.count == 0) {
        std::string_view head = text.substr(0, start);
        while (!head.empty() && IsSeparatorOf(head.front(), radix)) {
            head.remove_prefix(1);
        }
        const std::string after = head.empty() ? "" : " after " + std::string(head);
        return Fail(text.size() + 1, "no " + std::string(RadixName(radix)) + " digits" + after);
    }
    return Done(0, DecSign::kUnsigned, DecMode::kBinary);
}

std::size_t SkipPrefix(std::string_view text, std::string_view letters) {
    std::size_t i = 0;
    while (i < text.size() && IsSeparator(text[i])) {
        ++i;
    }
    if (i + 1 < text.size() && text[i] == '0' && letters.find(text[i + 1]) != letters.npos) {
        return i + 2;
    }
    return 0;
}

}  // namespace tavrel::cli
