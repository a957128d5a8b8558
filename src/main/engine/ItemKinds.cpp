/*
 * Maps each AppFlag code to where its items live in Outlook and which property names them, from a
 * fixed table of contacts, calendar entries, tasks and notes. The caption is read into a fixed
 * buffer that starts empty.
 */
#include "main/engine/ItemKinds.h"

#include "common/misc/DispCmd.h"
#include "main/engine/Apputil.h"

namespace {

constexpr TItemKind kItemKinds[] = {
    {FLAG_ADDR, 2, 10, OLESTR("FullName"), "contacts"},
    {FLAG_DATE, 1, 9, OLESTR("Subject"), "calendar entries"},
    {FLAG_TASK, 3, 13, OLESTR("Subject"), "tasks"},
    {FLAG_NOTE, 5, 12, OLESTR("Subject"), "notes"},
};

constexpr int kCaptionSize = 255;

}  // namespace

const TItemKind* FindItemKind(int nFlag)
{
    for (const TItemKind& kind : kItemKinds) {
        if (kind.nFlag == nFlag)
            return &kind;
    }
    return nullptr;
}

std::string ItemCaption(CDispCmd& item, const TItemKind& kind)
{
    // One byte more than passed to GetString leaves room for the terminator.
    char szCaption[kCaptionSize + 1] = "";
    item.GetString(kind.szCaption, szCaption, kCaptionSize);
    return szCaption;
}
