/*
 * Turns the CSV text of one imported task column into a CommTaskRec, each store answering Stored,
 * Cut or NotUnderstood. Dates are read month first and pass through a variant DATE to the time_t
 * at the row's offset. A completion date, a yes in Completed or a Complete status all run
 * Complete, which also marks the fields it sets as given in nGiven. Importance and Priority share
 * the priority through bPriorityGiven, so the first of them in a row decides.
 */
#include "common/outlook/OlTaskStores.h"

#include "common/misc/CxDateTime.h"
#include "common/outlook/CsvDateRead.h"
#include "common/outlook/CsvValueWords.h"
#include "common/outlook/CsvValueParse.h"
#include "records/CommTaskRec.h"

#include <cmath>
#include <cstring>
#include <optional>

namespace {

constexpr LONG kStatusComplete = 2;
constexpr LONG kPercentDone = 100;

CommTaskRec& Task(void* pRec) { return *static_cast<CommTaskRec*>(pRec); }

template <class T>
void SetMember(void* pRec, const OlCsvField& row, const T& value)
{
    // Copies exactly sizeof(T) bytes at the row's offset without checking nRecSize, so the row
    // must name a member of type T.
    std::memcpy(static_cast<char*>(pRec) + row.nRecOffset, &value, sizeof(T));
}

// The time of day stays zero unless bWithTime is set and the text had one; SystemTimeToVariantTime
// refusing, or a time_t that is not above 0, gives no moment.
std::optional<time_t> MomentOf(const TCsvDateRead& read, bool bWithTime)
{
    SYSTEMTIME st{};
    st.wYear = read.day.wYear;
    st.wMonth = read.day.wMonth;
    st.wDay = read.day.wDay;
    if (bWithTime && read.time) {
        st.wHour = read.time->wHour;
        st.wMinute = read.time->wMinute;
        st.wSecond = read.time->wSecond;
    }
    DATE dValue = 0.0;
    if (!SystemTimeToVariantTime(&st, &dValue))
        return std::nullopt;
    time_t tValue = 0;
    VariantDateToTimeT(dValue, &tValue);
    return tValue > 0 ? std::optional<time_t>(tValue) : std::nullopt;
}

bool HasTimeOfDay(const TCsvDateRead& read)
{
    return read.time && (read.time->wHour != 0 || read.time->wMinute != 0 || read.time->wSecond != 0);
}

// Reads a date into the time_t member the row names; bWithTime keeps its time of day.
TFieldStore StoreDate(const OlCsvField& row, const char* szText, void* pRec, bool bWithTime)
{
    const TCsvDateRead read = ReadCsvDate(szText, TDayOrder::MonthFirst);
    // Blank text and a date-less value leave the member as it was and still count as stored.
    if (read.nKind == TCsvDateKind::Blank || read.nKind == TCsvDateKind::NoDate)
        return TFieldStore::Stored;
    if (read.nKind != TCsvDateKind::Date)
        return TFieldStore::NotUnderstood;
    const std::optional<time_t> tValue = MomentOf(read, bWithTime);
    if (!tValue)
        return TFieldStore::NotUnderstood;
    SetMember(pRec, row, *tValue);
    // Cut only when a time was dropped: text with 9:30 read as a day stores that day's midnight
    // and returns Cut.
    return !bWithTime && HasTimeOfDay(read) ? TFieldStore::Cut : TFieldStore::Stored;
}

void MarkGiven(CommTaskRec& task, LONG nField) { task.nGiven |= CommGivenBit(nField); }

// The fields a completion sets count as given by the row that completed the task.
void Complete(CommTaskRec& task)
{
    task.bCompleted = 1;
    task.nStatus = kStatusComplete;
    MarkGiven(task, kTaskFieldCompleted);
    MarkGiven(task, kTaskFieldStatus);
    // A percent already read stays; only 0 becomes 100, so a row with 40 and a completion keeps
    // 40.
    if (task.nPercentComplete == 0) {
        task.nPercentComplete = kPercentDone;
        MarkGiven(task, kTaskFieldPercentComplete);
    }
}

// The record's priority codes, from Outlook's importance.
LONG PriorityOfImportance(LONG nImportance)
{
    if (nImportance == kImportanceHigh)
        return kTaskPriorityHigh;
    return nImportance == kImportanceLow ? kTaskPriorityLow : kTaskPriorityNormal;
}

TFieldStore StorePriorityCode(const char* szText, void* pRec, std::optional<LONG> (*parse)(std::string_view))
{
    if (IsBlankCsvValue(szText))
        return TFieldStore::Stored;
    const std::optional<LONG> nImportance = parse(szText);
    if (!nImportance)
        return TFieldStore::NotUnderstood;
    CommTaskRec& task = Task(pRec);
    const LONG nPriority = PriorityOfImportance(*nImportance);
    // The first column stores and sets bPriorityGiven; a later one is refused only when it maps to
    // a different priority, and the first value stays.
    if (task.bPriorityGiven && task.nPriority != nPriority)
        return TFieldStore::NotUnderstood;
    task.nPriority = nPriority;
    task.bPriorityGiven = 1;
    MarkGiven(task, kTaskFieldImportance);
    return TFieldStore::Stored;
}

}  // namespace

