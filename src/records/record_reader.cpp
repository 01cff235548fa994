/*
 * Cuts a byte source into records: fixed, fixed with a length told by leading bytes, RDW with
 * optional block descriptor words, and text lines. Next passes the file header once through Begin,
 * asks NextFrame where the next record lies without reading its data, then fills the whole frame
 * and hands out a pointer into the source's buffer. Skip and Count reuse that framing to pass
 * records cheaply; Count seeks back and restores the record number and block state afterwards, and
 * Here and GoTo save and restore the same three values for an index. m_error carries the record
 * number and byte offset; m_failed marks a refused system read.
 */
#include "records/record_reader.h"

#include <algorithm>
#include <cstring>

#include "convert/hex_digits.h"

namespace tavrel::records {

namespace {

// Each byte becomes two hex digits, high nibble first, and bytes are joined by one space, so four
// bytes give 11 characters.
std::string HexOf(const std::uint8_t* bytes, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) {
            text += ' ';
        }
        text += convert::kHexDigits[bytes[i] >> 4];
        text += convert::kHexDigits[bytes[i] & 0xF];
    }
    return text;
}

std::string Hex4(const std::uint8_t* bytes) {
    return HexOf(bytes, 4);
}

}  // namespace

RecordReader::RecordReader(RecordSource& source, const FormatOptions& options)
    : m_source(source), m_options(options) {
    // Only lines need their own buffer, to pad a short line to the record length; other formats
    // point into the source.
    if (options.format == RecordFormat::kLines) {
        m_line.resize(options.recordLength);
    }
}

// m_number is still the number of the record being framed, since it only grows when a record is
// handed out or passed.
RecordReader::Step RecordReader::Fail(std::uint64_t at, const std::string& why) {
    m_error = "record " + std::to_string(m_number) + " at byte " + std::to_string(at) + ": " + why;
    return Step::kError;
}

// A read the system refused ends the run like a format error, with the system's reason.
bool RecordReader::Fill(std::size_t want) {
    // Unlike Fail, sets m_failed, which tells a system read failure apart from a format error.
    if (m_source.Fill(want)) {
        return true;
    }
    m_failed = true;
    m_error = "read error: " + m_source.Error();
    return false;
}

RecordReader::Step RecordReader::NextBlock() {
    // The loop passes empty blocks (a length of exactly 4), so it returns only a block that holds
    // data.
    for (;;) {
        const std::uint64_t start = m_source.Offset();
        if (!Fill(4)) {
            return Step::kError;
        }
        // No bytes at all at a block boundary is the clean end of the file.
        if (m_source.Size() == 0) {
            return Step::kEnd;
        }
        if (m_source.Size() < 4) {
            return Fail(start, "the file ends inside a block descriptor word, after " +
                                   std::to_string(m_source.Size()) + " of its 4 bytes");
        }
        const std::uint8_t* d = m_source.Data();
        std::uint64_t length = 0;
        // A set high bit marks a 4-byte length in the low 31 bits (80 00 10 00 gives 4096);
        // otherwise the length is the first two bytes big-endian (00 40 00 00 gives 64) and the
        // last two must be zero.
        if ((d[0] & 0x80) != 0) {
            length = (std::uint64_t{d[0] & 0x7Fu} << 24) | (std::uint64_t{d[1]} << 16) |
                     (std::uint64_t{d[2]} << 8) | d[3];
        } else {
            length = (std::uint64_t{d[0]} << 8) | d[1];
            if (d[2] != 0 || d[3] != 0) {
                return Fail(
                    start, "block descriptor word " + Hex4(d) + ": its bytes 3 and 4 are not zero");
            }
        }
        if (length < 4) {
            return Fail(start, "block descriptor word " + Hex4(d) + " says " +
                                   std::to_string(length) + " bytes, fewer than its own 4");
        }
        // Only a seekable source knows its size up front; otherwise a block that runs past the end
        // shows up when its records are read.
        if (m_source.Seekable() && start + length > m_source.FileSize()) {
            return Fail(start, "block descriptor word " + Hex4(d) + " says " +
                                   std::to_string(length) + " bytes, past the end of the file (" +
                                   std::to_string(m_source.FileSize() - start) + " bytes left)");
        }
        m_source.Consume(4);
        // m_blockLeft counts the block's bytes after its descriptor word.
        m_blockLeft = length - 4;
        if (m_blockLeft > 0) {
            return Step::kFrame;
        }
    }
}

