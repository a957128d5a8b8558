// The tasks adapter against the simulated Outlook: loading, the CSV texts of a loaded task,
// what a record writes, saving CSV rows (add, skip, update), and every failure Outlook can
// give.
#include "OlDateTaskNoteSim.h"

#include "common/outlook/OlTaskUtil.h"
#include "olsim/FaultInjection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

using namespace adapter_test;

namespace {

// Log lines show this code as hr=0x80004005.
constexpr HRESULT kFailure = E_FAIL;

// Creates an unsaved task in the simulated Tasks folder with its subject set; callers decide when
// to save it. EXPECT is used because gtest's ASSERT macros only work in functions returning void.
Object NewTask(AdapterSim& sim, const char* szSubject)
{
    Object item = sim.NewItem(kTasksFolder, kTaskItem);
    EXPECT_NE(item, nullptr);
    if (item) {
        EXPECT_EQ(item->PutString(OLESTR("Subject"), szSubject), S_OK);
    }
    return item;
}

// Builds a record only through SetFieldText, as a CSV import does. nGiven is left unset, so tests
// that want codes and dates written must set kCommAllGiven themselves.
std::unique_ptr<CommTaskRec> CsvRecord(const char* szSubject, const char* szNote = "", const char* szCategory = "")
{
    auto pRec = std::make_unique<CommTaskRec>();
    EXPECT_TRUE(OlTaskUtil::SetFieldText(22, szSubject, pRec.get()));
    EXPECT_TRUE(OlTaskUtil::SetFieldText(1, szNote, pRec.get()));
    EXPECT_TRUE(OlTaskUtil::SetFieldText(23, szCategory, pRec.get()));
    return pRec;
}

// Matches the whole log line, level included, against everything the simulator has logged.
bool Logged(const LogLine& line)
{
    const auto lines = AdapterSim::LogLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// LoadItems turns each saved task into a record in the data manager, in folder order, and keeps
// the item image in pNative for GetFieldText.
TEST(OlTaskUtil, LoadsEveryTaskWithItsTextsCodesAndDates)
{
    AdapterSim sim;
    Object report = NewTask(sim, "Quarterly report");
    const struct {
        const OLECHAR* szName;
        const char* szText;
    } texts[] = {{OLESTR("Body"), "Figures first"}, {OLESTR("Categories"), "Work"},
                 {OLESTR("Mileage"), "12 km"},      {OLESTR("Role"), "Owner"},
                 {OLESTR("CardData"), "card"},      {OLESTR("ReminderSoundFile"), "ding.wav"}};
    for (const auto& text : texts)
        EXPECT_EQ(report->PutString(text.szName, text.szText), S_OK);
    EXPECT_EQ(report->PutLong(OLESTR("Importance"), 2), S_OK);
    EXPECT_EQ(report->PutLong(OLESTR("Sensitivity"), 1), S_OK);
    EXPECT_EQ(report->PutLong(OLESTR("Status"), 1), S_OK);
    EXPECT_EQ(report->PutLong(OLESTR("PercentComplete"), 50), S_OK);
    EXPECT_EQ(report->PutLong(OLESTR("TotalWork"), 120), S_OK);
    EXPECT_EQ(report->PutLong(OLESTR("Ordinal"), 4), S_OK);
    EXPECT_EQ(report->PutBool(OLESTR("TeamTask"), true), S_OK);
    EXPECT_EQ(report->PutBool(OLESTR("ReminderSet"), true), S_OK);
    EXPECT_EQ(report->PutBool(OLESTR("ReminderPlaySound"), true), S_OK);
    EXPECT_EQ(report->PutDate(OLESTR("DueDate"), DateOf(2024, 3, 20)), S_OK);
    EXPECT_EQ(report->PutDate(OLESTR("StartDate"), DateOf(2024, 3, 18)), S_OK);
    EXPECT_EQ(report->PutDate(OLESTR("ReminderTime"), DateOf(2024, 3, 19, 8, 0)), S_OK);
    sim.Save(*report);
    Object chores = NewTask(sim, "Chores");
    // Giving the second task a recurrence pattern makes it load as recurring, and its never-set
    // due date loads as -1.
    ASSERT_NE(sim.Pattern(*chores), nullptr);
    sim.Save(*chores);
    // The EntryID is read from the saved item so that field 5 can be compared with it.
    const std::string entryId = TextOf(*sim.ItemAt(kTasksFolder, 1), OLESTR("EntryID"));

    OlTaskUtil adapter;
    // The constructor already opens the folder, before anything is loaded.
    EXPECT_TRUE(adapter.m_bFolderOpen);
    ASSERT_TRUE(adapter.LoadItems());
    const auto records = StoredRecords(*adapter.m_pDataMgr);
    ASSERT_EQ(records.size(), 2u);

    const CommTaskRec& rec = *records[0];
    EXPECT_STREQ(rec.szSubject, "Quarterly report");
    EXPECT_STREQ(rec.szNote, "Figures first");
    EXPECT_STREQ(rec.szCategory, "Work");
    EXPECT_STREQ(rec.szMileage, "12 km");
    EXPECT_STREQ(rec.szRole, "Owner");
    EXPECT_STREQ(rec.szCardData, "card");
    EXPECT_STREQ(rec.szReminderSoundFile, "ding.wav");
    // Importance 2 loads as priority 1. Sensitivity 1 also sets bPrivate, and ReminderSet sets
    // both bAlarm and bReminderSet.
    EXPECT_EQ(rec.nPriority, 1);
    EXPECT_EQ(rec.nSensitivity, 1);
    EXPECT_EQ(rec.bPrivate, 1);
    EXPECT_EQ(rec.nStatus, 1);
    EXPECT_EQ(rec.nPercentComplete, 50);
    EXPECT_EQ(rec.nTotalWork, 120);
    EXPECT_EQ(rec.nOrdinal, 4);
    EXPECT_EQ(rec.bTeamTask, 1);
    EXPECT_EQ(rec.bAlarm, 1);
    EXPECT_EQ(rec.bReminderSet, 1);
    EXPECT_EQ(rec.bReminderPlaySound, 1);
    EXPECT_EQ(rec.bIsRecurring, 0);
    EXPECT_EQ(rec.tDueDate, TimeTOf(2024, 3, 20));
    EXPECT_EQ(rec.tStartDate, TimeTOf(2024, 3, 18));
    EXPECT_EQ(rec.tReminderTime, TimeTOf(2024, 3, 19, 8, 0));
    // The creation time stays an OLE DATE, unlike the due, start and reminder times, which become
    // time_t.
    EXPECT_DOUBLE_EQ(rec.dCreationTime, DateOf(kNowYear, 3, 15, 10, 10));
    EXPECT_EQ(rec.nSource, 3);

    const CommTaskRec& recurring = *records[1];
    EXPECT_EQ(recurring.bIsRecurring, 1);
    EXPECT_EQ(recurring.tDueDate, -1);
    EXPECT_EQ(recurring.nPriority, 0);
    EXPECT_EQ(recurring.bPrivate, 0);
    EXPECT_EQ(recurring.bAlarm, 0);

    struct Case {
        std::size_t nRecord;
        unsigned nId;
        std::string text;
    };
    // Field 7 is "0" for the plain task and "1" for the recurring one, and field 18 is "0" because
    // Saved is not read. The recurring task's -1 dates export as empty cells.
    const Case cases[] = {
        {0, 1, "Figures first"},  {0, 2, "card"},   {0, 3, "0"},      {0, 4, "03/20/2024"},
        {0, 5, entryId},          {0, 6, "2"},      {0, 7, "0"},      {0, 8, "12 km"},
        {0, 9, "4"},              {0, 10, "50"},    {0, 12, "1"},     {0, 13, "1"},
        {0, 14, "ding.wav"},      {0, 15, "03/19/2024 08:00:00"},    {0, 17, "Owner"},
        {0, 18, "0"},             {0, 19, "1"},     {0, 20, "03/18/2024"}, {0, 21, "1"},
        {0, 22, "Quarterly report"}, {0, 23, "Work"}, {0, 24, "1"},   {0, 25, "120"},
        {0, 26, "03/15/2024 10:10:00"},             {1, 4, ""},       {1, 7, "1"},
        {1, 12, "0"},             {1, 13, "0"},     {1, 15, ""},
    };
    for (const Case& c : cases) {
        // pNative holds the task image made at load, which is what GetFieldText reads.
        const auto* pImage = static_cast<const OlTaskItem*>(records[c.nRecord]->pNative);
        EXPECT_EQ(OlTaskUtil::GetFieldText(pImage, c.nId), c.text) << "task " << c.nRecord << ", field " << c.nId;
    }
    // The folder name is copied into each image and reported once in the log.
    EXPECT_STREQ(static_cast<const OlTaskItem*>(records[0]->pNative)->FolderName, "Tasks");
    EXPECT_TRUE(Logged(Info("Got the name of the Task folder: Tasks")));
}

// The four Outlook properties a saved record is checked against.
struct WrittenTask {
    LONG nImportance;
    LONG nSensitivity;
    LONG nStatus;
    DATE dDueDate;
};

WrittenTask ReadWritten(CDispCmd& item)
{
    return {LongOf(item, OLESTR("Importance")), LongOf(item, OLESTR("Sensitivity")), LongOf(item, OLESTR("Status")),
            DateValueOf(item, OLESTR("DueDate"))};
}

// Codes map as RecordToItem does, and a due time of 0, -1 or the year 4501 leaves the due date at
// kNoneDate.
TEST(OlTaskUtil, ARecordWritesOutlooksCodesAndOnlyRealDueDates)
{
    struct Case {
        const char* szSubject;
        LONG nPriority;
        LONG nSensitivity;
        BYTE bPrivate;
        LONG nStatus;
        time_t tDueDate;
        WrittenTask expected;
    };
    const Case cases[] = {
        {"high", 1, 0, 0, 0, TimeTOf(2021, 6, 1), {2, 0, 0, DateOf(2021, 6, 1)}},
        {"low and private", 2, 0, 1, 4, TimeTOf(2020, 12, 31), {0, 2, 4, DateOf(2020, 12, 31)}},
        {"normal and confidential", 0, 3, 1, 2, 0, {1, 3, 2, kNoneDate}},
        {"unknown codes", 7, 8, 0, 9, -1, {1, 0, 0, kNoneDate}},
        {"due in the none year", 0, 1, 0, 3, TimeTOf(4501, 1, 1), {1, 1, 3, kNoneDate}},
    };
    AdapterSim sim;
    OlTaskUtil adapter;
    ASSERT_TRUE(adapter.LoadItems());
    for (const Case& c : cases) {
        auto pRec = CsvRecord(c.szSubject);
        // kCommAllGiven makes the codes and dates be written. A plain CSV record would leave them
        // out.
        pRec->nGiven = kCommAllGiven;
        pRec->nPriority = c.nPriority;
        pRec->nSensitivity = c.nSensitivity;
        pRec->bPrivate = c.bPrivate;
        pRec->nStatus = c.nStatus;
        pRec->tDueDate = c.tDueDate;
        EXPECT_TRUE(adapter.SaveRecord(pRec.get())) << c.szSubject;
    }
    // Each distinct subject adds one new item, in the order saved, and the simulator numbers items
    // from 1.
    ASSERT_EQ(sim.Count(kTasksFolder), static_cast<LONG>(std::size(cases)));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].szSubject);
        Object item = sim.ItemAt(kTasksFolder, static_cast<int>(i) + 1);
        ASSERT_NE(item, nullptr);
        const WrittenTask written = ReadWritten(*item);
        EXPECT_EQ(written.nImportance, cases[i].expected.nImportance);
        EXPECT_EQ(written.nSensitivity, cases[i].expected.nSensitivity);
        EXPECT_EQ(written.nStatus, cases[i].expected.nStatus);
        EXPECT_DOUBLE_EQ(written.dDueDate, cases[i].expected.dDueDate);
    }
}

