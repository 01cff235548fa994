#pragma once

#include <cstdint>
#include <string_view>

namespace tavrel::records {

// The count a text says when it is decimal digits only (no sign, no spaces), at most 19 of them,
// and the number is at most limit; value is left undefined when it is not.
bool ReadCount(std::string_view text, std::uint64_t limit, std::uint64_t& value);

}  // namespace tavrel::records
