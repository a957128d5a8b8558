// Reading the dates other programs write into CSV files: ISO 8601, numeric dates with
// slashes, dots or dashes in either day order, month names in the title languages, and the
// year-month-day forms of Japanese, Chinese and Korean. What is not a whole date (no year,
// a day that does not exist) is no date: the import counts it instead of guessing.
#pragma once

#include "common/outlook/CsvValueParse.h"

#include <optional>
#include <string>
#include <string_view>

// Which number comes first in a date such as 04/05/2016.
enum class TDayOrder { MonthFirst, DayFirst };

enum class TCsvDateKind {
    Blank,     // nothing but blanks
    NoDate,    // an exporter's text for "no date": 0.0.00, 00.00.0000, 1/0/00, 0000-00-00
    Date,      // a whole date
    NotADate,  // anything else, a date without a year or one that does not exist among them
};

struct TCsvDateRead {
    TCsvDateKind nKind = TCsvDateKind::NotADate;
    CsvDay day{};
    // A time of day written after the date, when there is one.
    std::optional<CsvTimeOfDay> time;
    // The offset from UTC in minutes that an ISO 8601 time says it is written in ("Z",
    // "+02:00", "-0500"); without one the time is the reader's own.
    std::optional<int> nUtcOffsetMinutes;
};

// Two-digit years are read as Windows reads them by default: 30 to 99 as 1930 to 1999,
// 00 to 29 as 2000 to 2029. The order matters only to numeric dates whose first two numbers
// could both be months; a year written first always has the month after it.
TCsvDateRead ReadCsvDate(std::string_view text, TDayOrder order);

// The order a single value shows: a numeric date whose first number is above 12 is day
// first, one whose second number is above 12 month first; others show nothing.
std::optional<TDayOrder> DayOrderShownBy(std::string_view text);

// The date as the program writes it (MM/DD/YYYY), followed by the time (HH:MM:SS) when the
// read has one.
std::string CanonicalCsvDate(const TCsvDateRead& read);
