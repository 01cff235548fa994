#include "cli/block_writer.h"

#include <cerrno>
#include <cstring>

#include "cli/exit_status.h"

namespace tavrel::cli {

bool BlockWriter::Write(const char* data, std::size_t size) {
    if (!m_buffer.empty()) {
        Flush();
    }
    if (Failed()) {
        return false;
    }
    errno = 0;
    if (size > 0 && std::fwrite(data, 1, size, m_out) != size) {
        Fail("write error", errno);
    }
    return !Failed();
}

bool BlockWriter::Flush() {
    if (Failed()) {
        m_buffer.clear();
        return false;
    }
    errno = 0;
    if ((!m_buffer.empty() &&
         std::fwrite(m_buffer.data(), 1, m_buffer.size(), m_out) != m_buffer.size()) ||
        std::fflush(m_out) != 0) {
        Fail("write error", errno);
    }
    m_buffer.clear();
    return !Failed();
}

void BlockWriter::Fail(std::string_view side, int error) {
    if (Failed()) {
        return;
    }
    m_error = std::string(side) + ": " + (error != 0 ? std::strerror(error) : "failed");
}

int BlockWriter::Finish(std::FILE* err, bool refused) {
    if (!Flush()) {
        const std::string text = "tavrel-cli: " + m_error + "\n";
        std::fwrite(text.data(), 1, text.size(), err);
        return kExitIo;
    }
    return refused ? kExitRefused : kExitOk;
}

}  // namespace tavrel::cli
