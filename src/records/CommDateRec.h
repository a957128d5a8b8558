// A calendar item (appointment or meeting) with its recurrence pattern.
#pragma once

#include "platform/WinCompat.h"
#include "records/CommEntryId.h"
#include "records/CommGivenFields.h"

#include <type_traits>

// Codes of CommRecurrence::nType.
enum : LONG {
    kRecurNone = 0,
    kRecurDaily = 1,
    kRecurWeekly = 2,
    kRecurMonthlyNth = 3,
    kRecurMonthly = 4,
    kRecurYearlyNth = 5,
    kRecurYearly = 6,
};

struct CommRecurrence {
    LONG nType;
    BYTE bHasEnd;  // non-zero = the pattern ends on stPatternEnd
    SYSTEMTIME stPatternEnd;
    LONG nInterval;
    LONG nDayOfWeekMask;  // 1 Sunday, 2 Monday, 4 Tuesday ... 64 Saturday
    LONG nDayOfMonth;
    LONG nMonthOfYear;
    LONG nInstance;  // which occurrence of the weekday in the month, 1-5
};

// Units of CommDateRec::nReminderUnit.
enum : LONG {
    kReminderMinutes = 1,
    kReminderHours = 2,
    kReminderDays = 3,
};

// The ids of the calendar's import fields (its CSV field table) that the duplicate test and
// the writes ask about, as CommGivenFields bits.
enum : LONG {
    kDateFieldAllDay = 1,
    kDateFieldBusyStatus = 2,
    kDateFieldEndTime = 4,
    kDateFieldImportance = 5,
    kDateFieldLocation = 7,
    kDateFieldReminderLead = 16,
    kDateFieldReminderOverrideDefault = 17,
    kDateFieldReminderPlaySound = 18,
    kDateFieldReminderSet = 19,
    kDateFieldReminderSoundFile = 20,
    kDateFieldResponseRequested = 22,
    kDateFieldSensitivity = 24,
    kDateFieldStartTime = 25,
    kDateFieldSubject = 26,
    kDateFieldCategory = 27,
    kDateFieldNote = 28,
    kDateFieldStartDate = 29,
    kDateFieldEndDate = 30,
    kDateFieldTimeZone = 31,
    kDateFieldEntryId = 32,
    // No column yet: only a record read from Outlook gives its recurrence.
    kDateFieldRecurrence = 63,
};

struct CommDateRec {
    CHAR szDescription[256];
    LONG nAllDayEvent;
    SYSTEMTIME stStart;
    SYSTEMTIME stEnd;
    LONG nAlarm;
    LONG nDuration;  // end time of day minus start time of day, in minutes
    CHAR szNote[8192];
    CHAR szLocation[256];
    CommRecurrence recurrence;
    LONG nPrivate;
    CHAR szCategory[64];
    LONG nImportance;       // Outlook's OlImportance: 0 low, 1 normal, 2 high
    LONG nBusyStatus;       // OlBusyStatus: 0 free, 1 tentative, 2 busy, 3 out of office, 4 working elsewhere
    LONG nSensitivity;      // OlSensitivity: 0 normal, 1 personal, 2 private, 3 confidential
    LONG nResponseRequested;
    LONG nReminderOverrideDefault;
    LONG nReminderPlaySound;
    CHAR szReminderSoundFile[260];
    LONG nReminderSet;
    LONG nReminderValue;
    LONG nReminderUnit;
    LONG nReminderLeadMinutes;  // the lead as Outlook keeps it, whole minutes, also while the reminder is off
    DATE dCreationTime;
    DATE dLastModificationTime;
    LONG nSource;  // 3 = came from or was written to Outlook
    CommGivenFields nGiven;  // the fields an import's row gave
    CHAR szEntryID[kCommEntryIdSize];  // the item's, or the one an import row names
    // Heap copy of the calendar adapter's image of the Outlook item; present only when
    // both are set.
    void* pNative;
    DWORD nNativeSize;
};

static_assert(std::is_trivially_copyable_v<CommDateRec> && std::is_standard_layout_v<CommDateRec>);
