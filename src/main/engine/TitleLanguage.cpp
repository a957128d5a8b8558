/*
 * Guesses which language wrote a title row by counting, per language, how many of its titles that
 * language's alias rows for the kind name, counting a field's own name as English. It returns the
 * day order of the single leading language, or None on no match or a tie.
 */
#include "main/engine/TitleLanguage.h"

#include "main/engine/TitleText.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <unordered_map>

namespace {

constexpr std::string_view kFieldNameLanguage = "en";

// Per title key of the kind, the index in TitleLanguages() of the language that writes it.
std::unordered_map<std::string, std::size_t> LanguageByKey(const TConvKind& kind)
{
    const std::span<const TTitleLanguage> languages = TitleLanguages();
    std::unordered_map<std::string, std::size_t> byKey;
    // emplace keeps the first entry, so a key two languages share counts for the one earlier in
    // TitleLanguages().
    for (std::size_t nLanguage = 0; nLanguage < languages.size(); ++nLanguage) {
        for (const TTitleAlias& alias : languages[nLanguage].aliases) {
            if (alias.nKindFlag == kind.nFlag)
                byKey.emplace(TitleKey(alias.szTitle), nLanguage);
        }
    }
    const auto english = std::find_if(languages.begin(), languages.end(), [](const TTitleLanguage& language) {
        // Comparing the code with a string_view compares text, not pointers.
        return language.szCode == kFieldNameLanguage;
    });
    if (english != languages.end()) {
        const auto nEnglish = static_cast<std::size_t>(english - languages.begin());
        // Field names are added after the aliases, so an alias with the same key keeps its own
        // language; positions run from 1, and positions without a definition are skipped.
        for (int nPos = 1; nPos <= kind.GetFieldCount(); ++nPos) {
            if (const CsvFieldEntry* pField = kind.GetFieldDef(static_cast<unsigned>(nPos)))
                byKey.emplace(TitleKey(pField->szName), nEnglish);
        }
    }
    return byKey;
}

}  // namespace

TLanguageDayOrder DayOrderOfTitles(const TConvKind& kind, const std::vector<std::string_view>& titles)
{
    const std::span<const TTitleLanguage> languages = TitleLanguages();
    const std::unordered_map<std::string, std::size_t> languageByKey = LanguageByKey(kind);
    std::vector<int> counts(languages.size(), 0);
    for (const std::string_view title : titles) {
        if (const auto found = languageByKey.find(TitleKey(title)); found != languageByKey.end())
            ++counts[found->second];
    }
    const auto best = std::max_element(counts.begin(), counts.end());
    // Four German titles and one English give DayFirst; three German and three French tie and give
    // None; an empty row leaves every count 0 and gives None.
    if (best == counts.end() || *best == 0 || std::count(counts.begin(), counts.end(), *best) > 1)
        return TLanguageDayOrder::None;
    return languages[static_cast<std::size_t>(best - counts.begin())].nDayOrder;
}