// Passes the file header once, before the first record is looked for.
bool RecordReader::Begin() {
    // Later calls only repeat whether an earlier step failed.
    if (m_begun) {
        return !m_failed;
    }
    m_begun = true;
    const std::uint64_t header = m_options.fileHeader;
    if (header > 0 && !m_source.Skip(header)) {
        m_failed = true;
        m_error = "read error: " + m_source.Error();
        return false;
    }
    if (!Fill(1)) {
        return false;
    }
    // A seekable file is shorter than its header when its size is; otherwise the skip stopped
    // short of the header, or the source reports its trailer cut.
    const bool shortFile = m_source.Seekable()
                               ? m_source.FileSize() < header
                               : m_source.Offset() < header || m_source.TrailerCut();
    if (shortFile) {
        m_failed = true;
        m_error = "the file holds fewer bytes than its " + std::to_string(header) +
                  "-byte header and " + std::to_string(m_options.fileTrailer) + "-byte trailer";
        return false;
    }
    return true;
}

RecordReader::Step RecordReader::NextFrame(Frame& frame) {
    if (!Begin()) {
        return Step::kError;
    }
    // Taken before any descriptor is read; RdwFrame moves it past a block descriptor word.
    frame.start = m_source.Offset();
    if (m_options.format == RecordFormat::kRdw) {
        return RdwFrame(frame);
    }
    if (m_options.lengthOf.length) {
        return LengthFrame(frame);
    }
    frame.header = 0;
    frame.size = m_options.recordLength;
    if (!Fill(frame.size)) {
        return Step::kError;
    }
    if (m_source.Size() == 0) {
        return Step::kEnd;
    }
    // Some bytes but fewer than a record is a truncated last record; none at all was the end
    // above.
    if (m_source.Size() < frame.size) {
        return Fail(frame.start, "a partial last record: the file ends after " +
                                     std::to_string(m_source.Size()) + " of its " +
                                     std::to_string(frame.size) + " bytes");
    }
    return Step::kFrame;
}

RecordReader::Step RecordReader::LengthFrame(Frame& frame) {
    const LengthOfRecord& rule = m_options.lengthOf;
    frame.header = 0;
    // Near the end of the file fewer than lead bytes may arrive, and the rule gets just those.
    if (!Fill(rule.lead)) {
        return Step::kError;
    }
    const std::size_t visible = m_source.Size();
    if (visible == 0) {
        return Step::kEnd;
    }
    std::string why;
    const std::size_t length = rule.length(
        std::span<const std::uint8_t>(m_source.Data(), std::min(visible, rule.lead)), why);
    // Zero is the rule's way of telling no length, with its own why when it gave one.
    if (length == 0) {
        return Fail(frame.start, why.empty() ? "the record tells no length" : why);
    }
    if (length > rule.longest) {
        return Fail(frame.start, "a length of " + std::to_string(length) +
                                     " bytes, over the longest record's " +
                                     std::to_string(rule.longest));
    }
    // A file that can seek is checked by its size, so that Skip reads no data.
    std::uint64_t left = 0;
    // A seekable file is checked against its size so that no data is read; otherwise the whole
    // record is filled and the bytes that arrived are counted.
    if (m_source.Seekable()) {
        left = m_source.FileSize() - frame.start;
    } else {
        if (!Fill(length)) {
            return Step::kError;
        }
        left = m_source.Size();
    }
    if (left < length) {
        return Fail(frame.start, "a partial last record: the file ends after " +
                                     std::to_string(left) + " of its " + std::to_string(length) +
                                     " bytes");
    }
    frame.size = length;
    return Step::kFrame;
}

