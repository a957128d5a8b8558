/*
 * Works out, for each date column of an import file, whether its values are day first or month
 * first, and rewrites each row's dates into the form the field tables read. The constructor gives
 * every column the order of the title language, then walks the file's records through the splitter
 * until each date column has shown its own order. For each row, BeginRow must come before any
 * Value: it clears the previous row, takes the row's time zone and moves paired day and time
 * columns into local time, and Value hands back those moved texts. A pointer Value returns into
 * the object's own text lasts only until the next Value or BeginRow call.
 */
#include "main/engine/CsvDateColumns.h"

#include "common/misc/CsvRecordWalker.h"
#include "common/misc/CxFile.h"
#include "common/outlook/CsvValueParse.h"
#include "common/outlook/FieldEntry.h"
#include "main/engine/Apputil.h"
#include "main/engine/ConvKind.h"
#include "main/engine/CsvSource.h"
#include "main/engine/TitleLanguage.h"
#include "main/engine/ZonedDates.h"
#include "platform/TimeZones.h"
#include "records/CommDateRec.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

// What a column whose values do not show their order is read in: the custom of the language
// the file's titles are written in, else month first.
TDayOrder OrderOfTitles(const TConvKind& kind, const TCsvSource& source)
{
    // Without a title row there is no language to go by, so month first.
    if (!source.titles.bTitleRow)
        return TDayOrder::MonthFirst;
    const std::vector<std::string_view> titles(source.titleTexts.begin(), source.titleTexts.end());
    return DayOrderOfTitles(kind, titles) == TLanguageDayOrder::DayFirst ? TDayOrder::DayFirst
                                                                         : TDayOrder::MonthFirst;
}

// The fields whose days and times of day make one moment, per kind.
struct TMomentFields {
    int nKindFlag;
    int nDayField;
    int nTimeField;
};

// Only the calendar kind has pairs, start date with start time and end date with end time; any
// other kind gets no moments.
constexpr TMomentFields kMomentFields[] = {
    {FLAG_DATE, kDateFieldStartDate, kDateFieldStartTime},
    {FLAG_DATE, kDateFieldEndDate, kDateFieldEndTime},
};

std::optional<std::size_t> ColumnOf(const std::vector<const CsvFieldEntry*>& columns, int nField)
{
    for (std::size_t i = 0; i < columns.size(); ++i) {
        // Custom columns never count, whatever their nId, and the first matching column wins.
        if (!IsCustomField(columns[i]) && columns[i]->nId == nField)
            return i;
    }
    return std::nullopt;
}

std::string TimeText(const CsvTimeOfDay& time)
{
    char szText[16];
    // Each part is zero-padded to two digits, so 9:05 becomes 09:05:00.
    std::snprintf(szText, sizeof szText, "%02u:%02u:%02u", time.wHour, time.wMinute, time.wSecond);
    return szText;
}

}  // namespace

TCsvDateColumns::TCsvDateColumns(const TConvKind& kind, const TCsvSource& source,
                                 const std::vector<const CsvFieldEntry*>& columns, CSV& splitter)
    : m_orders(columns.size(), OrderOfTitles(kind, source)), m_dateColumns(columns.size(), false)
{
    std::vector<std::size_t> undecided;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        // A custom column is never read as a date, even when its type is date.
        m_dateColumns[i] = columns[i]->nType == FIELD_TYPE_DATE && !IsCustomField(columns[i]);
        if (m_dateColumns[i])
            undecided.push_back(i);
        // Only the first time-zone column counts.
        if (IsTimeZoneField(columns[i]) && !m_zoneColumn)
            m_zoneColumn = i;
    }
    for (const TMomentFields& fields : kMomentFields) {
        const std::optional<std::size_t> nDay = ColumnOf(columns, fields.nDayField);
        const std::optional<std::size_t> nTime = ColumnOf(columns, fields.nTimeField);
        // A moment needs both its columns chosen; with either missing, each column goes through
        // Value on its own.
        if (fields.nKindFlag == kind.nFlag && nDay && nTime)
            m_moments.push_back({*nDay, *nTime});
    }
    m_moved.resize(columns.size());
    TCsvRecordWalker walker(source.file.szText, source.chQuote, source.chDelimiter);
    std::string_view record;
    // The walk stops once every date column is decided; empty records and records the splitter
    // rejects are skipped.
    while (!undecided.empty() && walker.Next(record)) {
        if (record.empty() || !splitter.Parse(record))
            continue;
        // A column past the end of a short record stays undecided; a value that shows its order,
        // such as a day above 12 in 14/12/2016, settles the column and drops it from the list.
        std::erase_if(undecided, [&](std::size_t nColumn) {
            if (nColumn >= splitter.GetCount())
                return false;
            const std::optional<TDayOrder> order = DayOrderShownBy(splitter.GetItem(static_cast<std::uint32_t>(nColumn)));
            if (order)
                m_orders[nColumn] = *order;
            return order.has_value();
        });
    }
}

