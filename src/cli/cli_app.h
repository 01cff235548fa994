#pragma once

#include <cstdio>

// Runs tavrel-cli with its command line on the given streams and returns the exit status: 0 when
// every value converted, 2 when one did not or the command line is wrong, 1 when the output or
// the input failed.
int RunCli(int argc, const char* const* argv, std::FILE* in, std::FILE* out, std::FILE* err);
