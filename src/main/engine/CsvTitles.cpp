#include "main/engine/CsvTitles.h"

#include "common/outlook/FieldEntry.h"
#include "main/engine/Apputil.h"
#include "main/engine/ConvKind.h"
#include "main/engine/FieldSuggestion.h"
#include "main/engine/PlacedTitles.h"
#include "main/engine/TitleAliases.h"
#include "main/engine/TitleText.h"
#include "platform/win/TextCut.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace {


// Own names go in first, so that no alias can take a field's own name from it.
std::unordered_map<std::string, const CsvFieldEntry*> FieldsByTitleKey(const TConvKind& kind)
{
    std::unordered_map<std::string, const CsvFieldEntry*> byKey;
    std::unordered_map<std::string_view, const CsvFieldEntry*> byName;
    const int nCount = kind.GetFieldCount();
    for (int nPos = 1; nPos <= nCount; ++nPos) {
        const CsvFieldEntry* pField = kind.GetFieldDef(static_cast<unsigned>(nPos));
        if (pField == nullptr || PlacesNothing(pField))
            continue;
        byName.emplace(pField->szName, pField);
        byKey.emplace(TitleKey(pField->szName), pField);
    }
    for (const TTitleAlias& alias : TitleAliases()) {
        if (alias.nKindFlag != kind.nFlag)
            continue;
        if (const auto field = byName.find(alias.szField); field != byName.end())
            byKey.emplace(TitleKey(alias.szTitle), field->second);
    }
    return byKey;
}

bool IsEmptyTitle(std::string_view title)
{
    return std::all_of(title.begin(), title.end(), [](char ch) { return ch == ' ' || ch == '\t'; });
}

std::string ColumnText(std::size_t nColumn, std::string_view title)
{
    const std::string_view quoted = title.substr(0, CutTextLength(title, kNoteTitleBytes));
    return "Column " + std::to_string(nColumn + 1) + " \"" + std::string(quoted) + "\"";
}

// One note for the typed columns, naming the first of their values.
std::string TypedNote(const std::vector<std::string_view>& titles, const TTypedColumns& typed)
{
    const std::size_t nColumns = typed.Columns().size();
    if (nColumns == 0)
        return {};
    const int nExample = !typed.groups.empty() ? typed.groups.front().parts.front().nColumn
                                               : typed.splitDates.front().nYearColumn;
    const std::string_view example = titles[static_cast<std::size_t>(nExample)];
    const std::string quoted = "\"" + std::string(example.substr(0, CutTextLength(example, kNoteTitleBytes))) + "\"";
    return nColumns == 1 ? "1 column of typed values or date parts, " + quoted
                               + ", is placed row by row by the type beside it."
                         : std::to_string(nColumns) + " columns of typed values or date parts, such as " + quoted
                               + ", are placed row by row by the types beside them.";
}

void AddNotes(const TConvKind& kind, const std::vector<std::string_view>& titles,
              const std::vector<const CsvFieldEntry*>& named, const std::vector<bool>& typedColumns,
              TCsvTitleMatch& match)
{
    // Of two columns naming one field, the one titled with the field's own name takes it (a
    // mail client's "Sensitivity" beside its "Private" flag), else the first.
    std::unordered_map<int, std::size_t> owner;
    for (std::size_t i = 0; i < titles.size(); ++i) {
        const CsvFieldEntry* pField = typedColumns[i] ? nullptr : named[i];
        if (pField == nullptr)
            continue;
        const bool bOwnName = TitleKey(titles[i]) == TitleKey(pField->szName);
        if (const auto [found, bNew] = owner.try_emplace(pField->nId, i); !bNew && bOwnName
            && TitleKey(titles[found->second]) != TitleKey(pField->szName))
            found->second = i;
    }
    std::unordered_set<int> taken;
    for (std::size_t i = 0; i < titles.size(); ++i) {
        if (typedColumns[i])
            continue;
        if (IsEmptyTitle(titles[i])) {
            match.notes.push_back("Column " + std::to_string(i + 1) + " has no title; it is skipped.");
            continue;
        }
        const CsvFieldEntry* pField = named[i];
        // "None" is how an export titles a column of nothing.
        if (pField == nullptr && TitleKey(titles[i]) == "none")
            continue;
        if (pField == nullptr) {
            const std::optional<std::string> meant = NearestFieldName(kind, titles[i]);
            ++match.nNamingNothing;
            match.notes.push_back(ColumnText(i, titles[i]) + " names no field"
                                  + (meant ? "; did you mean " + *meant + "? It" : "; it") + " is skipped.");
            continue;
        }
        if (owner.at(pField->nId) != i || !taken.insert(pField->nId).second) {
            match.notes.push_back(ColumnText(i, titles[i]) + " names " + pField->szName + " again; it is skipped.");
            continue;
        }
        match.columnFields[i] = pField->nId;
        ++match.nMatched;
        if (!kind.ImportsField(static_cast<unsigned>(pField->nId)))
            match.notes.push_back(ColumnText(i, titles[i]) + ": the field " + pField->szName + " is not imported.");
    }
}

