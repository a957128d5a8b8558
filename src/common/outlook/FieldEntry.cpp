/*
 * Builds, copies and frees the heap entries of custom CSV columns, and tells which entries skip a
 * column or name a time zone. Every constructor goes through NewCustomEntry, which allocates with
 * CxAlloc and gives the entry a BSTR fixed text. The field-copy constructor then swaps that text
 * for the id of another field.
 */
#include "common/outlook/FieldEntry.h"

#include "common/misc/CxMemory.h"

#include <cstring>
#include <vector>

namespace {

// What the field lists call a column of nothing, the contacts' row as the custom column.
constexpr const char* kNothingName = "None";

CsvFieldEntry* NewCustomEntry(const char* szName, const OLECHAR* szText)
{
    auto* pEntry = static_cast<CsvFieldEntry*>(CxAlloc(sizeof(CsvFieldEntry)));
    if (!pEntry)
        return nullptr;
    pEntry->nId = CUSTOM_FIELD_ID;
    CutText(pEntry->szName, sizeof(pEntry->szName), szName);
    pEntry->nType = CUSTOM_KIND_TEXT;
    VariantInit(&pEntry->vValue);
    pEntry->vValue.bstrVal = SysAllocString(szText);
    // If the text cannot be allocated, the entry is freed and null is returned. vt is set only
    // after this, so the variant claims a BSTR only once one exists.
    if (!pEntry->vValue.bstrVal) {
        CxFree(pEntry);
        return nullptr;
    }
    pEntry->vValue.vt = VT_BSTR;
    return pEntry;
}

}  // namespace

CsvFieldEntry* NewCustomFieldEntry() { return NewCustomEntry("Custom Field", OLESTR("Custom Text")); }

CsvFieldEntry* NewSkipFieldEntry() { return NewCustomEntry(kNothingName, OLESTR("")); }

CsvFieldEntry* NewFieldCopyEntry(const char* szName, int nId, TColumnFormat nFormat)
{
    CsvFieldEntry* pEntry = NewCustomEntry(szName, OLESTR(""));
    if (!pEntry)
        return nullptr;
    // VariantClear frees the empty BSTR that NewCustomEntry made, before the variant is reused for
    // the VT_I4 field id.
    VariantClear(&pEntry->vValue);
    pEntry->nType = CUSTOM_KIND_FIELD;
    pEntry->vValue.vt = VT_I4;
    pEntry->vValue.lVal = nId;
    pEntry->nFormat = nFormat;
    return pEntry;
}

CsvFieldEntry* NewFixedTextEntry(const char* szName, const char* szText)
{
    // With -1 the count includes the terminating null, so the buffer holds the whole text. A
    // conversion error gives 0 and a null entry.
    const int nWide = MultiByteToWideChar(CP_UTF8, 0, szText, -1, nullptr, 0);
    if (nWide <= 0)
        return nullptr;
    std::vector<OLECHAR> text(static_cast<std::size_t>(nWide));
    MultiByteToWideChar(CP_UTF8, 0, szText, -1, text.data(), nWide);
    return NewCustomEntry(szName, text.data());
}

// Matches by name alone, so the contacts' table row named None and a custom skip column both
// count.
bool PlacesNothing(const CsvFieldEntry* pEntry) { return pEntry != nullptr && std::strcmp(pEntry->szName, kNothingName) == 0; }

bool IsTimeZoneField(const CsvFieldEntry* pEntry)
{
    // A custom column titled "Time Zone" is not this field; only a table row is.
    return pEntry != nullptr && !IsCustomField(pEntry) && std::strcmp(pEntry->szName, kTimeZoneFieldName) == 0;
}

void FreeCustomFieldEntry(CsvFieldEntry* pEntry)
{
    if (!pEntry)
        return;
    VariantClear(&pEntry->vValue);
    CxFree(pEntry);
}

CsvFieldEntry* CopyFieldEntry(const CsvFieldEntry* pEntry)
{
    if (!pEntry)
        return nullptr;
    auto* pCopy = static_cast<CsvFieldEntry*>(CxAlloc(sizeof(CsvFieldEntry)));
    if (pCopy)
        std::memcpy(pCopy, pEntry, sizeof(CsvFieldEntry));
    return pCopy;
}
