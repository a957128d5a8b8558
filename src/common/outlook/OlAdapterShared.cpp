/*
 * Drives export and import through CSV field tables. Export finds a row by id, reads the member at
 * its nOffset in the item image and writes it as text according to the row's nForm. Import finds
 * the row the same way and hands the text to the row's store function. That function parses it
 * into the record member at nRecOffset and reports Stored, NotUnderstood or NotImported, with
 * blank text storing nothing but counting as stored. CopyGivenRecordToImage later moves into the
 * image only those record members that a column given in the row covers.
 */
#include "common/outlook/OlAdapterShared.h"

#include "common/outlook/CsvDateRead.h"
#include "common/outlook/CsvValueWords.h"
#include "common/outlook/CsvValueParse.h"
#include "common/outlook/OlComm.h"
#include "platform/TimeZones.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <optional>

namespace {

constexpr int kFieldTextSize = 256;
// Shared output buffer for formatted values. The text CsvFieldText returns for numbers, times,
// dates and the local zone stays valid only until the next such call.
char g_szFieldText[kFieldTextSize];

// Linear scan for the first row with the id; null when the table has none.
const OlCsvField* FindRow(OlCsvFieldTable rows, unsigned nId)
{
    for (const OlCsvField& row : rows) {
        if (static_cast<unsigned>(row.entry.nId) == nId)
            return &row;
    }
    return nullptr;
}

template <class T>
T MemberValue(const void* pImage, const OlCsvField& row)
{
    // memcpy reads the member at a byte offset without relying on the member's alignment; the
    // layout is known only through the row's offset.
    T value{};
    std::memcpy(&value, static_cast<const char*>(pImage) + row.nOffset, sizeof(T));
    return value;
}

const char* FlagText(bool bSet) { return bSet ? "1" : "0"; }

template <class T>
T RecordMember(const void* pRec, const OlCsvField& row)
{
    T value{};
    std::memcpy(&value, static_cast<const char*>(pRec) + row.nRecOffset, sizeof(T));
    return value;
}

template <class T>
void SetRecordMember(void* pRec, const OlCsvField& row, const T& value)
{
    std::memcpy(static_cast<char*>(pRec) + row.nRecOffset, &value, sizeof(T));
}

}  // namespace

const CsvFieldEntry* CsvFieldDef(OlCsvFieldTable rows, unsigned nId)
{
    const OlCsvField* pRow = FindRow(rows, nId);
    return pRow ? &pRow->entry : nullptr;
}

const char* CsvFieldText(OlCsvFieldTable rows, const void* pImage, unsigned nId)
{
    const OlCsvField* pRow = FindRow(rows, nId);
    if (pImage == nullptr || pRow == nullptr)
        return "";
    switch (pRow->nForm) {
    case OlTextForm::Text:
        // Text members are returned in place, pointing into the image, so the text lives only as
        // long as the image.
        return static_cast<const char*>(pImage) + pRow->nOffset;
    case OlTextForm::Bool:
        // Bool reads a one-byte member and Flag a LONG; both print as "1" or "0".
        return FlagText(MemberValue<unsigned char>(pImage, *pRow) != 0);
    case OlTextForm::Flag:
        return FlagText(MemberValue<LONG>(pImage, *pRow) != 0);
    case OlTextForm::Number:
        std::snprintf(g_szFieldText, sizeof(g_szFieldText), "%d", static_cast<int>(MemberValue<LONG>(pImage, *pRow)));
        return g_szFieldText;
    case OlTextForm::Time:
        OlBaseUtil::FormatOleTime(MemberValue<DATE>(pImage, *pRow), g_szFieldText, kFieldTextSize);
        return g_szFieldText;
    case OlTextForm::Date:
        OlBaseUtil::FormatOleDate(MemberValue<DATE>(pImage, *pRow), g_szFieldText, kFieldTextSize);
        return g_szFieldText;
    case OlTextForm::DateTime:
        OlBaseUtil::FormatOleDateTime(MemberValue<DATE>(pImage, *pRow), g_szFieldText, kFieldTextSize);
        return g_szFieldText;
    case OlTextForm::PriorityWord:
        // An importance code is written as a word, and an unknown code prints "Normal".
        return CsvPriorityWord(MemberValue<LONG>(pImage, *pRow));
    case OlTextForm::LocalZone:
        // The same for every item: the name of the machine's local time zone, whatever the image
        // holds.
        CutText(g_szFieldText, kFieldTextSize, platform::LocalTimeZoneName().c_str());
        return g_szFieldText;
    }
    return "";
}

TFieldStore CsvStoreFieldText(OlCsvFieldTable rows, unsigned nId, const char* szText, void* pRec)
{
    const OlCsvField* pRow = FindRow(rows, nId);
    // An unknown id, a null record or a row without a store function means the column is not
    // imported. A null text means there is nothing to store and counts as stored.
    if (pRec == nullptr || pRow == nullptr || pRow->pfnStore == nullptr)
        return TFieldStore::NotImported;
    if (szText == nullptr)
        return TFieldStore::Stored;
    return pRow->pfnStore(*pRow, szText, pRec);
}

