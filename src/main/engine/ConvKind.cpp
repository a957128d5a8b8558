/*
 * Builds one TConvKind row per data kind from a template. The template adapts each Outlook adapter
 * class, with its record and item image types, to the untyped function pointers the rows hold.
 * FindConvKind looks a row up by its AppFlag code. ExportOnlyFieldsNote walks a kind's field table
 * to name the fields that the import does not store.
 */
#include "main/engine/ConvKind.h"

#include "common/outlook/OlAddrUtil.h"
#include "common/outlook/OlDateUtil.h"
#include "common/outlook/OlItemSupport.h"
#include "common/outlook/OlNoteUtil.h"
#include "common/outlook/OlTaskUtil.h"
#include "main/engine/Apputil.h"

#include <iterator>
#include <string_view>
#include <vector>
#include <memory>

namespace {

// The glue of one adapter: its record and image types meet the untyped rows here.
template <class TUtil, class TRec, class TImage>
struct TKindGlue {
    static const TImage* ImageOf(const void* pRec)
    {
        // A null record has no image; otherwise the image is looked up by type on the typed
        // record.
        return pRec ? NativeImage<TImage>(*static_cast<const TRec*>(pRec)) : nullptr;
    }

    static bool HasImage(const void* pRec) { return ImageOf(pRec) != nullptr; }

    static const char* GetRecordText(const void* pRec, unsigned nId)
    {
        const TImage* pImage = ImageOf(pRec);
        if (pImage == nullptr)
            return nullptr;
        const char* szText = TUtil::GetFieldText(pImage, nId);
        // A record with an image but no text for the field gives an empty string, so a null return
        // means only that there is no image.
        return szText ? szText : "";
    }

    static TFieldStore StoreFieldText(unsigned nId, const char* szText, void* pRec)
    {
        return TUtil::StoreFieldText(nId, szText, static_cast<TRec*>(pRec));
    }

    // A null text stores nothing, so a record of the kind only answers whether it would.
    static bool ImportsField(unsigned nId)
    {
        // A fresh, value-initialized record is made for each question and freed on return, so
        // probing never touches a real record.
        const auto pProbe = std::make_unique<TRec>();
        return TUtil::SetFieldText(nId, nullptr, pProbe.get());
    }

    static const char* FinishRecord(void* pRec)
    {
        // The requires-expression picks the adapter's FinishImportedRecord at compile time when it
        // has one. Kinds without it finish with no reason to refuse the row.
        if constexpr (requires(TRec* p) { TUtil::FinishImportedRecord(p); })
            return TUtil::FinishImportedRecord(static_cast<TRec*>(pRec));
        else
            return nullptr;
    }

    static constexpr TConvKind Row(int nFlag, const char* szAppName)
    {
        // The initializers must follow TConvKind's member order: flag, name, record size, then the
        // seven functions.
        return {nFlag,           szAppName,       sizeof(TRec),    &TUtil::GetFieldCount, &TUtil::GetFieldDef,
                &HasImage,       &GetRecordText,  &StoreFieldText, &ImportsField,         &FinishRecord};
    }
};

const TConvKind kConvKinds[] = {
    TKindGlue<OlAddrUtil, CommAddrRec, OlAddrItem>::Row(FLAG_ADDR, "Contacts"),
    TKindGlue<OlDateUtil, CommDateRec, OlDateItem>::Row(FLAG_DATE, "Calendar"),
    TKindGlue<OlTaskUtil, CommTaskRec, OlTaskItem>::Row(FLAG_TASK, "Tasks"),
    TKindGlue<OlNoteUtil, CommNoteRec, OlNoteItem>::Row(FLAG_NOTE, "Notes"),
};

}  // namespace

const TConvKind* FindConvKind(int nFlag)
{
    for (const TConvKind& kind : kConvKinds) {
        if (kind.nFlag == nFlag)
            return &kind;
    }
    return nullptr;
}

std::string ExportOnlyFieldsNote(const TConvKind& kind)
{
    std::vector<std::string> names;
    for (int nPos = 1; nPos <= kind.GetFieldCount(); ++nPos) {
        const CsvFieldEntry* pField = kind.GetFieldDef(static_cast<unsigned>(nPos));
        // A field is listed only when it is present, does not satisfy PlacesNothing, and is not
        // stored by the import.
        if (pField != nullptr && !PlacesNothing(pField) && !kind.ImportsField(static_cast<unsigned>(pField->nId)))
            names.emplace_back(pField->szName);
    }
    if (names.empty())
        return {};
    std::string list = names.front();
    for (std::size_t i = 1; i < names.size(); ++i)
        list += (i + 1 == names.size() ? " and " : ", ") + names[i];
    // The verb and pronoun follow the count: "is ... it" for one name, "are ... them" for more.
    return list + (names.size() == 1 ? " is exported only: Outlook sets it itself."
                                     : " are exported only: Outlook sets them itself.");
}
