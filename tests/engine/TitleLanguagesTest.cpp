/*
 * Checks the title tables that the import matches column titles against. Each language's aliases
 * must name real fields of contacts, calendar and tasks, each language code must appear once with
 * the day order expected of it, and the combined alias table must hold exactly the rows of all the
 * languages. DayOrderOfTitles is then checked on title rows in one language, in mixed languages,
 * and in none, including ties.
 */
#include "main/engine/Apputil.h"
#include "main/engine/ConvKind.h"
#include "main/engine/TitleAliases.h"
#include "main/engine/TitleLanguage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Field definitions are numbered from 1 to GetFieldCount inclusive; the search is linear and
// compares names exactly.
bool HasField(int nFlag, const char* szName)
{
    const TConvKind& kind = *FindConvKind(nFlag);
    for (int nPos = 1; nPos <= kind.GetFieldCount(); ++nPos) {
        if (std::string(kind.GetFieldDef(static_cast<unsigned>(nPos))->szName) == szName)
            return true;
    }
    return false;
}

TEST(TitleLanguages, EveryLanguageNamesFieldsOfContactsCalendarAndTasks)
{
    for (const TTitleLanguage& language : TitleLanguages()) {
        SCOPED_TRACE(language.szCode);
        EXPECT_FALSE(language.aliases.empty());
        for (const int nFlag : {FLAG_ADDR, FLAG_DATE, FLAG_TASK}) {
            // An alias counts only if it belongs to this kind and names a field that the kind
            // really has.
            const auto namesAField = [nFlag](const TTitleAlias& alias) {
                return alias.nKindFlag == nFlag && HasField(nFlag, alias.szField);
            };
            EXPECT_TRUE(std::any_of(language.aliases.begin(), language.aliases.end(), namesAField)) << "kind " << nFlag;
        }
    }
}

TEST(TitleLanguages, HaveTheirCodesOnceAndTheDayOrderTheirExportersWrite)
{
    const struct {
        const char* szCode;
        TLanguageDayOrder nDayOrder;
    } expected[] = {
        {"en", TLanguageDayOrder::MonthFirst}, {"de", TLanguageDayOrder::DayFirst},
        {"fr", TLanguageDayOrder::DayFirst},   {"es", TLanguageDayOrder::DayFirst},
        {"ja", TLanguageDayOrder::None},       {"zh-Hans", TLanguageDayOrder::None},
        {"zh-Hant", TLanguageDayOrder::None},  {"ko", TLanguageDayOrder::None},
        {"it", TLanguageDayOrder::DayFirst},   {"nl", TLanguageDayOrder::DayFirst},
        {"pt", TLanguageDayOrder::DayFirst},   {"pl", TLanguageDayOrder::DayFirst},
        {"ru", TLanguageDayOrder::DayFirst},   {"sv", TLanguageDayOrder::None},
    };
    std::set<std::string> codes;
    for (const TTitleLanguage& language : TitleLanguages())
        EXPECT_TRUE(codes.insert(language.szCode).second) << language.szCode;
    for (const auto& e : expected) {
        const auto languages = TitleLanguages();
        const auto found = std::find_if(languages.begin(), languages.end(), [&e](const TTitleLanguage& language) {
            return std::string(language.szCode) == e.szCode;
        });
        ASSERT_NE(found, languages.end()) << e.szCode;
        EXPECT_EQ(found->nDayOrder, e.nDayOrder) << e.szCode;
    }
}

// Every row of every language must be found in the combined table. Since the totals must also
// match, the combined table holds no rows that belong to no language.
TEST(TitleAliases, HoldEveryRowOfEveryLanguage)
{
    std::size_t nRows = 0;
    for (const TTitleLanguage& language : TitleLanguages()) {
        nRows += language.aliases.size();
        for (const TTitleAlias& row : language.aliases) {
            const auto aliases = TitleAliases();
            EXPECT_TRUE(std::any_of(aliases.begin(), aliases.end(), [&row](const TTitleAlias& alias) {
                return alias.nKindFlag == row.nKindFlag && std::string(alias.szField) == row.szField &&
                       std::string(alias.szTitle) == row.szTitle;
            })) << language.szCode << ": " << row.szTitle;
        }
    }
    EXPECT_EQ(TitleAliases().size(), nRows);
}


// The language matching the most titles wins, and a tie gives None. English field names count too:
// four of them outweigh two German titles. The kind must match, so German contact titles decide
// nothing for tasks, and a single known title among unknown ones is enough to decide.
TEST(DayOrderOfTitles, IsThatOfTheLanguageNamingTheMostTitles)
{
    using enum TLanguageDayOrder;
    const struct {
        const char* szCase;
        int nFlag;
        std::vector<std::string_view> titles;
        TLanguageDayOrder nExpected;
    } cases[] = {
        {"German contacts", FLAG_ADDR, {"Anrede", "Vorname", "Nachname", "Firma", "Straße geschäftlich", "Pager"},
         DayFirst},
        {"German titles in capitals", FLAG_ADDR, {"VORNAME", "NACHNAME", "E-MAIL-ADRESSE"}, DayFirst},
        {"English titles", FLAG_ADDR, {"Surname", "Company", "E-mail Address", "Work Phone"}, MonthFirst},
        {"field names outnumbering German titles", FLAG_ADDR,
         {"Title", "First Name", "Middle Name", "Last Name", "Vorname", "Nachname"}, MonthFirst},
        {"Japanese contacts beside an English title", FLAG_ADDR, {"名", "姓", "会社名", "番地 (会社)", "E-mail"}, None},
        {"Italian calendar", FLAG_DATE, {"Oggetto", "Data inizio", "Ora inizio", "Data fine", "Luogo"}, DayFirst},
        {"Swedish contacts write the year first", FLAG_ADDR, {"Förnamn", "Efternamn", "E-postadress", "Pager"}, None},
        {"titles of another kind", FLAG_TASK, {"Vorname", "Nachname", "Firma"}, None},
        {"as many German as English", FLAG_ADDR, {"Vorname", "Nachname", "Surname", "Company"}, None},
        {"one German among unknown titles", FLAG_ADDR, {"Shoe Size", "Vorname", "Favourite Colour"}, DayFirst},
        {"nothing known", FLAG_ADDR, {"Shoe Size", "Favourite Colour"}, None},
        {"no titles", FLAG_ADDR, {}, None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DayOrderOfTitles(*FindConvKind(c.nFlag), c.titles), c.nExpected) << c.szCase;
}

}  // namespace
