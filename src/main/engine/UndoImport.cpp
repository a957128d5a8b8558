/*
 * Takes recorded import runs back through Outlook or, when the same walk runs without applying,
 * only lists the items changed since their run wrote them. RunsToUndo sorts the requested run
 * numbers in descending order, drops duplicates and runs already undone, and hands each run to
 * TUndoWalk. TUndoWalk goes through the run's journal entries newest first. It works out the
 * EntryID of an addition whose run stopped before recording it, and judges each item once on
 * whether it changed since. It then deletes added items and restores overwritten ones. The walk's
 * verdict map lives across all runs of one call, and UndoImports marks each run undone right after
 * walking it.
 */
#include "main/engine/UndoImport.h"

#include "common/misc/CxDebugUtil.h"
#include "common/misc/DispCmd.h"
#include "common/outlook/OlItemAccess.h"
#include "common/outlook/OlItemState.h"
#include "main/engine/ConversionRun.h"
#include "main/engine/ImportJournal.h"
#include "main/engine/ItemKinds.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

namespace {

// The level every undo failure and unidentified addition is logged at.
constexpr int kLogError = 0;
// Outlook keeps modification times to the second: anything within one counts as the same.
constexpr double kOneSecond = 1.0 / 86400.0;
// The items named when an unrecorded addition cannot be told apart.
constexpr std::size_t kNamedCandidates = 5;

// The cast makes a failing HRESULT print as its bit pattern rather than with a minus sign, always
// as eight hex digits after "0x", which fits the 16-byte buffer with its terminator.
std::string HexText(HRESULT hr)
{
    char szHex[16];
    std::snprintf(szHex, sizeof szHex, "0x%08x", static_cast<unsigned>(hr));
    return szHex;
}

// Walks the runs' entries as undo takes them back, newest first. Each item is judged once,
// at its newest entry: older entries of the same item were overwritten by the run itself,
// so they follow that judgement instead of comparing with a time the undo has moved on.
class TUndoWalk {
public:
    // With bApply false the walk only judges and lists changed items: nothing is deleted, restored
    // or reported as unidentified. bIncludeChanged is what Judge answers for an item that changed.
    TUndoWalk(TImportJournal& journal, bool bIncludeChanged, bool bApply)
        : m_journal(journal), m_bIncludeChanged(bIncludeChanged), m_bApply(bApply)
    {
    }

    bool Connected() const { return m_outlook.IsConnected(); }

    // A run whose flag names no known item kind is passed over without a word in the report.
    void Walk(const TJournalRun& run, TUndoReport& report)
    {
        const TItemKind* pKind = FindItemKind(run.nFlag);
        if (pKind == nullptr)
            return;
        std::vector<TJournalEntry> entries = m_journal.Entries(run.nId);
        std::reverse(entries.begin(), entries.end());
        for (TJournalEntry& entry : entries) {
            switch (entry.nAction) {
            case TJournalAction::Adding:
                // An empty EntryID that stays empty after the search makes TakeBack do nothing, so
                // such an entry is neither removed nor counted.
                if (entry.entryId.empty())
                    entry.entryId = UnrecordedAddition(run, *pKind, entries, entry, report);
                [[fallthrough]];
            case TJournalAction::Added:
                TakeBack(run, *pKind, entry, true, report);
                break;
            case TJournalAction::Updating:
            case TJournalAction::Updated:
                TakeBack(run, *pKind, entry, false, report);
                break;
            // These entries wrote nothing into Outlook, so there is nothing to take back.
            case TJournalAction::Identical:
            case TJournalAction::Refused:
                break;
            }
        }
    }

private:
    // A run that died between saving a new item and recording its EntryID: the item made
    // since the entry was, before the next import began, with the name the entry recorded,
    // that no other entry of the run names. Other runs' entries are no guide: a data file
    // restored from a backup hands out their EntryIDs again. None when the save never
    // happened; several cannot be told apart, and are named instead of taken back.
    std::string UnrecordedAddition(const TJournalRun& run, const TItemKind& kind,
                                   const std::vector<TJournalEntry>& entries, const TJournalEntry& entry,
                                   TUndoReport& report)
    {
        OlObject items = m_outlook.FolderItems(kind.nFolder, nullptr);
        // If the kind's folder cannot be opened, the entry gets no EntryID and is skipped.
        if (!items)
            return {};
        std::set<std::string> named;
        for (const TJournalEntry& each : entries)
            named.insert(each.entryId);
        // A value of 0 means no later run has started, so the search has no upper bound. Otherwise
        // the window runs from one second before the entry's stamp to one second after the next
        // run began. For example, a stamp of 10:00:00 accepts items created at 09:59:59.
        const DATE dLatest = m_journal.NextRunStarted(run.nId).value_or(0);
        std::vector<std::string> candidates;
        std::vector<std::string> captions;
        ForEachItem(*items, [&](CDispCmd& item) {
            DATE dCreated = 0;
            // An item whose creation time cannot be read is never a candidate.
            if (FAILED(item.GetDate(OLESTR("CreationTime"), &dCreated)) || dCreated < entry.dStamp - kOneSecond ||
                (dLatest != 0 && dCreated >= dLatest + kOneSecond))
                return true;
            std::string caption = ItemCaption(item, kind);
            // Without a recorded caption, an item of any caption qualifies.
            if (entry.caption && caption != *entry.caption)
                return true;
            std::string entryId = ItemEntryId(item);
            // The set holds the EntryIDs of this run's own entries only. An item another entry
            // already claims is not a candidate.
            if (!entryId.empty() && named.count(entryId) == 0) {
                candidates.push_back(std::move(entryId));
                captions.push_back(std::move(caption));
            }
            return true;
        });
        // Exactly one candidate is taken. With none, the entry is skipped silently. With several,
        // a failure is listed only when applying, so the dry walk stays quiet.
        if (candidates.size() == 1)
            return candidates.front();
        if (candidates.size() > 1 && m_bApply)
            report.failures.push_back(UnidentifiedText(run, entry, captions));
        return {};
    }

