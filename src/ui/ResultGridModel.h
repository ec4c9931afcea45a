#pragma once
// A read-only Qt table model over an in-memory table (the system result or detail
// table). Rows are the table's visible rows - those that pass its filter, in its
// active order - so the grid always shows what the table's cursor walks. The model
// shows a chosen list of columns by field name; columns can be hidden without
// changing the list, so a column keeps its position while it is hidden.
//
// The table knows nothing of the model (and the model only the titles interface
// of the result component): whoever changes the table's filter, order
// or rows calls Refresh() (or suspends and resumes updates around a batch of
// changes, which refreshes once at the end).
#include <QAbstractTableModel>
#include <QColor>
#include <functional>
#include <string>
#include <vector>

#include "engine/TypResult.h"

namespace kdv {

class TDataPacketTable;

/// @brief Qt model over a TDataPacketTable: visible rows, chosen columns.
class TResultGridModel : public QAbstractTableModel, public TResultGridTitles {
    Q_OBJECT
public:
    /// Shows the given columns (by field name) of whatever table gets bound.
    explicit TResultGridModel(std::vector<std::string> columns, QObject* parent = nullptr);

    /// Binds a table (not owned; null unbinds). Resets the model.
    void Bind(TDataPacketTable* table);
    TDataPacketTable* Table() const { return FTable; }
    bool IsBound() const { return FTable != nullptr; }

    /// Re-reads row count and values after the table changed.
    void Refresh();
    /// While suspended, Refresh() only notes that one is due; resuming does it once.
    void BeginUpdate();
    void EndUpdate();

    /// The model column's field name (empty outside the list).
    std::string FieldName(int column) const;
    /// The model column of a field (-1 when it is not listed).
    int ColumnOf(const std::string& field) const;
    int ColumnCountAll() const { return static_cast<int>(FColumns.size()); }
    void SetTitle(int column, const QString& title);
    QString Title(int column) const;
    /// Hidden columns are left out of the view but keep their position in the model.
    void SetColumnHidden(const std::string& field, bool hidden);
    bool IsColumnHidden(int column) const;

    /// Background of every cell of a field (an invalid colour: none).
    void SetColumnBackground(std::function<QColor(const std::string& field)> colour);

    // The result component titles the columns through these.
    int ColumnCount() const override { return ColumnCountAll(); }
    std::string ColumnFieldName(int column) const override { return FieldName(column); }
    void SetColumnTitle(int column, const std::string& title) override { SetTitle(column, QString::fromStdString(title)); }
    void DisableControls() override { BeginUpdate(); }
    void EnableControls() override { EndUpdate(); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    void columnHiddenChanged(int column, bool hidden);

private:
    /// The table's column position of model column c (-1 when the table lacks it).
    int TableColumn(int c) const;
    QString CellText(int row, int tableColumn) const;
    QVariant CellData(const QModelIndex& index, int role) const;
    /// False for a row the table no longer has; schedules a refresh then.
    bool RowStillThere(int row) const;

    TDataPacketTable* FTable = nullptr;
    std::vector<std::string> FColumns;
    std::vector<QString> FTitles;
    std::vector<bool> FHidden;
    std::vector<int> FTableColumns;
    int FRows = 0;
    int FSuspended = 0;
    bool FRefreshDue = false;
    mutable bool FCatchUpDue = false;
    std::function<QColor(const std::string&)> FBackground;
};

/// Text of a number in a grid display format ("0", "0.0", "0.000"; empty: general).
std::string FormatDisplay(double value, const std::string& displayFormat, char separator);

}  // namespace kdv
