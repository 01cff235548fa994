#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "cli/names.h"
#include "cli/reading.h"
#include "convert/named_pages.h"

namespace tavrel::cli {

// What reading one input gave: the value and the selections it leaves, or where and why it
// failed.
struct ReadResult {
    bool ok = false;
    std::uint64_t value = 0;
    convert::DecSign sign = convert::DecSign::kUnsigned;
    convert::DecMode mode = convert::DecMode::kBinary;
    // 1-based character of the input where it fails; 0 when no character is at fault.
    std::size_t column = 0;
    std::string why;
};

// The longest input read, in bytes; a longer one is refused unread. The longest text any
// notation prints is 71 bytes (the binary group), so this leaves room for any spacing a person
// or a tool adds, and still bounds what a line costs to keep.
inline constexpr std::size_t kLongestInput = 4096;

// The 1-based character column of a 1-based byte column of input: what a person counts; a
// column past the end counts on as bytes, 0 stays 0.
std::size_t CharacterColumn(std::string_view input, std::size_t byteColumn);

// Reads one input as reading says; the character views use the code pages it names.
ReadResult ReadInput(std::string_view input, const tavrel::cli::Reading& reading);

// Reads one input strictly: what the dialog would read after typing it into that group, and an
// error wherever the dialog would drop, correct, cut off or refuse something.
ReadResult ReadInput(std::string_view input, Notation from, convert::DecSign sign,
                     convert::DecMode mode);

}  // namespace tavrel::cli
