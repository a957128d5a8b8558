/*
 * Helpers for item-state tests that drive the simulated Outlook through CDispCmd. Text, Date, Long
 * and Flag build VARIANTs that Put and Call pass to items, and AddUserProperty adds custom fields
 * through an item's UserProperties collection. Each of four item kinds has a rich seed, a plain
 * seed, an update written by that kind's adapter from a record built on the first item, and a
 * change made by hand. kKinds gathers these four steps into KindCase rows, which Kinds and KindOf
 * return. Listing renders the stored profile of one kind as JSON with modification times masked,
 * so that snapshots taken at different moments can be compared as plain text.
 */
#include "OlItemStateSim.h"

#include "common/outlook/OlAddrUtil.h"
#include "common/outlook/OlDateUtil.h"
#include "common/outlook/OlNoteUtil.h"
#include "common/outlook/OlTaskUtil.h"
#include "olsim/ItemListing.h"
#include "olsim/OutlookSimulator.h"
#include "olsim/ProfileStore.h"
#include "platform/win/ComHolders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sstream>

namespace item_state_test {

using namespace adapter_test;

// Loads every item of the kind from the profile store in the order ListFolder gives, adds each to
// a JSON listing, and returns the text with each LastModificationTime value replaced by a dash.
std::string Listing(olsim::ItemKind kind)
{
    olsim::ProfileStore store(olsim::ProfilePath());
    std::ostringstream out;
    olsim::ItemListing listing(out, kind, olsim::ListFormat::Json);
    for (const std::int64_t id : store.ListFolder(kind))
        listing.Add(store.Load(kind, id));
    listing.Finish();
    // Each value, null or a quoted moment, runs up to the comma or brace after it.
    constexpr std::string_view kModified = "\"LastModificationTime\": ";
    std::string text = out.str();
    // Each search restarts one past the previous match, so the loop ends once no key is left.
    // Replacing a value with the one-character "-" never moves a later key in front of the search
    // position.
    for (std::size_t at = text.find(kModified); at != std::string::npos; at = text.find(kModified, at + 1)) {
        const std::size_t valueAt = at + kModified.size();
        // For example, "LastModificationTime": null} becomes "LastModificationTime": -}. If
        // neither a comma nor a brace follows, the count runs past the end and replace stops at
        // the end of the text.
        text.replace(valueAt, text.find_first_of(",}", valueAt) - valueAt, "-");
    }
    return text;
}

// Puts one property and expects S_OK, naming the property if it fails. The value is copied into
// the holder bit for bit, not with VariantCopy, so the holder becomes its only owner. Callers
// therefore pass fresh temporaries from Text, Date, Long or Flag.
void Put(CDispCmd& object, const OLECHAR* szName, VARIANT value)
{
    platform::VariantHolder held;
    *held.Get() = value;
    const platform::OleStringView name = szName;
    // The wide name is narrowed one character at a time, only for the failure message.
    EXPECT_EQ(object.PutProperty(szName, held.Get()), S_OK) << std::string(name.begin(), name.end());
}

// Allocates a BSTR of exactly text.size() characters, so an embedded null is kept. The returned
// VARIANT owns that BSTR until Put or Call takes it over.
VARIANT Text(platform::OleStringView text)
{
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_BSTR;
    value.bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return value;
}

// Holds a plain OLE DATE with nothing allocated, so the VARIANT needs no clearing.
VARIANT Date(DATE dValue)
{
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_DATE;
    value.date = dValue;
    return value;
}

VARIANT Long(LONG nValue)
{
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_I4;
    value.lVal = nValue;
    return value;
}

VARIANT Flag(bool bValue)
{
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_BOOL;
    value.boolVal = bValue ? VARIANT_TRUE : VARIANT_FALSE;
    return value;
}

// Invokes a method by name and expects S_OK. It frees every argument afterwards, including BSTRs
// made by Text. It wraps a returned dispatch pointer, and gives nullptr for any other result, such
// as a method that returns nothing.
Object Call(CDispCmd& object, const OLECHAR* szMethod, std::vector<VARIANT> args)
{
    // COM order: the last argument first.
    std::reverse(args.begin(), args.end());
    platform::VariantHolder result;
    EXPECT_EQ(object.Call(szMethod, args.data(), static_cast<UINT>(args.size()), result.Get()), S_OK);
    // args holds the caller's VARIANTs as is, so clearing here releases the strings Text
    // allocated. Callers must not use those arguments again.
    for (VARIANT& arg : args)
        VariantClear(&arg);
    // A void method such as ClearRecurrencePattern lands here, and its callers ignore the null
    // result.
    if (result->vt != VT_DISPATCH || result->pdispVal == nullptr)
        return nullptr;
    return std::make_unique<CDispCmd>(result->pdispVal);
}

// Gets the item's UserProperties collection as a CDispCmd, or nullptr when the getter yields no
// object.
Object UserProperties(CDispCmd& item)
{
    IDispatch* pDisp = nullptr;
    EXPECT_EQ(item.GetObject(OLESTR("UserProperties"), &pDisp), S_OK);
    // Adopt takes over the reference GetObject handed out without adding another, so the reference
    // is released when held goes out of scope.
    const auto held = platform::ComPtr<IDispatch>::Adopt(pDisp);
    return held ? std::make_unique<CDispCmd>(held.Get()) : nullptr;
}

// Adds a user property of the given type and sets its Value. A failed ASSERT returns from this
// void function early, leaving no property or a property with no value.
void AddUserProperty(CDispCmd& item, const OLECHAR* szName, LONG nType, VARIANT value)
{
    Object properties = UserProperties(item);
    ASSERT_NE(properties, nullptr);
    // Arguments in Outlook order: name, type, then false so that the field is not added to the
    // folder's fields.
    Object property = Call(*properties, OLESTR("Add"), {Text(szName), Long(nType), Flag(false)});
    ASSERT_NE(property, nullptr);
    Put(*property, OLESTR("Value"), value);
}

namespace {

// ---- contacts ----

void SeedRichContact(AdapterSim& sim)
{
    // Fills a contact with many kinds of content: CRLF inside the street and body, non-ASCII in
    // the nickname, comma-separated categories, a birthday, and one user property of each of the
    // four types. The listing can then show what each later step keeps.
    Object contact = sim.NewItem(kContactsFolder, kContactItem);
    ASSERT_NE(contact, nullptr);
    const std::pair<const OLECHAR*, platform::OleStringView> texts[] = {
        {OLESTR("FirstName"), OLESTR("Ann")},
        {OLESTR("MiddleName"), OLESTR("Q")},
        {OLESTR("LastName"), OLESTR("Lee")},
        {OLESTR("Email1Address"), OLESTR("ann@example.com")},
        {OLESTR("Email2Address"), OLESTR("ann.lee@work.example")},
        {OLESTR("Email2DisplayName"), OLESTR("Ann at work")},
        {OLESTR("CompanyName"), OLESTR("Acme")},
        {OLESTR("JobTitle"), OLESTR("Engineer")},
        {OLESTR("BusinessAddressStreet"), OLESTR("1 Main St\r\nSuite 4")},
        {OLESTR("BusinessAddressCity"), OLESTR("Springfield")},
        {OLESTR("HomeTelephoneNumber"), OLESTR("555-0100")},
        {OLESTR("MobileTelephoneNumber"), OLESTR("555-0111")},
        {OLESTR("NickName"), OLESTR("Zo\u00eb \u2713")},
        {OLESTR("Body"), OLESTR("Line 1\r\nLine 2")},
        {OLESTR("Categories"), OLESTR("Friends, Work")},
    };
    for (const auto& [szName, text] : texts)
        Put(*contact, szName, Text(text));
    Put(*contact, OLESTR("Birthday"), Date(DateOf(1980, 5, 17)));
    Put(*contact, OLESTR("Gender"), Long(1));
    // Team is seeded as Blue so that the adapter update, which writes Team as Red, shows whether
    // it overwrites an existing user property.
    AddUserProperty(*contact, OLESTR("Team"), kTextType, Text(OLESTR("Blue")));
    AddUserProperty(*contact, OLESTR("Score"), kNumberType, Long(17));
    AddUserProperty(*contact, OLESTR("Since"), kDateType, Date(DateOf(2019, 1, 2)));
    AddUserProperty(*contact, OLESTR("Active"), kYesNoType, Flag(true));
    sim.Save(*contact);
}

void SeedPlainContact(AdapterSim& sim)
{
    // Holds only the key fields, so fields that appear on this contact after an update come from
    // that update.
    Object contact = sim.NewItem(kContactsFolder, kContactItem);
    ASSERT_NE(contact, nullptr);
    Put(*contact, OLESTR("FirstName"), Text(OLESTR("Bob")));
    Put(*contact, OLESTR("LastName"), Text(OLESTR("Ray")));
    Put(*contact, OLESTR("Email1Address"), Text(OLESTR("bob@example.com")));
    sim.Save(*contact);
}

// The first contact's key (first and last name, e-mail) with other phones, company and user properties.
void UpdateContactByAdapter(CDispCmd& first)
{
    // LoadItems must succeed before SaveRecord so that the adapter knows the stored contacts the
    // record can match.
    OlAddrUtil adapter;
    ASSERT_TRUE(adapter.LoadItems());
    CommAddrRec rec{};
    // GetString is bounded by each buffer's size, so longer values are cut to fit.
    char szFirst[64] = "";
    char szLast[64] = "";
    char szEmail[128] = "";
    first.GetString(OLESTR("FirstName"), szFirst, sizeof szFirst);
    first.GetString(OLESTR("LastName"), szLast, sizeof szLast);
    first.GetString(OLESTR("Email1Address"), szEmail, sizeof szEmail);
    // Pairs of OlAddrUtil column id and text. The first three copy the key from first unchanged,
    // and the last three give new values.
    const std::pair<unsigned, const char*> columns[] = {{32, szFirst}, {47, szLast}, {23, szEmail},
                                                        {56, "999"},   {19, "Initech"}, {44, "555"}};
    for (const auto& [nId, szText] : columns)
        ASSERT_TRUE(OlAddrUtil::SetFieldText(nId, szText, &rec)) << nId;
    // Custom slot 0 reuses the seeded label Team with a new value, and slot 1 adds a label the
    // contact does not have yet.
    std::strcpy(rec.szCustomLabel[0], "Team");
    std::strcpy(rec.szCustom[0], "Red");
    std::strcpy(rec.szCustomLabel[1], "Region");
    std::strcpy(rec.szCustom[1], "North");
    ASSERT_TRUE(adapter.SaveRecord(&rec));
}

void ChangeContactByHand(CDispCmd& contact)
{
    // Direct edits that bypass the adapter. Empty strings clear the text fields, kNoneDate clears
    // the birthday, and an anniversary and an extra user property are added.
    Put(contact, OLESTR("FirstName"), Text(OLESTR("Anna")));
    Put(contact, OLESTR("CompanyName"), Text(OLESTR("Filled in")));
    Put(contact, OLESTR("Body"), Text(OLESTR("")));
    Put(contact, OLESTR("NickName"), Text(OLESTR("")));
    Put(contact, OLESTR("Birthday"), Date(kNoneDate));
    Put(contact, OLESTR("Anniversary"), Date(DateOf(2010, 6, 1)));
    AddUserProperty(contact, OLESTR("Added"), kTextType, Text(OLESTR("by hand")));
}

// ---- appointments ----

void SeedRichAppointment(AdapterSim& sim)
{
    // A 90-minute appointment from 09:30 with a 30-minute reminder, repeating through a recurrence
    // pattern.
    Object appointment = sim.NewItem(kCalendarFolder, kAppointmentItem);
    ASSERT_NE(appointment, nullptr);
    Put(*appointment, OLESTR("Subject"), Text(OLESTR("Review")));
    Put(*appointment, OLESTR("Location"), Text(OLESTR("Room 2")));
    Put(*appointment, OLESTR("Body"), Text(OLESTR("Agenda:\r\n- figures")));
    Put(*appointment, OLESTR("Categories"), Text(OLESTR("Work")));
    Put(*appointment, OLESTR("Start"), Date(DateOf(2024, 3, 20, 9, 30)));
    Put(*appointment, OLESTR("Duration"), Long(90));
    Put(*appointment, OLESTR("ReminderSet"), Flag(true));
    Put(*appointment, OLESTR("ReminderMinutesBeforeStart"), Long(30));
    Object pattern = sim.Pattern(*appointment);
    ASSERT_NE(pattern, nullptr);
    // Outlook's weekly type with interval 2 and mask 2|8 (Monday and Wednesday) means every second
    // week on those days until the end date.
    Put(*pattern, OLESTR("RecurrenceType"), Long(1));
    Put(*pattern, OLESTR("Interval"), Long(2));
    Put(*pattern, OLESTR("DayOfWeekMask"), Long(2 | 8));
    Put(*pattern, OLESTR("PatternEndDate"), Date(DateOf(2024, 6, 30)));
    sim.Save(*appointment);
}

void SeedPlainAppointment(AdapterSim& sim)
{
    // Only a subject, a start and a duration, so any other field that appears later comes from an
    // update.
    Object appointment = sim.NewItem(kCalendarFolder, kAppointmentItem);
    ASSERT_NE(appointment, nullptr);
    Put(*appointment, OLESTR("Subject"), Text(OLESTR("Lunch")));
    Put(*appointment, OLESTR("Start"), Date(DateOf(2024, 3, 20, 12, 0)));
    Put(*appointment, OLESTR("Duration"), Long(60));
    sim.Save(*appointment);
}

// The first appointment's key (subject, day, not all-day) at another time and place, daily.
void UpdateAppointmentByAdapter(CDispCmd& first)
{
    OlDateUtil adapter;
    ASSERT_TRUE(adapter.LoadItems());
    CommDateRec rec{};
    // Only these fields are flagged in nGiven as carried by the record.
    for (const LONG nField : {kDateFieldSubject, kDateFieldLocation, kDateFieldStartDate, kDateFieldStartTime,
                              kDateFieldEndDate, kDateFieldEndTime, kDateFieldRecurrence})
        rec.nGiven |= CommGivenBit(nField);
    // The subject is copied from first unchanged, which keeps the record on the same key.
    first.GetString(OLESTR("Subject"), rec.szDescription, sizeof rec.szDescription);
    std::strcpy(rec.szLocation, "Room 9");
    // Same day as the seeded start, 14:00 to 15:00, so only the time, the place and the recurrence
    // differ.
    rec.stStart = TimeOf(2024, 3, 20, 14, 0);
    rec.stEnd = TimeOf(2024, 3, 20, 15, 0);
    rec.recurrence.nType = kRecurDaily;
    rec.recurrence.nInterval = 1;
    ASSERT_TRUE(adapter.SaveRecord(&rec));
}

void ChangeAppointmentByHand(CDispCmd& appointment)
{
    // Either way the recurrence changes. A recurring item loses its pattern, and any other item
    // gets a daily pattern (type 0), which makes it recurring.
    if (BoolOf(appointment, OLESTR("IsRecurring"))) {
        Call(appointment, OLESTR("ClearRecurrencePattern"));
    } else {
        Object pattern = Call(appointment, OLESTR("GetRecurrencePattern"));
        ASSERT_NE(pattern, nullptr);
        Put(*pattern, OLESTR("RecurrenceType"), Long(0));
    }
    Put(appointment, OLESTR("AllDayEvent"), Flag(true));
    Put(appointment, OLESTR("Location"), Text(OLESTR("")));
    Put(appointment, OLESTR("Body"), Text(OLESTR("Filled in")));
    Put(appointment, OLESTR("ReminderSet"), Flag(false));
}

// ---- tasks ----

void SeedRichTask(AdapterSim& sim)
{
    // A task with every text and number field the listing shows, plus reminder dates, so that the
    // update's effect on each field is visible.
    Object task = sim.NewItem(kTasksFolder, kTaskItem);
    ASSERT_NE(task, nullptr);
    const std::pair<const OLECHAR*, platform::OleStringView> texts[] = {
        {OLESTR("Subject"), OLESTR("Report")},
        {OLESTR("Body"), OLESTR("Quarterly\r\nfigures")},
        {OLESTR("CardData"), OLESTR("card")},
        {OLESTR("Categories"), OLESTR("Work")},
        {OLESTR("Mileage"), OLESTR("12 km")},
        {OLESTR("Role"), OLESTR("Writer")},
        {OLESTR("ReminderSoundFile"), OLESTR("ding.wav")},
    };
    for (const auto& [szName, text] : texts)
        Put(*task, szName, Text(text));
    Put(*task, OLESTR("StartDate"), Date(DateOf(2024, 3, 18)));
    Put(*task, OLESTR("DueDate"), Date(DateOf(2024, 3, 29)));
    Put(*task, OLESTR("ReminderSet"), Flag(true));
    Put(*task, OLESTR("ReminderTime"), Date(DateOf(2024, 3, 28, 9, 0)));
    Put(*task, OLESTR("ReminderPlaySound"), Flag(true));
    // In Outlook terms, Importance 2 is high, Status 1 is in progress and Sensitivity 2 is
    // private. TotalWork is 120 minutes.
    const std::pair<const OLECHAR*, LONG> numbers[] = {
        {OLESTR("Importance"), 2}, {OLESTR("PercentComplete"), 50}, {OLESTR("Status"), 1}, {OLESTR("TotalWork"), 120},
        {OLESTR("Ordinal"), 3},    {OLESTR("Sensitivity"), 2},
    };
    for (const auto& [szName, nValue] : numbers)
        Put(*task, szName, Long(nValue));
    // The tasks adapter writes no pattern: putting a task back must leave its pattern alone.
    Object pattern = sim.Pattern(*task);
    ASSERT_NE(pattern, nullptr);
    // Outlook's monthly type on day 28.
    Put(*pattern, OLESTR("RecurrenceType"), Long(2));
    Put(*pattern, OLESTR("DayOfMonth"), Long(28));
    sim.Save(*task);
}

void SeedPlainTask(AdapterSim& sim)
{
    // Only a subject, so fields that appear later come from an update.
    Object task = sim.NewItem(kTasksFolder, kTaskItem);
    ASSERT_NE(task, nullptr);
    Put(*task, OLESTR("Subject"), Text(OLESTR("Call Bob")));
    sim.Save(*task);
}

// A record with the first task's subject, another note, category and priority.
void UpdateTaskByAdapter(CDispCmd& first)
{
    // Loading first gives the adapter the stored tasks to compare the record with.
    OlTaskUtil adapter;
    ASSERT_TRUE(adapter.LoadItems());
    CommTaskRec rec{};
    char szSubject[256] = "";
    first.GetString(OLESTR("Subject"), szSubject, sizeof szSubject);
    // The numbers are OlTaskUtil column ids. The subject read from first is passed through
    // unchanged, and the other two columns carry the new text and category.
    ASSERT_TRUE(OlTaskUtil::SetFieldText(22, szSubject, &rec));
    ASSERT_TRUE(OlTaskUtil::SetFieldText(1, "new text", &rec));
    ASSERT_TRUE(OlTaskUtil::SetFieldText(23, "Other", &rec));
    rec.nPriority = kTaskPriorityLow;
    ASSERT_TRUE(adapter.SaveRecord(&rec));
}

void ChangeTaskByHand(CDispCmd& task)
{
    // A blank body, a new category, completion at 100 percent, a later due date and a start date
    // cleared with kNoneDate.
    Put(task, OLESTR("Body"), Text(OLESTR("")));
    Put(task, OLESTR("Categories"), Text(OLESTR("Filled in")));
    Put(task, OLESTR("Complete"), Flag(true));
    Put(task, OLESTR("PercentComplete"), Long(100));
    Put(task, OLESTR("DueDate"), Date(DateOf(2024, 4, 5)));
    Put(task, OLESTR("StartDate"), Date(kNoneDate));
}

// ---- notes ----

void SeedRichNote(AdapterSim& sim)
{
    Object note = sim.NewItem(kNotesFolder, kNoteItem);
    ASSERT_NE(note, nullptr);
    // The body's first line, Groceries, is what the simulator shows as the subject.
    Put(*note, OLESTR("Body"), Text(OLESTR("Groceries\r\nMilk\r\nEggs")));
    Put(*note, OLESTR("Categories"), Text(OLESTR("Home")));
    // Outlook's green. The CSV table also maps the name green to 1.
    Put(*note, OLESTR("Color"), Long(1));
    sim.Save(*note);
}

void SeedPlainNote(AdapterSim& sim)
{
    // A one-line body with no category and the default colour.
    Object note = sim.NewItem(kNotesFolder, kNoteItem);
    ASSERT_NE(note, nullptr);
    Put(*note, OLESTR("Body"), Text(OLESTR("Plain")));
    sim.Save(*note);
}

// A CSV row with the first note's subject and another body and category.
void UpdateNoteByAdapter(CDispCmd& first)
{
    // Loading first lets SaveRecord find the stored note with the same subject.
    OlNoteUtil adapter;
    ASSERT_TRUE(adapter.LoadItems());
    CommNoteRec rec{};
    char szSubject[256] = "";
    first.GetString(OLESTR("Subject"), szSubject, sizeof szSubject);
    // The body starts with the subject line, so the note keeps that subject after the update,
    // because a note's subject comes from its body's first line.
    const std::string body = std::string(szSubject) + "\r\nwritten by the import";
    // Ids 4, 5 and 6 are the Subject, Body and Category columns of the notes CSV table.
    ASSERT_TRUE(OlNoteUtil::SetFieldText(4, szSubject, &rec));
    ASSERT_TRUE(OlNoteUtil::SetFieldText(5, body.c_str(), &rec));
    ASSERT_TRUE(OlNoteUtil::SetFieldText(6, "Shop", &rec));
    ASSERT_TRUE(adapter.SaveRecord(&rec));
}

void ChangeNoteByHand(CDispCmd& note)
{
    // Emptying the body also empties the subject a note shows. Colour 4 is white.
    Put(note, OLESTR("Body"), Text(OLESTR("")));
    Put(note, OLESTR("Categories"), Text(OLESTR("Filled in")));
    Put(note, OLESTR("Color"), Long(4));
}

// One row per kind, giving its name, item and folder constants, its store kind, and the steps in
// the order rich seed, plain seed, adapter update and hand change.
const KindCase kKinds[] = {
    {"contact", kContactItem, kContactsFolder, olsim::ItemKind::Contact, SeedRichContact, SeedPlainContact,
     UpdateContactByAdapter, ChangeContactByHand},
    {"appointment", kAppointmentItem, kCalendarFolder, olsim::ItemKind::Appointment, SeedRichAppointment,
     SeedPlainAppointment, UpdateAppointmentByAdapter, ChangeAppointmentByHand},
    {"task", kTaskItem, kTasksFolder, olsim::ItemKind::Task, SeedRichTask, SeedPlainTask, UpdateTaskByAdapter,
     ChangeTaskByHand},
    {"note", kNoteItem, kNotesFolder, olsim::ItemKind::Note, SeedRichNote, SeedPlainNote, UpdateNoteByAdapter,
     ChangeNoteByHand},
};

}  // namespace

// A view over the static table in its fixed order: contact, appointment, task, note.
std::span<const KindCase> Kinds() { return kKinds; }

const KindCase& KindOf(olsim::ItemKind kind)
{
    // kind must be one of the four kinds in kKinds, because the search result is dereferenced
    // without a check.
    return *std::find_if(std::begin(kKinds), std::end(kKinds), [&](const KindCase& c) { return c.kind == kind; });
}

}  // namespace item_state_test
