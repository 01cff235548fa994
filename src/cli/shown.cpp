#include "cli/shown.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>
#include <string_view>

#include "convert/char_views.h"
#include "convert/code_page.h"
#include "convert/decimal.h"
#include "convert/hex_digits.h"
#include "convert/numeric_groups.h"
#include "convert/page_byte_info.h"
#include "convert/safe_text.h"
#include "convert/utf8.h"

using namespace tavrel::convert;

namespace tavrel::cli {

namespace {

using tavrel::convert::kHexDigits;
// What a page shows for a byte it leaves undefined.
constexpr char32_t kReplacement = 0xFFFD;
// Room for the longest description; a longer one would be cut, but none comes near it.
constexpr std::size_t kInfoRoom = kGroupRoom - 16;

// The two-digit texts of 0 to 99, for writing decimals two digits a step.
constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (std::size_t n = 0; n < 100; ++n) {
        pairs[2 * n] = static_cast<char>('0' + n / 10);
        pairs[2 * n + 1] = static_cast<char>('0' + n % 10);
    }
    return pairs;
}();

// Writes n (below 10^digits) as exactly digits decimal digits, digits even.
char* WriteDigits(char* at, std::uint64_t n, int digits) {
    for (int i = digits - 2; i >= 0; i -= 2) {
        std::memcpy(at + i, &kDigitPairs[2 * (n % 100)], 2);
        n /= 100;
    }
    return at + digits;
}

// A code point as it goes into the chosen form. JSON escapes exactly what records::AppendJsonText
// escapes (convert::JsonEscape), taken a code point at a time since the views are code points.
void AppendSafe(std::string& out, char32_t c, TextForm form) {
    if (form == TextForm::kJson) {
        if (const std::string_view escape = JsonEscape(c); !escape.empty()) {
            out += escape;
            return;
        }
        AppendCodePoint(out, c);
        return;
    }
    AppendCodePoint(out, VisibleCodePoint(c));
}

std::string SafeAnsi(std::string_view ansi, TextForm form) {
    std::string out;
    for (const char c : ansi) {
        AppendSafe(out, AnsiToUnicode(static_cast<std::uint8_t>(c)), form);
    }
    return out;
}

std::string SafeUnicode(std::u32string_view text, TextForm form) {
    std::string out;
    for (const char32_t c : text) {
        AppendSafe(out, c, form);
    }
    return out;
}

char32_t PageChar(const CodePage& page, std::uint8_t byte) {
    return PageCodePoint(page, byte).value_or(kReplacement);
}

char* Put(char* at, std::string_view text) {
    std::memcpy(at, text.data(), text.size());
    return at + text.size();
}

// Writes the separator between two fields of a group: a known size, so the copy is inlined.
template <TextForm kForm>
char* Between(char* at) {
    if constexpr (kForm == TextForm::kJson) {
        std::memcpy(at, "\",\"", 3);
        return at + 3;
    } else {
        *at = ' ';
        return at + 1;
    }
}

// Whether the bytes can be a zoned field at all: its first digit byte must be a digit, or a
// signed digit when it is the only one. Most values fail here, before the full reading.
bool MayBeZoned(std::uint64_t value, bool ebcdic) {
    if (value == 0) {
        return false;
    }
    const int shift = (63 - std::countl_zero(value)) / 8 * 8;
    const auto first = static_cast<unsigned>(value >> shift) & 0xFFu;
    if (shift > 0) {
        return ebcdic ? (first >= 0xF0 && first <= 0xF9) : (first >= '0' && first <= '9');
    }
    return true;
}

// Whether the bytes can be a packed field at all: its first nibble must be a digit.
bool MayBePacked(std::uint64_t value) {
    return (value >> 60) <= 9;
}

}  // namespace

