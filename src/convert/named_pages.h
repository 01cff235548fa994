#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace tavrel::convert {

// The two kinds of code page a user can choose by name.
enum class PageFamily { ebcdic, oem };

// The double-byte half of a mixed EBCDIC page (930, 939, …): codes of two bytes, each from 0x40
// to 0xFE, framed in text by shift-out and shift-in; 0x4040 is the double-byte space.
inline constexpr std::uint8_t kShiftOut = 0x0E;
inline constexpr std::uint8_t kShiftIn = 0x0F;
inline constexpr std::uint8_t kDbcsFirstByte = 0x40;
inline constexpr std::size_t kDbcsSide = 0xFF - kDbcsFirstByte;  // bytes 0x40-0xFE
inline constexpr std::size_t kDbcsCodes = kDbcsSide * kDbcsSide;
// What a double-byte table holds for a code without a character.
inline constexpr char32_t kNoDbcsCharacter = 0xFFFFFFFF;
// Set beside the character of a code that reads but is not written: another code of the page
// shows the same character and is the one written.
inline constexpr char32_t kDbcsReadOnly = 0x80000000;

// A real code page with its tables, generated from glibc's iconv at build time. Read it through
// the functions below; the tables are public only so that the generated data can be constant.
struct CodePage {
    std::string_view name;       // as the user writes it: "037", "1047", "850"
    std::string_view iconvName;  // the iconv encoding the tables were taken from
    PageFamily family;
    const std::array<char16_t, 256>* toUnicode;        // kNoCharacter16 where there is none
    const std::array<char16_t, 256>* sortedCodes;      // toUnicode's codes in ascending order
    const std::array<std::uint8_t, 256>* sortedBytes;  // the byte of each of sortedCodes
    // Mixed pages: the character of each double-byte code, row by first byte; else nullptr.
    const std::array<char32_t, kDbcsCodes>* dbcs;
};

// What toUnicode holds for a byte the page leaves undefined (a noncharacter no page uses).
inline constexpr char16_t kNoCharacter16 = 0xFFFF;

// The name that stands for the dialog's own table instead of a real page.
inline constexpr std::string_view kDialogPageName = "dialog";

// What a page name stands for: a real page, the dialog's own table, or nothing known.
struct PageChoice {
    bool known = false;              // false: the family has no page of that name
    const CodePage* page = nullptr;  // nullptr while known: the dialog's own table
};

// Looks a page name up in a family ("dialog", "037", "1140", "850", …; exact spelling).
PageChoice FindCodePage(PageFamily family, std::string_view name);

// The names a family accepts, "dialog" first, then the real pages in ascending number.
std::span<const std::string_view> PageNames(PageFamily family);

// Every real page of both families.
std::span<const CodePage> CodePages();

// The Unicode character of a byte under a page, or nothing where the page has none.
std::optional<char32_t> PageCodePoint(const CodePage& page, std::uint8_t byte);

// The character of a double-byte code (first byte, second byte) under a mixed page, or nothing
// where the code has none or the page has no double-byte half.
std::optional<char32_t> DbcsCodePoint(const CodePage& page, std::uint8_t first,
                                      std::uint8_t second);

// The double-byte code of a character under a mixed page (the one iconv writes when several
// show it), as first byte << 8 | second, or nothing where the page has no such code.
std::optional<std::uint16_t> DbcsCode(const CodePage& page, char32_t c);

// The byte of a Unicode character under a page, or nothing where the page has no such character.
// The exact inverse of PageCodePoint: a character reads back to the byte that shows it.
std::optional<std::uint8_t> PageByte(const CodePage& page, char32_t c);

}  // namespace tavrel::convert
