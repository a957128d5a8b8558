/*
 * Builds the CSV column list on a wizard page from two check lists. lvAll offers the kind's table
 * fields not yet used, and lvSel holds the columns in file order. Every item carries a
 * CsvFieldEntry pointer: table entries point into the kind's field table, while custom entries are
 * owned by m_customEntries. Showing the page rebuilds both lists from pFieldList, then applies
 * presets (export) or title matching (import). Leaving it forward copies lvSel into pFieldList;
 * for an import it then records a hand placement and reads the records into pCsvRecList.
 */
#include "main/Csvfield.h"

#include "common/misc/CxDebugUtil.h"
#include "common/misc/CxList.h"
#include "common/misc/CxMemory.h"
#include "common/outlook/FieldEntry.h"
#include "main/engine/Apputil.h"
#include "main/engine/ColumnPresets.h"
#include "main/engine/ConvKind.h"
#include "main/engine/ConvObjects.h"
#include "main/engine/CsvImport.h"
#include "main/engine/CsvSource.h"
#include "main/engine/PlacementMemory.h"
#include "main/Fieldprop.h"
#include "main/ListView.h"
#include "main/MessageBox.h"
#include "main/ModalDialog.h"
#include "main/ProgressDisplay.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

TfmCSVField* fmCSVField = nullptr;

namespace {

QPushButton* AddButton(QWidget* parent, const char* szName, const char* szCaption)
{
    auto* button = new QPushButton(QString::fromUtf8(szCaption), parent);
    button->setObjectName(szName);
    return button;
}

// A single checkable column, 200 wide, captioned szCaption.
QTreeWidget* NewFieldList(QWidget* parent, const char* szName, const char* szCaption)
{
    const TListColumn columns[] = {{szCaption, 200}};
    return NewCheckListView(parent, szName, columns);
}

// The item shows the entry's name and keeps the entry pointer as its data, which EntryOf reads
// back; the item does not own the entry.
void AddFieldItem(QTreeWidget* list, CsvFieldEntry* pEntry, Qt::CheckState state)
{
    AddCheckItem(list, {QString::fromUtf8(pEntry->szName)}, pEntry, state);
}

// The item of the table field nId, or null.
QTreeWidgetItem* FindFieldItem(const QTreeWidget* list, int nId)
{
    // Custom entries are passed over, so only a table row can match nId.
    for (int nItem = 0; nItem < list->topLevelItemCount(); ++nItem) {
        QTreeWidgetItem* item = list->topLevelItem(nItem);
        const CsvFieldEntry* pEntry = TfmCSVField::EntryOf(item);
        if (pEntry && !IsCustomField(pEntry) && pEntry->nId == nId)
            return item;
    }
    return nullptr;
}

// Moves the checked items whose entry may go, in list order, to the end of to, unchecked.
template <class TMayMove>
void MoveCheckedItems(QTreeWidget* from, QTreeWidget* to, TMayMove mayMove)
{
    // nItem advances only when the item stays: deleting an item moves the next one into its slot.
    // With A checked and B unchecked, A moves and B drops to 0; nItem stays 0 and B is then passed
    // over.
    for (int nItem = 0; nItem < from->topLevelItemCount();) {
        QTreeWidgetItem* item = from->topLevelItem(nItem);
        CsvFieldEntry* pEntry = TfmCSVField::EntryOf(item);
        if (item->checkState(0) != Qt::Checked || !mayMove(pEntry)) {
            ++nItem;
            continue;
        }
        // The new item in to carries the same entry pointer, so deleting the old item leaves the
        // entry alive.
        AddFieldItem(to, pEntry, Qt::Unchecked);
        delete item;
    }
}

}  // namespace

// Frees the custom entries this page made with NewCustomFieldEntry, NewSkipFieldEntry and
// NewPresetColumnEntry.
void TfmCSVField::TCustomEntryDeleter::operator()(CsvFieldEntry* pEntry) const { FreeCustomFieldEntry(pEntry); }