ShownGroups::ShownGroups(tavrel::cli::ViewPages pages) {
    for (std::size_t b = 0; b < 256; ++b) {
        const auto byte = static_cast<std::uint8_t>(b);
        const CString bin = BinFields(b)[0];
        const CString octByte = OctByteFields(b)[0];
        std::copy_n(bin.begin(), m_bin[b].size(), m_bin[b].begin());
        std::copy_n(octByte.begin(), 3, m_octByte[b].begin());

        // A view position depends on its own byte alone, the last one on byte 0 alone: byte b
        // inside a view is shown as at position 6 of the value b << 8, as byte 0 at position 7.
        const std::uint64_t inner = b << 8;
        std::array<std::array<char32_t, 2>, kViews> chars{};  // [view][last]
        chars[kAnsiView] = {AnsiToUnicode(static_cast<std::uint8_t>(CharField(inner, false)[6])),
                            AnsiToUnicode(static_cast<std::uint8_t>(CharField(b, false)[7]))};
        if (pages.oem != nullptr) {
            chars[kOemView] = {PageChar(*pages.oem, byte), PageChar(*pages.oem, byte)};
        } else {
            chars[kOemView] = {AnsiToUnicode(static_cast<std::uint8_t>(CharField(inner, true)[6])),
                               AnsiToUnicode(static_cast<std::uint8_t>(CharField(b, true)[7]))};
        }
        m_infos[kAnsiInfo][0][b] = SafeAnsi(AnsiInfo(byte), TextForm::kText);
        m_infos[kAnsiInfo][1][b] = SafeAnsi(AnsiInfo(byte), TextForm::kJson);
        for (std::size_t zoned = 0; zoned < 2; ++zoned) {
            const std::size_t view = zoned != 0 ? kEbcdicZonedView : kEbcdicView;
            const std::size_t info = zoned != 0 ? kEbcdicZonedInfo : kEbcdicInfo;
            if (pages.ebcdic != nullptr) {
                // Decimal mode EBCDIC sets the zone bits of every byte, whatever the page.
                const auto shown = static_cast<std::uint8_t>(zoned != 0 ? byte | 0xF0 : byte);
                chars[view] = {PageChar(*pages.ebcdic, shown), PageChar(*pages.ebcdic, shown)};
                const std::u32string text = PageByteInfo(*pages.ebcdic, shown);
                m_infos[info][0][b] = SafeUnicode(text, TextForm::kText);
                m_infos[info][1][b] = SafeUnicode(text, TextForm::kJson);
            } else {
                const DecMode mode = zoned != 0 ? DecMode::kEbcdic : DecMode::kBinary;
                const EbcdicView last = EbcdicFromValue(b, mode);
                chars[view] = {
                    AnsiToUnicode(static_cast<std::uint8_t>(EbcdicFromValue(inner, mode).text[6])),
                    AnsiToUnicode(static_cast<std::uint8_t>(last.text[7]))};
                m_infos[info][0][b] = SafeAnsi(last.info, TextForm::kText);
                m_infos[info][1][b] = SafeAnsi(last.info, TextForm::kJson);
            }
        }
        for (std::size_t view = 0; view < kViews; ++view) {
            for (std::size_t form = 0; form < 2; ++form) {
                for (std::size_t last = 0; last < 2; ++last) {
                    std::string text;
                    AppendSafe(text, chars[view][last], static_cast<TextForm>(form));
                    Piece& piece = m_views[view].chars[form][last][b];
                    std::copy(text.begin(), text.end(), piece.bytes.begin());
                    piece.size = static_cast<std::uint8_t>(text.size());
                }
            }
        }
    }
    for (auto& info : m_infos) {
        for (auto& form : info) {
            for (std::string& text : form) {
                text.resize(std::min(text.size(), kInfoRoom));
            }
        }
    }
}

DecSign ShownGroups::ShownSign(const ShownValue& shown) {
    if (shown.sign == DecSign::kUnsigned) {
        return DecSign::kUnsigned;
    }
    return (shown.value >> 63) != 0 ? DecSign::kMinus : DecSign::kPlus;
}

char* ShownGroups::Write(char* at, Key key, const ShownValue& shown, TextForm form) const {
    return form == TextForm::kJson ? WriteIn<TextForm::kJson>(at, key, shown)
                                   : WriteIn<TextForm::kText>(at, key, shown);
}

