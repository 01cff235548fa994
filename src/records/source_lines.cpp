#include "records/source_lines.h"

#include <algorithm>

#include "convert/hex_digits.h"

namespace tavrel::records {
namespace {

constexpr std::size_t kTabStop = 8;
constexpr std::uint32_t kIndicatorColumn = 7;
constexpr std::size_t kLastCodeColumn = 72;

// The line with each tab advanced to the next multiple of 8 columns; at most `limit` columns
// are kept, since nothing past them is read. Most lines hold no tab: they are kept as they are,
// the others expanded into a string of the lines' own.
std::string_view ExpandTabs(std::string_view line, std::size_t limit,
                            std::deque<std::string>& expanded) {
    if (line.find('\t') == std::string_view::npos) {
        return line.substr(0, std::min(limit, line.size()));
    }
    std::string& out = expanded.emplace_back();
    for (const char c : line) {
        if (out.size() >= limit) {
            break;
        }
        if (c == '\t') {
            out.append(kTabStop - out.size() % kTabStop, ' ');
        } else {
            out.push_back(c);
        }
    }
    if (out.size() > limit) {
        out.resize(limit);
    }
    return out;
}

// A character for a message: itself when printable, else its byte in hex.
std::string Shown(char c) {
    const auto u = static_cast<unsigned char>(c);
    if (u > 0x20 && u < 0x7F) {
        return std::string("'") + c + "'";
    }
    return std::string("byte 0x") + convert::kHexDigits[u >> 4] + convert::kHexDigits[u & 0xF];
}

bool IsBlank(std::string_view code) {
    return code.find_first_not_of(' ') == std::string_view::npos;
}

}  // namespace

SourceLines ReadSourceLines(std::string_view text, SourceFormat format, std::uint32_t file) {
    SourceLines result;
    std::uint32_t lineNumber = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view raw = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (!raw.empty() && raw.back() == '\r') {
            raw.remove_suffix(1);
        }
        SourceLine line;
        line.place.line = lineNumber;
        line.place.file = file;
        if (format == SourceFormat::kFree) {
            line.code = ExpandTabs(raw, std::string::npos, result.expanded);
            if (!IsBlank(line.code)) {
                result.lines.push_back(line);
            }
            continue;
        }
        const std::string_view expanded = ExpandTabs(raw, kLastCodeColumn, result.expanded);
        if (expanded.size() < kIndicatorColumn) {
            continue;  // the sequence area alone
        }
        const char indicator = expanded[kIndicatorColumn - 1];
        switch (indicator) {
            case '*':
            case '/':
            // Debug lines are compiled only WITH DEBUGGING MODE; a copybook's layout is read as
            // a compilation without it reads it.
            case 'D':
            case 'd':
                continue;
            case '-':
                line.continued = true;
                break;
            case ' ':
                break;
            default:
                result.error = {{lineNumber, kIndicatorColumn, file},
                                "column 7 holds " + Shown(indicator) +
                                    ", which is no indicator (space, *, /, D or -); is the "
                                    "copybook in free format?"};
                return result;
        }
        line.place.column = kIndicatorColumn + 1;
        line.code = expanded.substr(kIndicatorColumn);
        // Copybooks written a column to the right put their '*' in column 8; no entry begins
        // with '*', so such a line can only be a comment.
        const std::size_t first = line.code.find_first_not_of(' ');
        if (!line.continued && first != std::string::npos && line.code[first] == '*') {
            continue;
        }
        if (!IsBlank(line.code) || line.continued) {
            result.lines.push_back(line);
        }
    }
    result.ok = true;
    return result;
}

}  // namespace tavrel::records
