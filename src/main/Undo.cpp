/*
 * Shows a dialog that lists the recorded import runs from the journal and undoes the ones the user
 * selects. FillRuns opens the journal only if its file exists, reads up to MAX_RUNS runs and adds
 * one row for each. Each row's cells come from the kRunColumns table, and the run's id is kept as
 * UserRole data in column 0. SelectedRuns reads those ids back; btnUndoClick passes them to
 * UndoImportRuns and then refills the list, and lvRunsChange enables Undo only while a row is
 * selected.
 */
#include "main/Undo.h"

#include "common/misc/SqliteDatabase.h"
#include "common/misc/WinUtil.h"
#include "main/ClickLabel.h"
#include "main/engine/ConvKind.h"
#include "main/engine/ImportJournal.h"
#include "main/engine/UndoImport.h"
#include "main/ListView.h"
#include "main/Product.h"
#include "main/UndoFlow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>
#include <system_error>

namespace {

QString TimeText(const TJournalRun& run)
{
    SYSTEMTIME st{};
    // dStarted is a variant time; if it cannot be converted, the cell stays empty instead of
    // showing a made-up time.
    if (!VariantTimeToSystemTime(run.dStarted, &st))
        return {};
    char szText[32];
    // Two-digit month and day, a four-digit year, then 24-hour hours and minutes: 16 characters,
    // well inside the 32-byte buffer.
    std::snprintf(szText, sizeof szText, "%02d/%02d/%04d %02d:%02d", st.wMonth, st.wDay, st.wYear, st.wHour,
                  st.wMinute);
    return szText;
}

// A kind this version does not know comes from a newer one sharing the journal.
QString KindText(const TJournalRun& run)
{
    const TConvKind* kind = FindConvKind(run.nFlag);
    return kind != nullptr ? QString::fromUtf8(kind->szAppName) : QString("Unknown");
}

QString FileText(const TJournalRun& run) { return QString::fromStdString(run.csvFile); }

// In the words the result page used for the run.
QString ResultText(const TJournalRun& run)
{
    const QString text = QString::fromStdString(JournalRunCountsText(run));
    // An undone run keeps its counts, with a marker added so they are not read as still in effect.
    return run.dUndone != 0 ? text + " (undone)" : text;
}

// Each header, width and cell function sit in one row, so the constructor's headers and
// AddRunItem's cells cannot drift out of step when a column is added or moved.
const struct {
    TListColumn column;
    QString (*text)(const TJournalRun& run);
} kRunColumns[] = {
    {{"Time", 120}, &TimeText},
    {{"Kind", 80}, &KindText},
    {{"File", 200}, &FileText},
    {{"Result", 300}, &ResultText},
};

const char* const kNoRunsText = "No import has been recorded yet.";

// Gives both dialog buttons the same object-name scheme and minimum size.
QPushButton* AddButton(QWidget* parent, const char* szName, const char* szCaption)
{
    auto* button = new QPushButton(QString::fromUtf8(szCaption), parent);
    button->setObjectName(szName);
    button->setMinimumSize(92, 30);
    return button;
}

QTreeWidgetItem* AddRunItem(QTreeWidget* list, const TJournalRun& run)
{
    QStringList texts;
    for (const auto& column : kRunColumns)
        texts << column.text(run);
    auto* item = new QTreeWidgetItem(texts);
    // An undone run has nothing left to take back: it is shown greyed and cannot be chosen.
    item->setFlags(run.dUndone != 0 ? Qt::ItemNeverHasChildren
                                    : Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren);
    // The run's id, stored as qint64 in column 0, is what SelectedRuns reads back and what gets
    // undone; the displayed texts are never parsed.
    item->setData(0, Qt::UserRole, QVariant::fromValue<qint64>(run.nId));
    // The File column's tooltip adds the recorded settings under the path, and only when some were
    // recorded.
    if (!run.settings.empty())
        item->setToolTip(2, QString::fromStdString(run.csvFile + "\n" + run.settings));
    // A stopped run's result is long for its column.
    item->setToolTip(3, texts.back());
    list->addTopLevelItem(item);
    return item;
}

}  // namespace

