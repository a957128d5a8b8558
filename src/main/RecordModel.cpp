/*
 * A table model over record pointers that it neither owns nor frees. Each row keeps its pointer,
 * its position in the list SetRecords was given, its key group, its check mark, an optional import
 * preview and an optional edited caption. SetRecords resets the rows. sort reorders them and uses
 * the kept positions to move persistent indexes after their records. SetActions and the Clear
 * calls change previews and repaint only the action column, the last one. Cell texts are built on
 * demand from the kind's GetText into a fixed buffer.
 */
#include "main/RecordModel.h"

#include <QCollator>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <numeric>

namespace {

// Display texts of the record columns are cut to this buffer.
constexpr int kTextBufSize = 1024;
// Wide enough for any run of digits a field holds in practice.
constexpr int kNumberWidth = 20;

// Texts compare without regard to case and numbers by their value ("Task 9" before "Task
// 10"); dates, shown month first ("%02d/%02d/%04d"), by year, month and day. The key is
// then ordered by the user's locale.
QString SortKeyText(const QString& text)
{
    // Trace for dates: "12/31/2023" becomes "20231231", then a digit run padded to 20 characters,
    // so dates order by year, month and day.
    static const QRegularExpression date(R"(^(\d\d)/(\d\d)/(\d{4})$)");
    static const QRegularExpression number(R"(\d+)");
    const QRegularExpressionMatch match = date.match(text);
    // Case folding happens before padding, so "TASK 9" and "task 9" give the same key.
    const QString folded =
        (match.hasMatch() ? match.captured(3) + match.captured(1) + match.captured(2) : text).toCaseFolded();
    QString key;
    qsizetype nDone = 0;
    // Each digit run is left-padded with zeros: "Task 9" gives "task " plus 19 zeros and "9", and
    // "Task 10" gives 18 zeros and "10", so 9 sorts first. rightJustified does not cut, so runs
    // longer than 20 digits stay as they are.
    for (const QRegularExpressionMatch& digits : number.globalMatch(folded)) {
        key += folded.mid(nDone, digits.capturedStart() - nDone);
        key += digits.captured().rightJustified(kNumberWidth, '0');
        nDone = digits.capturedEnd();
    }
    // The text after the last digit run, or the whole text when there is none.
    return key + folded.mid(nDone);
}

}  // namespace

// The kind is held by reference and must outlive the model.
TRecordModel::TRecordModel(const TRecordPageKind& kind, QObject* parent) : QAbstractTableModel(parent), m_kind(kind) {}

void TRecordModel::SetRecords(const std::vector<void*>& records)
{
    beginResetModel();
    m_rows.clear();
    m_rows.reserve(records.size());
    for (void* pRec : records) {
        TRow& row = m_rows.emplace_back();
        row.pRec = pRec;
        // nSourceRow is the record's index in records; sort(-1) and SetGroups rely on it.
        row.nSourceRow = static_cast<int>(m_rows.size()) - 1;
    }
    endResetModel();
}

void* TRecordModel::Record(int nRow) const
{
    // An out-of-range row, including -1, gives nullptr.
    return nRow >= 0 && nRow < rowCount() ? m_rows[static_cast<std::size_t>(nRow)].pRec : nullptr;
}

bool TRecordModel::IsChecked(int nRow) const
{
    return nRow >= 0 && nRow < rowCount() && m_rows[static_cast<std::size_t>(nRow)].bChecked;
}

void TRecordModel::SetAllChecked(bool bChecked)
{
    for (TRow& row : m_rows)
        row.bChecked = bChecked;
    // Only column 0 carries check marks. An empty model emits only checksChanged.
    if (!m_rows.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::CheckStateRole});
    emit checksChanged();
}

std::vector<int> TRecordModel::CheckedRows() const
{
    std::vector<int> rows;
    for (std::size_t nRow = 0; nRow < m_rows.size(); ++nRow) {
        // A checked row whose record is null is left out.
        if (m_rows[nRow].bChecked && m_rows[nRow].pRec != nullptr)
            rows.push_back(static_cast<int>(nRow));
    }
    return rows;
}

int TRecordModel::ActionColumn() const { return static_cast<int>(m_kind.columns.size()); }

// groups is indexed by source row, so this works after sorting. Rows beyond the end of groups get
// group 0.
void TRecordModel::SetGroups(const std::vector<std::uint64_t>& groups)
{
    for (TRow& row : m_rows) {
        const auto nSourceRow = static_cast<std::size_t>(row.nSourceRow);
        row.nGroup = nSourceRow < groups.size() ? groups[nSourceRow] : 0;
    }
}

std::uint64_t TRecordModel::Group(int nRow) const
{
    return nRow >= 0 && nRow < rowCount() ? m_rows[static_cast<std::size_t>(nRow)].nGroup : 0;
}

