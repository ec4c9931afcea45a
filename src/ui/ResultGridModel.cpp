/*
 * Presents the chosen fields of a bound TDataPacketTable as a flat, read-only Qt table. Bind looks
 * up each listed field name's column position in the table and caches the row count. data() then
 * reads cells straight from the table through those positions, with numbers formatted by
 * FormatDisplay. Refresh rebinds the same table, and BeginUpdate/EndUpdate count nesting so that a
 * batch of changes ends in a single reset. A row the table no longer has yields nothing and queues
 * one refresh on the event loop.
 */
#include "ui/ResultGridModel.h"

#include <QTimer>

#include "platform/DataPacketTable.h"
#include "platform/DecimalSeparator.h"
#include "platform/NumberText.h"
#include "ui/FaultGuard.h"

namespace kdv {

// Only the characters after the first '.' count. For "0.000", size 5 and point 1 give 5 - 1 - 1 =
// 3 decimals; "0" has no point and gives 0.
std::string FormatDisplay(double value, const std::string& displayFormat, char separator)
{
    if (displayFormat.empty())
        return FormatGeneral(value, 15, separator);
    const auto point = displayFormat.find('.');
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(displayFormat.size() - point - 1);
    return FormatFixed(value, decimals, separator);
}

// Titles start as the field names and no column is hidden. Every table position stays -1 until
// Bind finds the fields.
TResultGridModel::TResultGridModel(std::vector<std::string> columns, QObject* parent)
    : QAbstractTableModel(parent)
    , FColumns(std::move(columns))
    , FTitles(FColumns.size())
    , FHidden(FColumns.size(), false)
    , FTableColumns(FColumns.size(), -1)
{
    for (size_t i = 0; i < FColumns.size(); ++i)
        FTitles[i] = QString::fromStdString(FColumns[i]);
}

void TResultGridModel::Bind(TDataPacketTable* table)
{
    // The reset makes views drop whatever they cached, since both the field positions and the row
    // count may change. A null or inactive table leaves every position -1 and zero rows.
    beginResetModel();
    FTable = table;
    for (size_t i = 0; i < FColumns.size(); ++i)
        FTableColumns[i] = (FTable && FTable->Active()) ? FTable->FieldIndex(FColumns[i]) : -1;
    FRows = (FTable && FTable->Active()) ? FTable->RecordCount() : 0;
    // A full rebind re-reads everything, so a refresh noted during a suspension is no longer owed.
    FRefreshDue = false;
    endResetModel();
}

void TResultGridModel::Refresh()
{
    if (FSuspended > 0) {
        FRefreshDue = true;
        return;
    }
    Bind(FTable);
}

void TResultGridModel::BeginUpdate()
{
    ++FSuspended;
}

void TResultGridModel::EndUpdate()
{
    // A surplus EndUpdate at zero does nothing. Nested pairs refresh only when the outermost ends:
    // Begin, Begin, Refresh, End (2 to 1), End (1 to 0) refreshes once.
    if (FSuspended > 0 && --FSuspended == 0 && FRefreshDue)
        Refresh();
}

std::string TResultGridModel::FieldName(int column) const
{
    return column >= 0 && column < ColumnCountAll() ? FColumns[static_cast<size_t>(column)] : std::string();
}

int TResultGridModel::ColumnOf(const std::string& field) const
{
    for (size_t i = 0; i < FColumns.size(); ++i)
        if (FColumns[i] == field)
            return static_cast<int>(i);
    return -1;
}

void TResultGridModel::SetTitle(int column, const QString& title)
{
    if (column < 0 || column >= ColumnCountAll())
        return;
    FTitles[static_cast<size_t>(column)] = title;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

QString TResultGridModel::Title(int column) const
{
    return column >= 0 && column < ColumnCountAll() ? FTitles[static_cast<size_t>(column)] : QString();
}

void TResultGridModel::SetColumnHidden(const std::string& field, bool hidden)
{
    for (size_t i = 0; i < FColumns.size(); ++i)
        if (FColumns[i] == field && FHidden[i] != hidden) {
            FHidden[i] = hidden;
            emit columnHiddenChanged(static_cast<int>(i), hidden);
        }
}

bool TResultGridModel::IsColumnHidden(int column) const
{
    return column >= 0 && column < ColumnCountAll() && FHidden[static_cast<size_t>(column)];
}

void TResultGridModel::SetColumnBackground(std::function<QColor(const std::string&)> colour)
{
    FBackground = std::move(colour);
    // With no rows or columns, index(FRows - 1, ...) would not be valid, so nothing is announced.
    if (FRows > 0 && !FColumns.empty())
        emit dataChanged(index(0, 0), index(FRows - 1, ColumnCountAll() - 1), {Qt::BackgroundRole});
}

int TResultGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : FRows;
}

int TResultGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCountAll();
}

