// Titles a localised export gives two fields, told apart by their place in its title row: a
// French desktop mail client titles both the name prefix and the job title "Titre", the
// first before "Prénom", the second after "Service".
#pragma once

#include <span>

struct TPlacedTitle {
    int nKindFlag;
    const char* szTitle;
    const char* szAnchor;  // the field whose column tells the two apart
    const char* szBefore;  // the field the title names before the anchor's column
    const char* szAfter;   // and after it, or when the row has no such column
};

std::span<const TPlacedTitle> PlacedTitles();
