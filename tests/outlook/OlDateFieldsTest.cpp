// The calendar adapter's CSV field table: its rows, the CSV text of every kind of field,
// which CSV columns an import stores, and what it stores of dates, times, flags and counts.
#include "OlDateTaskNoteSim.h"

#include "common/outlook/OlDateUtil.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <utility>

using namespace adapter_test;

namespace {

// Checks the calendar field table in OlDateUtil and the functions built on it. GetFieldDef looks a
// row up by its id. GetFieldText renders one field of an OlDateItem image as CSV text.
// StoreFieldText and SetFieldText parse one CSV cell into a CommDateRec. StoreFieldText reports
// Stored, Cut, NotUnderstood or NotImported. SetFieldText's boolean only says whether the field is
// imported at all, so a value that cannot be parsed still returns true. Ids outside the table, a
// null image and a null record give empty text or false.
struct FieldRow {
    unsigned nId;
    const char* szTitle;
    // Compared with CsvFieldEntry's nType and nLength; in the rows below, type 4 always comes with
    // length 8 and type 1 with length 4.
    int nType;
    int nLength;
};

// GetFieldDef(n) returns the row whose nId is n for every n from 1 to 32, so the table can be
// indexed by id directly.
TEST(OlDateFields, TheTableHas32RowsWhoseIdIsTheirPosition)
{
    ASSERT_EQ(OlDateUtil::GetFieldCount(), 32);
    std::set<std::string> titles;
    for (unsigned nId = 1; nId <= 32; ++nId) {
        const CsvFieldEntry* pDef = OlDateUtil::GetFieldDef(nId);
        ASSERT_NE(pDef, nullptr) << nId;
        EXPECT_EQ(pDef->nId, static_cast<int>(nId));
        // Every row's variant starts as VT_EMPTY, so the table carries no value of its own for any
        // field.
        EXPECT_EQ(pDef->vValue.vt, VT_EMPTY) << nId;
        // insert's second member is false when the title is already in the set, which is how a
        // duplicate title is caught.
        EXPECT_TRUE(titles.insert(pDef->szName).second) << "title twice: " << pDef->szName;
    }
    // Ids are 1-based: 0 is not a row, and anything past the count gives null rather than a row.
    EXPECT_EQ(OlDateUtil::GetFieldDef(0), nullptr);
    EXPECT_EQ(OlDateUtil::GetFieldDef(33), nullptr);
    EXPECT_EQ(OlDateUtil::GetFieldDef(10000), nullptr);
}

TEST(OlDateFields, RowsCarryTheirTitleTypeAndLength)
{
    // A sample of rows. The count and uniqueness checks above cover the ids not listed here.
    const FieldRow rows[] = {
        {1, "All Day Event", 1, 4},
        {4, "End Time", 4, 8},
        {7, "Location", 2, 256},
        {9, "NetMeeting Auto Start", 1, 4},
        {10, "NetMeeting Doc Path Name", 2, 260},
        {11, "NetMeeting Organizer Alias", 2, 64},
        {16, "Reminder Minutes Before Start", 1, 4},
        {21, "Reply Time", 4, 8},
        {25, "Start Time", 4, 8},
        {26, "Subject", 2, 256},
        {27, "Category", 2, 256},
        {28, "Note", 2, 20480},
        {29, "Start Date", 4, 8},
        {30, "End Date", 4, 8},
    };
    for (const FieldRow& row : rows) {
        const CsvFieldEntry* pDef = OlDateUtil::GetFieldDef(row.nId);
        ASSERT_NE(pDef, nullptr) << row.nId;
        EXPECT_STREQ(pDef->szName, row.szTitle);
        EXPECT_EQ(pDef->nType, row.nType) << row.szTitle;
        EXPECT_EQ(pDef->nLength, row.nLength) << row.szTitle;
    }
}

TEST(OlDateFields, EachKindOfFieldHasItsCsvText)
{
    const auto pItem = std::make_unique<OlDateItem>();
    pItem->AllDayEvent = true;
    // A negative Duration is rendered exactly as stored: field 3 must give "-1320".
    pItem->Duration = -1320;
    pItem->Start = DateOf(2024, 3, 20, 9, 30);
    pItem->End = DateOf(2024, 3, 21, 11, 5);
    // NetMeetingAutoStart holds 7, yet field 9 renders "1": any nonzero value reads as the flag's
    // 1.
    pItem->NetMeetingAutoStart = 7;
    pItem->ReminderPlaySound = 0;
    pItem->ReminderMinutesBeforeStart = 90;
    pItem->ReplyTime = DateOf(2024, 3, 18, 8, 0);
    std::strcpy(pItem->Location, "Room 4");
    std::strcpy(pItem->NetShowURL, "http://example.org/show");

    struct Case {
        unsigned nId;
        const char* szText;
    };
    // Id 0 and id 33 lie outside the table and give the empty text. Subject (26) is empty only
    // because nothing set it.
    const Case cases[] = {
        {1, "1"},          {3, "-1320"},      {4, ""},
        {6, "0"},          {7, "Room 4"},     {9, "1"},
        {14, "http://example.org/show"},      {16, "90"},
        {18, "0"},         {21, "03/18/2024 08:00:00"},
        {25, "09:30:00"},  {26, ""},          {0, ""},
        // An all-day item's End Date is its last day, the day before its End.
        {29, "03/20/2024"}, {30, "03/20/2024"}, {33, ""},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(OlDateUtil::GetFieldText(pItem.get(), c.nId), c.szText) << "field " << c.nId;
}

// On a default-constructed image, the numeric fields 2, 5 and 24 render as "0", but field 12 and
// the Reply Time date (21) render empty. A zero date is therefore shown as no date, not as a day.
TEST(OlDateFields, AnEmptyImageExportsZerosAndEmptyTexts)
{
    const auto pItem = std::make_unique<OlDateItem>();
    EXPECT_STREQ(OlDateUtil::GetFieldText(pItem.get(), 2), "0");
    EXPECT_STREQ(OlDateUtil::GetFieldText(pItem.get(), 5), "0");
    EXPECT_STREQ(OlDateUtil::GetFieldText(pItem.get(), 24), "0");
    EXPECT_STREQ(OlDateUtil::GetFieldText(pItem.get(), 12), "");
    EXPECT_STREQ(OlDateUtil::GetFieldText(pItem.get(), 21), "");
}

// GetFieldText accepts a null image and returns the empty text for every kind of field instead of
// failing.
TEST(OlDateFields, ANullImageGivesTheEmptyText)
{
    for (const unsigned nId : {1u, 4u, 7u, 21u, 28u})
        EXPECT_STREQ(OlDateUtil::GetFieldText(nullptr, nId), "") << nId;
}

TEST(OlDateFields, EveryFieldOutlookLetsAProgramSetIsImportedAndNoOther)
{
    struct Case {
        unsigned nId;
        std::size_t nOffset;
    };
    // Each text member is found by its byte offset in CommDateRec, so the check reads exactly the
    // bytes that the field's store wrote.
    const Case texts[] = {
        {7, offsetof(CommDateRec, szLocation)},
        {26, offsetof(CommDateRec, szDescription)},
        {27, offsetof(CommDateRec, szCategory)},
        {28, offsetof(CommDateRec, szNote)},
    };
    for (const Case& c : texts) {
        const auto pRec = std::make_unique<CommDateRec>();
        EXPECT_TRUE(OlDateUtil::SetFieldText(c.nId, "text of the row", pRec.get())) << c.nId;
        EXPECT_STREQ(reinterpret_cast<const char*>(pRec.get()) + c.nOffset, "text of the row") << c.nId;
    }

    // The ids the import accepts. Every other id from 0 to 34, including 0 and ids past 32, must
    // be refused.
    const std::set<unsigned> imported = {1,  2,  4,  5,  7,  16, 17, 18, 19, 20,
                                         22, 24, 25, 26, 27, 28, 29, 30, 31, 32};
    const auto pEmpty = std::make_unique<CommDateRec>();
    // Each refused id gets a fresh record. The memcmp against an untouched empty record proves
    // that a refusal writes no byte of it.
    for (unsigned nId = 0; nId <= 34; ++nId) {
        if (imported.contains(nId))
            continue;
        const auto pRec = std::make_unique<CommDateRec>();
        EXPECT_EQ(OlDateUtil::StoreFieldText(nId, "1", pRec.get()), TFieldStore::NotImported) << nId;
        EXPECT_FALSE(OlDateUtil::SetFieldText(nId, "1", pRec.get())) << nId;
        EXPECT_EQ(std::memcmp(pRec.get(), pEmpty.get(), sizeof(CommDateRec)), 0) << nId;
    }
    // An id far past the table is refused by SetFieldText as well.
    EXPECT_FALSE(OlDateUtil::SetFieldText(10000, "ignored", pEmpty.get()));
    // A null record is refused even for an imported field such as Location.
    EXPECT_FALSE(OlDateUtil::SetFieldText(7, "ignored", nullptr));
    // Even a value it cannot read belongs to a field the calendar imports.
    EXPECT_TRUE(OlDateUtil::SetFieldText(29, "someday", pEmpty.get()));
}

// Renders all seven SYSTEMTIME parts, so a test can compare a whole moment with one string. The
// 48-byte buffer is ample for any WORD values.
std::string MomentText(const SYSTEMTIME& st)
{
    char szText[48];
    std::snprintf(szText, sizeof szText, "%04d-%02d-%02d %02d:%02d:%02d.%03d", st.wYear, st.wMonth, st.wDay, st.wHour,
                  st.wMinute, st.wSecond, st.wMilliseconds);
    return szText;
}

// The record members a calendar field stores into, as one text.
std::string MemberText(unsigned nId, const CommDateRec& rec)
{
    // Start Time (25) and Start Date (29) share stStart, and End Time (4) and End Date (30) share
    // stEnd. This is why storing a date must keep the time, and storing a time must keep the date.
    switch (nId) {
    case 25:
    case 29:
        return MomentText(rec.stStart);
    case 4:
    case 30:
        return MomentText(rec.stEnd);
    case 1:
        return std::to_string(rec.nAllDayEvent);
    case 19:
        return std::to_string(rec.nAlarm);
    case 16:
        // Renders the set flag, the count and the unit, so one string checks all three reminder
        // members.
        return std::to_string(rec.nReminderSet) + " " + std::to_string(rec.nReminderValue) + " in unit " +
               std::to_string(rec.nReminderUnit);
    default:
        // Any other id returns a marker text that no case expects, so a wrong id fails the test.
        return "no such member";
    }
}

TEST(OlDateFields, DatesTimesFlagsAndTheReminderLeadFillTheirMembersOrNothing)
{
    // Every record is preset to this moment. A stored date must therefore leave 04:05:06.007, and
    // a stored time must leave 2001-02-03.
    constexpr const char* kPresetMoment = "2001-02-03 04:05:06.007";
    struct Case {
        unsigned nId;
        const char* szText;
        TFieldStore result;
        const char* szMember;
    };
    // Dates accept M/D/YYYY, 03/20/24 as 2024 and the dotted 20.03.2024. 2/30/2024, 12/31/1899 and
    // "20 March" are refused, and "0.0.00" is Stored but writes nothing. Times take 12- or 24-hour
    // forms, set seconds and milliseconds not given to zero, and refuse 24:00. Empty or blank text
    // is Stored but leaves every member alone.
    const Case cases[] = {
        // The day of a moment leaves its time of day, and the other way round.
        {29, "3/20/2024", TFieldStore::Stored, "2024-03-20 04:05:06.007"},
        {30, " 12/31/2030 ", TFieldStore::Stored, "2030-12-31 04:05:06.007"},
        {25, "23:59:59", TFieldStore::Stored, "2001-02-03 23:59:59.000"},
        {4, "7:05 pm", TFieldStore::Stored, "2001-02-03 19:05:00.000"},
        {29, "", TFieldStore::Stored, kPresetMoment},
        {4, "  ", TFieldStore::Stored, kPresetMoment},
        {29, "2/30/2024", TFieldStore::NotUnderstood, kPresetMoment},
        {30, "12/31/1899", TFieldStore::NotUnderstood, kPresetMoment},
        {30, "03/20/24", TFieldStore::Stored, "2024-03-20 04:05:06.007"},
        {29, "20.03.2024", TFieldStore::Stored, "2024-03-20 04:05:06.007"},
        {29, "0.0.00", TFieldStore::Stored, kPresetMoment},
        {29, "20 March", TFieldStore::NotUnderstood, kPresetMoment},
        {25, "24:00", TFieldStore::NotUnderstood, kPresetMoment},
        // A whole moment in a time column gives its time of day.
        {4, "03/20/2024 09:30:00", TFieldStore::Stored, "2001-02-03 09:30:00.000"},
        {1, "True", TFieldStore::Stored, "1"},
        {1, "0", TFieldStore::Stored, "0"},
        {1, "", TFieldStore::Stored, "7"},
        {1, "y", TFieldStore::NotUnderstood, "7"},
        {19, "YES", TFieldStore::Stored, "1"},
        {19, "false", TFieldStore::Stored, "0"},
        {19, "2", TFieldStore::NotUnderstood, "7"},
        // Minutes stay minutes: 90 is no whole number of hours.
        {16, "90", TFieldStore::Stored, "1 90 in unit 1"},
        {16, "0", TFieldStore::Stored, "1 0 in unit 1"},
        {16, "", TFieldStore::Stored, "0 0 in unit 0"},
        {16, "-5", TFieldStore::NotUnderstood, "0 0 in unit 0"},
        {16, "1.5", TFieldStore::NotUnderstood, "0 0 in unit 0"},
    };
    // Flags take True, YES, false and 0 in any case but refuse y and 2. The reminder lead takes a
    // non-negative whole number and stores it as minutes (unit 1) with the set flag on.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.nId) + " \"" + c.szText + "\"");
        const auto pRec = std::make_unique<CommDateRec>();
        // SYSTEMTIME's order is year, month, day of week, day, hour, minute, second, millisecond.
        // So 6 is the weekday and 3 is the day of the month.
        pRec->stStart = SYSTEMTIME{2001, 2, 6, 3, 4, 5, 6, 7};
        pRec->stEnd = pRec->stStart;
        // Both flags start at 7, so a refused or empty flag visibly leaves them untouched. The
        // reminder members start at 0 from the fresh record.
        pRec->nAllDayEvent = 7;
        pRec->nAlarm = 7;
        EXPECT_EQ(OlDateUtil::StoreFieldText(c.nId, c.szText, pRec.get()), c.result);
        EXPECT_EQ(MemberText(c.nId, *pRec), c.szMember);
    }
}

// Date and time columns write separate parts of the same SYSTEMTIME. Storing End Time before End
// Date still yields 21 March 17:45:10.
TEST(OlDateFields, ARowsDateAndTimeColumnsMakeItsStartAndEndInAnyOrder)
{
    const auto pRec = std::make_unique<CommDateRec>();
    const std::pair<unsigned, const char*> columns[] = {
        {4, "5:45:10 PM"}, {25, "09:30:00"}, {29, "03/20/2024"}, {30, "3/21/2024"},
    };
    for (const auto& [nId, szText] : columns)
        EXPECT_EQ(OlDateUtil::StoreFieldText(nId, szText, pRec.get()), TFieldStore::Stored) << nId;
    EXPECT_EQ(MomentText(pRec->stStart), "2024-03-20 09:30:00.000");
    EXPECT_EQ(MomentText(pRec->stEnd), "2024-03-21 17:45:10.000");
}

TEST(OlDateFields, ImportedTextIsCutToTheMemberOnACharacterBoundary)
{
    const auto pRec = std::make_unique<CommDateRec>();
    const std::string longText(300, 'x');
    // szCategory keeps at most 63 bytes and the terminator, so the 300 x's keep 63, and Cut
    // reports that text was lost.
    ASSERT_EQ(OlDateUtil::StoreFieldText(27, longText.c_str(), pRec.get()), TFieldStore::Cut);
    EXPECT_EQ(std::string(pRec->szCategory), std::string(63, 'x'));

    // 62 ASCII bytes, then a two-byte character that would end at byte 64.
    const std::string accented = std::string(62, 'a') + "\xC3\xA9";
    // The two-byte UTF-8 character would take bytes 62 and 63, leaving no room for the terminator.
    // It is dropped whole rather than split, leaving 62 bytes.
    ASSERT_EQ(OlDateUtil::StoreFieldText(27, accented.c_str(), pRec.get()), TFieldStore::Cut);
    EXPECT_EQ(std::string(pRec->szCategory), std::string(62, 'a'));

    // With 61 ASCII bytes, the character fills bytes 61 and 62, so all 63 bytes fit and the result
    // is Stored, not Cut.
    const std::string fitting = std::string(61, 'a') + "\xC3\xA9";
    ASSERT_EQ(OlDateUtil::StoreFieldText(27, fitting.c_str(), pRec.get()), TFieldStore::Stored);
    EXPECT_EQ(std::string(pRec->szCategory), fitting);
}

// A null text is Stored for text, flag, reminder, date and time fields alike. The memcmp against a
// copy shows it changes no byte.
TEST(OlDateFields, ANullTextStoresNothingAndIsAccepted)
{
    const auto pRec = std::make_unique<CommDateRec>();
    std::strcpy(pRec->szLocation, "kept");
    // A non-zero start and a location are preset so that any write by a null text would show in
    // the comparison.
    pRec->stStart = TimeOf(2024, 3, 20, 9, 30);
    const auto pBefore = std::make_unique<CommDateRec>(*pRec);
    for (const unsigned nId : {7u, 1u, 16u, 29u, 25u}) {
        EXPECT_EQ(OlDateUtil::StoreFieldText(nId, nullptr, pRec.get()), TFieldStore::Stored) << nId;
        EXPECT_EQ(std::memcmp(pRec.get(), pBefore.get(), sizeof(CommDateRec)), 0) << nId;
    }
}

}  // namespace
