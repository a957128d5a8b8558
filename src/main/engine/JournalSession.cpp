/*
 * Opens an import journal and begins a run in it, keeping either the recorder or the text of why
 * there is none. Attach sends a run setup's saves through that recorder, giving it a lookup from
 * each record to the file row it came from, and Finish marks how the run ended. Attach and Finish
 * do nothing when opening failed, so callers can use one session either way.
 */
#include "main/engine/JournalSession.h"

#include "common/misc/CxDebugUtil.h"
#include "common/misc/SqliteDatabase.h"
#include "main/engine/CsvImport.h"

#include <memory>
#include <unordered_map>

namespace {

constexpr int kLogError = 0;

}  // namespace

TJournalSession::TJournalSession(const std::string& path, int nFlag, const std::string& csvFile,
                                 const std::string& settings)
{
    // An empty path sets the failure text without trying to open anything.
    if (path.empty()) {
        m_failure = "the program's data folder cannot be made";
        return;
    }
    try {
        // The journal is made first because the recorder keeps a reference to it.
        m_journal = std::make_unique<TImportJournal>(path);
        m_recorder = std::make_unique<TJournalRecorder>(*m_journal, nFlag, csvFile, settings);
    } catch (const SqliteError& error) {
        // Both are cleared so Opened() reports false; the recorder goes first because it refers to
        // the journal.
        m_recorder.reset();
        m_journal.reset();
        m_failure = error.what();
        AppDebug.LogMessage(kLogError, __FILE__, __LINE__, "The import journal %s cannot be opened: %s", path.c_str(),
                            m_failure.c_str());
    }
}

void TJournalSession::Attach(TRunSetup& setup, const TCsvImportReport* pRead)
{
    if (!m_recorder)
        return;
    // Left empty without pRead, so JournalRunSetup falls back to each record's place in the run.
    std::function<int(const void*)> rowOf;
    if (pRead != nullptr) {
        // Shared so the lambda stays cheap to copy into the setup and keeps the map alive after
        // Attach returns; rows that yielded no record are left out, and a record not found maps to
        // row 0.
        auto rows = std::make_shared<std::unordered_map<const void*, int>>();
        for (const TCsvRowOrigin& origin : pRead->rows) {
            if (origin.pRecord != nullptr)
                rows->emplace(origin.pRecord, origin.nRow);
        }
        rowOf = [rows](const void* pRec) {
            const auto found = rows->find(pRec);
            return found != rows->end() ? found->second : 0;
        };
    }
    JournalRunSetup(setup, *m_recorder, std::move(rowOf));
}

void TJournalSession::Finish(TJournalRunEnd nEnd)
{
    if (m_recorder)
        m_recorder->Finish(nEnd);
}
