#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "records/record_reader.h"

// An index of a record file: where every M-th record starts, written in one pass over the
// descriptor words (or lengths) only, so that a part of the file can seek to its first record
// instead of walking every record before it.
//
// The index is text, one fact a line:
//   tavrel-cli records index 1          the format and its version
//   size 1073741824                     the data file's size in bytes
//   reading format=rdw;...              the options that cut the file into records
//   every 10000                         records between two places
//   place 10001 12345678 0              a record's number, its first byte, its block's bytes left
//   records 20000                       how many records the file holds; the index ends here
// An index made with another size or other reading options is refused.
namespace tavrel::records {

inline constexpr const char* kIndexMagic = "tavrel-cli records index 1";

// Writes the index of the records from where the reader stands (the file's start) to out.
// False, with why, when a record is in error (no index of a damaged file is made) or a read or
// write fails.
bool WriteIndex(RecordReader& reader, std::uint64_t fileSize, const std::string& reading,
                std::uint64_t every, std::FILE* out, std::string& why);

struct IndexFound {
    bool ok = false;
    std::string why;  // when !ok: "line 3: …"
    std::uint64_t records = 0;
    bool hasPlace = false;            // false for a file without records
    RecordReader::RecordStart place;  // the last place at or before the record asked for
};

// Reads an index, checks it was made for a file of fileSize bytes read with reading, and finds
// the place to start from for record number (from 1). Reads the index a line at a time.
IndexFound FindInIndex(std::FILE* in, std::uint64_t fileSize, const std::string& reading,
                       std::uint64_t number);

}  // namespace tavrel::records
