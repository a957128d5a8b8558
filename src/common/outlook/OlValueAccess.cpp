/*
 * Moves single named properties between an automation object and TOlValue, which holds UTF-8 text,
 * a DATE, a LONG or a bool, converting text between UTF-8 and the object's wide strings.
 */
#include "common/outlook/OlValueAccess.h"

#include "common/misc/DispCmd.h"
#include "common/misc/Overloaded.h"
#include "platform/OleTextConversion.h"
#include "platform/win/ComHolders.h"

#include <limits>

// Asks the object's IDispatch to map the name; false without a dispatch or when the name is not a
// member.
bool HasMember(CDispCmd& object, LPCOLESTR szName)
{
    IDispatch* const pDisp = object.GetDispatch();
    if (pDisp == nullptr)
        return false;
    LPOLESTR names[] = {const_cast<LPOLESTR>(szName)};
    DISPID id = DISPID_UNKNOWN;
    return pDisp->GetIDsOfNames(IID_NULL, names, 1, LOCALE_SYSTEM_DEFAULT, &id) == S_OK;
}

HRESULT GetValue(CDispCmd& object, LPCOLESTR szName, TOlValue& value)
{
    platform::VariantHolder result;
    const HRESULT hr = object.GetProperty(szName, result.Get());
    if (FAILED(hr))
        return hr;
    // Only these four variant types are read; any other leaves value untouched and returns
    // S_FALSE, which FAILED does not catch.
    switch (result->vt) {
    case VT_BSTR:
        // A null BSTR reads as empty text; the length comes from SysStringLen, so embedded nulls
        // are kept.
        value = Utf8FromWide(result->bstrVal ? platform::OleStringView(result->bstrVal, SysStringLen(result->bstrVal))
                                             : platform::OleStringView());
        return S_OK;
    case VT_DATE:
        value = result->date;
        return S_OK;
    case VT_I4:
        value = result->lVal;
        return S_OK;
    case VT_BOOL:
        // Any nonzero VARIANT_BOOL reads as true.
        value = result->boolVal != VARIANT_FALSE;
        return S_OK;
    default:
        return S_FALSE;
    }
}

HRESULT PutValue(CDispCmd& object, LPCOLESTR szName, const TOlValue& value)
{
    platform::VariantHolder argument;
    VARIANT& arg = *argument.Get();
    std::visit(Overloaded{
                   [&](const std::string& text) {
                       const platform::OleString wide = WideFromUtf8(text);
                       arg.vt = VT_BSTR;
                       arg.bstrVal = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
                   },
                   [&](DATE dValue) {
                       arg.vt = VT_DATE;
                       arg.date = dValue;
                   },
                   [&](LONG nValue) {
                       arg.vt = VT_I4;
                       arg.lVal = nValue;
                   },
                   [&](bool bValue) {
                       arg.vt = VT_BOOL;
                       arg.boolVal = bValue ? VARIANT_TRUE : VARIANT_FALSE;
                   },
               },
               value);
    // The only failure caught before the call: a text whose BSTR could not be allocated.
    if (arg.vt == VT_BSTR && arg.bstrVal == nullptr)
        return E_OUTOFMEMORY;
    return object.PutProperty(szName, argument.Get());
}

bool HasKind(const TOlValue& value, OlPropKind nKind)
{
    switch (nKind) {
    case OlPropKind::Text:
        return std::holds_alternative<std::string>(value);
    case OlPropKind::Date:
        return std::holds_alternative<DATE>(value);
    case OlPropKind::Long:
        return std::holds_alternative<LONG>(value);
    case OlPropKind::Bool:
        return std::holds_alternative<bool>(value);
    }
    // Reached only for a kind outside the four cases.
    return false;
}

std::string Utf8FromWide(platform::OleStringView text) { return platform::NarrowFromOle(text, CP_UTF8); }

platform::OleString WideFromUtf8(std::string_view text) { return platform::OleFromNarrow(text, CP_UTF8); }

bool IsValidUtf8(std::string_view text)
{
    if (text.empty())
        return true;
    // MultiByteToWideChar takes an int length, so longer text is refused rather than cut.
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return false;
    const int nBytes = static_cast<int>(text.size());
    // MB_ERR_INVALID_CHARS makes any bad sequence return 0, so a positive count means the whole
    // text decoded; empty text passes by the test above.
    return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), nBytes, nullptr, 0) > 0;
}
