/*
 * Sets up the task record manager from the task field table, one key field and a table of import
 * fields, and answers field lookups from that same table. CommRecordMgr gets all these tables at
 * construction, so they are namespace-scope constexpr data that outlives every manager. An update
 * copies a fixed set of members from the given record onto the stored one at an index, and leaves
 * every other stored member as it was.
 */
#include "records/CommTaskMgr.h"

#include "records/CommFieldTables.h"
#include "records/CommTextCopy.h"

#include <array>

namespace {

// Subject.
constexpr std::array<LONG, 1> kKeyFields = {0};

using enum CommFieldMatch;

// Every field the import sets, each where both records gave it.
#define GIVEN_ROW(pszName, member, match, nField) COMM_GIVEN_ROW(CommTaskRec, pszName, member, match, nField)
// Each row ties a column name, a CommTaskRec member, the rule that compares it and the field id
// whose bit in nGiven marks it as given. Text members compare ignoring case, Notes ignoring line
// breaks, and all others by value.
constexpr std::array kGivenRows = {
    GIVEN_ROW("Priority", nPriority, SameValue, kTaskFieldImportance),
    GIVEN_ROW("Notes", szNote, TextIgnoringLineBreaks, kTaskFieldNotes),
    GIVEN_ROW("Card Data", szCardData, TextIgnoringCase, kTaskFieldCardData),
    GIVEN_ROW("Completed", bCompleted, SameValue, kTaskFieldCompleted),
    GIVEN_ROW("Due Date", tDueDate, SameValue, kTaskFieldDueDate),
    GIVEN_ROW("Mileage", szMileage, TextIgnoringCase, kTaskFieldMileage),
    GIVEN_ROW("Ordinal", nOrdinal, SameValue, kTaskFieldOrdinal),
    GIVEN_ROW("Percent Completed", nPercentComplete, SameValue, kTaskFieldPercentComplete),
    GIVEN_ROW("Reminder Overwrite Default", bReminderOverrideDefault, SameValue, kTaskFieldReminderOverrideDefault),
    GIVEN_ROW("Reminder Play Sound", bReminderPlaySound, SameValue, kTaskFieldReminderPlaySound),
    GIVEN_ROW("Reminder Set", bReminderSet, SameValue, kTaskFieldReminderSet),
    GIVEN_ROW("Reminder Sound File", szReminderSoundFile, TextIgnoringCase, kTaskFieldReminderSoundFile),
    GIVEN_ROW("Reminder Time", tReminderTime, SameValue, kTaskFieldReminderTime),
    GIVEN_ROW("Role", szRole, TextIgnoringCase, kTaskFieldRole),
    GIVEN_ROW("Sensitivity", nSensitivity, SameValue, kTaskFieldSensitivity),
    GIVEN_ROW("Start Date", tStartDate, SameValue, kTaskFieldStartDate),
    GIVEN_ROW("Status", nStatus, SameValue, kTaskFieldStatus),
    GIVEN_ROW("Category", szCategory, TextIgnoringCase, kTaskFieldCategory),
    GIVEN_ROW("Team Task", bTeamTask, SameValue, kTaskFieldTeamTask),
    GIVEN_ROW("Total Work", nTotalWork, SameValue, kTaskFieldTotalWork),
    GIVEN_ROW("Date Completed", tDateCompleted, SameValue, kTaskFieldDateCompleted),
};
#undef GIVEN_ROW

}  // namespace

// The {} argument and CommFoundOnNoMatch::Unchanged are passed to CommRecordMgr as they stand.
CommTaskMgr::CommTaskMgr()
    : CommRecordMgr(kCommTaskFields, kKeyFields, {}, CommFoundOnNoMatch::Unchanged, kGivenRows)
{
}

CommTaskMgr::~CommTaskMgr() = default;

bool CommTaskMgr::GetFieldDef(LONG nId, CommFieldDef* pDef)
{
    // Finds the definition for nId among the task table's rows and copies it into pDef; the result
    // is the helper's.
    return CommCopyFieldDef(kCommTaskFields.rows, nId, pDef);
}

bool CommTaskMgr::GetFieldText(const CommTaskRec* pRec, const CommFieldDef* pDef, char* szBuf, int nBufSize)
{
    return CommGetFieldText(kCommTaskFields, pRec, pDef, szBuf, nBufSize);
}

bool CommTaskMgr::UpdateRecord(const CommTaskRec* pRec, int nIndex)
{
    // A null record is refused before any stored record is touched.
    if (pRec == nullptr)
        return false;
    // Edits the record at nIndex in place. Subject and note go through CommCopyTextUnlessEmpty,
    // and the five members after them are overwritten outright. Category, reminder, dates and the
    // rest keep their stored values. The result is whatever EditStoredRecord reports for the
    // index.
    return EditStoredRecord(nIndex, [pRec](CommTaskRec& stored) {
        CommCopyTextUnlessEmpty(stored.szSubject, pRec->szSubject);
        CommCopyTextUnlessEmpty(stored.szNote, pRec->szNote);
        stored.tDueDate = pRec->tDueDate;
        stored.bAlarm = pRec->bAlarm;
        stored.bPrivate = pRec->bPrivate;
        stored.bCompleted = pRec->bCompleted;
        stored.nPriority = pRec->nPriority;
    });
}
