#pragma once
// The electrical reading point: the voltage and currents available at the motor
// terminals for the chosen controller row (the result detail writes them into
// "idElReading"). Read-only lines with unit lists; OK closes with the cancel
// result, so confirming changes no picture and starts no evaluation.
#include "ui/DlgBasisAbstract.h"

namespace kdv {

class TDlgElecReading : public TBasisDialog {
    Q_OBJECT
public:
    static constexpr int kClientHeight = 170;

    explicit TDlgElecReading(QWidget* parent = nullptr);

    void UpdateView() override;
    void ShowCaptions() override;

    QLabel* LblVoltage = nullptr;
    QLabel* LblCurrent = nullptr;
    QLabel* LblPeekCurrent = nullptr;
    QLabel* LblPeekTimeCurrent = nullptr;
    QLineEdit* EdtVoltage = nullptr;
    QLineEdit* EdtCurrent = nullptr;
    QLineEdit* EdtPeekCurrent = nullptr;
    QLineEdit* EdtPeekTimeCurrent = nullptr;
    QComboBox* CmbVoltage = nullptr;
    QComboBox* CmbCurrent = nullptr;
    QComboBox* CmbPeekCurrent = nullptr;
    QComboBox* CmbPeekTimeCurrent = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace kdv