std::vector<int> TRecordModel::CheckedRowsOfGroup(std::uint64_t nGroup) const
{
    std::vector<int> rows;
    for (std::size_t nRow = 0; nRow < m_rows.size(); ++nRow) {
        const TRow& row = m_rows[nRow];
        if (row.nGroup == nGroup && row.bChecked && row.pRec != nullptr)
            rows.push_back(static_cast<int>(nRow));
    }
    return rows;
}

void TRecordModel::ClearActions()
{
    for (TRow& row : m_rows)
        row.bHasAction = false;
    ActionsChanged();
}

void TRecordModel::ClearGroupActions(std::uint64_t nGroup)
{
    // Rows of other groups keep their previews.
    for (TRow& row : m_rows) {
        if (row.nGroup == nGroup)
            row.bHasAction = false;
    }
    ActionsChanged();
}

void TRecordModel::SetActions(const std::vector<int>& rows, const std::vector<TImportPreview>& previews)
{
    // Extra entries in the longer vector are ignored, and out-of-range rows are skipped.
    for (std::size_t i = 0; i < rows.size() && i < previews.size(); ++i) {
        if (rows[i] < 0 || rows[i] >= rowCount())
            continue;
        TRow& row = m_rows[static_cast<std::size_t>(rows[i])];
        row.bHasAction = true;
        row.nAction = previews[i].nAction;
        row.pMatched = previews[i].pMatched;
        row.bByEntryId = previews[i].bByEntryId;
    }
    ActionsChanged();
}

// Rows without a preview, or with a Refused one, are counted nowhere.
TRecordModel::TActionCounts TRecordModel::CountActions() const
{
    TActionCounts counts;
    for (const TRow& row : m_rows) {
        if (!row.bHasAction)
            continue;
        counts.nAdd += row.nAction == TImportAction::Added ? 1 : 0;
        counts.nUpdate += row.nAction == TImportAction::Updated ? 1 : 0;
        counts.nIdentical += row.nAction == TImportAction::Identical ? 1 : 0;
    }
    return counts;
}

void TRecordModel::ActionsChanged()
{
    // Only the action column is repainted; check marks and record texts are unchanged.
    if (!m_rows.empty())
        emit dataChanged(index(0, ActionColumn()), index(rowCount() - 1, ActionColumn()), {Qt::DisplayRole});
}

int TRecordModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int TRecordModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ActionColumn() + 1; }

QVariant TRecordModel::data(const QModelIndex& index, int nRole) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const TRow& row = m_rows[static_cast<std::size_t>(index.row())];
    switch (nRole) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return CellText(row, index.column());
    case Qt::CheckStateRole:
        return index.column() == 0 ? QVariant(row.bChecked ? Qt::Checked : Qt::Unchecked) : QVariant();
    case kRecordRole:
        // The pointer travels as a quintptr so that a view can recover the record from any column.
        return QVariant::fromValue(reinterpret_cast<quintptr>(row.pRec));
    default:
        return {};
    }
}

bool TRecordModel::setData(const QModelIndex& index, const QVariant& value, int nRole)
{
    // Only column 0 takes checks and edits.
    if (!index.isValid() || index.column() != 0 || index.row() >= rowCount())
        return false;
    TRow& row = m_rows[static_cast<std::size_t>(index.row())];
    if (nRole == Qt::CheckStateRole) {
        // Any value other than Qt::Checked, such as PartiallyChecked, clears the mark.
        row.bChecked = value.toInt() == Qt::Checked;
        emit dataChanged(index, index, {Qt::CheckStateRole});
        emit checkToggled(index.row());
        return true;
    }
    if (nRole == Qt::EditRole && m_kind.bEditableCaption) {
        // Only the display changes: the record keeps its text.
        row.caption = value.toString();
        emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
        return true;
    }
    return false;
}

Qt::ItemFlags TRecordModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (index.column() == 0) {
        flags |= Qt::ItemIsUserCheckable;
        if (m_kind.bEditableCaption)
            flags |= Qt::ItemIsEditable;
    }
    return flags;
}

QVariant TRecordModel::headerData(int nSection, Qt::Orientation orientation, int nRole) const
{
    // Valid sections run from 0 to ActionColumn inclusive: the record columns, then "Action".
    if (orientation != Qt::Horizontal || nRole != Qt::DisplayRole || nSection < 0 || nSection > ActionColumn())
        return {};
    if (nSection == ActionColumn())
        return QString("Action");
    return QString::fromUtf8(m_kind.columns[static_cast<std::size_t>(nSection)].column.szCaption);
}

