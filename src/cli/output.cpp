#include "cli/output.h"

#include "cli/refusal.h"

#include <array>
#include <cstring>
#include <optional>
#include <string_view>

#include "convert/code_page.h"
#include "convert/decimal_fields.h"
#include "convert/hex_digits.h"
#include "convert/hidden_char.h"
#include "convert/safe_text.h"
#include "convert/utf8.h"

using namespace tavrel::convert;

namespace tavrel::cli {

namespace {

// A JSON key with its quotes and colon, made from the key names when compiling.
struct JsonKey {
    std::array<char, 16> bytes{};
    std::size_t size = 0;
};

constexpr std::array<JsonKey, std::size(kKeyNames)> kJsonKeys = [] {
    std::array<JsonKey, std::size(kKeyNames)> keys{};
    for (std::size_t k = 0; k < keys.size(); ++k) {
        JsonKey& key = keys[k];
        key.bytes[key.size++] = '"';
        for (const char c : kKeyNames[k]) {
            key.bytes[key.size++] = c;
        }
        key.bytes[key.size++] = '"';
        key.bytes[key.size++] = ':';
    }
    return keys;
}();

char* Put(char* at, std::string_view text) {
    std::memcpy(at, text.data(), text.size());
    return at + text.size();
}

// One member: the separator before it, the key, and the group as a string, an array of strings
// or null.
char* Member(char* at, char before, Key key, const ShownGroups& groups, const ShownValue& shown) {
    *at++ = before;
    const JsonKey& name = kJsonKeys[static_cast<std::size_t>(key)];
    // The whole array in one fixed-size copy; the room covers the bytes beyond its size.
    std::memcpy(at, name.bytes.data(), name.bytes.size());
    at += name.size;
    const bool array = ShownGroups::IsArray(key);
    char* const start = at;
    if (array) {
        *at++ = '[';
    }
    *at++ = '"';
    at = groups.Write(at, key, shown, TextForm::kJson);
    if (at == nullptr) {
        return Put(start, "null");
    }
    *at++ = '"';
    if (array) {
        *at++ = ']';
    }
    return at;
}

void AppendGroup(std::string& out, const ShownGroups& groups, const ShownValue& shown, Key key) {
    const std::size_t start = out.size();
    out.resize(start + kGroupRoom);
    char* const end = groups.Write(out.data() + start, key, shown, TextForm::kText);
    out.resize(end == nullptr ? start : static_cast<std::size_t>(end - out.data()));
}

}  // namespace

char* WriteJson(char* at, const ShownGroups& groups, const ShownValue& shown) {
    at = Member(at, '{', Key::kValue, groups, shown);
    for (std::size_t k = 1; k < std::size(kKeyNames); ++k) {
        at = Member(at, ',', static_cast<Key>(k), groups, shown);
    }
    return Put(at, "}\n");
}

void AppendJson(std::string& out, const ShownGroups& groups, const ShownValue& shown) {
    const std::size_t start = out.size();
    out.resize(start + kJsonRoom);
    char* const end = WriteJson(out.data() + start, groups, shown);
    out.resize(static_cast<std::size_t>(end - out.data()));
}

char* WriteOnly(char* at, const ShownGroups& groups, const ShownValue& shown, Key key) {
    at = groups.Write(at, key, shown, TextForm::kText);
    if (at != nullptr) {
        *at++ = '\n';
    }
    return at;
}

std::string NoFieldReason(const ShownValue& shown, Key key) {
    const std::optional<DecimalField> field = FieldOf(key);
    if (!field) {
        return {};
    }
    const FieldNumber number = ReadField(*field, shown.value);
    if (number.Ok()) {
        return {};
    }
    return "no " + std::string(kKeyNames[static_cast<std::size_t>(key)]) +
           " field: " + FaultText(*field, number.fault, number.place);
}

void AppendBlock(std::string& out, const ShownGroups& groups, const ShownValue& shown) {
    // The dialog's rows with its labels; the decimal row has the mode and sign lists first.
    const std::string_view mode = ModeShownName(shown.mode);
    const std::string_view sign = SignName(ShownGroups::ShownSign(shown));
    out += "Dec 64 Bit   ";
    out += mode;
    out.append(8 - mode.size(), ' ');
    out += sign;
    out.append(10 - sign.size(), ' ');
    AppendGroup(out, groups, shown, Key::kDec);
    out += "\nBin 64...1   ";
    AppendGroup(out, groups, shown, Key::kBin);
    out += "\nOct 64 Bit   ";
    AppendGroup(out, groups, shown, Key::kOct);
    out += "   Oct Bytes ";
    AppendGroup(out, groups, shown, Key::kOctBytes);
    out += "\nHex 64 Bit   ";
    AppendGroup(out, groups, shown, Key::kHex);
    out += "\nASCII (ANSI) ";
    AppendGroup(out, groups, shown, Key::kAnsi);
    out += "   (OEM) ";
    AppendGroup(out, groups, shown, Key::kOem);
    out += "   Byte 0: ";
    AppendGroup(out, groups, shown, Key::kAnsiInfo);
    out += "\nEBCDIC       ";
    AppendGroup(out, groups, shown, Key::kEbcdic);
    out.append(20, ' ');
    out += "Byte 0: ";
    AppendGroup(out, groups, shown, Key::kEbcdicInfo);
    out += '\n';
}

namespace {

// A format character as \uXXXX (a pair of them beyond U+FFFF), so that a refused input's record
// shows the character instead of letting it steer the text around it.
void AppendJsonHidden(std::string& out, char32_t c) {
    const auto unit = [&out](char32_t u) {
        out += "\\u";
        for (int shift = 12; shift >= 0; shift -= 4) {
            out += tavrel::convert::kLowerHexDigits[(u >> shift) & 0xF];
        }
    };
    if (c > 0xFFFF) {
        unit(0xD800 + ((c - 0x10000) >> 10));
        unit(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
        unit(c);
    }
}

// Appends text as a JSON string's contents: escaped where JSON needs it or a terminal would act on
// it or hide in it, a byte that is no UTF-8 as U+FFFD so that the line stays valid JSON.
// Decoded values go through records::AppendJsonText, which escapes only what JSON needs and
// keeps format characters as the data's own; this one echoes what a person typed, which may be
// any bytes and may hide or steer text, so it escapes more.
void AppendTypedJsonText(std::string& out, std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = 0;
        const std::size_t n = DecodeUtf8(text, i, c);
        if (n == 0) {
            AppendCodePoint(out, 0xFFFD);
            ++i;
            continue;
        }
        const std::string_view escape = JsonEscape(c);
        if (escape.empty() && tavrel::convert::IsHiddenCharacter(c)) {
            AppendJsonHidden(out, c);
        } else if (escape.empty()) {
            out.append(text.substr(i, n));
        } else {
            out += escape;
        }
        i += n;
    }
}

}  // namespace

void AppendRefusedJson(std::string& out, std::string_view input, const ReadResult& result) {
    bool cut = false;
    const std::string_view part = tavrel::cli::QuotedPart(input, cut);
    out += "{\"input\":\"";
    AppendTypedJsonText(out, part);
    if (cut) {
        out += "\u2026";
    }
    out += "\",\"error\":\"column ";
    out += std::to_string(result.column);
    out += ": ";
    AppendTypedJsonText(out, result.why);
    out += "\"}\n";
}

void AppendRefusedBlock(std::string& out, std::string_view input, const ReadResult& result) {
    out += "Refused      ";
    AppendRefusal(out, input, result);
    out += '\n';
}

}  // namespace tavrel::cli
