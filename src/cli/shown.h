#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "cli/names.h"
#include "cli/reading.h"
#include "convert/decimal.h"
#include "convert/decimal_fields.h"
#include "convert/named_pages.h"

namespace tavrel::cli {

// How a group's text is made safe: for a terminal, every control code as one visible
// character, or for a JSON string, control codes escaped and fields joined by ",".
enum class TextForm : std::uint8_t { kText, kJson };

// A value as it is shown: the value and the sign and decimal mode selected when showing it.
struct ShownValue {
    std::uint64_t value = 0;
    convert::DecSign sign = convert::DecSign::kUnsigned;
    convert::DecMode mode = convert::DecMode::kBinary;
};

// The room ShownGroups::Write needs at most for one group, fixed-size copies included.
inline constexpr std::size_t kGroupRoom = 320;

// Every group's text of a value, from per-byte tables filled once for the chosen pages: a group
// costs a few fixed-size copies, and a group that is not asked for costs nothing.
class ShownGroups {
  public:
    // Fills the tables from the shared show operations and the chosen pages.
    explicit ShownGroups(tavrel::cli::ViewPages pages = {});

    // Writes the group's text at at, which has kGroupRoom bytes of room, and returns its end.
    // Fields are joined by a space (text) or by "," (JSON: the caller writes the outer quotes
    // and brackets). A decimal reading the value is no field of gives nullptr.
    char* Write(char* at, Key key, const ShownValue& shown, TextForm form) const;

    // The sign the decimal group shows: a signed selection follows bit 63.
    static convert::DecSign ShownSign(const ShownValue& shown);
    // Whether the key's group is a list of fields.
    static constexpr bool IsArray(Key key) {
        return key == Key::kBin || key == Key::kOct || key == Key::kOctBytes || key == Key::kDec ||
               key == Key::kHex;
    }

  private:
    // A character or short text ready to copy: always copied whole, then cut to size.
    struct Piece {
        std::array<char, 8> bytes{};
        std::uint8_t size = 0;
    };
    // One view's characters of every byte: inside the view and at the last position, which
    // may show a marker instead, each in both forms.
    struct ViewTable {
        std::array<std::array<std::array<Piece, 256>, 2>, 2> chars;  // [form][last][byte]
    };
    enum View : std::size_t { kAnsiView, kOemView, kEbcdicView, kEbcdicZonedView, kViews };
    enum Info : std::size_t { kAnsiInfo, kEbcdicInfo, kEbcdicZonedInfo, kInfos };

    template <TextForm kForm>
    char* WriteIn(char* at, Key key, const ShownValue& shown) const;
    char* WriteView(char* at, View view, std::uint64_t value, TextForm form) const;
    char* WriteInfo(char* at, Info info, std::uint8_t byte, TextForm form) const;

    std::array<std::array<char, 8>, 256> m_bin{};
    std::array<std::array<char, 4>, 256> m_octByte{};
    std::array<ViewTable, kViews> m_views{};
    std::array<std::array<std::array<std::string, 256>, 2>, kInfos> m_infos;  // [info][form][byte]
};

}  // namespace tavrel::cli
