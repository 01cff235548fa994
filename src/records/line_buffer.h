#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

#include "convert/short_copy.h"

namespace tavrel::records {

// One output line written through a raw cursor: a writer makes room for the most it may write,
// then stores characters without a check each. Reused from line to line; it only grows.
class LineBuffer {
  public:
    void Clear() { m_at = m_data.get(); }
    // Room for n more characters at the cursor.
    char* Room(std::size_t n) {
        if (static_cast<std::size_t>(m_end - m_at) < n) {
            Grow(n);
        }
        return m_at;
    }
    // Where the last writer ended, within the room it was given.
    void MoveTo(char* at) { m_at = at; }
    void Put(char c) {
        *Room(1) = c;
        ++m_at;
    }
    void Append(std::string_view text) {
        m_at = convert::CopyShort(Room(text.size()), text.data(), text.size());
    }
    std::string_view Line() const {
        return {m_data.get(), static_cast<std::size_t>(m_at - m_data.get())};
    }

  private:
    void Grow(std::size_t n) {
        const std::size_t used = static_cast<std::size_t>(m_at - m_data.get());
        const std::size_t capacity = static_cast<std::size_t>(m_end - m_data.get());
        std::size_t next = capacity < 4096 ? 4096 : 2 * capacity;
        while (next < used + n) {
            next *= 2;
        }
        auto data = std::make_unique_for_overwrite<char[]>(next);
        if (used > 0) {
            std::memcpy(data.get(), m_data.get(), used);
        }
        m_data = std::move(data);
        m_at = m_data.get() + used;
        m_end = m_data.get() + next;
    }

    std::unique_ptr<char[]> m_data;
    char* m_at = nullptr;
    char* m_end = nullptr;
};

}  // namespace tavrel::records