RecordReader::Step RecordReader::RdwFrame(Frame& frame) {
    // A new block is needed once the last one is used up; frame.start then moves past its
    // descriptor word so offsets point at the record descriptor word.
    if (m_options.bdw && m_blockLeft == 0) {
        const Step block = NextBlock();
        if (block != Step::kFrame) {
            return block;
        }
        frame.start = m_source.Offset();
    }
    const std::size_t width = m_options.rdwHeaderBytes == 2 ? 2 : 4;
    if (!Fill(width)) {
        return Step::kError;
    }
    if (m_source.Size() == 0) {
        // Data running out while the block still owes bytes is a truncated block, not a clean end.
        if (m_options.bdw && m_blockLeft > 0) {
            return Fail(frame.start, "the file ends inside a block, " +
                                         std::to_string(m_blockLeft) + " bytes before its end");
        }
        return Step::kEnd;
    }
    if (m_source.Size() < width) {
        return Fail(frame.start, "the file ends inside a record descriptor word, after " +
                                     std::to_string(m_source.Size()) + " of its " +
                                     std::to_string(width) + " bytes");
    }
    const std::uint8_t* d = m_source.Data();
    const std::string word = "record descriptor word " + HexOf(d, width);
    // A 2-byte word is all length; a 4-byte word holds it at rdwLengthOffset. Big-endian 00 2C 00
    // 00 at offset 0 gives 44, as does little-endian 00 00 2C 00 at offset 2.
    const std::size_t at = width == 4 ? m_options.rdwLengthOffset : 0;
    const std::uint8_t* l = d + at;
    const std::size_t length = m_options.rdwLittleEndian ? (l[0] | (std::size_t{l[1]} << 8))
                                                         : ((std::size_t{l[0]} << 8) | l[1]);
    if (width == 4) {
        // The other pair of the 4-byte word: bytes 3 and 4 when the length sits first, bytes 1 and
        // 2 otherwise.
        const std::uint8_t* rest = at == 0 ? d + 2 : d;
        if (rest[0] != 0 || rest[1] != 0) {
            return Fail(frame.start, word + (at == 0 ? ": its bytes 3 and 4 are not zero (a "
                                                       "segment of a spanned record?)"
                                                     : ": its bytes 1 and 2 are not zero"));
        }
    }
    const bool excludes = m_options.rdwExcludesHeader;
    // A length that counts its own word must be at least the word's width.
    if (!excludes && length < width) {
        return Fail(frame.start, word + " says " + std::to_string(length) +
                                     " bytes, fewer than its own " + std::to_string(width));
    }
    // total is word and data: excluding, a length of 40 with a 4-byte word gives 44; including, a
    // length of 44 also gives 44 with 40 data bytes.
    const std::size_t total = excludes ? length + width : length;
    const std::string says = word + " says " + std::to_string(length) +
                             (excludes ? " bytes and its own " + std::to_string(width) : " bytes");
    // Each record must fit in what its block still holds.
    if (m_options.bdw && total > m_blockLeft) {
        return Fail(frame.start, says + ", past the end of its block (" +
                                     std::to_string(m_blockLeft) + " bytes left)");
    }
    if (m_source.Seekable() && frame.start + total > m_source.FileSize()) {
        return Fail(frame.start, says + ", past the end of the file (" +
                                     std::to_string(m_source.FileSize() - frame.start) +
                                     " bytes left)");
    }
    frame.header = width;
    frame.size = total - width;
    return Step::kFrame;
}

