// The dates other programs write, read in a column's day order: what each form gives, what is
// an exporter's "no date", and what is no date at all.
#include "common/outlook/CsvDateRead.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using enum TCsvDateKind;
using enum TDayOrder;

// One expected reading of a text in a column's day order. day and szCanonical are checked only
// when the kind is Date.
struct ReadCase {
    const char* szText;
    TDayOrder order;
    TCsvDateKind kind;
    CsvDay day;
    const char* szCanonical;  // for dates: the text the field tables read
};

// Covers ISO forms, dotted, slashed and dashed numbers, month names in several languages and CJK
// year-month-day marks, then exporters' placeholders and texts that are no date. In every case
// here the canonical text is month first with two-digit month and day, and gains a 24-hour time
// with seconds when the input had a time. For example, 14/12/2016 7:30 PM in a day-first column
// gives 12/14/2016 19:30:00.
TEST(CsvDateRead, EachFormGivesItsDayInTheColumnsOrder)
{
    // The two-digit year cases fix the pivot: 1.1.29 gives 2029 and 1.1.30 gives 1930, so 45 is
    // 1945 and 16 is 2016. The same text 04/05/2016 gives April or May depending only on the
    // column's order.
    const ReadCase cases[] = {
        // ISO 8601 and its relatives: the year first fixes the order.
        {"2016-12-14", DayFirst, Date, {2016, 12, 14}, "12/14/2016"},
        {"2016-12-14T08:15:00", MonthFirst, Date, {2016, 12, 14}, "12/14/2016 08:15:00"},
        {"2016-12-14T08:15:00.123+01:00", MonthFirst, Date, {2016, 12, 14}, "12/14/2016 08:15:00"},
        {"2016-12-14 08:15", MonthFirst, Date, {2016, 12, 14}, "12/14/2016 08:15:00"},
        {"2016/12/04", MonthFirst, Date, {2016, 12, 4}, "12/04/2016"},
        // Dots are always day first; two-digit years in Windows' window.
        {"4.12.2016", MonthFirst, Date, {2016, 12, 4}, "12/04/2016"},
        {"04.12.16", MonthFirst, Date, {2016, 12, 4}, "12/04/2016"},
        {"04.12.45", MonthFirst, Date, {1945, 12, 4}, "12/04/1945"},
        {"1.1.29", DayFirst, Date, {2029, 1, 1}, "01/01/2029"},
        {"1.1.30", DayFirst, Date, {1930, 1, 1}, "01/01/1930"},
        // Slashes and dashes follow the column.
        {"04/05/2016", MonthFirst, Date, {2016, 4, 5}, "04/05/2016"},
        {"04/05/2016", DayFirst, Date, {2016, 5, 4}, "05/04/2016"},
        {"14/12/2016 7:30 PM", DayFirst, Date, {2016, 12, 14}, "12/14/2016 19:30:00"},
        {"12-14-2016", MonthFirst, Date, {2016, 12, 14}, "12/14/2016"},
        // Month names.
        {"14 Dec 2016", MonthFirst, Date, {2016, 12, 14}, "12/14/2016"},
        {"Dec 14, 2016", DayFirst, Date, {2016, 12, 14}, "12/14/2016"},
        {"December 14 2016", MonthFirst, Date, {2016, 12, 14}, "12/14/2016"},
        {"14-Dec-16", MonthFirst, Date, {2016, 12, 14}, "12/14/2016"},
        {"14. Dezember 2016", MonthFirst, Date, {2016, 12, 14}, "12/14/2016"},
        {"3. März 1999", MonthFirst, Date, {1999, 3, 3}, "03/03/1999"},
        {"14 déc. 2016", MonthFirst, Date, {2016, 12, 14}, "12/14/2016"},
        {"14 de diciembre de 2016", MonthFirst, Date, {2016, 12, 14}, "12/14/2016"},
        {"14 dicembre 2016", MonthFirst, Date, {2016, 12, 14}, "12/14/2016"},
        {"14 maart 2016", MonthFirst, Date, {2016, 3, 14}, "03/14/2016"},
        {"14 grudnia 2016", MonthFirst, Date, {2016, 12, 14}, "12/14/2016"},
        {"14 декабря 2016", MonthFirst, Date, {2016, 12, 14}, "12/14/2016"},
        {"2016 Dec 14", MonthFirst, Date, {2016, 12, 14}, "12/14/2016"},
        {"2016年12月14日", MonthFirst, Date, {2016, 12, 14}, "12/14/2016"},
        {"2016년 12월 14일", MonthFirst, Date, {2016, 12, 14}, "12/14/2016"},
        // Exporters' "no date".
        {"0.0.00", DayFirst, NoDate, {}, nullptr},
        {"00.00.0000", DayFirst, NoDate, {}, nullptr},
        {"1/0/00", MonthFirst, NoDate, {}, nullptr},
        {"0000-00-00", MonthFirst, NoDate, {}, nullptr},
        {"1/1/4501", MonthFirst, NoDate, {}, nullptr},
        {"  ", MonthFirst, Blank, {}, nullptr},
        // No date: no year, a day that does not exist, a year the program does not print,
        // a word that could name two months, anything else.
        {"14 Dec", MonthFirst, NotADate, {}, nullptr},
        {"Dec 2016", MonthFirst, NotADate, {}, nullptr},
        {"12/14", MonthFirst, NotADate, {}, nullptr},
        {"31.02.2020", DayFirst, NotADate, {}, nullptr},
        {"14/12/2016", MonthFirst, NotADate, {}, nullptr},
        {"02/29/2023", MonthFirst, NotADate, {}, nullptr},
        {"12/31/1899", MonthFirst, NotADate, {}, nullptr},
        {"14 ju 2016", MonthFirst, NotADate, {}, nullptr},
        {"14 jui 2016", MonthFirst, NotADate, {}, nullptr},
        {"14 Dec 2016 Dec", MonthFirst, NotADate, {}, nullptr},
        {"04/05/2016 25:00", MonthFirst, NotADate, {}, nullptr},
        {"16年12月14日", MonthFirst, NotADate, {}, nullptr},
        {"next Tuesday", MonthFirst, NotADate, {}, nullptr},
        {"08:15", MonthFirst, NotADate, {}, nullptr},
    };
    for (const ReadCase& c : cases) {
        const TCsvDateRead read = ReadCsvDate(c.szText, c.order);
        EXPECT_EQ(read.nKind, c.kind) << '"' << c.szText << '"';
        // The day, the canonical text and the round trip only make sense when both the expected
        // and the actual kind are Date. A kind mismatch has already failed above and is not
        // reported twice.
        if (c.kind != Date || read.nKind != Date)
            continue;
        EXPECT_EQ(read.day, c.day) << '"' << c.szText << '"';
        EXPECT_EQ(CanonicalCsvDate(read), c.szCanonical) << '"' << c.szText << '"';
        // Reading the canonical text back in a month-first column must give the same day and the
        // same presence of a time. This is what lets the field tables rely on the canonical form
        // whatever the column's order was. The UTC offset is not part of this check.
        const TCsvDateRead again = ReadCsvDate(CanonicalCsvDate(read), MonthFirst);
        EXPECT_EQ(again.day, read.day) << "the canonical text reads back: " << c.szText;
        EXPECT_EQ(again.time.has_value(), read.time.has_value()) << c.szText;
    }
}

