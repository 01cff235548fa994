#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "records/place.h"

// A copybook's lines cut to their code areas, with the columns they came from.
namespace tavrel::records {

// The code of one source line: tabs expanded, comments and the sequence area left out.
struct SourceLine {
    Place place{0, 1};  // of code[0]
    // Into the text read, or into the lines' own copy of a line whose tabs were expanded.
    std::string_view code;
    bool continued = false;  // '-' in the indicator column: a literal goes on here
};

struct SourceLines {
    std::vector<SourceLine> lines;  // comment and blank lines left out
    bool ok = false;
    CopybookError error;  // when !ok
    // The lines whose tabs were expanded (a deque: the views into them stay where they are).
    std::deque<std::string> expanded;
};

// Cuts the text into code lines: fixed format keeps columns 8-72 and reads the indicator in
// column 7; free format keeps the whole line. file is the index the places carry. Most lines
// are views into text, which outlives them: a copybook's lines are not copied.
SourceLines ReadSourceLines(std::string_view text, SourceFormat format, std::uint32_t file = 0);

}  // namespace tavrel::records
