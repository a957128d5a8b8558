#include "main/engine/CsvImport.h"

#include "common/misc/CsvRecordWalker.h"
#include "common/misc/CxDebugUtil.h"
#include "common/misc/CxFile.h"
#include "common/misc/CxList.h"
#include "common/misc/CxMemory.h"
#include "common/misc/ProgressSink.h"
#include "common/outlook/FieldEntry.h"
#include "main/engine/ConvKind.h"
#include "main/engine/CsvDateColumns.h"
#include "main/engine/CsvSource.h"
#include "main/engine/TypedColumns.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

void CountValue(int& nCount, TCsvValuePlace& first, const CsvFieldEntry& field, int nRow)
{
    if (nCount++ == 0)
        first = {field.szName, nRow};
}

void CountRow(int& nCount, int& nFirstRow, int nRow)
{
    if (nCount++ == 0)
        nFirstRow = nRow;
}

// Which columns the user placed: a typed group whose column was given a field is left to it.
std::vector<bool> PlacedColumns(const std::vector<const CsvFieldEntry*>& columns)
{
    std::vector<bool> placed;
    for (const CsvFieldEntry* pEntry : columns)
        placed.push_back(!PlacesNothing(pEntry));
    return placed;
}

// The fields the columns fill, which no typed value may take from them.
std::vector<std::string> PlacedFields(const std::vector<const CsvFieldEntry*>& columns)
{
    std::vector<std::string> fields;
    for (const CsvFieldEntry* pEntry : columns) {
        if (!PlacesNothing(pEntry) && !IsCustomField(pEntry))
            fields.emplace_back(pEntry->szName);
    }
    return fields;
}

}  // namespace

void CountStoredValue(TCsvImportReport& report, TFieldStore result, const CsvFieldEntry& field, int nRow)
{
    if (result == TFieldStore::Cut)
        CountValue(report.nShortened, report.firstShortened, field, nRow);
    else if (result == TFieldStore::NotUnderstood)
        CountValue(report.nNotUnderstood, report.firstNotUnderstood, field, nRow);
}

TCsvImportReport ImportCsvRecords(const TConvKind& kind, const TCsvSource& source, CxList& fields, bool bSkipTitleRow,
                                  CSV& splitter, CxList& records)
{
    TCsvImportReport report;
    std::vector<const CsvFieldEntry*> columns;
    for (void* pEntry = fields.GetFirst(); pEntry != nullptr; pEntry = fields.GetNext())
        columns.push_back(static_cast<const CsvFieldEntry*>(pEntry));
    if (columns.empty())
        return report;

    splitter.SetQuote(source.chQuote);
    splitter.SetDelimiter(source.chDelimiter);
    TCsvDateColumns dates(kind, source, columns, splitter);
    // Typed columns are placed by their types only where the title row placed the columns.
    const TTypedColumns& typed = source.titles.typed;
    const std::vector<std::string_view> titles(source.titleTexts.begin(), source.titleTexts.end());
    const TTypedPlacer placer(kind, typed, PlacedColumns(columns), PlacedFields(columns), titles);
    const bool bTyped = bSkipTitleRow && source.titles.bTitleRow;
    std::string groups;
    TCsvRecordWalker walker(source.file.szText, source.chQuote, source.chDelimiter);
    std::string_view record;
    std::string_view titleText;
    std::string line;
    const int nTitleRow = static_cast<int>(source.nRecordsBeforeTitles) + 1;
    int nRow = 0;
    const auto nTextSize = static_cast<std::int64_t>(source.file.szText.size());
    while (walker.Next(record)) {
        if (!ReportProgress(record.data() - source.file.szText.data(), nTextSize))
            break;
        if (record.empty())
            continue;
        ++nRow;
        const TCsvRowOrigin origin{nullptr, nRow, static_cast<std::size_t>(record.data() - source.file.szText.data()),
                                   record.size()};
        if (nRow < nTitleRow) {
            ++report.nRowsBeforeTitles;
            continue;
        }
        if (nRow == nTitleRow && bSkipTitleRow) {
            report.bTitleRowSkipped = true;
            report.titleRow = origin;
            titleText = record;
            continue;
        }
        // Files joined from several exports repeat the titles; they are no contact.
        if (report.bTitleRowSkipped && record == titleText) {
            CountRow(report.nRepeatedTitleRows, report.nFirstRepeatedTitleRow, nRow);
            continue;
        }
        TCsvRowOrigin& row = report.rows.emplace_back(origin);
        // No field holds a zero character; dropping it keeps the rest of the record, which
        // the splitter would otherwise lose at the first one.
        line.assign(record);
        std::erase(line, '\0');
        if (!splitter.Parse(line.c_str()))
            continue;

        std::unique_ptr<void, CxFreeDeleter> pRec(CxAlloc(kind.nRecordSize));
        if (!pRec) {
            AppDebug.LogMessage(0, __FILE__, __LINE__, "No memory for a record of the CSV file; the line is skipped");
            continue;
        }
        if (splitter.GetCount() > columns.size())
            CountRow(report.nRowsWithExtraFields, report.nFirstRowWithExtraFields, nRow);
        const std::size_t nColumns = std::min<std::size_t>(columns.size(), splitter.GetCount());
        dates.BeginRow(splitter);
        for (std::size_t nColumn = 0; nColumn < nColumns; ++nColumn) {
            const CsvFieldEntry& field = *columns[nColumn];
            const char* szValue = dates.Value(nColumn, splitter.GetItem(static_cast<std::uint32_t>(nColumn)));
            if (bTyped && static_cast<int>(nColumn) == typed.nGroupColumn && szValue != nullptr) {
                groups = CategoriesOfGroups(szValue);
                szValue = groups.c_str();
            }
            const TFieldStore result = szValue != nullptr
                                           ? kind.StoreFieldText(static_cast<unsigned>(field.nId), szValue, pRec.get())
                                           : TFieldStore::NotUnderstood;
            CountStoredValue(report, result, field, nRow);
        }
        if (bTyped)
            placer.Place(splitter, pRec.get(), nRow, report);
        if (const char* szRefusal = kind.FinishRecord(pRec.get())) {
            row.szRefusal = szRefusal;
            if (report.nRefusedRows == 0)
                report.szFirstRefusal = szRefusal;
            CountRow(report.nRefusedRows, report.nFirstRefusedRow, nRow);
            continue;
        }
        if (nColumns > 0 && records.Add(pRec.get()))
            row.pRecord = pRec.release();
    }
    return report;
}