TfmCSVField::TfmCSVField(QWidget* parent) : TWizardPage(parent)
{
    setObjectName("fmCSVField");
    lvAll = NewFieldList(this, "lvAll", "Available Fields");
    lvSel = NewFieldList(this, "lvSel", "Selected Fields");
    btnSel = AddButton(this, "btnSel", "> >");
    btnUnSel = AddButton(this, "btnUnSel", "< <");
    btnAllSel = AddButton(this, "btnAllSel", "Select All");
    btnAllClear = AddButton(this, "btnAllClear", "Clear All");
    btnSelSel = AddButton(this, "btnSelSel", "Select All");
    btnSelClear = AddButton(this, "btnSelClear", "Clear All");
    btnInsert = AddButton(this, "btnInsert", "Insert");
    btnDelete = AddButton(this, "btnDelete", "Delete");
    btnUp = AddButton(this, "btnUp", "Move Up");
    btnDown = AddButton(this, "btnDown", "Move Down");
    btnProp = AddButton(this, "btnProp", "Properties");
    btnMatchTitles = AddButton(this, "btnMatchTitles", "Match Titles");
    cbTitleRow = new QCheckBox("The first row holds column titles", this);
    cbTitleRow->setObjectName("cbTitleRow");
    lblPreset = new QLabel("Column preset:", this);
    lblPreset->setObjectName("lblPreset");
    cbPreset = new QComboBox(this);
    cbPreset->setObjectName("cbPreset");
    lblPreset->setBuddy(cbPreset);
    lblTitleNotes = new QLabel(this);
    lblTitleNotes->setObjectName("lblTitleNotes");
    lblTitleNotes->setWordWrap(true);
    lblTitleNotes->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A wide file's notes run longer than the page has room for.
    m_notesScroll = new QScrollArea(this);
    m_notesScroll->setObjectName("notesScroll");
    m_notesScroll->setWidget(lblTitleNotes);
    m_notesScroll->setWidgetResizable(true);
    m_notesScroll->setFrameShape(QFrame::NoFrame);
    // The cap keeps the notes from pushing the lists off the page; longer notes scroll.
    m_notesScroll->setMaximumHeight(96);

    // Row 0 holds the two lists, each with its buttons to the right. Row 1 holds the select and
    // clear buttons, row 2 the preset, row 3 the title-row box, and row 4 the notes.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(24, 16, 24, 16);
    grid->setHorizontalSpacing(12);
    auto* moveButtons = new QVBoxLayout;
    moveButtons->setSpacing(8);
    moveButtons->addStretch();
    moveButtons->addWidget(btnSel);
    moveButtons->addWidget(btnUnSel);
    moveButtons->addStretch();
    auto* columnButtons = new QVBoxLayout;
    columnButtons->setSpacing(8);
    for (QPushButton* button : {btnInsert, btnDelete, btnUp, btnDown, btnProp})
        columnButtons->addWidget(button);
    columnButtons->addSpacing(16);
    columnButtons->addWidget(btnMatchTitles);
    columnButtons->addStretch();
    auto* allButtons = new QHBoxLayout;
    allButtons->setSpacing(8);
    allButtons->addWidget(btnAllSel);
    allButtons->addWidget(btnAllClear);
    allButtons->addStretch();
    auto* selButtons = new QHBoxLayout;
    selButtons->setSpacing(8);
    selButtons->addWidget(btnSelSel);
    selButtons->addWidget(btnSelClear);
    selButtons->addStretch();
    grid->addWidget(lvAll, 0, 0);
    grid->addLayout(moveButtons, 0, 1);
    grid->addWidget(lvSel, 0, 2);
    grid->addLayout(columnButtons, 0, 3);
    grid->addLayout(allButtons, 1, 0);
    grid->addLayout(selButtons, 1, 2);
    auto* presetRow = new QHBoxLayout;
    presetRow->setSpacing(8);
    presetRow->addWidget(lblPreset);
    presetRow->addWidget(cbPreset, 1);
    grid->addLayout(presetRow, 2, 0, 1, 3);
    grid->addWidget(cbTitleRow, 3, 0, 1, 4);
    grid->addWidget(m_notesScroll, 4, 0, 1, 4);
    // The lists take the height the notes do not need.
    grid->setRowStretch(0, 1);

    connect(btnAllSel, &QPushButton::clicked, this, &TfmCSVField::btnAllSelClick);
    connect(btnAllClear, &QPushButton::clicked, this, &TfmCSVField::btnAllClearClick);
    connect(btnSelSel, &QPushButton::clicked, this, &TfmCSVField::btnSelSelClick);
    connect(btnSelClear, &QPushButton::clicked, this, &TfmCSVField::btnSelClearClick);
    connect(btnSel, &QPushButton::clicked, this, &TfmCSVField::btnSelClick);
    connect(btnUnSel, &QPushButton::clicked, this, &TfmCSVField::btnUnSelClick);
    connect(btnInsert, &QPushButton::clicked, this, &TfmCSVField::btnInsertClick);
    connect(btnDelete, &QPushButton::clicked, this, &TfmCSVField::btnDeleteClick);
    connect(btnUp, &QPushButton::clicked, this, &TfmCSVField::btnUpClick);
    connect(btnDown, &QPushButton::clicked, this, &TfmCSVField::btnDownClick);
    connect(btnProp, &QPushButton::clicked, this, &TfmCSVField::btnPropClick);
    connect(btnMatchTitles, &QPushButton::clicked, this, &TfmCSVField::btnMatchTitlesClick);
    // activated fires only on a user's choice, so the clear and addItem calls in ShowPresets do
    // not apply a preset.
    connect(cbPreset, &QComboBox::activated, this, &TfmCSVField::cbPresetActivated);
    connect(lvSel, &QTreeWidget::itemSelectionChanged, this, &TfmCSVField::lvSelChange);
    // A double click opens the same properties dialog as the button.
    connect(lvSel, &QTreeWidget::itemDoubleClicked, this, &TfmCSVField::btnPropClick);
    // With lvSel still empty, this disables Properties, Delete, Move Up and Move Down.
    lvSelChange();
}

