/*
 * Converts a task's importance, coded fields and dates between the Outlook image and the task
 * record, using small tables walked by loops. Importance maps to the record's priority through a
 * two-entry table, and any unmatched value falls to normal. Sensitivity, status and response state
 * are clamped to their range. Dates pass between automation DATE values and time_t. The
 * record-to-item direction changes only what the record's nGiven bits mark as given.
 */
#include "common/outlook/OlTaskCodes.h"

#include "common/misc/CxDateTime.h"
#include "common/outlook/OlAdapterShared.h"

namespace {

struct ImportanceCode {
    LONG nImportance;  // Outlook's
    LONG nPriority;    // the record's
};

// Only high and low are listed, so normal is the fallback both ways: Outlook importance 1, or any
// value but 0 and 2, gives kTaskPriorityNormal.
constexpr ImportanceCode kImportanceCodes[] = {
    {2, kTaskPriorityHigh},
    {0, kTaskPriorityLow},
};
constexpr LONG kNormalImportance = 1;

LONG PriorityOf(LONG nImportance)
{
    for (const ImportanceCode& code : kImportanceCodes) {
        if (code.nImportance == nImportance)
            return code.nPriority;
    }
    return kTaskPriorityNormal;
}

LONG ImportanceOf(LONG nPriority)
{
    for (const ImportanceCode& code : kImportanceCodes) {
        if (code.nPriority == nPriority)
            return code.nImportance;
    }
    return kNormalImportance;
}

// Codes carried as they are within their range; any other value becomes 0.
struct RangedCode {
    // Pointers to members pair an image field with a record field, so one loop serves all three
    // codes in either direction.
    LONG OlTaskItem::*pImage;
    LONG CommTaskRec::*pRecord;
    LONG nHighest;
    LONG nField;  // the import field that gives it
};

// The import never gives the response state, which Outlook sets itself.
constexpr LONG kResponseStateField = 16;

constexpr RangedCode kRangedCodes[] = {
    {&OlTaskItem::Sensitivity, &CommTaskRec::nSensitivity, 3, kTaskFieldSensitivity},
    {&OlTaskItem::Status, &CommTaskRec::nStatus, 4, kTaskFieldStatus},
    {&OlTaskItem::ResponseState, &CommTaskRec::nResponseState, 3, kResponseStateField},
};

// Example: a status of 7 with highest 4 gives 0, as does -1, while 4 stays 4.
LONG InRange(LONG nValue, LONG nHighest) { return nValue >= 0 && nValue <= nHighest ? nValue : 0; }

constexpr LONG kNormalSensitivity = 0;
constexpr LONG kPrivateSensitivity = 2;

struct TaskDate {
    DATE OlTaskItem::*pImage;
    time_t CommTaskRec::*pRecord;
    LONG nField;  // the import field that gives it
};

constexpr TaskDate kTaskDates[] = {
    {&OlTaskItem::ReminderTime, &CommTaskRec::tReminderTime, kTaskFieldReminderTime},
    {&OlTaskItem::DueDate, &CommTaskRec::tDueDate, kTaskFieldDueDate},
    {&OlTaskItem::StartDate, &CommTaskRec::tStartDate, kTaskFieldStartDate},
    {&OlTaskItem::DateCompleted, &CommTaskRec::tDateCompleted, kTaskFieldDateCompleted},
};

constexpr time_t kNoTaskDate = -1;

}  // namespace

void TaskCodesToRecord(const OlTaskItem& item, CommTaskRec& rec)
{
    rec.nPriority = PriorityOf(item.Importance);
    for (const RangedCode& code : kRangedCodes)
        rec.*code.pRecord = InRange(item.*code.pImage, code.nHighest);
    // A non-normal sensitivity sets bPrivate, but a normal one never clears a bPrivate that is
    // already set.
    if (item.Sensitivity != kNormalSensitivity)
        rec.bPrivate = 1;
}

void TaskCodesToItem(const CommTaskRec& rec, OlTaskItem& item)
{
    if (CommIsGiven(rec.nGiven, kTaskFieldImportance))
        item.Importance = ImportanceOf(rec.nPriority);
    for (const RangedCode& code : kRangedCodes) {
        if (CommIsGiven(rec.nGiven, code.nField))
            item.*code.pImage = InRange(rec.*code.pRecord, code.nHighest);
    }
    // This check runs after the ranged codes, so it sees the record's own sensitivity. For
    // example, nSensitivity 0 with bPrivate set gives 2, while nSensitivity 3 stays 3.
    if (CommIsGiven(rec.nGiven, kTaskFieldSensitivity) && rec.bPrivate && item.Sensitivity == kNormalSensitivity)
        item.Sensitivity = kPrivateSensitivity;
}

void TaskDatesToRecord(const OlTaskItem& item, CommTaskRec& rec)
{
    for (const TaskDate& date : kTaskDates) {
        const DATE dValue = item.*date.pImage;
        if (IsOutlookDate(dValue))
            VariantDateToTimeT(dValue, &(rec.*date.pRecord));
        else
            rec.*date.pRecord = kNoTaskDate;
    }
}

void TaskDatesToItem(const CommTaskRec& rec, OlTaskItem& item)
{
    for (const TaskDate& date : kTaskDates) {
        if (!CommIsGiven(rec.nGiven, date.nField))
            continue;
        DATE dValue = 0.0;
        const time_t tValue = rec.*date.pRecord;
        // Each failing condition resets dValue to 0.0, so a half-finished conversion is never
        // stored. Dates the record does not give were skipped above and keep the item's value.
        if (tValue <= 0 || !TimeTToVariantDate(tValue, &dValue) || !IsOutlookDate(dValue))
            dValue = 0.0;
        item.*date.pImage = dValue;
    }
}
