#pragma once

#include <optional>
#include <string_view>

// The notation an input is written in: one group's text, or a prefix that tells.
enum class Notation { kAuto, kBin, kOct, kOctBytes, kDec, kHex, kAnsi, kOem, kEbcdic };

// A group of the output, as named by the JSON keys and --only.
enum class Key {
    kValue,
    kBin,
    kOct,
    kOctBytes,
    kDec,
    kSign,
    kMode,
    kHex,
    kAnsi,
    kOem,
    kEbcdic,
    kAnsiInfo,
    kEbcdicInfo
};

// The notation called name on the command line, if there is one.
std::optional<Notation> NotationNamed(std::string_view name);
// The sign list's index for "unsigned", "+" or "-".
std::optional<int> SignNamed(std::string_view name);
// The decimal-mode list's index for "binary", "ascii", "ebcdic" or "comp3".
std::optional<int> ModeNamed(std::string_view name);
// The output group called name, if there is one.
std::optional<Key> KeyNamed(std::string_view name);
// Whether the notation is one of the three character views.
bool IsCharView(Notation from);

// The sign list's entry for sign (0 to 2), as the command names it.
std::string_view SignName(int sign);
// The decimal-mode list's entry for mode (0 to 3), as the dialog shows it.
std::string_view ModeShownName(int mode);