CsvFieldEntry* TfmCSVField::EntryOf(const QTreeWidgetItem* item) { return static_cast<CsvFieldEntry*>(ItemData(item)); }

// bSave true stores the columns and, for an import only, keeps a hand placement and reads the
// file; false refreshes the page from pFieldList.
bool TfmCSVField::UpdatePage(bool bSave)
{
    if (bSave) {
        if (!StoreColumns())
            return false;
        if (AppSettings.AppMode != MODE_C2O)
            return true;
        // Runs after StoreColumns, because it reads the placement back from the pFieldList just
        // filled.
        RememberHandPlacement();
        return ReadCsvFile();
    }
    // RebuildAvailable must come first: RebuildSelected finds the table rows in lvAll and removes
    // them. Title matching runs last and, when it applies, replaces the columns just rebuilt.
    RebuildAvailable();
    RebuildSelected();
    lvSelChange();
    ShowPresets();
    ShowTitleMatching();
    return true;
}

// The presets of the kind being exported, none chosen: the columns shown are the user's.
void TfmCSVField::ShowPresets()
{
    // Data -1 marks the "None" item. A preset keeps its index in ColumnPresets, so skipping other
    // kinds changes nothing: with presets 0 and 2 matching, items 1 and 2 carry 0 and 2.
    cbPreset->clear();
    cbPreset->addItem("None: the columns chosen here", -1);
    const auto presets = ColumnPresets();
    for (std::size_t n = 0; n < presets.size(); ++n) {
        if (presets[n].nKindFlag == AppSettings.AppFlag)
            cbPreset->addItem(QString::fromUtf8(presets[n].szCaption), static_cast<int>(n));
    }
    // Shown only for an export that has at least one preset of its kind.
    const bool bShown = AppSettings.AppMode == MODE_O2C && cbPreset->count() > 1;
    lblPreset->setVisible(bShown);
    cbPreset->setVisible(bShown);
}

QString TfmCSVField::ExportNotes() const
{
    // Empty when no conversion kind matches AppFlag.
    const TConvKind* kind = FindConvKind(AppSettings.AppFlag);
    return kind != nullptr ? QString::fromStdString(ExportOnlyFieldsNote(*kind)) : QString();
}