ReadStatus RecordReader::Next(Record& record) {
    if (!Begin()) {
        return ReadStatus::kError;
    }
    if (m_options.format == RecordFormat::kLines) {
        return NextLine(record);
    }
    Frame frame;
    const Step step = NextFrame(frame);
    if (step != Step::kFrame) {
        return step == Step::kEnd ? ReadStatus::kEnd : ReadStatus::kError;
    }
    const std::size_t total = frame.header + frame.size;
    // A non-seekable source was not checked against the file's size, so a short record shows up
    // here.
    if (!Fill(total)) {
        return ReadStatus::kError;
    }
    if (m_source.Size() < total) {
        Fail(frame.start, "the record descriptor word says " + std::to_string(total) +
                              " bytes, past the end of the file (" +
                              std::to_string(m_source.Size()) + " bytes left)");
        return ReadStatus::kError;
    }
    // Points into the source's buffer past the descriptor, so it stays valid only until the next
    // call moves the source.
    record.data = m_source.Data() + frame.header;
    record.size = frame.size;
    record.number = m_number++;
    record.offset = frame.start + frame.header;
    m_source.Consume(total);
    // Keeps the block count in step so RdwFrame knows when the next block descriptor word is due.
    if (m_options.bdw) {
        m_blockLeft -= total;
    }
    return ReadStatus::kRecord;
}

ReadStatus RecordReader::NextLine(Record& record) {
    const std::size_t length = m_options.recordLength;
    // The record, a carriage return and the line end.
    const std::size_t longest = length + 2;
    const std::uint64_t start = m_source.Offset();
    if (!Fill(longest)) {
        return ReadStatus::kError;
    }
    const std::size_t size = m_source.Size();
    if (size == 0) {
        return ReadStatus::kEnd;
    }
    const std::uint8_t* data = m_source.Data();
    // The search looks only at longest bytes, so an overlong line is caught without finding its
    // end.
    const auto* found = static_cast<const std::uint8_t*>(
        std::memchr(data, m_options.lineEnd, std::min(size, longest)));
    std::size_t used = 0;
    std::size_t text = 0;
    if (found != nullptr) {
        text = static_cast<std::size_t>(found - data);
        used = text + 1;
    } else if (size < longest) {
        text = size;  // the last line, with no line end
        used = size;
    } else {
        text = longest;
    }
    // A carriage return is dropped only before a found newline end.
    if (m_options.lineEnd == '\n' && found != nullptr && text > 0 && data[text - 1] == '\r') {
        --text;
    }
    // A refused line still takes a number, so later records keep their place in the file.
    record.number = m_number++;
    record.offset = start;
    if (text > length) {
        m_error = "record " + std::to_string(record.number) + " at byte " + std::to_string(start) +
                  ": the line is longer than the record's " + std::to_string(length) + " bytes";
        if (used == 0) {
            // Passes the rest of the line without keeping it.
            for (;;) {
                const std::size_t visible = m_source.Size();
                const auto* end = static_cast<const std::uint8_t*>(
                    std::memchr(m_source.Data(), m_options.lineEnd, visible));
                if (end != nullptr) {
                    m_source.Consume(static_cast<std::size_t>(end - m_source.Data()) + 1);
                    break;
                }
                m_source.Consume(visible);
                if (!Fill(1)) {
                    return ReadStatus::kError;
                }
                if (m_source.Size() == 0) {
                    break;
                }
            }
        } else {
            m_source.Consume(used);
        }
        return ReadStatus::kRefused;
    }
    // An exact line is used in place; a shorter one is copied and padded, so a 3-byte line in a
    // 5-byte record gets two pad bytes.
    if (text == length) {
        record.data = data;
    } else {
        std::memcpy(m_line.data(), data, text);
        std::fill(m_line.begin() + static_cast<std::ptrdiff_t>(text), m_line.end(), m_options.pad);
        record.data = m_line.data();
    }
    record.size = length;
    m_source.Consume(used);
    return ReadStatus::kRecord;
}

std::uint64_t RecordReader::SkipLines(std::uint64_t count) {
    std::uint64_t passed = 0;
    Record record;
    while (passed < count) {
        const ReadStatus status = NextLine(record);
        // Refused lines count as passed since they were numbered; the end or an error stops the
        // count.
        if (status != ReadStatus::kRecord && status != ReadStatus::kRefused) {
            break;
        }
        ++passed;
    }
    return passed;
}

