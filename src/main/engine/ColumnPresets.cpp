/*
 * Holds three fixed presets, each a list of columns in the order another program's import expects,
 * and turns a preset column into a field-list entry for the export. A column either names a field
 * of the kind's table, optionally with a format, or has no field and writes a fixed text; the
 * typed columns get their type this way. FindColumnPreset matches names regardless of letter case.
 * NewPresetColumnEntry looks the field up by name in the given kind, copying the table row when
 * the column keeps the row's own title and form, and building a custom column otherwise.
 */
#include "main/engine/ColumnPresets.h"

#include "common/outlook/CsvValueParse.h"
#include "main/engine/Apputil.h"
#include "main/engine/ConvKind.h"

#include <cstring>
#include <string>

namespace {

using F = TColumnFormat;

// A typed column's type: the title the exporter gives it, and the type it always holds.
constexpr TPresetColumn Type(const char* szTitle, const char* szType) { return {szTitle, nullptr, F::AsField, szType}; }

// clang-format off
// A web address book's CSV import reads its own export's columns: typed pairs for phones,
// e-mail addresses, addresses, web sites and events, dates as YYYY-MM-DD, groups joined by
// " ::: ". The e-mail type says nothing Outlook knows, so it is the neutral one.
constexpr TPresetColumn kWebAddressBook[] = {
    {"Name", "Full Name"},
    {"Given Name", "First Name"},
    {"Additional Name", "Middle Name"},
    {"Family Name", "Last Name"},
    {"Name Prefix", "Title"},
    {"Name Suffix", "Suffix"},
    {"Initials", "Initials"},
    {"Nickname", "Nick Name"},
    {"Birthday", "Birthday", F::IsoDate},
    {"Gender", "Gender"},
    {"Occupation", "Profession"},
    {"Hobby", "Hobbies"},
    {"Notes", "Notes"},
    {"Language", "Language"},
    {"Group Membership", "Category", F::GroupList},
    Type("E-mail 1 - Type", "Other"), {"E-mail 1 - Value", "Email 1"},
    Type("E-mail 2 - Type", "Other"), {"E-mail 2 - Value", "Email 2"},
    Type("E-mail 3 - Type", "Other"), {"E-mail 3 - Value", "Email 3"},
    Type("Phone 1 - Type", "Mobile"), {"Phone 1 - Value", "Mobile Phone"},
    Type("Phone 2 - Type", "Work"), {"Phone 2 - Value", "Business Phone"},
    Type("Phone 3 - Type", "Work"), {"Phone 3 - Value", "Business Phone 2"},
    Type("Phone 4 - Type", "Home"), {"Phone 4 - Value", "Home Phone"},
    Type("Phone 5 - Type", "Home"), {"Phone 5 - Value", "Home Phone 2"},
    Type("Phone 6 - Type", "Work Fax"), {"Phone 6 - Value", "Business Fax"},
    Type("Phone 7 - Type", "Home Fax"), {"Phone 7 - Value", "Home Fax"},
    Type("Phone 8 - Type", "Pager"), {"Phone 8 - Value", "Pager"},
    Type("Phone 9 - Type", "Main"), {"Phone 9 - Value", "Phone Number"},
    Type("Phone 10 - Type", "Other"), {"Phone 10 - Value", "Other Phone"},
    Type("Address 1 - Type", "Work"),
    {"Address 1 - Street", "Business Street"}, {"Address 1 - City", "Business City"},
    {"Address 1 - PO Box", "Business P/O Box"}, {"Address 1 - Region", "Business State"},
    {"Address 1 - Postal Code", "Business Postal"}, {"Address 1 - Country", "Business Country"},
    Type("Address 2 - Type", "Home"),
    {"Address 2 - Street", "Home Street"}, {"Address 2 - City", "Home City"},
    {"Address 2 - PO Box", "Home P/O Box"}, {"Address 2 - Region", "Home State"},
    {"Address 2 - Postal Code", "Home Postal"}, {"Address 2 - Country", "Home Country"},
    Type("Address 3 - Type", "Other"),
    {"Address 3 - Street", "Other Street"}, {"Address 3 - City", "Other City"},
    {"Address 3 - PO Box", "Other P/O Box"}, {"Address 3 - Region", "Other State"},
    {"Address 3 - Postal Code", "Other Postal"}, {"Address 3 - Country", "Other Country"},
    {"Organization 1 - Name", "Company Name"},
    {"Organization 1 - Title", "Job Title"},
    {"Organization 1 - Department", "Department"},
    {"Organization 1 - Location", "Office Location"},
    Type("Website 1 - Type", "Work"), {"Website 1 - Value", "Business Home Page"},
    Type("Website 2 - Type", "Home Page"), {"Website 2 - Value", "Home Page"},
    Type("Website 3 - Type", "Other"), {"Website 3 - Value", "Web"},
    Type("Event 1 - Type", "Anniversary"), {"Event 1 - Value", "Anniversary", F::IsoDate},
};

// A desktop mail client's address book reads its own export's columns, the birthday as
// three numbers.
constexpr TPresetColumn kDesktopMailClient[] = {
    {"First Name", "First Name"},
    {"Last Name", "Last Name"},
    {"Display Name", "Full Name"},
    {"Nickname", "Nick Name"},
    {"Primary Email", "Email 1"},
    {"Secondary Email", "Email 2"},
    {"Screen Name", "IM Address"},
    {"Work Phone", "Business Phone"},
    {"Home Phone", "Home Phone"},
    {"Fax Number", "Business Fax"},
    {"Pager Number", "Pager"},
    {"Mobile Number", "Mobile Phone"},
    {"Home Address", "Home Street"},
    {"Home City", "Home City"},
    {"Home State", "Home State"},
    {"Home ZipCode", "Home Postal"},
    {"Home Country", "Home Country"},
    {"Work Address", "Business Street"},
    {"Work City", "Business City"},
    {"Work State", "Business State"},
    {"Work ZipCode", "Business Postal"},
    {"Work Country", "Business Country"},
    {"Job Title", "Job Title"},
    {"Department", "Department"},
    {"Organization", "Company Name"},
    {"Web Page 1", "Business Home Page"},
    {"Web Page 2", "Home Page"},
    {"Birth Year", "Birthday", F::Year},
    {"Birth Month", "Birthday", F::Month},
    {"Birth Day", "Birthday", F::Day},
    {"Custom 1", "User 1"},
    {"Custom 2", "User 2"},
    {"Custom 3", "User 3"},
    {"Custom 4", "User 4"},
    {"Notes", "Notes"},
};

// A web calendar's CSV import: dates MM/DD/YYYY, times on the 12-hour clock, flags as True
// and False.
constexpr TPresetColumn kWebCalendar[] = {
    {"Subject", "Subject"},
    {"Start Date", "Start Date"},
    {"Start Time", "Start Time", F::Time12Hour},
    {"End Date", "End Date"},
    {"End Time", "End Time", F::Time12Hour},
    {"All Day Event", "All Day Event", F::TrueFalse},
    {"Description", "Note"},
    {"Location", "Location"},
    {"Private", "Sensitivity", F::PrivateFlag},
};
// clang-format on

constexpr const char* kTitleCommaQuote = "a title row, commas between the values and double quotes around them";

// Each preset names the AppFlag kind its columns belong to. Its szField names resolve only in that
// kind's field table.
constexpr TColumnPreset kPresets[] = {
    {"web-address-book", "Web address book (Google Contacts CSV)", kTitleCommaQuote, FLAG_ADDR, kWebAddressBook},
    {"desktop-mail-client", "Desktop mail client (Thunderbird address book CSV)", kTitleCommaQuote, FLAG_ADDR,
     kDesktopMailClient},
    {"web-calendar", "Web calendar (Google Calendar CSV)", kTitleCommaQuote, FLAG_DATE, kWebCalendar},
};

const CsvFieldEntry* FieldNamed(const TConvKind& kind, const char* szName)
{
    const int nCount = kind.GetFieldCount();
    // Table positions are 1-based, up to and including the count.
    for (int nPos = 1; nPos <= nCount; ++nPos) {
        const CsvFieldEntry* pRow = kind.GetFieldDef(static_cast<unsigned>(nPos));
        // The name must match exactly, letter case included. Positions the table answers with null
        // are skipped.
        if (pRow != nullptr && std::strcmp(pRow->szName, szName) == 0)
            return pRow;
    }
    // A name missing from the kind's table gives null, which NewPresetColumnEntry passes on to its
    // caller.
    return nullptr;
}

}  // namespace

