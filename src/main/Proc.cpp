/*
 * Runs the conversion after the page is entered and leaves its outcome in globals for the pages
 * that follow. Entering the page resets the label and bar and starts a single-shot timer. The
 * timer's handler builds a TRunSetup from AppSettings and, for a CSV-to-Outlook import, opens an
 * undo journal or asks whether to go on without one. It then calls RunConversion with AfterRecord
 * as the per-record callback, writes the rejected rows, closes the journal and moves the wizard to
 * step 5. AfterRecord repaints the bar, paces the first records, lets events through and reports
 * whether the run may go on; m_bRunning is true for the whole run.
 */
#include "main/Proc.h"

#include "main/engine/Apputil.h"
#include "main/engine/ConvKind.h"
#include "main/engine/ConvObjects.h"
#include "main/engine/CsvSource.h"
#include "main/engine/ConversionRun.h"
#include "main/engine/RejectedRows.h"
#include "main/engine/JournalSession.h"
#include "main/Main.h"
#include "main/MessageBox.h"
#include "main/Pause.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

#include <optional>

TfmProc* fmProc = nullptr;
// Cleared at the start of each run and filled by tmConvertTimer; it stays empty when the run could
// not start because a list was missing.
TRunResult LastRunResult;
TRejectedRows LastRejectedRows;
// Stays 0 unless the run was an import, since only imports open a journal.
std::int64_t LastJournalRunId = 0;

namespace {

// Milliseconds between entering the page and the start of the run, as the timer's interval.
constexpr int kStartDelay = 500;
constexpr int kPauseAfterRecord = 100;
// Only the first records of a run are paced, so that a long run is not slowed by its pauses.
constexpr int kPacedRecords = 20;
// Passed to Pause after the finishing text is painted and before the wizard moves to step 5.
constexpr int kPauseAtEnd = 200;

const char* const kRunningText = "Converting now, please wait ...";

// An import's rows that did not reach Outlook go beside its file.
TRejectedRows LeaveRejectedRows(const TRunSetup& setup, const TRunResult& result)
{
    // Only an import with both a CSV source and a selection list has rows to leave; any other run
    // yields an empty result.
    if (setup.nMode != MODE_C2O || pCsvSource == nullptr || pSelRecList == nullptr)
        return {};
    return WriteRejectedRows(setup.szCsvFile, *pCsvSource, pCsvSource->lastRead, *pSelRecList, result);
}

// The journal that lets the import be undone; without one the user decides whether to import
// all the same.
TJournalSession OpenImportJournal(TRunSetup& setup)
{
    // The journal records the settings text of the source's last read, or an empty string when
    // there is no source.
    TJournalSession journal(DefaultJournalPath(), AppSettings.AppFlag, setup.szCsvFile,
                            pCsvSource != nullptr ? JournalSettingsText(*pCsvSource, pCsvSource->lastRead) : std::string());
    // A session that failed to open is still returned, so that the caller can show its Failure()
    // text.
    if (journal.Opened())
        journal.Attach(setup, pCsvSource != nullptr ? &pCsvSource->lastRead : nullptr);
    return journal;
}

bool ImportWithoutJournal(const TJournalSession& journal)
{
    const QString text = QString("The import journal cannot be opened: %1\nThis import could not be undone. Import "
                                 "anyway?")
                             .arg(QString::fromStdString(journal.Failure()));
    // Only an explicit Yes goes on; any other answer cancels the import.
    return AskQuestion(fmMain, text, "Brindle") == TQuestionAnswer::Yes;
}

}  // namespace

