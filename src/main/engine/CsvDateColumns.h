// The day order of each date column of an import file, read from its values: other
// programs write 14.12.2016, 12/14/2016 or 14/12/2016, and only a day above 12 tells the last
// two apart. Times written in another zone, by an offset ("2023-05-01T22:00:00+0000") or by
// the row's time-zone column ("Europe/Berlin"), are turned into local times, which the
// program keeps; a midnight there is read as a day and left as it is written. A day and a
// time of day in two columns (a calendar's Start Date and Start Time) move together.
#pragma once

#include "common/outlook/CsvDateRead.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CSV;
struct CsvFieldEntry;
struct TConvKind;
struct TCsvSource;

class TCsvDateColumns {
public:
    // Reads the date columns among columns, record after record, until each has a value that
    // shows its order or the file ends; a column that shows none is read as the language of
    // the file's titles writes dates, else month first.
    TCsvDateColumns(const TConvKind& kind, const TCsvSource& source, const std::vector<const CsvFieldEntry*>& columns,
                    CSV& splitter);

    TDayOrder Order(std::size_t nColumn) const;

    // Reads the row's time zone from the record the splitter holds, and moves the row's days
    // and times of day written apart into local time.
    void BeginRow(const CSV& splitter);

    // The value to store for the column: a date of a day-first column, or one with a time in
    // another zone, written month first in local time, as the field tables read it; null for
    // a date that only month first makes a day (02/13/1990 among day-first dates), which is
    // not understood; any other value as it is.
    const char* Value(std::size_t nColumn, const char* szValue);

private:
    // A column of days and the column of times of day that make one moment with it.
    struct TMomentColumns {
        std::size_t nDay;
        std::size_t nTime;
    };
    // What Value gives for a column of a moment this row moved: the text, or null (bFailed)
    // when the moment has no local time.
    struct TMovedValue {
        bool bSet = false;
        bool bFailed = false;
        std::string text;
    };

    void MoveMoment(const TMomentColumns& moment, const CSV& splitter);

    std::vector<TDayOrder> m_orders;
    std::vector<TMomentColumns> m_moments;
    std::vector<TMovedValue> m_moved;
    std::vector<bool> m_dateColumns;
    std::optional<std::size_t> m_zoneColumn;
    std::string m_rowZone;
    std::string m_value;
};
