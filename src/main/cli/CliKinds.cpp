/*
 * Holds the table of data kinds and the lookups over it. Each row pairs a command-line name with
 * its AppFlag code, the record page's words for an empty choice and a caption function. Every
 * caption function comes from one template, set up with a record manager, its record type and the
 * field ids to join. The lookups scan the small table in order: by name without regard to case, by
 * flag, or all names joined for messages and help.
 */
#include "main/cli/CliKinds.h"

#include "main/cli/CliText.h"
#include "main/engine/Apputil.h"
#include "records/CommAddrMgr.h"
#include "records/CommDateMgr.h"
#include "records/CommNoteMgr.h"
#include "records/CommTaskMgr.h"

#include <initializer_list>
#include <iterator>

namespace {

// Longest caption a dry-run line shows.
constexpr std::size_t kCaptionBytes = 60;
// Display texts of record fields are cut to this buffer, as on the record page.
constexpr int kFieldTextSize = 1024;

// Joins the display texts of the field ids in order, with single spaces between them. It skips any
// id that has no field definition and any empty text, then puts the result on one line of at most
// kCaptionBytes. For contacts, texts "Ann" for id 1 and "Lee" for id 3 give "Ann Lee"; if the
// first text is empty, the caption is just "Lee".
template <class TMgr, class TRec, LONG... nIds>
std::string RecordCaption(const void* pRec)
{
    std::string caption;
    for (const LONG nId : {nIds...}) {
        CommFieldDef def{};
        // Starts empty on each pass; the check below skips a field that yields no text.
        char szText[kFieldTextSize] = "";
        if (!TMgr::GetFieldDef(nId, &def))
            continue;
        // The cast takes pRec to be a record of this row's kind; the caller has to pass the
        // matching record.
        TMgr::GetFieldText(static_cast<const TRec*>(pRec), &def, szText, sizeof szText);
        if (szText[0] == '\0')
            continue;
        if (!caption.empty())
            caption += ' ';
        caption += szText;
    }
    return OneLine(caption, kCaptionBytes);
}

// The record manager ids of the columns the record pages show first.
const TCliKind kCliKinds[] = {
    {"contacts", FLAG_ADDR, "No contact record is selected. Please select the records you want to convert.",
     &RecordCaption<CommAddrMgr, CommAddrRec, 1, 3>},
    {"calendar", FLAG_DATE, "No calendar record is selected. Please select the records you want to convert.",
     &RecordCaption<CommDateMgr, CommDateRec, 1>},
    {"tasks", FLAG_TASK, "No task record is selected. Please select the records you want to convert.",
     &RecordCaption<CommTaskMgr, CommTaskRec, 0>},
    {"notes", FLAG_NOTE, "No note record is selected. Please select the records you want to convert.",
     &RecordCaption<CommNoteMgr, CommNoteRec, 3>},
};

}  // namespace

std::span<const TCliKind> CliKinds() { return kCliKinds; }

const TCliKind* FindCliKind(std::string_view name)
{
    for (const TCliKind& kind : kCliKinds) {
        // Returns a pointer into the static table, which stays valid for the whole run.
        if (EqualsIgnoringCase(kind.szName, name))
            return &kind;
    }
    return nullptr;
}

std::string_view CliKindName(int nFlag)
{
    for (const TCliKind& kind : kCliKinds) {
        if (kind.nFlag == nFlag)
            return kind.szName;
    }
    return {};
}

std::string CliKindNames()
{
    std::string names;
    const std::size_t nCount = std::size(kCliKinds);
    for (std::size_t nKind = 0; nKind < nCount; ++nKind) {
        // With four kinds, the second and third names get ", " before them and the last gets " or
        // ", so none gets "or" with a comma.
        if (nKind > 0)
            names += nKind + 1 == nCount ? " or " : ", ";
        names += kCliKinds[nKind].szName;
    }
    return names;
}
