#include "convert/byte_readings.h"

#include <array>
#include <bit>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>

#include "convert/float_text.h"
#include "convert/ieee_half.h"
#include "convert/safe_text.h"
#include "convert/text_field.h"
#include "convert/time_stamps.h"
#include "convert/utf16_text.h"
#include "convert/utf8.h"

namespace tavrel::convert {

namespace {

using R = ByteReading;

constexpr std::size_t kBytes = 8;
constexpr std::uint16_t kZonedDigits = 8;
constexpr std::uint16_t kPackedDigits = 15;
constexpr char32_t kReplacement = 0xFFFD;

std::array<std::uint8_t, kBytes> BytesOf(std::uint64_t value) {
    std::array<std::uint8_t, kBytes> bytes{};
    for (std::size_t i = 0; i < kBytes; ++i) {
        bytes[i] = static_cast<std::uint8_t>(value >> (8 * (kBytes - 1 - i)));
    }
    return bytes;
}

// The number the last `width` bytes hold in the given order.
std::uint64_t LowBits(std::uint64_t value, std::size_t width, ByteOrder order) {
    const std::array<std::uint8_t, kBytes> bytes = BytesOf(value);
    const std::uint8_t* field = bytes.data() + kBytes - width;
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < width; ++i) {
        bits = (bits << 8) | field[order == ByteOrder::kBig ? i : width - 1 - i];
    }
    return bits;
}

// value with its last bytes replaced by field, which holds them first to last.
std::uint64_t WithLowBytes(std::uint64_t value, std::string_view field) {
    std::array<std::uint8_t, kBytes> bytes = BytesOf(value);
    for (std::size_t i = 0; i < field.size(); ++i) {
        bytes[kBytes - field.size() + i] = static_cast<std::uint8_t>(field[i]);
    }
    std::uint64_t result = 0;
    for (const std::uint8_t byte : bytes) {
        result = (result << 8) | byte;
    }
    return result;
}

// The integers' field: binary in the window's order, of the row's width.
FieldSpec IntegerSpec(ByteReading reading) {
    const auto index = static_cast<std::size_t>(reading) - static_cast<std::size_t>(R::kInt8);
    FieldSpec spec;
    spec.usage = Usage::kNativeBinary;
    spec.length = std::size_t{1} << (index / 2);
    spec.isSigned = index % 2 == 0;
    return spec;
}

// Every field the window reads through DecodeField, with the options it reads it under.
struct FieldReading {
    FieldSpec spec;
    DecodeOptions options;
};

FieldReading FieldOf(ByteReading reading, const ReadingChoices& choices) {
    FieldReading field;
    field.options.nativeOrder = choices.order;
    field.options.ebcdicPage = choices.page;
    field.options.trim = Trim::kNone;
    FieldSpec& spec = field.spec;
    switch (reading) {
        case R::kSingle:
        case R::kIbmShort:
            spec.usage = Usage::kFloat4;
            spec.length = 4;
            break;
        case R::kDouble:
        case R::kIbmLong:
            spec.usage = Usage::kFloat8;
            spec.length = 8;
            break;
        case R::kPacked:
            spec.usage = Usage::kPacked;
            spec.length = kBytes;
            spec.digits = kPackedDigits;
            spec.isSigned = true;
            spec.scale = choices.scale;
            break;
        case R::kZonedEbcdic:
        case R::kZonedAscii:
            spec.usage = Usage::kDisplay;
            spec.length = kBytes;
            spec.digits = kZonedDigits;
            spec.isSigned = true;
            spec.scale = choices.scale;
            field.options.charset = reading == R::kZonedAscii ? Charset::kAscii : Charset::kEbcdic;
            break;
        case R::kPicture:
            if (choices.picture != nullptr) {
                spec = *choices.picture;
            }
            break;
        default:
            spec = IntegerSpec(reading);
            break;
    }
    field.options.floatFormat =
        reading == R::kSingle || reading == R::kDouble ? FloatFormat::kIeee : FloatFormat::kIbmHex;
    return field;
}

bool IsIeee(ByteReading reading) {
    return reading == R::kHalf || reading == R::kSingle || reading == R::kDouble;
}

// IEEE 754 formats by their widths: exponent and fraction bits.
struct IeeeFormat {
    int exponentBits;
    int fractionBits;
};

IeeeFormat FormatOf(ByteReading reading) {
    switch (reading) {
        case R::kHalf:
            return {5, 10};
        case R::kSingle:
            return {8, 23};
        default:
            return {11, 52};
    }
}

void AppendHex(std::string& out, std::uint64_t bits) {
    std::array<char, 20> buffer{};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), bits, 16);
    out += "0x";
    out.append(buffer.data(), end.ptr);
}

