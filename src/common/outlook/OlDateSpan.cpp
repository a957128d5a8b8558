#include "common/outlook/OlDateSpan.h"

#include "common/misc/CxDateTime.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr LONG kMinutesPerDay = 1440;

// A record keeps "no date" as a zero year, month and day. Windows refuses those, but Wine's
// conversion takes month 0 for December of the year before, so the zeros are not left to it.
std::optional<DATE> MomentOf(SYSTEMTIME stMoment)
{
    DATE dMoment = 0.0;
    if (stMoment.wYear == 0 || stMoment.wMonth == 0 || stMoment.wDay == 0
        || !SystemTimeToVariantTime(&stMoment, &dMoment))
        return std::nullopt;
    return dMoment;
}

// Whole minutes from one moment to another. The program's dates all lie after 1899, where
// a DATE counts days and their fractions straight on.
LONG MinutesFromTo(DATE dFrom, DATE dTo) { return static_cast<LONG>(std::llround((dTo - dFrom) * kMinutesPerDay)); }

void AllDaySpanToItem(std::optional<DATE> start, std::optional<DATE> lastDay, OlDateItem& item)
{
    item.Duration = kMinutesPerDay;
    if (!start)
        return;
    const DATE dStartDay = std::floor(*start);
    if (lastDay) {
        const LONG nDays = std::max<LONG>(static_cast<LONG>(std::floor(*lastDay) - dStartDay) + 1, 1);
        item.Duration = nDays * kMinutesPerDay;
    }
    item.Start = dStartDay;
    item.End = dStartDay + item.Duration / kMinutesPerDay;
}

SYSTEMTIME MomentParts(DATE dMoment)
{
    SYSTEMTIME st{};
    if (dMoment > 0.0)
        VariantTimeToSystemTime(dMoment, &st);
    return st;
}

// The stored moment with the day and the time of day the row gave in place of its own.
SYSTEMTIME WithGivenParts(SYSTEMTIME stStored, const SYSTEMTIME& stGiven, bool bDay, bool bTime)
{
    if (bDay) {
        stStored.wYear = stGiven.wYear;
        stStored.wMonth = stGiven.wMonth;
        stStored.wDay = stGiven.wDay;
    }
    if (bTime) {
        stStored.wHour = stGiven.wHour;
        stStored.wMinute = stGiven.wMinute;
        stStored.wSecond = stGiven.wSecond;
    }
    stStored.wMilliseconds = 0;
    return stStored;
}

}  // namespace

void RecordSpanToItem(const CommDateRec& rec, OlDateItem& item)
{
    const std::optional<DATE> start = MomentOf(rec.stStart);
    const std::optional<DATE> end = MomentOf(rec.stEnd);
    if (rec.nAllDayEvent != 0) {
        AllDaySpanToItem(start, end, item);
        return;
    }
    if (start)
        item.Start = *start;
    if (end)
        item.End = start ? std::max(*start, *end) : *end;
    item.Duration = start && end ? std::max<LONG>(MinutesFromTo(*start, *end), 0)
                                 : MinutesBetweenTimes(rec.stEnd, rec.stStart);
}

void GivenSpanToItem(const CommDateRec& rec, OlDateItem& item)
{
    const CommGivenFields given = rec.nGiven;
    const bool bStartDay = CommIsGiven(given, kDateFieldStartDate);
    const bool bStartTime = CommIsGiven(given, kDateFieldStartTime);
    const bool bEndDay = CommIsGiven(given, kDateFieldEndDate);
    const bool bEndTime = CommIsGiven(given, kDateFieldEndTime);
    const bool bAllDay = CommIsGiven(given, kDateFieldAllDay);
    if (!bStartDay && !bStartTime && !bEndDay && !bEndTime && !bAllDay)
        return;
    CommDateRec span{};
    span.nAllDayEvent = bAllDay ? rec.nAllDayEvent : (item.AllDayEvent ? 1 : 0);
    span.stStart = WithGivenParts(MomentParts(item.Start), rec.stStart, bStartDay, bStartTime);
    // An all-day item's End is the midnight after its last day; the record's is that day.
    const DATE dLastDayShift = item.AllDayEvent && item.End - 1.0 >= item.Start ? 1.0 : 0.0;
    if (bEndDay || bEndTime) {
        span.stEnd = WithGivenParts(MomentParts(item.End - dLastDayShift), rec.stEnd, bEndDay, bEndTime);
    } else {
        const std::optional<DATE> start = MomentOf(span.stStart);
        span.stEnd = start ? MomentParts(*start + static_cast<double>(item.Duration) / kMinutesPerDay - dLastDayShift)
                           : MomentParts(item.End - dLastDayShift);
    }
    RecordSpanToItem(span, item);
}
