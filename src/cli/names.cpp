#include "cli/names.h"

namespace {

std::optional<std::size_t> IndexNamed(std::span<const std::string_view> names,
                                      std::string_view name) {
    for (std::size_t index = 0; index < names.size(); ++index) {
        if (names[index] == name) {
            return index;
        }
    }
    return std::nullopt;
}

template <typename T>
std::optional<T> Named(std::span<const std::string_view> names, std::string_view name) {
    const std::optional<std::size_t> index = IndexNamed(names, name);
    if (!index) {
        return std::nullopt;
    }
    return static_cast<T>(*index);
}

}  // namespace

std::optional<Notation> NotationNamed(std::string_view name) {
    return Named<Notation>(kNotationNames, name);
}

std::optional<int> SignNamed(std::string_view name) {
    return Named<int>(kSignNames, name);
}

std::optional<int> ModeNamed(std::string_view name) {
    return Named<int>(kModeNames, name);
}

std::optional<Key> KeyNamed(std::string_view name) {
    return Named<Key>(kKeyNames, name);
}

std::optional<Endian> EndianNamed(std::string_view name) {
    return Named<Endian>(kEndianNames, name);
}

std::optional<Invalid> InvalidNamed(std::string_view name) {
    return Named<Invalid>(kInvalidNames, name);
}

bool IsNumberField(Notation from) {
    return from == Notation::kInt || from == Notation::kUint || from == Notation::kPacked ||
           from == Notation::kZonedEbcdic || from == Notation::kZonedAscii;
}

bool IsCharView(Notation from) {
    return from == Notation::kAnsi || from == Notation::kOem || from == Notation::kEbcdic;
}

std::string NameList(std::span<const std::string_view> names, std::string_view last) {
    std::string list;
    for (std::size_t n = 0; n < names.size(); ++n) {
        if (n > 0) {
            list += n + 1 == names.size() ? last : ", ";
        }
        list += names[n];
    }
    return list;
}
