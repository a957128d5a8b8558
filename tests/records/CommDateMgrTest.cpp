/*
 * Checks the calendar record manager: how FindMatch sorts an incoming appointment against the
 * stored ones, its field table, the text each field shows, and how AddRecord and FreeAll treat
 * stored records. Each FindMatch case starts from one base appointment and applies a small edit,
 * once for each stored record and once for the incoming one. A case therefore differs from the
 * base only by its edits. The cases expect code 1 when a stored record is identical, 2 when none
 * matches, 3 when one shares the key but differs in content, and -1 for a null record.
 */
#include "records/CommDateMgr.h"

#include "RecordTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using record_tests::FieldText;
using record_tests::SetText;

namespace {

using Edit = std::function<void(CommDateRec&)>;

// Leaves the base record as it is, for stored or incoming records that should equal the base.
const Edit kSame = [](CommDateRec&) {};

// Every case starts from this appointment, which starts and ends on the same day, 2004-05-01, from
// 9:00 to 10:30.
std::unique_ptr<CommDateRec> BaseItem()
{
    auto rec = record_tests::NewRecord<CommDateRec>();
    SetText(rec->szDescription, "Team meeting");
    SetText(rec->szLocation, "Room 4");
    rec->stStart = platform::MakeSystemTime(2004, 5, 1, 9, 0);
    rec->stEnd = platform::MakeSystemTime(2004, 5, 1, 10, 30);
    return rec;
}

// A fresh base record for each edit, so no edit leaks into another record of the same case.
std::unique_ptr<CommDateRec> EditedItem(const Edit& edit)
{
    auto rec = BaseItem();
    edit(*rec);
    return rec;
}

struct MatchCase {
    const char* szName;
    std::vector<Edit> stored;
    Edit incoming;
    // Index into the stored records when the query is a stored record itself, or -1 when it is a
    // separate record.
    int nIncomingIsStored;
    // 1 identical, 2 no match, 3 same key with other content, as the cases below use them.
    int nCode;
    int nFound;  // position of the record expected in ppFound, -1 for null
    // On code 2 the cases expect the number of stored records here: 0 for the empty manager, 1
    // after one stored record.
    int nIndex;
};

// Moves both ends to the next day, so the stored record no longer shares the base record's key.
const Edit kOtherDay = [](CommDateRec& r) {
    r.stStart = platform::MakeSystemTime(2004, 5, 2, 9, 0);
    r.stEnd = platform::MakeSystemTime(2004, 5, 2, 10, 30);
};
// Empties the description, the text part of the key.
const Edit kNoDescription = [](CommDateRec& r) { r.szDescription[0] = '\0'; };

// The cases show the key as the description, compared ignoring letter case but not line breaks,
// plus the start day, end day and all-day flag. Location, times and note only decide between
// identical and update, and only where the row gives them.
const MatchCase kMatchCases[] = {
    {"EmptyManager", {}, kSame, -1, 2, -1, 0},
    {"RecordItself", {kOtherDay, kSame}, kSame, 1, 1, 1, 1},
    {"Identical", {kOtherDay, kSame}, kSame, -1, 1, 1, 1},
    {"OtherTimesOfTheSameDayAreAnUpdate", {kSame},
     [](CommDateRec& r) {
         // Same day, other hours: the key still matches but the times differ, so code 3.
         r.stStart = platform::MakeSystemTime(2004, 5, 1, 14, 0);
         r.stEnd = platform::MakeSystemTime(2004, 5, 1, 15, 0);
     },
     -1, 3, 0, 0},
    {"TimesTheRowLeavesOutTakeNoPart", {kSame},
     [](CommDateRec& r) {
         // Zeroed times still give code 1 because nGiven marks only subject and dates, so neither
         // times nor location are compared.
         r.stStart = platform::MakeSystemTime(2004, 5, 1, 0, 0);
         r.stEnd = platform::MakeSystemTime(2004, 5, 1, 0, 0);
         r.nGiven = CommGivenBit(kDateFieldSubject) | CommGivenBit(kDateFieldStartDate) | CommGivenBit(kDateFieldEndDate);
     },
     -1, 1, 0, 0},
    {"LetterCaseIgnored", {kSame},
     [](CommDateRec& r) {
         // Case differences in description and location leave the records identical.
         SetText(r.szDescription, "TEAM Meeting");
         SetText(r.szLocation, "room 4");
     },
     -1, 1, 0, 0},
    {"LineBreakInDescriptionCounts", {kSame}, [](CommDateRec& r) { SetText(r.szDescription, "Team meeting\r\n"); }, -1, 2, -1, 1},
    {"OtherLocationAtFirstPosition", {kSame}, [](CommDateRec& r) { SetText(r.szLocation, "Room 5"); }, -1, 3, 0, 0},
    {"OtherStartDay", {kSame}, [](CommDateRec& r) { r.stStart.wDay = 2; }, -1, 2, -1, 1},
    {"OtherEndMonth", {kSame}, [](CommDateRec& r) { r.stEnd.wMonth = 6; }, -1, 2, -1, 1},
    {"OtherAllDayFlag", {kSame}, [](CommDateRec& r) { r.nAllDayEvent = 1; }, -1, 2, -1, 1},
    {"OtherNoteIsAnUpdate", {kSame}, [](CommDateRec& r) { SetText(r.szNote, "bring slides"); }, -1, 3, 0, 0},
    {"ALocationTheRowLeavesOutTakesNoPart", {kSame},
     [](CommDateRec& r) {
         // Clearing the location bit makes the empty location irrelevant, so the records are still
         // identical.
         r.szLocation[0] = '\0';
         r.nGiven &= ~CommGivenBit(kDateFieldLocation);
     },
     -1, 1, 0, 0},
    {"LastOfSeveralKeyMatches",
     {[](CommDateRec& r) { SetText(r.szLocation, "A"); }, kOtherDay, [](CommDateRec& r) { SetText(r.szLocation, "B"); }},
     kSame, -1, 3, 2, 2},
    {"ZeroTimesCompareEqual",
     {[](CommDateRec& r) {
         // Both records carry all-zero times, which compare equal both as days and as moments.
         r.stStart = {};
         r.stEnd = {};
     }},
     [](CommDateRec& r) {
         r.stStart = {};
         r.stEnd = {};
     },
     -1, 1, 0, 0},
    {"NoDescriptionIdentical", {kNoDescription}, kNoDescription, -1, 1, 0, 0},
    {"NoDescriptionOtherLocationIsNew", {kNoDescription},
     [](CommDateRec& r) {
         kNoDescription(r);
         SetText(r.szLocation, "Room 9");
     },
     -1, 2, -1, 1},
};

// Failures name the case instead of dumping its bytes.
void PrintTo(const MatchCase& c, std::ostream* os)
{
    *os << c.szName;
}

// Parameterised over kMatchCases; each case is a separate test named after szName.
class DateFindMatch : public testing::TestWithParam<MatchCase> {};

// Adds the stored edits in order and keeps the pointers AddRecord returns; these, not the
// temporaries passed in, are what the found record is compared against.
TEST_P(DateFindMatch, AnswersCodeRecordAndPosition)
{
    const MatchCase& c = GetParam();
    CommDateMgr mgr;
    std::vector<CommDateRec*> stored;
    for (const Edit& edit : c.stored)
        stored.push_back(mgr.AddRecord(EditedItem(edit).get()));

    const auto incoming = EditedItem(c.incoming);
    // A stored record as the query tests that a record finds itself, at its own position.
    const CommDateRec* pIncoming = c.nIncomingIsStored >= 0 ? stored[static_cast<std::size_t>(c.nIncomingIsStored)] : incoming.get();
    // The sentinel record and -77 let the test see whether FindMatch wrote its outputs at all.
    CommDateRec untouched{};
    CommDateRec* pFound = &untouched;
    int nIndex = -77;

    EXPECT_EQ(mgr.FindMatch(pIncoming, &pFound, &nIndex), c.nCode);
    // Calendar look-ups clear the found record first.
    EXPECT_EQ(pFound, c.nFound < 0 ? nullptr : stored[static_cast<std::size_t>(c.nFound)]);
    // Position 1 in "RecordItself" is the stored record itself, not the earlier record on another
    // day.
    EXPECT_EQ(nIndex, c.nIndex);
}

// Test names come from szName, so a failing case shows under its own name.
INSTANTIATE_TEST_SUITE_P(Cases, DateFindMatch, testing::ValuesIn(kMatchCases),
                         [](const testing::TestParamInfo<MatchCase>& info) { return std::string(info.param.szName); });

// Unlike a lookup that finds nothing, a null record returns -1 and writes neither output.
TEST(DateFindMatchNull, NullRecordLeavesOutputsAlone)
{
    CommDateMgr mgr;
    CommDateRec untouched{};
    CommDateRec* pFound = &untouched;
    int nIndex = -77;
    EXPECT_EQ(mgr.FindMatch(nullptr, &pFound, &nIndex), -1);
    EXPECT_EQ(pFound, &untouched);
    EXPECT_EQ(nIndex, -77);
}

// Ids run from 1 to 14 with the listed names and sizes; 0, 15 and a null definition are refused.
TEST(DateFieldTable, HasTheFourteenRows)
{
    struct Row {
        LONG nId;
        const char* szName;
        LONG nLength;
    };
    const Row rows[] = {
        {1, "Description", 256}, {2, "Start Time", 32}, {3, "End Time", 32},  {4, "Start Date Time", 32},
        {5, "End Date Time", 32}, {6, "Date", 32},       {7, "Note", 4096},    {8, "Private", 8},
        {9, "Location", 256},    {10, "Importance", 8}, {11, "Category", 32}, {12, "Alarm", 8},
        {13, "All Day Event", 8}, {14, "Repeat", 256},
    };
    for (const Row& row : rows) {
        CommFieldDef def{};
        ASSERT_TRUE(CommDateMgr::GetFieldDef(row.nId, &def)) << row.nId;
        EXPECT_EQ(def.nId, row.nId);
        EXPECT_STREQ(def.szName, row.szName);
        EXPECT_EQ(def.nSize, row.nLength) << row.szName;
    }
    CommFieldDef def{};
    EXPECT_FALSE(CommDateMgr::GetFieldDef(0, &def));
    EXPECT_FALSE(CommDateMgr::GetFieldDef(15, &def));
    EXPECT_FALSE(CommDateMgr::GetFieldDef(1, nullptr));
}

// The formats shown: times as HH:MM:SS, dates as MM/DD/YYYY, flags as "Yes" for any nonzero value
// (nAllDayEvent 7) and "No" for 0. Importance 2 shows as empty text and id 14 as fixed text.
// Unknown ids 0 and 15 still succeed with empty text.
TEST(DateFieldText, EveryField)
{
    auto rec = BaseItem();
    rec->stStart = platform::MakeSystemTime(2004, 3, 7, 9, 5, 30);
    rec->stEnd = platform::MakeSystemTime(2004, 3, 8, 17, 45);
    SetText(rec->szNote, "Agenda");
    SetText(rec->szCategory, "Work");
    rec->nPrivate = 1;
    rec->nAlarm = 0;
    rec->nAllDayEvent = 7;
    rec->nImportance = 2;
    struct Case {
        LONG nId;
        const char* szText;
    };
    const Case cases[] = {
        {1, "Team meeting"},
        {2, "09:05:30"},
        {3, "17:45:00"},
        {4, "03/07/2004 09:05:30"},
        {5, "03/08/2004 17:45:00"},
        {6, "03/07/2004"},
        {7, "Agenda"},
        {8, "Yes"},
        {9, "Room 4"},
        {10, ""},
        {11, "Work"},
        {12, "No"},
        {13, "Yes"},
        {14, "Repeat Info"},
        {0, ""},
        {15, ""},
    };
    for (const Case& c : cases) {
        const auto shown = FieldText<CommDateMgr>(*rec, c.nId);
        EXPECT_TRUE(shown.bResult) << c.nId;
        EXPECT_EQ(shown.text, c.szText) << c.nId;
    }
}

// The repeat field shows the same text for every recurrence type tried.
TEST(DateFieldText, RepeatInfoWhetherRecurringOrNot)
{
    auto rec = BaseItem();
    for (const LONG nType : {kRecurNone, kRecurWeekly, kRecurYearly}) {
        rec->recurrence.nType = nType;
        EXPECT_EQ(FieldText<CommDateMgr>(*rec, 14).text, "Repeat Info") << nType;
    }
}

// An all-zero start has no date, so both date fields are empty, while the time field still shows
// midnight.
TEST(DateFieldText, ZeroStartHasNoDate)
{
    auto rec = BaseItem();
    rec->stStart = {};
    EXPECT_EQ(FieldText<CommDateMgr>(*rec, 6).text, "");
    EXPECT_EQ(FieldText<CommDateMgr>(*rec, 4).text, "");
    EXPECT_EQ(FieldText<CommDateMgr>(*rec, 2).text, "00:00:00");
}

// A buffer of n bytes holds at most n-1 bytes of text plus the terminator, and is cut before any
// character that would be split. For example, "café" takes 5 bytes, so it needs 6 with the
// terminator; a 5-byte buffer keeps only "caf".
TEST(DateFieldText, TextsAreCutToTheBufferOnWholeCharacters)
{
    auto rec = BaseItem();
    SetText(rec->szDescription, "caf\xC3\xA9 au lait");  // "café au lait"
    struct Case {
        LONG nId;
        int nBufSize;
        const char* szText;
    };
    const Case cases[] = {
        {1, 5, "caf"},  // the two-byte é does not fit in the last byte
        {1, 6, "caf\xC3\xA9"},
        {4, 11, "05/01/2004"},
        {14, 7, "Repeat"},
        {1, 1, ""},
    };
    for (const Case& c : cases) {
        const auto shown = FieldText<CommDateMgr>(*rec, c.nId, c.nBufSize);
        EXPECT_TRUE(shown.bResult);
        EXPECT_EQ(shown.text, c.szText) << c.nId << " in " << c.nBufSize;
    }
}

// Each refused call must leave the caller's buffer as it was.
TEST(DateFieldText, NullArgumentsAndEmptyBufferAreRefused)
{
    auto rec = BaseItem();
    CommFieldDef def{};
    ASSERT_TRUE(CommDateMgr::GetFieldDef(1, &def));
    char buffer[16] = "previous";
    EXPECT_FALSE(CommDateMgr::GetFieldText(nullptr, &def, buffer, sizeof buffer));
    EXPECT_FALSE(CommDateMgr::GetFieldText(rec.get(), nullptr, buffer, sizeof buffer));
    EXPECT_FALSE(CommDateMgr::GetFieldText(rec.get(), &def, nullptr, sizeof buffer));
    EXPECT_FALSE(CommDateMgr::GetFieldText(rec.get(), &def, buffer, 0));
    EXPECT_STREQ(buffer, "previous");
}

// The stored image sits at its own address with the same 300 bytes. FreeAll leaves nothing to
// walk.
TEST(DateRecords, AddRecordCopiesImageAndFreeAllEmpties)
{
    CommDateMgr mgr;
    auto rec = BaseItem();
    unsigned char image[300];
    for (std::size_t i = 0; i < sizeof image; ++i)
        image[i] = static_cast<unsigned char>(i);
    rec->pNative = image;
    rec->nNativeSize = sizeof image;

    const CommDateRec* pStored = mgr.AddRecord(rec.get());
    ASSERT_NE(pStored, nullptr);
    ASSERT_NE(pStored->pNative, nullptr);
    EXPECT_NE(pStored->pNative, static_cast<void*>(image));
    EXPECT_EQ(std::memcmp(pStored->pNative, image, sizeof image), 0);
    mgr.AddRecord(EditedItem(kOtherDay).get());

    mgr.FreeAll();
    EXPECT_EQ(mgr.GetFirst(), nullptr);
}

}  // namespace
