#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "records/record_source.h"

// The record formats: where each record of a file begins and ends.
namespace tavrel::records {

enum class RecordFormat : std::uint8_t {
    kFixed,  // records of one length, back to back
    kRdw,    // each record after a 4-byte record descriptor word
    kLines,  // text records, one a line
};

// A record's length told by its own leading bytes, for records sent without descriptor words
// (a field that holds the length, the counters of its tables).
struct LengthOfRecord {
    std::size_t lead = 0;     // how many bytes from the record's start the rule reads
    std::size_t longest = 0;  // the most bytes a record may have
    // Given the record's lead bytes (fewer only where the file ends sooner), its length in bytes;
    // 0, with why set, when those bytes tell none. A length over longest is refused by the reader.
    std::function<std::size_t(std::span<const std::uint8_t> lead, std::string& why)> length;
};

struct FormatOptions {
    RecordFormat format = RecordFormat::kFixed;
    std::size_t recordLength = 0;  // fixed records; lines are padded to it
    // Fixed: when set, each record's length comes from its leading bytes instead.
    LengthOfRecord lengthOf;
    // RDW: the 2-byte length is little-endian, as some transfers write it; the block
    // descriptor words stay big-endian.
    bool rdwLittleEndian = false;
    // RDW: where the length sits in a 4-byte word (0 as IBM writes it; 2 for 00 00 LL HH); the
    // other two bytes must be zero.
    std::uint8_t rdwLengthOffset = 0;
    std::uint8_t rdwHeaderBytes = 4;  // RDW: 2 for a word that holds the length alone
    bool rdwExcludesHeader = false;   // RDW: the length counts the data only, not the word
    // Bytes before the first record and after the last, passed over.
    std::uint64_t fileHeader = 0;
    std::size_t fileTrailer = 0;
    bool bdw = false;             // RDW: blocks of records, each after a block descriptor word
    std::uint8_t lineEnd = '\n';  // lines: 0x15 (NL) for EBCDIC text
    std::uint8_t pad = ' ';       // lines: what pads a short line (0x40 in EBCDIC)
};

// One record: its bytes (valid until the next call on the reader), its number from 1 and the
// byte offset in the file of its first data byte.
struct Record {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    std::uint64_t number = 0;
    std::uint64_t offset = 0;
};

enum class ReadStatus : std::uint8_t {
    kRecord,
    kEnd,
    kRefused,  // a line longer than the record: Error() says so, reading goes on
    kError,    // the file is no such format from here on, or reading failed: Error() says why
};

// Reads records one after another, each in the source's buffer without a copy (a padded line
// aside), so that reading allocates nothing per record.
class RecordReader {
  public:
    RecordReader(RecordSource& source, const FormatOptions& options);

    // The next record.
    ReadStatus Next(Record& record);
    // Passes over up to count records without reading their data where the format allows it
    // (fixed: by arithmetic; RDW: the descriptor words only); stops before a record in error.
    // Gives the number passed.
    std::uint64_t Skip(std::uint64_t count);
    // How many records there are from the current place, up to limit (a record in error counts
    // as one, and nothing after it); the place stays. Needs a seekable input.
    std::uint64_t Count(std::uint64_t limit);
    // Why the last Next gave kRefused or kError: "record 3 at byte 160: …".
    const std::string& Error() const { return m_error; }
    // Whether Count could not read the input (an error of the system, not of the format).
    bool Failed() const { return m_failed; }
    // The number the next record will have.
    std::uint64_t NextNumber() const { return m_number; }

    // Where the next record starts: what an index keeps to come back to it.
    struct RecordStart {
        std::uint64_t number = 1;
        std::uint64_t offset = 0;     // of its first byte in the file (its descriptor word's)
        std::uint64_t blockLeft = 0;  // bytes of its block still to read (--bdw)
    };
    RecordStart Here();
    // Moves to a start Here() gave on this file with the same options (seekable input only).
    bool GoTo(const RecordStart& start);

  private:
    // How the next record lies in the source, without reading its data.
    struct Frame {
        std::uint64_t start = 0;  // its first byte in the file: the descriptor word's
        std::size_t header = 0;   // descriptor bytes before the data
        std::size_t size = 0;     // data bytes
    };
    enum class Step : std::uint8_t { kFrame, kEnd, kError };
    Step NextFrame(Frame& frame);
    Step NextBlock();
    Step RdwFrame(Frame& frame);
    Step LengthFrame(Frame& frame);
    bool Begin();
    ReadStatus NextLine(Record& record);
    std::uint64_t SkipLines(std::uint64_t count);
    bool Fill(std::size_t want);
    Step Fail(std::uint64_t at, const std::string& why);

    RecordSource& m_source;
    FormatOptions m_options;
    std::uint64_t m_number = 1;
    std::uint64_t m_blockLeft = 0;  // bytes of the current block not yet read
    std::vector<std::uint8_t> m_line;
    std::string m_error;
    bool m_failed = false;
    bool m_begun = false;  // the file header was passed
};

}  // namespace tavrel::records
