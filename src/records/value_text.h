#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Field values as the writers put them in a line: JSON strings, CSV cells and hex bytes. Each
// is written at a caller's room (the Write* forms, at most the bound's characters) or appended
// to a string.
namespace tavrel::records {

// The most characters WriteJsonText or WriteCsvText writes for a text of n bytes: an escape
// (\u0085) takes six for the one or two bytes of a control code, and a CSV cell its quotes.
constexpr std::size_t EscapedTextBound(std::size_t n) {
    return 6 * n + 2;
}

// UTF-8 text as the inside of a JSON string: the quote, the backslash, C0 codes, DEL and the C1
// codes escaped, everything else as it is. Returns the end.
char* WriteJsonText(char* to, std::string_view text);
void AppendJsonText(std::string& out, std::string_view text);

// UTF-8 text as one CSV cell (RFC 4180): quoted when it holds a comma or a quote, when it is
// empty (an empty unquoted cell is left for a null) or a lone `\.`; quotes doubled, and control
// codes but the tab escaped as JSON escapes them, so a row stays one line.
char* WriteCsvText(char* to, std::string_view text);
void AppendCsvText(std::string& out, std::string_view text);

// Bytes as upper-case hex digits, two a byte.
char* WriteHex(char* to, const std::uint8_t* bytes, std::size_t count);
void AppendHex(std::string& out, const std::uint8_t* bytes, std::size_t count);

}  // namespace tavrel::records