// The bar runs from 0 to 100. The timer is single-shot, so each entry into the page starts exactly
// one run.
TfmProc::TfmProc(QWidget* parent) : TWizardPage(parent)
{
    setObjectName("fmProc");
    lblStatus = new QLabel(kRunningText, this);
    lblStatus->setObjectName("lblStatus");
    pbMain = new QProgressBar(this);
    pbMain->setObjectName("pbMain");
    pbMain->setRange(0, 100);
    pbMain->setValue(0);
    pbMain->setTextVisible(true);
    tmConvert = new QTimer(this);
    tmConvert->setObjectName("tmConvert");
    tmConvert->setInterval(kStartDelay);
    tmConvert->setSingleShot(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(60, 80, 60, 80);
    layout->setSpacing(16);
    layout->addWidget(lblStatus);
    layout->addWidget(pbMain);
    layout->addStretch();

    connect(tmConvert, &QTimer::timeout, this, &TfmProc::tmConvertTimer);
}

// Leaving the page (bSave true) does nothing and always succeeds.
bool TfmProc::UpdatePage(bool bSave)
{
    // A later run shows the running text and an empty bar again while it waits to start.
    if (!bSave) {
        lblStatus->setText(kRunningText);
        pbMain->setValue(0);
        tmConvert->start();
    }
    return true;
}

// Painted at once: the run holds the thread between the moments it lets events through.
void TfmProc::ShowProgress(int nPercent)
{
    pbMain->setValue(nPercent);
    pbMain->repaint();
}

// The first kPacedRecords calls pause; from the 21st record on, the callback only repaints and
// processes events. Returning false asks the run to stop, once m_bCancelRequested has been set.
bool TfmProc::AfterRecord(int nPercent)
{
    ShowProgress(nPercent);
    if (++m_nRecordsDone <= kPacedRecords)
        Pause(kPauseAfterRecord);
    QCoreApplication::processEvents();
    return !m_bCancelRequested;
}

void TfmProc::tmConvertTimer()
{
    tmConvert->stop();
    ShowProgress(0);

    // Results are cleared before the list check, so a run that never starts leaves no stale
    // outcome for later pages.
    LastRunResult = {};
    LastRejectedRows = {};
    LastJournalRunId = 0;
    m_bRunning = true;
    m_bCancelRequested = false;
    m_nRecordsDone = 0;
    // Called after m_bRunning is set, so the step controls see a run in progress.
    if (fmMain != nullptr)
        fmMain->UpdateStepControls();
    // If any list is missing nothing runs, yet the page still finishes and goes to step 5.
    if (pSelRecList != nullptr && pFieldList != nullptr && pCsvFile != nullptr) {
        TRunSetup setup;
        setup.nMode = AppSettings.AppMode;
        setup.pKind = FindConvKind(AppSettings.AppFlag);
        // Only the first character of the quote setting is used.
        setup.chQuote = AppSettings.QuoteMark[0];
        setup.chDelimiter = ExportDelimiter(AppSettings.Delimiter);
        setup.bByteOrderMark = AppSettings.ByteOrderMark;
        setup.bAddTitle = AppSettings.AddTitle;
        // Any nonzero AppendCSV value appends to the file rather than overwriting it.
        setup.bOverwrite = AppSettings.AppendCSV == 0;
        if (const char* szFile = KindCsvFile(AppSettings.AppFlag))
            setup.szCsvFile = szFile;
        const int nFlag = AppSettings.AppFlag;
        // The flag is captured by value, so the callback does not read AppSettings during the run.
        setup.saveRecord = [nFlag](void* pRec) { return SaveConvRecord(nFlag, pRec); };
        std::optional<TJournalSession> journal;
        if (setup.nMode == MODE_C2O)
            journal.emplace(OpenImportJournal(setup));
        // A declined journal-less import is recorded as cancelled without running. Its rejected
        // rows are still computed, and its journal is still finished as Stopped.
        if (journal && !journal->Opened() && !ImportWithoutJournal(*journal))
            LastRunResult.bCancelled = true;
        else
            LastRunResult = RunConversion(setup, *pSelRecList, *pFieldList, *pCsvFile,
                                          [this](int nPercent) { return AfterRecord(nPercent); });
        LastRejectedRows = LeaveRejectedRows(setup, LastRunResult);
        if (journal) {
            journal->Finish(LastRunResult.bCancelled ? TJournalRunEnd::Stopped : TJournalRunEnd::Finished);
            LastJournalRunId = journal->RunId();
        }
    }
    m_bRunning = false;

    // A failed run leaves the bar where it stopped, not at 100.
    if (!LastRunResult.bFailed)
        ShowProgress(100);
    lblStatus->setText("Conversion finishing ... ");
    lblStatus->repaint();
    Pause(kPauseAtEnd);
    if (fmMain != nullptr)
        fmMain->GoToStep(5);
}
