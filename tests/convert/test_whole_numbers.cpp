#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "field_test_util.h"

namespace {

using namespace field_test;

// The whole number read from hex, as "-12", "12", "beyond 2^64" or "null: why @place".
std::string Whole(const FieldSpec& spec, std::string_view hex, const DecodeOptions& options = {}) {
    const std::string bytes = Bytes(hex);
    if (bytes.size() != spec.length) {
        return "test error: " + std::to_string(bytes.size()) + " bytes";
    }
    const WholeNumber whole =
        DecodeWholeNumber(spec, reinterpret_cast<const std::uint8_t*>(bytes.data()), options);
    if (whole.decoded.kind != ValueKind::kNumber) {
        return "null: " + std::string(whole.decoded.why) + " @" +
               std::to_string(whole.decoded.place);
    }
    std::string shown(whole.negative ? 1 : 0, '-');
    shown += whole.fits ? std::to_string(whole.magnitude) : std::string("beyond 2^64");
    return shown;
}

DecodeOptions LittleEndian(DecodeOptions options = {}) {
    options.nativeOrder = ByteOrder::kLittle;
    return options;
}

struct WholeCase {
    FieldSpec spec;
    DecodeOptions options;
    const char* hex;
    const char* whole;
};

TEST(WholeNumber, EveryPlainNumberKind) {
    const FieldSpec comp5 = Binary(2, true, 0, 4, Usage::kNativeBinary);
    const WholeCase cases[] = {
        // Binary of every width, both orders, signed and not.
        {Binary(1, false), {}, "FF", "255"},
        {Binary(1), {}, "FF", "-1"},
        {Binary(2), {}, "0007", "7"},
        {Binary(2), {}, "FFF9", "-7"},
        {Binary(4, false), {}, "FFFFFFFF", "4294967295"},
        {Binary(8, false), {}, "FFFFFFFFFFFFFFFF", "18446744073709551615"},
        {Binary(8), {}, "8000000000000000", "-9223372036854775808"},
        {Binary(9, false), {}, "010000000000000000", "beyond 2^64"},
        {Binary(16), {}, "80000000000000000000000000000000", "-beyond 2^64"},
        {comp5, LittleEndian(), "0700", "7"},
        {comp5, {}, "0700", "1792"},
        {comp5, LittleEndian(), "F9FF", "-7"},
        // Packed: the sign nibbles C, A, E, F positive; D, B negative; a digit no sign.
        {Packed(3), {}, "012C", "12"},
        {Packed(3), {}, "012F", "12"},
        {Packed(3), {}, "012D", "-12"},
        {Packed(3), {}, "012B", "-12"},
        {Packed(3), {}, "000D", "0"},
        {Packed(3), {}, "0123", "null: has no sign in its last nibble @2"},
        {Packed(3), {}, "0A2C", "null: is no pair of digits @1"},
        {Packed(3, 0, false), {}, "012D", "null: is a negative sign in an unsigned field @2"},
        {Packed(25, 0, false), {}, "0000018446744073709551615F", "18446744073709551615"},
        {Packed(25, 0, false), {}, "0000018446744073709551616F", "beyond 2^64"},
        // Zoned EBCDIC: overpunched in the last or first digit, or a separate sign.
        {Zoned(3), {}, "F0F1C2", "12"},
        {Zoned(3), {}, "F0F1D2", "-12"},
        {Zoned(3, 0, true, SignPlace::kLeading), {}, "D0F1F2", "-12"},
        {Zoned(3, 0, true, SignPlace::kLeading, true), {}, "60F0F1F2", "-12"},
        {Zoned(3, 0, true, SignPlace::kTrailing, true), {}, "F0F1F24E", "12"},
        {Zoned(3, 0, false), {}, "F0F140", "null: is no digit @3"},
        {Zoned(3, 0, false), {}, "F0F1D2", "null: is a negative sign in an unsigned field @3"},
        {Zoned(20, 0, false),
         {},
         "F1F8F4F4F6F7F4F4F0F7F3F7F0F9F5F5F1F6F1F5",
         "18446744073709551615"},
        {Zoned(20, 0, false), {}, "F1F8F4F4F6F7F4F4F0F7F3F7F0F9F5F5F1F6F1F6", "beyond 2^64"},
        // Zoned ASCII: GnuCOBOL's 0x70 + digit, the overpunch letters, separate signs.
        {Zoned(3), Ascii(), "303132", "12"},
        {Zoned(3), Ascii(), "303172", "-12"},
        {Zoned(3), Ascii(), "30314B", "-12"},
        {Zoned(3), Ascii(), "303142", "12"},
        {Zoned(3), Ascii(), "30317D", "-10"},
        {Zoned(3, 0, true, SignPlace::kLeading, true), Ascii(), "2D303132", "-12"},
        {Zoned(3, 0, true, SignPlace::kLeading, true), Ascii(), "20303132", "null: is no sign @1"},
        // Decimal places must hold zeros; scaling positions multiply.
        {Zoned(4, 2), {}, "F1F2F0C0", "12"},
        {Zoned(4, 2), {}, "F1F2F0C5", "null: is no whole number @0"},
        {Packed(3, -3), {}, "012C", "12000"},
        {Binary(2, true, 2), {}, "04B0", "12"},
        {Binary(8, false, -1), {}, "FFFFFFFFFFFFFFFF", "beyond 2^64"},
    };
    for (const WholeCase& c : cases) {
        EXPECT_EQ(Whole(c.spec, c.hex, c.options), c.whole) << c.hex;
    }
}

TEST(WholeNumber, FieldsOfNoPlainNumberAreNull) {
    EXPECT_EQ(Whole(Text(2), "F1F2"), "null: is no plain number field @0");
    EXPECT_EQ(Whole(Float(4), "41100000"), "null: is no plain number field @0");
}

// The whole reader and the text decoder keep the same rules: on any bytes, both read a number
// or both are null for the same reason at the same byte, and a number that fits is the text's.
TEST(WholeNumber, AgreesWithTheDecodedTextOnAnyBytes) {
    const std::vector<FieldSpec> specs = {
        Zoned(3),
        Zoned(4, 0, false),
        Zoned(3, 0, true, SignPlace::kLeading),
        Zoned(3, 0, true, SignPlace::kLeading, true),
        Zoned(3, 0, true, SignPlace::kTrailing, true),
        Zoned(21, 0, false),
        Packed(5),
        Packed(5, 0, false),
        Packed(37),
        Binary(2),
        Binary(3, false),
        Binary(8),
        Binary(16, false),
        Binary(4, true, 0, 9, Usage::kNativeBinary),
    };
    // Bytes near the rules' edges: digits and sign zones of both charsets, signs, spaces.
    const std::uint8_t pool[] = {0xF0, 0xF1, 0xF9, 0xC3, 0xD4, 0xB2, 0xA1, 0xE0, 0x4E, 0x60,
                                 0x40, 0x30, 0x35, 0x39, 0x70, 0x79, 0x7B, 0x7D, 0x41, 0x4A,
                                 0x2B, 0x2D, 0x20, 0x00, 0x12, 0x3C, 0x0D, 0x0F, 0xFF, 0x9A};
    std::mt19937 random(20261218);
    for (const DecodeOptions& options : {DecodeOptions{}, LittleEndian(Ascii())}) {
        for (const FieldSpec& spec : specs) {
            for (int round = 0; round < 3000; ++round) {
                std::string hexBytes(spec.length, '\0');
                for (char& b : hexBytes) {
                    b = static_cast<char>(pool[random() % sizeof pool]);
                }
                const auto* bytes = reinterpret_cast<const std::uint8_t*>(hexBytes.data());
                std::string text;
                const Decoded decoded = DecodeField(spec, bytes, options, text);
                const WholeNumber whole = DecodeWholeNumber(spec, bytes, options);
                ASSERT_EQ(whole.decoded.kind, decoded.kind) << Hex(hexBytes);
                ASSERT_EQ(whole.decoded.why, decoded.why) << Hex(hexBytes);
                ASSERT_EQ(whole.decoded.place, decoded.place) << Hex(hexBytes);
                if (decoded.kind == ValueKind::kNumber) {
                    EXPECT_EQ(ShownWholeNumber(whole, spec, bytes, options), text) << Hex(hexBytes);
                    if (whole.fits) {
                        std::string shown(whole.negative ? 1 : 0, '-');
                        shown += std::to_string(whole.magnitude);
                        EXPECT_EQ(shown, text) << Hex(hexBytes);
                    }
                }
            }
        }
    }
}

}  // namespace