// The offset is in minutes: +01:00 gives 60, -0530 gives -(5 × 60 + 30) = -330, and a bare +02
// gives 120. Z means 0. A text with no zone has no offset at all, which is distinct from an offset
// of 0.
TEST(CsvDateRead, AnIsoTimeSaysItsOffsetFromUtc)
{
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"2016-12-14T08:15:00Z", 0},          {"2016-12-14T08:15:00.5+01:00", 60},
        {"2016-12-14T08:15:00-0530", -330},   {"2016-12-14 08:15:00 +02", 120},
        {"2016-12-14T08:15:00", std::nullopt}, {"14.12.2016 08:15", std::nullopt},
    };
    for (const auto& [szText, offset] : cases) {
        const TCsvDateRead read = ReadCsvDate(szText, MonthFirst);
        ASSERT_EQ(read.nKind, Date) << szText;
        EXPECT_EQ(read.nUtcOffsetMinutes, offset) << szText;
    }
    // An hour of 99, a one-digit minute or letters after Z make the whole text no date, rather
    // than a date without an offset.
    for (const char* szText : {"2016-12-14T08:15:00+99:00", "2016-12-14T08:15:00+01:7", "2016-12-14T08:15:00Zulu"})
        EXPECT_EQ(ReadCsvDate(szText, MonthFirst).nKind, NotADate) << szText;
}

// DayOrderShownBy reports an order only when exactly one of the first two numbers exceeds 12 and
// so can only be a day: 14/12 is day first and 12/14 month first. Both at most 12 is ambiguous and
// both above 12 is contradictory. Year-first, month-name and empty texts show no order.
TEST(CsvDateRead, OnlyANumberAbove12ShowsTheOrder)
{
    const std::pair<const char*, std::optional<TDayOrder>> cases[] = {
        {"14/12/2016", DayFirst},   {"12/14/2016", MonthFirst}, {"14.12.2016 08:00", DayFirst},
        {"04/05/2016", std::nullopt}, {"13/13/2016", std::nullopt}, {"2016-12-14", std::nullopt},
        {"14 Dec 2016", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& [szText, expected] : cases)
        EXPECT_EQ(DayOrderShownBy(szText), expected) << '"' << szText << '"';
}

}  // namespace
