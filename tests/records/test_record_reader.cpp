/*
 * Splits in-memory bytes, put into a temporary file or a pipe, into records. A RecordSource
 * buffers the file, and a RecordReader cuts it by the chosen FormatOptions: fixed lengths, lines,
 * record descriptor words with or without block words, or a length read from each record's leading
 * bytes. ReadAll drives Next until it returns anything other than a record or a refusal. It keeps
 * each record as number@offset:data, each refusal's message and the final error. The tests check
 * numbers, offsets, error texts, Skip and Count, file headers and trailers, returning to a place
 * taken with Here, and reading a pipe that cannot seek.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "records/record_reader.h"
#include "records/record_source.h"

namespace tavrel::records {
namespace {

// A file holding bytes, rewound; closed by the caller.
std::FILE* FileOf(const std::string& bytes) {
    // tmpfile opens a binary update file that is removed when it is closed.
    std::FILE* file = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    // The write leaves the position at the end, so the reader would see an empty file without this
    // rewind.
    std::rewind(file);
    return file;
}

struct Read {
    std::vector<std::string> records;  // "number@offset:data"
    // The status that ended the loop; kEnd is a clean end of the data.
    ReadStatus last = ReadStatus::kEnd;
    std::string error;
    // The Error() text of each record refused with kRefused, in the order met.
    std::vector<std::string> refused;
};

Read ReadAll(RecordReader& reader) {
    Read read;
    Record record;
    for (;;) {
        read.last = reader.Next(record);
        // A refusal ends only that record: reading goes on with the next one, as with a line that
        // is too long.
        if (read.last == ReadStatus::kRefused) {
            read.refused.push_back(reader.Error());
            continue;
        }
        if (read.last != ReadStatus::kRecord) {
            break;
        }
        // The data is copied into a string at once, before the next call to Next.
        read.records.push_back(
            std::to_string(record.number) + "@" + std::to_string(record.offset) + ":" +
            std::string(reinterpret_cast<const char*>(record.data), record.size));
    }
    // Error() is read only after kError, so after kEnd the error stays empty.
    if (read.last == ReadStatus::kError) {
        read.error = reader.Error();
    }
    return read;
}

Read ReadBytes(const std::string& bytes, const FormatOptions& options, std::uint64_t skip = 0) {
    std::FILE* file = FileOf(bytes);
    // 1 << 16 gives the source 65,536 bytes of buffer, which the 3 MiB line case exceeds on
    // purpose.
    RecordSource source(file, 1 << 16);
    RecordReader reader(source, options);
    // Skip runs before the first Next, so the skipped records are never returned.
    reader.Skip(skip);
    Read read = ReadAll(reader);
    std::fclose(file);
    return read;
}

// Only the length is set. The format stays at its default, which these tests read as fixed
// records, and the lines cases switch it afterwards.
FormatOptions Fixed(std::size_t length) {
    FormatOptions options;
    options.recordLength = length;
    return options;
}

FormatOptions Rdw(bool little = false, bool bdw = false) {
    FormatOptions options;
    options.format = RecordFormat::kRdw;
    options.rdwLittleEndian = little;
    options.bdw = bdw;
    return options;
}

// The length counts the 4 word bytes: "ABC" gives 7, written 00 07 00 00 big-endian or 07 00 00 00
// little-endian, and bytes 2 and 3 stay zero.
std::string RdwOf(const std::string& data, bool little = false) {
    const std::size_t length = data.size() + 4;
    std::string rdw(4, '\0');
    rdw[little ? 1 : 0] = static_cast<char>(length >> 8);
    rdw[little ? 0 : 1] = static_cast<char>(length & 0xFF);
    return rdw + data;
}

TEST(RecordFormats, FixedRecordsAndAPartialLastOne) {
    // Numbers count from 1, and offsets are each record's first byte from the start of the file.
    const Read whole = ReadBytes("abcdefghi", Fixed(3));
    EXPECT_EQ(whole.records, (std::vector<std::string>{"1@0:abc", "2@3:def", "3@6:ghi"}));
    EXPECT_EQ(whole.last, ReadStatus::kEnd);

    // Eight bytes leave only 2 for the third record, which ends the read with kError; the two
    // whole records are still returned.
    const Read partial = ReadBytes("abcdefgh", Fixed(3));
    EXPECT_EQ(partial.records, (std::vector<std::string>{"1@0:abc", "2@3:def"}));
    EXPECT_EQ(partial.error,
              "record 3 at byte 6: a partial last record: the file ends after 2 of its 3 bytes");
}

TEST(RecordFormats, RdwInBothByteOrdersCountsItsOwnFourBytes) {
    for (const bool little : {false, true}) {
        // ABC's data starts at 4. The empty record's word spans 7 to 10, so that record sits at
        // 11. DE follows its own word at 11 to 14, at 15.
        const Read read =
            ReadBytes(RdwOf("ABC", little) + RdwOf("", little) + RdwOf("DE", little), Rdw(little));
        EXPECT_EQ(read.records, (std::vector<std::string>{"1@4:ABC", "2@11:", "3@15:DE"}))
            << little;
        EXPECT_EQ(read.last, ReadStatus::kEnd);
    }
}

TEST(RecordFormats, DescriptorWordsInErrorNameTheRecordAndItsByte) {
    struct Case {
        std::string bytes;
        std::string error;
    };
    // good is 7 bytes, so the second word starts at 7, and every error names that byte, not the
    // data after it.
    const std::string good = RdwOf("ABC");
    // The cases are a length longer than the 6 bytes left, a length below the word's own 4, a
    // nonzero third byte, and a file cut after 1 byte of a word.
    const Case cases[] = {
        {good + std::string("\x00\x09\x00\x00", 4) + "XY",
         "record 2 at byte 7: record descriptor word 00 09 00 00 says 9 bytes, past the end of "
         "the file (6 bytes left)"},
        {good + std::string("\x00\x02\x00\x00", 4),
         "record 2 at byte 7: record descriptor word 00 02 00 00 says 2 bytes, fewer than its "
         "own 4"},
        {good + std::string("\x00\x05\x80\x00", 4) + "Z",
         "record 2 at byte 7: record descriptor word 00 05 80 00: its bytes 3 and 4 are not zero "
         "(a segment of a spanned record?)"},
        {good + std::string("\x00", 1),
         "record 2 at byte 7: the file ends inside a record descriptor word, after 1 of its 4 "
         "bytes"},
    };
    for (const Case& c : cases) {
        const Read read = ReadBytes(c.bytes, Rdw());
        EXPECT_EQ(read.records, (std::vector<std::string>{"1@4:ABC"}));
        EXPECT_EQ(read.error, c.error);
    }
}

// The block word 00 0F counts itself plus block1's 11 bytes, so AB is at 8 and C at 14. The empty
// block takes bytes 15 to 18, the extended word 80 00 00 0B bytes 19 to 22, and DEF starts at 27
// after its record word.
TEST(RecordFormats, BlockDescriptorWordsAreSkippedShortAndExtended) {
    const std::string block1 = RdwOf("AB") + RdwOf("C");
    const std::string block2 = RdwOf("DEF");
    std::string bytes;
    // A block word in the short form: a big-endian length in the first two bytes, then two zeros.
    bytes += std::string("\x00", 1) + static_cast<char>(block1.size() + 4) + std::string(2, '\0');
    bytes += block1;
    bytes += std::string("\x00\x04\x00\x00", 4);  // an empty block
    // The extended form: the first bit set, a 31-bit length.
    bytes += std::string("\x80\x00\x00", 3) + static_cast<char>(block2.size() + 4);
    bytes += block2;
    const Read read = ReadBytes(bytes, Rdw(false, true));
    EXPECT_EQ(read.records, (std::vector<std::string>{"1@8:AB", "2@14:C", "3@27:DEF"}));
    EXPECT_EQ(read.last, ReadStatus::kEnd);

    // A record that runs past its block, and a block past the end of the file.
    std::string over = std::string("\x00\x09\x00\x00", 4) + RdwOf("ABCD");
    // The block word says 9, which leaves 5 bytes after it, but the record word says 8. The error
    // is placed at the record word, byte 4.
    EXPECT_EQ(ReadBytes(over, Rdw(false, true)).error,
              "record 1 at byte 4: record descriptor word 00 08 00 00 says 8 bytes, past the end "
              "of its block (5 bytes left)");
    // The block word's 32 is measured against the whole 10-byte file, counted from the block word
    // at 0.
    std::string past = std::string("\x00\x20\x00\x00", 4) + RdwOf("AB");
    EXPECT_EQ(ReadBytes(past, Rdw(false, true)).error,
              "record 1 at byte 0: block descriptor word 00 20 00 00 says 32 bytes, past the end "
              "of the file (10 bytes left)");
}

TEST(RecordFormats, LinesArePaddedAndALongLineIsRefusedAlone) {
    FormatOptions options = Fixed(4);
    options.format = RecordFormat::kLines;
    // Traced: ab is padded and the CR before its LF dropped. abcdef at 9 is refused but keeps
    // number 3, the empty line at 16 becomes four spaces, and xyz, with no final newline, is still
    // record 5 at 17.
    const Read read = ReadBytes("ab\r\nabcd\nabcdef\n\nxyz", options);
    EXPECT_EQ(read.records,
              (std::vector<std::string>{"1@0:ab  ", "2@4:abcd", "4@16:    ", "5@17:xyz "}));
    EXPECT_EQ(read.refused,
              (std::vector<std::string>{"record 3 at byte 9: the line is longer than the record's "
                                        "4 bytes"}));
    EXPECT_EQ(read.last, ReadStatus::kEnd);

    // A line far longer than any buffer is passed over without being kept.
    const std::string huge(3 << 20, 'x');
    const Read long_ = ReadBytes("ab\n" + huge + "\ncd\n", options);
    EXPECT_EQ(long_.records, (std::vector<std::string>{
                                 "1@0:ab  ", "3@" + std::to_string(4 + huge.size()) + ":cd  "}));
    EXPECT_EQ(long_.refused.size(), 1U);

    // EBCDIC text: lines end with NL (0x15) and are padded with EBCDIC spaces.
    options.lineEnd = 0x15;
    options.pad = 0x40;
    const Read ebcdic = ReadBytes("\xC1\x15\xC2\xC3", options);
    EXPECT_EQ(ebcdic.records,
              (std::vector<std::string>{"1@0:\xC1\x40\x40\x40", "2@2:\xC2\xC3\x40\x40"}));
}

// The same two records, "ABC" and "DE", behind each form of descriptor word.
TEST(RecordFormats, EveryDescriptorWordFormReadsTheSameRecords) {
    struct Case {
        // name labels the case: the word's shape, or its size and whether its length counts the
        // word itself.
        const char* name;
        std::string bytes;
        // The word's size in bytes.
        std::uint8_t headerBytes;
        // Where the length starts within the word.
        std::uint8_t lengthOffset;
        // The byte order of the length.
        bool little;
        // Whether the length leaves out the word itself.
        bool excludes;
    };
    const Case cases[] = {
        {"IBM",
         std::string("\x00\x07\x00\x00", 4) + "ABC" + std::string("\x00\x06\x00\x00", 4) + "DE", 4,
         0, false, false},
        {"00 00 LL HH",
         std::string("\x00\x00\x03\x00", 4) + "ABC" + std::string("\x00\x00\x02\x00", 4) + "DE", 4,
         2, true, true},
        {"LL LL 00 00 data only",
         std::string("\x00\x03\x00\x00", 4) + "ABC" + std::string("\x00\x02\x00\x00", 4) + "DE", 4,
         0, false, true},
        {"00 00 LL LL data only",
         std::string("\x00\x00\x00\x03", 4) + "ABC" + std::string("\x00\x00\x00\x02", 4) + "DE", 4,
         2, false, true},
        {"HH LL 00 00 data only",
         std::string("\x03\x00\x00\x00", 4) + "ABC" + std::string("\x02\x00\x00\x00", 4) + "DE", 4,
         0, true, true},
        {"2 bytes, data only",
         std::string("\x00\x03", 2) + "ABC" + std::string("\x00\x02", 2) + "DE", 2, 0, false, true},
        {"2 bytes, counting itself",
         std::string("\x00\x05", 2) + "ABC" + std::string("\x00\x04", 2) + "DE", 2, 0, false,
         false},
    };
    for (const Case& c : cases) {
        FormatOptions options = Rdw(c.little);
        options.rdwHeaderBytes = c.headerBytes;
        options.rdwLengthOffset = c.lengthOffset;
        options.rdwExcludesHeader = c.excludes;
        const Read read = ReadBytes(c.bytes, options);
        const std::string h = std::to_string(c.headerBytes);
        // With words of h bytes, ABC's data is at h and DE's at h + 3 + h: 11 for 4-byte words, 7
        // for 2-byte ones.
        const std::string second = std::to_string(c.headerBytes * 2 + 3);
        EXPECT_EQ(read.records,
                  (std::vector<std::string>{"1@" + h + ":ABC", "2@" + second + ":DE"}))
            << c.name;
        EXPECT_EQ(read.last, ReadStatus::kEnd) << c.name << ": " << read.error;
        // Skip and Count walk the same words.
        std::FILE* file = FileOf(c.bytes);
        RecordSource source(file, 1 << 16);
        RecordReader reader(source, options);
        // Count leaves the reader where it was, since Skip(1) after it still starts from the first
        // record and Next then gives DE.
        EXPECT_EQ(reader.Count(10), 2U) << c.name;
        EXPECT_EQ(reader.Skip(1), 1U) << c.name;
        Record record;
        ASSERT_EQ(reader.Next(record), ReadStatus::kRecord) << c.name;
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(record.data), record.size), "DE");
        std::fclose(file);
    }
}

TEST(RecordFormats, DescriptorWordFormsInErrorSayWhatTheyRead) {
    FormatOptions trailing = Rdw(true);
    trailing.rdwLengthOffset = 2;
    trailing.rdwExcludesHeader = true;
    FormatOptions shortWord = Rdw();
    shortWord.rdwHeaderBytes = 2;
    // shortCounting is copied before rdwExcludesHeader is set, so it stays the 2-byte word that
    // counts itself; swapping these two lines would give both cases the same form.
    FormatOptions shortCounting = shortWord;
    shortWord.rdwExcludesHeader = true;
    struct Case {
        std::string bytes;
        FormatOptions options;
        std::string error;
    };
    // With the length in the last two bytes, the word's first two bytes, here 00 01, must be zero.
    // In the second case 09 00 little-endian is 9 data bytes, 13 with the word, but only 7 remain.
    const Case cases[] = {
        {std::string("\x00\x01\x03\x00", 4) + "ABC", trailing,
         "record 1 at byte 0: record descriptor word 00 01 03 00: its bytes 1 and 2 are not zero"},
        {std::string("\x00\x00\x09\x00", 4) + "ABC", trailing,
         "record 1 at byte 0: record descriptor word 00 00 09 00 says 9 bytes and its own 4, past "
         "the end of the file (7 bytes left)"},
        {std::string("\x00\x03", 2) + "ABC" + std::string("\x00", 1), shortWord,
         "record 2 at byte 5: the file ends inside a record descriptor word, after 1 of its 2 "
         "bytes"},
        {std::string("\x00\x01", 2) + "A", shortCounting,
         "record 1 at byte 0: record descriptor word 00 01 says 1 bytes, fewer than its own 2"},
    };
    for (const Case& c : cases) {
        const Read read = ReadBytes(c.bytes, c.options);
        EXPECT_EQ(read.error, c.error);
    }
}

// A length rule for the tests: the first byte is the record's length as a digit.
FormatOptions DigitLength(std::size_t longest = 9) {
    FormatOptions options;
    options.lengthOf.lead = 1;
    options.lengthOf.longest = longest;
    // The callback gets the lead bytes and returns the whole record's length, lead byte included,
    // so 3 means the digit and two more bytes. Both refusals set why and return 0.
    options.lengthOf.length = [](std::span<const std::uint8_t> lead, std::string& why) {
        if (lead[0] < '0' || lead[0] > '9') {
            why = "the length is no digit";
            return std::size_t{0};
        }
        if (lead[0] == '0') {
            why = "a length of 0";
        }
        return std::size_t{lead[0] - 0x30u};
    };
    return options;
}

TEST(RecordFormats, ALengthFromTheRecordsOwnBytes) {
    // 3ab, 2c, 4def and 1 fill the 10 bytes exactly, at offsets 0, 3, 5 and 9; the last record is
    // only its own length digit.
    const Read read = ReadBytes("3ab2c4def1", DigitLength());
    EXPECT_EQ(read.records, (std::vector<std::string>{"1@0:3ab", "2@3:2c", "3@5:4def", "4@9:1"}));
    EXPECT_EQ(read.last, ReadStatus::kEnd);

    const struct {
        std::string bytes;
        std::size_t longest;
        std::string error;
    } cases[] = {
        {"2ax", 9, "record 2 at byte 2: the length is no digit"},
        {"2a0", 9, "record 2 at byte 2: a length of 0"},
        {"2a6bcd", 5, "record 2 at byte 2: a length of 6 bytes, over the longest record's 5"},
        {"2a5bcd", 9,
         "record 2 at byte 2: a partial last record: the file ends after 4 of its 5 bytes"},
    };
    for (const auto& c : cases) {
        const Read bad = ReadBytes(c.bytes, DigitLength(c.longest));
        // Every case starts with the good record 2a, so each error names record 2 at byte 2.
        EXPECT_EQ(bad.records, (std::vector<std::string>{"1@0:2a"}));
        EXPECT_EQ(bad.error, c.error);
    }

    // Skip and Count read the lengths only; a record in error counts as one.
    std::FILE* file = FileOf("2a3bb2c2d9");
    RecordSource source(file, 1 << 16);
    RecordReader reader(source, DigitLength());
    EXPECT_EQ(reader.Count(100), 5U);
    EXPECT_EQ(reader.Skip(2), 2U);
    EXPECT_EQ(reader.Count(100), 3U);
    Record record;
    ASSERT_EQ(reader.Next(record), ReadStatus::kRecord);
    EXPECT_EQ(record.number, 3U);
    EXPECT_EQ(record.offset, 5U);
    // Count included the record in error, but this Skip(100) returns 1: it passes 2d and stops at
    // the record in error without counting it.
    EXPECT_EQ(reader.Skip(100), 1U);
    std::fclose(file);
}

TEST(RecordFormats, FileHeaderAndTrailerAreLeftOutOfEveryFormat) {
    FormatOptions lines = Fixed(3);
    lines.format = RecordFormat::kLines;
    const struct {
        std::string body;
        FormatOptions options;
        std::vector<std::string> records;  // offsets after a 5-byte header
    } cases[] = {
        {"abcdef", Fixed(3), {"1@5:abc", "2@8:def"}},
        {RdwOf("ab") + RdwOf("c"), Rdw(), {"1@9:ab", "2@15:c"}},
        {"ab\ncde\n", lines, {"1@5:ab ", "2@8:cde"}},
        {"2a3bc", DigitLength(), {"1@5:2a", "2@7:3bc"}},
    };
    for (const auto& c : cases) {
        FormatOptions options = c.options;
        // Offsets still count from the start of the file, so with a 5-byte header the first record
        // is at 5, and an RDW record's data at 9.
        options.fileHeader = 5;
        options.fileTrailer = 4;
        const std::string bytes = "HEAD:" + c.body + "TRLR";
        // Each body is read from a seekable temporary file and from a pipe, whose length is not
        // known until its end.
        for (const bool pipeIn : {false, true}) {
            std::FILE* file = nullptr;
            int ends[2] = {-1, -1};
            if (pipeIn) {
                // The pipe is written in full and its write end closed before reading, so the
                // reader meets end of file; these few bytes fit in a pipe at once.
                ASSERT_EQ(pipe(ends), 0);
                ASSERT_EQ(write(ends[1], bytes.data(), bytes.size()),
                          static_cast<ssize_t>(bytes.size()));
                close(ends[1]);
                file = fdopen(ends[0], "rb");
            } else {
                file = FileOf(bytes);
            }
            RecordSource source(file, 1 << 16);
            source.KeepTrailer(options.fileTrailer);
            RecordReader reader(source, options);
            const Read read = ReadAll(reader);
            EXPECT_EQ(read.records, c.records) << pipeIn;
            EXPECT_EQ(read.last, ReadStatus::kEnd) << pipeIn << ": " << read.error;
            std::fclose(file);
        }
        // Skip and Count stop before the trailer too.
        std::FILE* file = FileOf(bytes);
        RecordSource source(file, 1 << 16);
        source.KeepTrailer(options.fileTrailer);
        RecordReader reader(source, options);
        EXPECT_EQ(reader.Count(10), 2U);
        EXPECT_EQ(reader.Skip(10), 2U);
        std::fclose(file);
    }
    // A file shorter than its header and trailer together.
    FormatOptions options = Fixed(3);
    options.fileHeader = 5;
    options.fileTrailer = 4;
    // HEAD:TRL is 8 bytes, under the 9 that the header and trailer need together, so the first
    // Next already fails.
    std::FILE* file = FileOf("HEAD:TRL");
    RecordSource source(file, 1 << 16);
    source.KeepTrailer(4);
    RecordReader reader(source, options);
    Record record;
    EXPECT_EQ(reader.Next(record), ReadStatus::kError);
    EXPECT_EQ(reader.Error(),
              "the file holds fewer bytes than its 5-byte header and 4-byte trailer");
    std::fclose(file);
}

TEST(RecordFormats, APlaceTakenIsComeBackTo) {
    // block1 is 16 bytes, so its word says 20, putting AB at 8, C at 14 and D at 19. The second
    // block's word, 00 09 at 20, holds E at 28.
    const std::string block1 = RdwOf("AB") + RdwOf("C") + RdwOf("D");
    std::string bytes = std::string("\x00", 1) + static_cast<char>(block1.size() + 4) +
                        std::string(2, '\0') + block1;
    bytes += std::string("\x00\x09\x00\x00", 4) + RdwOf("E");
    std::FILE* file = FileOf(bytes);
    RecordSource source(file, 1 << 16);
    RecordReader reader(source, Rdw(false, true));
    EXPECT_EQ(reader.Skip(1), 1U);
    // Here is taken after Skip(1), marking record 2 inside the first block.
    const RecordReader::RecordStart place = reader.Here();
    const Read rest = ReadAll(reader);
    EXPECT_EQ(rest.records, (std::vector<std::string>{"2@14:C", "3@19:D", "4@28:E"}));

    // A new source and reader on the same file, already read to its end. After GoTo the records
    // match in numbers as well as data, and E's block word is still taken as one.
    RecordSource again(file, 1 << 16);
    RecordReader other(again, Rdw(false, true));
    ASSERT_TRUE(other.GoTo(place));
    const Read same = ReadAll(other);
    EXPECT_EQ(same.records, rest.records);
    EXPECT_EQ(same.last, ReadStatus::kEnd);
    std::fclose(file);
}

TEST(RecordFormats, SkipAndCountByFormat) {
    FormatOptions lines = Fixed(3);
    lines.format = RecordFormat::kLines;
    // Each input holds four records a, bb (bbbb for lines), c and d, then a fifth: a partial e, a
    // word saying 9 bytes with none behind it, or the line e.
    const struct {
        std::string bytes;
        FormatOptions options;
    } cases[] = {
        {"aaabbbcccddde", Fixed(3)},
        {RdwOf("a") + RdwOf("bb") + RdwOf("c") + RdwOf("d") + std::string("\x00\x09\x00\x00", 4),
         Rdw()},
        {"a\nbbbb\nc\nd\ne", lines},
    };
    for (const auto& c : cases) {
        std::FILE* file = FileOf(c.bytes);
        RecordSource source(file, 1 << 16);
        RecordReader reader(source, c.options);
        // Four records, then a fifth in error (or a fifth line): five to count.
        EXPECT_EQ(reader.Count(100), 5U);
        // Count(3) stops at its limit. Neither Count moves the reader, so Skip starts from record
        // 1.
        EXPECT_EQ(reader.Count(3), 3U);
        EXPECT_EQ(reader.Skip(2), 2U);
        EXPECT_EQ(reader.NextNumber(), 3U);
        EXPECT_EQ(reader.Count(100), 3U);
        Record record;
        EXPECT_EQ(reader.Next(record), ReadStatus::kRecord);
        EXPECT_EQ(record.number, 3U);
        EXPECT_EQ(record.data[0], 'c');
        // Skip counted the refused bbbb line earlier. Now lines leave d and e, giving 2, while the
        // other formats stop before the fifth record in error, giving 1.
        EXPECT_EQ(reader.Skip(100), c.options.format == RecordFormat::kLines ? 2U : 1U);
        std::fclose(file);
    }
}

TEST(RecordFormats, APipeIsReadAndSkippedWithoutSeeking) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    std::string bytes;
    for (int i = 0; i < 100000; ++i) {
        bytes += RdwOf(std::to_string(i));
    }
    // The writer has its own thread because about 900 KB of records exceed what a pipe holds, so
    // writing them all from the test's thread would block before any read.
    std::thread writer([&] {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t wrote = write(ends[1], bytes.data() + done, bytes.size() - done);
            if (wrote <= 0) {
                break;
            }
            done += static_cast<std::size_t>(wrote);
        }
        close(ends[1]);
    });
    std::FILE* in = fdopen(ends[0], "rb");
    RecordSource source(in, 1 << 16);
    // A pipe is not seekable, so Skip has to read through all 99,990 records.
    EXPECT_FALSE(source.Seekable());
    RecordReader reader(source, Rdw());
    EXPECT_EQ(reader.Skip(99990), 99990U);
    const Read read = ReadAll(reader);
    writer.join();
    std::fclose(in);
    ASSERT_EQ(read.records.size(), 10U);
    // The ten records left are 99990 to 99999; the last one is checked by its data after the
    // colon.
    EXPECT_EQ(read.records.back().substr(read.records.back().find(':')), ":99999");
    EXPECT_EQ(read.last, ReadStatus::kEnd);
}

}  // namespace
}  // namespace tavrel::records
