#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "cli/names.h"
#include "cli/read_input.h"
#include "cli/shown.h"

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
// Appends the JSON Lines object of a refused input: {"input": …, "error": …}, the input bounded
// as an error quotes it.
void AppendRefusedJson(std::string& out, std::string_view input, const ReadResult& result);
// Appends the one line that stands for a refused input's block.
void AppendRefusedBlock(std::string& out, std::string_view input, const ReadResult& result);
