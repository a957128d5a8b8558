/*
 * Groups the appointment properties into tables that OlDateUtil.cpp walks in turn. It reads the
 * leading, reminder, text, code, Outlook-set, pattern (through ReadRecurrence) and stamp groups.
 * It writes the leading, reminder, text and code groups, then the pattern through WritePattern
 * when RecurrenceType is not negative. OL_CARRY rows go to the record by CopyImageToRecord in
 * FillRecord and come back by CopyGivenRecordToImage in FillImage, while the stamps' OL_TO_RECORD
 * rows go only to the record. OL_NO_RECORD rows reach the record, if at all, through hand-written
 * steps. Text widths are written as numbers one less than the member's size rather than taken from
 * OlDateItem, so a width change there must be made here as well.
 */
#include "common/outlook/OlDateProps.h"

#include "common/outlook/OlDateItem.h"
#include "records/CommDateRec.h"

namespace {

using K = OlPropKind;

// EntryID and End are only read, so a span reaches Outlook as AllDayEvent, Duration and Start,
// never as an End.
const OlPropDef kLeadingProps[] = {
    {OLESTR("EntryID"), K::Text, OL_READ, OL_MEMBER(OlDateItem, EntryID), 1023, OL_NO_RECORD},
    {OLESTR("AllDayEvent"), K::Bool, OL_READ_WRITE, OL_MEMBER(OlDateItem, AllDayEvent), 0, OL_NO_RECORD},
    {OLESTR("Duration"), K::Long, OL_READ_WRITE, OL_MEMBER(OlDateItem, Duration), 0, OL_NO_RECORD},
    {OLESTR("End"), K::Date, OL_READ, OL_MEMBER(OlDateItem, End), 0, OL_NO_RECORD},
    {OLESTR("Start"), K::Date, OL_READ_WRITE, OL_MEMBER(OlDateItem, Start), 0, OL_NO_RECORD},
    {OLESTR("ReminderSet"), K::Bool, OL_READ_WRITE, OL_MEMBER(OlDateItem, ReminderSet), 0, OL_NO_RECORD},
};

// Only one of these two single-row tables is used at a time; DateReminderProps picks it from the
// Outlook version. Neither is carried: FillRecord and FillImage turn the reminder into the
// record's lead and back by hand.
const OlPropDef kReminderTimeProps[] = {
    {OLESTR("ReminderTime"), K::Date, OL_READ_WRITE, OL_MEMBER(OlDateItem, ReminderTime), 0, OL_NO_RECORD},
};

const OlPropDef kReminderMinutesProps[] = {
    {OLESTR("ReminderMinutesBeforeStart"), K::Long, OL_READ_WRITE, OL_MEMBER(OlDateItem, ReminderMinutesBeforeStart), 0,
     OL_NO_RECORD},
};

// IsRecurring is only read and stays out of the record, which takes its recurrence from the
// pattern instead.
const OlPropDef kTextProps[] = {
    {OLESTR("Subject"), K::Text, OL_READ_WRITE | OL_CARRY, OL_MEMBER(OlDateItem, Subject), 255,
     OL_MEMBER(CommDateRec, szDescription)},
    {OLESTR("Body"), K::Text, OL_READ_WRITE | OL_CARRY, OL_MEMBER(OlDateItem, Body), 20479,
     OL_MEMBER(CommDateRec, szNote)},
    {OLESTR("Location"), K::Text, OL_READ_WRITE | OL_CARRY, OL_MEMBER(OlDateItem, Location), 255,
     OL_MEMBER(CommDateRec, szLocation)},
    {OLESTR("Categories"), K::Text, OL_READ_WRITE | OL_CARRY, OL_MEMBER(OlDateItem, Categories), 255,
     OL_MEMBER(CommDateRec, szCategory)},
    {OLESTR("IsRecurring"), K::Bool, OL_READ, OL_MEMBER(OlDateItem, IsRecurring), 0, OL_NO_RECORD},
};

// What the import sets besides the span, texts and reminder lead; carried both ways.
const OlPropDef kCodeProps[] = {
    {OLESTR("BusyStatus"), K::Long, OL_READ_WRITE | OL_CARRY, OL_MEMBER(OlDateItem, BusyStatus), 0,
     OL_MEMBER(CommDateRec, nBusyStatus)},
    {OLESTR("Importance"), K::Long, OL_READ_WRITE | OL_CARRY, OL_MEMBER(OlDateItem, Importance), 0,
     OL_MEMBER(CommDateRec, nImportance)},
    {OLESTR("Sensitivity"), K::Long, OL_READ_WRITE | OL_CARRY, OL_MEMBER(OlDateItem, Sensitivity), 0,
     OL_MEMBER(CommDateRec, nSensitivity)},
    {OLESTR("ResponseRequested"), K::Bool, OL_READ_WRITE, OL_MEMBER(OlDateItem, ResponseRequested), 0, OL_NO_RECORD},
    {OLESTR("ReminderOverrideDefault"), K::Bool, OL_READ_WRITE, OL_MEMBER(OlDateItem, ReminderOverrideDefault), 0,
     OL_NO_RECORD},
    {OLESTR("ReminderPlaySound"), K::Bool, OL_READ_WRITE, OL_MEMBER(OlDateItem, ReminderPlaySound), 0, OL_NO_RECORD},
    {OLESTR("ReminderSoundFile"), K::Text, OL_READ_WRITE | OL_CARRY, OL_MEMBER(OlDateItem, ReminderSoundFile), 259,
     OL_MEMBER(CommDateRec, szReminderSoundFile)},
};

// What Outlook sets itself, read for the export only.
const OlPropDef kOutlookSetProps[] = {
    {OLESTR("MeetingStatus"), K::Long, OL_READ, OL_MEMBER(OlDateItem, MeetingStatus), 0, OL_NO_RECORD},
    {OLESTR("ResponseStatus"), K::Long, OL_READ, OL_MEMBER(OlDateItem, ResponseStatus), 0, OL_NO_RECORD},
    {OLESTR("RecurrenceState"), K::Long, OL_READ, OL_MEMBER(OlDateItem, RecurrenceState), 0, OL_NO_RECORD},
    {OLESTR("ReplyTime"), K::Date, OL_READ, OL_MEMBER(OlDateItem, ReplyTime), 0, OL_NO_RECORD},
    {OLESTR("NetMeetingAutoStart"), K::Long, OL_READ, OL_MEMBER(OlDateItem, NetMeetingAutoStart), 0, OL_NO_RECORD},
    {OLESTR("NetMeetingDocPathName"), K::Text, OL_READ, OL_MEMBER(OlDateItem, NetMeetingDocPathName), 259,
     OL_NO_RECORD},
    {OLESTR("NetMeetingOrganizerAlias"), K::Text, OL_READ, OL_MEMBER(OlDateItem, NetMeetingOrganizerAlias), 63,
     OL_NO_RECORD},
    {OLESTR("NetMeetingServer"), K::Text, OL_READ, OL_MEMBER(OlDateItem, NetMeetingServer), 255, OL_NO_RECORD},
    {OLESTR("NetMeetingType"), K::Long, OL_READ, OL_MEMBER(OlDateItem, NetMeetingType), 0, OL_NO_RECORD},
    {OLESTR("NetShowURL"), K::Text, OL_READ, OL_MEMBER(OlDateItem, NetShowURL), 255, OL_NO_RECORD},
};

// RecurrenceType must stay first. WritePattern always writes the first row, but writes each later
// row only when it is set: a number above 0, or an end date above 1.0. An Interval of 0 therefore
// leaves Outlook's default in place. These are properties of the object GetRecurrencePattern
// returns, not of the item.
const OlPropDef kPatternProps[] = {
    {OLESTR("RecurrenceType"), K::Long, OL_READ_WRITE, OL_MEMBER(OlDateItem, RecurrenceType), 0, OL_NO_RECORD},
    {OLESTR("Interval"), K::Long, OL_READ_WRITE, OL_MEMBER(OlDateItem, Interval), 0, OL_NO_RECORD},
    {OLESTR("DayOfWeekMask"), K::Long, OL_READ_WRITE, OL_MEMBER(OlDateItem, DayOfWeekMask), 0, OL_NO_RECORD},
    {OLESTR("DayOfMonth"), K::Long, OL_READ_WRITE, OL_MEMBER(OlDateItem, DayOfMonth), 0, OL_NO_RECORD},
    {OLESTR("Instance"), K::Long, OL_READ_WRITE, OL_MEMBER(OlDateItem, Instance), 0, OL_NO_RECORD},
    {OLESTR("MonthOfYear"), K::Long, OL_READ_WRITE, OL_MEMBER(OlDateItem, MonthOfYear), 0, OL_NO_RECORD},
    {OLESTR("PatternEndDate"), K::Date, OL_READ_WRITE, OL_MEMBER(OlDateItem, PatternEndDate), 0, OL_NO_RECORD},
};

// FillImage never copies these back, so an import cannot change an item's stamps.
const OlPropDef kStampProps[] = {
    {OLESTR("CreationTime"), K::Date, OL_READ | OL_TO_RECORD, OL_MEMBER(OlDateItem, CreationTime), 0,
     OL_MEMBER(CommDateRec, dCreationTime)},
    {OLESTR("LastModificationTime"), K::Date, OL_READ | OL_TO_RECORD, OL_MEMBER(OlDateItem, LastModificationTime), 0,
     OL_MEMBER(CommDateRec, dLastModificationTime)},
};

}  // namespace

OlPropTable DateLeadingProps() { return kLeadingProps; }
OlPropTable DateReminderProps(bool bReminderTime)
{
    return bReminderTime ? OlPropTable(kReminderTimeProps) : OlPropTable(kReminderMinutesProps);
}
OlPropTable DateTextProps() { return kTextProps; }
OlPropTable DatePatternProps() { return kPatternProps; }
OlPropTable DateCodeProps() { return kCodeProps; }
OlPropTable DateOutlookSetProps() { return kOutlookSetProps; }
OlPropTable DateStampProps() { return kStampProps; }
