#pragma once

#include <string_view>

#include "cli/names.h"
#include "cli/read_input.h"

namespace tavrel::cli {

// Reads the inputs most lines hold — decimal digits alone under the default sign and mode, or
// hexadecimal digits after 0x or under --from hex, also between the separators the strict
// reader skips (as --only hex writes them) — exactly as ReadInput reads them, with a few steps
// instead of its general ones. Returns false for anything else, which then goes to ReadInput.
bool ReadPlain(std::string_view input, Notation from, convert::DecSign sign, convert::DecMode mode,
               ReadResult& result);

}  // namespace tavrel::cli
