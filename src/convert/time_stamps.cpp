#include "convert/time_stamps.h"

#include <array>
#include <cstdio>

namespace tavrel::convert {

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
// 0001-01-01T00:00:00Z and 9999-12-31T23:59:59Z in Unix seconds.
constexpr std::int64_t kFirstSecond = -62135596800;
constexpr std::int64_t kLastSecond = 253402300799;
// Seconds from 1601-01-01 to 1970-01-01.
constexpr std::int64_t kFileTimeEpoch = 11644473600;
constexpr std::uint64_t kTicksPerSecond = 10000000;

struct Civil {
    std::int64_t year;
    unsigned month;
    unsigned day;
};

// The proleptic Gregorian date of a day counted from 1970-01-01, by eras of 400 years
// (146097 days), each starting on a 1 March so that the leap day comes last.
Civil CivilFromDays(std::int64_t days) {
    days += 719468;  // from 0000-03-01
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const auto dayOfEra = static_cast<std::int64_t>(days - era * 146097);
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;  // 0 is March
    const auto day = static_cast<unsigned>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    const auto month =
        static_cast<unsigned>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    return {year, month, day};
}

// seconds within the calendar; fraction of `digits` decimal digits, shown without trailing zeros.
std::string IsoText(std::int64_t seconds, std::uint64_t fraction, int digits) {
    if (seconds < kFirstSecond || seconds > kLastSecond) {
        return kOutsideCalendar;
    }
    std::int64_t days = seconds / kSecondsPerDay;
    std::int64_t inDay = seconds % kSecondsPerDay;
    if (inDay < 0) {
        inDay += kSecondsPerDay;
        --days;
    }
    const Civil date = CivilFromDays(days);
    std::array<char, 48> buffer{};
    int size =
        std::snprintf(buffer.data(), buffer.size(), "%04lld-%02u-%02uT%02lld:%02lld:%02lld",
                      static_cast<long long>(date.year), date.month, date.day,
                      static_cast<long long>(inDay / 3600), static_cast<long long>(inDay / 60 % 60),
                      static_cast<long long>(inDay % 60));
    std::string text(buffer.data(), static_cast<std::size_t>(size));
    if (fraction != 0) {
        size = std::snprintf(buffer.data(), buffer.size(), ".%0*llu", digits,
                             static_cast<unsigned long long>(fraction));
        std::string part(buffer.data(), static_cast<std::size_t>(size));
        while (part.back() == '0') {
            part.pop_back();
        }
        text += part;
    }
    text.push_back('Z');
    return text;
}

}  // namespace

std::string UnixSecondsText(std::int64_t seconds) {
    return IsoText(seconds, 0, 0);
}

std::string UnixMillisecondsText(std::int64_t milliseconds) {
    std::int64_t seconds = milliseconds / 1000;
    std::int64_t rest = milliseconds % 1000;
    if (rest < 0) {
        rest += 1000;
        --seconds;
    }
    return IsoText(seconds, static_cast<std::uint64_t>(rest), 3);
}

std::string FileTimeText(std::uint64_t ticks) {
    const auto seconds = static_cast<std::int64_t>(ticks / kTicksPerSecond) - kFileTimeEpoch;
    return IsoText(seconds, ticks % kTicksPerSecond, 7);
}

}  // namespace tavrel::convert