template <TextForm kForm>
char* ShownGroups::WriteIn(char* at, Key key, const ShownValue& shown) const {
    constexpr TextForm form = kForm;
    const std::uint64_t value = shown.value;
    switch (key) {
        case Key::kValue:
            *at++ = '0';
            *at++ = 'x';
            for (int i = 0; i < 16; ++i) {
                *at++ = kHexDigits[(value >> (60 - 4 * i)) & 0xF];
            }
            return at;
        case Key::kBin:
        case Key::kOctBytes:
            for (int n = 0; n < 8; ++n) {
                if (n > 0) {
                    at = Between<kForm>(at);
                }
                const std::size_t byte = (value >> (8 * (7 - n))) & 0xFF;
                if (key == Key::kBin) {
                    at = Put(at, {m_bin[byte].data(), 8});
                } else {
                    at = Put(at, {m_octByte[byte].data(), 3});
                }
            }
            return at;
        case Key::kOct: {
            // 22 digits, the top one a single bit: fields of 6, 8 and 8.
            char digits[22];
            for (int i = 0; i < 22; ++i) {
                digits[i] = static_cast<char>('0' + ((value >> (3 * (21 - i))) & 7));
            }
            at = Put(at, {digits, 6});
            at = Between<kForm>(at);
            at = Put(at, {digits + 6, 8});
            at = Between<kForm>(at);
            return Put(at, {digits + 14, 8});
        }
        case Key::kDec: {
            // The magnitude under a signed selection; fields of 2, 6, 6 and 6 digits.
            const std::uint64_t shownValue =
                ShownSign(shown) == DecSign::kMinus ? 0 - value : value;
            char digits[20];
            WriteDigits(digits, shownValue / 10'000'000'000, 10);
            WriteDigits(digits + 10, shownValue % 10'000'000'000, 10);
            at = Put(at, {digits, 2});
            for (int i = 2; i < 20; i += 6) {
                at = Between<kForm>(at);
                at = Put(at, {digits + i, 6});
            }
            return at;
        }
        case Key::kSign:
            return Put(at, SignName(ShownSign(shown)));
        case Key::kMode:
            return Put(at, ModeShownName(shown.mode));
        case Key::kHex:
            for (int i = 0; i < 16; ++i) {
                if (i == 8) {
                    at = Between<kForm>(at);
                }
                *at++ = kHexDigits[(value >> (60 - 4 * i)) & 0xF];
            }
            return at;
        case Key::kAnsi:
            return WriteView(at, kAnsiView, value, form);
        case Key::kOem:
            return WriteView(at, kOemView, value, form);
        case Key::kEbcdic:
            return WriteView(at, shown.mode == DecMode::kEbcdic ? kEbcdicZonedView : kEbcdicView,
                             value, form);
        case Key::kAnsiInfo:
            return WriteInfo(at, kAnsiInfo, static_cast<std::uint8_t>(value), form);
        case Key::kEbcdicInfo:
            return WriteInfo(at, shown.mode == DecMode::kEbcdic ? kEbcdicZonedInfo : kEbcdicInfo,
                             static_cast<std::uint8_t>(value), form);
        case Key::kInt:
            if ((value >> 63) != 0) {
                *at++ = '-';
                return std::to_chars(at, at + 20, 0 - value).ptr;
            }
            return std::to_chars(at, at + 20, value).ptr;
        case Key::kUint:
            return std::to_chars(at, at + 20, value).ptr;
        case Key::kPacked:
        case Key::kZonedEbcdic:
        case Key::kZonedAscii: {
            if (key == Key::kPacked ? !MayBePacked(value)
                                    : !MayBeZoned(value, key == Key::kZonedEbcdic)) {
                return nullptr;
            }
            const FieldNumber number = ReadField(*FieldOf(key), value);
            if (!number.Ok()) {
                return nullptr;
            }
            const NumberText text = FormatNumber(number.negative, number.magnitude);
            return Put(at, text.View());
        }
    }
    return at;
}

char* ShownGroups::WriteView(char* at, View view, std::uint64_t value, TextForm form) const {
    const auto& chars = m_views[view].chars[static_cast<std::size_t>(form)];
    for (int n = 0; n < 8; ++n) {
        const Piece& piece = chars[n == 7 ? 1 : 0][(value >> (8 * (7 - n))) & 0xFF];
        // The whole array in one copy is cheaper than a copy of varying size.
        std::memcpy(at, piece.bytes.data(), piece.bytes.size());
        at += piece.size;
    }
    return at;
}

char* ShownGroups::WriteInfo(char* at, Info info, std::uint8_t byte, TextForm form) const {
    return Put(at, m_infos[info][static_cast<std::size_t>(form)][byte]);
}

}  // namespace tavrel::cli
