#include "cli/shown.h"

#include <cstddef>
#include <utility>

#include "convert/char_views.h"
#include "convert/decimal.h"
#include "convert/numeric_groups.h"

namespace {

template <std::size_t N>
void Reversed(std::array<CString, N>&& fields, std::array<CString, N>& shown) {
    for (std::size_t n = 0; n < N; ++n) {
        shown[n] = std::move(fields[N - 1 - n]);
    }
}

// What the shared show operations give for one byte: every field and view position depends on
// its own byte only, apart from the last view position and the descriptions, which depend on
// byte 0. Filled once from those operations, so that a million values a second stay in reach.
struct ByteTexts {
    CString bin;
    CString octByte;
    char ansi = 0;
    char oem = 0;
    char ansiLast = 0;
    char oemLast = 0;
    CString ansiInfo;
    // Index 1 with the zones that decimal mode EBCDIC forces.
    std::array<char, 2> ebcdic{};
    std::array<char, 2> ebcdicLast{};
    std::array<CString, 2> ebcdicInfo;
};

const std::array<ByteTexts, 256>& ByteTable() {
    static const std::array<ByteTexts, 256> table = [] {
        std::array<ByteTexts, 256> bytes;
        for (std::size_t b = 0; b < bytes.size(); ++b) {
            ByteTexts& texts = bytes[b];
            // The byte as byte 1 (inside the views) and as byte 0.
            const std::uint64_t inner = b << 8;
            texts.bin = BinFields(b)[0];
            texts.octByte = OctByteFields(b)[0];
            texts.ansi = CharField(inner, false)[6];
            texts.oem = CharField(inner, true)[6];
            texts.ansiLast = CharField(b, false)[7];
            texts.oemLast = CharField(b, true)[7];
            texts.ansiInfo = AnsiInfo(static_cast<std::uint8_t>(b));
            for (std::size_t zoned = 0; zoned < 2; ++zoned) {
                const int mode = zoned != 0 ? kModeEbcdic : kModeBinary;
                texts.ebcdic[zoned] = EbcdicFromValue(inner, mode).text[6];
                EbcdicView last = EbcdicFromValue(b, mode);
                texts.ebcdicLast[zoned] = last.text[7];
                texts.ebcdicInfo[zoned] = std::move(last.info);
            }
        }
        return bytes;
    }();
    return table;
}

}  // namespace

void ShowAll(std::uint64_t value, int sign, int mode, Shown& shown) {
    const std::array<ByteTexts, 256>& table = ByteTable();
    const std::size_t zoned = mode == kModeEbcdic ? 1 : 0;
    shown.value = value;
    shown.mode = mode;
    shown.sign = sign;
    shown.ansi.resize(8);
    shown.oem.resize(8);
    shown.ebcdic.resize(8);
    // Field n and view position n show byte 7 - n.
    for (std::size_t n = 0; n < 8; ++n) {
        const ByteTexts& texts = table[(value >> (8 * (7 - n))) & 0xFF];
        shown.bin[n] = texts.bin;
        shown.octBytes[n] = texts.octByte;
        shown.ansi[n] = n == 7 ? texts.ansiLast : texts.ansi;
        shown.oem[n] = n == 7 ? texts.oemLast : texts.oem;
        shown.ebcdic[n] = n == 7 ? texts.ebcdicLast[zoned] : texts.ebcdic[zoned];
    }
    const ByteTexts& byte0 = table[value & 0xFF];
    shown.ansiInfo = byte0.ansiInfo;
    shown.ebcdicInfo = byte0.ebcdicInfo[zoned];
    Reversed(OctFields(value), shown.oct);
    Reversed(DecFields(value, shown.sign), shown.dec);
    Reversed(HexFields(value), shown.hex);
    // The hex edits show upper case.
    for (CString& field : shown.hex) {
        for (char& c : field) {
            if (c >= 'a' && c <= 'f') {
                c = static_cast<char>(c - 'a' + 'A');
            }
        }
    }
}
