/*
 * Lists the task CSV columns, ids 1 to 31. Each row gives the header, field type, width, export
 * format and OlTaskItem member. Importing rows add the CommTaskRec member, and stored rows add the
 * function that turns text into it. Several columns share a member: Importance and Priority both
 * feed nPriority, and Reminder Time and Reminder Date both feed tReminderTime. Saved, Is
 * Recurring, Response State, Creation Time and Last Modification Time name no record member. Id 30
 * is a time-zone column built by its own macro.
 */
#include "common/outlook/OlTaskFields.h"

#include "common/outlook/OlTaskItem.h"
#include "common/outlook/OlTaskStores.h"
#include "records/CommTaskRec.h"

namespace {

// One-letter aliases for the field types keep each row short.
constexpr int N = FIELD_TYPE_NUMBER;
constexpr int T = FIELD_TYPE_TEXT;
constexpr int D = FIELD_TYPE_DATE;

// Rows sit in id order, 1 to 31, with no gaps. Store functions are shared by columns of one shape.
// StoreTaskFlag serves Reminder Overwrite Default, Reminder Play Sound and Team Task.
// StoreTaskCount serves Ordinal and Total Work. StoreTaskDay serves Due Date and Start Date. Each
// text row backed by a char array uses that array's size as its width: Body 20480, Entry ID 1024,
// Reminder Sound File 260, Role 32, and 256 for the rest. Priority is text of width 16 but lands
// in the LONG Importance.
const OlCsvField kTaskCsvFields[] = {
    OL_CSV_IMPORT(1, "Notes", T, 20480, OlTaskItem, Body, CommTaskRec, szNote),
    OL_CSV_IMPORT(2, "Card Data", T, 256, OlTaskItem, CardData, CommTaskRec, szCardData),
    OL_CSV_STORE(3, "Completed", N, 4, Bool, OlTaskItem, Complete, StoreTaskCompleted, CommTaskRec, bCompleted),
    OL_CSV_STORE(4, "Due Date", D, 8, Date, OlTaskItem, DueDate, StoreTaskDay, CommTaskRec, tDueDate),
    OL_CSV_STORE(5, "Entry ID", T, 1024, Text, OlTaskItem, EntryID, CsvStoreEntryId, CommTaskRec, szEntryID),
    OL_CSV_STORE(6, "Importance", N, 4, Number, OlTaskItem, Importance, StoreTaskImportance, CommTaskRec, nPriority),
    OL_CSV_EXPORT(7, "Is Recurring", N, 4, Bool, OlTaskItem, IsRecurring),
    OL_CSV_IMPORT(8, "Mileage", T, 256, OlTaskItem, Mileage, CommTaskRec, szMileage),
    OL_CSV_STORE(9, "Ordinal", N, 4, Number, OlTaskItem, Ordinal, StoreTaskCount, CommTaskRec, nOrdinal),
    OL_CSV_STORE(10, "Percent Completed", N, 4, Number, OlTaskItem, PercentComplete, StoreTaskPercent, CommTaskRec,
                 nPercentComplete),
    OL_CSV_STORE(11, "Reminder Overwrite Default", N, 4, Bool, OlTaskItem, ReminderOverrideDefault, StoreTaskFlag,
                 CommTaskRec, bReminderOverrideDefault),
    OL_CSV_STORE(12, "Reminder Play Sound", N, 4, Bool, OlTaskItem, ReminderPlaySound, StoreTaskFlag, CommTaskRec,
                 bReminderPlaySound),
    OL_CSV_STORE(13, "Reminder Set", N, 4, Bool, OlTaskItem, ReminderSet, StoreTaskReminderSet, CommTaskRec, bReminderSet),
    OL_CSV_IMPORT(14, "Reminder Sound File", T, 260, OlTaskItem, ReminderSoundFile, CommTaskRec, szReminderSoundFile),
    OL_CSV_STORE(15, "Reminder Time", D, 8, DateTime, OlTaskItem, ReminderTime, StoreTaskMoment, CommTaskRec,
                 tReminderTime),
    OL_CSV_EXPORT(16, "Response State", N, 4, Number, OlTaskItem, ResponseState),
    OL_CSV_IMPORT(17, "Role", T, 32, OlTaskItem, Role, CommTaskRec, szRole),
    OL_CSV_EXPORT(18, "Saved", N, 4, Bool, OlTaskItem, Saved),
    OL_CSV_STORE(19, "Sensitivity", N, 4, Number, OlTaskItem, Sensitivity, StoreTaskSensitivity, CommTaskRec,
                 nSensitivity),
    OL_CSV_STORE(20, "Start Date", D, 8, Date, OlTaskItem, StartDate, StoreTaskDay, CommTaskRec, tStartDate),
    OL_CSV_STORE(21, "Status", N, 4, Number, OlTaskItem, Status, StoreTaskStatus, CommTaskRec, nStatus),
    OL_CSV_IMPORT(22, "Subject", T, 256, OlTaskItem, Subject, CommTaskRec, szSubject),
    OL_CSV_IMPORT(23, "Category", T, 256, OlTaskItem, Categories, CommTaskRec, szCategory),
    OL_CSV_STORE(24, "Team Task", N, 4, Bool, OlTaskItem, TeamTask, StoreTaskFlag, CommTaskRec, bTeamTask),
    OL_CSV_STORE(25, "Total Work", N, 4, Number, OlTaskItem, TotalWork, StoreTaskCount, CommTaskRec, nTotalWork),
    OL_CSV_EXPORT(26, "Creation Time", D, 8, DateTime, OlTaskItem, CreationTime),
    OL_CSV_EXPORT(27, "Last Modification Time", D, 8, DateTime, OlTaskItem, LastModificationTime),
    OL_CSV_STORE(28, "Date Completed", D, 8, Date, OlTaskItem, DateCompleted, StoreTaskDateCompleted, CommTaskRec,
                 tDateCompleted),
    // Importance once more, as to-do programs write it: a word, or a number that grows with urgency.
    OL_CSV_STORE(29, "Priority", T, 16, PriorityWord, OlTaskItem, Importance, StoreTaskPriority, CommTaskRec,
                 nPriority),
    OL_CSV_TIME_ZONE(30),
    // The day of the reminder, as mail clients export it apart from its time of day, which
    // Reminder Time then takes.
    OL_CSV_STORE(31, "Reminder Date", D, 8, Date, OlTaskItem, ReminderTime, StoreTaskReminderDay, CommTaskRec,
                 tReminderTime),
};

}  // namespace

OlCsvFieldTable TaskCsvFields() { return kTaskCsvFields; }
