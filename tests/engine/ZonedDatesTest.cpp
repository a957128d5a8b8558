// Times written in another zone, moved into local time (the tests run with the local zone UTC):
// by an ISO 8601 offset, by a zone the row names, and a midnight kept as the day it names.
#include "main/engine/ZonedDates.h"
#include "platform/TimeZones.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct ZoneCase {
    const char* szText;
    const char* szZone;
    const char* szLocal;  // CanonicalCsvDate of the result; null when it has none
};

void ExpectLocal(const ZoneCase& c)
{
    const TCsvDateRead read = ReadCsvDate(c.szText, TDayOrder::MonthFirst);
    ASSERT_EQ(read.nKind, TCsvDateKind::Date) << c.szText;
    const std::optional<TCsvDateRead> local = InLocalTime(read, c.szZone);
    if (c.szLocal == nullptr) {
        EXPECT_FALSE(local.has_value()) << c.szText << " in " << c.szZone;
        return;
    }
    ASSERT_TRUE(local.has_value()) << c.szText << " in " << c.szZone;
    EXPECT_EQ(CanonicalCsvDate(*local), c.szLocal) << c.szText << " in " << c.szZone;
}

TEST(ZonedDates, AnOffsetMovesTheTimeIntoLocalTime)
{
    const ZoneCase cases[] = {
        {"2023-05-01T22:00:00+0000", "", "05/01/2023 22:00:00"},
        {"2023-05-01T22:00:00+02:00", "", "05/01/2023 20:00:00"},
        {"2023-05-01T22:30:00-05:00", "", "05/02/2023 03:30:00"},
        {"2023-12-31T23:00:00-01:00", "", "01/01/2024 00:00:00"},
        // A midnight is the day the writer meant, whatever its zone.
        {"2023-05-01T00:00:00-05:00", "", "05/01/2023 00:00:00"},
        // Without a time there is nothing to move.
        {"2023-05-01", "Asia/Tokyo", "05/01/2023"},
        // The offset says more than the row's zone.
        {"2023-05-01T10:00:00+01:00", "Asia/Tokyo", "05/01/2023 09:00:00"},
    };
    for (const ZoneCase& c : cases)
        ExpectLocal(c);
}

TEST(ZonedDates, ARowsZoneMovesItsTimesByThatZonesRules)
{
    if (!platform::IsKnownTimeZone("Europe/Berlin"))
        GTEST_SKIP() << "this system knows no named time zones";
    const ZoneCase cases[] = {
        {"2023-05-01 10:00", "Europe/Berlin", "05/01/2023 08:00:00"},  // summer time
        {"2023-01-15 10:00", "Europe/Berlin", "01/15/2023 09:00:00"},
        {"2023-05-01 22:00", "America/New_York", "05/02/2023 02:00:00"},
        {"2023-06-04T06:00:00", "Asia/Tokyo", "06/03/2023 21:00:00"},
        {"2023-05-01 10:00", "UTC", "05/01/2023 10:00:00"},
        {"2023-05-01 10:00", "Mars/Olympus", nullptr},
    };
    for (const ZoneCase& c : cases)
        ExpectLocal(c);
}

TEST(TimeZones, OnlyNamesOfZonesAreKnown)
{
    EXPECT_TRUE(platform::IsKnownTimeZone("UTC"));
    for (const char* szName : {"", "Mars/Olympus", "../../etc/passwd", "/usr/share/zoneinfo/UTC", "Europe/Berlin\n",
                               "Europe Berlin"})
        EXPECT_FALSE(platform::IsKnownTimeZone(szName)) << '"' << szName << '"';
}

}  // namespace
