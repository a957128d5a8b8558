// A CSV file of any bytes imported as contacts, appointments, tasks or notes with any
// choice of quote character, delimiter, encoding and columns, as the field page reads it,
// and every field of every record then shown as the record pages show it.
#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "FuzzScratch.h"

#include "common/misc/CsvEncodingTable.h"
#include "common/misc/CsvRecordWalker.h"
#include "common/misc/CxFile.h"
#include "common/misc/CxList.h"
#include "common/outlook/FieldEntry.h"
#include "main/engine/Apputil.h"
#include "main/engine/ConvKind.h"
#include "main/engine/CsvImport.h"
#include "main/engine/CsvSource.h"
#include "records/CommAddrMgr.h"
#include "records/CommDateMgr.h"
#include "records/CommNoteMgr.h"
#include "records/CommTaskMgr.h"

#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

using fuzz_support::FuzzCheck;

namespace {

// Field ids 0 through this value are tried on every record when fields are shown; ids with no
// definition are skipped.
constexpr LONG kHighestFieldId = 127;
// A column byte of this value inserts a custom column instead of a table field.
constexpr std::uint8_t kCustomColumn = 0xFF;
// The column count byte is taken modulo 17, giving 0 to 16 columns.
constexpr std::size_t kMaxColumns = 16;

// How the record pages show one kind of record.
struct KindDisplay {
    int nFlag;
    bool (*GetFieldDef)(LONG nId, CommFieldDef* pDef);
    bool (*GetFieldText)(const void* pRec, const CommFieldDef* pDef, char* szBuf, int nBufSize);
};

template <class TMgr, class TRec>
bool FieldTextOf(const void* pRec, const CommFieldDef* pDef, char* szBuf, int nBufSize)
{
    return TMgr::GetFieldText(static_cast<const TRec*>(pRec), pDef, szBuf, nBufSize);
}

// One row per kind; the first input byte modulo the row count picks one.
const KindDisplay kDisplays[] = {
    {FLAG_ADDR, &CommAddrMgr::GetFieldDef, &FieldTextOf<CommAddrMgr, CommAddrRec>},
    {FLAG_DATE, &CommDateMgr::GetFieldDef, &FieldTextOf<CommDateMgr, CommDateRec>},
    {FLAG_TASK, &CommTaskMgr::GetFieldDef, &FieldTextOf<CommTaskMgr, CommTaskRec>},
    {FLAG_NOTE, &CommNoteMgr::GetFieldDef, &FieldTextOf<CommNoteMgr, CommNoteRec>},
};

char ChooseQuote(std::uint8_t byte)
{
    // The byte modulo 3 picks a double quote, no quote (zero) or a single quote.
    static constexpr char kQuotes[] = {'"', '\0', '\''};
    return kQuotes[byte % sizeof kQuotes];
}

// The custom columns the user inserted; the list of chosen columns holds copies of them.
struct CustomDeleter {
    void operator()(CsvFieldEntry* pEntry) const { FreeCustomFieldEntry(pEntry); }
};
using CustomColumn = std::unique_ptr<CsvFieldEntry, CustomDeleter>;

void ChooseColumns(const TConvKind& kind, fuzz_support::FuzzInput& input, CxList& fields,
                   std::vector<CustomColumn>& customs)
{
    const std::size_t nColumns = input.TakeByte() % (kMaxColumns + 1);
    const auto nFieldCount = static_cast<unsigned>(kind.GetFieldCount());
    for (std::size_t nColumn = 0; nColumn < nColumns; ++nColumn) {
        // Each column takes one byte: 255 gives a custom column, and any other byte picks table
        // position 1 + byte modulo the field count, e.g. byte 10 of a 7-field table gives position
        // 4.
        const std::uint8_t choice = input.TakeByte();
        if (choice == kCustomColumn) {
            // The original stays in customs and is freed by its deleter when the vector goes away,
            // while the list gets a copy.
            customs.emplace_back(NewCustomFieldEntry());
            FuzzCheck(customs.back() != nullptr, "a custom column is made");
            fields.Add(CopyFieldEntry(customs.back().get()));
        } else {
            const CsvFieldEntry* pDef = kind.GetFieldDef(1 + choice % nFieldCount);
            FuzzCheck(pDef != nullptr, "every position of the field table has a row");
            fields.Add(CopyFieldEntry(pDef));
        }
    }
}

std::size_t CountRecords(const TCsvSource& source)
{
    TCsvRecordWalker walker(source.file.szText, source.chQuote, source.chDelimiter);
    std::size_t nRecords = 0;
    for (std::string_view record; walker.Next(record);)
        nRecords += record.empty() ? 0 : 1;
    return nRecords;
}

void ShowEveryField(const KindDisplay& display, CxList& records)
{
    char szText[16384];
    for (const void* pRec = records.GetFirst(); pRec != nullptr; pRec = records.GetNext()) {
        for (LONG nId = 0; nId <= kHighestFieldId; ++nId) {
            CommFieldDef def{};
            if (!display.GetFieldDef(nId, &def))
                continue;
            // Filled with 'x' before each call, so a field text that leaves no zero inside the
            // buffer fails the check.
            std::memset(szText, 'x', sizeof szText);
            if (display.GetFieldText(pRec, &def, szText, sizeof szText))
                FuzzCheck(std::memchr(szText, '\0', sizeof szText) != nullptr, "a shown field fits its buffer");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    fuzz_support::FuzzInput input(pData, nSize);
    const KindDisplay& display = kDisplays[input.TakeByte() % std::size(kDisplays)];
    const TConvKind* pKind = FindConvKind(display.nFlag);
    FuzzCheck(pKind != nullptr, "every kind has its conversion row");
    const char chQuote = ChooseQuote(input.TakeByte());
    // Delimiters range over every choice up to and including DELIMITER_DETECT, and encodings over
    // one more value than the table has rows.
    const int nDelimiter = input.TakeByte() % (DELIMITER_DETECT + 1);
    const int nEncoding = input.TakeByte() % static_cast<int>(CsvEncodingRows().size() + 1);
    const bool bSkipTitleRow = (input.TakeByte() & 1) != 0;
    CxList fields;
    std::vector<CustomColumn> customs;
    ChooseColumns(*pKind, input, fields, customs);

    // The input left after the choice bytes becomes the file's content.
    const std::string path = fuzz_support::WriteScratchFile("import.csv", input.Rest());
    TCsvSource source;
    FuzzCheck(LoadCsvSource(path.c_str(), *pKind, {chQuote, nDelimiter, nEncoding}, source), "the input file reads");
    CSV splitter;
    CxList records;
    const TCsvImportReport report = ImportCsvRecords(*pKind, source, fields, bSkipTitleRow, splitter, records);

    if (fields.GetCount() == 0)
        FuzzCheck(records.GetCount() == 0, "no columns import no records");
    const std::size_t nFileRecords = CountRecords(source);
    // A skipped title row uses up one record of the file, so it is added before the comparison.
    FuzzCheck(records.GetCount() + (report.bTitleRowSkipped ? 1 : 0) <= nFileRecords,
              "at most one record per record of the file");
    FuzzCheck(source.titles.columnFields.size() == source.nColumns, "every column of the title row is matched");
    ShowEveryField(display, records);

    // Frees the records and the column copies; the custom originals go with customs.
    records.RemoveAll(true);
    fields.RemoveAll(true);
    return 0;
}
