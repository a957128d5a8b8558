/*
 * Prints what an import would do with each record without running it. The records are put in list
 * order, PreviewImport judges each one, and each outcome is looked up in kActionWords for its
 * words, its caption rule and the count it raises. The counts then go out either as a closing line
 * or as JSON.
 */
#include "main/cli/ImportPreview.h"

#include "common/misc/CxList.h"
#include "main/cli/CliCommands.h"
#include "main/cli/CliExit.h"
#include "main/cli/CliKinds.h"
#include "main/engine/ConvObjects.h"
#include "main/engine/CsvImport.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace {

// The action as the record page's Action column words it, whose caption follows it (an
// update names the item it writes over) and where it is counted.
struct TActionWords {
    TImportAction nAction;
    const char* szWords;
    const char* szByEntryId;  // the words when the row named its item by EntryID
    bool bMatchedCaption;
    int TCliCounts::*pCount;
};

constexpr TActionWords kActionWords[] = {
    {TImportAction::Added, "add", "add", false, &TCliCounts::nAdded},
    {TImportAction::Updated, "update", "update (by Entry ID)", true, &TCliCounts::nUpdated},
    {TImportAction::Identical, "skip (identical)", "skip (identical, by Entry ID)", false, &TCliCounts::nSkipped},
    {TImportAction::Refused, "refused", "refused", false, &TCliCounts::nRefused},
};

const TActionWords& WordsOf(TImportAction nAction)
{
    for (const TActionWords& words : kActionWords) {
        if (words.nAction == nAction)
            return words;
    }
    // An action missing from the table falls back to the last entry, refused.
    return kActionWords[std::size(kActionWords) - 1];
}

std::string CountsLine(const TCliCounts& counts)
{
    std::string line = std::to_string(counts.nAdded) + " to add, " + std::to_string(counts.nUpdated)
                       + " to update, " + std::to_string(counts.nSkipped) + " identical";
    if (counts.nRefused > 0)
        line += ", " + std::to_string(counts.nRefused) + " refused";
    return line;
}

}  // namespace

int PreviewImportRun(const TCliStreams& io, bool bJson, const TCliKind& kind, CxList& records,
                     const TCsvImportReport& read, TCliCounts counts)
{
    std::vector<void*> ordered;
    ordered.reserve(records.GetCount());
    for (void* pRec = records.GetFirst(); pRec != nullptr; pRec = records.GetNext())
        ordered.push_back(pRec);
    const std::vector<TImportPreview> previews = PreviewImport(kind.nFlag, ordered);
    std::unordered_map<const void*, int> rowOf;
    for (const TCsvRowOrigin& row : read.rows)
        rowOf.emplace(row.pRecord, row.nRow);

    for (std::size_t nRecord = 0; nRecord < previews.size() && nRecord < ordered.size(); ++nRecord) {
        const TImportPreview& preview = previews[nRecord];
        const TActionWords& words = WordsOf(preview.nAction);
        // The count is raised in JSON mode as well; only the per-row lines are left out.
        ++(counts.*words.pCount);
        if (bJson)
            continue;
        // An update names the existing item it would write over when PreviewImport found one;
        // every other action names the record from the file.
        const void* pNamed = words.bMatchedCaption && preview.pMatched ? preview.pMatched : ordered[nRecord];
        const std::string caption = kind.Caption(pNamed);
        // rowOf[] gives 0 for a record that read did not list, since operator[] inserts a zero for
        // it.
        io.out << "row " << rowOf[ordered[nRecord]] << ": " << (preview.bByEntryId ? words.szByEntryId : words.szWords)
               << (caption.empty() ? "" : ": ") << caption << '\n';
    }
    // Nothing is written in a dry run, so written is always 0 whatever counts came in.
    counts.nWritten = 0;
    if (bJson)
        io.out << CountsJson(counts) << '\n';
    else
        io.out << "Dry run, nothing written: " << CountsLine(counts) << '\n';
    io.out.flush();
    return kExitDone;
}