// With the reminder off, the sound, override, sound file and time are not written even though the
// record holds them, so the item keeps its defaults.
TEST(OlTaskUtil, ReminderDetailsAreWrittenOnlyWithTheReminderOn)
{
    AdapterSim sim;
    OlTaskUtil adapter;
    ASSERT_TRUE(adapter.LoadItems());
    for (const BYTE bAlarm : {BYTE{0}, BYTE{1}}) {
        auto pRec = CsvRecord(bAlarm ? "reminder on" : "reminder off");
        pRec->nGiven = kCommAllGiven;
        pRec->bAlarm = bAlarm;
        pRec->bReminderPlaySound = 1;
        pRec->bReminderOverrideDefault = 1;
        std::strcpy(pRec->szReminderSoundFile, "ding.wav");
        pRec->tReminderTime = TimeTOf(2024, 3, 19, 8, 0);
        EXPECT_TRUE(adapter.SaveRecord(pRec.get()));
    }
    Object off = sim.ItemAt(kTasksFolder, 1);
    ASSERT_NE(off, nullptr);
    EXPECT_FALSE(BoolOf(*off, OLESTR("ReminderSet")));
    EXPECT_FALSE(BoolOf(*off, OLESTR("ReminderPlaySound")));
    EXPECT_FALSE(BoolOf(*off, OLESTR("ReminderOverrideDefault")));
    EXPECT_EQ(TextOf(*off, OLESTR("ReminderSoundFile")), "");
    EXPECT_DOUBLE_EQ(DateValueOf(*off, OLESTR("ReminderTime")), kNoneDate);

    Object on = sim.ItemAt(kTasksFolder, 2);
    ASSERT_NE(on, nullptr);
    EXPECT_TRUE(BoolOf(*on, OLESTR("ReminderSet")));
    EXPECT_TRUE(BoolOf(*on, OLESTR("ReminderPlaySound")));
    EXPECT_TRUE(BoolOf(*on, OLESTR("ReminderOverrideDefault")));
    EXPECT_EQ(TextOf(*on, OLESTR("ReminderSoundFile")), "ding.wav");
    EXPECT_DOUBLE_EQ(DateValueOf(*on, OLESTR("ReminderTime")), DateOf(2024, 3, 19, 8, 0));
}