// The preset's columns replace the chosen ones, and the file takes the shape its program
// reads, as if chosen on the previous page; the columns can still be changed.
void TfmCSVField::cbPresetActivated(int nIndex)
{
    // The "None" item (-1) and an out-of-range index leave the columns as they are.
    const int nPreset = cbPreset->itemData(nIndex).toInt();
    const TConvKind* kind = FindConvKind(AppSettings.AppFlag);
    if (nPreset < 0 || kind == nullptr || static_cast<std::size_t>(nPreset) >= ColumnPresets().size())
        return;
    const TColumnPreset& preset = ColumnPresets()[static_cast<std::size_t>(nPreset)];
    // lvAll is refilled so every table column of the preset can be taken from it. Custom entries
    // of earlier choices stay in m_customEntries.
    RebuildAvailable();
    lvSel->clear();
    for (const TPresetColumn& column : preset.columns) {
        // For a table column the made entry only supplies nId and is freed when pMade goes out of
        // scope. The list shows the lvAll row instead, which is removed there. A field already
        // taken by an earlier preset column is no longer in lvAll, so the repeat is dropped.
        TCustomEntry pMade(NewPresetColumnEntry(*kind, column));
        if (!pMade)
            continue;
        CsvFieldEntry* pEntry = pMade.get();
        if (!IsCustomField(pEntry)) {
            QTreeWidgetItem* tableItem = FindFieldItem(lvAll, pEntry->nId);
            pEntry = tableItem != nullptr ? EntryOf(tableItem) : nullptr;
            delete tableItem;
        } else {
            m_customEntries.push_back(std::move(pMade));
        }
        if (pEntry != nullptr)
            AddFieldItem(lvSel, pEntry, Qt::Unchecked);
    }
    SelectFirstItem(lvSel);
    lvSelChange();
    // These are the AppSettings the previous page sets: a title row, comma delimiter and
    // double-quote mark.
    AppSettings.AddTitle = true;
    AppSettings.Delimiter = DELIMITER_COMMA;
    CutText(AppSettings.QuoteMark, sizeof AppSettings.QuoteMark, "\"");
    // The export notes follow on a new line only when there are any.
    ShowNotes(QString("The columns of the preset %1, written with %2, as that program reads them. The columns can "
                      "still be changed.")
                  .arg(QString::fromUtf8(preset.szCaption), QString::fromUtf8(preset.szReads))
              + (ExportNotes().isEmpty() ? QString() : '\n' + ExportNotes()));
}

// A file whose first record is a title row gets its columns placed at once; the user can
// change every placement afterwards.
void TfmCSVField::ShowTitleMatching()
{
    // True only for an import whose source has a first record read as a title row.
    const bool bTitles = AppSettings.AppMode == MODE_C2O && pCsvSource != nullptr && pCsvSource->titles.bTitleRow;
    btnMatchTitles->setVisible(AppSettings.AppMode == MODE_C2O);
    btnMatchTitles->setEnabled(bTitles);
    cbTitleRow->setVisible(AppSettings.AppMode == MODE_C2O);
    cbTitleRow->setChecked(bTitles);
    // Earlier notes are cleared first; an export then shows its notes, and title matching replaces
    // them with its own.
    ShowNotes({});
    if (AppSettings.AppMode == MODE_O2C)
        ShowNotes(ExportNotes());
    if (bTitles)
        btnMatchTitlesClick();
}

// Without notes their place goes to the lists.
void TfmCSVField::ShowNotes(const QString& notes)
{
    lblTitleNotes->setText(notes);
    m_notesScroll->setVisible(!notes.isEmpty());
}

// The entry stays owned by m_customEntries; null when it cannot be made.
CsvFieldEntry* TfmCSVField::NewSkipEntry()
{
    TCustomEntry pEntry(NewSkipFieldEntry());
    if (!pEntry)
        return nullptr;
    m_customEntries.push_back(std::move(pEntry));
    return m_customEntries.back().get();
}

