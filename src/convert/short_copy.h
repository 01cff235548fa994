#pragma once

#include <cstddef>
#include <cstring>

namespace tavrel::convert {

// Copies n characters and returns the end of the copy. The texts of a record line are mostly
// shorter than 33 characters: those take two overlapping fixed-size copies, which the compiler
// writes as plain loads and stores, instead of a call to memcpy.
inline char* CopyShort(char* to, const char* from, std::size_t n) {
    if (n >= 16) {
        if (n > 32) {
            std::memcpy(to, from, n);
            return to + n;
        }
        std::memcpy(to, from, 16);
        std::memcpy(to + n - 16, from + n - 16, 16);
    } else if (n >= 8) {
        std::memcpy(to, from, 8);
        std::memcpy(to + n - 8, from + n - 8, 8);
    } else if (n >= 4) {
        std::memcpy(to, from, 4);
        std::memcpy(to + n - 4, from + n - 4, 4);
    } else {
        for (std::size_t i = 0; i < n; ++i) {
            to[i] = from[i];
        }
    }
    return to + n;
}

}  // namespace tavrel::convert