    // Quotes at most five captions and counts the rest. For example, seven captions give five
    // quoted names followed by " and 2 more".
    static std::string UnidentifiedText(const TJournalRun& run, const TJournalEntry& entry,
                                        const std::vector<std::string>& captions)
    {
        std::string names;
        for (std::size_t n = 0; n < captions.size() && n < kNamedCandidates; ++n)
            names += (n == 0 ? "\"" : ", \"") + captions[n] + "\"";
        if (captions.size() > kNamedCandidates)
            names += " and " + std::to_string(captions.size() - kNamedCandidates) + " more";
        const std::string text = "1 item added just before the import stopped could not be identified: it is one of " +
                                 names + " (row " + std::to_string(entry.nRow) + " of import " +
                                 std::to_string(run.nId) + ")";
        AppDebug.LogMessage(kLogError, __FILE__, __LINE__, "Undo: %s", text.c_str());
        return text;
    }

    void TakeBack(const TJournalRun& run, const TItemKind& kind, const TJournalEntry& entry, bool bAdded,
                  TUndoReport& report)
    {
        // An addition that could not be identified is skipped here.
        if (entry.entryId.empty())
            return;
        HRESULT hr = S_OK;
        OlObject item = m_outlook.ItemFromId(entry.entryId, &hr);
        // hr is not looked at: any item that cannot be opened by its EntryID counts as already
        // gone.
        if (!item) {
            ++report.nAlreadyGone;
            return;
        }
        // emplace never replaces an existing verdict, so the one made at the item's newest entry
        // holds for all its older entries, in this run and in older runs of the same call.
        const auto judged = m_judged.find(entry.entryId);
        const bool bTakeBack = judged != m_judged.end() ? judged->second : Judge(run, kind, entry, *item, report);
        m_judged.emplace(entry.entryId, bTakeBack);
        // The dry walk stops here, after judging, so listing changed items never touches them.
        if (!bTakeBack || !m_bApply)
            return;
        if (bAdded)
            Remove(kind, entry, *item, report);
        else
            Restore(kind, entry, *item, report);
    }

    bool Judge(const TJournalRun& run, const TItemKind& kind, const TJournalEntry& entry, CDispCmd& item,
               TUndoReport& report)
    {
        // An entry with no write time is never judged changed. Otherwise the item counts as
        // changed when modified more than half a second after the write. Written at 10:00:00 and
        // modified at 10:00:00.4, it is unchanged; modified at 10:00:01, it is changed. Changed
        // items are listed even when they are taken back.
        const bool bChanged = entry.dWritten != 0 && ItemModified(item) > entry.dWritten + kOneSecond / 2;
        if (!bChanged)
            return true;
        report.leftChanged.push_back({run.nId, entry.nRow, ItemCaption(item, kind)});
        return m_bIncludeChanged;
    }

    void Remove(const TItemKind& kind, const TJournalEntry& entry, CDispCmd& item, TUndoReport& report)
    {
        // The caption is read before the delete, while the item can still be read.
        const std::string caption = ItemCaption(item, kind);
        if (const HRESULT hr = DeleteItem(item); FAILED(hr)) {
            Fail(report, entry, caption, "Outlook refused to delete it (" + HexText(hr) + ")");
            return;
        }
        ++report.nRemoved;
    }

