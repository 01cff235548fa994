#pragma once

#include <string_view>

#include "cli/read_input.h"

namespace tavrel::cli {

// A character view's text (ansi, oem or ebcdic), one character a byte and the last one byte 0,
// under the page pages names for it or the dialog's own table.
ReadResult ReadView(std::string_view text, Notation from, convert::DecSign sign,
                    const ViewPages& pages);

}  // namespace tavrel::cli