// A CSV row with no nGiven writes its subject, body and categories only. Importance stays 1, the
// recurring flag is ignored and every date stays kNoneDate.
TEST(OlTaskUtil, ACsvRowWritesItsTextsAndNoDatesNorPattern)
{
    AdapterSim sim;
    OlTaskUtil adapter;
    ASSERT_TRUE(adapter.LoadItems());
    auto pRec = CsvRecord("Call Bob", "About the offer", "Calls");
    pRec->bIsRecurring = 1;
    ASSERT_TRUE(adapter.SaveRecord(pRec.get()));

    ASSERT_EQ(sim.Count(kTasksFolder), 1);
    Object item = sim.ItemAt(kTasksFolder, 1);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(TextOf(*item, OLESTR("Subject")), "Call Bob");
    EXPECT_EQ(TextOf(*item, OLESTR("Body")), "About the offer");
    EXPECT_EQ(TextOf(*item, OLESTR("Categories")), "Calls");
    EXPECT_EQ(LongOf(*item, OLESTR("Importance")), 1);
    EXPECT_FALSE(BoolOf(*item, OLESTR("IsRecurring")));
    EXPECT_DOUBLE_EQ(DateValueOf(*item, OLESTR("DueDate")), kNoneDate);
    EXPECT_DOUBLE_EQ(DateValueOf(*item, OLESTR("StartDate")), kNoneDate);
    EXPECT_DOUBLE_EQ(DateValueOf(*item, OLESTR("ReminderTime")), kNoneDate);

    const auto records = StoredRecords(*adapter.m_pDataMgr);
    ASSERT_EQ(records.size(), 1u);
    // The size check guarantees that the cast below reads a whole OlTaskItem image.
    ASSERT_EQ(records[0]->nNativeSize, sizeof(OlTaskItem));
    EXPECT_EQ(static_cast<const OlTaskItem*>(records[0]->pNative)->EntryID, TextOf(*item, OLESTR("EntryID")));
    EXPECT_EQ(records[0]->nSource, 3);
}

