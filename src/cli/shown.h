#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "convert/cstring.h"

// Every group as the dialog shows it after showing one value; views and descriptions hold
// Windows-1252 bytes, arrays the most significant field first. The byte fields point into a
// table of the program's lifetime.
struct Shown {
    std::uint64_t value = 0;
    std::array<std::string_view, 8> bin;
    std::array<CString, 3> oct;
    std::array<std::string_view, 8> octBytes;
    std::array<CString, 4> dec;
    int sign = 0;
    int mode = 0;
    std::array<CString, 2> hex;
    CString ansi;
    CString oem;
    CString ebcdic;
    CString ansiInfo;
    CString ebcdicInfo;
};

// Shows value in every group with the given selections (sign 0 to 2, mode 0 to 3), as the
// dialog's show operations do.
void ShowAll(std::uint64_t value, int sign, int mode, Shown& shown);
