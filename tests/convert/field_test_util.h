#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "convert/field_spec.h"

// What the field tests share: specs written short, bytes written as hex, readings as text.
namespace field_test {

using namespace tavrel::convert;

inline FieldSpec Zoned(std::size_t digits, int scale = 0, bool isSigned = true,
                       SignPlace place = SignPlace::kTrailing, bool separate = false) {
    FieldSpec spec;
    spec.usage = Usage::kDisplay;
    spec.digits = static_cast<std::uint8_t>(digits);
    spec.length = digits + (separate ? 1 : 0);
    spec.scale = scale;
    spec.isSigned = isSigned;
    spec.signPlace = place;
    spec.signSeparate = separate;
    return spec;
}

inline FieldSpec Packed(std::size_t digits, int scale = 0, bool isSigned = true) {
    FieldSpec spec;
    spec.usage = Usage::kPacked;
    spec.digits = static_cast<std::uint8_t>(digits);
    spec.length = digits / 2 + 1;
    spec.scale = scale;
    spec.isSigned = isSigned;
    return spec;
}

inline FieldSpec Binary(std::size_t length, bool isSigned = true, int scale = 0,
                        std::size_t digits = 0, Usage usage = Usage::kBinary) {
    FieldSpec spec;
    spec.usage = usage;
    spec.length = length;
    spec.digits = static_cast<std::uint8_t>(digits);
    spec.scale = scale;
    spec.isSigned = isSigned;
    return spec;
}

inline FieldSpec Float(std::size_t length) {
    FieldSpec spec;
    spec.usage = length == 4 ? Usage::kFloat4 : Usage::kFloat8;
    spec.length = length;
    return spec;
}

inline FieldSpec Text(std::size_t length) {
    FieldSpec spec;
    spec.usage = Usage::kText;
    spec.length = length;
    return spec;
}

// The runs the copybook's picture reader makes of a picture written out in full ("ZZ9.99CR"):
// equal symbols in a row one run, CR and DB one symbol each ('C', 'D').
inline std::vector<PictureRun> Runs(std::string_view written) {
    std::vector<PictureRun> runs;
    for (std::size_t i = 0; i < written.size(); ++i) {
        const char c = written[i];
        const bool sign = (c == 'C' || c == 'D') && i + 1 < written.size() &&
                          written[i + 1] == (c == 'C' ? 'R' : 'B');
        i += sign ? 1 : 0;
        if (!sign && !runs.empty() && runs.back().symbol == c) {
            ++runs.back().count;
        } else {
            runs.push_back({c, 1});
        }
    }
    return runs;
}

inline FieldSpec Edited(std::string_view picture, std::size_t length, int scale = 0) {
    FieldSpec spec;
    spec.usage = Usage::kEdited;
    spec.picture = Runs(picture);
    spec.length = length;
    spec.scale = scale;
    return spec;
}

inline std::string Bytes(std::string_view hex) {
    std::string bytes;
    const auto nibble = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<char>(nibble(hex[i]) * 16 + nibble(hex[i + 1])));
    }
    return bytes;
}

inline std::string Hex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        hex.push_back(kDigits[u >> 4]);
        hex.push_back(kDigits[u & 0xF]);
    }
    return hex;
}

// The value as text, or "null: why @place"; the bytes must be exactly the field's length.
inline std::string Read(const FieldSpec& spec, std::string_view hex,
                        const DecodeOptions& options = {}) {
    const std::string bytes = Bytes(hex);
    if (bytes.size() != spec.length) {
        return "test error: " + std::to_string(bytes.size()) + " bytes for a field of " +
               std::to_string(spec.length);
    }
    std::string out = "<";
    const Decoded d =
        DecodeField(spec, reinterpret_cast<const std::uint8_t*>(bytes.data()), options, out);
    if (d.kind == ValueKind::kNull) {
        if (out != "<") {
            return "null left text behind: " + out;
        }
        return "null: " + std::string(d.why) + " @" + std::to_string(d.place);
    }
    return out.substr(1);
}

// The field's bytes as hex, or "refused: why @place".
inline std::string Write(const FieldSpec& spec, std::string_view value,
                         const DecodeOptions& options = {}) {
    std::string out = "<";
    const Encoded e = EncodeField(spec, value, options, out);
    if (!e.ok) {
        if (out != "<") {
            return "refusal left bytes behind";
        }
        return "refused: " + std::string(e.why) + " @" + std::to_string(e.place);
    }
    if (out.size() != spec.length + 1) {
        return "wrong width " + std::to_string(out.size() - 1);
    }
    return Hex(std::string_view(out).substr(1));
}

inline DecodeOptions Ascii() {
    DecodeOptions options;
    options.charset = Charset::kAscii;
    return options;
}

}  // namespace field_test
