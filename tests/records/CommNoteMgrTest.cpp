/*
 * Checks the note record manager: FindMatch results for a table of edited notes, the width limits
 * of its text comparison, the field table and field texts, UpdateRecord at a position, and
 * FreeAll. Notes are keyed on the subject alone. The body, colour and category only separate an
 * identical note from an update, and only where the incoming row gives them. Unlike the calendar,
 * a lookup with no match leaves the caller's found pointer as it was.
 */
#include "records/CommNoteMgr.h"

#include "RecordTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using record_tests::FieldText;
using record_tests::SetText;

namespace {

using Edit = std::function<void(CommNoteRec&)>;

// Leaves the base note unchanged.
const Edit kSame = [](CommNoteRec&) {};

// Base note whose body begins with its subject and a CRLF line break.
std::unique_ptr<CommNoteRec> BaseNote()
{
    auto rec = record_tests::NewRecord<CommNoteRec>();
    SetText(rec->szSubject, "Shopping");
    SetText(rec->szNote, "Shopping\r\nMilk, bread");
    SetText(rec->szCategory, "Home");
    rec->nColor = 3;
    return rec;
}

// Each edit is applied to a fresh base note.
std::unique_ptr<CommNoteRec> EditedNote(const Edit& edit)
{
    auto rec = BaseNote();
    edit(*rec);
    return rec;
}

// A body different from the base; on the same subject this makes an update rather than a
// duplicate.
const Edit kOtherBody = [](CommNoteRec& r) { SetText(r.szNote, "Eggs"); };
// Empties the subject, the whole key.
const Edit kNoSubject = [](CommNoteRec& r) { r.szSubject[0] = '\0'; };

struct MatchCase {
    const char* szName;
    std::vector<Edit> stored;
    Edit incoming;
    // Index into the stored notes when the query is one of them, -1 when it is a separate note.
    int nIncomingIsStored;
    // 1 identical, 2 no match, 3 same subject with other content.
    int nCode;
    int nFound;  // position of the record expected in ppFound, -1 for untouched
    // On code 2 this is the number of stored notes.
    int nIndex;
};

// Body and subject compare ignoring letter case, but a CRLF turned into LF counts as other
// content. An empty subject never gives code 3, so "NoSubjectOtherBodyIsNew" answers 2 with the
// count of both stored notes.
const MatchCase kMatchCases[] = {
    {"EmptyManager", {}, kSame, -1, 2, -1, 0},
    {"RecordItself", {kOtherBody, kSame}, kSame, 1, 1, 1, 1},
    {"LetterCaseIgnored", {kSame},
     [](CommNoteRec& r) {
         // Only letter case differs, in both subject and body, so the notes are identical.
         SetText(r.szSubject, "SHOPPING");
         SetText(r.szNote, "shopping\r\nMILK, BREAD");
     },
     -1, 1, 0, 0},
    {"LineBreakDifferenceInBody", {kSame}, [](CommNoteRec& r) { SetText(r.szNote, "Shopping\nMilk, bread"); }, -1, 3, 0, 0},
    {"OtherBodyAtFirstPosition", {kSame}, kOtherBody, -1, 3, 0, 0},
    {"LastOfSeveralKeyMatches", {kOtherBody, [](CommNoteRec& r) { SetText(r.szSubject, "Work"); }, kOtherBody}, kSame, -1, 3, 2, 2},
    {"OtherColourIsAnUpdate", {kSame}, [](CommNoteRec& r) { r.nColor = 1; }, -1, 3, 0, 0},
    {"OtherCategoryIsAnUpdate", {kSame}, [](CommNoteRec& r) { SetText(r.szCategory, "Other"); }, -1, 3, 0, 0},
    {"WhatTheRowLeavesOutTakesNoPart", {kSame},
     [](CommNoteRec& r) {
         // Colour and category differ, but nGiven lacks their bits, so only subject and body are
         // compared.
         r.nColor = 1;
         SetText(r.szCategory, "Other");
         r.nGiven = CommGivenBit(kNoteFieldSubject) | CommGivenBit(kNoteFieldBody);
     },
     -1, 1, 0, 0},
    {"OtherSubject", {kSame}, [](CommNoteRec& r) { SetText(r.szSubject, "Shopping list"); }, -1, 2, -1, 1},
    {"NoSubjectIdentical", {kNoSubject}, kNoSubject, -1, 1, 0, 0},
    {"NoSubjectOtherBodyIsNew", {kNoSubject, kSame},
     [](CommNoteRec& r) {
         kNoSubject(r);
         kOtherBody(r);
     },
     -1, 2, -1, 2},
};

// Failures name the case instead of dumping its bytes.
void PrintTo(const MatchCase& c, std::ostream* os)
{
    *os << c.szName;
}

// Parameterised over kMatchCases, one test for each named case.
class NoteFindMatch : public testing::TestWithParam<MatchCase> {};

// Builds the manager from the stored edits and compares the outputs with the pointers AddRecord
// returned.
TEST_P(NoteFindMatch, AnswersCodeRecordAndPosition)
{
    const MatchCase& c = GetParam();
    CommNoteMgr mgr;
    std::vector<CommNoteRec*> stored;
    for (const Edit& edit : c.stored)
        stored.push_back(mgr.AddRecord(EditedNote(edit).get()));

    const auto incoming = EditedNote(c.incoming);
    // A stored note as the query must find itself at its own position.
    const CommNoteRec* pIncoming = c.nIncomingIsStored >= 0 ? stored[static_cast<std::size_t>(c.nIncomingIsStored)] : incoming.get();
    // Sentinel record and -77 show whether FindMatch wrote its outputs.
    CommNoteRec untouched{};
    CommNoteRec* pFound = &untouched;
    int nIndex = -77;

    EXPECT_EQ(mgr.FindMatch(pIncoming, &pFound, &nIndex), c.nCode);
    // A code-2 case expects the sentinel untouched rather than a cleared pointer.
    EXPECT_EQ(pFound, c.nFound < 0 ? &untouched : stored[static_cast<std::size_t>(c.nFound)]);
    EXPECT_EQ(nIndex, c.nIndex);
}

INSTANTIATE_TEST_SUITE_P(Cases, NoteFindMatch, testing::ValuesIn(kMatchCases),
                         [](const testing::TestParamInfo<MatchCase>& info) { return std::string(info.param.szName); });

// Subjects compare over their first 255 characters, bodies over their first 20479: a
// difference in an unterminated member's last byte does not count.
TEST(NoteFindMatchLimits, OnlyTheTextsWithinTheirWidthsCount)
{
    CommNoteMgr mgr;
    auto stored = BaseNote();
    // Stored subject and body fill their whole members with no terminator.
    std::memset(stored->szSubject, 's', sizeof stored->szSubject);
    std::memset(stored->szNote, 'n', sizeof stored->szNote);
    mgr.AddRecord(stored.get());

    auto incoming = BaseNote();
    std::memset(incoming->szSubject, 'S', sizeof incoming->szSubject);
    // Case is ignored over the first 255 subject bytes, and the last byte differs but lies outside
    // the compared width.
    incoming->szSubject[sizeof incoming->szSubject - 1] = 'x';
    std::memset(incoming->szNote, 'N', sizeof incoming->szNote);
    // The body is 'N' over 20479 bytes, equal to the stored 'n' ignoring case, so the first lookup
    // is identical.
    incoming->szNote[sizeof incoming->szNote - 1] = '\0';
    CommNoteRec* pFound = nullptr;
    int nIndex = -1;
    EXPECT_EQ(mgr.FindMatch(incoming.get(), &pFound, &nIndex), 1);

    // A difference inside the compared width of the body keeps the key but changes content, so
    // code 3.
    incoming->szNote[100] = 'm';
    EXPECT_EQ(mgr.FindMatch(incoming.get(), &pFound, &nIndex), 3);
}

// Eleven rows with ids 0 to 10; id 11 is refused.
TEST(NoteFieldTable, HasTheElevenRows)
{
    struct Row {
        LONG nId;
        const char* szName;
        LONG nLength;
    };
    const Row rows[] = {
        {0, "Color", 4},        {1, "Private", 4},       {2, "Subject", 256},
        {3, "Note", 20480},     {4, "Category", 256},    {5, "Creation Time", 8},
        {6, "Last Modification Time", 8}, {7, "Source", 4}, {8, "Status", 4},
        {9, "ID(Integer)", 4},  {10, "ID(String)", 32},
    };
    for (const Row& row : rows) {
        CommFieldDef def{};
        ASSERT_TRUE(CommNoteMgr::GetFieldDef(row.nId, &def)) << row.nId;
        EXPECT_EQ(def.nId, row.nId);
        EXPECT_STREQ(def.szName, row.szName);
        EXPECT_EQ(def.nSize, row.nLength) << row.szName;
    }
    CommFieldDef def{};
    EXPECT_FALSE(CommNoteMgr::GetFieldDef(11, &def));
}

// Colour shows as "#" and six hex digits. A time of day count 0 shows as 12-30-1899 midnight.
// Source, status and both ids show as empty text, as does the unknown id 11, and every call still
// succeeds.
TEST(NoteFieldText, EveryField)
{
    auto rec = BaseNote();
    rec->nPrivate = 1;
    rec->dCreationTime = 0.0;
    rec->dLastModificationTime = 38053.37847222222;  // 2004-03-07 09:05:00
    rec->nSource = 3;
    rec->nStatus = 2;
    rec->nId = 42;
    SetText(rec->szId, "00000000ABCDEF");
    struct Case {
        LONG nId;
        const char* szText;
    };
    const Case cases[] = {
        {0, "#000003"},
        {1, "Yes"},
        {2, "Shopping"},
        {3, "Shopping\r\nMilk, bread"},
        {4, "Home"},
        {5, "12-30-1899 00:00:00"},
        {6, "03-07-2004 09:05:00"},
        {7, ""},
        {8, ""},
        {9, ""},
        {10, ""},
        {11, ""},
    };
    for (const Case& c : cases) {
        const auto shown = FieldText<CommNoteMgr>(*rec, c.nId);
        EXPECT_TRUE(shown.bResult) << c.nId;
        EXPECT_EQ(shown.text, c.szText) << c.nId;
    }
}

// Hex digits are lowercase and padded to six, with more digits when the value needs them, as for
// 0x1234567. A creation time too large to show gives empty text, and the call still succeeds.
TEST(NoteFieldText, ColoursAndDatesThatCannotBeShown)
{
    auto rec = BaseNote();
    const std::pair<LONG, const char*> colours[] = {{0, "#000000"}, {0xABCDEF, "#abcdef"}, {0x1234567, "#1234567"}};
    for (const auto& [nColor, szText] : colours) {
        rec->nColor = nColor;
        EXPECT_EQ(FieldText<CommNoteMgr>(*rec, 0).text, szText) << nColor;
    }
    rec->dCreationTime = 1.0e9;  // far beyond the year 9999
    const auto shown = FieldText<CommNoteMgr>(*rec, 5);
    EXPECT_TRUE(shown.bResult);
    EXPECT_EQ(shown.text, "");
}

// A 1024-byte buffer keeps 1023 of the 5000 characters plus the terminator.
TEST(NoteFieldText, LongNoteIsCutToTheListBuffer)
{
    auto rec = BaseNote();
    std::memset(rec->szNote, 'a', 5000);
    rec->szNote[5000] = '\0';
    EXPECT_EQ(FieldText<CommNoteMgr>(*rec, 3, 1024).text, std::string(1023, 'a'));
}

// Stores "First", "Second" and "Third", each with its own body and status 5, so a test can see
// which stored note an update touched.
std::vector<CommNoteRec*> StoreThreeNotes(CommNoteMgr& mgr)
{
    std::vector<CommNoteRec*> stored;
    for (const char* szSubject : {"First", "Second", "Third"}) {
        auto rec = BaseNote();
        SetText(rec->szSubject, szSubject);
        SetText(rec->szNote, std::string(szSubject) + " body");
        rec->nStatus = 5;
        stored.push_back(mgr.AddRecord(rec.get()));
    }
    return stored;
}

// -1, one past the last position and far beyond are all refused, as is a null record, and the
// stored notes stay unchanged.
TEST(NoteUpdateRecord, RefusesPositionsWithoutRecord)
{
    CommNoteMgr mgr;
    const std::vector<CommNoteRec*> stored = StoreThreeNotes(mgr);
    const auto incoming = BaseNote();
    for (const int nIndex : {-1, 3, 100})
        EXPECT_FALSE(mgr.UpdateRecord(incoming.get(), nIndex)) << nIndex;
    EXPECT_FALSE(mgr.UpdateRecord(nullptr, 0));
    EXPECT_STREQ(stored[0]->szSubject, "First");
    EXPECT_EQ(stored[2]->nStatus, 5);
}

// Checks that UpdateRecord takes the colour, privacy flag, and subject and body when they are not
// empty, resets the status to 0 and keeps the stored category. Notes at other positions keep their
// status and colour.
TEST(NoteUpdateRecord, TakesColourPrivacyAndTextsAndClearsStatus)
{
    struct Case {
        const char* szName;
        const char* szSubject;
        const char* szNote;
        const char* szExpectedSubject;
        const char* szExpectedNote;
    };
    const Case cases[] = {
        {"BothGiven", "New subject", "New body", "New subject", "New body"},
        {"EmptySubjectKept", "", "New body", "Second", "New body"},
        {"EmptyBodyKept", "New subject", "", "New subject", "Second body"},
    };
    for (const Case& c : cases) {
        CommNoteMgr mgr;
        const std::vector<CommNoteRec*> stored = StoreThreeNotes(mgr);
        auto incoming = record_tests::NewRecord<CommNoteRec>();
        SetText(incoming->szSubject, c.szSubject);
        SetText(incoming->szNote, c.szNote);
        SetText(incoming->szCategory, "Ignored");
        incoming->nColor = 4;
        incoming->nPrivate = 1;

        ASSERT_TRUE(mgr.UpdateRecord(incoming.get(), 1)) << c.szName;
        const CommNoteRec& updated = *stored[1];
        EXPECT_STREQ(updated.szSubject, c.szExpectedSubject) << c.szName;
        EXPECT_STREQ(updated.szNote, c.szExpectedNote) << c.szName;
        EXPECT_EQ(updated.nColor, 4) << c.szName;
        EXPECT_EQ(updated.nPrivate, 1) << c.szName;
        EXPECT_EQ(updated.nStatus, 0) << c.szName;
        EXPECT_STREQ(updated.szCategory, "Home") << c.szName;
        EXPECT_EQ(stored[0]->nStatus, 5) << c.szName;
        EXPECT_EQ(stored[2]->nColor, 3) << c.szName;
    }
}

// Only the first and third notes carry an image, so walking the stored notes counts exactly 2.
TEST(NoteRecords, FreeAllReleasesRecordsAndImages)
{
    CommNoteMgr mgr;
    std::vector<char> image(4096, 'i');
    for (int i = 0; i < 3; ++i) {
        auto rec = BaseNote();
        if (i != 1) {
            rec->pNative = image.data();
            rec->nNativeSize = static_cast<DWORD>(image.size());
        }
        mgr.AddRecord(rec.get());
    }
    int nWithImage = 0;
    for (const CommNoteRec* pRec = mgr.GetFirst(); pRec != nullptr; pRec = mgr.GetNext())
        nWithImage += pRec->pNative != nullptr ? 1 : 0;
    EXPECT_EQ(nWithImage, 2);
    mgr.FreeAll();
    EXPECT_EQ(mgr.GetFirst(), nullptr);
}

}  // namespace
