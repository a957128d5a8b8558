// The tasks adapter's CSV field table and its conversions between item image and task
// record: texts, codes and dates.
#include "OlDateTaskNoteSim.h"

#include "common/outlook/OlTaskUtil.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>

using namespace adapter_test;

namespace {

// GetFieldCount reports 31 and ids 1 to 31 each resolve to a row whose nId equals its position, so
// ids are one-based and the table can be indexed by id directly.
TEST(OlTaskFields, TheTableHas31RowsWhoseIdIsTheirPosition)
{
    ASSERT_EQ(OlTaskUtil::GetFieldCount(), 31);
    std::set<std::string> titles;
    for (unsigned nId = 1; nId <= 31; ++nId) {
        const CsvFieldEntry* pDef = OlTaskUtil::GetFieldDef(nId);
        ASSERT_NE(pDef, nullptr) << nId;
        EXPECT_EQ(pDef->nId, static_cast<int>(nId));
        // Every row starts with a VT_EMPTY value, so the table carries no preset field values.
        EXPECT_EQ(pDef->vValue.vt, VT_EMPTY) << nId;
        // set::insert returns false in .second for a title already seen, so a repeated title fails
        // and names itself.
        EXPECT_TRUE(titles.insert(pDef->szName).second) << "title twice: " << pDef->szName;
    }
    // Ids 0 and 32 are the first values outside the range on either side, and both give null
    // rather than a neighbouring row.
    EXPECT_EQ(OlTaskUtil::GetFieldDef(0), nullptr);
    EXPECT_EQ(OlTaskUtil::GetFieldDef(32), nullptr);
}

// This spot-checks 14 of the 31 rows for title, type code and length; rows not listed here are
// covered only by the previous test.
TEST(OlTaskFields, RowsCarryTheirTitleTypeAndLength)
{
    struct Row {
        unsigned nId;
        const char* szTitle;
        int nType;
        int nLength;
    };
    // Every row titled as a date or time (4, 15, 27, 28, 31) has type 4 and length 8, while text
    // rows have type 2 and their own lengths, such as Notes at 20480.
    const Row rows[] = {
        {1, "Notes", 2, 20480},       {4, "Due Date", 4, 8},
        {5, "Entry ID", 2, 1024},     {10, "Percent Completed", 1, 4},
        {11, "Reminder Overwrite Default", 1, 4},
        {15, "Reminder Time", 4, 8},  {17, "Role", 2, 32},
        {18, "Saved", 1, 4},          {23, "Category", 2, 256},
        {27, "Last Modification Time", 4, 8}, {28, "Date Completed", 4, 8},
        {29, "Priority", 2, 16},      {30, "Time Zone", 2, 64}, {31, "Reminder Date", 4, 8},
    };
    for (const Row& row : rows) {
        const CsvFieldEntry* pDef = OlTaskUtil::GetFieldDef(row.nId);
        ASSERT_NE(pDef, nullptr) << row.nId;
        EXPECT_STREQ(pDef->szName, row.szTitle);
        EXPECT_EQ(pDef->nType, row.nType) << row.szTitle;
        EXPECT_EQ(pDef->nLength, row.nLength) << row.szTitle;
    }
}

// GetFieldText renders one field of an item image per kind: texts as held, flags as "1" or "0",
// codes as numbers, dates as zero-padded MM/DD/YYYY, the reminder time with its time of day, and
// field 29 as a word.
TEST(OlTaskFields, EachKindOfFieldHasItsCsvText)
{
    const auto pItem = std::make_unique<OlTaskItem>();
    std::strcpy(pItem->Body, "Call back");
    pItem->Complete = true;
    pItem->DueDate = DateOf(2024, 3, 20);
    // kNoneDate makes field 20 export as an empty cell, not as a formatted date.
    pItem->StartDate = kNoneDate;
    pItem->Importance = 2;
    pItem->PercentComplete = 50;
    pItem->ReminderTime = DateOf(2024, 3, 19, 8, 0);
    pItem->Status = 3;
    pItem->Saved = true;  // never read from Outlook; the export still shows what the image holds
    pItem->DateCompleted = DateOf(2024, 3, 21);

    struct Case {
        unsigned nId;
        const char* szText;
    };
    // Worked examples: DueDate 2024-3-20 gives "03/20/2024"; ReminderTime gives "03/19/2024
    // 08:00:00" in field 15 and only its day "03/19/2024" in field 31; Importance 2 gives the raw
    // "2" in field 6 but "High" in field 29; ids 0 and 32 give "".
    const Case cases[] = {
        {1, "Call back"}, {3, "1"},   {4, "03/20/2024"},         {6, "2"},  {7, "0"},
        {10, "50"},       {13, "0"},  {15, "03/19/2024 08:00:00"}, {18, "1"}, {20, ""},
        {21, "3"},        {28, "03/21/2024"}, {29, "High"}, {31, "03/19/2024"}, {0, ""},  {32, ""},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(OlTaskUtil::GetFieldText(pItem.get(), c.nId), c.szText) << "field " << c.nId;
    // A null item gives an empty string rather than failing, the same as an unknown id.
    EXPECT_STREQ(OlTaskUtil::GetFieldText(nullptr, 1), "");
}

// SetFieldText copies CSV text straight into the record's text buffers and cuts what does not fit.
TEST(OlTaskFields, TextsAreImportedCutToFit)
{
    const auto pRec = std::make_unique<CommTaskRec>();
    EXPECT_TRUE(OlTaskUtil::SetFieldText(1, "the note", pRec.get()));
    EXPECT_TRUE(OlTaskUtil::SetFieldText(22, "the subject", pRec.get()));
    EXPECT_TRUE(OlTaskUtil::SetFieldText(23, "the category", pRec.get()));
    EXPECT_STREQ(pRec->szNote, "the note");
    EXPECT_STREQ(pRec->szSubject, "the subject");
    EXPECT_STREQ(pRec->szCategory, "the category");
    // Without a record there is nowhere to store the text, so the call reports false.
    EXPECT_FALSE(OlTaskUtil::SetFieldText(22, "x", nullptr));
    // A null text counts as success but leaves the field as it was, so the earlier subject
    // survives.
    EXPECT_TRUE(OlTaskUtil::SetFieldText(22, nullptr, pRec.get()));
    EXPECT_STREQ(pRec->szSubject, "the subject");

    // A 9000-character note keeps 8191 characters. The record's own buffer decides the cut, not
    // the 20480 length in the field table.
    const std::string longNote(9000, 'n');
    ASSERT_TRUE(OlTaskUtil::SetFieldText(1, longNote.c_str(), pRec.get()));
    EXPECT_EQ(std::strlen(pRec->szNote), 8191u);
}

// What Outlook computes or keeps for itself, and what the program does not write to it.
TEST(OlTaskFields, ExportOnlyFieldsStoreNothing)
{
    const auto pEmpty = std::make_unique<CommTaskRec>();
    // Ids 7, 16, 18, 26 and 27, plus the out-of-range 32, all refuse "2", which other fields would
    // accept.
    for (const unsigned nId : {7u, 16u, 18u, 26u, 27u, 32u}) {
        // A fresh record per id keeps one id's write from hiding behind another's.
        const auto pOther = std::make_unique<CommTaskRec>();
        EXPECT_EQ(OlTaskUtil::StoreFieldText(nId, "2", pOther.get()), TFieldStore::NotImported) << nId;
        // Comparing every byte with an untouched record shows that nothing at all was written, not
        // just the field under test.
        EXPECT_EQ(std::memcmp(pOther.get(), pEmpty.get(), sizeof(CommTaskRec)), 0) << nId;
    }
}

// StoreFieldText parses text the way other programs write it. Stored means the whole value was
// taken, Cut means part was dropped, and NotUnderstood leaves the record unchanged.
TEST(OlTaskFields, DatesCodesAndFlagsImportAsOtherProgramsWriteThem)
{
    struct Case {
        unsigned nId;
        const char* szText;
        TFieldStore result;
        // Each case checks the record after the store through a capture-less lambda, which
        // converts to this plain function pointer.
        void (*check)(const CommTaskRec&);
    };
    const Case cases[] = {
        {4, "03/20/2024", TFieldStore::Stored, [](const CommTaskRec& r) { EXPECT_EQ(r.tDueDate, TimeTOf(2024, 3, 20)); }},
        {4, "2024-03-20 17:30", TFieldStore::Cut,
         [](const CommTaskRec& r) { EXPECT_EQ(r.tDueDate, TimeTOf(2024, 3, 20)); }},
        {20, "20.03.2024", TFieldStore::Stored,
         [](const CommTaskRec& r) { EXPECT_EQ(r.tStartDate, TimeTOf(2024, 3, 20)); }},
        {20, "31.02.2024", TFieldStore::NotUnderstood, [](const CommTaskRec& r) { EXPECT_EQ(r.tStartDate, 0); }},
        {4, "0.0.00", TFieldStore::Stored, [](const CommTaskRec& r) { EXPECT_EQ(r.tDueDate, 0); }},
        {15, "03/19/2024 08:15:00", TFieldStore::Stored,
         [](const CommTaskRec& r) { EXPECT_EQ(r.tReminderTime, TimeTOf(2024, 3, 19, 8, 15)); }},
        {13, "Yes", TFieldStore::Stored, [](const CommTaskRec& r) { EXPECT_EQ(r.bReminderSet + r.bAlarm, 2); }},
        {3, "1", TFieldStore::Stored,
         [](const CommTaskRec& r) {
             // A "1" in field 3 also sets status 2 and 100 percent, so a completed task stays
             // consistent.
             EXPECT_EQ(r.bCompleted, 1);
             EXPECT_EQ(r.nStatus, 2);
             EXPECT_EQ(r.nPercentComplete, 100);
         }},
        {3, "2024-03-22", TFieldStore::Stored,
         [](const CommTaskRec& r) {
             // A date in the completed field counts as completed and becomes the completion date.
             EXPECT_EQ(r.bCompleted, 1);
             EXPECT_EQ(r.tDateCompleted, TimeTOf(2024, 3, 22));
         }},
        {3, "maybe", TFieldStore::NotUnderstood, [](const CommTaskRec& r) { EXPECT_EQ(r.bCompleted, 0); }},
        {28, "3/22/2024", TFieldStore::Stored,
         [](const CommTaskRec& r) {
             // A completion date alone marks the task done. The sum 3 is what flag 1 and status 2
             // give, as the "1" case above sets them.
             EXPECT_EQ(r.tDateCompleted, TimeTOf(2024, 3, 22));
             EXPECT_EQ(r.bCompleted + r.nStatus, 3);
         }},
        {21, "In Progress", TFieldStore::Stored, [](const CommTaskRec& r) { EXPECT_EQ(r.nStatus, 1); }},
        {21, "4", TFieldStore::Stored, [](const CommTaskRec& r) { EXPECT_EQ(r.nStatus, 4); }},
        {21, "Erledigt", TFieldStore::Stored, [](const CommTaskRec& r) { EXPECT_EQ(r.bCompleted, 1); }},
        {21, "Cancelled", TFieldStore::NotUnderstood, [](const CommTaskRec& r) { EXPECT_EQ(r.nStatus, 0); }},
        {21, "7", TFieldStore::NotUnderstood, [](const CommTaskRec& r) { EXPECT_EQ(r.nStatus, 0); }},
        {6, "2", TFieldStore::Stored, [](const CommTaskRec& r) { EXPECT_EQ(r.nPriority, kTaskPriorityHigh); }},
        {6, "0", TFieldStore::Stored, [](const CommTaskRec& r) { EXPECT_EQ(r.nPriority, kTaskPriorityLow); }},
        {6, "Niedrig", TFieldStore::Stored, [](const CommTaskRec& r) { EXPECT_EQ(r.nPriority, kTaskPriorityLow); }},
        {29, "5", TFieldStore::Stored, [](const CommTaskRec& r) { EXPECT_EQ(r.nPriority, kTaskPriorityHigh); }},
        {29, "1", TFieldStore::Stored, [](const CommTaskRec& r) { EXPECT_EQ(r.nPriority, kTaskPriorityLow); }},
        {29, "!!!", TFieldStore::Stored, [](const CommTaskRec& r) { EXPECT_EQ(r.nPriority, kTaskPriorityHigh); }},
        {29, "9", TFieldStore::NotUnderstood,
         [](const CommTaskRec& r) { EXPECT_EQ(r.nPriority, kTaskPriorityNormal); }},
        {19, "Private", TFieldStore::Stored,
         [](const CommTaskRec& r) { EXPECT_EQ(r.nSensitivity + r.bPrivate, 3); }},
        {24, "True", TFieldStore::Stored, [](const CommTaskRec& r) { EXPECT_EQ(r.bTeamTask, 1); }},
        {25, "240", TFieldStore::Stored, [](const CommTaskRec& r) { EXPECT_EQ(r.nTotalWork, 240); }},
        {8, "A very long way to go, more than thirty-one bytes", TFieldStore::Cut,
         [](const CommTaskRec& r) { EXPECT_STREQ(r.szMileage, "A very long way to go, more tha"); }},
        {10, "40 %", TFieldStore::Stored, [](const CommTaskRec& r) { EXPECT_EQ(r.nPercentComplete, 40); }},
        {10, "140", TFieldStore::NotUnderstood, [](const CommTaskRec& r) { EXPECT_EQ(r.nPercentComplete, 0); }},
        {30, "UTC", TFieldStore::Stored, [](const CommTaskRec&) {}},
        {30, "Mars/Olympus_Mons", TFieldStore::NotUnderstood, [](const CommTaskRec&) {}},
    };
    // Each case gets a fresh record because some stores depend on fields stored before them, such
    // as the reminder day and the importance and priority check.
    for (const Case& c : cases) {
        const auto pRec = std::make_unique<CommTaskRec>();
        // The trace tags any failure inside the check lambda with the id and text of its case.
        SCOPED_TRACE(std::to_string(c.nId) + " " + c.szText);
        EXPECT_EQ(OlTaskUtil::StoreFieldText(c.nId, c.szText, pRec.get()), c.result);
        c.check(*pRec);
    }
}

// A bare time of day in field 15 has no day to attach to, so it is refused until field 31 has
// given one. "6/10/2024" then "9:30 AM" gives 2024-06-10 09:30.
TEST(OlTaskFields, AReminderTimeAloneTakesTheDayTheRowGaveBeforeIt)
{
    const auto pRec = std::make_unique<CommTaskRec>();
    EXPECT_EQ(OlTaskUtil::StoreFieldText(15, "9:30 AM", pRec.get()), TFieldStore::NotUnderstood);
    EXPECT_EQ(pRec->tReminderTime, 0);
    EXPECT_EQ(OlTaskUtil::StoreFieldText(31, "6/10/2024", pRec.get()), TFieldStore::Stored);
    EXPECT_EQ(OlTaskUtil::StoreFieldText(15, "9:30 AM", pRec.get()), TFieldStore::Stored);
    EXPECT_EQ(pRec->tReminderTime, TimeTOf(2024, 6, 10, 9, 30));

    // The other way round, as this program's own export writes them: the day keeps the time.
    const auto pExported = std::make_unique<CommTaskRec>();
    // A full date and time is accepted on its own.
    EXPECT_EQ(OlTaskUtil::StoreFieldText(15, "06/10/2024 09:00:00", pExported.get()), TFieldStore::Stored);
    // A later reminder date replaces only the day: 06/10 09:00 becomes 06/12 09:00.
    EXPECT_EQ(OlTaskUtil::StoreFieldText(31, "06/12/2024", pExported.get()), TFieldStore::Stored);
    EXPECT_EQ(pExported->tReminderTime, TimeTOf(2024, 6, 12, 9, 0));
}

// Fields 6 and 29 both set nPriority. Once one has set it, a disagreeing value from the other is
// NotUnderstood and the first value stays, in either order.
TEST(OlTaskFields, ImportanceAndPriorityOfOneRowMustAgree)
{
    const auto pRec = std::make_unique<CommTaskRec>();
    EXPECT_EQ(OlTaskUtil::StoreFieldText(6, "2", pRec.get()), TFieldStore::Stored);
    EXPECT_EQ(OlTaskUtil::StoreFieldText(29, "High", pRec.get()), TFieldStore::Stored);
    // "Low" conflicts with the "2" stored from field 6, so the record keeps High.
    EXPECT_EQ(OlTaskUtil::StoreFieldText(29, "Low", pRec.get()), TFieldStore::NotUnderstood);
    EXPECT_EQ(pRec->nPriority, kTaskPriorityHigh);

    const auto pOther = std::make_unique<CommTaskRec>();
    EXPECT_EQ(OlTaskUtil::StoreFieldText(29, "Low", pOther.get()), TFieldStore::Stored);
    // Here field 29 came first, so field 6's "1" is the one refused.
    EXPECT_EQ(OlTaskUtil::StoreFieldText(6, "1", pOther.get()), TFieldStore::NotUnderstood);
    EXPECT_EQ(pOther->nPriority, kTaskPriorityLow);
}

// ItemToRecord maps Outlook's codes into the record's codes, and any value outside the known range
// becomes 0.
TEST(OlTaskFields, OutlookCodesReadIntoTheRecordsCodes)
{
    struct Case {
        LONG nImportance;
        LONG nSensitivity;
        LONG nStatus;
        LONG nResponseState;
        LONG nPriority;
        LONG nRecSensitivity;
        BYTE bPrivate;
        LONG nRecStatus;
        LONG nRecResponseState;
    };
    // From these rows: Importance 2, 0 and 1 become priority 1, 2 and 0, and 7 or -1 become 0.
    // Sensitivity 0 to 3 is copied and any nonzero value sets bPrivate, even 9, which itself
    // becomes 0. Status 0 to 4 and response 0 to 3 are copied, while 5, 4, -1 and -2 become 0.
    const Case cases[] = {
        {2, 0, 0, 0, 1, 0, 0, 0, 0},
        {0, 1, 4, 3, 2, 1, 1, 4, 3},
        {1, 2, 2, 1, 0, 2, 1, 2, 1},
        {7, 3, 5, 4, 0, 3, 1, 0, 0},
        {-1, 9, -1, -2, 0, 0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        const auto pItem = std::make_unique<OlTaskItem>();
        pItem->Importance = c.nImportance;
        pItem->Sensitivity = c.nSensitivity;
        pItem->Status = c.nStatus;
        pItem->ResponseState = c.nResponseState;
        const auto pRec = std::make_unique<CommTaskRec>();
        ASSERT_TRUE(OlTaskUtil::ItemToRecord(pItem.get(), pRec.get()));
        SCOPED_TRACE("importance " + std::to_string(c.nImportance) + ", sensitivity " + std::to_string(c.nSensitivity));
        EXPECT_EQ(pRec->nPriority, c.nPriority);
        EXPECT_EQ(pRec->nSensitivity, c.nRecSensitivity);
        EXPECT_EQ(pRec->bPrivate, c.bPrivate);
        EXPECT_EQ(pRec->nStatus, c.nRecStatus);
        EXPECT_EQ(pRec->nResponseState, c.nRecResponseState);
        // nSource is 3 for every task read from an item, whatever its codes.
        EXPECT_EQ(pRec->nSource, 3);
    }
}

// RecordToItem maps the codes back, and the private flag takes part in the sensitivity.
TEST(OlTaskFields, RecordCodesWriteOutlooksCodes)
{
    struct Case {
        LONG nPriority;
        LONG nSensitivity;
        BYTE bPrivate;
        LONG nStatus;
        LONG nResponseState;
        LONG nImportance;
        LONG nItemSensitivity;
        LONG nItemStatus;
        LONG nItemResponseState;
    };
    // Priority 1, 2 and 0 become Importance 2, 0 and 1, and unknown priorities become 1. A known
    // nonzero sensitivity wins, so 3 stays 3 even when private. Sensitivity 0 or 9 with bPrivate
    // set becomes 2, and 9 without it becomes 0. Status 5 or -1 and response 4 or -1 become 0.
    const Case cases[] = {
        {1, 0, 0, 0, 0, 2, 0, 0, 0},
        {2, 0, 1, 4, 3, 0, 2, 4, 3},
        {0, 3, 1, 2, 1, 1, 3, 2, 1},
        {5, 1, 0, 5, 4, 1, 1, 0, 0},
        {-1, 9, 0, -1, -1, 1, 0, 0, 0},
        {0, 9, 1, 0, 0, 1, 2, 0, 0},
    };
    for (const Case& c : cases) {
        const auto pRec = std::make_unique<CommTaskRec>();
        // Without kCommAllGiven, as the adapter tests show for CSV rows, codes and dates the row
        // did not give are not written.
        pRec->nGiven = kCommAllGiven;  // as read from Outlook
        pRec->nPriority = c.nPriority;
        pRec->nSensitivity = c.nSensitivity;
        pRec->bPrivate = c.bPrivate;
        pRec->nStatus = c.nStatus;
        pRec->nResponseState = c.nResponseState;
        const auto pItem = std::make_unique<OlTaskItem>();
        ASSERT_TRUE(OlTaskUtil::RecordToItem(pRec.get(), pItem.get()));
        SCOPED_TRACE("priority " + std::to_string(c.nPriority) + ", sensitivity " + std::to_string(c.nSensitivity));
        EXPECT_EQ(pItem->Importance, c.nImportance);
        EXPECT_EQ(pItem->Sensitivity, c.nItemSensitivity);
        EXPECT_EQ(pItem->Status, c.nItemStatus);
        EXPECT_EQ(pItem->ResponseState, c.nItemResponseState);
        // Every written image gets RecurrenceType -1 whatever the record holds.
        EXPECT_EQ(pItem->RecurrenceType, -1);
    }
}

// Only positive times before the year 4501 become item dates. Zero (no CSV date), -1 (no Outlook
// date), and 4501 or any later year all become 0.0.
TEST(OlTaskFields, OnlyRealDatesAreGivenToOutlook)
{
    struct Case {
        const char* szWhat;
        time_t tDate;
        DATE dExpected;
    };
    // Times of day survive the conversion, as the 09:15 case shows.
    const Case cases[] = {
        {"2021", TimeTOf(2021, 6, 1), DateOf(2021, 6, 1)},
        {"2020", TimeTOf(2020, 12, 31, 9, 15), DateOf(2020, 12, 31, 9, 15)},
        {"1985", TimeTOf(1985, 2, 3), DateOf(1985, 2, 3)},
        {"none from a CSV file", 0, 0.0},
        {"none from Outlook", -1, 0.0},
        {"Outlook's none year", TimeTOf(4501, 1, 1), 0.0},
        {"later still", TimeTOf(6000, 5, 5), 0.0},
    };
    for (const Case& c : cases) {
        const auto pRec = std::make_unique<CommTaskRec>();
        pRec->nGiven = kCommAllGiven;  // as read from Outlook
        pRec->tDueDate = c.tDate;
        pRec->tStartDate = c.tDate;
        pRec->tReminderTime = c.tDate;
        const auto pItem = std::make_unique<OlTaskItem>();
        ASSERT_TRUE(OlTaskUtil::RecordToItem(pRec.get(), pItem.get()));
        SCOPED_TRACE(c.szWhat);
        EXPECT_DOUBLE_EQ(pItem->DueDate, c.dExpected);
        EXPECT_DOUBLE_EQ(pItem->StartDate, c.dExpected);
        EXPECT_DOUBLE_EQ(pItem->ReminderTime, c.dExpected);
    }
}

// Reading back, kNoneDate and the largest DATE both become -1, which marks a date that Outlook
// itself has none of. Dates past 2030 still convert normally.
TEST(OlTaskFields, OutlooksNoneDateReadsAsNoDate)
{
    struct Case {
        const char* szWhat;
        DATE dDate;
        time_t tExpected;
    };
    const Case cases[] = {
        {"a date", DateOf(2024, 3, 20, 17, 0), TimeTOf(2024, 3, 20, 17, 0)},
        {"after 2030", DateOf(2040, 1, 2), TimeTOf(2040, 1, 2)},
        {"none", kNoneDate, -1},
        {"the last date there is", 2958465.0, -1},
    };
    for (const Case& c : cases) {
        const auto pItem = std::make_unique<OlTaskItem>();
        pItem->DueDate = c.dDate;
        pItem->StartDate = c.dDate;
        pItem->ReminderTime = c.dDate;
        const auto pRec = std::make_unique<CommTaskRec>();
        ASSERT_TRUE(OlTaskUtil::ItemToRecord(pItem.get(), pRec.get()));
        SCOPED_TRACE(c.szWhat);
        EXPECT_EQ(pRec->tDueDate, c.tExpected);
        EXPECT_EQ(pRec->tStartDate, c.tExpected);
        EXPECT_EQ(pRec->tReminderTime, c.tExpected);
    }
}

// Each text is cut at its own limit in each direction. On the item side, the fields are filled
// past the record's limits.
TEST(OlTaskFields, TextsAreCutAtTheirOwnLengthsBothWays)
{
    const auto pItem = std::make_unique<OlTaskItem>();
    std::memset(pItem->CardData, 'c', 255);
    std::memset(pItem->Categories, 'k', 255);
    std::memset(pItem->Mileage, 'm', 255);
    std::memset(pItem->Body, 'b', 9000);
    const auto pRec = std::make_unique<CommTaskRec>();
    ASSERT_TRUE(OlTaskUtil::ItemToRecord(pItem.get(), pRec.get()));
    // CardData and Categories keep 254 characters, Mileage 31 and Body 8191.
    EXPECT_EQ(std::strlen(pRec->szCardData), 254u);
    EXPECT_EQ(std::strlen(pRec->szCategory), 254u);
    EXPECT_EQ(std::strlen(pRec->szMileage), 31u);
    EXPECT_EQ(std::strlen(pRec->szNote), 8191u);

    const auto pBack = std::make_unique<CommTaskRec>();
    pBack->nGiven = kCommAllGiven;  // as read from Outlook
    std::memset(pBack->szCategory, 'k', 255);
    std::memset(pBack->szSubject, 's', 255);
    const auto pWritten = std::make_unique<OlTaskItem>();
    ASSERT_TRUE(OlTaskUtil::RecordToItem(pBack.get(), pWritten.get()));
    EXPECT_EQ(std::strlen(pWritten->Categories), 254u);
    // Going back, Categories again keeps 254 while Subject keeps all 255, so the item's limits
    // differ field by field.
    EXPECT_EQ(std::strlen(pWritten->Subject), 255u);
}

// ReminderSet on the item is on when either record flag is set. Reading that item back sets both
// flags to its value, so (1, 0) returns as (1, 1).
TEST(OlTaskFields, TheReminderIsOnWhenEitherFlagOfTheRecordIsAndBothFlagsReadFromIt)
{
    struct Case {
        BYTE bReminderSet;
        BYTE bAlarm;
        bool bExpected;
    };
    for (const Case& c : {Case{0, 0, false}, Case{1, 0, true}, Case{0, 1, true}, Case{1, 1, true}}) {
        const auto pRec = std::make_unique<CommTaskRec>();
        pRec->nGiven = kCommAllGiven;  // as read from Outlook
        pRec->bReminderSet = c.bReminderSet;
        pRec->bAlarm = c.bAlarm;
        const auto pItem = std::make_unique<OlTaskItem>();
        ASSERT_TRUE(OlTaskUtil::RecordToItem(pRec.get(), pItem.get()));
        EXPECT_EQ(pItem->ReminderSet, c.bExpected);

        const auto pRead = std::make_unique<CommTaskRec>();
        ASSERT_TRUE(OlTaskUtil::ItemToRecord(pItem.get(), pRead.get()));
        EXPECT_EQ(pRead->bReminderSet, c.bExpected ? 1 : 0);
        EXPECT_EQ(pRead->bAlarm, c.bExpected ? 1 : 0);
    }
}

}  // namespace
