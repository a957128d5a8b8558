/*
 * Exposes a constant table of three FLAG_ADDR titles, each meaning Title before the First Name
 * column and Job Title after it.
 */
#include "main/engine/PlacedTitles.h"

#include "main/engine/Apputil.h"

namespace {

constexpr TPlacedTitle kPlacedTitles[] = {
    {FLAG_ADDR, "Titre", "First Name", "Title", "Job Title"},
    {FLAG_ADDR, "Título", "First Name", "Title", "Job Title"},
    {FLAG_ADDR, "Titolo", "First Name", "Title", "Job Title"},
};

}  // namespace

std::span<const TPlacedTitle> PlacedTitles() { return kPlacedTitles; }