std::string IeeeText(ByteReading reading, std::uint64_t bits, const FieldReading& field) {
    const IeeeFormat format = FormatOf(reading);
    const int width = 1 + format.exponentBits + format.fractionBits;
    const bool negative = ((bits >> (width - 1)) & 1) != 0;
    const std::uint64_t exponentMask = (std::uint64_t{1} << format.exponentBits) - 1;
    const std::uint64_t exponent = (bits >> format.fractionBits) & exponentMask;
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << format.fractionBits) - 1);
    std::string text = negative ? "-" : "";
    if (exponent == exponentMask) {
        if (fraction == 0) {
            return text + "infinity";
        }
        const std::uint64_t quietBit = std::uint64_t{1} << (format.fractionBits - 1);
        text += (fraction & quietBit) != 0 ? "NaN (quiet, payload " : "NaN (signalling, payload ";
        AppendHex(text, fraction & (quietBit - 1));
        return text + ")";
    }
    if (exponent == 0 && fraction == 0) {
        return text + "0";
    }
    std::string number;
    if (reading == R::kHalf) {
        AppendHalfText(number, static_cast<std::uint16_t>(bits));
    } else {
        std::array<std::uint8_t, 8> bytes{};
        const std::size_t length = field.spec.length;
        for (std::size_t i = 0; i < length; ++i) {
            bytes[i] = static_cast<std::uint8_t>(bits >> (8 * (length - 1 - i)));
        }
        FieldReading big = field;
        big.options.nativeOrder = ByteOrder::kBig;
        DecodeField(big.spec, bytes.data(), big.options, number);
    }
    return exponent == 0 ? number + " (subnormal)" : number;
}

std::string WhyText(const Decoded& decoded) {
    if (decoded.place == 0) {
        return std::string(decoded.why);
    }
    return "byte " + std::to_string(decoded.place) + " " + std::string(decoded.why);
}

// Every control code as its picture, as the command's text output shows it.
std::string Visible(std::string_view utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t c = 0;
        const std::size_t size = DecodeUtf8(utf8, i, c);
        AppendCodePoint(out, size == 0 ? kReplacement : VisibleCodePoint(c));
        i += size == 0 ? 1 : size;
    }
    return out;
}

std::string TimeText(ByteReading reading, std::uint64_t value, ByteOrder order) {
    switch (reading) {
        case R::kUnix32:
            return UnixSecondsText(
                static_cast<std::int32_t>(static_cast<std::uint32_t>(LowBits(value, 4, order))));
        case R::kUnix64:
            return UnixSecondsText(static_cast<std::int64_t>(LowBits(value, 8, order)));
        case R::kUnixMilliseconds:
            return UnixMillisecondsText(static_cast<std::int64_t>(LowBits(value, 8, order)));
        default:
            return FileTimeText(LowBits(value, 8, order));
    }
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return text;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) {
            return false;
        }
    }
    return true;
}

// The bits of an infinity or NaN as the reading shows them ("-infinity", "NaN (quiet, payload
// 0x0)", "NaN"); nothing when the text is neither.
std::optional<std::uint64_t> SpecialBits(ByteReading reading, std::string_view text) {
    const IeeeFormat format = FormatOf(reading);
    const int width = 1 + format.exponentBits + format.fractionBits;
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    const std::uint64_t sign = negative ? std::uint64_t{1} << (width - 1) : 0;
    const std::uint64_t exponent = ((std::uint64_t{1} << format.exponentBits) - 1)
                                   << format.fractionBits;
    if (StartsWithNoCase(text, "infinity") && text.size() == 8) {
        return sign | exponent;
    }
    if (StartsWithNoCase(text, "inf") && text.size() == 3) {
        return sign | exponent;
    }
    if (!StartsWithNoCase(text, "nan")) {
        return std::nullopt;
    }
    text.remove_prefix(3);
    const std::uint64_t quietBit = std::uint64_t{1} << (format.fractionBits - 1);
    if (text.empty()) {
        return sign | exponent | quietBit;
    }
    bool quiet = true;
    if (StartsWithNoCase(text, " (quiet, payload 0x")) {
        text.remove_prefix(19);
    } else if (StartsWithNoCase(text, " (signalling, payload 0x")) {
        quiet = false;
        text.remove_prefix(24);
    } else {
        return std::nullopt;
    }
    if (text.size() < 2 || text.back() != ')') {
        return std::nullopt;
    }
    text.remove_suffix(1);
    std::uint64_t payload = 0;
    const auto end = std::from_chars(text.data(), text.data() + text.size(), payload, 16);
    if (end.ec != std::errc{} || end.ptr != text.data() + text.size() || payload >= quietBit ||
        (!quiet && payload == 0)) {
        return std::nullopt;
    }
    return sign | exponent | (quiet ? quietBit : 0) | payload;
}

ByteWrite Refused(std::string why) {
    ByteWrite write;
    write.why = std::move(why);
    return write;
}

