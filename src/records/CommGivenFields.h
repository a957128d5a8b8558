// Which fields an import's row gave its record: bit n for field n of the kind's CSV field
// table (1 to 63). A record read from Outlook gives every field. A field the row did not give
// (no column, or a blank value) neither counts in the duplicate test nor changes the item:
// a file that leaves a field out keeps what Outlook holds.
#pragma once

#include "platform/WinCompat.h"

#include <cstdint>

using CommGivenFields = std::uint64_t;

inline constexpr CommGivenFields kCommAllGiven = ~CommGivenFields{0};

constexpr CommGivenFields CommGivenBit(LONG nFieldId)
{
    return nFieldId > 0 && nFieldId < 64 ? CommGivenFields{1} << nFieldId : 0;
}

constexpr bool CommIsGiven(CommGivenFields given, LONG nFieldId) { return (given & CommGivenBit(nFieldId)) != 0; }
