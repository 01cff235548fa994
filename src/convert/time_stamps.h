#pragma once

#include <cstdint>
#include <string>

// Time stamps as UTC in ISO 8601 ("2023-11-14T22:13:20Z"): Unix time and Windows FILETIME.
namespace tavrel::convert {

// What a time stamp shows when its instant is outside the years 1 to 9999, which ISO 8601's
// four-digit years (and every calendar widget) hold; short enough to be read whole in the
// inspector's field.
inline constexpr const char* kOutsideCalendar = "outside the years 1 to 9999";

// Seconds since 1970-01-01T00:00:00Z.
std::string UnixSecondsText(std::int64_t seconds);
// Milliseconds since 1970-01-01T00:00:00Z; the fraction shown when there is one.
std::string UnixMillisecondsText(std::int64_t milliseconds);
// A Windows FILETIME: 100-nanosecond ticks since 1601-01-01T00:00:00Z, read unsigned.
std::string FileTimeText(std::uint64_t ticks);

}  // namespace tavrel::convert
