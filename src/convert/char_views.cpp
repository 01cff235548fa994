#include "convert/char_views.h"

#include <cstddef>

#include "convert/code_page.h"
#include "convert/code_tables.h"

namespace tavrel::convert {

namespace {

constexpr std::size_t kPositions = 8;

std::uint8_t ByteOf(std::uint64_t value, std::size_t k) {
    return static_cast<std::uint8_t>(value >> (8 * k));
}

// Named controls other than NUL and the space get the marker; NUL keeps its placeholder.
bool IsAsciiMarked(std::uint8_t b) {
    return (b >= 0x01 && b <= 0x1F) || b == 0x7F;
}

}  // namespace

CString AnsiInfo(std::uint8_t b) {
    std::string_view name = FindAsciiControlName(b);
    if (!name.empty()) {
        return CString(name);
    }
    if (b >= 0x21 && b <= 0x7E) {
        return CharacterText(static_cast<char>(b));
    }
    return CString(kNotDefined);
}

CString CharField(std::uint64_t value, bool oem) {
    CString text(kViewFill);
    // Byte k stands at position 7 - k: the most significant byte leftmost.
    for (std::size_t k = 0; k < kPositions; ++k) {
        const std::size_t p = kPositions - 1 - k;
        std::uint8_t b = ByteOf(value, k);
        if (b != 0) {
            text[p] = static_cast<char>(b);
        } else {
            text[p] = oem ? kOemZeroPlaceholder : kZeroPlaceholder;
        }
    }
    if (oem) {
        OemToAnsi(text);
    }
    // After the conversion, so that both views show the same ANSI marker.
    if (IsAsciiMarked(ByteOf(value, 0))) {
        text[kPositions - 1] = kControlMarker;
    }
    return text;
}

std::uint64_t CharsValue(std::string_view view) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < kPositions && i < view.size(); ++i) {
        value = (value << 8) + static_cast<std::uint8_t>(view[i]);
    }
    return value;
}

std::uint64_t OemCharsValue(CString& view) {
    AnsiToOem(view);
    const std::uint64_t value = CharsValue(view);
    OemToAnsi(view);
    return value;
}

EbcdicView EbcdicFromValue(std::uint64_t value, DecMode decMode) {
    EbcdicView view{CString(kViewFill), CString()};
    std::uint8_t e0 = 0;
    for (std::size_t k = 0; k < kPositions; ++k) {
        const std::size_t p = kPositions - 1 - k;
        std::uint8_t e = ByteOf(value, k);
        if (decMode == DecMode::kEbcdic) {
            e |= 0xF0;
        }
        if (k == 0) {
            e0 = e;
        }
        if (e == 0) {
            view.text[p] = kZeroPlaceholder;
        } else {
            std::uint8_t c = TranslateByte(e, 1);
            view.text[p] = c != 0 ? static_cast<char>(c) : kNoCharPlaceholder;
        }
    }
    view.info = EbcdicInfo(e0);
    if (EbcdicMarker(e0)) {
        view.text[kPositions - 1] = kControlMarker;
    }
    return view;
}

CString EbcdicInfo(std::uint8_t e0) {
    if (const EbcdicControlName* name = FindEbcdicControlName(e0)) {
        return CString(name->text);
    }
    std::uint8_t c = TranslateByte(e0, 1);
    if (c != 0) {
        return CharacterText(static_cast<char>(c));
    }
    return CString(kNotDefined);
}

bool EbcdicMarker(std::uint8_t e0) {
    const EbcdicControlName* name = FindEbcdicControlName(e0);
    return name != nullptr && name->marker;
}

std::uint64_t EbcdicValue(std::string_view view, CString& info) {
    const std::size_t n = view.size();
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < kPositions; ++i) {
        char c = 0;
        if (i < n) {
            value <<= 8;
            c = view[i];
        }
        // The typed character itself describes byte 0, not its EBCDIC meaning.
        if (i + 1 == n && c != kNoCharPlaceholder && c != kZeroPlaceholder) {
            info = CharacterText(c);
        }
        value += TranslateByte(static_cast<std::uint8_t>(c), 0);
    }
    return value;
}

}  // namespace tavrel::convert
