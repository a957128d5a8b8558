#include "records/CommDateMgr.h"

#include "records/CommFieldTables.h"

#include <array>

namespace {

// Description, Start Time, End Time, All Day Event: items with the same description and
// all-day flag that start on the same day and end on the same day are the same item.
constexpr std::array<LONG, 4> kKeyFields = {1, 2, 3, 13};

using enum CommFieldMatch;

// Every other field the import sets, each where both records gave it: times of day, texts,
// codes and the reminder.
#define GIVEN_ROW(pszName, member, match, nField) COMM_GIVEN_ROW(CommDateRec, pszName, member, match, nField)
constexpr std::array kGivenRows = {
    GIVEN_ROW("Location", szLocation, TextIgnoringCase, kDateFieldLocation),
    GIVEN_ROW("Start", stStart, SameMoment, kDateFieldStartTime),
    GIVEN_ROW("End", stEnd, SameMoment, kDateFieldEndTime),
    GIVEN_ROW("Note", szNote, TextIgnoringLineBreaks, kDateFieldNote),
    GIVEN_ROW("Category", szCategory, TextIgnoringCase, kDateFieldCategory),
    GIVEN_ROW("Busy Status", nBusyStatus, SameValue, kDateFieldBusyStatus),
    GIVEN_ROW("Importance", nImportance, SameValue, kDateFieldImportance),
    GIVEN_ROW("Sensitivity", nSensitivity, SameValue, kDateFieldSensitivity),
    GIVEN_ROW("Response Requested", nResponseRequested, SameValue, kDateFieldResponseRequested),
    GIVEN_ROW("Reminder Set", nAlarm, SameValue, kDateFieldReminderSet),
    GIVEN_ROW("Reminder Minutes", nReminderLeadMinutes, SameValue, kDateFieldReminderLead),
    GIVEN_ROW("Reminder Override Default", nReminderOverrideDefault, SameValue, kDateFieldReminderOverrideDefault),
    GIVEN_ROW("Reminder Play Sound", nReminderPlaySound, SameValue, kDateFieldReminderPlaySound),
    GIVEN_ROW("Reminder Sound File", szReminderSoundFile, TextIgnoringCase, kDateFieldReminderSoundFile),
};
#undef GIVEN_ROW

}  // namespace

CommDateMgr::CommDateMgr()
    : CommRecordMgr(kCommDateFields, kKeyFields, {}, CommFoundOnNoMatch::Cleared, kGivenRows)
{
}

bool CommDateMgr::GetFieldDef(LONG nId, CommFieldDef* pDef)
{
    return CommCopyFieldDef(kCommDateFields.rows, nId, pDef);
}

bool CommDateMgr::GetFieldText(const CommDateRec* pRec, const CommFieldDef* pDef, char* szBuf, int nBufSize)
{
    return CommGetFieldText(kCommDateFields, pRec, pDef, szBuf, nBufSize);
}
