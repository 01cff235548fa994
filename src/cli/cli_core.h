#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "convert/cstring.h"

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

// What reading one input gave: the value and the selections it leaves, or where and why it
// failed.
struct ReadResult {
    bool ok = false;
    std::uint64_t value = 0;
    int sign = 0;
    int mode = 0;
    // 1-based character of the input where it fails.
    std::size_t column = 0;
    std::string why;
};

// Reads one input strictly: what the dialog would read after typing it into that group, and an
// error wherever the dialog would drop, correct, cut off or refuse something.
ReadResult ReadInput(std::string_view input, Notation from, int sign, int mode);

// One error line (with its line feed) naming the input, the standard-input line (0 for an
// argument), the column and the reason.
std::string ErrorLine(std::string_view input, std::size_t line, const ReadResult& result);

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

// Appends one JSON Lines object of every group, line feed included.
void AppendJson(std::string& out, const Shown& shown);
// The most bytes WriteJson can write for shown.
std::size_t JsonBound(const Shown& shown);
// Writes what AppendJson appends at at, which has room for JsonBound bytes; returns its end.
char* WriteJson(char* at, const Shown& shown);
// Appends one group's fields separated by single spaces, line feed included.
void AppendOnly(std::string& out, const Shown& shown, Key key);
// Appends the readable block: one line per row of the dialog.
void AppendBlock(std::string& out, const Shown& shown);

// Appends Windows-1252 text as UTF-8; text output shows control codes as their Unicode control
// pictures so that one line stays one line.
void AppendUtf8(std::string& out, std::string_view ansi, bool controlPictures);
