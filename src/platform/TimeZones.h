// Other programs write a task's or an entry's times in a time zone they name (IANA names such
// as "Europe/Berlin"); the program keeps local times. Linux reads the system's zone files;
// Windows asks its own ICU, which older systems lack: there every zone but UTC is unknown.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct WallTime {
    int nYear;
    int nMonth;  // 1-12
    int nDay;
    int nHour;
    int nMinute;
    int nSecond;
    bool operator==(const WallTime&) const = default;
};

// Whether the name is a time zone this machine knows.
bool IsKnownTimeZone(std::string_view zone);

// Seconds since 1970 UTC of the clock time in the zone; nothing when the zone is unknown.
// A time a clock change skips or repeats is taken as the zone's rules resolve it.
std::optional<std::int64_t> ZoneTimeToUtc(std::string_view zone, const WallTime& wall);

// The local clock time of a moment; nothing when the moment cannot be shown.
std::optional<WallTime> LocalWallTime(std::int64_t nUtcSeconds);

// The IANA name of the local time zone, or empty when the machine does not say one.
std::string LocalTimeZoneName();

}  // namespace platform
