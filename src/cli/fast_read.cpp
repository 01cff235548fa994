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

bool HasHexPrefix(std::string_view input) {
    return input.size() > 2 && input[0] == '0' && (input[1] == 'x' || input[1] == 'X');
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

bool ReadHex(std::string_view digits, std::uint64_t& value) {
    if (digits.empty() || digits.size() > kMostHexDigits) {
        return false;
    }
    std::uint64_t n = 0;
    for (const char c : digits) {
        const unsigned digit = tavrel::convert::DigitValue(c);
        if (digit > 15) {
            return false;
        }
        n = (n << 4) | digit;
    }
    value = n;
    return true;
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
    if (from == Notation::kHex || (from == Notation::kAuto && HasHexPrefix(input))) {
        read = ReadHex(HasHexPrefix(input) ? input.substr(2) : input, value);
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
