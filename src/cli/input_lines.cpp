#include "cli/input_lines.h"

#include <cerrno>
#include <vector>

#include "convert/utf8.h"

namespace tavrel::cli {

namespace {

constexpr std::size_t kReadStartSize = 4096;
constexpr std::size_t kReadSize = std::size_t{1} << 20;

}  // namespace

LinesEnd ForEachLine(std::FILE* in, std::size_t longest,
                     const std::function<bool(std::string_view, std::size_t)>& each) {
    std::vector<char> buffer(kReadStartSize);
    std::size_t kept = 0;
    std::size_t number = 0;
    bool skipping = false;  // within a line too long to keep, whose start was handed over
    bool first = true;
    const auto line = [&](std::string_view text) {
        if (!text.empty() && text.back() == '\r') {
            text.remove_suffix(1);
        }
        return each(text, ++number);
    };
    while (true) {
        const std::size_t got = std::fread(buffer.data() + kept, 1, buffer.size() - kept, in);
        if (got == 0) {
            if (std::ferror(in) != 0) {
                return {true, errno};
            }
            break;
        }
        const bool filled = kept + got == buffer.size();
        const std::string_view data(buffer.data(), kept + got);
        std::size_t start = 0;
        if (first) {
            if (data.size() < convert::kByteOrderMark.size() &&
                convert::kByteOrderMark.starts_with(data)) {
                kept = data.size();
                continue;
            }
            first = false;
            start = data.starts_with(convert::kByteOrderMark) ? convert::kByteOrderMark.size() : 0;
        }
        if (skipping) {
            start = data.find('\n');
            if (start == data.npos) {
                kept = 0;
                continue;
            }
            ++start;
            skipping = false;
        }
        for (std::size_t end = data.find('\n', start); end != data.npos;
             end = data.find('\n', start)) {
            if (!line(data.substr(start, end - start))) {
                return {};
            }
            start = end + 1;
        }
        kept = data.size() - start;
        if (kept > longest) {
            if (!each(data.substr(start, longest + 1), ++number)) {
                return {};
            }
            kept = 0;
            skipping = true;
            continue;
        }
        std::copy(buffer.begin() + static_cast<std::ptrdiff_t>(start),
                  buffer.begin() + static_cast<std::ptrdiff_t>(data.size()), buffer.begin());
        // Grows while the input keeps filling it, and for a line longer than the buffer.
        if (kept == buffer.size() || (filled && buffer.size() < kReadSize)) {
            buffer.resize(buffer.size() * 2);
        }
    }
    if (kept > 0) {
        line(std::string_view(buffer.data(), kept));
    }
    return {};
}

}  // namespace tavrel::cli
