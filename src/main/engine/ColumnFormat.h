// The forms other programs' imports read that differ from the program's own field texts
// (MM/DD/YYYY, HH:MM:SS, 1 and 0, the sensitivity code, categories joined by ", "): what a
// column preset asks an export to write.
#pragma once

#include "common/outlook/FieldEntry.h"

#include <string>
#include <string_view>

// The text the column writes for a field text. A text not in the form the format expects
// (an empty date, a damaged value) is written as it is, but for the date parts, which are
// left empty: a part of something else is no part of a date.
std::string FormatColumnText(TColumnFormat nFormat, std::string_view fieldText);
