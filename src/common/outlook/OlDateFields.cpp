/*
 * Describes each column of a calendar CSV file: its field id, header, type and width, the
 * OlDateItem member an export reads, and for import the CommDateRec member and how a cell is
 * stored there. OL_CSV_EXPORT rows name only an image member. OL_CSV_IMPORT and OL_CSV_STORE rows
 * also name a record member, and the latter add a store function that parses the cell. The store
 * functions here get the record untyped; they return Stored for a blank cell without changing
 * anything, and NotUnderstood for a cell they cannot parse. OlDateUtil.cpp also hands this table
 * to CopyGivenRecordToImage together with the record's given fields.
 */
#include "common/outlook/OlDateFields.h"

#include "common/outlook/CsvValueParse.h"
#include "common/outlook/CsvValueWords.h"
#include "common/outlook/OlDateItem.h"
#include "records/CommDateRec.h"

#include <optional>

namespace {

// Short names for the field types, so that each row fits its line.
constexpr int N = FIELD_TYPE_NUMBER;
constexpr int T = FIELD_TYPE_TEXT;
constexpr int D = FIELD_TYPE_DATE;

// The lead is kept in minutes as the file gives it: the record's larger units would drop
// what is left over (90 minutes are not a whole number of hours).
TFieldStore StoreReminderLead(const OlCsvField&, const char* szText, void* pRec)
{
    // A blank cell counts as stored but changes nothing, so the record keeps whatever lead it had.
    if (IsBlankCsvValue(szText))
        return TFieldStore::Stored;
    const std::optional<LONG> nMinutes = ParseCsvCount(szText);
    // Text that is not a count is reported, and nothing in the record is written.
    if (!nMinutes)
        return TFieldStore::NotUnderstood;
    auto& rec = *static_cast<CommDateRec*>(pRec);
    // For a cell of 45, this sets the flag to 1, the unit to minutes, the value to 45 and the lead
    // minutes to 45. Whether the reminder rings is nAlarm, which the Reminder Set row sets.
    rec.nReminderSet = 1;
    rec.nReminderUnit = kReminderMinutes;
    rec.nReminderValue = *nMinutes;
    rec.nReminderLeadMinutes = *nMinutes;
    return TFieldStore::Stored;
}

TFieldStore StoreBusyStatus(const OlCsvField& row, const char* szText, void* pRec)
{
    // The row tells CsvStoreParsedLong which record member to fill, here nBusyStatus, and the
    // parser turns the cell into its number.
    return CsvStoreParsedLong(row, szText, pRec, ParseCsvBusyStatus);
}

TFieldStore StoreImportance(const OlCsvField& row, const char* szText, void* pRec)
{
    return CsvStoreParsedLong(row, szText, pRec, ParseCsvImportance);
}

// The sensitivity, and the private flag of any but normal.
TFieldStore StoreSensitivity(const OlCsvField& row, const char* szText, void* pRec)
{
    const TFieldStore result = CsvStoreParsedLong(row, szText, pRec, ParseCsvSensitivity);
    auto& rec = *static_cast<CommDateRec*>(pRec);
    // A blank cell also returns Stored but sets no sensitivity, so nPrivate is then left alone.
    // Otherwise a code of 0 clears it and any other code sets it, the same rule FillRecord in
    // OlDateUtil.cpp applies to an item read from Outlook.
    if (result == TFieldStore::Stored && !IsBlankCsvValue(szText))
        rec.nPrivate = rec.nSensitivity != 0 ? 1 : 0;
    return result;
}

// The text columns use the widths of their OlDateItem members (256, 260, 20480), so a width change
// in OlDateItem.h must be made here too.
const OlCsvField kDateCsvFields[] = {
    OL_CSV_STORE(1, "All Day Event", N, 4, Bool, OlDateItem, AllDayEvent, CsvStoreYesNo, CommDateRec, nAllDayEvent),
    OL_CSV_STORE(2, "Busy Status", N, 4, Number, OlDateItem, BusyStatus, StoreBusyStatus, CommDateRec, nBusyStatus),
    OL_CSV_EXPORT(3, "Duration", N, 4, Number, OlDateItem, Duration),
    OL_CSV_STORE(4, "End Time", D, 8, Time, OlDateItem, End, CsvStoreTimeOfDay, CommDateRec, stEnd),
    OL_CSV_STORE(5, "Importance", N, 4, Number, OlDateItem, Importance, StoreImportance, CommDateRec, nImportance),
    OL_CSV_EXPORT(6, "Is Recurring", N, 4, Bool, OlDateItem, IsRecurring),
    OL_CSV_IMPORT(7, "Location", T, 256, OlDateItem, Location, CommDateRec, szLocation),
    OL_CSV_EXPORT(8, "Meeting Status", N, 4, Number, OlDateItem, MeetingStatus),
    OL_CSV_EXPORT(9, "NetMeeting Auto Start", N, 4, Flag, OlDateItem, NetMeetingAutoStart),
    OL_CSV_EXPORT(10, "NetMeeting Doc Path Name", T, 260, Text, OlDateItem, NetMeetingDocPathName),
    OL_CSV_EXPORT(11, "NetMeeting Organizer Alias", T, 64, Text, OlDateItem, NetMeetingOrganizerAlias),
    OL_CSV_EXPORT(12, "NetMeeting Server", T, 256, Text, OlDateItem, NetMeetingServer),
    OL_CSV_EXPORT(13, "NetMeeting Type", N, 4, Number, OlDateItem, NetMeetingType),
    OL_CSV_EXPORT(14, "NetShow URL", T, 256, Text, OlDateItem, NetShowURL),
    OL_CSV_EXPORT(15, "Recurrence State", N, 4, Number, OlDateItem, RecurrenceState),
    // Fills the whole lead: its flag nReminderSet, the count and the unit.
    OL_CSV_STORE(16, "Reminder Minutes Before Start", N, 4, Number, OlDateItem, ReminderMinutesBeforeStart,
                 StoreReminderLead, CommDateRec, nReminderValue),
    OL_CSV_STORE(17, "Reminder Override Default", N, 4, Bool, OlDateItem, ReminderOverrideDefault, CsvStoreYesNo,
                 CommDateRec, nReminderOverrideDefault),
    OL_CSV_STORE(18, "Reminder Play Sound", N, 4, Bool, OlDateItem, ReminderPlaySound, CsvStoreYesNo, CommDateRec,
                 nReminderPlaySound),
    OL_CSV_STORE(19, "Reminder Set", N, 4, Bool, OlDateItem, ReminderSet, CsvStoreYesNo, CommDateRec, nAlarm),
    OL_CSV_IMPORT(20, "Reminder Sound File", T, 260, OlDateItem, ReminderSoundFile, CommDateRec, szReminderSoundFile),
    OL_CSV_EXPORT(21, "Reply Time", D, 8, DateTime, OlDateItem, ReplyTime),
    OL_CSV_STORE(22, "Response Requested", N, 4, Bool, OlDateItem, ResponseRequested, CsvStoreYesNo, CommDateRec,
                 nResponseRequested),
    OL_CSV_EXPORT(23, "Response Status", N, 4, Number, OlDateItem, ResponseStatus),
    OL_CSV_STORE(24, "Sensitivity", N, 4, Number, OlDateItem, Sensitivity, StoreSensitivity, CommDateRec, nSensitivity),
    OL_CSV_STORE(25, "Start Time", D, 8, Time, OlDateItem, Start, CsvStoreTimeOfDay, CommDateRec, stStart),
    OL_CSV_IMPORT(26, "Subject", T, 256, OlDateItem, Subject, CommDateRec, szDescription),
    OL_CSV_IMPORT(27, "Category", T, 256, OlDateItem, Categories, CommDateRec, szCategory),
    OL_CSV_IMPORT(28, "Note", T, 20480, OlDateItem, Body, CommDateRec, szNote),
    // The day of Start and End; their times of day are the rows above.
    OL_CSV_STORE(29, "Start Date", D, 8, Date, OlDateItem, Start, CsvStoreDay, CommDateRec, stStart),
    OL_CSV_STORE(30, "End Date", D, 8, Date, OlDateItem, End, CsvStoreDay, CommDateRec, stEnd),
    OL_CSV_TIME_ZONE(kDateFieldTimeZone),
    // The appointment's EntryID: a row that names one updates that appointment.
    OL_CSV_STORE(kDateFieldEntryId, "Entry ID", T, 1024, Text, OlDateItem, EntryID, CsvStoreEntryId, CommDateRec,
                 szEntryID),
};

}  // namespace

OlCsvFieldTable DateCsvFields() { return kDateCsvFields; }