// The span covers the whole array, in the order declared.
std::span<const TColumnPreset> ColumnPresets() { return kPresets; }

const TColumnPreset* FindColumnPreset(std::string_view name)
{
    for (const TColumnPreset& preset : kPresets) {
        // Both sides pass through LowerLatinText before comparing, so the name's letter case does
        // not matter. The first match in array order wins.
        if (LowerLatinText(preset.szName) == LowerLatinText(name))
            return &preset;
    }
    return nullptr;
}

CsvFieldEntry* NewPresetColumnEntry(const TConvKind& kind, const TPresetColumn& column)
{
    // A column without a field writes its fixed text in every row, or an empty text when it has
    // none. The kind is not consulted.
    if (column.szField == nullptr)
        return NewFixedTextEntry(column.szTitle, column.szFixed != nullptr ? column.szFixed : "");
    const CsvFieldEntry* pRow = FieldNamed(kind, column.szField);
    if (pRow == nullptr)
        return nullptr;
    // Only an unformatted column whose title equals the field's own name reuses the table row, for
    // example {"Notes", "Notes"}. A column like {"Name", "Full Name"}, or any formatted column,
    // becomes a custom column.
    if (column.nFormat == TColumnFormat::AsField && std::strcmp(column.szTitle, pRow->szName) == 0)
        return CopyFieldEntry(pRow);
    // The custom column carries the preset's title and format together with the field's id. For
    // example, "Birth Year" takes Birthday's id with the Year format.
    return NewFieldCopyEntry(column.szTitle, pRow->nId, column.nFormat);
}
