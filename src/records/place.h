#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Where something stands in a copybook, and why a copybook is refused there: the one shape of a
// place that the stages from source lines to entries share.
namespace tavrel::records {

// 32 bits each, as a copybook is at most 16 MiB and a tab widens a byte to at most 8 columns:
// a copybook's tokens and entries each carry places, and smaller ones touch fewer pages.
struct Place {
    std::uint32_t line = 0;    // 1-based
    std::uint32_t column = 0;  // 1-based, counted after tabs are expanded
    // Which text read it is in: an index into the names a copybook read returns (0 is the first
    // copybook given), so that a member's line is never taken for the copybook's.
    std::uint32_t file = 0;
};

// Printed as FILE:LINE:COLUMN: reason.
struct CopybookError {
    Place place;
    std::string reason;
};

enum class SourceFormat : std::uint8_t {
    kFixed,  // sequence area 1-6, indicator 7, code 8-72
    kFree,
};

}  // namespace tavrel::records
