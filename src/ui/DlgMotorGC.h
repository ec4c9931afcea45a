#pragma once
// One operating point of the foreign motor, from which the comparison dialog
// derives the slope of its speed-torque line: the point's speed and torque, or,
// with "stall torque" checked, the torque at standstill (the speed is then 0 and
// cannot be edited).
#include "ui/DlgBasisAbstract.h"

namespace kdv {

class TDlgMotorGradCalc : public TBasisDialog {
    Q_OBJECT
public:
    static constexpr int kClientHeight = 140;
    static constexpr int kSpeedPosition = 10;   // "nNenn"
    static constexpr int kTorquePosition = 11;  // "Mnenn"
    static constexpr int kStallPosition = 12;   // "cbxMH"

    explicit TDlgMotorGradCalc(QWidget* parent = nullptr);

    void UpdateView() override;
    void ShowCaptions() override;
    bool AcceptValues() override;

    QLabel* LblSpeed = nullptr;
    QLineEdit* EdtSpeed = nullptr;
    QComboBox* CmbSpeed = nullptr;
    QLabel* LblTorque = nullptr;
    QLineEdit* EdtTorque = nullptr;
    QComboBox* CmbTorque = nullptr;
    QCheckBox* CBxStallTorque = nullptr;

public slots:
    void CBxStallTorqueClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    /// Locks the speed at 0 while the stall torque is checked.
    void ApplyStallTorque();
    void FocusFirstEdit();
};

}  // namespace kdv
