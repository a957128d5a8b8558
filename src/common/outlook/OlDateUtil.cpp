#include "common/outlook/OlDateUtil.h"

#include "common/misc/CxDateTime.h"
#include "common/outlook/OlDateFields.h"
#include "common/outlook/OlDateProps.h"
#include "common/outlook/OlDateRecurrence.h"
#include "common/outlook/OlDateReminder.h"
#include "common/outlook/OlDateSpan.h"
#include "common/outlook/OlItemAdapterImpl.h"

#include <cstring>

namespace {

// Pattern members Outlook is given besides the type: numbers when set, the end when there
// is one.
bool PatternValueSet(const OlPropDef& row, const OlDateItem& image)
{
    const char* pValue = reinterpret_cast<const char*>(&image) + row.nOffset;
    if (row.nKind == OlPropKind::Date) {
        DATE dValue = 0.0;
        std::memcpy(&dValue, pValue, sizeof dValue);
        return dValue > 1.0;
    }
    LONG nValue = 0;
    std::memcpy(&nValue, pValue, sizeof nValue);
    return nValue > 0;
}

void WritePattern(CDispCmd& item, const OlDateItem& image)
{
    OlObject pattern = CallForObject(item, OLESTR("GetRecurrencePattern"), nullptr, 0, nullptr);
    if (!pattern)
        return;
    // Setting the type resets the pattern to that type's defaults, so it goes first; the
    // members not given keep Outlook's defaults.
    const OlPropTable rows = DatePatternProps();
    WriteItemProperties(*pattern, rows.first(1), &image);
    for (const OlPropDef& row : rows.subspan(1)) {
        if (PatternValueSet(row, image))
            WriteItemProperties(*pattern, OlPropTable(&row, 1), &image);
    }
}

// The end a record and the export give: an all-day item's End is the midnight after its
// last day, which is what they give instead.
DATE AllDayLastDay(const OlDateItem& image)
{
    return image.AllDayEvent && image.End - 1.0 >= image.Start ? image.End - 1.0 : image.End;
}

constexpr const char* kEndsBeforeStart = "The entry ends before it starts";

// A number that orders days.
int DayNumber(const SYSTEMTIME& st) { return (st.wYear * 13 + st.wMonth) * 32 + st.wDay; }

// An all-day entry's end is its last day, which may be its start day.
bool EndsBeforeStart(const CommDateRec& rec)
{
    const auto seconds = [](const SYSTEMTIME& st) { return (st.wHour * 60 + st.wMinute) * 60 + st.wSecond; };
    if (DayNumber(rec.stEnd) != DayNumber(rec.stStart) || rec.nAllDayEvent != 0)
        return DayNumber(rec.stEnd) < DayNumber(rec.stStart);
    return seconds(rec.stEnd) < seconds(rec.stStart);
}

// An all-day row's End Date is its last day, as web calendars write it, unless the row gives
// an End Time of midnight on a later day: then, as a desktop mail client's export and this
// program's earlier ones write it, it names the midnight that ends the entry.
bool NamesTheMidnightAfter(const CommDateRec& rec)
{
    const SYSTEMTIME& st = rec.stEnd;
    return rec.nAllDayEvent != 0 && CommIsGiven(rec.nGiven, kDateFieldEndTime) && st.wHour == 0 && st.wMinute == 0
           && st.wSecond == 0 && DayNumber(st) > DayNumber(rec.stStart);
}

bool GivesEnd(const CommDateRec& rec)
{
    return CommIsGiven(rec.nGiven, kDateFieldEndDate) || CommIsGiven(rec.nGiven, kDateFieldEndTime);
}

// The span a new item takes: an end the row did not give is no end (FinishImportedRecord
// put its start day there only for the duplicate test).
CommDateRec WithGivenEnd(const CommDateRec& rec)
{
    CommDateRec span = rec;
    if (!GivesEnd(rec))
        span.stEnd = {};
    return span;
}

}  // namespace

template <>
struct OlKindHooks<OlKind::Calendar> {
    static void GetProperties(CDispCmd& item, OlDateItem& image)
    {
        ReadItemProperties(item, DateLeadingProps(), &image);
        ReadItemProperties(item, DateReminderProps(UsesReminderTime(OlBaseUtil::GetOutlookVersionCode())), &image);
        ReadItemProperties(item, DateTextProps(), &image);
        ReadItemProperties(item, DateCodeProps(), &image);
        ReadItemProperties(item, DateOutlookSetProps(), &image);
        ReadRecurrence(item, DatePatternProps(), image);
        ReadItemProperties(item, DateStampProps(), &image);
    }

    // The recurrence pattern is put when the image has one.
    static void PutProperties(CDispCmd& item, const OlDateItem& image)
    {
        WriteItemProperties(item, DateLeadingProps(), &image);
        WriteItemProperties(item, DateReminderProps(UsesReminderTime(OlBaseUtil::GetOutlookVersionCode())), &image);
        WriteItemProperties(item, DateTextProps(), &image);
        WriteItemProperties(item, DateCodeProps(), &image);
        if (image.RecurrenceType >= 0)
            WritePattern(item, image);
    }

