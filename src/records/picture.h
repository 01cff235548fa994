#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "convert/field_spec.h"

// PICTURE character strings: what kind of field a picture describes, its digits, scale and the
// bytes it takes.
namespace tavrel::records {

enum class PictureCategory : std::uint8_t {
    kAlphanumeric,  // X, A (with 9, B, 0, / beside them)
    kNumeric,       // 9, S, V, P
    kEdited,        // numeric-edited: Z * , . B 0 / + - CR DB $ beside the digits
    kNational,      // N: a character of two bytes
    kDbcs,          // G: a double-byte character
};

// What a picture says.
struct Picture {
    PictureCategory category = PictureCategory::kAlphanumeric;
    std::size_t length = 0;   // bytes its symbols take (S, V and P take none)
    std::uint8_t digits = 0;  // digit positions stored (numeric and edited)
    int scale = 0;            // decimal places of the value; negative for P at the right
    bool hasS = false;        // an S (numeric, or before an edited picture)
    bool editSign = false;    // an edited picture shows its sign: + - CR DB
    // Edited pictures only: the symbols as written, upper case, with their repeat counts (equal
    // symbols in a row make one run): what the edited-field reader and writer and --layout take.
    std::vector<convert::PictureRun> runs;
};

struct PictureResult {
    Picture picture;
    bool ok = false;
    std::size_t place = 0;  // when !ok: the 0-based offset in the text at fault
    std::string reason;
};

// The largest repeat count or alphanumeric length read: a record is refused beyond 64 MiB.
inline constexpr std::size_t kMaxPictureLength = std::size_t{64} << 20;
// The longest edited picture read, after expansion.
inline constexpr std::size_t kMaxEditedLength = 255;
// The most digits a numeric field holds.
inline constexpr int kMaxDigits = 38;

// Reads a picture string as written after PIC ("S9(7)V99", "Z(6)9.99-", "X(10)").
PictureResult ReadPicture(std::string_view text);

}  // namespace tavrel::records
