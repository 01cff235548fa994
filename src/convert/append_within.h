#pragma once

#include <cstddef>
#include <string>

namespace tavrel::convert {

// Appends what write(char* to) writes at room made in out for at most bound characters: write
// returns where it ended, or nullptr to leave out as it was. One growth of the string, and the
// writer stores characters without a check each.
template <class Writer>
void AppendWithin(std::string& out, std::size_t bound, Writer write) {
    const std::size_t start = out.size();
    out.resize(start + bound);
    char* const end = write(out.data() + start);
    out.resize(end == nullptr ? start : static_cast<std::size_t>(end - out.data()));
}

}  // namespace tavrel::convert
