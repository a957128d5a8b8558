// Reading an import file into records: every record of the file (the first included, unless
// it is a title row the user had matched) becomes a new record of the kind, column i stored
// into the field of column entry i. Quoted values may hold delimiters, doubled quote
// characters and line ends.
#pragma once

#include "common/outlook/OlFieldStore.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class CSV;
class CxList;
struct CsvFieldEntry;
struct TConvKind;
struct TCsvSource;

// Where the import met the first value of a kind it counts.
struct TCsvValuePlace {
    std::string field;  // the name of the column's field
    int nRow = 0;       // counted as nFirstRowWithExtraFields is
};

// A row of the file as the import met it, so that a row whose record does not reach Outlook
// can be given back to the user exactly as the file holds it.
struct TCsvRowOrigin {
    const void* pRecord = nullptr;  // the record made of the row; null when none could be made
    int nRow = 0;                   // counted as nFirstRowWithExtraFields is
    // The row in the source's decoded text, without its line end; it may span lines.
    std::size_t nOffset = 0;
    std::size_t nLength = 0;
    // Why the row was read but is not imported (the kind's FinishRecord); null otherwise.
    const char* szRefusal = nullptr;
};

// What reading the file met besides records.
struct TCsvImportReport {
    // Records before the title row: notes and file information, not imported.
    int nRowsBeforeTitles = 0;
    bool bTitleRowSkipped = false;
    TCsvRowOrigin titleRow;  // when bTitleRowSkipped
    // Later rows that are the title row again, as in files joined from several exports.
    int nRepeatedTitleRows = 0;
    int nFirstRepeatedTitleRow = 0;
    // Every other row that is not blank, in file order: those records were made of and those
    // no record could be made of.
    std::vector<TCsvRowOrigin> rows;
    // Rows with more fields than there are columns: the extra fields are ignored.
    int nRowsWithExtraFields = 0;
    // The first such row, counted from 1 among the file's records.
    int nFirstRowWithExtraFields = 0;
    // Values longer than their field holds: stored cut at a whole character.
    int nShortened = 0;
    TCsvValuePlace firstShortened;
    // Values that are no value of their field (a date that does not exist, a flag that is
    // neither yes nor no): nothing of them is stored.
    int nNotUnderstood = 0;
    TCsvValuePlace firstNotUnderstood;
    // Typed values (TypedColumns.h) for which their type had no free field left: not stored.
    int nLeftOver = 0;
    TCsvValuePlace firstLeftOver;  // the column's title
    // Typed values whose type no table row knows: stored in the kind's "other" field.
    int nUnknownTypes = 0;
    TCsvValuePlace firstUnknownType;  // the type column's title
    // Rows read whole that the kind cannot import (TCsvRowOrigin::szRefusal): no record.
    int nRefusedRows = 0;
    int nFirstRefusedRow = 0;
    const char* szFirstRefusal = nullptr;
};

// Counts a value the import stored cut or could not read.
void CountStoredValue(TCsvImportReport& report, TFieldStore result, const CsvFieldEntry& field, int nRow);

// What the import left out around the column titles, a sentence each for the user: the rows
// before them, the title row itself, rows repeating it.
std::vector<std::string> TitleRowNotes(const TCsvImportReport& report);

// The values the import shortened or could not read, and the rows it refused, a sentence each
// for the user, such as "3 values were shortened to fit their fields (for example Notes of
// row 12)."; none when every value was stored whole.
std::vector<std::string> ImportValueNotes(const TCsvImportReport& report);

// The row's text as source holds it; empty when origin does not lie within source's text.
std::string_view CsvRowText(const TCsvSource& source, const TCsvRowOrigin& origin);

// Splits the records of source with splitter and appends a record of the kind for each to
// records, which owns them. Blank records, every record when fields is empty, and the
// records before source's title row are skipped; so are the title row and its repeats when
// bSkipTitleRow is set. A record for which there is no
// memory is skipped, and so are its values in the counts; its row stays in the report's
// rows without a record. The current progress sink hears how far into the text the reading
// is and may stop it; the records read until then stay in records.
TCsvImportReport ImportCsvRecords(const TConvKind& kind, const TCsvSource& source, CxList& fields, bool bSkipTitleRow,
                                  CSV& splitter, CxList& records);
