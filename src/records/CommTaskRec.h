// A task. Its own moments are time_t values: 0 when read from a CSV file, -1 when Outlook
// had no representable date.
#pragma once

#include "platform/WinCompat.h"
#include "records/CommEntryId.h"
#include "records/CommGivenFields.h"

#include <ctime>
#include <type_traits>

// Codes of CommTaskRec::nPriority.
enum : LONG {
    kTaskPriorityNormal = 0,
    kTaskPriorityHigh = 1,
    kTaskPriorityLow = 2,
};

// The ids of the tasks' import fields (their CSV field table) that the duplicate test and the
// writes ask about, as CommGivenFields bits.
enum : LONG {
    kTaskFieldNotes = 1,
    kTaskFieldCardData = 2,
    kTaskFieldCompleted = 3,
    kTaskFieldDueDate = 4,
    kTaskFieldEntryId = 5,
    kTaskFieldImportance = 6,
    kTaskFieldMileage = 8,
    kTaskFieldOrdinal = 9,
    kTaskFieldPercentComplete = 10,
    kTaskFieldReminderOverrideDefault = 11,
    kTaskFieldReminderPlaySound = 12,
    kTaskFieldReminderSet = 13,
    kTaskFieldReminderSoundFile = 14,
    kTaskFieldReminderTime = 15,
    kTaskFieldRole = 17,
    kTaskFieldSensitivity = 19,
    kTaskFieldStartDate = 20,
    kTaskFieldStatus = 21,
    kTaskFieldSubject = 22,
    kTaskFieldCategory = 23,
    kTaskFieldTeamTask = 24,
    kTaskFieldTotalWork = 25,
    kTaskFieldDateCompleted = 28,
    kTaskFieldPriority = 29,
    kTaskFieldReminderDate = 31,
};

struct CommTaskRec {
    CHAR szSubject[256];
    CHAR szNote[8192];
    CHAR szCategory[256];
    LONG nPriority;
    // The import's row gave nPriority already: Importance and Priority both fill it, and a
    // second column saying otherwise is left out, not taken over the first.
    BYTE bPriorityGiven;
    BYTE bCompleted;
    time_t tDueDate;
    BYTE bAlarm;
    BYTE bPrivate;
    BYTE bReminderSet;
    BYTE bReminderOverrideDefault;
    BYTE bReminderPlaySound;
    CHAR szReminderSoundFile[260];
    time_t tReminderTime;
    CHAR szRole[32];
    CHAR szMileage[32];
    CHAR szCardData[256];
    LONG nOrdinal;
    BYTE bTeamTask;
    LONG nTotalWork;
    LONG nPercentComplete;
    BYTE bIsRecurring;
    time_t tStartDate;
    time_t tDateCompleted;
    LONG nSensitivity;      // 0-3: normal, personal, private, confidential
    LONG nStatus;           // 0-4: not started, in progress, complete, waiting, deferred
    LONG nResponseState;    // 0-3: simple, assigned, accepted, declined
    DATE dCreationTime;
    DATE dLastModificationTime;
    LONG nSource;  // 3 = came from or was written to Outlook
    CommGivenFields nGiven;  // the fields an import's row gave
    CHAR szEntryID[kCommEntryIdSize];  // the item's, or the one an import row names
    // Heap copy of the tasks adapter's image of the Outlook item; present only when both
    // are set.
    void* pNative;
    DWORD nNativeSize;
};

static_assert(std::is_trivially_copyable_v<CommTaskRec> && std::is_standard_layout_v<CommTaskRec>);
