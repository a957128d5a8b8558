#include "main/engine/TitleAliases.h"

#include "main/engine/titles/TitleTables.h"

#include <vector>

using enum TLanguageDayOrder;

std::span<const TTitleLanguage> TitleLanguages()
{
    // English exporters are taken as American ones.
    static const TTitleLanguage kLanguages[] = {
        {"en", MonthFirst, titles::EnglishTitles()},
        {"de", DayFirst, titles::GermanTitles()},
        {"fr", DayFirst, titles::FrenchTitles()},
        {"es", DayFirst, titles::SpanishTitles()},
    };
    return kLanguages;
}

std::span<const TTitleAlias> TitleAliases()
{
    static const std::vector<TTitleAlias> kAll = [] {
        std::vector<TTitleAlias> all;
        for (const TTitleLanguage& language : TitleLanguages())
            all.insert(all.end(), language.aliases.begin(), language.aliases.end());
        return all;
    }();
    return kAll;
}
