// Column presets: the columns other programs' CSV imports expect, in their order, with their
// titles and their date, time and flag forms, so that an export opens there without mapping.
// Their titles are ones the title tables know, so an export with a preset imports back here
// too; a typed column's type is a fixed text.
#pragma once

#include "common/outlook/FieldEntry.h"

#include <span>
#include <string_view>

struct TConvKind;

struct TPresetColumn {
    const char* szTitle;
    const char* szField;  // the field written, by its name in the kind's table; null for szFixed
    TColumnFormat nFormat = TColumnFormat::AsField;
    const char* szFixed = nullptr;  // the text a column writes in every row
};

struct TColumnPreset {
    const char* szName;     // as --preset takes it
    const char* szCaption;  // as page 2 lists it
    const char* szReads;    // what the other program reads besides the columns, for the notes
    int nKindFlag;          // FLAG_ADDR, FLAG_DATE, ...
    std::span<const TPresetColumn> columns;
};

std::span<const TColumnPreset> ColumnPresets();

// The preset of that name, in any case; null for none.
const TColumnPreset* FindColumnPreset(std::string_view name);

// A column of a preset as a list entry its caller owns and gives back with
// FreeCustomFieldEntry: the table row's copy when the column writes the field as it is under
// its own name, else a custom column. Null when the kind has no such field or memory runs out.
CsvFieldEntry* NewPresetColumnEntry(const TConvKind& kind, const TPresetColumn& column);
