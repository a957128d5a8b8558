// The Outlook calendar adapter: loads the appointments of the default Calendar folder into
// calendar records with their item images, gives the CSV text of any field of an image,
// stores CSV text into a record, and saves a record into Outlook as a new appointment or
// over the one it matches, then refreshes the stored record it wrote over. What the record
// does not give keeps the item's value.
#pragma once

#include "common/outlook/OlDateItem.h"
#include "common/outlook/OlItemAdapter.h"
#include "records/CommDateMgr.h"

// Field ids 1 to 30; StoreFieldText imports the texts Location, Subject, Category and Note,
// the start's and end's day and time of day, all-day, the reminder (flag, minutes, sound),
// busy status, importance, sensitivity and whether responses are asked for.
class OlDateUtil : public OlItemAdapter<OlDateUtil, OlKind::Calendar, OlDateItem, CommDateRec, CommDateMgr> {
public:
    std::unique_ptr<CDispCmd>& m_pDateRootFolder{m_pRootFolder};

    // The CSV text of field nId, as the base gives it, but for an all-day item's end: its End
    // Date is its last day (web calendars read it so), not the midnight after it, and its End
    // Time is empty.
    static const char* GetFieldText(const OlDateItem* pItem, unsigned nId);

    // Once a row is stored: an entry whose row gives no end ends on its start day, for the
    // duplicate test, which compares the end's day. The reason the row cannot be imported (it
    // ends before it starts), else null.
    static const char* FinishImportedRecord(CommDateRec* pRec);
};

// Compiled once, in the adapter's own file, where the kind's hooks are.
extern template class OlItemAdapter<OlDateUtil, OlKind::Calendar, OlDateItem, CommDateRec, CommDateMgr>;
