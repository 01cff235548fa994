#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace tavrel::cli {

// The one place where a subcommand's output is written and its input and output failures end
// up: output gathered in one buffer and written in large blocks, the first failure remembered
// with the system's reason, and the exit status that follows from it.
class BlockWriter {
  public:
    explicit BlockWriter(std::FILE* out) : m_out(out) {}

    // The buffer to append to; Wrote() writes it when it is large. A record's line is appended
    // whole before the block is written, and a writer that never asks for it allocates nothing.
    std::string& Buffer() {
        if (m_buffer.capacity() < kBlock) {
            m_buffer.reserve(kBlock + (kBlock >> 2));
        }
        return m_buffer;
    }
    void Wrote() {
        if (m_buffer.size() >= kBlock) {
            Flush();
        }
    }
    // Writes everything kept, then size bytes at data, for a caller with a buffer of its own;
    // false once any write failed.
    bool Write(const char* data, std::size_t size);
    // Writes everything kept; false once any write failed.
    bool Flush();
    // Remembers that side ("read error") failed with the system's error number, unless an
    // earlier failure is remembered: whatever follows the first comes from it.
    void Fail(std::string_view side, int error);
    // Why the run failed: "write error: No space left on device".
    const std::string& Error() const { return m_error; }
    bool Failed() const { return !m_error.empty(); }
    // Writes the rest and gives the exit status: kExitIo after a failure, told on err;
    // kExitRefused when refused; kExitOk otherwise.
    int Finish(std::FILE* err, bool refused);

    static constexpr std::size_t kBlock = std::size_t{1} << 20;

  private:
    std::FILE* m_out;
    std::string m_buffer;
    std::string m_error;
};

}  // namespace tavrel::cli
