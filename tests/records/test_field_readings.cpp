// Fields read from their bytes as a copybook entry's clauses describe them, and written back:
// what the clauses decide about the bytes (where a sign sits, how text is encoded).

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "convert/hex_digits.h"
#include "convert/named_pages.h"
#include "records/copybook.h"

namespace tavrel::records {
namespace {

using convert::Charset;
using convert::DecodeOptions;

std::vector<std::uint8_t> Bytes(std::string_view hex) {
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<std::uint8_t>(convert::DigitValue(hex[i]) * 16 +
                                                  convert::DigitValue(hex[i + 1])));
    }
    return bytes;
}

std::string Hex(const std::string& bytes) {
    std::string out;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        out += convert::kHexDigits[b >> 4];
        out += convert::kHexDigits[b & 0xF];
    }
    return out;
}

DecodeOptions Options(Charset charset, const char* page = nullptr) {
    DecodeOptions options;
    options.charset = charset;
    if (page != nullptr) {
        options.ebcdicPage = convert::FindCodePage(convert::PageFamily::ebcdic, page).page;
    }
    return options;
}

struct Reading {
    const char* clauses;
    Charset charset;
    const char* hex;
    const char* value;  // the value read; "null: why @place" when none
    bool writesBack;    // the value written is these bytes again
};

constexpr Charset kE = Charset::kEbcdic;
constexpr Charset kA = Charset::kAscii;

std::string Read(const convert::FieldSpec& field, const std::vector<std::uint8_t>& bytes,
                 const DecodeOptions& options) {
    std::string out;
    const convert::Decoded decoded = convert::DecodeField(field, bytes.data(), options, out);
    if (decoded.kind == convert::ValueKind::kNull) {
        return "null: " + std::string(decoded.why) + " @" + std::to_string(decoded.place);
    }
    return out;
}

void ExpectReadings(const std::vector<Reading>& readings, const char* page = nullptr) {
    for (const Reading& r : readings) {
        SCOPED_TRACE(std::string(r.clauses) + " " + r.hex);
        const FieldClausesResult clauses = ReadFieldClauses(r.clauses);
        ASSERT_TRUE(clauses.ok) << clauses.error.reason;
        const std::vector<std::uint8_t> bytes = Bytes(r.hex);
        ASSERT_EQ(bytes.size(), clauses.field.length);
        const DecodeOptions options = Options(r.charset, page);
        EXPECT_EQ(Read(clauses.field, bytes, options), r.value);
        if (r.writesBack) {
            std::string written;
            const convert::Encoded encoded =
                convert::EncodeField(clauses.field, r.value, options, written);
            EXPECT_TRUE(encoded.ok) << encoded.why;
            EXPECT_EQ(Hex(written), r.hex);
        }
    }
}

// A numeric DISPLAY picture with an explicit point and an S: the sign in the zone of the last
// digit (the first with SIGN LEADING), or a separate character; read as the number shown.
TEST(FieldReadings, SignedPicturesWithAPoint) {
    ExpectReadings({
        {"S9(3).99", kE, "F3F0F54BF0D3", "-305.03", true},
        {"S9(3).99", kE, "F3F0F54BF0C3", "305.03", true},
        {"S9(3).99", kE, "F3F0F54BF0F3", "305.03", false},
        {"S9(3).99", kE, "F3F0F54BF0B3", "-305.03", false},
        {"S9(3).99 SIGN LEADING", kE, "D3F0F54BF0F3", "-305.03", false},
        {"S9(3).99 SIGN LEADING", kE, "C3F0F54BF0F3", "305.03", true},
        {"S9(5).9(5) SIGN TRAILING SEPARATE", kE, "F1F2F3F4F54BF6F7F8F9F060", "-12345.67890", true},
        {"S9(5).9(5) SIGN LEADING SEPARATE", kA, "2B31323334352E3637383930", "12345.67890", true},
        // GnuCOBOL's ASCII signs: 0x70 + digit, or the overpunch letters of -fsign=EBCDIC.
        {"S9(3).99", kA, "3330352E3073", "-305.03", true},
        {"S9(3).99", kA, "3330352E304C", "-305.03", false},
        {"S9(3).99", kA, "3330352E3043", "305.03", false},
        {"S9(3).99", kA, "3330352E3033", "305.03", true},
        {"S9(3).99", kE, "F3F0F54BF07A", "null: is no digit @6", false},
    });
}

}  // namespace
}  // namespace tavrel::records
