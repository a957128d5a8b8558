/*
 * Records each record's fate in the import journal, registering itself as the write journal
 * Outlook writes consult for as long as it lives. Per record the order is BeginRecord, then
 * BeforeAdd or BeforeUpdate before the write, AfterWrite once it succeeds, and EndRecord with the
 * outcome. Every journal call goes through Record, which turns a SqliteError into a false result
 * and a reason kept in m_failure. JournalRunSetup wraps the run's saveRecord so that BeginRecord
 * and EndRecord frame each save.
 */
#include "main/engine/JournalRecorder.h"

#include "common/misc/CxDebugUtil.h"
#include "common/misc/DispCmd.h"
#include "common/misc/SqliteDatabase.h"
#include "common/outlook/OlItemAccess.h"
#include "common/outlook/OlItemState.h"
#include "main/engine/ConversionRun.h"
#include "main/engine/CsvSource.h"
#include "main/engine/ItemKinds.h"

#include <memory>

namespace {

constexpr int kLogError = 0;
// The earlier content the journal could not read does not stop the write, as it never did
// before there was a journal: it is worth a line while the log is on, not an error.
constexpr int kLogWarning = 1;

}  // namespace

TJournalRecorder::TJournalRecorder(TImportJournal& journal, int nFlag, std::string_view csvFile,
                                   std::string_view settings)
    : m_journal(journal), m_nRun(journal.BeginRun(nFlag, csvFile, settings, JournalNow())), m_pKind(FindItemKind(nFlag))
{
    SetOlWriteJournal(this);
}

TJournalRecorder::~TJournalRecorder()
{
    // The registration is cleared only if it is still this recorder's.
    if (OlWriteJournal() == this)
        SetOlWriteJournal(nullptr);
}

bool TJournalRecorder::Record(const std::function<void()>& write)
{
    // Only SqliteError is caught; any other exception leaves through the caller.
    try {
        write();
        return true;
    } catch (const SqliteError& error) {
        m_failure = error.what();
        AppDebug.LogMessage(kLogError, __FILE__, __LINE__, "The import journal %s could not be written: %s",
                            m_journal.Path().c_str(), m_failure.c_str());
        return false;
    }
}

void TJournalRecorder::BeginRecord(int nRow)
{
    m_nRow = nRow;
    // A seq of 0 means no write has been announced for this record yet.
    m_nSeq = 0;
    m_step = Step::None;
    m_entryId.clear();
    m_dWritten = 0;
}

bool TJournalRecorder::BeforeAdd(CDispCmd& item)
{
    TJournalEntry entry;
    entry.nRow = m_nRow;
    entry.nAction = TJournalAction::Adding;
    entry.dStamp = JournalNow();
    if (m_pKind != nullptr)
        entry.caption = ItemCaption(item, *m_pKind);
    // False when the announcement could not be committed; the step then becomes Unrecorded, which
    // RefusalReason reports.
    m_step = Record([&] { m_nSeq = m_journal.AddEntry(m_nRun, entry); }) ? Step::Adding : Step::Unrecorded;
    return m_step == Step::Adding;
}

bool TJournalRecorder::BeforeUpdate(CDispCmd& item)
{
    TJournalEntry entry;
    entry.nRow = m_nRow;
    entry.nAction = TJournalAction::Updating;
    entry.entryId = ItemEntryId(item);
    entry.dStamp = JournalNow();
    TOlItemState state;
    // Earlier content that cannot be read leaves previous empty, and the update is still
    // announced.
    if (m_pKind != nullptr && ReadItemState(item, m_pKind->nItemType, state, kLogWarning))
        entry.previous = EncodeItemState(state);
    else
        AppDebug.LogMessage(kLogWarning, __FILE__, __LINE__,
                            "The earlier content of the item in row %d could not be read; undo cannot put it back.",
                            m_nRow);
    m_step = Record([&] { m_nSeq = m_journal.AddEntry(m_nRun, entry); }) ? Step::Updating : Step::Unrecorded;
    return m_step == Step::Updating;
}

void TJournalRecorder::AfterWrite(CDispCmd& item)
{
    m_entryId = ItemEntryId(item);
    m_dWritten = ItemModified(item);
    m_step = Step::Written;
}

void TJournalRecorder::EndRecord(TImportAction nAction)
{
    switch (nAction) {
    case TImportAction::Added:
    case TImportAction::Updated:
        // An add or update whose announcement never reached the journal gets no entry.
        if (m_nSeq != 0) {
            const TJournalAction nDone =
                nAction == TImportAction::Added ? TJournalAction::Added : TJournalAction::Updated;
            Record([&] { m_journal.CompleteEntry(m_nRun, m_nSeq, nDone, m_entryId, m_dWritten); });
        }
        return;
    case TImportAction::Identical:
    case TImportAction::Refused: {
        const TJournalAction nFate =
            nAction == TImportAction::Identical ? TJournalAction::Identical : TJournalAction::Refused;
        if (m_nSeq != 0) {
            // An announced write that ended identical or refused is completed in place, keeping
            // the EntryID recorded with the announcement.
            Record([&] { m_journal.CompleteEntry(m_nRun, m_nSeq, nFate, "", 0); });
            return;
        }
        // Nothing was announced, so the outcome becomes an entry of its own.
        TJournalEntry entry;
        entry.nRow = m_nRow;
        entry.nAction = nFate;
        entry.dStamp = JournalNow();
        Record([&] { m_journal.AddEntry(m_nRun, entry); });
        return;
    }
    }
}

std::string TJournalRecorder::RefusalReason() const
{
    switch (m_step) {
    // A step still at Adding or Updating means the write never reached AfterWrite.
    case Step::Adding:
        return "Outlook refused to save the new item";
    case Step::Updating:
        return "Outlook refused to save the changes to the item it matches";
    case Step::Unrecorded:
        return "The import journal could not record the write: " + m_failure;
    // With no step begun or the write done, there is no reason to give.
    case Step::None:
    case Step::Written:
        break;
    }
    return {};
}

void TJournalRecorder::Finish(TJournalRunEnd nEnd)
{
    Record([&] { m_journal.FinishRun(m_nRun, nEnd); });
}

void JournalRunSetup(TRunSetup& setup, TJournalRecorder& recorder, std::function<int(const void* pRec)> rowOf)
{
    // Shared so every copy of the wrapper counts the same records; the count, from 1, is the row
    // when rowOf is empty.
    auto nPlace = std::make_shared<int>(0);
    // The recorder is captured by reference and must outlive the setup's functions.
    setup.saveRecord = [save = std::move(setup.saveRecord), &recorder, rowOf = std::move(rowOf), nPlace](void* pRec) {
        ++*nPlace;
        recorder.BeginRecord(rowOf ? rowOf(pRec) : *nPlace);
        const TImportAction nAction = save(pRec);
        recorder.EndRecord(nAction);
        return nAction;
    };
    setup.refusalReason = [&recorder] { return recorder.RefusalReason(); };
}

std::string JournalSettingsText(const TCsvSource& source, const TCsvImportReport& read)
{
    // Example: a tab delimiter and a '"' quote start the text with "delimiter tab, quote "", ",
    // followed by the encoding's name; a quote of '\0' reads "none".
    const std::string delimiter = source.chDelimiter == '\t' ? "tab" : std::string(1, source.chDelimiter);
    const std::string quote = source.chQuote != '\0' ? std::string(1, source.chQuote) : "none";
    std::string text = "delimiter " + delimiter + ", quote " + quote + ", " + CsvEncodingName(source.file.nEncoding);
    if (read.bTitleRowSkipped)
        text += ", title row skipped";
    return text;
}