    static void FillRecord(const OlDateItem& image, CommDateRec& rec)
    {
        CopyImageToRecord(DateTextProps(), &image, &rec);
        CopyImageToRecord(DateCodeProps(), &image, &rec);
        rec.nResponseRequested = image.ResponseRequested ? 1 : 0;
        rec.nReminderOverrideDefault = image.ReminderOverrideDefault ? 1 : 0;
        rec.nReminderPlaySound = image.ReminderPlaySound ? 1 : 0;
        rec.nPrivate = image.Sensitivity != 0 ? 1 : 0;
        VariantTimeToSystemTime(image.Start, &rec.stStart);
        VariantTimeToSystemTime(AllDayLastDay(image), &rec.stEnd);
        rec.nAlarm = image.ReminderSet ? 1 : 0;
        const bool bReminderTime = UsesReminderTime(OlBaseUtil::GetOutlookVersionCode());
        SetReminderLead(ReminderLeadOfItem(image, rec, bReminderTime), rec);
        rec.nReminderLeadMinutes = bReminderTime ? ReminderLeadOfItem(image, rec, true) : image.ReminderMinutesBeforeStart;
        rec.nDuration = MinutesBetweenTimes(rec.stEnd, rec.stStart);
        rec.nAllDayEvent = image.AllDayEvent ? 1 : 0;
        PatternToRecurrence(image, rec.recurrence);
        CopyImageToRecord(DateStampProps(), &image, &rec);
        rec.nSource = OL_SOURCE_OUTLOOK;
        rec.nGiven = kCommAllGiven;
        CutText(rec.szEntryID, sizeof rec.szEntryID, image.EntryID);
    }

    // Only what the record gives goes into the image: an item Outlook holds (its image has an
    // EntryID) keeps the rest; a new one keeps Outlook's defaults, but for its span, which the
    // record sets whole, and its reminder, which is off unless the record turns it on. The
    // recurrence pattern is written only when the record gives one.
    static void FillImage(const CommDateRec& rec, OlDateItem& image)
    {
        const CommGivenFields given = rec.nGiven;
        const auto isGiven = [given](LONG nField) { return CommIsGiven(given, nField); };
        CopyGivenRecordToImage(DateTextProps(), DateCsvFields(), &rec, given, &image);
        CopyGivenRecordToImage(DateCodeProps(), DateCsvFields(), &rec, given, &image);
        if (isGiven(kDateFieldResponseRequested))
            image.ResponseRequested = rec.nResponseRequested != 0;
        if (isGiven(kDateFieldReminderOverrideDefault))
            image.ReminderOverrideDefault = rec.nReminderOverrideDefault != 0;
        if (isGiven(kDateFieldReminderPlaySound))
            image.ReminderPlaySound = rec.nReminderPlaySound != 0;
        const bool bNewItem = image.EntryID[0] == '\0';
        if (bNewItem) {
            image.AllDayEvent = rec.nAllDayEvent != 0;
            RecordSpanToItem(WithGivenEnd(rec), image);
        } else {
            GivenSpanToItem(rec, image);
        }
        // A file's entries do not ring unless it says so, whatever Outlook's default is.
        if (bNewItem || isGiven(kDateFieldReminderSet))
            image.ReminderSet = rec.nAlarm != 0;
        ReminderToItem(rec, UsesReminderTime(OlBaseUtil::GetOutlookVersionCode()), image);
        if (isGiven(kDateFieldRecurrence))
            RecurrenceToPattern(rec.recurrence, image);
        else
            image.RecurrenceType = OL_NO_RECURRENCE;
    }
};

template class OlItemAdapter<OlDateUtil, OlKind::Calendar, OlDateItem, CommDateRec, CommDateMgr>;

const char* OlDateUtil::GetFieldText(const OlDateItem* pItem, unsigned nId)
{
    if (pItem == nullptr || !pItem->AllDayEvent)
        return OlItemAdapter::GetFieldText(pItem, nId);
    if (nId == kDateFieldEndTime)
        return "";
    if (nId != kDateFieldEndDate)
        return OlItemAdapter::GetFieldText(pItem, nId);
    static char szLastDay[32];
    OlBaseUtil::FormatOleDate(AllDayLastDay(*pItem), szLastDay, sizeof szLastDay);
    return szLastDay;
}

const char* OlDateUtil::FinishImportedRecord(CommDateRec* pRec)
{
    if (pRec == nullptr || !CommIsGiven(pRec->nGiven, kDateFieldStartDate))
        return nullptr;
    if (!CommIsGiven(pRec->nGiven, kDateFieldEndDate)) {
        // An end without a day ends on the start's day, or the next when its time is earlier.
        const SYSTEMTIME stTime = pRec->stEnd;
        pRec->stEnd = pRec->stStart;
        pRec->stEnd.wHour = stTime.wHour;
        pRec->stEnd.wMinute = stTime.wMinute;
        pRec->stEnd.wSecond = stTime.wSecond;
        pRec->stEnd.wMilliseconds = 0;
        if (GivesEnd(*pRec) && pRec->nAllDayEvent == 0 && EndsBeforeStart(*pRec)) {
            AddDaysToDate(&pRec->stEnd, 1);
            pRec->stEnd.wHour = stTime.wHour;
            pRec->stEnd.wMinute = stTime.wMinute;
            pRec->stEnd.wSecond = stTime.wSecond;
        }
        return nullptr;
    }
    if (NamesTheMidnightAfter(*pRec))
        AddDaysToDate(&pRec->stEnd, -1);
    return EndsBeforeStart(*pRec) ? kEndsBeforeStart : nullptr;
}
