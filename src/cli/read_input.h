#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "cli/names.h"

// What reading one input gave: the value and the selections it leaves, or where and why it
// failed.
struct ReadResult {
    bool ok = false;
    std::uint64_t value = 0;
    int sign = 0;
    int mode = 0;
    // 1-based character of the input where it fails; 0 when no character is at fault.
    std::size_t column = 0;
    std::string why;
};

// Reads one input strictly: what the dialog would read after typing it into that group, and an
// error wherever the dialog would drop, correct, cut off or refuse something.
ReadResult ReadInput(std::string_view input, Notation from, int sign, int mode);

// One error line (with its line feed) naming the input, the standard-input line (0 for an
// argument), the column (none when it is 0) and the reason.
std::string ErrorLine(std::string_view input, std::size_t line, const ReadResult& result);
