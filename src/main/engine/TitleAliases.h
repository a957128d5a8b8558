// The column titles other programs write for our fields, one table per language: mail
// clients' and address books' exports, web mail, calendar programs and spreadsheet contact
// lists. A field's own name needs no row, nor does a spelling that differs from another row
// only in case, spaces, punctuation or accents (see TitleKey); no title has two rows in one
// kind, even in two languages, so a title names one field whichever language wrote it.
#pragma once

#include <span>

struct TTitleAlias {
    int nKindFlag;         // FLAG_ADDR, FLAG_DATE, FLAG_TASK or FLAG_NOTE
    const char* szField;   // the field's name in the kind's table
    const char* szTitle;   // a title that names it
};

// How the exporters of a language write a date with the day and month as numbers. Where
// they write the year first (2025/5/14) there is nothing to choose: None.
enum class TLanguageDayOrder { MonthFirst, DayFirst, None };

struct TTitleLanguage {
    const char* szCode;  // BCP 47: "en", "de", "zh-Hans" ...
    TLanguageDayOrder nDayOrder;
    std::span<const TTitleAlias> aliases;
};

std::span<const TTitleLanguage> TitleLanguages();

// The rows of every language. A row naming a field the kind's table lacks counts for nothing
// until the table has that field.
std::span<const TTitleAlias> TitleAliases();
