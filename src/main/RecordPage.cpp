/*
 * A wizard page that lists the records of one kind, with check marks, in a tree view backed by
 * TRecordModel. Entering the page refills the model: from stored records when exporting, or from
 * the CSV record list when importing. Leaving it appends the checked records to pSelRecList. In
 * import mode, check changes are batched through a zero-interval single-shot timer. A single
 * toggle queues its record's group, while select or clear all asks for a full refresh.
 * RefreshPreview then recomputes the previews and the counts label, and the page also lists notes
 * about how the CSV file was read.
 */
#include "main/RecordPage.h"

#include "common/misc/CxList.h"
#include "main/engine/Apputil.h"
#include "main/engine/ConvObjects.h"
#include "main/engine/CsvSource.h"
#include "main/ListView.h"
#include "main/MessageBox.h"
#include "main/RecordModel.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <vector>

namespace {

// Only the caption column of a row can be edited in place.
class TCaptionOnlyDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Returning nullptr for other columns means no editor opens there.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return index.column() == 0 ? QStyledItemDelegate::createEditor(parent, option, index) : nullptr;
    }
};

QPushButton* AddButton(QWidget* parent, const char* szName, const char* szCaption)
{
    auto* button = new QPushButton(QString::fromUtf8(szCaption), parent);
    button->setObjectName(szName);
    button->setMinimumWidth(92);
    return button;
}

// Example: (3, "to add") gives "3 to add".
QString CountText(int nCount, const char* szWhat) { return QString("%1 %2").arg(nCount).arg(szWhat); }

QAction* AddMenuItem(QMenu* menu, const char* szName, const char* szCaption)
{
    QAction* action = menu->addAction(QString::fromUtf8(szCaption));
    action->setObjectName(szName);
    return action;
}

}  // namespace

TRecordPage::TRecordPage(QWidget* parent, const TRecordPageKind& kind)
    : TWizardPage(parent), m_kind(kind)
{
    setObjectName(kind.szFormName);
    m_pList = new QTreeView(this);
    SetUpReportView(m_pList, kind.szListName);
    // The model is parented to the list view, so it is destroyed with it.
    m_pModel = new TRecordModel(kind, m_pList);
    m_pList->setModel(m_pModel);
    for (std::size_t nColumn = 0; nColumn < kind.columns.size(); ++nColumn)
        m_pList->setColumnWidth(static_cast<int>(nColumn), kind.columns[nColumn].column.nWidth);
    // Last among the columns, so that every record column keeps its number and the caption
    // its check box, but shown first.
    m_pList->setColumnWidth(m_pModel->ActionColumn(), 160);
    // moveSection changes only the visual position; the logical index stays ActionColumn.
    m_pList->header()->moveSection(m_pModel->ActionColumn(), 0);
    // A click on a column title sorts by it; the third click gives back the records' order.
    m_pList->header()->setSortIndicatorClearable(true);
    // Sort section -1 means no sort column, so the rows appear in the source's order.
    m_pList->header()->setSortIndicator(-1, Qt::AscendingOrder);
    m_pList->setSortingEnabled(true);
    if (kind.bEditableCaption) {
        m_pList->setItemDelegate(new TCaptionOnlyDelegate(m_pList));
        // Double-click is not an edit trigger, since doubleClicked opens the details.
        m_pList->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    }

    btnSelAll = AddButton(this, "btnSelAll", "&Select All");
    btnClear = AddButton(this, "btnClear", "Clea&r");
    m_pDetailButton = AddButton(this, kind.szDetailButton, "&Details");
    lblPreview = new QLabel(this);
    lblPreview->setObjectName("lblPreview");
    lblFileNotes = new QLabel(this);
    lblFileNotes->setObjectName("lblFileNotes");
    lblFileNotes->setWordWrap(true);
    m_pPreviewTimer = new QTimer(this);
    m_pPreviewTimer->setSingleShot(true);
    // With interval 0 the refresh runs once control returns to the event loop, so a burst of
    // toggles causes one refresh.
    m_pPreviewTimer->setInterval(0);

    m_pMenu = new QMenu(this);
    m_pMenu->setObjectName(kind.szMenuName);
    m_pMenuSelAll = AddMenuItem(m_pMenu, kind.szMenuSelAll, "&Select All");
    m_pMenuClear = AddMenuItem(m_pMenu, kind.szMenuClear, "&Clear All");
    m_pMenu->addSeparator()->setObjectName("N1");
    m_pMenuDetail = AddMenuItem(m_pMenu, kind.szMenuDetail, "&Detail Information");

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->addWidget(m_pList, 0, 0);
    layout->addWidget(lblFileNotes, 1, 0);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addWidget(btnSelAll);
    buttons->addWidget(btnClear);
    buttons->addSpacing(16);
    buttons->addWidget(lblPreview);
    buttons->addStretch();
    buttons->addWidget(m_pDetailButton);
    layout->addLayout(buttons, 2, 0);

    m_pList->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_pList, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { m_pMenu->popup(m_pList->viewport()->mapToGlobal(pos)); });
    connect(btnSelAll, &QPushButton::clicked, this, &TRecordPage::btnSelAllClick);
    connect(btnClear, &QPushButton::clicked, this, &TRecordPage::btnClearClick);
    connect(m_pMenuSelAll, &QAction::triggered, this, &TRecordPage::btnSelAllClick);
    connect(m_pMenuClear, &QAction::triggered, this, &TRecordPage::btnClearClick);
    connect(m_pPreviewTimer, &QTimer::timeout, this, &TRecordPage::RefreshPreview);
    connect(m_pModel, &TRecordModel::checkToggled, this, [this](int nRow) {
        // Export runs have no preview, so check changes need no refresh.
        if (AppSettings.AppMode != MODE_C2O)
            return;
        // The same group may be queued repeatedly; RefreshPreview removes the duplicates.
        m_changedGroups.push_back(m_pModel->Group(nRow));
        m_pPreviewTimer->start();
    });
    connect(m_pModel, &TRecordModel::checksChanged, this, [this] {
        if (AppSettings.AppMode != MODE_C2O)
            return;
        m_bFullPreview = true;
        m_pPreviewTimer->start();
    });
    connect(m_pList, &QAbstractItemView::doubleClicked, this, &TRecordPage::DetailClick);
}