TFieldStore StoreTaskDay(const OlCsvField& row, const char* szText, void* pRec)
{
    return StoreDate(row, szText, pRec, false);
}

// A Reminder Time column before it (this program's own export writes the moment there, then
// the day) keeps its time of day: the day moves, the time stays.
TFieldStore StoreTaskReminderDay(const OlCsvField& row, const char* szText, void* pRec)
{
    CommTaskRec& task = Task(pRec);
    const time_t tBefore = task.tReminderTime;
    // StoreDate writes the new day at midnight into tReminderTime, so the row must name that
    // member; tBefore keeps the earlier moment.
    const TFieldStore result = StoreDate(row, szText, pRec, false);
    if (IsBlankCsvValue(szText) || (result != TFieldStore::Stored && result != TFieldStore::Cut))
        return result;
    MarkGiven(task, kTaskFieldReminderTime);
    DATE dBefore = 0.0;
    DATE dDay = 0.0;
    // The earlier DATE's fraction is its time of day: earlier 45000.75 (18:00) and new day 45010.0
    // give 45010.75, the new day at 18:00. With no earlier moment the day stays at midnight.
    if (tBefore > 0 && TimeTToVariantDate(tBefore, &dBefore) && TimeTToVariantDate(task.tReminderTime, &dDay))
        VariantDateToTimeT(std::floor(dDay) + (dBefore - std::floor(dBefore)), &task.tReminderTime);
    return result;
}

TFieldStore StoreTaskMoment(const OlCsvField& row, const char* szText, void* pRec)
{
    // Only text that is not a date but parses as a time takes the time-alone path; anything else,
    // a full date with time included, is stored whole.
    const std::optional<CsvTimeOfDay> time = ReadCsvDate(szText, TDayOrder::MonthFirst).nKind == TCsvDateKind::NotADate
                                                 ? ParseCsvTime(szText)
                                                 : std::nullopt;
    if (!time)
        return StoreDate(row, szText, pRec, true);
    time_t tDay = 0;
    // The day is read back from this row's own member, where an earlier column must already have
    // stored it.
    std::memcpy(&tDay, static_cast<const char*>(pRec) + row.nRecOffset, sizeof tDay);
    DATE dDay = 0.0;
    if (tDay <= 0 || !TimeTToVariantDate(tDay, &dDay))
        return TFieldStore::NotUnderstood;
    SYSTEMTIME st{};
    if (!VariantTimeToSystemTime(dDay, &st))
        return TFieldStore::NotUnderstood;
    TCsvDateRead read;
    read.nKind = TCsvDateKind::Date;
    read.day = {st.wYear, st.wMonth, st.wDay};
    // The earlier moment's time is replaced, not added to: a day held at 09:00 and text 14:30 give
    // that day at 14:30.
    read.time = time;
    const std::optional<time_t> tValue = MomentOf(read, true);
    if (!tValue)
        return TFieldStore::NotUnderstood;
    SetMember(pRec, row, *tValue);
    return TFieldStore::Stored;
}

