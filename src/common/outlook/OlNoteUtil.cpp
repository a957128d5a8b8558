/*
 * Supplies the notes kind's hooks to the shared item adapter. The hooks read an Outlook item into
 * its flat OlNoteItem image and write an image back, using NoteItemProps. They also copy an image
 * into a CommNoteRec and copy a record's given fields into an image. The adapter is compiled for
 * notes here.
 */
#include "common/outlook/OlNoteUtil.h"

#include "common/outlook/OlItemAdapterImpl.h"
#include "common/outlook/OlNoteFields.h"
#include "common/outlook/OlNoteProps.h"

template <>
struct OlKindHooks<OlKind::Notes> {
    static void GetProperties(CDispCmd& item, OlNoteItem& image)
    {
        ReadItemProperties(item, NoteItemProps(), &image);
    }

    static void PutProperties(CDispCmd& item, const OlNoteItem& image)
    {
        WriteItemProperties(item, NoteItemProps(), &image);
    }

    static void FillRecord(const OlNoteItem& image, CommNoteRec& rec)
    {
        CopyImageToRecord(NoteCarriedProps(), &image, &rec);
        // Marks the record as coming from Outlook with every field given, then cuts the entry id
        // to fit the record's buffer.
        rec.nSource = OL_SOURCE_OUTLOOK;
        rec.nGiven = kCommAllGiven;
        CutText(rec.szEntryID, sizeof rec.szEntryID, image.EntryID);
    }

    // Subject, body, categories and colour, where the record gives them; every other image
    // field keeps its value.
    static void FillImage(const CommNoteRec& rec, OlNoteItem& image)
    {
        CopyGivenRecordToImage(NoteCarriedProps(), NoteCsvFields(), &rec, rec.nGiven, &image);
    }
};

template class OlItemAdapter<OlNoteUtil, OlKind::Notes, OlNoteItem, CommNoteRec, CommNoteMgr>;
