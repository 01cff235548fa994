#pragma once

#include <cstdio>

#include "cli/completion.h"

namespace tavrel::cli {

// Runs `tavrel-cli field CLAUSES [BYTES...]` (argv[0] is "field"): each byte string read as the
// field the clauses describe and its value printed, or with --encode each value written as the
// field's bytes in hex; one output line per input. Gives the exit status: 0, 1 when an input was
// refused under --invalid abort or fail or the output failed, 2 for a wrong command line or
// clauses.
int RunField(int argc, const char* const* argv, std::FILE* in, std::FILE* out, std::FILE* err);

// What the command line of `field` completes.
CommandCompletion FieldCompletion();

}  // namespace tavrel::cli