bool TRecordPage::UpdatePage(bool bSave) { return bSave ? CollectChoice() : FillList(); }

// Every entry rebuilds the rows, in the source's order, so checks cleared earlier are set
// again.
bool TRecordPage::FillList()
{
    // Any other mode leaves the page unfilled and reports failure.
    if (AppSettings.AppMode != MODE_O2C && AppSettings.AppMode != MODE_C2O)
        return false;
    const bool bImport = AppSettings.AppMode == MODE_C2O;
    std::vector<void*> records;
    if (!bImport) {
        for (void* pRec = FirstStoredRecord(m_kind.nFlag); pRec != nullptr; pRec = NextStoredRecord(m_kind.nFlag))
            records.push_back(pRec);
    } else if (pCsvRecList != nullptr) {
        records.reserve(pCsvRecList->GetCount());
        for (void* pRec = pCsvRecList->GetFirst(); pRec != nullptr; pRec = pCsvRecList->GetNext())
            records.push_back(pRec);
    }
    // The indicator is reset before the new rows arrive, so the header shows no sort column and
    // matches the source order that SetRecords leaves.
    m_pList->header()->setSortIndicator(-1, Qt::AscendingOrder);
    m_pModel->SetRecords(records);
    // Any pending refresh belongs to the replaced rows.
    m_pPreviewTimer->stop();
    m_pList->setColumnHidden(m_pModel->ActionColumn(), !bImport);
    // Selects the first row, or none when the list is empty.
    SelectRow(m_pList, m_pModel->rowCount() > 0 ? 0 : -1);
    lblPreview->setVisible(bImport);
    lblFileNotes->setVisible(bImport);
    if (bImport) {
        // The groups come from the same records in the same order, so they line up with each row's
        // nSourceRow.
        m_pModel->SetGroups(ImportKeyGroups(m_kind.nFlag, records));
        ShowFileNotes();
        m_bFullPreview = true;
        // Called directly rather than through the timer, so the counts are right as soon as the
        // page shows.
        RefreshPreview();
    }
    return true;
}

