/*
 * Moves a date-and-time read from a CSV into the computer's local time when it carries a UTC
 * offset or the import names a time zone. IsZonedTime decides whether a value is moved. UtcOf
 * turns the wall time into seconds since 1970 UTC, either by arithmetic with the offset or through
 * the platform's zone conversion, and InLocalTime reads the local wall time back for that instant.
 * Dates without a time, and times of exactly midnight, stay as read.
 */
#include "main/engine/ZonedDates.h"

#include "platform/TimeZones.h"

#include <cstdint>

namespace {

constexpr std::int64_t kSecondsPerMinute = 60;
constexpr std::int64_t kSecondsPerDay = 86400;

// Days since 1970-01-01 of a proleptic Gregorian date.
constexpr std::int64_t DaysFromCivil(std::int64_t year, unsigned month, unsigned day)
{
    year -= month <= 2;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const auto yearOfEra = static_cast<unsigned>(year - era * 400);
    const unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + static_cast<std::int64_t>(dayOfEra) - 719468;
}

bool IsMidnight(const CsvTimeOfDay& time) { return time.wHour == 0 && time.wMinute == 0 && time.wSecond == 0; }

platform::WallTime WallTimeOf(const TCsvDateRead& read)
{
    // Dereferences the time, which IsZonedTime has already checked is present.
    return {read.day.wYear, read.day.wMonth, read.day.wDay, read.time->wHour, read.time->wMinute, read.time->wSecond};
}

std::optional<std::int64_t> UtcOf(const TCsvDateRead& read, std::string_view zone)
{
    const platform::WallTime wall = WallTimeOf(read);
    // An offset wins over the zone: the wall time is read as if it were UTC and the offset is
    // subtracted, so 12:00 at +120 minutes becomes 10:00 UTC.
    if (read.nUtcOffsetMinutes) {
        const std::int64_t nAsUtc = DaysFromCivil(wall.nYear, static_cast<unsigned>(wall.nMonth),
                                                  static_cast<unsigned>(wall.nDay)) * kSecondsPerDay
                                    + (wall.nHour * 60 + wall.nMinute) * kSecondsPerMinute + wall.nSecond;
        return nAsUtc - *read.nUtcOffsetMinutes * kSecondsPerMinute;
    }
    return platform::ZoneTimeToUtc(zone, wall);
}

}  // namespace

bool IsZonedTime(const TCsvDateRead& read, std::string_view zone)
{
    // Only a plain date whose time is not midnight is moved, and only when it has an offset or a
    // non-empty zone to go by.
    return read.nKind == TCsvDateKind::Date && read.time && !IsMidnight(*read.time)
           && (read.nUtcOffsetMinutes || !zone.empty());
}

std::optional<TCsvDateRead> InLocalTime(const TCsvDateRead& read, std::string_view zone)
{
    if (!IsZonedTime(read, zone))
        return read;
    const std::optional<std::int64_t> nUtc = UtcOf(read, zone);
    if (!nUtc)
        return std::nullopt;
    const std::optional<platform::WallTime> local = platform::LocalWallTime(*nUtc);
    // A failed conversion, or a local year outside 1 to 9999, gives no value at all instead of a
    // wrong one.
    if (!local || local->nYear < 1 || local->nYear > 9999)
        return std::nullopt;
    TCsvDateRead moved = read;
    moved.day = {static_cast<WORD>(local->nYear), static_cast<WORD>(local->nMonth), static_cast<WORD>(local->nDay)};
    moved.time = CsvTimeOfDay{static_cast<WORD>(local->nHour), static_cast<WORD>(local->nMinute),
                              static_cast<WORD>(local->nSecond)};
    // The offset is cleared because the moved time is local wall time and the offset no longer
    // applies to it.
    moved.nUtcOffsetMinutes.reset();
    return moved;
}