// The fixed-size hint and the later setFixedSize keep the dialog from being resized.
TfmUndo::TfmUndo(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName("fmUndo");
    setWindowTitle("Undo an Import");

    const TDialogBanner banner = CreateDialogBanner(this);
    pTop = banner.pTop;
    imgIcon = banner.imgIcon;
    imgText = banner.imgText;

    Label1 = new QLabel("Choose the imports to undo: the items they added are removed, those they updated get "
                        "their earlier content back.",
                        this);
    Label1->setObjectName("Label1");
    Label1->setWordWrap(true);
    // The headers are copied out of the table into a plain array sized from it, so the list view
    // gets exactly the table's columns.
    TListColumn columns[std::size(kRunColumns)];
    for (std::size_t nColumn = 0; nColumn < std::size(kRunColumns); ++nColumn)
        columns[nColumn] = kRunColumns[nColumn].column;
    lvRuns = NewCheckListView(this, "lvRuns", columns);
    // Extended selection lets Ctrl and Shift pick several runs for one undo.
    lvRuns->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lblNoRuns = new QLabel(this);
    lblNoRuns->setObjectName("lblNoRuns");
    lblNoRuns->setWordWrap(true);

    btnUndo = AddButton(this, "btnUndo", "&Undo");
    btnUndo->setDefault(true);
    btnClose = AddButton(this, "btnClose", "&Close");

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnUndo);
    buttons->addWidget(btnClose);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(18, 14, 18, 14);
    body->setSpacing(12);
    body->addWidget(Label1);
    body->addWidget(lvRuns, 1);
    body->addWidget(lblNoRuns);
    body->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pTop);
    layout->addLayout(body);
    setFixedSize(740, 460);

    connect(btnUndo, &QPushButton::clicked, this, &TfmUndo::btnUndoClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(lvRuns, &QTreeWidget::itemSelectionChanged, this, &TfmUndo::lvRunsChange);
    // The banner's icon and its text both open the product page.
    connect(imgIcon, &TClickLabel::clicked, this, &TfmUndo::imgIconClick);
    connect(imgText, &TClickLabel::clicked, this, &TfmUndo::imgIconClick);

    FillRuns();
}

// Only looks: a journal that is missing is not made just to find it empty.
void TfmUndo::FillRuns()
{
    // Cleared first so that refilling after an undo does not add the rows a second time.
    lvRuns->clear();
    std::vector<TJournalRun> runs;
    QString note;
    const std::string path = DefaultJournalPath();
    std::error_code error;
    // The error_code overload does not throw; a failed check counts as a missing journal and ends
    // in the "no import" note.
    if (std::filesystem::exists(path, error)) {
        try {
            TImportJournal journal(path);
            // Opening or reading may throw SqliteError; the list then stays empty and the note
            // carries the error text instead of the "no import" text.
            runs = journal.Runs(MAX_RUNS);
        } catch (const SqliteError& failure) {
            note = QString("The import journal cannot be read: %1").arg(QString::fromUtf8(failure.what()));
        }
    }
    for (const TJournalRun& run : runs)
        AddRunItem(lvRuns, run);
    // The label shows only when there is a note, so a normal list takes the space.
    if (runs.empty() && note.isEmpty())
        note = kNoRunsText;
    lblNoRuns->setText(note);
    lblNoRuns->setVisible(!note.isEmpty());
    // Clearing the list dropped the selection, so the Undo button state is set again.
    lvRunsChange();
}

std::vector<std::int64_t> TfmUndo::SelectedRuns() const
{
    std::vector<std::int64_t> runs;
    // Rows are scanned top to bottom, so the ids come out in display order.
    for (int nItem = 0; nItem < lvRuns->topLevelItemCount(); ++nItem) {
        const QTreeWidgetItem* item = lvRuns->topLevelItem(nItem);
        if (item->isSelected())
            runs.push_back(item->data(0, Qt::UserRole).value<qint64>());
    }
    return runs;
}

// Listed afresh whatever came of it: an undo that failed half-way may have taken some back.
void TfmUndo::btnUndoClick()
{
    const std::vector<std::int64_t> runs = SelectedRuns();
    // With nothing selected the click does nothing.
    if (runs.empty())
        return;
    UndoImportRuns(this, runs);
    FillRuns();
}

void TfmUndo::lvRunsChange() { btnUndo->setEnabled(!SelectedRuns().empty()); }

void TfmUndo::imgIconClick() { ShellOpenFile(PRODUCT_WEB_PAGE); }
