#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "convert/named_pages.h"

namespace tavrel::convert {

// A mainframe record field of any width, as a COBOL data description defines it, and its reading
// from bytes to an exact value and writing back. Pure: no I/O, no allocation per field beyond the
// caller's output string.

// How the field's bytes hold its value.
enum class Usage : std::uint8_t {
    kDisplay,       // zoned decimal: one digit a byte, the sign embedded or separate
    kEdited,        // numeric-edited DISPLAY: the text a picture such as Z(6)9.99- shows
    kPacked,        // COMP-3, PACKED-DECIMAL
    kBinary,        // BINARY, COMP, COMP-4: big-endian always
    kNativeBinary,  // COMP-5: as the writing machine stores it (DecodeOptions::nativeOrder)
    kFloat4,        // COMP-1
    kFloat8,        // COMP-2
    kText,          // PIC X, PIC A
    kNational,      // PIC N [USAGE NATIONAL]: UTF-16 big-endian
    kDbcs,          // PIC G, PIC N USAGE DISPLAY-1: double-byte EBCDIC without shift codes
};

// Where a DISPLAY field keeps its sign.
enum class SignPlace : std::uint8_t { kTrailing, kLeading };

// One symbol of a picture and how many times it stands in a row, as the copybook's one picture
// reader (records/picture) read it: 'C' stands for CR and 'D' for DB, two bytes each; S and V
// take no byte.
struct PictureRun {
    char symbol = 0;
    std::uint32_t count = 0;
};

// One elementary field: what its picture and usage clauses say.
struct FieldSpec {
    Usage usage = Usage::kText;
    std::size_t length = 0;  // bytes the field takes in the record
    // Numeric fields: the digit positions stored (9s), and the decimal places of the value:
    // V99 is 2; P scales: 99PPP is -3 (the stored 12 is 12000), PPP99 is 5 (0.00012).
    std::uint8_t digits = 0;
    int scale = 0;
    bool isSigned = false;
    SignPlace signPlace = SignPlace::kTrailing;
    bool signSeparate = false;
    // Edited fields: the picture as the copybook wrote it, one run a symbol ("Z(5)9.99-" is Z 5,
    // 9 1, . 1, 9 2, - 1).
    std::vector<PictureRun> picture;
};

// How a file's fields were written: the choices a whole run shares.
enum class Charset : std::uint8_t { kEbcdic, kAscii };
enum class FloatFormat : std::uint8_t { kIbmHex, kIeee };
enum class ByteOrder : std::uint8_t { kBig, kLittle };
enum class Trim : std::uint8_t { kBoth, kLeft, kRight, kNone };

struct DecodeOptions {
    Charset charset = Charset::kEbcdic;
    const CodePage* ebcdicPage = nullptr;  // the page of EBCDIC text; nullptr: 037
    FloatFormat floatFormat = FloatFormat::kIbmHex;
    ByteOrder nativeOrder = ByteOrder::kBig;  // COMP-5 and IEEE floats only
    Trim trim = Trim::kBoth;                  // spaces and NUL at the ends of text
};

// What a field's bytes held.
enum class ValueKind : std::uint8_t {
    kNumber,  // out holds an exact JSON number: "-12.50", "0", "1.5E-7" for floats
    kText,    // out holds UTF-8 text, unescaped
    kNull,    // the bytes are no such field (or an edited text that shows no number)
};

// The outcome of reading one field; when kNull, why and where (a 1-based byte of the field, 0
// when no byte is at fault).
struct Decoded {
    ValueKind kind = ValueKind::kNull;
    std::string_view why;  // static text: "byte 3 is no digit" is why "is no digit" + place 3
    std::size_t place = 0;
};

// Appends the field's value read from bytes (exactly spec.length of them) to out.
Decoded DecodeField(const FieldSpec& spec, const std::uint8_t* bytes, const DecodeOptions& options,
                    std::string& out);

// Whether DecodeNumber reads the usage: zoned, packed and binary fields.
constexpr bool IsPlainNumber(Usage usage) {
    return usage == Usage::kDisplay || usage == Usage::kPacked || usage == Usage::kBinary ||
           usage == Usage::kNativeBinary;
}

// A plain number field's value written at `to`, which has room for NumberTextBound(spec)
// (convert/decimal_text.h), and moves past it; for a writer that keeps its own buffer.
Decoded DecodeNumber(const FieldSpec& spec, const std::uint8_t* bytes, const DecodeOptions& options,
                     char*& to);

// A plain number field read as a whole number, for the fields whose value counts something (a
// table's counter, a record's length): the same rules as DecodeNumber, no text between.
struct WholeNumber {
    Decoded decoded;        // kNumber when the bytes hold a value of the field
    bool negative = false;  // never for zero
    bool fits = false;      // magnitude holds the value: below 2^64
    std::uint64_t magnitude = 0;
};

// A plain number field's value as a whole number; null as DecodeNumber's, and when the field's
// decimal places hold other digits than zeros.
WholeNumber DecodeWholeNumber(const FieldSpec& spec, const std::uint8_t* bytes,
                              const DecodeOptions& options);

// A whole number as its field shows it ("-3", "12"), for messages about it; bytes and options
// are those it was read from, needed only for values beyond 2^64.
std::string ShownWholeNumber(const WholeNumber& whole, const FieldSpec& spec,
                             const std::uint8_t* bytes, const DecodeOptions& options);

// The outcome of writing one value as a field.
struct Encoded {
    bool ok = false;
    std::string_view why;   // static text when !ok
    std::size_t place = 0;  // 1-based character of the value text at fault, 0 when none
};

// Appends the bytes (exactly spec.length) of the value given as text ("-12.5", "ABC") to out.
Encoded EncodeField(const FieldSpec& spec, std::string_view value, const DecodeOptions& options,
                    std::string& out);

}  // namespace tavrel::convert