std::string_view CsvRowText(const TCsvSource& source, const TCsvRowOrigin& origin)
{
    const std::string_view text = source.file.szText;
    if (origin.nOffset > text.size() || origin.nLength > text.size() - origin.nOffset)
        return {};
    return text.substr(origin.nOffset, origin.nLength);
}

namespace {

std::string ValueNote(int nValues, const TCsvValuePlace& first, const char* szOne, const char* szMany)
{
    return std::to_string(nValues) + (nValues == 1 ? szOne : szMany) + " (for example " + first.field + " of row "
           + std::to_string(first.nRow) + ").";
}

}  // namespace

std::vector<std::string> TitleRowNotes(const TCsvImportReport& report)
{
    std::vector<std::string> notes;
    if (report.nRowsBeforeTitles == 1)
        notes.emplace_back("The row before the column titles is not imported.");
    else if (report.nRowsBeforeTitles > 1)
        notes.push_back("The " + std::to_string(report.nRowsBeforeTitles)
                        + " rows before the column titles are not imported.");
    if (report.bTitleRowSkipped && report.titleRow.nRow == 1)
        notes.emplace_back("Column titles in the first row are not imported.");
    else if (report.bTitleRowSkipped)
        notes.push_back("Column titles in row " + std::to_string(report.titleRow.nRow) + " are not imported.");
    if (report.nRepeatedTitleRows == 1)
        notes.push_back("1 row repeats the column titles and is not imported (row "
                        + std::to_string(report.nFirstRepeatedTitleRow) + " of the file).");
    else if (report.nRepeatedTitleRows > 1)
        notes.push_back(std::to_string(report.nRepeatedTitleRows)
                        + " rows repeat the column titles and are not imported (the first is row "
                        + std::to_string(report.nFirstRepeatedTitleRow) + " of the file).");
    return notes;
}

std::vector<std::string> ImportValueNotes(const TCsvImportReport& report)
{
    std::vector<std::string> notes;
    if (report.nShortened > 0)
        notes.push_back(ValueNote(report.nShortened, report.firstShortened, " value was shortened to fit its field",
                                  " values were shortened to fit their fields"));
    if (report.nNotUnderstood > 0)
        notes.push_back(ValueNote(report.nNotUnderstood, report.firstNotUnderstood,
                                  " value was not understood and is left out",
                                  " values were not understood and are left out"));
    if (report.nLeftOver > 0)
        notes.push_back(ValueNote(report.nLeftOver, report.firstLeftOver,
                                  " value found no free field of its type and is left out",
                                  " values found no free field of their type and are left out"));
    if (report.nUnknownTypes > 0)
        notes.push_back(ValueNote(report.nUnknownTypes, report.firstUnknownType,
                                  " value has a type this program does not know and went to the Other field",
                                  " values have a type this program does not know and went to the Other fields"));
    if (report.nRefusedRows == 1)
        notes.push_back("1 row is not imported: " + std::string(report.szFirstRefusal) + " (row "
                        + std::to_string(report.nFirstRefusedRow) + ").");
    else if (report.nRefusedRows > 1)
        notes.push_back(std::to_string(report.nRefusedRows) + " rows are not imported (for example row "
                        + std::to_string(report.nFirstRefusedRow) + ": " + report.szFirstRefusal + ").");
    return notes;
}
