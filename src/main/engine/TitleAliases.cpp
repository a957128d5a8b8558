/*
 * Lists the title languages in a fixed order, each with its exporters' day order and its alias
 * table, and joins all their aliases into one list in that same order.
 */
#include "main/engine/TitleAliases.h"

#include "main/engine/titles/TitleTables.h"

#include <vector>

using enum TLanguageDayOrder;

std::span<const TTitleLanguage> TitleLanguages()
{
    // English exporters are taken as American ones. Japanese, Chinese, Korean and Swedish
    // exporters write the year first.
    static const TTitleLanguage kLanguages[] = {
        {"en", MonthFirst, titles::EnglishTitles()},
        {"de", DayFirst, titles::GermanTitles()},
        {"fr", DayFirst, titles::FrenchTitles()},
        {"es", DayFirst, titles::SpanishTitles()},
        {"ja", None, titles::JapaneseTitles()},
        {"zh-Hans", None, titles::SimplifiedChineseTitles()},
        {"zh-Hant", None, titles::TraditionalChineseTitles()},
        {"ko", None, titles::KoreanTitles()},
        {"it", DayFirst, titles::ItalianTitles()},
        {"nl", DayFirst, titles::DutchTitles()},
        {"pt", DayFirst, titles::PortugueseTitles()},
        {"pl", DayFirst, titles::PolishTitles()},
        {"ru", DayFirst, titles::RussianTitles()},
        {"sv", None, titles::SwedishTitles()},
    };
    // The static array outlives every call, so the span over it stays valid.
    return kLanguages;
}

std::span<const TTitleAlias> TitleAliases()
{
    // Built once on first use; the vector is never changed afterwards, so the span returned below
    // stays valid, and English rows come first.
    static const std::vector<TTitleAlias> kAll = [] {
        std::vector<TTitleAlias> all;
        for (const TTitleLanguage& language : TitleLanguages())
            all.insert(all.end(), language.aliases.begin(), language.aliases.end());
        return all;
    }();
    return kAll;
}
