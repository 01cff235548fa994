#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "convert/decimal.h"
#include "convert/decimal_fields.h"

namespace tavrel::cli {

// The notation an input is written in: one group's text, or a prefix that tells.
enum class Notation {
    kAuto,
    kBin,
    kOct,
    kOctBytes,
    kDec,
    kHex,
    kAnsi,
    kOem,
    kEbcdic,
    kInt,
    kUint,
    kPacked,
    kZonedEbcdic,
    kZonedAscii,
    kBytes
};

// Which end of a byte string is the value's most significant byte.
enum class Endian { kBig, kLittle };

// What a refused value does to the run, as GNU numfmt's --invalid.
enum class Invalid { kAbort, kFail, kWarn, kIgnore };

// A group of the output, as named by the JSON keys and --only.
enum class Key {
    kValue,
    kBin,
    kOct,
    kOctBytes,
    kDec,
    kSign,
    kMode,
    kHex,
    kAnsi,
    kOem,
    kEbcdic,
    kAnsiInfo,
    kEbcdicInfo,
    kInt,
    kUint,
    kPacked,
    kZonedEbcdic,
    kZonedAscii
};

// The names the command knows, each table in the order of its enumeration or list index: the
// lookups, the help, the error messages and the output all take them from here.

// --from, one per Notation.
inline constexpr std::string_view kNotationNames[] = {
    "auto",   "bin", "oct",  "octbytes", "dec",          "hex",         "ansi", "oem",
    "ebcdic", "int", "uint", "packed",   "zoned_ebcdic", "zoned_ascii", "bytes"};
// --endian, one per Endian.
inline constexpr std::string_view kEndianNames[] = {"big", "little"};
// --invalid, one per Invalid.
inline constexpr std::string_view kInvalidNames[] = {"abort", "fail", "warn", "ignore"};
// The field and records commands' --encoding, --float and --trim, one per convert::Charset,
// FloatFormat and Trim, and the records command's --format, one per records::RecordFormat.
inline constexpr std::string_view kEncodingNames[] = {"ebcdic", "ascii"};
inline constexpr std::string_view kFloatNames[] = {"ibm", "ieee"};
inline constexpr std::string_view kTrimNames[] = {"both", "left", "right", "none"};
inline constexpr std::string_view kFormatNames[] = {"fixed", "rdw", "lines"};
// records --schema, in the order of records::SchemaDialect.
inline constexpr std::string_view kSchemaNames[] = {"postgresql", "sqlite", "spark", "json"};
// --sign and the shown sign, one per entry of the sign list.
inline constexpr std::string_view kSignNames[] = {"unsigned", "+", "-"};
// --mode, one per entry of the decimal-mode list.
inline constexpr std::string_view kModeNames[] = {"binary", "ascii", "ebcdic", "comp3"};
// The decimal-mode list's entries as the dialog shows them.
inline constexpr std::string_view kModeShownNames[] = {"Binary", "ASCII", "EBCDIC", "Comp-3"};
// --only and the JSON keys, one per Key.
inline constexpr std::string_view kKeyNames[] = {
    "value",       "bin", "oct",  "octbytes", "dec",          "sign",
    "mode",        "hex", "ansi", "oem",      "ebcdic",       "ansi_info",
    "ebcdic_info", "int", "uint", "packed",   "zoned_ebcdic", "zoned_ascii"};

static_assert(std::size(kNotationNames) == static_cast<std::size_t>(Notation::kBytes) + 1);
static_assert(std::size(kEndianNames) == static_cast<std::size_t>(Endian::kLittle) + 1);
static_assert(std::size(kInvalidNames) == static_cast<std::size_t>(Invalid::kIgnore) + 1);
static_assert(std::size(kKeyNames) == static_cast<std::size_t>(Key::kZonedAscii) + 1);
static_assert(std::size(kSignNames) == convert::kAllSigns.size());
static_assert(std::size(kModeNames) == convert::kAllModes.size());
static_assert(std::size(kModeShownNames) == std::size(kModeNames));

// The name of sign for --sign and the output.
constexpr std::string_view SignName(convert::DecSign sign) {
    return kSignNames[static_cast<std::size_t>(convert::SignIndex(sign))];
}
// The name of mode for --mode.
constexpr std::string_view ModeName(convert::DecMode mode) {
    return kModeNames[static_cast<std::size_t>(convert::ModeIndex(mode))];
}
// The name of mode as the dialog's list shows it.
constexpr std::string_view ModeShownName(convert::DecMode mode) {
    return kModeShownNames[static_cast<std::size_t>(convert::ModeIndex(mode))];
}

// The notation called name on the command line, if there is one.
std::optional<Notation> NotationNamed(std::string_view name);
// The sign called "unsigned", "+" or "-".
std::optional<convert::DecSign> SignNamed(std::string_view name);
// The decimal mode called "binary", "ascii", "ebcdic" or "comp3".
std::optional<convert::DecMode> ModeNamed(std::string_view name);
// The output group called name, if there is one.
std::optional<Key> KeyNamed(std::string_view name);
// The byte order called "big" or "little".
std::optional<Endian> EndianNamed(std::string_view name);
// What "abort", "fail", "warn" or "ignore" asks for a refused value.
std::optional<Invalid> InvalidNamed(std::string_view name);
// Whether the notation is one of the three character views.
bool IsCharView(Notation from);
// Whether the notation writes a signed number as a field: int, uint, packed or zoned; the number
// carries its own sign, so the sign and mode selections do not apply to it.
bool IsNumberField(Notation from);

// The decimal field a notation writes or a key shows (int, uint, packed, zoned), if it is one;
// both come from one table, so that a field's notation and its key cannot drift apart.
std::optional<convert::DecimalField> FieldOf(Notation from);
std::optional<convert::DecimalField> FieldOf(Key key);

// The names joined by ", ", the last two by last instead (", " or " or ").
std::string NameList(std::span<const std::string_view> names, std::string_view last);
// The index of name in names, if it is there; names are compared as written.
std::optional<std::size_t> IndexOf(std::span<const std::string_view> names, std::string_view name);
// The message for a name no table knows: "unknown <what> "<given>" for <option>: <every name>",
// the given name quoted as any text a person gave.
std::string Unknown(std::string_view what, std::string_view given, std::string_view option,
                    std::span<const std::string_view> names);

}  // namespace tavrel::cli