std::uint64_t RecordReader::Skip(std::uint64_t count) {
    if (!Begin()) {
        return 0;
    }
    if (m_options.format == RecordFormat::kLines) {
        return SkipLines(count);
    }
    // A seekable file of fixed records is passed by arithmetic alone.
    if (m_options.format == RecordFormat::kFixed && !m_options.lengthOf.length &&
        m_source.Seekable() && m_options.recordLength > 0) {
        const std::uint64_t left =
            m_source.FileSize() - std::min(m_source.FileSize(), m_source.Offset());
        // Complete records only: 1000 bytes left at 300 a record passes at most 3, leaving 100
        // bytes for Next to report as a partial record.
        const std::uint64_t whole = std::min(count, left / m_options.recordLength);
        if (!m_source.Skip(whole * m_options.recordLength)) {
            m_failed = true;
            m_error = "read error: " + m_source.Error();
            return 0;
        }
        m_number += whole;
        return whole;
    }
    std::uint64_t passed = 0;
    Frame frame;
    // A frame in error or the end stops the loop, leaving the reader before that record.
    while (passed < count && NextFrame(frame) == Step::kFrame) {
        const std::size_t total = frame.header + frame.size;
        if (m_source.Seekable()) {
            // The frame was checked against the file's size: its data need not be read.
            if (!m_source.Skip(total)) {
                m_failed = true;
                m_error = "read error: " + m_source.Error();
                break;
            }
        } else {
            // A non-seekable source must read the data through; a record cut short ends the count.
            if (!m_source.Fill(total) || m_source.Size() < total) {
                break;
            }
            m_source.Consume(total);
        }
        if (m_options.bdw) {
            m_blockLeft -= total;
        }
        ++m_number;
        ++passed;
    }
    return passed;
}

std::uint64_t RecordReader::Count(std::uint64_t limit) {
    if (!Begin()) {
        return 0;
    }
    // Kept so the reader can be put back where it was after counting.
    const std::uint64_t offset = m_source.Offset();
    const std::uint64_t number = m_number;
    const std::uint64_t blockLeft = m_blockLeft;
    std::uint64_t count = 0;
    if (m_options.format == RecordFormat::kFixed && !m_options.lengthOf.length &&
        m_options.recordLength > 0) {
        const std::uint64_t left = m_source.FileSize() - std::min(m_source.FileSize(), offset);
        // Rounding up counts a partial last record as one: 1000 bytes at 300 a record gives 4. No
        // seek is needed, so the method returns at once.
        count = std::min(limit, (left + m_options.recordLength - 1) / m_options.recordLength);
        return count;
    }
    count = Skip(limit);
    if (count < limit && !m_failed) {
        // A record in error counts as one: the part that holds it reports it.
        Frame frame;
        Record record;
        // Anything but the end, a format error included, counts one more record.
        const bool more = m_options.format == RecordFormat::kLines
                              ? NextLine(record) != ReadStatus::kEnd
                              : NextFrame(frame) != Step::kEnd;
        count += more && !m_failed ? 1 : 0;
    }
    if (!m_source.SeekTo(offset)) {
        m_failed = true;
        m_error = "read error: " + m_source.Error();
    }
    m_number = number;
    m_blockLeft = blockLeft;
    // A format error met while counting is cleared, so Next reports it again when it reaches that
    // record.
    if (!m_failed) {
        m_error.clear();
    }
    return count;
}

RecordReader::RecordStart RecordReader::Here() {
    // Begin first, so the first record's offset lies past the file header.
    Begin();
    return RecordStart{m_number, m_source.Offset(), m_blockLeft};
}

bool RecordReader::GoTo(const RecordStart& start) {
    // Marked begun so Begin does not pass the header again, since the saved offset already lies
    // past it.
    m_begun = true;
    if (!m_source.SeekTo(start.offset)) {
        m_failed = true;
        m_error = "read error: " + m_source.Error();
        return false;
    }
    m_number = start.number;
    m_blockLeft = start.blockLeft;
    return true;
}

}  // namespace tavrel::records