// Rows match existing tasks by subject, ignoring case. A match already holding the same data is
// skipped and SaveRecord returns false, while a match with different data is written over in
// place.
TEST(OlTaskUtil, AStoredTaskIsSkippedAndOneWithTheSameSubjectIsWrittenOver)
{
    AdapterSim sim;
    Object report = NewTask(sim, "Report");
    EXPECT_EQ(report->PutLong(OLESTR("Importance"), 2), S_OK);
    EXPECT_EQ(report->PutString(OLESTR("Body"), "old text"), S_OK);
    sim.Save(*report);
    OlTaskUtil adapter;
    ASSERT_TRUE(adapter.LoadItems());

    ASSERT_TRUE(adapter.SaveRecord(CsvRecord("Call Bob").get()));
    // "call BOB" matches the task just added and holds the same data, so nothing is added.
    EXPECT_FALSE(adapter.SaveRecord(CsvRecord("call BOB").get()));
    EXPECT_EQ(sim.Count(kTasksFolder), 2);

    // The row gives no importance: the task keeps its own, and the manager holds what the
    // task now holds.
    EXPECT_TRUE(adapter.SaveRecord(CsvRecord("report", "new text").get()));
    EXPECT_EQ(sim.Count(kTasksFolder), 2);
    // "Report" was saved first, so it is item 1.
    Object written = sim.ItemAt(kTasksFolder, 1);
    EXPECT_EQ(LongOf(*written, OLESTR("Importance")), 2);
    EXPECT_EQ(TextOf(*written, OLESTR("Body")), "new text");
    const auto records = StoredRecords(*adapter.m_pDataMgr);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]->nPriority, kTaskPriorityHigh);
    EXPECT_STREQ(records[0]->szNote, "new text");
    EXPECT_FALSE(adapter.SaveRecord(CsvRecord("Report", "new text").get())) << "the same row again is identical";
}

