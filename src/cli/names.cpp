#include "cli/names.h"

#include "cli/message_quote.h"

using namespace tavrel::convert;

namespace tavrel::cli {

namespace {

template <typename T>
std::optional<T> Named(std::span<const std::string_view> names, std::string_view name) {
    const std::optional<std::size_t> index = IndexOf(names, name);
    if (!index) {
        return std::nullopt;
    }
    return static_cast<T>(*index);
}

// Each decimal field with the notation that reads it and the key that shows it.
struct FieldNames {
    DecimalField field;
    Notation notation;
    Key key;
};

constexpr FieldNames kFields[] = {
    {DecimalField::kInt, Notation::kInt, Key::kInt},
    {DecimalField::kUint, Notation::kUint, Key::kUint},
    {DecimalField::kPacked, Notation::kPacked, Key::kPacked},
    {DecimalField::kZonedEbcdic, Notation::kZonedEbcdic, Key::kZonedEbcdic},
    {DecimalField::kZonedAscii, Notation::kZonedAscii, Key::kZonedAscii},
};

}  // namespace

std::optional<Notation> NotationNamed(std::string_view name) {
    return Named<Notation>(kNotationNames, name);
}

std::optional<DecSign> SignNamed(std::string_view name) {
    const std::optional<std::size_t> index = IndexOf(kSignNames, name);
    return index ? std::optional(kAllSigns[*index]) : std::nullopt;
}

std::optional<DecMode> ModeNamed(std::string_view name) {
    const std::optional<std::size_t> index = IndexOf(kModeNames, name);
    return index ? std::optional(kAllModes[*index]) : std::nullopt;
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
    return FieldOf(from).has_value();
}

std::optional<DecimalField> FieldOf(Notation from) {
    for (const FieldNames& row : kFields) {
        if (row.notation == from) {
            return row.field;
        }
    }
    return std::nullopt;
}

std::optional<DecimalField> FieldOf(Key key) {
    for (const FieldNames& row : kFields) {
        if (row.key == key) {
            return row.field;
        }
    }
    return std::nullopt;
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

std::optional<std::size_t> IndexOf(std::span<const std::string_view> names, std::string_view name) {
    for (std::size_t index = 0; index < names.size(); ++index) {
        if (names[index] == name) {
            return index;
        }
    }
    return std::nullopt;
}

std::string Unknown(std::string_view what, std::string_view given, std::string_view option,
                    std::span<const std::string_view> names) {
    return "unknown " + std::string(what) + " " + Quote(given) + " for " + std::string(option) +
           ": " + NameList(names, " or ");
}

}  // namespace tavrel::cli
