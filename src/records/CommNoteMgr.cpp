/*
 * Sets up the notes' record manager with the subject as its only key. Body, colour and category
 * are compared only where both records gave them, and FindMatch leaves *ppFound alone when nothing
 * matches. UpdateRecord writes an incoming note's fields onto the stored one through
 * EditStoredRecord, so the index is refiled for the change.
 */
#include "records/CommNoteMgr.h"

#include "records/CommFieldTables.h"
#include "records/CommTextCopy.h"

#include <array>

namespace {

// Subject.
constexpr std::array<LONG, 1> kKeyFields = {2};

using enum CommFieldMatch;

// The body, its colour and categories, each where both records gave it.
constexpr std::array kGivenRows = {
    COMM_GIVEN_ROW(CommNoteRec, "Note", szNote, TextIgnoringCase, kNoteFieldBody),
    COMM_GIVEN_ROW(CommNoteRec, "Color", nColor, SameValue, kNoteFieldColor),
    COMM_GIVEN_ROW(CommNoteRec, "Category", szCategory, TextIgnoringCase, kNoteFieldCategory),
};

}  // namespace

CommNoteMgr::CommNoteMgr()
    : CommRecordMgr(kCommNoteFields, kKeyFields, {}, CommFoundOnNoMatch::Unchanged, kGivenRows)
{
}

CommNoteMgr::~CommNoteMgr() = default;

bool CommNoteMgr::GetFieldDef(LONG nId, CommFieldDef* pDef)
{
    return CommCopyFieldDef(kCommNoteFields.rows, nId, pDef);
}

bool CommNoteMgr::GetFieldText(const CommNoteRec* pRec, const CommFieldDef* pDef, char* szBuf, int nBufSize)
{
    return CommGetFieldText(kCommNoteFields, pRec, pDef, szBuf, nBufSize);
}

bool CommNoteMgr::UpdateRecord(const CommNoteRec* pRec, int nIndex)
{
    if (pRec == nullptr)
        return false;
    // The edited copy is refiled before it is stored, so a changed subject moves the note to its
    // new key.
    return EditStoredRecord(nIndex, [pRec](CommNoteRec& stored) {
        stored.nColor = pRec->nColor;
        stored.nPrivate = pRec->nPrivate;
        CommCopyTextUnlessEmpty(stored.szSubject, pRec->szSubject);
        CommCopyTextUnlessEmpty(stored.szNote, pRec->szNote);
        stored.nStatus = 0;
    });
}
