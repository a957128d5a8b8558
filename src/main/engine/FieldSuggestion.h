// The field a mistyped title or field name probably means ("Emial 1" for Email 1), so that a
// column or name that names nothing can say so instead of being dropped in silence.
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct TConvKind;

// The name of the kind's field whose own name or title other programs give it is nearest the
// text, compared as TitleKey compares titles: one letter wrong, missing, added or two
// swapped; two in a text of more than eight letters. None when nothing is that near, or two
// fields are equally near.
std::optional<std::string> NearestFieldName(const TConvKind& kind, std::string_view text);