// Construction is the only step that sees the injected failure, because it is cleared right after.
// Without a folder, loading and saving both fail quietly, with no error line.
TEST(OlTaskUtil, WithoutItsFolderTheAdapterLoadsAndSavesNothingAndSaysNothing)
{
    AdapterSim sim;
    olsim::InjectFault("NameSpace", "GetDefaultFolder", kFailure);
    OlTaskUtil adapter;
    olsim::ClearFaults();
    EXPECT_FALSE(adapter.m_bFolderOpen);
    EXPECT_EQ(adapter.m_pTaskRootFolder, nullptr);
    EXPECT_FALSE(adapter.LoadItems());
    EXPECT_FALSE(adapter.SaveRecord(CsvRecord("Call Bob").get()));
    EXPECT_EQ(sim.Count(kTasksFolder), 0);
    EXPECT_TRUE(AdapterSim::ErrorLines().empty());
}

// A failed folder name is logged and loading goes on, but a failed Items property ends the load.
TEST(OlTaskUtil, LoadingGoesOnWithoutTheFolderNameButNotWithoutItsItems)
{
    AdapterSim sim;
    sim.Save(*NewTask(sim, "Report"));
    OlTaskUtil adapter;

    olsim::InjectFault("Folder", "Name", kFailure);
    EXPECT_TRUE(adapter.LoadItems());
    olsim::ClearFaults();
    EXPECT_EQ(StoredRecords(*adapter.m_pDataMgr).size(), 1u);
    EXPECT_TRUE(Logged(Error("Failed to get the name of the folder. hr=0x80004005")));

    olsim::InjectFault("Folder", "Items", kFailure);
    EXPECT_FALSE(adapter.LoadItems());
    olsim::ClearFaults();
    // The failed load leaves the manager empty instead of holding the earlier load's record.
    EXPECT_TRUE(StoredRecords(*adapter.m_pDataMgr).empty());
    EXPECT_TRUE(Logged(Error("Failed to get the \"Items\" property of the Task folder. hr=0x80004005")));
}