const CsvFieldEntry* FieldNamed(const TConvKind& kind, std::string_view name)
{
    for (int nPos = 1; nPos <= kind.GetFieldCount(); ++nPos) {
        const CsvFieldEntry* pField = kind.GetFieldDef(static_cast<unsigned>(nPos));
        if (pField != nullptr && name == pField->szName)
            return pField;
    }
    return nullptr;
}

// Gives the titles that name one of two fields by their place (PlacedTitles.h) the field
// their place names; how many of them named nothing before.
std::size_t PlaceTitlesByPlace(const TConvKind& kind, const std::vector<std::string_view>& titles,
                               std::vector<const CsvFieldEntry*>& named)
{
    std::size_t nNewlyNamed = 0;
    for (const TPlacedTitle& placed : PlacedTitles()) {
        if (placed.nKindFlag != kind.nFlag)
            continue;
        const std::string key = TitleKey(placed.szTitle);
        const auto anchor = std::find_if(named.begin(), named.end(), [&](const CsvFieldEntry* pField) {
            return pField != nullptr && std::string_view(pField->szName) == placed.szAnchor;
        });
        for (std::size_t i = 0; i < titles.size(); ++i) {
            if (TitleKey(titles[i]) != key)
                continue;
            const bool bBefore = anchor != named.end() && i < static_cast<std::size_t>(anchor - named.begin());
            if (named[i] == nullptr)
                ++nNewlyNamed;
            named[i] = FieldNamed(kind, bBefore ? placed.szBefore : placed.szAfter);
        }
    }
    return nNewlyNamed;
}

}  // namespace

TCsvTitleLookup::TCsvTitleLookup(const TConvKind& kind) : m_kind(kind), m_fieldsByKey(FieldsByTitleKey(kind)) {}

TCsvTitleMatch TCsvTitleLookup::Match(const std::vector<std::string_view>& titles) const
{
    TCsvTitleMatch match;
    match.columnFields.assign(titles.size(), kNoTitleField);

    std::vector<const CsvFieldEntry*> named(titles.size(), nullptr);
    std::vector<bool> typedColumns(titles.size(), false);
    if (m_kind.nFlag == FLAG_ADDR)
        match.typed = FindTypedColumns(titles);
    for (const std::size_t nColumn : match.typed.Columns())
        typedColumns[nColumn] = true;
    std::size_t nNonEmpty = 0;
    std::size_t nNaming = 0;
    for (std::size_t i = 0; i < titles.size(); ++i) {
        if (IsEmptyTitle(titles[i]))
            continue;
        if (titles[i].size() > kMaxCsvTitleBytes) {
            match.typed = {};
            return match;
        }
        ++nNonEmpty;
        if (typedColumns[i]) {
            ++nNaming;
            continue;
        }
        if (const auto field = m_fieldsByKey.find(TitleKey(titles[i])); field != m_fieldsByKey.end()) {
            named[i] = field->second;
            ++nNaming;
        }
    }
    nNaming += PlaceTitlesByPlace(m_kind, titles, named);
    match.bTitleRow = nNaming > 0 && nNaming >= std::min(kTitleRowFieldsNamed, nNonEmpty);
    if (!match.bTitleRow) {
        match.typed = {};
        return match;
    }
    AddNotes(m_kind, titles, named, typedColumns, match);
    if (const std::string note = TypedNote(titles, match.typed); !note.empty())
        match.notes.push_back(note);
    return match;
}

TCsvTitleMatch MatchCsvTitles(const TConvKind& kind, const std::vector<std::string_view>& titles)
{
    return TCsvTitleLookup(kind).Match(titles);
}
