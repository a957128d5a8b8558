// Any text read as a date in either day order, as a date column of an import file is read.
// A date's canonical text reads back to the same day and time; a value that shows its order
// is no date in the other one; what is not a date carries no day; a time with an offset moves
// into a local date.
#include "FuzzCheck.h"

#include "common/outlook/CsvDateRead.h"
#include "main/engine/ZonedDates.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

using fuzz_support::FuzzCheck;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    const std::string_view text(reinterpret_cast<const char*>(pData), nSize);
    for (const TDayOrder order : {TDayOrder::MonthFirst, TDayOrder::DayFirst}) {
        const TCsvDateRead read = ReadCsvDate(text, order);
        if (read.nKind != TCsvDateKind::Date) {
            FuzzCheck(!read.time.has_value(), "only a date carries a time");
            continue;
        }
        FuzzCheck(read.day.wMonth >= 1 && read.day.wMonth <= 12 && read.day.wDay >= 1 && read.day.wDay <= 31,
                  "a date's month and day exist");
        const TCsvDateRead again = ReadCsvDate(CanonicalCsvDate(read), TDayOrder::MonthFirst);
        FuzzCheck(again.nKind == TCsvDateKind::Date && again.day == read.day && again.time == read.time,
                  "the canonical text reads back");
        FuzzCheck(!read.nUtcOffsetMinutes || (read.time && *read.nUtcOffsetMinutes >= -14 * 60
                                              && *read.nUtcOffsetMinutes <= 14 * 60),
                  "an offset belongs to a time and lies within a day's zones");
        if (const std::optional<TCsvDateRead> local = InLocalTime(read, "")) {
            const TCsvDateRead moved = ReadCsvDate(CanonicalCsvDate(*local), TDayOrder::MonthFirst);
            FuzzCheck(moved.nKind == TCsvDateKind::Date && !moved.nUtcOffsetMinutes,
                      "a time moved into local time is a local date");
        }
    }
    if (const std::optional<TDayOrder> shown = DayOrderShownBy(text)) {
        const TDayOrder other = *shown == TDayOrder::DayFirst ? TDayOrder::MonthFirst : TDayOrder::DayFirst;
        FuzzCheck(ReadCsvDate(text, other).nKind != TCsvDateKind::Date || text.find('.') != std::string_view::npos,
                  "a value that shows its order is no date in the other");
    }
    return 0;
}