int TResultGridModel::TableColumn(int c) const
{
    return c >= 0 && c < ColumnCountAll() ? FTableColumns[static_cast<size_t>(c)] : -1;
}

QString TResultGridModel::CellText(int row, int tableColumn) const
{
    // data() has already checked that a table is bound and the row exists. Null cells show empty.
    // Numbers use the field's display format and the user's decimal separator; other types use the
    // table's own text.
    if (FTable->IsNullAt(row, tableColumn))
        return {};
    const FieldDef& def = FTable->FieldDefs()[static_cast<size_t>(tableColumn)];
    if (def.type == FieldType::Number)
        return QString::fromStdString(
            FormatDisplay(FTable->FloatAt(row, tableColumn), def.displayFormat, UserDecimalSeparator()));
    return QString::fromStdString(FTable->StringAt(row, tableColumn));
}

bool TResultGridModel::RowStillThere(int row) const
{
    if (FTable && FTable->Active() && row < FTable->RecordCount())
        return true;
    // The table lost rows behind the model's back (a filter or a new run that did
    // not refresh it): show nothing for them and catch up once the view is done.
    if (!FCatchUpDue) {
        // The flag stops a view that paints many stale cells in one pass from queueing one refresh
        // per cell. The zero-delay timer runs after the current painting, and since it is tied to
        // the model it never fires once the model is gone.
        FCatchUpDue = true;
        QTimer::singleShot(0, const_cast<TResultGridModel*>(this), [this] {
            FCatchUpDue = false;
            const_cast<TResultGridModel*>(this)->Refresh();
        });
    }
    return false;
}

QVariant TResultGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !FTable || index.row() >= FRows || index.column() >= ColumnCountAll())
        return {};
    if (!RowStillThere(index.row()))
        return {};
    return GuardedCall("grid cell", QVariant(), [&] { return CellData(index, role); });
}

QVariant TResultGridModel::CellData(const QModelIndex& index, int role) const
{
    const int tableColumn = TableColumn(index.column());
    switch (role) {
    case Qt::DisplayRole:
        return tableColumn < 0 ? QString() : CellText(index.row(), tableColumn);
    case Qt::TextAlignmentRole:
        // Non-text fields align right. Text fields, and listed fields the table lacks, align left.
        if (tableColumn >= 0 && FTable->FieldDefs()[static_cast<size_t>(tableColumn)].type != FieldType::Text)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    case Qt::BackgroundRole:
        if (FBackground) {
            // The colour is looked up by field name, not by position. An invalid colour gives no
            // background at all.
            const QColor colour = FBackground(FColumns[static_cast<size_t>(index.column())]);
            if (colour.isValid())
                return colour;
        }
        return {};
    default:
        return {};
    }
}

QVariant TResultGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < ColumnCountAll() ? QVariant(Title(section)) : QVariant();
    // Rows are numbered from 1, so row 0 shows 1.
    return section >= 0 && section < FRows ? QVariant(section + 1) : QVariant();
}

}  // namespace kdv