// Whichever step of adding fails (getting Items, Add or Save), SaveRecord returns false, no record
// is stored, the folder stays empty, and the log names that step.
TEST(OlTaskUtil, ATaskOutlookRefusesToAddIsNotStored)
{
    struct Case {
        const char* szKind;
        const char* szMember;
        std::string message;
    };
    const Case cases[] = {
        {"Folder", "Items", "Failed to get the \"Items\" property of the Task folder. hr=0x80020009"},
        {"Items", "Add", "Failed to call the \"Add\" method. hr=0x80020009"},
        {"TaskItem", "Save", "Failed to save the Task item. hr=0x80020009"},
    };
    AdapterSim sim;
    OlTaskUtil adapter;
    ASSERT_TRUE(adapter.LoadItems());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.szKind) + "." + c.szMember);
        // DISP_E_EXCEPTION appears as hr=0x80020009 in the logged message.
        olsim::InjectFault(c.szKind, c.szMember, DISP_E_EXCEPTION);
        EXPECT_FALSE(adapter.SaveRecord(CsvRecord("Call Bob").get()));
        olsim::ClearFaults();
        EXPECT_TRUE(StoredRecords(*adapter.m_pDataMgr).empty());
        EXPECT_EQ(sim.Count(kTasksFolder), 0);
        EXPECT_TRUE(Logged(Error(c.message)));
    }
}

// "Report" matches the loaded task, but the item cannot be fetched, so the update is dropped.
TEST(OlTaskUtil, AnUpdateThatFindsNoTaskWritesNothingAndRefreshesNothing)
{
    AdapterSim sim;
    Object report = NewTask(sim, "Report");
    EXPECT_EQ(report->PutLong(OLESTR("Importance"), 2), S_OK);
    sim.Save(*report);
    OlTaskUtil adapter;
    ASSERT_TRUE(adapter.LoadItems());

    struct Case {
        const char* szKind;
        const char* szMember;
        std::string message;
    };
    const Case cases[] = {
        {"Folder", "Items", "Failed to get the \"Items\" property of the Task folder. hr=0x80020009"},
        {"Items", "Item", "Failed to get the item by index: 0. hr=0x80020009"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.szKind) + "." + c.szMember);
        olsim::InjectFault(c.szKind, c.szMember, DISP_E_EXCEPTION);
        // Without GetFirst the folder cannot be searched for the task either.
        olsim::InjectFault("Items", "GetFirst", DISP_E_EXCEPTION);
        EXPECT_FALSE(adapter.SaveRecord(CsvRecord("Report", "new text").get()));
        olsim::ClearFaults();
        EXPECT_TRUE(Logged(Error(c.message)));
        // The task keeps Importance 2, showing nothing was written to it.
        EXPECT_EQ(LongOf(*sim.ItemAt(kTasksFolder, 1), OLESTR("Importance")), 2);
        const auto records = StoredRecords(*adapter.m_pDataMgr);
        ASSERT_EQ(records.size(), 1u);
        // The manager still holds the values from loading (priority 1, empty note), so a failed
        // update does not refresh the record.
        EXPECT_EQ(records[0]->nPriority, 1);
        EXPECT_STREQ(records[0]->szNote, "");
    }
}

}  // namespace