ByteWrite WriteHalf(std::string_view text, std::uint64_t value, ByteOrder order) {
    std::uint16_t bits = 0;
    if (const std::optional<std::uint64_t> special = SpecialBits(R::kHalf, text)) {
        bits = static_cast<std::uint16_t>(*special);
    } else {
        if (!IsNumberText(text)) {
            return Refused("is no number");
        }
        std::string_view digits = text.front() == '+' ? text.substr(1) : text;
        double number = 0;
        const auto end = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        const std::optional<std::uint16_t> half =
            end.ec == std::errc{} ? HalfOf(number) : std::nullopt;
        if (!half) {
            return Refused("is beyond the float's range");
        }
        bits = *half;
    }
    const std::array<char, 2> bytes = {static_cast<char>(bits >> 8), static_cast<char>(bits)};
    std::string field = order == ByteOrder::kBig ? std::string{bytes[0], bytes[1]}
                                                 : std::string{bytes[1], bytes[0]};
    return {true, WithLowBytes(value, field), {}};
}

}  // namespace

std::size_t ReadingWidth(ByteReading reading, const ReadingChoices& choices) {
    switch (reading) {
        case R::kHalf:
            return 2;
        case R::kUnix32:
            return 4;
        case R::kUnix64:
        case R::kUnixMilliseconds:
        case R::kFileTime:
        case R::kUtf8:
        case R::kUtf16:
        case R::kEbcdicText:
            return kBytes;
        default:
            return FieldOf(reading, choices).spec.length;
    }
}

bool IsWritable(ByteReading reading) {
    return reading < R::kUnix32;
}

std::string ReadBytesAs(ByteReading reading, std::uint64_t value, const ReadingChoices& choices) {
    if (reading >= R::kUnix32 && reading <= R::kFileTime) {
        return TimeText(reading, value, choices.order);
    }
    const std::array<std::uint8_t, kBytes> bytes = BytesOf(value);
    if (reading == R::kUtf8) {
        return Visible({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    }
    if (reading == R::kUtf16) {
        std::string text;
        AppendUtf16Text(text, bytes.data(), bytes.size(), choices.order);
        return text;
    }
    if (reading == R::kEbcdicText) {
        FieldSpec spec;
        spec.usage = Usage::kText;
        spec.length = kBytes;
        DecodeOptions options;
        options.ebcdicPage = choices.page;
        options.trim = Trim::kNone;
        std::string text;
        const Decoded decoded = DecodeText(spec, bytes.data(), options, text);
        return decoded.kind == ValueKind::kNull ? WhyText(decoded) : Visible(text);
    }
    const FieldReading field = FieldOf(reading, choices);
    if (reading == R::kPicture && choices.picture == nullptr) {
        return {};
    }
    const std::size_t width = field.spec.length;
    if (reading == R::kPicture && width > kBytes) {
        return "the field is " + std::to_string(width) + " bytes; the window holds 8";
    }
    if (IsIeee(reading)) {
        return IeeeText(reading, LowBits(value, ReadingWidth(reading, choices), choices.order),
                        field);
    }
    std::string text;
    const Decoded decoded =
        DecodeField(field.spec, bytes.data() + kBytes - width, field.options, text);
    if (decoded.kind == ValueKind::kNull) {
        return WhyText(decoded);
    }
    return decoded.kind == ValueKind::kText ? Visible(text) : text;
}

ByteWrite WriteBytesAs(ByteReading reading, std::string_view text, std::uint64_t value,
                       const ReadingChoices& choices) {
    if (!IsWritable(reading)) {
        return Refused("this reading is shown only");
    }
    text = Trimmed(text);
    if (text.empty()) {
        return Refused("is empty");
    }
    constexpr std::string_view kSubnormal = " (subnormal)";
    if (IsIeee(reading) && text.ends_with(kSubnormal)) {
        text.remove_suffix(kSubnormal.size());
    }
    if (reading == R::kHalf) {
        return WriteHalf(text, value, choices.order);
    }
    const FieldReading field = FieldOf(reading, choices);
    if (reading == R::kPicture && (choices.picture == nullptr || field.spec.length > kBytes)) {
        return Refused(choices.picture == nullptr ? "no picture is given"
                                                  : "the field is wider than the window's 8 bytes");
    }
    if (IsIeee(reading)) {
        if (const std::optional<std::uint64_t> special = SpecialBits(reading, text)) {
            std::string bytes;
            const std::size_t width = field.spec.length;
            for (std::size_t i = 0; i < width; ++i) {
                const std::size_t shift =
                    8 * (choices.order == ByteOrder::kBig ? width - 1 - i : i);
                bytes.push_back(static_cast<char>(*special >> shift));
            }
            return {true, WithLowBytes(value, bytes), {}};
        }
    }
    std::string bytes;
    const Encoded encoded = EncodeField(field.spec, text, field.options, bytes);
    if (!encoded.ok) {
        std::string why(encoded.why);
        if (encoded.place != 0 && why.starts_with("is ")) {
            why = CharacterAt(text, encoded.place - 1) + " " + why;
        }
        return Refused(why);
    }
    return {true, WithLowBytes(value, bytes), {}};
}

}  // namespace tavrel::convert
