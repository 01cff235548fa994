/*
 * Buffers an input for record parsing. The constructor sizes one buffer and learns whether the
 * input is a seekable regular file. Fill slides unread bytes to the front and tops the buffer up,
 * and Skip and SeekTo move the current place. m_offset tracks the file position of m_start, and
 * KeepTrailer must run before the first Fill.
 */
#include "records/record_source.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <utility>

namespace tavrel::records {

RecordSource::RecordSource(std::FILE* file, std::size_t window, std::size_t chunk) : m_file(file) {
    // With window 100 and chunk 1048576, capacity is 2097152, so a full chunk read still fits
    // after the leftover bytes slide to the front.
    m_capacity = std::max(window, chunk) + chunk;
    m_buffer = std::make_unique_for_overwrite<std::uint8_t[]>(m_capacity);
    struct stat status {};
    if (fstat(fileno(file), &status) == 0 && S_ISREG(status.st_mode)) {
        const off_t at = ftello(file);
        // A regular file whose position ftello cannot report is treated as unseekable, and
        // m_offset then counts from zero.
        m_seekable = at >= 0;
        m_fileSize = static_cast<std::uint64_t>(status.st_size);
        m_offset = m_seekable ? static_cast<std::uint64_t>(at) : 0;
    }
}

void RecordSource::KeepTrailer(std::size_t bytes) {
    if (bytes == 0) {
        return;
    }
    m_trailer = bytes;
    auto larger = std::make_unique_for_overwrite<std::uint8_t[]>(m_capacity + bytes);
    std::memcpy(larger.get(), m_buffer.get(), m_end);
    m_buffer = std::move(larger);
    m_capacity += bytes;
    // Clamped so that a trailer longer than the file leaves a size of zero rather than wrapping
    // around.
    m_fileSize -= std::min<std::uint64_t>(m_fileSize, bytes);
}

bool RecordSource::Fill(std::size_t want) {
    if (Size() >= want || m_eof) {
        return true;
    }
    // The trailer's bytes are read but never shown.
    want = std::min(want + m_trailer, m_capacity);
    if (m_start > 0) {
        std::memmove(m_buffer.get(), m_buffer.get() + m_start, m_end - m_start);
        m_end -= m_start;
        m_start = 0;
    }
    while (m_end < want) {
        // At least a chunk at a time, however little is wanted.
        const std::size_t room = m_capacity - m_end;
        const std::size_t got = std::fread(m_buffer.get() + m_end, 1, room, m_file);
        m_end += got;
        // A short read means either an error or the end of the input, and ferror tells them apart.
        if (got < room) {
            if (std::ferror(m_file) != 0) {
                m_error = std::strerror(errno);
                return false;
            }
            m_eof = true;
            break;
        }
    }
    return true;
}

bool RecordSource::Skip(std::uint64_t count) {
    const std::size_t visible = std::min<std::uint64_t>(count, Size());
    Consume(visible);
    count -= visible;
    if (count == 0) {
        return true;
    }
    if (m_seekable) {
        return SeekTo(m_offset + count);
    }
    // On a pipe, bytes past the visible ones are read and dropped. A Size() of zero after Fill
    // means the input ended, and the skip stops short but still succeeds.
    while (count > 0) {
        if (!Fill(1)) {
            return false;
        }
        if (Size() == 0) {
            return true;
        }
        const std::size_t step = std::min<std::uint64_t>(count, Size());
        Consume(step);
        count -= step;
    }
    return true;
}

bool RecordSource::SeekTo(std::uint64_t offset) {
    if (!m_seekable) {
        m_error = "the input cannot seek";
        return false;
    }
    if (fseeko(m_file, static_cast<off_t>(offset), SEEK_SET) != 0) {
        m_error = std::strerror(errno);
        return false;
    }
    // Buffered bytes belong to the old position, so they are dropped.
    m_start = m_end = 0;
    m_offset = offset;
    m_eof = false;
    return true;
}

}  // namespace tavrel::records