// Columns keep their places: a column whose title names no field, or a field placed
// already, gets a "None" column that stores nothing.
void TfmCSVField::btnMatchTitlesClick()
{
    if (pCsvSource == nullptr || !pCsvSource->titles.bTitleRow)
        return;
    RebuildAvailable();
    lvSel->clear();
    // One field id per file column, in file order; kNoTitleField for a title naming no field.
    for (const int nFieldId : pCsvSource->titles.columnFields) {
        // A field placed by an earlier column has lost its lvAll item, so the later column gets a
        // None column. For example, {5, kNoTitleField, 5} gives field 5, None and None.
        QTreeWidgetItem* item = nFieldId != kNoTitleField ? FindFieldItem(lvAll, nFieldId) : nullptr;
        CsvFieldEntry* pEntry = item != nullptr ? EntryOf(item) : NewSkipEntry();
        // If no None column can be made, the column is dropped and the later ones shift left by
        // one.
        if (pEntry == nullptr)
            continue;
        AddFieldItem(lvSel, pEntry, Qt::Unchecked);
        // Removes the matched field from lvAll; a null item (None column) makes this a no-op.
        delete item;
    }
    SelectFirstItem(lvSel);
    lvSelChange();
    QStringList notes;
    // One note per line.
    for (const std::string& note : pCsvSource->titles.notes)
        notes << QString::fromStdString(note);
    ShowNotes(notes.join('\n'));
}

void TfmCSVField::RebuildAvailable()
{
    // Field positions run from 1 to GetFieldCount, and positions with no definition are skipped.
    // Items start checked, so "> >" moves them all unless they are cleared first.
    lvAll->clear();
    if (const TConvKind* kind = FindConvKind(AppSettings.AppFlag)) {
        const int nCount = kind->GetFieldCount();
        for (int nPos = 1; nPos <= nCount; ++nPos) {
            if (const CsvFieldEntry* pRow = kind->GetFieldDef(static_cast<unsigned>(nPos)))
                AddFieldItem(lvAll, const_cast<CsvFieldEntry*>(pRow), Qt::Checked);
        }
    }
    SelectFirstItem(lvAll);
}

void TfmCSVField::RebuildSelected()
{
    // Follows pFieldList's order. Each table field moved here loses its lvAll item, so a field
    // shows in one list only.
    lvSel->clear();
    if (pFieldList != nullptr) {
        for (void* pListed = pFieldList->GetFirst(); pListed != nullptr; pListed = pFieldList->GetNext()) {
            CsvFieldEntry* pEntry = OwnedCopyOf(static_cast<const CsvFieldEntry*>(pListed));
            // A table field not found in lvAll (unknown id, or listed twice) is left out.
            if (pEntry == nullptr)
                continue;
            AddFieldItem(lvSel, pEntry, Qt::Unchecked);
            if (!IsCustomField(pEntry))
                delete FindFieldItem(lvAll, pEntry->nId);
        }
    }
    SelectFirstItem(lvSel);
}

// pFieldList owns its copies and frees them when it is filled again, so the list shows the
// table row or a custom entry of the page's own instead.
CsvFieldEntry* TfmCSVField::OwnedCopyOf(const CsvFieldEntry* pListed)
{
    // A table field maps to the entry of its lvAll row, which the page needs not free.
    if (!IsCustomField(pListed)) {
        const QTreeWidgetItem* tableItem = FindFieldItem(lvAll, pListed->nId);
        return tableItem ? EntryOf(tableItem) : nullptr;
    }
    // A custom column is copied field by field into an entry the page owns. VariantCopy copies the
    // value, and if it fails the new entry is freed as pEntry leaves scope.
    TCustomEntry pEntry(NewCustomFieldEntry());
    if (!pEntry)
        return nullptr;
    std::copy(std::begin(pListed->szName), std::end(pListed->szName), std::begin(pEntry->szName));
    pEntry->nType = pListed->nType;
    pEntry->nLength = pListed->nLength;
    pEntry->nFormat = pListed->nFormat;
    if (VariantCopy(&pEntry->vValue, &pListed->vValue) != S_OK)
        return nullptr;
    m_customEntries.push_back(std::move(pEntry));
    return m_customEntries.back().get();
}

