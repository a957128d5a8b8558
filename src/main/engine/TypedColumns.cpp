/*
 * Recognises numbered typed column groups such as "Phone 1 - Type" / "Phone 1 - Value" or "Address
 * 2 - City", a group membership column, and dates split into year, month and day columns, and
 * places their cells into a kind's fields. FindTypedColumns reads the title row once into groups
 * sorted by their first column. TTypedPlacer drops groups and dates that touch a column placed by
 * hand, then per record picks each value's field from its type's table, falling back to spares and
 * skipping fields already taken. Values with no free field and types not recognised are counted in
 * the report, which keeps the first of each.
 */
#include "main/engine/TypedColumns.h"

#include "common/misc/CxFile.h"
#include "common/outlook/FieldEntry.h"
#include "main/engine/ConvKind.h"
#include "main/engine/CsvImport.h"
#include "main/engine/TitleText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <map>
#include <optional>

namespace {

// A cell may hold several values joined by this separator; each is placed on its own.
constexpr std::string_view kValueSeparator = " ::: ";
// Web address books mark the primary value's type, and their own system groups, with it.
constexpr std::string_view kSystemMark = "* ";

struct GroupKindRow {
    TTypedGroupKind nKind;
    std::string_view key;  // TitleKey of the group's name
    // TitleKeys of the parts; the first is the value.
    std::vector<std::string_view> parts;
};

// For Address the parts are in AddressPart order, which also indexes kAddressFieldEnds, so the
// three must be reordered together.
const std::array<GroupKindRow, 5>& GroupKinds()
{
    static const std::array<GroupKindRow, 5> kRows = {{
        {TTypedGroupKind::Phone, "phone", {"value"}},
        {TTypedGroupKind::Email, "email", {"value"}},
        {TTypedGroupKind::Address, "address",
         {"formatted", "street", "city", "pobox", "region", "postalcode", "country", "extendedaddress"}},
        {TTypedGroupKind::Website, "website", {"value"}},
        {TTypedGroupKind::Event, "event", {"value"}},
    }};
    return kRows;
}

// A part titled either way makes the column the group's type column.
constexpr std::array<std::string_view, 2> kTypeParts = {"type", "label"};

// Address parts by index, as their fields end; the formatted address and the extended
// address go to the street.
enum AddressPart { kFormatted, kStreet, kCity, kPoBox, kRegion, kPostal, kCountry, kExtended };
// A field's name is the slot plus a space plus the end, e.g. "Home" and "City" give "Home City".
constexpr std::array<std::string_view, 8> kAddressFieldEnds = {"Street", "Street", "City", "P/O Box",
                                                              "State",  "Postal", "Country", "Street"};

// A type and the fields it fills, the second when the first is taken; the last row of each
// kind's table, with an empty type, is where an unknown type goes.
struct TypeRow {
    std::string_view type;  // TitleKey of the type
    std::vector<const char*> fields;
};

const std::vector<TypeRow>& PhoneTypes()
{
    // A type with two fields takes the second once the first is taken: a second "work" phone goes
    // to Business Phone 2. RowOfType relies on the empty-type row being last.
    static const std::vector<TypeRow> kRows = {
        {"mobile", {"Mobile Phone"}},           {"cell", {"Mobile Phone"}},
        {"workmobile", {"Mobile Phone"}},        {"iphone", {"Mobile Phone"}},
        {"work", {"Business Phone", "Business Phone 2"}}, {"business", {"Business Phone", "Business Phone 2"}},
        {"office", {"Business Phone", "Business Phone 2"}}, {"home", {"Home Phone", "Home Phone 2"}},
        {"workfax", {"Business Fax"}},           {"businessfax", {"Business Fax"}},
        {"homefax", {"Home Fax"}},               {"fax", {"Business Fax", "Home Fax"}},
        {"otherfax", {"Business Fax", "Home Fax"}}, {"pager", {"Pager"}},
        {"workpager", {"Pager"}},                {"main", {"Phone Number"}},
        {"primary", {"Phone Number"}},           {"companymain", {"Company Phone"}},
        {"car", {"Car Phone"}},                  {"assistant", {"Assistant Phone"}},
        {"callback", {"Callback Phone"}},        {"radio", {"Radio Phone"}},
        {"isdn", {"ISDN Number"}},               {"other", {"Other Phone"}},
        {"", {"Other Phone"}},
    };
    return kRows;
}

const std::vector<TypeRow>& AddressTypes()
{
    static const std::vector<TypeRow> kRows = {
        {"work", {"Business"}}, {"business", {"Business"}}, {"office", {"Business"}},
        {"home", {"Home"}},     {"other", {"Other"}},       {"", {"Other"}},
    };
    return kRows;
}

const std::vector<TypeRow>& WebsiteTypes()
{
    static const std::vector<TypeRow> kRows = {
        {"work", {"Business Home Page"}}, {"business", {"Business Home Page"}}, {"company", {"Business Home Page"}},
        {"home", {"Home Page"}},          {"homepage", {"Home Page"}},           {"personal", {"Home Page"}},
        {"blog", {"Home Page"}},          {"profile", {"Web"}},                  {"other", {"Web"}},
        {"ftp", {"FTP Site"}},            {"", {"Web"}},
    };
    return kRows;
}

const std::vector<TypeRow>& EventTypes()
{
    // An unknown event type has no fields, and events have no spares, so such a value is always
    // left over.
    static const std::vector<TypeRow> kRows = {
        {"anniversary", {"Anniversary"}},
        {"birthday", {"Birthday"}},
        {"", {}},
    };
    return kRows;
}

// Email reads the phone table only to decide whether its type is known; its fields come from
// kEmailFields.
const std::vector<TypeRow>& TypesOf(TTypedGroupKind nKind)
{
    switch (nKind) {
    case TTypedGroupKind::Address:
        return AddressTypes();
    case TTypedGroupKind::Website:
        return WebsiteTypes();
    case TTypedGroupKind::Event:
        return EventTypes();
    case TTypedGroupKind::Phone:
    case TTypedGroupKind::Email:
        break;
    }
    return PhoneTypes();
}

// Where a second value of a kind goes when its type's fields are taken.
std::vector<const char*> Spares(TTypedGroupKind nKind)
{
    switch (nKind) {
    case TTypedGroupKind::Phone:
        return {"Other Phone"};
    case TTypedGroupKind::Address:
        return {"Other"};
    case TTypedGroupKind::Website:
        return {"Web", "Home Page", "Business Home Page"};
    case TTypedGroupKind::Email:
    case TTypedGroupKind::Event:
        break;
    }
    return {};
}

// Email values fill these in order whatever their type.
constexpr std::array<const char*, 3> kEmailFields = {"Email 1", "Email 2", "Email 3"};

// The TitleKeys of a split date's year, month and day columns, and its field.
struct SplitDateRow {
    std::array<std::string_view, 3> keys;
    const char* szField;
};
// A date is placed only when all three of its columns are found.
constexpr std::array<SplitDateRow, 2> kSplitDates = {{
    {{"birthyear", "birthmonth", "birthday"}, "Birthday"},
    {{"anniversaryyear", "anniversarymonth", "anniversaryday"}, "Anniversary"},
}};

std::string_view Trim(std::string_view text)
{
    // Only spaces and tabs are trimmed.
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

std::vector<std::string_view> SplitValues(std::string_view cell)
{
    std::vector<std::string_view> values;
    // "a ::: ::: b" gives {"a", "b"}: empty values are dropped, and a cell without the separator
    // gives one value.
    for (;;) {
        const std::size_t nAt = cell.find(kValueSeparator);
        const std::string_view value = Trim(cell.substr(0, nAt));
        if (!value.empty())
            values.push_back(value);
        if (nAt == std::string_view::npos)
            return values;
        cell.remove_prefix(nAt + kValueSeparator.size());
    }
}

std::string_view WithoutSystemMark(std::string_view text)
{
    text = Trim(text);
    // Trimmed first, so leading blanks do not hide the mark.
    if (text.starts_with(kSystemMark))
        text.remove_prefix(kSystemMark.size());
    return text;
}

// nPart stays -1 for a type column.
struct ParsedTitle {
    const GroupKindRow* pKind = nullptr;
    int nNumber = 0;
    bool bType = false;
    int nPart = -1;
};

// "Phone 2 - Type", "E-mail 1 - Value", "Address 1 - Postal Code".
std::optional<ParsedTitle> ParseTitle(std::string_view title)
{
    // "Phone 2 - Type" splits into "Phone 2" and "Type", then into name "Phone" and number "2";
    // the name and part are compared as TitleKeys, so "E-mail" matches "email".
    const std::size_t nDash = title.find(" - ");
    if (nDash == std::string_view::npos)
        return std::nullopt;
    const std::string_view left = Trim(title.substr(0, nDash));
    const std::size_t nSpace = left.rfind(' ');
    if (nSpace == std::string_view::npos)
        return std::nullopt;
    ParsedTitle parsed;
    const std::string_view number = left.substr(nSpace + 1);
    // The number must take the whole word after the last space, so "Phone x - Type" is not a group
    // title.
    const auto [pEnd, error] = std::from_chars(number.data(), number.data() + number.size(), parsed.nNumber);
    if (error != std::errc() || pEnd != number.data() + number.size())
        return std::nullopt;
    const std::string nameKey = TitleKey(left.substr(0, nSpace));
    const std::string partKey = TitleKey(title.substr(nDash + 3));
    for (const GroupKindRow& row : GroupKinds()) {
        if (row.key != nameKey)
            continue;
        parsed.pKind = &row;
        parsed.bType = std::find(kTypeParts.begin(), kTypeParts.end(), partKey) != kTypeParts.end();
        const auto part = std::find(row.parts.begin(), row.parts.end(), partKey);
        if (part != row.parts.end())
            parsed.nPart = static_cast<int>(part - row.parts.begin());
        // An unknown part such as "Phone 1 - Extension" rejects the whole title.
        if (!parsed.bType && parsed.nPart < 0)
            return std::nullopt;
        return parsed;
    }
    return std::nullopt;
}

// "* Mobile" matches "mobile" once the mark is removed. An empty type goes to the fallback row but
// counts as known; a non-empty unmatched type goes there with bKnown false.
const TypeRow& RowOfType(TTypedGroupKind nKind, std::string_view type, bool& bKnown)
{
    const std::vector<TypeRow>& rows = TypesOf(nKind);
    const std::string key = TitleKey(WithoutSystemMark(type));
    for (const TypeRow& row : rows) {
        if (!row.type.empty() && row.type == key) {
            bKnown = true;
            return row;
        }
    }
    bKnown = key.empty();
    return rows.back();
}

}  // namespace

// Lists every column the split dates and typed groups read, type columns included: each date's
// year, month and day, then each group's type column and parts.
std::vector<std::size_t> TTypedColumns::Columns() const
{
    std::vector<std::size_t> columns;
    for (const TSplitDate& date : splitDates) {
        for (const int nColumn : {date.nYearColumn, date.nMonthColumn, date.nDayColumn})
            columns.push_back(static_cast<std::size_t>(nColumn));
    }
    for (const TTypedGroup& group : groups) {
        if (group.nTypeColumn >= 0)
            columns.push_back(static_cast<std::size_t>(group.nTypeColumn));
        for (const TTypedGroup::Part& part : group.parts)
            columns.push_back(static_cast<std::size_t>(part.nColumn));
    }
    return columns;
}

TTypedColumns FindTypedColumns(const std::vector<std::string_view>& titles)
{
    // Keyed by kind and number, so "Phone 1 - Type" and "Phone 1 - Value" join one group wherever
    // they stand.
    std::map<std::pair<TTypedGroupKind, int>, TTypedGroup> found;
    TTypedColumns columns;
    for (std::size_t i = 0; i < titles.size(); ++i) {
        const std::string key = TitleKey(titles[i]);
        // Checked before parsing; when two such columns exist, the later one is kept.
        if (key == "groupmembership" || key == "labels") {
            columns.nGroupColumn = static_cast<int>(i);
            continue;
        }
        const auto parsed = ParseTitle(titles[i]);
        if (!parsed)
            continue;
        // The group is created on the first title that names it.
        TTypedGroup& group = found[{parsed->pKind->nKind, parsed->nNumber}];
        group.nKind = parsed->pKind->nKind;
        group.nNumber = parsed->nNumber;
        if (parsed->bType)
            group.nTypeColumn = static_cast<int>(i);
        else
            group.parts.push_back({parsed->nPart, static_cast<int>(i)});
    }
    // Every title is scanned for each date; a later column with the same key replaces an earlier
    // one.
    for (const SplitDateRow& row : kSplitDates) {
        TSplitDate date;
        date.szField = row.szField;
        std::array<int*, 3> parts = {&date.nYearColumn, &date.nMonthColumn, &date.nDayColumn};
        for (std::size_t i = 0; i < titles.size(); ++i) {
            const auto part = std::find(row.keys.begin(), row.keys.end(), TitleKey(titles[i]));
            if (part != row.keys.end())
                *parts[static_cast<std::size_t>(part - row.keys.begin())] = static_cast<int>(i);
        }
        // A date lacking any of its three columns is dropped.
        if (date.nYearColumn >= 0 && date.nMonthColumn >= 0 && date.nDayColumn >= 0)
            columns.splitDates.push_back(date);
    }
    for (auto& [key, group] : found) {
        // A group needs a type column, except for email, and at least one part: a lone "Phone 1 -
        // Type" is dropped, a lone "E-mail 1 - Value" kept.
        const bool bTyped = group.nTypeColumn >= 0 || group.nKind == TTypedGroupKind::Email;
        if (bTyped && !group.parts.empty())
            columns.groups.push_back(std::move(group));
    }
    // In the file's order, which numbers each kind's groups: "E-mail 1" fills Email 1 first.
    const auto firstColumn = [](const TTypedGroup& group) {
        // A group with its type at column 7 and value at column 6 sorts by 6; each column belongs
        // to one group, so no two groups tie.
        int nFirst = group.nTypeColumn >= 0 ? group.nTypeColumn : group.parts.front().nColumn;
        for (const TTypedGroup::Part& part : group.parts)
            nFirst = std::min(nFirst, part.nColumn);
        return nFirst;
    };
    std::sort(columns.groups.begin(), columns.groups.end(),
              [&](const TTypedGroup& a, const TTypedGroup& b) { return firstColumn(a) < firstColumn(b); });
    return columns;
}

std::string CategoriesOfGroups(std::string_view value)
{
    std::string categories;
    // "* myContacts ::: Friends ::: * Starred" gives "Friends, Starred": only the marked My
    // Contacts group is dropped, an unmarked one is kept.
    for (const std::string_view group : SplitValues(value)) {
        const bool bSystem = Trim(group).starts_with(kSystemMark);
        const std::string_view name = WithoutSystemMark(group);
        if (name.empty() || (bSystem && TitleKey(name) == "mycontacts"))
            continue;
        if (!categories.empty())
            categories += ", ";
        categories += name;
    }
    return categories;
}

TTypedPlacer::TTypedPlacer(const TConvKind& kind, const TTypedColumns& columns, const std::vector<bool>& placed,
                           const std::vector<std::string>& placedFields, const std::vector<std::string_view>& titles)
    : m_kind(kind), m_titles(titles.begin(), titles.end())
{
    // Fields are indexed by name for Store's lookup.
    for (int nPos = 1; nPos <= kind.GetFieldCount(); ++nPos) {
        if (const CsvFieldEntry* pField = kind.GetFieldDef(static_cast<unsigned>(nPos)))
            m_fields.emplace(pField->szName, pField);
    }
    // A field a column of its own fills, and the address whose part it is, are taken.
    for (const std::string& name : placedFields) {
        m_placedFields.push_back(name);
        // A hand-placed "Home City" also marks "Home" taken, so a typed address of type home goes
        // to a spare instead of mixing into that address.
        for (const TypeRow& slot : AddressTypes()) {
            for (const std::string_view end : kAddressFieldEnds) {
                if (!slot.fields.empty() && name == std::string(slot.fields.front()) + " " + std::string(end))
                    m_placedFields.emplace_back(slot.fields.front());
            }
        }
    }
    // Columns beyond placed's size count as not placed by hand.
    const auto byHand = [&](int nColumn) {
        const auto n = static_cast<std::size_t>(nColumn);
        return n < placed.size() && placed[n];
    };
    // A group is dropped when any of its parts was placed by hand; a hand-placed type column alone
    // does not drop it.
    for (const TTypedGroup& group : columns.groups) {
        if (std::none_of(group.parts.begin(), group.parts.end(),
                         [&](const TTypedGroup::Part& part) { return byHand(part.nColumn); }))
            m_groups.push_back(group);
    }
    // A split date is dropped when any of its three columns was placed by hand.
    for (const TSplitDate& date : columns.splitDates) {
        if (!byHand(date.nYearColumn) && !byHand(date.nMonthColumn) && !byHand(date.nDayColumn))
            m_splitDates.push_back(date);
    }
}

void TTypedPlacer::Place(const CSV& splitter, void* pRec, int nRow, TCsvImportReport& report) const
{
    // Copied per record so each starts from the hand-placed fields; groups run in file order, so
    // an earlier group claims the first free field.
    std::vector<std::string> taken = m_placedFields;
    for (const TTypedGroup& group : m_groups)
        PlaceGroup(group, splitter, pRec, nRow, taken, report);
    for (const TSplitDate& date : m_splitDates)
        PlaceSplitDate(date, splitter, pRec, nRow, report);
}

namespace {

std::string_view Cell(const CSV& splitter, int nColumn)
{
    // A group without a type column reads an empty type, which RowOfType sends to the fallback row
    // as known.
    return nColumn >= 0 ? splitter.GetItem(static_cast<std::uint32_t>(nColumn)) : "";
}

// The first of the fields not taken yet; null when all are.
const char* FirstFree(const std::vector<const char*>& fields, const std::vector<std::string>& taken)
{
    for (const char* szField : fields) {
        if (std::find(taken.begin(), taken.end(), szField) == taken.end())
            return szField;
    }
    return nullptr;
}

}  // namespace

bool TTypedPlacer::Store(const char* szField, std::string_view text, void* pRec, int nRow,
                         TCsvImportReport& report) const
{
    // A field the kind lacks stores nothing and gives false.
    const auto found = m_fields.find(szField);
    if (found == m_fields.end())
        return false;
    const CsvFieldEntry* pField = found->second;
    // Copied to get a terminated string for StoreFieldText.
    const std::string value(text);
    CountStoredValue(report, m_kind.StoreFieldText(static_cast<unsigned>(pField->nId), value.c_str(), pRec), *pField,
                     nRow);
    return true;
}

// The three parts as one ISO date, which the field reads; a part missing makes it a date
// without a year, month or day, which the field counts as not understood.
void TTypedPlacer::PlaceSplitDate(const TSplitDate& date, const CSV& splitter, void* pRec, int nRow,
                                  TCsvImportReport& report) const
{
    const std::string_view year = Trim(Cell(splitter, date.nYearColumn));
    const std::string_view month = Trim(Cell(splitter, date.nMonthColumn));
    const std::string_view day = Trim(Cell(splitter, date.nDayColumn));
    // Blank cells store and count nothing; year "1980", month "5" and an empty day store
    // "1980-5-".
    if (year.empty() && month.empty() && day.empty())
        return;
    Store(date.szField, std::string(year) + "-" + std::string(month) + "-" + std::string(day), pRec, nRow, report);
}

void TTypedPlacer::PlaceGroup(const TTypedGroup& group, const CSV& splitter, void* pRec, int nRow,
                              std::vector<std::string>& taken, TCsvImportReport& report) const
{
    // Titles are looked up for the report only; a column beyond the titles gives an empty title.
    const auto title = [&](int nColumn) {
        const auto n = static_cast<std::size_t>(nColumn);
        return n < m_titles.size() ? m_titles[n] : std::string();
    };
    const auto leaveOut = [&](int nColumn) {
        // Every left-over value is counted; only the first is kept with its title and row.
        if (report.nLeftOver++ == 0)
            report.firstLeftOver = {title(nColumn), nRow};
    };
    const auto noteUnknown = [&](int nColumn) {
        if (report.nUnknownTypes++ == 0)
            report.firstUnknownType = {title(nColumn), nRow};
    };

    bool bKnownType = true;
    const TypeRow& type = RowOfType(group.nKind, Cell(splitter, group.nTypeColumn), bKnownType);

    if (group.nKind == TTypedGroupKind::Address) {
        // parts is indexed by AddressPart.
        std::vector<std::string> parts(kAddressFieldEnds.size());
        for (const TTypedGroup::Part& part : group.parts)
            parts[static_cast<std::size_t>(part.nPart)] = std::string(Trim(Cell(splitter, part.nColumn)));
        // The formatted address is used only when no structured part is present; then it becomes
        // the street.
        const bool bAny = std::any_of(parts.begin() + 1, parts.end(), [](const std::string& p) { return !p.empty(); });
        if (!bAny && parts[kFormatted].empty())
            return;
        if (!bAny)
            parts[kStreet] = parts[kFormatted];
        else if (!parts[kExtended].empty())
            parts[kStreet] += (parts[kStreet].empty() ? "" : "\r\n") + parts[kExtended];
        std::vector<const char*> slots = type.fields;
        for (const char* szSpare : Spares(group.nKind))
            slots.push_back(szSpare);
        // A first home address takes Home, a second takes the spare Other, and a third is left
        // over.
        const char* szSlot = FirstFree(slots, taken);
        const int nFirstColumn = group.parts.front().nColumn;
        // A left-over address is not also counted as of unknown type.
        if (szSlot == nullptr) {
            leaveOut(nFirstColumn);
            return;
        }
        if (!bKnownType)
            noteUnknown(group.nTypeColumn);
        taken.emplace_back(szSlot);
        // Starts at the street and stops before the extended part, which is already in the street,
        // so neither the formatted nor the extended part is stored on its own.
        for (std::size_t nPart = kStreet; nPart < kExtended; ++nPart) {
            if (!parts[nPart].empty())
                Store((std::string(szSlot) + " " + std::string(kAddressFieldEnds[nPart])).c_str(), parts[nPart], pRec,
                      nRow, report);
        }
        return;
    }

    // Groups other than address have the single part "value", so their first part holds the
    // values.
    const int nValueColumn = group.parts.front().nColumn;
    // Type "work" with "111 ::: 222 ::: 333" fills Business Phone, Business Phone 2 and then the
    // spare Other Phone.
    for (const std::string_view value : SplitValues(Cell(splitter, nValueColumn))) {
        std::vector<const char*> fields;
        if (group.nKind == TTypedGroupKind::Email) {
            // A fourth email value finds no free field and is left over.
            fields.assign(kEmailFields.begin(), kEmailFields.end());
        } else {
            fields = type.fields;
            for (const char* szSpare : Spares(group.nKind))
                fields.push_back(szSpare);
        }
        const char* szField = FirstFree(fields, taken);
        if (szField == nullptr) {
            leaveOut(nValueColumn);
            continue;
        }
        // Counted per placed value, so a cell with two values of an unknown type counts twice.
        if (!bKnownType && group.nKind != TTypedGroupKind::Email)
            noteUnknown(group.nTypeColumn);
        taken.emplace_back(szField);
        Store(szField, value, pRec, nRow, report);
    }
}