void TRecordPage::ShowFileNotes()
{
    QStringList notes;
    if (pCsvSource != nullptr) {
        for (const std::string& note : TitleRowNotes(pCsvSource->lastRead))
            notes << QString::fromStdString(note);
        // Page 2 names each; here they are counted, so that none goes unseen.
        const int nUnplaced = pCsvSource->titles.nNamingNothing;
        // Columns with unplaced titles are counted only when the title row was skipped.
        if (pCsvSource->lastRead.bTitleRowSkipped && nUnplaced > 0)
            notes << (nUnplaced == 1 ? QString("1 column whose title names no field is not imported (page 2 names it).")
                                     : QString("%1 columns whose titles name no field are not imported (page 2 names "
                                               "them).")
                                           .arg(nUnplaced));
    }
    if (pCsvSource != nullptr && pCsvSource->file.bDroppedOddByte)
        notes << "The file ends in half a character: its last byte is ignored.";
    if (pCsvSource != nullptr) {
        for (const std::string& note : EncodingNotes(pCsvSource->file))
            notes << QString::fromStdString(note);
    }
    if (pCsvSource != nullptr && pCsvSource->lastRead.nRowsWithExtraFields > 0) {
        const int nRows = pCsvSource->lastRead.nRowsWithExtraFields;
        const int nFirst = pCsvSource->lastRead.nFirstRowWithExtraFields;
        // Example: 3 rows, the first at row 7, gives "3 rows have more fields ... (the first is
        // row 7 of the file)".
        notes << (nRows == 1 ? QString("1 row has more fields than there are columns; its extra fields are ignored "
                                       "(row %1 of the file).")
                                   .arg(nFirst)
                             : QString("%1 rows have more fields than there are columns; their extra fields are "
                                       "ignored (the first is row %2 of the file).")
                                   .arg(nRows)
                                   .arg(nFirst));
    }
    if (pCsvSource != nullptr) {
        for (const std::string& note : ImportValueNotes(pCsvSource->lastRead))
            notes << QString::fromStdString(note);
    }
    // One note per line; the label is empty when there are no notes.
    lblFileNotes->setText(notes.join('\n'));
}

// The same duplicate test as the run, over the checked records in the order the run takes
// them, against the Outlook items loaded for this conversion. A record can only match one of
// its key group, so a check changes the previews of that group alone.
void TRecordPage::RefreshPreview()
{
    m_pPreviewTimer->stop();
    if (m_bFullPreview) {
        m_pModel->ClearActions();
        PreviewRows(m_pModel->CheckedRows(), nullptr);
    } else {
        // Sorting then applying unique removes the repeated groups queued by several toggles.
        std::sort(m_changedGroups.begin(), m_changedGroups.end());
        m_changedGroups.erase(std::unique(m_changedGroups.begin(), m_changedGroups.end()), m_changedGroups.end());
        for (const std::uint64_t nGroup : m_changedGroups) {
            m_pModel->ClearGroupActions(nGroup);
            PreviewRows(m_pModel->CheckedRowsOfGroup(nGroup), &nGroup);
        }
    }
    // Both kinds of pending work are cleared only after they are handled.
    m_bFullPreview = false;
    m_changedGroups.clear();
    const TRecordModel::TActionCounts counts = m_pModel->CountActions();
    lblPreview->setText(CountText(counts.nAdd, "to add") + ", " + CountText(counts.nUpdate, "to update") + ", "
                        + CountText(counts.nIdentical, "identical"));
}

// With no group, the whole checked set goes to PreviewImport; otherwise only that group's checked
// rows go to PreviewImportGroup.
void TRecordPage::PreviewRows(const std::vector<int>& rows, const std::uint64_t* pGroup)
{
    std::vector<void*> records;
    records.reserve(rows.size());
    for (const int nRow : rows)
        records.push_back(m_pModel->Record(nRow));
    m_pModel->SetActions(rows, pGroup ? PreviewImportGroup(m_kind.nFlag, *pGroup, records)
                                      : PreviewImport(m_kind.nFlag, records));
}

// The records are appended to whatever the list holds already.
bool TRecordPage::CollectChoice()
{
    if (pSelRecList != nullptr) {
        for (const int nRow : m_pModel->CheckedRows())
            pSelRecList->Add(m_pModel->Record(nRow));
    }
    // This succeeds whenever the list holds any record, including ones added earlier, even if
    // nothing is checked now.
    if (pSelRecList != nullptr && pSelRecList->GetCount() > 0)
        return true;
    ShowMessageBox(this, QString::fromUtf8(m_kind.szNothingChosen), "Error", TMessageIcon::Error);
    return false;
}

void TRecordPage::btnSelAllClick() { m_pModel->SetAllChecked(true); }

void TRecordPage::btnClearClick() { m_pModel->SetAllChecked(false); }

void TRecordPage::DetailClick()
{
    // With no selection SelectedRow gives -1, Record returns nullptr, and nothing is shown.
    if (const void* pRec = m_pModel->Record(SelectedRow(m_pList)))
        ShowDetail(pRec);
}
