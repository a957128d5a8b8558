// The column titles of one language each, gathered into TitleLanguages() by TitleAliases.cpp.
#pragma once

#include "main/engine/Apputil.h"
#include "main/engine/TitleAliases.h"

#include <span>

namespace titles {

// Each kind is the program's own FLAG_ value, so a row's kind is the same number the rest of the
// program uses for contacts, calendar items, tasks or notes.
constexpr int kContacts = FLAG_ADDR;
constexpr int kCalendar = FLAG_DATE;
constexpr int kTasks = FLAG_TASK;
constexpr int kNotes = FLAG_NOTE;

// Each function returns one language's whole table as a view over a constant array with static
// storage, so the view stays valid for the whole run.
std::span<const TTitleAlias> EnglishTitles();
std::span<const TTitleAlias> GermanTitles();
std::span<const TTitleAlias> FrenchTitles();
std::span<const TTitleAlias> SpanishTitles();
std::span<const TTitleAlias> JapaneseTitles();
std::span<const TTitleAlias> SimplifiedChineseTitles();
std::span<const TTitleAlias> TraditionalChineseTitles();
std::span<const TTitleAlias> KoreanTitles();
std::span<const TTitleAlias> ItalianTitles();
std::span<const TTitleAlias> DutchTitles();
std::span<const TTitleAlias> PortugueseTitles();
std::span<const TTitleAlias> PolishTitles();
std::span<const TTitleAlias> RussianTitles();
std::span<const TTitleAlias> SwedishTitles();

}  // namespace titles
