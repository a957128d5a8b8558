// The Outlook EntryID a calendar, task or note record carries: read with its item, or given by
// an import row's Entry ID column, which then finds the item it names whatever else changed.
#pragma once

#include <cstddef>
#include <string_view>

// Long enough for the EntryIDs of local data files and of Exchange (some 140 characters); a
// longer one in a file is no EntryID of Outlook's.
inline constexpr std::size_t kCommEntryIdSize = 256;

// The record's EntryID, empty for a record type that has none.
template <typename Rec>
std::string_view CommEntryIdOf(const Rec& rec)
{
    if constexpr (requires { rec.szEntryID; })
        return std::string_view(rec.szEntryID);
    else
        return {};
}
