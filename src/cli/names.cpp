#include "cli/names.h"

#include <iterator>
#include <utility>

namespace {

constexpr std::string_view kSignNames[] = {"unsigned", "+", "-"};
constexpr std::string_view kModeOptionNames[] = {"binary", "ascii", "ebcdic", "comp3"};
constexpr std::string_view kModeNames[] = {"Binary", "ASCII", "EBCDIC", "Comp-3"};
constexpr std::string_view kKeyNames[] = {"value",  "bin",       "oct",        "octbytes", "dec",
                                          "sign",   "mode",      "hex",        "ansi",     "oem",
                                          "ebcdic", "ansi_info", "ebcdic_info"};

}  // namespace

std::optional<Notation> NotationNamed(std::string_view name) {
    static constexpr std::pair<std::string_view, Notation> kNames[] = {
        {"auto", Notation::kAuto},         {"bin", Notation::kBin}, {"oct", Notation::kOct},
        {"octbytes", Notation::kOctBytes}, {"dec", Notation::kDec}, {"hex", Notation::kHex},
        {"ansi", Notation::kAnsi},         {"oem", Notation::kOem}, {"ebcdic", Notation::kEbcdic}};
    for (const auto& [text, notation] : kNames) {
        if (text == name) {
            return notation;
        }
    }
    return std::nullopt;
}

std::optional<int> SignNamed(std::string_view name) {
    for (int sign = 0; sign < 3; ++sign) {
        if (kSignNames[sign] == name) {
            return sign;
        }
    }
    return std::nullopt;
}

std::optional<int> ModeNamed(std::string_view name) {
    for (int mode = 0; mode < 4; ++mode) {
        if (kModeOptionNames[mode] == name) {
            return mode;
        }
    }
    return std::nullopt;
}

std::optional<Key> KeyNamed(std::string_view name) {
    for (std::size_t key = 0; key < std::size(kKeyNames); ++key) {
        if (kKeyNames[key] == name) {
            return static_cast<Key>(key);
        }
    }
    return std::nullopt;
}

bool IsCharView(Notation from) {
    return from == Notation::kAnsi || from == Notation::kOem || from == Notation::kEbcdic;
}

std::string_view SignName(int sign) {
    return kSignNames[sign];
}

std::string_view ModeShownName(int mode) {
    return kModeNames[mode];
}
