/*
 * Describes the eight CSV columns of a note, ids 1 to 8. Each row names its header, field type,
 * width and OlNoteItem member, and the importing rows also name the CommNoteRec member they fill.
 * The adapter reaches the table through NoteCsvFields.
 */
#include "common/outlook/OlNoteFields.h"

#include "common/outlook/CsvValueWords.h"
#include "common/outlook/OlNoteItem.h"
#include "records/CommNoteRec.h"

namespace {

constexpr int N = FIELD_TYPE_NUMBER;
constexpr int T = FIELD_TYPE_TEXT;
constexpr int D = FIELD_TYPE_DATE;

// Hands the colour column's text to the shared long-value store, with ParseCsvNoteColor as the
// parser that turns the text into a number.
TFieldStore StoreNoteColor(const OlCsvField& row, const char* szText, void* pRec)
{
    return CsvStoreParsedLong(row, szText, pRec, ParseCsvNoteColor);
}

const OlCsvField kNoteCsvFields[] = {
    OL_CSV_STORE(1, "Entry ID", T, 1024, Text, OlNoteItem, EntryID, CsvStoreEntryId, CommNoteRec, szEntryID),
    OL_CSV_EXPORT(2, "Saved", N, 4, Bool, OlNoteItem, Saved),
    OL_CSV_STORE(3, "Color", N, 4, Number, OlNoteItem, Color, StoreNoteColor, CommNoteRec, nColor),
    OL_CSV_IMPORT(4, "Subject", T, 256, OlNoteItem, Subject, CommNoteRec, szSubject),
    OL_CSV_IMPORT(5, "Body", T, 20480, OlNoteItem, Body, CommNoteRec, szNote),
    OL_CSV_IMPORT(6, "Category", T, 256, OlNoteItem, Categories, CommNoteRec, szCategory),
    OL_CSV_EXPORT(7, "Creation Time", D, 8, DateTime, OlNoteItem, CreationTime),
    OL_CSV_EXPORT(8, "Last Modification Time", D, 8, DateTime, OlNoteItem, LastModificationTime),
};

}  // namespace

OlCsvFieldTable NoteCsvFields() { return kNoteCsvFields; }
