// How the task table's imported rows store a CSV text into a task record: dates as time_t,
// flags as bytes, and the codes other programs write as words. A completion, by date or by
// status, completes the task, as marking it complete does in Outlook.
#pragma once

#include "common/outlook/OlAdapterShared.h"

// A day: Outlook keeps a task's start and due dates without a time, so a time of day other
// than midnight is left out and counted as cut.
TFieldStore StoreTaskDay(const OlCsvField& row, const char* szText, void* pRec);
// The reminder's day, as mail clients export it apart from its time: it gives the reminder.
TFieldStore StoreTaskReminderDay(const OlCsvField& row, const char* szText, void* pRec);
// A date with its time; a time alone sets the time of the day an earlier column of the row
// gave (mail clients export a reminder's date and time apart, the date first).
TFieldStore StoreTaskMoment(const OlCsvField& row, const char* szText, void* pRec);
// The completion date: the task is complete, its status Complete.
TFieldStore StoreTaskDateCompleted(const OlCsvField& row, const char* szText, void* pRec);
// Yes or no, yes completing the task; a date in its place (some to-do programs write when)
// completes the task then.
TFieldStore StoreTaskCompleted(const OlCsvField& row, const char* szText, void* pRec);
// Yes or no, for the reminder and the alarm the duplicate test compares.
TFieldStore StoreTaskReminderSet(const OlCsvField& row, const char* szText, void* pRec);
// Yes or no into a flag byte.
TFieldStore StoreTaskFlag(const OlCsvField& row, const char* szText, void* pRec);
// A count of digits into a LONG.
TFieldStore StoreTaskCount(const OlCsvField& row, const char* szText, void* pRec);
TFieldStore StoreTaskStatus(const OlCsvField& row, const char* szText, void* pRec);
// Importance and Priority: the first of them in a row sets the priority; the other, when it
// says otherwise, is not understood.
TFieldStore StoreTaskImportance(const OlCsvField& row, const char* szText, void* pRec);
TFieldStore StoreTaskPriority(const OlCsvField& row, const char* szText, void* pRec);
// The sensitivity, and the private flag of any but normal.
TFieldStore StoreTaskSensitivity(const OlCsvField& row, const char* szText, void* pRec);
TFieldStore StoreTaskPercent(const OlCsvField& row, const char* szText, void* pRec);
