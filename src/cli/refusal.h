#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

#include "cli/message_quote.h"
#include "cli/names.h"
#include "cli/read_input.h"

namespace tavrel::cli {

// Why an input was refused, for a person: the input quoted (tavrel::cli::Quote), its column and
// the reason: "\"3.14\": column 2: not an integer".
std::string Refusal(std::string_view input, const ReadResult& result);
// Refusal's text appended to text, for a line built in one string.
void AppendRefusal(std::string& text, std::string_view input, const ReadResult& result);

// One error line (with its line feed) naming the input, the standard-input line (0 for an
// argument), the column (none when it is 0) and the reason.
std::string ErrorLine(std::string_view input, std::size_t line, const ReadResult& result);

// What a refused input leaves to the run that read it.
struct AfterRefusal {
    bool failed = false;  // the run ends with the refused status (abort, fail)
    bool goesOn = true;   // the run writes the line that stands for the input and reads on
};

// Reports a refused input of the standard-input line (0 for an argument) as invalid asks:
// every choice but ignore writes its error line to err once flush has written the output kept
// back and out is flushed, so that the error stands after the values before it; abort ends
// the run.
AfterRefusal ReportRefused(Invalid invalid, std::string_view input, std::size_t line,
                           const ReadResult& result, std::FILE* out, std::FILE* err,
                           const std::function<void()>& flush);

}  // namespace tavrel::cli
