// Which language a row of column titles is written in, and so how its dates likely read.
#pragma once

#include "main/engine/ConvKind.h"
#include "main/engine/TitleAliases.h"

#include <string_view>
#include <vector>

// The day order of the language whose rows name the most of the titles of the kind. A
// field's own name counts as English: an English desktop mail client's export writes them.
// None when no language names a title or two languages name as many.
TLanguageDayOrder DayOrderOfTitles(const TConvKind& kind, const std::vector<std::string_view>& titles);
