/*
 * Suggests the kind's field nearest a mistyped title by comparing its key against the keys of
 * every field name and of the other programs' titles for the kind, using a distance that counts
 * one swap of neighbours as a single edit. Fields that place nothing are left out, and so are
 * aliases of such fields. The nearest candidate within the allowed distance wins, and a tie
 * between two different fields gives no suggestion.
 */
#include "main/engine/FieldSuggestion.h"

#include "common/outlook/FieldEntry.h"
#include "main/engine/ConvKind.h"
#include "main/engine/TitleAliases.h"
#include "main/engine/TitleText.h"

#include <algorithm>
#include <vector>

namespace {

// A key longer than this may be two edits away, a shorter one only one.
constexpr std::size_t kLongKey = 8;

// Optimal string alignment distance: insertions, deletions, substitutions and swaps of two
// neighbours, over bytes (the keys are mostly ASCII; a wrong accent costs two).
std::size_t EditDistance(std::string_view a, std::string_view b)
{
    // The table is a flat (a.size()+1) by (b.size()+1) grid, read and written through at(i, j).
    const std::size_t nCols = b.size() + 1;
    std::vector<std::size_t> d((a.size() + 1) * nCols);
    const auto at = [&](std::size_t i, std::size_t j) -> std::size_t& { return d[i * nCols + j]; };
    for (std::size_t i = 0; i <= a.size(); ++i)
        at(i, 0) = i;
    for (std::size_t j = 0; j <= b.size(); ++j)
        at(0, j) = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t nCost = a[i - 1] == b[j - 1] ? 0 : 1;
            at(i, j) = std::min({at(i - 1, j) + 1, at(i, j - 1) + 1, at(i - 1, j - 1) + nCost});
            // Two neighbours swapped cost one edit: the keys of "Emial 1" and "Email 1" are one
            // apart, where plain substitutions would make them two.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                at(i, j) = std::min(at(i, j), at(i - 2, j - 2) + 1);
        }
    }
    return at(a.size(), b.size());
}

}  // namespace

std::optional<std::string> NearestFieldName(const TConvKind& kind, std::string_view text)
{
    const std::string key = TitleKey(text);
    if (key.empty())
        return std::nullopt;
    // Example: a key of 6 bytes allows 1 edit, one of 9 bytes allows 2.
    const std::size_t nAllowed = key.size() > kLongKey ? 2 : 1;
    // Starting one above the limit means only a candidate within the limit can become best.
    std::size_t nBest = nAllowed + 1;
    std::optional<std::string> best;
    bool bTied = false;
    const auto consider = [&](std::string_view candidate, std::string_view field) {
        const std::string candidateKey = TitleKey(candidate);
        const std::size_t nLonger = std::max(candidateKey.size(), key.size());
        // The distance is never below the difference in length, so a candidate longer or shorter
        // by more than the limit is skipped without computing it.
        if (nLonger - std::min(candidateKey.size(), key.size()) > nAllowed)
            return;
        const std::size_t nDistance = EditDistance(key, candidateKey);
        if (nDistance < nBest) {
            nBest = nDistance;
            best = std::string(field);
            bTied = false;
        } else if (nDistance == nBest && best && *best != field) {
            bTied = true;
        }
    };
    std::vector<std::string_view> names;
    const int nCount = kind.GetFieldCount();
    for (int nPos = 1; nPos <= nCount; ++nPos) {
        const CsvFieldEntry* pField = kind.GetFieldDef(static_cast<unsigned>(nPos));
        if (pField != nullptr && !PlacesNothing(pField))
            names.emplace_back(pField->szName);
    }
    for (const std::string_view name : names)
        consider(name, name);
    for (const TTitleAlias& alias : TitleAliases()) {
        if (alias.nKindFlag == kind.nFlag && std::find(names.begin(), names.end(), alias.szField) != names.end())
            consider(alias.szTitle, alias.szField);
    }
    // A distance of 0 means the text already names a field exactly, so there is nothing to
    // suggest.
    if (bTied || nBest == 0)
        return std::nullopt;
    return best;
}
