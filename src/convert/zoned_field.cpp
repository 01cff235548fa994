#include "convert/zoned_field.h"

#include <array>
#include <cstring>

#include "convert/decimal_text.h"
#include "convert/sign_nibble.h"

namespace tavrel::convert {

namespace {

// Each byte's meaning in a zoned field: the digit in the low nibble and what sign it carries.
constexpr std::uint8_t kPlain = 0x10;  // a digit without a sign
constexpr std::uint8_t kPlus = 0x20;   // a digit carrying a positive sign
constexpr std::uint8_t kMinus = 0x40;  // a digit carrying a negative sign

using ByteTable = std::array<std::uint8_t, 256>;

// Each byte's meaning through the one sign rule, looked up once per byte while decoding.
constexpr ByteTable TableOf(ZonedDigit (*read)(std::uint8_t)) {
    ByteTable table{};
    for (unsigned b = 0; b < 256; ++b) {
        const ZonedDigit d = read(static_cast<std::uint8_t>(b));
        if (d.digit) {
            const std::uint8_t sign = !d.carriesSign ? kPlain : (d.negative ? kMinus : kPlus);
            table[b] = static_cast<std::uint8_t>(sign | d.value);
        }
    }
    return table;
}

constexpr ByteTable kEbcdic = TableOf(EbcdicZonedDigit);
constexpr ByteTable kAscii = TableOf(AsciiZonedDigit);

struct SignChars {
    std::uint8_t plus;
    std::uint8_t minus;
};

constexpr SignChars kEbcdicSigns{0x4E, 0x60};
constexpr SignChars kAsciiSigns{0x2B, 0x2D};

Decoded Null(std::string_view why, std::size_t place) {
    return {ValueKind::kNull, why, place};
}

// Whether eight bytes are all digits of the unsigned zone: each high nibble the zone's, each low
// one below ten (adding 6 carries a nibble of 10 or more into the high one).
bool EightPlainDigits(std::uint64_t eight, std::uint64_t zones) {
    constexpr std::uint64_t kHigh = 0xF0F0F0F0F0F0F0F0u;
    constexpr std::uint64_t kLow = 0x0F0F0F0F0F0F0F0Fu;
    return (eight & kHigh) == zones && (((eight & kLow) + 0x0606060606060606u) & kHigh) == 0;
}

// The sign and digits of the field; null when a byte is no digit or sign of the field.
Decoded ReadZoned(const FieldSpec& spec, const std::uint8_t* bytes, Charset charset,
                  DigitRun& run) {
    const bool ebcdic = charset == Charset::kEbcdic;
    const std::size_t signBytes = spec.signSeparate ? 1 : 0;
    if (spec.length <= signBytes) {
        return Null("no digits", 0);
    }
    const std::size_t positions = spec.length - signBytes;
    if (positions > kMaxFieldDigits) {
        return Null("more than 38 digits", 0);
    }
    const bool leading = spec.signPlace == SignPlace::kLeading;
    const std::size_t first = spec.signSeparate && leading ? 1 : 0;
    // Without a separate sign byte, the sign is in the zone of the first or last digit.
    const std::size_t signDigit = spec.signSeparate ? positions : (leading ? 0 : positions - 1);
    const ByteTable& table = ebcdic ? kEbcdic : kAscii;
    std::array<char, kMaxFieldDigits + 1>& digits = run.digits;
    bool negative = false;
    // Reads positions [from, end) through the table; the first at fault, or end.
    const auto byteByByte = [&](std::size_t from, std::size_t end) {
        for (std::size_t i = from; i < end; ++i) {
            const std::uint8_t meaning = table[bytes[first + i]];
            if (i == signDigit ? meaning == 0 : (meaning & kPlain) == 0) {
                return i;
            }
            negative = negative || (meaning & kMinus) != 0;
            digits[i] = static_cast<char>('0' + (meaning & 0xF));
        }
        return end;
    };
    // The digits between the sign's places go eight at a time while they are plain digits; the
    // table reads the rest, and finds the byte at fault where a step stopped.
    const std::size_t plainFrom = signDigit == 0 ? 1 : 0;
    const std::size_t plainEnd = signDigit + 1 == positions ? signDigit : positions;
    std::size_t fast = plainFrom;
    const std::uint64_t zones = ebcdic ? 0xF0F0F0F0F0F0F0F0u : 0x3030303030303030u;
    for (std::uint64_t eight = 0; fast + 8 <= plainEnd; fast += 8) {
        std::memcpy(&eight, bytes + first + fast, 8);
        if (!EightPlainDigits(eight, zones)) {
            break;
        }
        eight = (eight & 0x0F0F0F0F0F0F0F0Fu) | 0x3030303030303030u;
        std::memcpy(digits.data() + fast, &eight, 8);
    }
    std::size_t bad = byteByByte(0, plainFrom);
    if (bad == plainFrom) {
        bad = byteByByte(fast, positions);
    }
    if (bad < positions) {
        const std::uint8_t meaning = table[bytes[first + bad]];
        return Null(meaning == 0 ? "is no digit" : "carries a sign but is no sign's place",
                    first + bad + 1);
    }
    if (spec.signSeparate) {
        const std::size_t place = leading ? 0 : spec.length - 1;
        const SignChars signs = ebcdic ? kEbcdicSigns : kAsciiSigns;
        if (bytes[place] == signs.minus) {
            negative = true;
        } else if (bytes[place] != signs.plus) {
            return Null("is no sign", place + 1);
        }
    }
    if (negative && !spec.isSigned) {
        // A separate sign is its own byte; an embedded one is the zone of its digit.
        const std::size_t place =
            spec.signSeparate ? (leading ? 1 : spec.length) : first + signDigit + 1;
        return Null("is a negative sign in an unsigned field", place);
    }
    run.negative = negative;
    run.count = positions;
    return {ValueKind::kNumber, {}, 0};
}

}  // namespace

Decoded DecodeZoned(const FieldSpec& spec, const std::uint8_t* bytes, Charset charset, char*& to) {
    DigitRun run;
    const Decoded decoded = ReadZoned(spec, bytes, charset, run);
    if (decoded.kind == ValueKind::kNumber) {
        to = WriteScaled(to, run.negative, run.View(), spec.scale);
    }
    return decoded;
}

Decoded ZonedDigits(const FieldSpec& spec, const std::uint8_t* bytes, Charset charset,
                    DigitRun& run) {
    return ReadZoned(spec, bytes, charset, run);
}

Encoded EncodeZoned(const FieldSpec& spec, std::string_view value, Charset charset,
                    std::string& out) {
    const bool ebcdic = charset == Charset::kEbcdic;
    const std::size_t signBytes = spec.signSeparate ? 1 : 0;
    if (spec.length <= signBytes || spec.length - signBytes > kMaxFieldDigits) {
        return {false, "is no zoned field width", 0};
    }
    const std::size_t positions = spec.length - signBytes;
    const std::size_t room =
        spec.digits > 0 && spec.digits < positions ? std::size_t{spec.digits} : positions;
    StoredDigits stored;
    const Encoded read = ReadFieldValue(spec, value, room, stored);
    if (!read.ok) {
        return read;
    }
    const bool leading = spec.signPlace == SignPlace::kLeading;
    const std::uint8_t zone = ebcdic ? kUnsignedNibble << 4 : 0x30;
    if (spec.signSeparate && leading) {
        const SignChars signs = ebcdic ? kEbcdicSigns : kAsciiSigns;
        out.push_back(static_cast<char>(stored.negative ? signs.minus : signs.plus));
    }
    const std::size_t firstDigit = out.size();
    out.append(positions - stored.count, static_cast<char>(zone));
    for (const char c : stored.View()) {
        out.push_back(static_cast<char>(zone | static_cast<std::uint8_t>(c - '0')));
    }
    if (spec.isSigned && !spec.signSeparate) {
        char& carrier = out[leading ? firstDigit : out.size() - 1];
        const auto digit = static_cast<std::uint8_t>(static_cast<std::uint8_t>(carrier) & 0xF);
        std::uint8_t signZone = ebcdic ? kPlusNibble << 4 : 0x30;
        if (stored.negative) {
            signZone = ebcdic ? kMinusNibble << 4 : 0x70;
        }
        carrier = static_cast<char>(signZone | digit);
    }
    if (spec.signSeparate && !leading) {
        const SignChars signs = ebcdic ? kEbcdicSigns : kAsciiSigns;
        out.push_back(static_cast<char>(stored.negative ? signs.minus : signs.plus));
    }
    return {true, {}, 0};
}

}  // namespace tavrel::convert
