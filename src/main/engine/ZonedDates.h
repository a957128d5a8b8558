// Times other programs write in a zone of their own: ISO 8601 with an offset, or in the zone
// a row names. The program keeps local times, the time Outlook shows.
#pragma once

#include "common/outlook/CsvDateRead.h"

#include <optional>
#include <string_view>

// Whether the read is a moment to move into local time: a time with an offset, or any time in
// a row that names its zone (an empty zone names none). A midnight is a day, as exporters
// write dates without a time, and stays as it is.
bool IsZonedTime(const TCsvDateRead& read, std::string_view zone);

// The read in local time; the read itself when it is no zoned time; nothing when the zone is
// not known here or the moment has no local time.
std::optional<TCsvDateRead> InLocalTime(const TCsvDateRead& read, std::string_view zone);
