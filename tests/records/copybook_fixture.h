#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "records/copybook.h"

namespace tavrel::records::testing {

// The copybook read, failing the test with its error when it is refused.
inline Layout ReadOk(std::string_view text, SourceFormat format = SourceFormat::kFixed) {
    const CopybookResult result = ReadCopybook(text, format);
    EXPECT_TRUE(result.ok) << result.error.place.line << ":" << result.error.place.column << ": "
                           << result.error.reason << "\n"
                           << text;
    return result.layout;
}

// The item of that name (the first one), or nullptr.
inline const Item* Find(const Layout& layout, std::string_view name) {
    for (const Item& item : layout.items) {
        if (item.name == name) {
            return &item;
        }
    }
    return nullptr;
}

// Code lines in fixed format: each line gets a sequence area and a blank indicator, so that
// "01 REC." starts in column 8.
inline std::string Fixed(std::string_view code) {
    std::string out;
    std::size_t start = 0;
    while (start <= code.size()) {
        std::size_t end = code.find('\n', start);
        if (end == std::string_view::npos) {
            end = code.size();
        }
        const std::string_view line = code.substr(start, end - start);
        if (!line.empty()) {
            out += "000100 ";
            out += line;
        }
        out += '\n';
        start = end + 1;
    }
    return out;
}

}  // namespace tavrel::records::testing