TFieldStore CsvStoreText(const OlCsvField& row, const char* szText, void* pRec)
{
    return StoreCutText(szText, static_cast<char*>(pRec) + row.nRecOffset, row.nRecSize);
}

TFieldStore CsvStoreDay(const OlCsvField& row, const char* szText, void* pRec)
{
    const TCsvDateRead read = ReadCsvDate(szText, TDayOrder::MonthFirst);
    // Blank text, or text with no date, leaves the member as it was; any other result that is not
    // a date is reported as not understood.
    if (read.nKind == TCsvDateKind::Blank || read.nKind == TCsvDateKind::NoDate)
        return TFieldStore::Stored;
    if (read.nKind != TCsvDateKind::Date)
        return TFieldStore::NotUnderstood;
    const CsvDay& day = read.day;
    // Only year, month and day are replaced, and the member's other fields stay as the record had
    // them. Since CsvStoreTimeOfDay likewise touches only the time, a day column and a time column
    // can fill one SYSTEMTIME in either order.
    auto stMember = RecordMember<SYSTEMTIME>(pRec, row);
    stMember.wYear = day.wYear;
    stMember.wMonth = day.wMonth;
    stMember.wDay = day.wDay;
    SetRecordMember(pRec, row, stMember);
    return TFieldStore::Stored;
}

TFieldStore CsvStoreTimeOfDay(const OlCsvField& row, const char* szText, void* pRec)
{
    if (IsBlankCsvValue(szText))
        return TFieldStore::Stored;
    const std::optional<CsvTimeOfDay> time = ParseCsvTime(szText);
    if (!time)
        return TFieldStore::NotUnderstood;
    auto stMember = RecordMember<SYSTEMTIME>(pRec, row);
    stMember.wHour = time->wHour;
    stMember.wMinute = time->wMinute;
    stMember.wSecond = time->wSecond;
    // Milliseconds are cleared because the text carries none; "2:30 PM" stores 14:30:00.000.
    stMember.wMilliseconds = 0;
    SetRecordMember(pRec, row, stMember);
    return TFieldStore::Stored;
}

TFieldStore CsvStoreYesNo(const OlCsvField& row, const char* szText, void* pRec)
{
    if (IsBlankCsvValue(szText))
        return TFieldStore::Stored;
    const std::optional<bool> bYes = ParseCsvYesNo(szText);
    if (!bYes)
        return TFieldStore::NotUnderstood;
    // Stored as the LONG 1 or 0.
    SetRecordMember<LONG>(pRec, row, *bYes ? 1 : 0);
    return TFieldStore::Stored;
}

TFieldStore CsvStoreTimeZone(const OlCsvField&, const char* szText, void*)
{
    // Only checks that the trimmed name is a known zone; nothing is written to the record.
    if (IsBlankCsvValue(szText) || platform::IsKnownTimeZone(TrimmedCsvValue(szText)))
        return TFieldStore::Stored;
    return TFieldStore::NotUnderstood;
}

// Shared by the columns that hold codes: parse is a function such as ParseCsvTaskStatus, whose
// result is written as a LONG.
TFieldStore CsvStoreParsedLong(const OlCsvField& row, const char* szText, void* pRec,
                               std::optional<LONG> (*parse)(std::string_view))
{
    if (IsBlankCsvValue(szText))
        return TFieldStore::Stored;
    const std::optional<LONG> nCode = parse(szText);
    if (!nCode)
        return TFieldStore::NotUnderstood;
    SetRecordMember<LONG>(pRec, row, *nCode);
    return TFieldStore::Stored;
}

// True if any storing row that writes the member at nRecOffset was given in this import row.
// Several rows may share one offset, and one given is enough.
bool CsvMemberGiven(OlCsvFieldTable fields, std::size_t nRecOffset, CommGivenFields given)
{
    for (const OlCsvField& field : fields) {
        if (field.pfnStore != nullptr && field.nRecOffset == nRecOffset && CommIsGiven(given, field.entry.nId))
            return true;
    }
    return false;
}

void CopyGivenRecordToImage(OlPropTable rows, OlCsvFieldTable fields, const void* pRec, CommGivenFields given,
                            void* pImage)
{
    for (const OlPropDef& row : rows) {
        // Each property is copied alone through a one-row table, so members that no given column
        // covers keep the image's current values.
        if ((row.nAccess & OL_TO_IMAGE) != 0 && CsvMemberGiven(fields, row.nRecOffset, given))
            CopyRecordToImage(OlPropTable(&row, 1), pRec, pImage);
    }
}

TFieldStore CsvStoreEntryId(const OlCsvField& row, const char* szText, void* pRec)
{
    const std::string_view id = TrimmedCsvValue(szText);
    // An id that would not fit with its terminating null is refused rather than cut. A std::string
    // copy is made because the trimmed view has no terminator of its own.
    if (id.size() >= row.nRecSize)
        return TFieldStore::NotUnderstood;
    return StoreCutText(std::string(id).c_str(), static_cast<char*>(pRec) + row.nRecOffset, row.nRecSize);
}
