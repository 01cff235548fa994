#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "convert/field_spec.h"
#include "convert/named_pages.h"

// The eight bytes of a 64-bit value (most significant first, as its hex shows them) read as
// every kind of field, and a value of such a field written back into them. A reading of w bytes
// takes the last w, the value's low-order end. Every field reading goes through DecodeField and
// EncodeField, as the command's `field` does.
namespace tavrel::convert {

// The readings, in the order they are shown.
enum class ByteReading : std::uint8_t {
    kInt8,
    kUint8,
    kInt16,
    kUint16,
    kInt32,
    kUint32,
    kInt64,
    kUint64,
    kHalf,
    kSingle,
    kDouble,
    kIbmShort,
    kIbmLong,
    kPacked,
    kZonedEbcdic,
    kZonedAscii,
    kPicture,
    kUnix32,
    kUnix64,
    kUnixMilliseconds,
    kFileTime,
    kUtf8,
    kUtf16,
    kEbcdicText,
};
inline constexpr std::size_t kByteReadingCount = 24;

// The most digits after the point a packed or zoned reading takes.
inline constexpr int kMostScale = 18;

// What a reading of several bytes depends on beyond the bytes.
struct ReadingChoices {
    // Integers, IEEE floats, time stamps and UTF-16: whether the most significant byte comes
    // first. IBM floats, decimals and EBCDIC are big-endian by their definition.
    ByteOrder order = ByteOrder::kBig;
    int scale = 0;                       // packed and zoned: digits after the point, 0 to 18
    const CodePage* page = nullptr;      // EBCDIC text and pictures; nullptr: 037
    const FieldSpec* picture = nullptr;  // the picture reading's field; nullptr: none
};

// The bytes a reading takes: 1 to 8.
std::size_t ReadingWidth(ByteReading reading, const ReadingChoices& choices);

// Whether a value typed for the reading can be written back (all but time stamps and text).
bool IsWritable(ByteReading reading);

// The text of the reading; a reading the bytes are no such field of says why.
std::string ReadBytesAs(ByteReading reading, std::uint64_t value, const ReadingChoices& choices);

// A value written as a reading: the new 64-bit value, or why not (the value unchanged).
struct ByteWrite {
    bool ok = false;
    std::uint64_t value = 0;
    std::string why;
};

// Writes the field's bytes for text into the low-order end of value, the other bytes kept.
ByteWrite WriteBytesAs(ByteReading reading, std::string_view text, std::uint64_t value,
                       const ReadingChoices& choices);

}  // namespace tavrel::convert