bool TfmCSVField::StoreColumns()
{
    // An empty column list is refused with a message, and the page stays.
    if (lvSel->topLevelItemCount() == 0) {
        ShowMessageBox(this, "No record field is selected, you must select one or more fields for the conversion.",
                       "Brindle Error", TMessageIcon::Error);
        return false;
    }
    if (pFieldList == nullptr)
        return false;
    pFieldList->RemoveAll(true);
    for (int nItem = 0; nItem < lvSel->topLevelItemCount(); ++nItem) {
        // pFieldList gets its own copies. On a failed copy or Add, the copy is freed and the
        // columns already added stay in pFieldList.
        CsvFieldEntry* pCopy = CopyFieldEntry(EntryOf(lvSel->topLevelItem(nItem)));
        if (pCopy == nullptr || !pFieldList->Add(pCopy)) {
            CxFree(pCopy);
            return false;
        }
    }
    return true;
}

// Reading again after Prev starts afresh: the records of an earlier reading and the choice
// made among them go. A large file shows its progress; Cancel keeps all as it was.
// A file whose titles name no field is placed by hand, its title row ticked as such; the
// placement is kept with that row, for the next file with the same titles. A first row of
// data is never kept: its file would lose that row next time. Writing it is a convenience: a failure costs
// only the offer next time.
void TfmCSVField::RememberHandPlacement()
{
    // The early return guards the rules the comment above describes: a first record, a ticked
    // title-row box, and titles that named no field or whose placement was recalled.
    const TConvKind* kind = FindConvKind(AppSettings.AppFlag);
    if (kind == nullptr || pCsvSource == nullptr || pFieldList == nullptr || pCsvSource->firstRecord.empty()
        || !cbTitleRow->isChecked() || (pCsvSource->titles.bTitleRow && !pCsvSource->bRecalledPlacement))
        return;
    // One slot per column of the first record, each kNoTitleField until placed. List entries
    // beyond the record's width are ignored. A record of 3 columns with list {field 7, custom,
    // field 9, field 4} gives {7, none, 9}.
    std::vector<int> fields(pCsvSource->firstRecord.size(), kNoTitleField);
    std::size_t nColumn = 0;
    for (void* pEntry = pFieldList->GetFirst(); pEntry != nullptr && nColumn < fields.size();
         pEntry = pFieldList->GetNext(), ++nColumn) {
        const auto* pField = static_cast<const CsvFieldEntry*>(pEntry);
        if (!IsCustomField(pField) && !PlacesNothing(pField))
            fields[nColumn] = pField->nId;
    }
    // A failure is only logged and does not stop the reading.
    if (!RememberPlacement(*kind, pCsvSource->firstRecord, fields))
        AppDebug.LogMessage(0, __FILE__, __LINE__, "Could not keep the placement of the columns in %s",
                            PlacementFilePath().c_str());
}

bool TfmCSVField::ReadCsvFile()
{
    if (pCsvSource == nullptr || pCsvRecList == nullptr)
        return false;
    const TConvKind* kind = FindConvKind(AppSettings.AppFlag);
    CxList records;
    TCsvImportReport report;
    if (kind != nullptr) {
        // The progress display lives through the import, and its Cancel is checked once the import
        // returns.
        const TProgressDisplay progress(this, "Reading the CSV file...", {});
        report = ImportCsvRecords(*kind, *pCsvSource, *pFieldList, cbTitleRow->isChecked(), m_csv, records);
        if (progress.Canceled()) {
            // On Cancel the records read so far are freed, and both record lists stay as they
            // were.
            records.RemoveAll(true);
            return false;
        }
    }
    // The selection is emptied before the records it was made from are freed.
    if (pSelRecList != nullptr)
        pSelRecList->RemoveAll(false);
    pCsvRecList->RemoveAll(true);
    // The new records go in, and the emptied old list is destroyed with records.
    pCsvRecList->Swap(records);
    // With no matching kind, pCsvRecList ends empty, lastRead is kept, and the page still returns
    // true.
    if (kind != nullptr)
        pCsvSource->lastRead = std::move(report);
    return true;
}

void TfmCSVField::btnAllSelClick() { SetAllChecked(lvAll, Qt::Checked); }

void TfmCSVField::btnAllClearClick() { SetAllChecked(lvAll, Qt::Unchecked); }

void TfmCSVField::btnSelSelClick() { SetAllChecked(lvSel, Qt::Checked); }

