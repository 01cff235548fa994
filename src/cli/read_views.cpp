#include "cli/read_views.h"

#include <cstdint>
#include <optional>

#include "cli/digit_scan.h"
#include "convert/char_views.h"
#include "convert/code_page.h"
#include "convert/code_tables.h"
#include "convert/safe_text.h"
#include "convert/utf8.h"

using namespace tavrel::convert;

namespace tavrel::cli {

namespace {

constexpr std::size_t kViewChars = 8;

// The code a character of a view under a real page stands for: the control pictures stand for
// the codes they picture, as the view shows them.
std::optional<char32_t> PicturedCode(char32_t c) {
    if (c >= 0x2400 && c <= 0x241F) {
        return c - 0x2400;
    }
    if (c == 0x2421) {
        return 0x7F;
    }
    if (c == kC1Picture) {
        return std::nullopt;
    }
    return c;
}

// A view's text under a real code page: each character one byte, the last one byte 0.
ReadResult ReadPageView(std::string_view text, const CodePage& page, DecSign sign) {
    std::uint64_t value = 0;
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size();) {
        ++chars;
        char32_t c = 0;
        const std::size_t n = DecodeUtf8(text, i, c);
        if (n == 0) {
            return Fail(i + 1, CharacterAt(text, i));
        }
        if (chars > kViewChars) {
            return Fail(i + 1, "more than 8 characters");
        }
        const std::optional<char32_t> code = PicturedCode(c);
        if (!code) {
            return Fail(i + 1, QuotedCharacter(c) + " stands for any C1 control code");
        }
        const std::optional<std::uint8_t> byte = PageByte(page, *code);
        if (!byte) {
            return Fail(i + 1,
                        QuotedCharacter(c) + " has no code in code page " + std::string(page.name));
        }
        value = value << 8 | *byte;
        i += n;
    }
    if (chars == 0) {
        return Fail(1, "no characters");
    }
    return Done(value, sign, DecMode::kBinary);
}

// A view's text under the dialog's own tables.
ReadResult ReadDialogView(std::string_view text, Notation from, DecSign sign) {
    CString bytes;
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = 0;
        const std::size_t n = DecodeUtf8(text, i, c);
        if (n == 0) {
            return Fail(i + 1, CharacterAt(text, i));
        }
        if (bytes.size() == kViewChars) {
            return Fail(i + 1, "more than 8 characters");
        }
        const int ansi = UnicodeToAnsi(c);
        if (ansi < 0) {
            return Fail(i + 1, QuotedCharacter(c) + " has no code in code page 1252, which the " +
                                   (from == Notation::kAnsi  ? "ANSI"
                                    : from == Notation::kOem ? "OEM"
                                                             : "EBCDIC") +
                                   " view holds");
        }
        const auto a = static_cast<std::uint8_t>(ansi);
        if (from == Notation::kOem && OemToAnsiByte(AnsiToOemByte(a)) != a) {
            return Fail(i + 1, QuotedCharacter(c) + " has no code in the OEM code page 850");
        }
        // The zero placeholder reads as a zero byte, the code NUL has anyway.
        if (from == Notation::kEbcdic && AsciiToEbcdic[a] == 0 && a != 0 &&
            a != static_cast<std::uint8_t>(kZeroPlaceholder)) {
            return Fail(i + 1, QuotedCharacter(c) + " has no EBCDIC code");
        }
        bytes += static_cast<char>(a);
        i += n;
    }
    if (bytes.empty()) {
        return Fail(1, "no characters");
    }
    switch (from) {
        case Notation::kAnsi:
            return Done(CharsValue(bytes), sign, DecMode::kBinary);
        case Notation::kOem:
            return Done(OemCharsValue(bytes), sign, DecMode::kBinary);
        default: {
            CString info;
            return Done(EbcdicValue(bytes, info), sign, DecMode::kBinary);
        }
    }
}

}  // namespace

ReadResult ReadView(std::string_view text, Notation from, DecSign sign, const ViewPages& pages) {
    const CodePage* page = from == Notation::kEbcdic ? pages.ebcdic
                           : from == Notation::kOem  ? pages.oem
                                                     : nullptr;
    return page != nullptr ? ReadPageView(text, *page, sign) : ReadDialogView(text, from, sign);
}

}  // namespace tavrel::cli
