#include "cli/refusal.h"

using namespace tavrel::convert;

namespace tavrel::cli {

void AppendRefusal(std::string& text, std::string_view input, const ReadResult& result) {
    tavrel::cli::AppendQuote(text, input);
    text += ": ";
    if (result.column > 0) {
        text += "column ";
        text += std::to_string(result.column);
        text += ": ";
    }
    text += result.why;
}

std::string Refusal(std::string_view input, const ReadResult& result) {
    std::string text;
    AppendRefusal(text, input, result);
    return text;
}

std::string ErrorLine(std::string_view input, std::size_t line, const ReadResult& result) {
    std::string text = "tavrel-cli: ";
    if (line > 0) {
        text += "line ";
        text += std::to_string(line);
        text += ' ';
    }
    AppendRefusal(text, input, result);
    text += '\n';
    return text;
}

AfterRefusal ReportRefused(Invalid invalid, std::string_view input, std::size_t line,
                           const ReadResult& result, std::FILE* out, std::FILE* err,
                           const std::function<void()>& flush) {
    if (invalid != Invalid::kIgnore) {
        flush();
        std::fflush(out);
        const std::string text = ErrorLine(input, line, result);
        std::fwrite(text.data(), 1, text.size(), err);
    }
    return {invalid == Invalid::kAbort || invalid == Invalid::kFail, invalid != Invalid::kAbort};
}

}  // namespace tavrel::cli