void TfmCSVField::btnSelClearClick() { SetAllChecked(lvSel, Qt::Unchecked); }

void TfmCSVField::btnSelClick()
{
    // Every checked field in lvAll moves to the end of lvSel, in list order.
    MoveCheckedItems(lvAll, lvSel, [](const CsvFieldEntry*) { return true; });
    lvSelChange();
}

// Custom columns have no place among the table's fields: they stay where they are.
void TfmCSVField::btnUnSelClick()
{
    // Checked custom columns stay in lvSel, still checked.
    MoveCheckedItems(lvSel, lvAll, [](const CsvFieldEntry* pEntry) { return !IsCustomField(pEntry); });
    lvSelChange();
}

void TfmCSVField::btnInsertClick()
{
    // The entry is kept only if the dialog is accepted; on Cancel the deleter frees it here.
    TCustomEntry pEntry(NewCustomFieldEntry());
    if (!pEntry)
        return;
    TfmFieldProp dialog(this);
    dialog.SetEntry(pEntry.get());
    if (ExecModal(dialog) != QDialog::Accepted)
        return;
    // The unique_ptr then moves into the vector, so the item's pointer stays valid.
    AddFieldItem(lvSel, pEntry.get(), Qt::Unchecked);
    m_customEntries.push_back(std::move(pEntry));
    lvSelChange();
}

void TfmCSVField::btnDeleteClick()
{
    QTreeWidgetItem* item = SelectedItem();
    CsvFieldEntry* pEntry = EntryOf(item);
    // Only custom columns can be deleted; table fields go back with "< <". lvSelChange enables the
    // button only for them.
    if (!IsCustomField(pEntry))
        return;
    // The item goes before its entry is freed, so the list never holds a freed pointer.
    delete item;
    // Erasing the owner frees the entry through TCustomEntryDeleter.
    std::erase_if(m_customEntries, [pEntry](const TCustomEntry& owned) { return owned.get() == pEntry; });
    lvSelChange();
}

void TfmCSVField::btnUpClick() { MoveSelected(-1); }

void TfmCSVField::btnDownClick() { MoveSelected(+1); }

// nOffset -1 moves up, +1 down. The first item moving up gives nTo -1 and nothing happens.
void TfmCSVField::MoveSelected(int nOffset)
{
    QTreeWidgetItem* item = SelectedItem();
    if (item == nullptr)
        return;
    const int nFrom = lvSel->indexOfTopLevelItem(item);
    const int nTo = nFrom + nOffset;
    if (nTo < 0 || nTo >= lvSel->topLevelItemCount())
        return;
    lvSel->takeTopLevelItem(nFrom);
    lvSel->insertTopLevelItem(nTo, item);
    // The item is selected again so repeated clicks keep moving the same column.
    SelectItem(lvSel, item);
    lvSelChange();
}

// The dialog edits the entry in place; the list keeps the caption it had.
void TfmCSVField::btnPropClick()
{
    // Table fields open too, shown read-only by the dialog.
    QTreeWidgetItem* item = SelectedItem();
    CsvFieldEntry* pEntry = EntryOf(item);
    if (pEntry == nullptr)
        return;
    TfmFieldProp dialog(this);
    dialog.SetEntry(pEntry);
    if (ExecModal(dialog) == QDialog::Accepted)
        item->setText(0, QString::fromUtf8(pEntry->szName));  // a custom column may have been renamed
}

void TfmCSVField::lvSelChange()
{
    QTreeWidgetItem* item = SelectedItem();
    // With three items and the last selected (index 2), Up is enabled and Down is not, since 2 < 2
    // fails.
    const int nIndex = item ? lvSel->indexOfTopLevelItem(item) : -1;
    btnProp->setEnabled(item != nullptr);
    btnDelete->setEnabled(item != nullptr && IsCustomField(EntryOf(item)));
    btnUp->setEnabled(item != nullptr && nIndex > 0);
    btnDown->setEnabled(item != nullptr && nIndex < lvSel->topLevelItemCount() - 1);
}

// Only lvSel's selection drives the column buttons.
QTreeWidgetItem* TfmCSVField::SelectedItem() const { return ::SelectedItem(lvSel); }
