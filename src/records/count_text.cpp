#include "records/count_text.h"

namespace tavrel::records {

// 19 digits stay below 2^64, so the sum cannot wrap before the limit is compared.
bool ReadCount(std::string_view text, std::uint64_t limit, std::uint64_t& value) {
    if (text.empty() || text.size() > 19) {
        return false;
    }
    value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return value <= limit;
}

}  // namespace tavrel::records
