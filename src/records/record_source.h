#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

// The bytes of one input file or stream, read in large chunks into one buffer that never grows
// past what the largest record needs, so that memory stays the same however long the file is.
namespace tavrel::records {

class RecordSource {
  public:
    // Reads from file, which outlives the source; window is the most bytes one record can span;
    // reads are made chunk bytes at a time at least.
    RecordSource(std::FILE* file, std::size_t window, std::size_t chunk = kChunk);

    static constexpr std::size_t kChunk = std::size_t{1} << 20;

    // Makes at least want bytes from the current place visible (fewer at the end of the input);
    // false when reading failed (Error() says why).
    bool Fill(std::size_t want);
    // The visible bytes from the current place.
    const std::uint8_t* Data() const { return m_buffer.get() + m_start; }
    std::size_t Size() const {
        return m_end - m_start > m_trailer ? m_end - m_start - m_trailer : 0;
    }
    // Keeps the last bytes of the input out of sight (a file trailer): Size(), FileSize() and the
    // end of the input stop before them. Called before the first Fill.
    void KeepTrailer(std::size_t bytes);
    // Whether the input ended before it held a whole trailer.
    bool TrailerCut() const { return m_eof && m_end - m_start < m_trailer; }
    // Moves the current place forward by count visible bytes.
    void Consume(std::size_t count) {
        m_start += count;
        m_offset += count;
    }
    // Moves the current place forward by count bytes, visible or not: a seek where the input
    // can seek, else reading and dropping; false at a read error.
    bool Skip(std::uint64_t count);
    // Moves the current place to offset from the file's start (seekable input only).
    bool SeekTo(std::uint64_t offset);
    // The current place: bytes from the file's start.
    std::uint64_t Offset() const { return m_offset; }
    // Whether the input can seek (a regular file).
    bool Seekable() const { return m_seekable; }
    // The file's size when it is a regular file.
    std::uint64_t FileSize() const { return m_fileSize; }
    // Whether the input ended (no more bytes than the visible ones).
    bool AtEnd() const { return m_eof; }
    // The system's reason for a failed read or seek.
    const std::string& Error() const { return m_error; }

  private:
    std::FILE* m_file;
    // Left unset until read into: a megabyte or more of zeros would be the most of a small
    // file's whole run.
    std::unique_ptr<std::uint8_t[]> m_buffer;
    std::size_t m_capacity = 0;
    std::size_t m_start = 0;
    std::size_t m_end = 0;
    std::size_t m_trailer = 0;
    std::uint64_t m_offset = 0;
    std::uint64_t m_fileSize = 0;
    bool m_seekable = false;
    bool m_eof = false;
    std::string m_error;
};

}  // namespace tavrel::records
