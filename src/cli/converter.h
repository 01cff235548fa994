#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

#include "cli/block_writer.h"
#include "cli/options.h"
#include "cli/read_input.h"
#include "cli/shown.h"

namespace tavrel::cli {

// Converts the values and writes them; remembers whether any failed or the output broke.
class Converter {
  public:
    // Writes the output to out and the errors to err, which outlive the converter.
    Converter(const Options& options, std::FILE* out, std::FILE* err);

    // Converts one input; line is its standard-input line, 0 for an argument.
    void Convert(std::string_view input, std::size_t line);
    // Converts every line of in; a line ends with a line feed, a carriage return before it
    // belongs to the line end. A line longer than any input can be is refused from its first
    // bytes and the rest of it skipped unkept.
    void ConvertLines(std::FILE* in);
    // Whether a refused value under --invalid=abort ended the run.
    bool Stopped() const { return m_stopped; }
    // Writes the output kept so far.
    void Flush();
    // Writes the rest and gives the exit status for everything converted.
    int Status();

  private:
    void MakeRoom(std::size_t size);
    // Reports a refused input and writes the record that stands for it, as --invalid asks.
    void Refuse(std::string_view input, std::size_t line, const ReadResult& result);

    const Options& m_options;
    std::FILE* m_out;
    std::FILE* m_err;
    // Output waiting to be written: the first m_used bytes.
    std::string m_buffer;
    std::size_t m_used = 0;
    std::string m_text;
    ShownGroups m_groups;
    // Kept between values, so that reading one allocates nothing.
    ReadResult m_read;
    std::size_t m_line = 0;
    std::size_t m_blocks = 0;
    bool m_failed = false;
    bool m_stopped = false;
    // Writes the buffer and keeps the first failure of the input or the output.
    BlockWriter m_writer;
};

}  // namespace tavrel::cli