void TRecordModel::sort(int nColumn, Qt::SortOrder order)
{
    // A column past the last is ignored; any negative column restores the source order.
    if (nColumn >= columnCount())
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The selection and the current row follow their records.
    const QModelIndexList before = persistentIndexList();
    std::vector<int> sourceRows;
    sourceRows.reserve(static_cast<std::size_t>(before.size()));
    // The source row behind each persistent index is captured before the rows move.
    for (const QModelIndex& index : before)
        sourceRows.push_back(m_rows[static_cast<std::size_t>(index.row())].nSourceRow);

    // Source rows are unique, so this restores exactly the order SetRecords gave.
    if (nColumn < 0)
        std::stable_sort(m_rows.begin(), m_rows.end(),
                         [](const TRow& a, const TRow& b) { return a.nSourceRow < b.nSourceRow; });
    else
        SortByColumn(nColumn, order);

    // The inverse of the new order. If source row 2 now sits at row 0, then rowOfSource[2] is 0,
    // and an index on it moves to row 0 in the same column.
    std::vector<int> rowOfSource(m_rows.size());
    for (std::size_t nRow = 0; nRow < m_rows.size(); ++nRow)
        rowOfSource[static_cast<std::size_t>(m_rows[nRow].nSourceRow)] = static_cast<int>(nRow);
    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype i = 0; i < before.size(); ++i)
        after << index(rowOfSource[static_cast<std::size_t>(sourceRows[static_cast<std::size_t>(i)])],
                       before[i].column());
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// Each text is made and keyed once: a folder of 100,000 records sorts in a moment.
void TRecordModel::SortByColumn(int nColumn, Qt::SortOrder order)
{
    // A default QCollator follows the default locale. Keys are computed once per row, not per
    // comparison.
    const QCollator collator;
    std::vector<QCollatorSortKey> keys;
    keys.reserve(m_rows.size());
    for (const TRow& row : m_rows)
        keys.push_back(collator.sortKey(SortKeyText(CellText(row, nColumn))));
    std::vector<std::size_t> sortedRows(m_rows.size());
    std::iota(sortedRows.begin(), sortedRows.end(), std::size_t{0});
    // The sort is stable, and descending flips only the comparison, so rows with equal keys keep
    // their current relative order in both directions.
    std::stable_sort(sortedRows.begin(), sortedRows.end(), [&](std::size_t a, std::size_t b) {
        const int nCompare = keys[a].compare(keys[b]);
        return order == Qt::AscendingOrder ? nCompare < 0 : nCompare > 0;
    });
    std::vector<TRow> sorted;
    sorted.reserve(m_rows.size());
    for (const std::size_t nRow : sortedRows)
        sorted.push_back(std::move(m_rows[nRow]));
    m_rows = std::move(sorted);
}

QString TRecordModel::CellText(const TRow& row, int nColumn) const
{
    if (nColumn == ActionColumn())
        return ActionText(row);
    // A null caption means the caption was never edited, and the record's own text is shown.
    if (nColumn == 0 && !row.caption.isNull())
        return row.caption;
    return FieldText(row.pRec, nColumn);
}

QString TRecordModel::FieldText(const void* pRec, int nColumn) const
{
    // A null record, or a column outside the record columns, gives empty text.
    if (pRec == nullptr || nColumn < 0 || nColumn >= ActionColumn())
        return {};
    // The buffer starts empty, so a GetText call that writes nothing yields an empty cell.
    char szText[kTextBufSize] = "";
    m_kind.GetText(pRec, m_kind.columns[static_cast<std::size_t>(nColumn)].nId, szText, sizeof szText);
    return QString::fromUtf8(szText);
}

QString TRecordModel::ActionText(const TRow& row) const
{
    if (!row.bHasAction)
        return {};
    switch (row.nAction) {
    case TImportAction::Added:
        return "Add";
    case TImportAction::Updated:
        // The matched item's caption is appended after the label, for example "Update: " followed
        // by the texts of its first columns.
        return (row.bByEntryId ? "Update (by Entry ID): " : "Update: ") + MatchCaption(row.pMatched);
    case TImportAction::Identical:
        return row.bByEntryId ? "Skip (identical, by Entry ID)" : "Skip (identical)";
    // A refused record shows no action text, like a row without a preview.
    case TImportAction::Refused:
        break;
    }
    return {};
}

QString TRecordModel::MatchCaption(const void* pMatched) const
{
    QStringList texts;
    // Never more columns than the record has. Empty texts are skipped and the rest are joined by
    // single spaces.
    const int nColumns = std::min(m_kind.nMatchCaptionColumns, ActionColumn());
    for (int nColumn = 0; nColumn < nColumns; ++nColumn) {
        const QString text = FieldText(pMatched, nColumn);
        if (!text.isEmpty())
            texts << text;
    }
    return texts.join(' ');
}
