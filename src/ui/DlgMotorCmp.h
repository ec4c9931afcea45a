#pragma once
// The comparison dialog: the user describes a foreign motor and gearhead by a few
// catalog values and keeps such descriptions in two small libraries of his own
// ("AlienMotor.xml", "AlienGear.xml"), each shown as a grid of names.
//
//   ">"   saves the description as a new record (a name may occur twice),
//   "<"   (or a double click) loads the grid's record into the description,
//   "Del" deletes the grid's record after a warning,
//   "Clr" empties the description (a cleared gearhead is a neutral one: ratio 1,
//         efficiency 1).
// Typing a designation moves its grid to the nearest name. Leaving the no-load
// speed turns the speed-torque line about the remembered operating point; "..."
// sets that point in the gradient-point dialog. Both libraries are written (each
// atomically) when the dialog closes.
#include "ui/DlgBasisAbstract.h"

#include <QPointer>
#include <string>

class QTableView;

namespace kdv {

class TDataPacketTable;
class TDlgMotorGradCalc;
class TTableGridModel;

class TDlgMotorCompare : public TBasisDialog {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 995;
    static constexpr int kNormalClientHeight = 400;
    static constexpr int kDetailClientHeight = 450;

    explicit TDlgMotorCompare(QWidget* parent = nullptr);

    void UpdateView() override;
    void ShowCaptions() override;
    void SaveState() override;
    void RestoreState() override;
    bool AcceptValues() override;

    /// The gradient-point dialog that "..." opens (default: the one beside this
    /// dialog among the main window's children, else one of its own).
    void SetGradientDialog(TDlgMotorGradCalc* dialog) { FGradDialog = dialog; }
    TTableGridModel* MotorGridModel() const { return FMotorModel; }
    TTableGridModel* GearGridModel() const { return FGearModel; }

    QLabel* LblMotorDes = nullptr;
    QLineEdit* EdtMotorDes = nullptr;
    QLineEdit* EdtVoltage = nullptr;
    QLineEdit* EdtNoLoadSpeed = nullptr;
    QLineEdit* EdtDNDM = nullptr;
    QLineEdit* EdtMCONT = nullptr;
    QLabel* LblGearDes = nullptr;
    QLineEdit* EdtGearDes = nullptr;
    QLineEdit* EdtGearRedu = nullptr;
    QLineEdit* EdtEtaGear = nullptr;
    QLineEdit* EdtMcontGear = nullptr;
    QLabel* LblTolerance = nullptr;
    QLineEdit* EdtTolerance = nullptr;
    QComboBox* CmbTolerance = nullptr;
    QPushButton* CmdCalcDNDM = nullptr;
    QPushButton* CmdSaveMotor = nullptr;
    QPushButton* CmdLoadMotor = nullptr;
    QPushButton* CmdDeleteMotor = nullptr;
    QPushButton* CmdClearMotor = nullptr;
    QPushButton* CmdSaveGear = nullptr;
    QPushButton* CmdLoadGear = nullptr;
    QPushButton* CmdDeleteGear = nullptr;
    QPushButton* CmdClearGear = nullptr;
    QTableView* DBGridAlienMotor = nullptr;
    QTableView* DBGridAlienGear = nullptr;

public slots:
    void CmdSaveMotorClick();
    void CmdLoadMotorClick();
    void CmdDeleteMotorClick();
    void CmdClearMotorClick();
    void CmdSaveGearClick();
    void CmdLoadGearClick();
    void CmdDeleteGearClick();
    void CmdClearGearClick();
    void CmdCalcDNDMClick();
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void EdtNoLoadSpeedExit();

private:
    struct Library;
    void OpenLibraries();
    void CloseLibraries();
    void SaveRecord(const Library& library);
    void LoadRecord(const Library& library);
    void DeleteRecord(const Library& library, const char* warningKey);
    void SearchName(QTableView* grid, TTableGridModel* model, const QString& typed);
    int CurrentRow(QTableView* grid, TTableGridModel* model) const;
    void SetClientSize(int width, int height);
    TDlgMotorGradCalc* GradientDialog();

    TTableGridModel* FMotorModel = nullptr;
    TTableGridModel* FGearModel = nullptr;
    QPointer<TDlgMotorGradCalc> FGradDialog;
    std::string FSavedMotorDes;
    std::string FSavedGearDes;
    bool FOwnFocusMoves = false;  ///< the dialog moves the focus itself: no exit handling
};

}  // namespace kdv