    void Restore(const TItemKind& kind, const TJournalEntry& entry, CDispCmd& item, TUndoReport& report)
    {
        TOlItemState state;
        // The earlier content is decoded from the journal and written back as the kind's item
        // type. Both steps must succeed for the item to count as restored.
        if (!DecodeItemState(entry.previous, state)) {
            Fail(report, entry, ItemCaption(item, kind), "the journal holds no readable earlier content");
            return;
        }
        if (!RestoreItemState(item, kind.nItemType, state)) {
            Fail(report, entry, ItemCaption(item, kind), "Outlook refused to take its earlier content back");
            return;
        }
        ++report.nRestored;
    }

    static void Fail(TUndoReport& report, const TJournalEntry& entry, const std::string& caption,
                     const std::string& reason)
    {
        // Gives messages such as: Row 12 ("caption"): reason.
        const std::string failure = "Row " + std::to_string(entry.nRow) + " (\"" + caption + "\"): " + reason;
        AppDebug.LogMessage(kLogError, __FILE__, __LINE__, "Undo: %s", failure.c_str());
        report.failures.push_back(failure);
    }

    TImportJournal& m_journal;
    const bool m_bIncludeChanged;
    const bool m_bApply;
    OlItemAccess m_outlook;
    // EntryID to whether the item is taken back, filled at the item's first (newest) entry.
    std::map<std::string, bool> m_judged;
};

// The runs to take back, newest first, without those already undone.
std::vector<TJournalRun> RunsToUndo(TImportJournal& journal, std::vector<std::int64_t> runs)
{
    // std::unique removes only adjacent duplicates, so the sort must come first. For example, {3,
    // 5, 3} becomes {5, 3}.
    std::sort(runs.begin(), runs.end(), std::greater<>());
    runs.erase(std::unique(runs.begin(), runs.end()), runs.end());
    std::vector<TJournalRun> found;
    for (const std::int64_t nRun : runs) {
        // Numbers the journal does not know are dropped, as are runs with an undo time.
        if (std::optional<TJournalRun> run = journal.Run(nRun); run && run->dUndone == 0)
            found.push_back(std::move(*run));
    }
    return found;
}

std::string Counted(std::size_t n, const char* szOne, const char* szMany)
{
    // Only exactly 1 takes the singular: 0 gives "0 items removed".
    return std::to_string(n) + " " + (n == 1 ? szOne : szMany);
}

}  // namespace

std::string JournalRunCountsText(const TJournalRun& run)
{
    // The run's four counts are copied into a TRunResult so that the result page's own
    // ImportCountsText words them. Any end other than Finished gets the suffix.
    TRunResult counts;
    counts.nAdded = run.nAdded;
    counts.nUpdated = run.nUpdated;
    counts.nIdentical = run.nIdentical;
    counts.nRefused = run.nRefused;
    const std::string text = ImportCountsText(counts);
    return run.nEnd == TJournalRunEnd::Finished ? text : text + " (stopped before the end)";
}

std::vector<TChangedItem> ChangedSinceImport(TImportJournal& journal, const std::vector<std::int64_t>& runs)
{
    TUndoReport report;
    // Runs without applying and with changed items left, so only the list of changed items comes
    // back. With Outlook unreachable the list is empty, the same as when nothing changed.
    TUndoWalk walk(journal, false, false);
    if (walk.Connected()) {
        for (const TJournalRun& run : RunsToUndo(journal, runs))
            walk.Walk(run, report);
    }
    return report.leftChanged;
}

TUndoReport UndoImports(TImportJournal& journal, const std::vector<std::int64_t>& runs, bool bIncludeChanged)
{
    TUndoReport report;
    TUndoWalk walk(journal, bIncludeChanged, true);
    if (!walk.Connected()) {
        report.bNoOutlook = true;
        return report;
    }
    for (const TJournalRun& run : RunsToUndo(journal, runs)) {
        walk.Walk(run, report);
        // Each run is marked undone after its walk, even when some of its items failed or could
        // not be identified.
        journal.MarkUndone(run.nId, JournalNow());
        report.undoneRuns.push_back(run.nId);
    }
    if (bIncludeChanged)
        report.leftChanged.clear();
    return report;
}

std::string UndoReportText(const TUndoReport& report)
{
    // Removed and restored counts always appear; the other parts appear only when non-zero. One
    // removal and nothing else gives "1 item removed, 0 restored".
    std::string text = Counted(report.nRemoved, "item removed", "items removed") + ", " +
                       std::to_string(report.nRestored) + " restored";
    const std::size_t nLeft = report.leftChanged.size();
    if (nLeft > 0)
        text += ", " + std::to_string(nLeft) +
                (nLeft == 1 ? " left as it is because it changed since" : " left as they are because they changed since");
    if (report.nAlreadyGone > 0)
        text += ", " + std::to_string(report.nAlreadyGone) + " already gone from Outlook";
    if (!report.failures.empty())
        text += ", " + std::to_string(report.failures.size()) + " could not be taken back";
    return text;
}
