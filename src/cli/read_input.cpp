#include "cli/read_input.h"

#include <algorithm>

#include "cli/digit_scan.h"
#include "cli/read_bytes.h"
#include "cli/read_decimal.h"
#include "cli/read_radix.h"
#include "cli/read_views.h"
#include "convert/utf8.h"

using namespace tavrel::convert;

namespace tavrel::cli {

namespace {

// What stands around a number and is no part of it. A tab or a byte-order mark only reaches the
// readers cut off, so their messages stay what they were for spaces.
bool IsEdge(char c) {
    return c == ' ' || c == '\t';
}

Notation AutoNotation(std::string_view input) {
    if (SkipPrefix(input, "xX") != 0) {
        return Notation::kHex;
    }
    if (SkipPrefix(input, "bB") != 0) {
        return Notation::kBin;
    }
    if (SkipPrefix(input, "oO") != 0) {
        return Notation::kOct;
    }
    return Notation::kDec;
}

// The reading of the input as it reaches the reader of its notation; columns in bytes.
ReadResult ReadAs(std::string_view input, const tavrel::cli::Reading& reading) {
    using namespace tavrel::cli;
    const Notation from = reading.from == Notation::kAuto ? AutoNotation(input) : reading.from;
    ReadResult result;
    switch (from) {
        case Notation::kBin:
            result = ReadRadix(input, 2);
            break;
        case Notation::kOct:
            result = ReadRadix(input, 8);
            break;
        case Notation::kHex:
            result = ReadRadix(input, 16);
            break;
        case Notation::kOctBytes:
            result = ReadOctBytes(input);
            break;
        case Notation::kBytes:
            result = ReadBytes(input, reading.endian);
            break;
        case Notation::kDec:
            return ReadDec(input, reading.sign, reading.mode, reading.grouping);
        case Notation::kAnsi:
        case Notation::kOem:
        case Notation::kEbcdic:
            return ReadView(input, from, reading.sign, reading.pages);
        default:
            return ReadNumberField(input, from, reading.grouping);
    }
    result.sign = reading.sign;
    result.mode = reading.mode;
    return result;
}

}  // namespace

std::size_t CharacterColumn(std::string_view input, std::size_t byteColumn) {
    if (byteColumn == 0) {
        return 0;
    }
    std::size_t chars = 0;
    const std::size_t end = std::min(byteColumn - 1, input.size());
    for (std::size_t i = 0; i < end; ++chars) {
        char32_t c = 0;
        i += std::max<std::size_t>(DecodeUtf8(input, i, c), 1);
    }
    return chars + 1 + (byteColumn - 1 - end);
}

ReadResult ReadInput(std::string_view input, Notation from, DecSign sign, DecMode mode) {
    tavrel::cli::Reading reading;
    reading.from = from;
    reading.sign = sign;
    reading.mode = mode;
    return ReadInput(input, reading);
}

ReadResult ReadInput(std::string_view input, const tavrel::cli::Reading& reading) {
    if (reading.sign < DecSign::kUnsigned || reading.sign > DecSign::kMinus ||
        reading.mode < DecMode::kBinary || reading.mode > DecMode::kComp3) {
        return Fail(0, "unknown sign or mode");
    }
    if (input.size() > kLongestInput) {
        return Fail(CharacterColumn(input, kLongestInput + 1),
                    "too long: more than " + std::to_string(kLongestInput) + " bytes");
    }
    // A byte-order mark first and tabs around a number are skipped like spaces; a character
    // view keeps every character it is given.
    std::string_view text = input;
    if (!IsCharView(reading.from)) {
        std::size_t begin = text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
        std::size_t end = text.size();
        while (begin < end && IsEdge(text[begin])) {
            ++begin;
        }
        while (end > begin && IsEdge(text[end - 1])) {
            --end;
        }
        if (text.substr(0, begin).find_first_not_of(' ') != std::string_view::npos ||
            text.substr(end).find('\t') != std::string_view::npos) {
            text = text.substr(begin, end - begin);
        }
    }
    ReadResult result = ReadAs(text, reading);
    if (!result.ok && result.column > 0) {
        const auto offset = static_cast<std::size_t>(text.data() - input.data());
        result.column = CharacterColumn(input, result.column + offset);
    }
    return result;
}

}  // namespace tavrel::cli
