#pragma once
// The motor choice of the load-calculator mode: the user picks one catalog motor,
// by its order number or from a motor program, for the evaluation to find the
// loads it can drive.
//
// Two ways to fill the grid (the motor choice table of the data source):
//   - a program (a catalog motor name; the list is sorted and case-insensitively
//     unique, with "Flach" shown as the language's word for flat) lists every
//     motor of that name;
//   - typed digits list the motors whose six-digit order number begins with them:
//     "2" lists 200000 to 299999, "21" 210000 to 219999, six or more digits that
//     number alone, anything else nothing. The numbers are read from a range scan
//     of the catalog's order-number index, so one digit costs no more than six.
// Each way empties the other's control; two switches keep the change handlers
// from answering the dialog's own changes.
//
// The order-number edit is not one of the base's lines: the motor component has a
// Boolean family flag at that position, which must not receive the number.
#include "ui/DlgBasisAbstract.h"

#include <QAbstractTableModel>
#include <memory>
#include <string>
#include <vector>

class QTableView;

namespace kdv {

class TDataPacketTable;
class TTextField;

/// @brief A read-only grid model over a data-packet table: one column per named
/// field, the table's visible rows in its current order. Reset() after the table
/// was refilled or reordered.
class TTableGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TTableGridModel(std::vector<std::string> fields, QObject* parent = nullptr);

    /// Binds a table (null: empty grid) and resets.
    void SetTable(TDataPacketTable* table);
    TDataPacketTable* Table() const { return FTable; }
    void Reset();
    void SetTitles(const std::vector<QString>& titles);
    const std::vector<std::string>& Fields() const { return FFields; }
    /// The text of a field in a visible row ("" outside the table).
    std::string TextAt(int row, const std::string& field) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<std::string> FFields;
    std::vector<QString> FTitles;
    TDataPacketTable* FTable = nullptr;
};

/// @brief A motor program: its catalog name and the name the list shows.
class TMotorName {
public:
    /// The display name is the catalog name, except that from "Flach" on it is
    /// replaced by `flatWord`.
    TMotorName(std::string catalogName, const std::string& flatWord);
    const std::string& CatalogName() const { return FCatalogName; }
    const std::string& DisplayName() const { return FDisplayName; }

private:
    std::string FCatalogName;
    std::string FDisplayName;
};

class TDlgMotorChoise : public TBasisDialog {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 750;
    static constexpr int kClientHeight = 455;

    explicit TDlgMotorChoise(QWidget* parent = nullptr);
    ~TDlgMotorChoise() override;

    void UpdateView() override;
    void ShowCaptions() override;
    bool AcceptValues() override;

    /// Reads the programs from the catalog again (the language may have changed).
    void RebuildPrograms();
    const std::vector<std::unique_ptr<TMotorName>>& Programs() const { return FPrograms; }
    TTableGridModel* GridModel() const { return FGridModel; }

    QLabel* LblTamb = nullptr;
    QLineEdit* EdtTamb = nullptr;
    QComboBox* CmbTamb = nullptr;
    QLabel* LblItemNr = nullptr;
    QLineEdit* EdtItemNr = nullptr;
    QLabel* LblType = nullptr;
    QComboBox* CBxType = nullptr;
    QTableView* DBGridResult = nullptr;
    QCheckBox* CBxBuildingSet = nullptr;

public slots:
    void CBxTypeChange();
    void EdtItemNrChange();
    void DBGridResultTitleClick(int column);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// Lists the motors of the typed order-number range into the choice table.
    void SearchItemNumbers(const std::string& digits);
    void BindGrid();
    void SetClientSize(int width, int height);

    std::vector<std::unique_ptr<TMotorName>> FPrograms;
    std::unique_ptr<TTextField> FFlat;
    TTableGridModel* FGridModel = nullptr;
    bool FProgramsActive = true;
    bool FSearchActive = true;
};

}  // namespace kdv