TFieldStore StoreTaskDateCompleted(const OlCsvField& row, const char* szText, void* pRec)
{
    const TFieldStore result = StoreDate(row, szText, pRec, false);
    // Tests the record's tDateCompleted after the store, so a blank text still completes a task
    // whose completion date an earlier column set.
    if (Task(pRec).tDateCompleted > 0)
        Complete(Task(pRec));
    return result;
}

TFieldStore StoreTaskCompleted(const OlCsvField& row, const char* szText, void* pRec)
{
    if (IsBlankCsvValue(szText))
        return TFieldStore::Stored;
    if (const std::optional<bool> bYes = ParseCsvYesNo(szText)) {
        // Yes completes; no clears only bCompleted, leaving status, percent and given bits as they
        // were.
        if (*bYes)
            Complete(Task(pRec));
        else
            Task(pRec).bCompleted = 0;
        return TFieldStore::Stored;
    }
    // Text that is neither blank nor yes/no is tried as a completion date, through a copy of the
    // row aimed at tDateCompleted.
    OlCsvField dateRow = row;
    dateRow.nRecOffset = offsetof(CommTaskRec, tDateCompleted);
    dateRow.nRecSize = sizeof(time_t);
    return StoreTaskDateCompleted(dateRow, szText, pRec);
}

TFieldStore StoreTaskReminderSet(const OlCsvField&, const char* szText, void* pRec)
{
    if (IsBlankCsvValue(szText))
        return TFieldStore::Stored;
    const std::optional<bool> bYes = ParseCsvYesNo(szText);
    if (!bYes)
        return TFieldStore::NotUnderstood;
    Task(pRec).bReminderSet = *bYes ? 1 : 0;
    Task(pRec).bAlarm = Task(pRec).bReminderSet;
    return TFieldStore::Stored;
}

TFieldStore StoreTaskStatus(const OlCsvField& row, const char* szText, void* pRec)
{
    const TFieldStore result = CsvStoreParsedLong(row, szText, pRec, ParseCsvTaskStatus);
    if (result == TFieldStore::Stored && Task(pRec).nStatus == kStatusComplete)
        Complete(Task(pRec));
    return result;
}

TFieldStore StoreTaskImportance(const OlCsvField&, const char* szText, void* pRec)
{
    return StorePriorityCode(szText, pRec, ParseCsvImportance);
}

TFieldStore StoreTaskPriority(const OlCsvField&, const char* szText, void* pRec)
{
    return StorePriorityCode(szText, pRec, ParseCsvPriority);
}

TFieldStore StoreTaskSensitivity(const OlCsvField& row, const char* szText, void* pRec)
{
    const TFieldStore result = CsvStoreParsedLong(row, szText, pRec, ParseCsvSensitivity);
    // bPrivate changes only for nonblank text that stored: any nonzero sensitivity makes the task
    // private.
    if (result == TFieldStore::Stored && !IsBlankCsvValue(szText))
        Task(pRec).bPrivate = Task(pRec).nSensitivity != 0 ? 1 : 0;
    return result;
}

TFieldStore StoreTaskPercent(const OlCsvField& row, const char* szText, void* pRec)
{
    return CsvStoreParsedLong(row, szText, pRec, ParseCsvPercent);
}

TFieldStore StoreTaskFlag(const OlCsvField& row, const char* szText, void* pRec)
{
    if (IsBlankCsvValue(szText))
        return TFieldStore::Stored;
    const std::optional<bool> bYes = ParseCsvYesNo(szText);
    if (!bYes)
        return TFieldStore::NotUnderstood;
    SetMember<BYTE>(pRec, row, *bYes ? 1 : 0);
    return TFieldStore::Stored;
}

TFieldStore StoreTaskCount(const OlCsvField& row, const char* szText, void* pRec)
{
    return CsvStoreParsedLong(row, szText, pRec, ParseCsvCount);
}
