#include "convert/decimal_text.h"

#include "convert/short_copy.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>

namespace tavrel::convert {

namespace {

Encoded Refused(std::string_view why, std::size_t place) {
    return {false, why, place};
}

}  // namespace

namespace {

// The count of '0's that digits starts with, eight at a time: wide fields hold mostly leading
// zeros, and a tail shorter than eight is read in one load that overlaps what was seen.
std::size_t LeadingZeros(std::string_view digits) {
    constexpr std::uint64_t kEightZeros = 0x3030303030303030u;
    const std::size_t n = digits.size();
    if constexpr (std::endian::native == std::endian::little) {
        std::size_t i = 0;
        std::uint64_t eight = 0;
        for (; i + 8 <= n; i += 8) {
            std::memcpy(&eight, digits.data() + i, 8);
            if (eight != kEightZeros) {
                return i + static_cast<std::size_t>(std::countr_zero(eight ^ kEightZeros) / 8);
            }
        }
        if (i == n) {
            return n;
        }
        if (n >= 8) {
            std::memcpy(&eight, digits.data() + n - 8, 8);
            // The bytes before i were zeros already.
            const std::uint64_t rest = (eight ^ kEightZeros) >> (8 * (8 - (n - i)));
            return rest == 0 ? n : i + static_cast<std::size_t>(std::countr_zero(rest) / 8);
        }
    }
    std::size_t first = 0;
    while (first < n && digits[first] == '0') {
        ++first;
    }
    return first;
}

}  // namespace

char* WriteScaled(char* to, bool negative, std::string_view digits, int scale) {
    const std::size_t first = LeadingZeros(digits);
    const char* significant = digits.data() + first;
    const std::size_t count = digits.size() - first;
    const std::size_t decimals = scale > 0 ? static_cast<std::size_t>(scale) : 0;
    if (count == 0) {
        *to++ = '0';
        if (decimals > 0) {
            *to++ = '.';
            to = std::fill_n(to, decimals, '0');
        }
        return to;
    }
    if (negative) {
        *to++ = '-';
    }
    if (decimals == 0) {
        to = CopyShort(to, significant, count);
        return std::fill_n(to, static_cast<std::size_t>(-static_cast<long>(scale)), '0');
    }
    if (count > decimals) {
        const std::size_t whole = count - decimals;
        to = CopyShort(to, significant, whole);
        *to++ = '.';
        return CopyShort(to, significant + whole, decimals);
    }
    *to++ = '0';
    *to++ = '.';
    to = std::fill_n(to, decimals - count, '0');
    return CopyShort(to, significant, count);
}

void AppendScaled(std::string& out, bool negative, std::string_view digits, int scale) {
    AppendWithin(out, ScaledTextBound(digits.size(), scale),
                 [&](char* to) { return WriteScaled(to, negative, digits, scale); });
}

char* WideDigits(Uint128 magnitude, char* bufferEnd) {
    constexpr std::uint64_t kChunk = 10'000'000'000'000'000'000u;  // 10^19
    char* at = bufferEnd;
    char text[20];
    while (magnitude >> 64 != 0) {
        // One wide division a chunk; its 19 digits zero-filled on the left.
        const Uint128 high = magnitude / kChunk;
        const auto low = static_cast<std::uint64_t>(magnitude - high * kChunk);
        magnitude = high;
        char* const lowEnd = std::to_chars(text, text + sizeof text, low).ptr;
        const auto lowSize = static_cast<std::size_t>(lowEnd - text);
        at -= 19;
        std::fill_n(at, 19, '0');
        std::copy(text, lowEnd, at + (19 - lowSize));
    }
    const char* end =
        std::to_chars(text, text + sizeof text, static_cast<std::uint64_t>(magnitude)).ptr;
    const auto size = static_cast<std::size_t>(end - text);
    at -= size;
    std::copy(text, text + size, at);
    return at;
}

WholeNumber WholeOfDigits(bool negative, std::string_view digits, int scale) {
    WholeNumber whole;
    std::size_t end = digits.size();
    if (scale > 0) {
        const std::size_t decimals = std::min(digits.size(), static_cast<std::size_t>(scale));
        end = digits.size() - decimals;
        if (digits.find_first_not_of('0', end) != std::string_view::npos) {
            whole.decoded = {ValueKind::kNull, "is no whole number", 0};
            return whole;
        }
    }
    constexpr std::uint64_t kTop = ~std::uint64_t{0};
    std::uint64_t value = 0;
    bool fits = true;
    bool zero = true;
    for (std::size_t i = 0; i < end; ++i) {
        const auto digit = static_cast<std::uint64_t>(digits[i] - '0');
        zero = zero && digit == 0;
        fits = fits && value <= (kTop - digit) / 10;
        value = fits ? value * 10 + digit : 0;
    }
    // Scaling positions (P) append zeros.
    for (int i = scale; i < 0 && !zero; ++i) {
        fits = fits && value <= kTop / 10;
        value = fits ? value * 10 : 0;
    }
    whole.decoded = {ValueKind::kNumber, {}, 0};
    whole.negative = negative && !zero;
    whole.fits = fits;
    whole.magnitude = value;
    return whole;
}

WholeNumber WholeOfMagnitude(bool negative, Uint128 magnitude, int scale) {
    if (scale != 0) {
        std::array<char, 40> buffer;
        char* const end = buffer.data() + buffer.size();
        const char* first = WideDigits(magnitude, end);
        return WholeOfDigits(negative, {first, static_cast<std::size_t>(end - first)}, scale);
    }
    WholeNumber whole;
    whole.decoded = {ValueKind::kNumber, {}, 0};
    whole.negative = negative && magnitude != 0;
    whole.fits = magnitude >> 64 == 0;
    whole.magnitude = whole.fits ? static_cast<std::uint64_t>(magnitude) : 0;
    return whole;
}

Encoded ReadScaledValue(std::string_view text, int scale, std::size_t maxDigits,
                        StoredDigits& stored) {
    stored = StoredDigits{};
    std::size_t at = 0;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    const std::size_t wholeStart = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
        ++at;
    }
    const std::string_view whole = text.substr(wholeStart, at - wholeStart);
    std::string_view fraction;
    std::size_t fractionStart = at;
    if (at < text.size() && text[at] == '.') {
        fractionStart = ++at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            ++at;
        }
        fraction = text.substr(fractionStart, at - fractionStart);
    }
    if (at < text.size()) {
        return Refused("is no digit", at + 1);
    }
    if (whole.empty() && fraction.empty()) {
        return Refused("no digits", 0);
    }
    // The decimals beyond the scale would be dropped, and so would the whole digits that scaling
    // positions (P) leave out unless they are zeros.
    const long decimals = scale;
    const std::size_t kept = decimals > 0 ? static_cast<std::size_t>(decimals) : 0;
    if (fraction.size() > kept) {
        return Refused("more decimals than the field has", fractionStart + kept + 1);
    }
    std::string_view used = whole;
    std::size_t zerosAfter = 0;
    if (decimals < 0) {
        const auto dropped = static_cast<std::size_t>(-decimals);
        std::size_t first = 0;
        while (first < whole.size() && whole[first] == '0') {
            ++first;
        }
        const std::size_t significant = whole.size() - first;
        const std::size_t keep = significant > dropped ? whole.size() - dropped : first;
        for (std::size_t i = keep; i < whole.size(); ++i) {
            if (whole[i] != '0') {
                return Refused("is a digit the field's scaling drops", wholeStart + i + 1);
            }
        }
        used = whole.substr(0, keep);
    } else {
        zerosAfter = static_cast<std::size_t>(decimals) - fraction.size();
    }
    // Leading zeros of the whole run, then of the fraction, carry nothing.
    std::size_t first = 0;
    while (first < used.size() && used[first] == '0') {
        ++first;
    }
    used = used.substr(first);
    std::string_view tail = decimals < 0 ? std::string_view{} : fraction;
    if (used.empty()) {
        std::size_t lead = 0;
        while (lead < tail.size() && tail[lead] == '0') {
            ++lead;
        }
        tail = tail.substr(lead);
        if (tail.empty()) {
            return {true, {}, 0};  // zero, whatever its sign
        }
    }
    const std::size_t count = used.size() + tail.size() + zerosAfter;
    const std::size_t room = maxDigits < stored.digits.size() ? maxDigits : stored.digits.size();
    if (count > room) {
        return Refused("more digits than the field holds", 0);
    }
    char* to = stored.digits.data();
    for (const char c : used) {
        *to++ = c;
    }
    for (const char c : tail) {
        *to++ = c;
    }
    for (std::size_t i = 0; i < zerosAfter; ++i) {
        *to++ = '0';
    }
    stored.count = static_cast<std::uint8_t>(count);
    stored.negative = negative;
    return {true, {}, 0};
}

Encoded ReadFieldValue(const FieldSpec& spec, std::string_view text, std::size_t room,
                       StoredDigits& stored) {
    const Encoded read = ReadScaledValue(text, spec.scale, room, stored);
    if (!read.ok) {
        return read;
    }
    if (stored.negative && !spec.isSigned) {
        return {false, "is a negative value for an unsigned field", 1};
    }
    return read;
}

}  // namespace tavrel::convert
