#include "cli/read_bytes.h"

#include <cstdint>

#include "cli/digit_scan.h"
#include "convert/hex_digits.h"
#include "convert/utf8.h"

using namespace tavrel::convert;

namespace tavrel::cli {

ReadResult ReadByteString(std::string_view text, std::size_t most, std::string& bytes,
                          std::vector<std::size_t>* columns) {
    bytes.clear();
    if (columns != nullptr) {
        columns->clear();
    }
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && text[begin] == ' ') {
        ++begin;
    }
    while (end > begin && text[end - 1] == ' ') {
        --end;
    }
    // As --from hex takes it: "0x12345D" is the bytes 12 34 5D.
    if (end - begin > 2 && text[begin] == '0' && (text[begin + 1] | 0x20) == 'x') {
        begin += 2;
    }
    char separator = 0;
    std::size_t openColon = 0;
    for (std::size_t i = begin; i < end;) {
        const char c = text[i];
        if (c == ' ' || c == ':') {
            if (separator != 0 && c != separator) {
                return Fail(i + 1, "both ' ' and ':' separate bytes: one kind only");
            }
            separator = c;
            if (c == ':') {
                if (bytes.empty() || openColon != 0) {
                    return Fail(i + 1, "':' stands only between two bytes");
                }
                openColon = i + 1;
            }
            ++i;
            continue;
        }
        if (!IsHexDigit(c)) {
            return Fail(i + 1, CharacterAt(text, i) + " is no hexadecimal digit");
        }
        if (i + 1 == end || !IsHexDigit(text[i + 1])) {
            if (i + 1 < end && text[i + 1] != ' ' && text[i + 1] != ':') {
                return Fail(i + 2, CharacterAt(text, i + 1) + " is no hexadecimal digit");
            }
            return Fail(i + 1, "a lone hexadecimal digit: a byte is two");
        }
        if (bytes.size() == most) {
            return Fail(i + 1, "more than " + std::to_string(most) + " bytes");
        }
        bytes.push_back(
            static_cast<char>(convert::DigitValue(c) * 16 + convert::DigitValue(text[i + 1])));
        if (columns != nullptr) {
            columns->push_back(i + 1);
        }
        openColon = 0;
        i += 2;
    }
    if (openColon != 0) {
        return Fail(openColon, "':' stands only between two bytes");
    }
    if (bytes.empty()) {
        return Fail(end + 1, "no bytes");
    }
    return Done(0, DecSign::kUnsigned, DecMode::kBinary);
}

ReadResult ReadBytes(std::string_view text, Endian endian) {
    std::string bytes;
    ReadResult result = ReadByteString(text, 8, bytes, nullptr);
    if (!result.ok) {
        return result;
    }
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[i]));
        value = endian == Endian::kBig ? value << 8 | byte : value | byte << (8 * i);
    }
    return Done(value, DecSign::kUnsigned, DecMode::kBinary);
}

}  // namespace tavrel::cli
