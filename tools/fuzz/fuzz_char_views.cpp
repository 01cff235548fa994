// The character views: the ANSI, OEM and EBCDIC texts of a value and their reads, and the byte-0
// descriptions.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>

#include "convert/char_views.h"
#include "convert/code_page.h"
#include "convert/code_tables.h"
#include "convert/decimal.h"
#include "fuzz_check.h"

using namespace tavrel::convert;

namespace {

std::uint8_t ByteOf(std::uint64_t value, int k) {
    return static_cast<std::uint8_t>(value >> (8 * k));
}

bool MarkedAscii(std::uint8_t b) {
    return (b >= 0x01 && b <= 0x1F) || b == 0x7F;
}

std::string Hex(std::uint64_t value) {
    char buffer[20];
    std::snprintf(buffer, sizeof buffer, "%016llX", static_cast<unsigned long long>(value));
    return buffer;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const auto value = in.ConsumeIntegral<std::uint64_t>();
    // Any value of the mode list's underlying type, one outside the list included.
    const auto mode = static_cast<DecMode>(in.ConsumeIntegralInRange<int>(-1, 4));
    const CString info = in.ConsumeRandomLengthString(40);
    const CString text = in.ConsumeRemainingBytesAsString();

    // Every byte has a description; a printable one shows the character itself.
    const std::uint8_t b0 = ByteOf(value, 0);
    const CString ansiInfo = AnsiInfo(b0);
    FUZZ_CHECK(!ansiInfo.empty(), Hex(value));
    if (b0 >= 0x21 && b0 <= 0x7E) {
        FUZZ_CHECK(ansiInfo == CharacterText(static_cast<char>(b0)), Hex(value));
    }
    const CString character = CharacterText(static_cast<char>(b0));
    FUZZ_CHECK(character.size() == 13 && static_cast<std::uint8_t>(character[11]) == b0,
               FuzzEscaped(character));
    FUZZ_CHECK(!EbcdicInfo(b0).empty(), Hex(value));

    // The ANSI view: byte 7 leftmost, a placeholder for each zero byte, a marker for a control
    // code in byte 0; read back where none of them stands in for a byte.
    const CString ansi = CharField(value, false);
    FUZZ_CHECK(ansi.size() == 8, Hex(value));
    bool exact = true;
    for (int k = 0; k < 8; ++k) {
        const std::uint8_t b = ByteOf(value, k);
        const auto shown = static_cast<std::uint8_t>(ansi[static_cast<std::size_t>(7 - k)]);
        if (k == 0 && MarkedAscii(b)) {
            FUZZ_CHECK(shown == static_cast<std::uint8_t>(kControlMarker), Hex(value));
            exact = false;
        } else {
            FUZZ_CHECK(shown == (b != 0 ? b : static_cast<std::uint8_t>(kZeroPlaceholder)),
                       Hex(value));
            exact = exact && b != 0;
        }
    }
    if (exact) {
        FUZZ_CHECK(CharsValue(ansi) == value, Hex(value));
    }

    // The OEM view is the same bytes as OEM codes, shown in ANSI.
    CString oem = CharField(value, true);
    FUZZ_CHECK(oem.size() == 8, Hex(value));
    AnsiToOem(oem);
    bool oemExact = !MarkedAscii(b0);
    for (int k = 0; k < 8; ++k) {
        const std::uint8_t b = ByteOf(value, k);
        oemExact = oemExact && b != 0 && AnsiToOemByte(OemToAnsiByte(b)) == b;
    }
    if (oemExact) {
        FUZZ_CHECK(CharsValue(oem) == value, Hex(value));
    }

    // Any text reads as the bytes of its first eight characters.
    const std::uint64_t read = CharsValue(text);
    if (text.size() < 8) {
        FUZZ_CHECK(text.empty() ? read == 0 : (read >> (8 * text.size())) == 0, FuzzEscaped(text));
    }

    // The EBCDIC view, and its read where each byte has a character that maps back to it.
    const EbcdicView view = EbcdicFromValue(value, mode);
    const std::uint8_t e0 = mode == DecMode::kEbcdic ? static_cast<std::uint8_t>(b0 | 0xF0) : b0;
    FUZZ_CHECK(view.text.size() == 8 && view.info == EbcdicInfo(e0), Hex(value));
    if (mode != DecMode::kEbcdic && !EbcdicMarker(b0)) {
        bool ebcdicExact = true;
        for (int k = 0; k < 8; ++k) {
            const std::uint8_t e = ByteOf(value, k);
            const std::uint8_t c = TranslateByte(e, 1);
            ebcdicExact = ebcdicExact && e != 0 && c != 0 && TranslateByte(c, 0) == e &&
                          c != static_cast<std::uint8_t>(kNoCharPlaceholder) &&
                          c != static_cast<std::uint8_t>(kZeroPlaceholder);
        }
        if (ebcdicExact) {
            CString described = info;
            FUZZ_CHECK(EbcdicValue(view.text, described) == value, Hex(value));
            FUZZ_CHECK(described == CharacterText(view.text[7]), FuzzEscaped(described));
        }
    }
    // Typed text: the description follows a typed last character, else stays.
    CString described = info;
    (void)EbcdicValue(text, described);
    const bool describes = !text.empty() && text.size() <= 8 && text.back() != kNoCharPlaceholder &&
                           text.back() != kZeroPlaceholder;
    FUZZ_CHECK(described == (describes ? CharacterText(text.back()) : info), FuzzEscaped(text));
    return 0;
}