TDayOrder TCsvDateColumns::Order(std::size_t nColumn) const
{
    // A column outside the constructed range reads month first.
    return nColumn < m_orders.size() ? m_orders[nColumn] : TDayOrder::MonthFirst;
}

void TCsvDateColumns::BeginRow(const CSV& splitter)
{
    // Cleared first so nothing of the previous row's zone or moved values carries over.
    m_rowZone.clear();
    std::fill(m_moved.begin(), m_moved.end(), TMovedValue{});
    if (!m_zoneColumn || *m_zoneColumn >= splitter.GetCount())
        return;
    const std::string_view zone = TrimmedCsvValue(splitter.GetItem(static_cast<std::uint32_t>(*m_zoneColumn)));
    // An unknown or empty zone leaves the row without a zone, and no pair is moved.
    if (!platform::IsKnownTimeZone(zone))
        return;
    m_rowZone = zone;
    for (const TMomentColumns& moment : m_moments)
        MoveMoment(moment, splitter);
}

void TCsvDateColumns::MoveMoment(const TMomentColumns& moment, const CSV& splitter)
{
    // Both columns must be present in this record.
    if (std::max(moment.nDay, moment.nTime) >= splitter.GetCount())
        return;
    TCsvDateRead read = ReadCsvDate(splitter.GetItem(static_cast<std::uint32_t>(moment.nDay)), Order(moment.nDay));
    const std::optional<CsvTimeOfDay> time = ParseCsvTime(splitter.GetItem(static_cast<std::uint32_t>(moment.nTime)));
    // Only a plain day without a time of its own, joined with a readable time, is moved; otherwise
    // both columns stay as written.
    if (read.nKind != TCsvDateKind::Date || read.time || !time)
        return;
    read.time = time;
    if (!IsZonedTime(read, m_rowZone))
        return;
    TMovedValue& day = m_moved[moment.nDay];
    TMovedValue& timeOfDay = m_moved[moment.nTime];
    // Both are marked before converting, so a failed conversion nulls the day and the time
    // together rather than leaving one moved and one not.
    day.bSet = timeOfDay.bSet = true;
    const std::optional<TCsvDateRead> local = InLocalTime(read, m_rowZone);
    if (!local || !local->time) {
        day.bFailed = timeOfDay.bFailed = true;
        return;
    }
    TCsvDateRead dayOnly = *local;
    dayOnly.time.reset();
    day.text = CanonicalCsvDate(dayOnly);
    timeOfDay.text = TimeText(*local->time);
}

const char* TCsvDateColumns::Value(std::size_t nColumn, const char* szValue)
{
    // A moved value wins, but a null value stays null.
    if (szValue != nullptr && nColumn < m_moved.size() && m_moved[nColumn].bSet)
        return m_moved[nColumn].bFailed ? nullptr : m_moved[nColumn].text.c_str();
    if (szValue == nullptr || nColumn >= m_dateColumns.size() || !m_dateColumns[nColumn])
        return szValue;
    const TDayOrder order = Order(nColumn);
    const TCsvDateRead read = ReadCsvDate(szValue, order);
    // In a day-first column, 02/13/1990 is no day, yet month first makes it one: null instead of
    // the raw text.
    if (order == TDayOrder::DayFirst && read.nKind == TCsvDateKind::NotADate
        && ReadCsvDate(szValue, TDayOrder::MonthFirst).nKind == TCsvDateKind::Date)
        return nullptr;
    if (read.nKind != TCsvDateKind::Date)
        return szValue;
    if (!IsZonedTime(read, m_rowZone)) {
        // A month-first date without a zone is already in the form the tables read; only day-first
        // dates are rewritten.
        if (order != TDayOrder::DayFirst)
            return szValue;
        m_value = CanonicalCsvDate(read);
        return m_value.c_str();
    }
    const std::optional<TCsvDateRead> local = InLocalTime(read, m_rowZone);
    if (!local)
        return nullptr;
    m_value = CanonicalCsvDate(*local);
    return m_value.c_str();
}
