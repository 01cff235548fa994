#include "cli/fast_read.h"

#include <cstdint>

#include "convert/decimal.h"
#include "convert/hex_digits.h"

using namespace tavrel::convert;

namespace tavrel::cli {

namespace {

// Nineteen digits never overflow 64 bits; longer inputs take the strict reader's limit checks.
constexpr std::size_t kPlainDecimalDigits = 19;
constexpr std::size_t kMostHexDigits = 16;

// The marks the strict reader passes over between hexadecimal digits, so that a line of
// --only hex ("00000000 0012345D") reads back on the quick way too.
bool IsHexSeparator(char c) {
    return c == ' ' || c == '.' || c == '_' || c == '\'';
}

// Where the digits begin after the separators before a 0x and the 0x itself; npos when the
// input has no 0x there.
std::size_t AfterHexPrefix(std::string_view input) {
    std::size_t i = 0;
    while (i < input.size() && IsHexSeparator(input[i])) {
        ++i;
    }
    if (i + 1 < input.size() && input[i] == '0' && (input[i + 1] == 'x' || input[i + 1] == 'X')) {
        return i + 2;
    }
    return std::string_view::npos;
}

bool ReadDecimal(std::string_view digits, std::uint64_t& value) {
    if (digits.empty() || digits.size() > kPlainDecimalDigits) {
        return false;
    }
    std::uint64_t n = 0;
    for (const char c : digits) {
        const auto digit = static_cast<unsigned>(c - '0');
        if (digit > 9) {
            return false;
        }
        n = n * 10 + digit;
    }
    value = n;
    return true;
}

// The value of eight hexadecimal digits; false when any of them is something else.
bool ReadEightHex(const char* text, std::uint64_t& value) {
    unsigned seen = 0;
    std::uint64_t n = 0;
    for (std::size_t k = 0; k < 8; ++k) {
        const unsigned digit = kDigitValues[static_cast<unsigned char>(text[k])];
        // Every value that is no hexadecimal digit has a bit above the low four.
        seen |= digit;
        n = (n << 4) | digit;
    }
    value = n;
    return seen < 16;
}

bool ReadHex(std::string_view text, std::uint64_t& value) {
    std::uint64_t n = 0;
    std::size_t count = 0;
    // Runs of eight digits are read at once where they fit: the lines --only hex writes are two
    // such runs, which would otherwise cost a branch or two for each digit. After a run that
    // held something else, the digits go one at a time to the next separator.
    bool tryRun = true;
    std::size_t i = 0;
    while (i < text.size()) {
        if (tryRun && text.size() - i >= 8 && count + 8 <= kMostHexDigits &&
            kDigitValues[static_cast<unsigned char>(text[i])] < 16) {
            std::uint64_t run = 0;
            if (ReadEightHex(text.data() + i, run)) {
                n = (n << 32) | run;
                count += 8;
                i += 8;
                continue;
            }
            tryRun = false;
        }
        const char c = text[i++];
        const unsigned digit = kDigitValues[static_cast<unsigned char>(c)];
        if (digit > 15) {
            if (IsHexSeparator(c)) {
                tryRun = true;
                continue;
            }
            return false;
        }
        if (count == kMostHexDigits) {
            return false;
        }
        ++count;
        n = (n << 4) | digit;
    }
    value = n;
    return count != 0;
}

}  // namespace

bool ReadPlain(std::string_view input, Notation from, DecSign sign, DecMode mode,
               ReadResult& result) {
    if (sign < DecSign::kUnsigned || sign > DecSign::kMinus || mode < DecMode::kBinary ||
        mode > DecMode::kComp3) {
        return false;
    }
    std::uint64_t value = 0;
    bool read = false;
    const std::size_t digits = AfterHexPrefix(input);
    if (from == Notation::kHex || (from == Notation::kAuto && digits != std::string_view::npos)) {
        read = ReadHex(digits == std::string_view::npos ? input : input.substr(digits), value);
    } else if (from == Notation::kAuto || from == Notation::kDec) {
        // A signed selection or a decimal mode encodes the number; those take the strict way.
        read = sign == DecSign::kUnsigned && mode == DecMode::kBinary && ReadDecimal(input, value);
    }
    if (!read) {
        return false;
    }
    result.ok = true;
    result.value = value;
    result.sign = sign;
    result.mode = mode;
    result.column = 0;
    result.why.clear();
    return true;
}

}  // namespace tavrel::cli
