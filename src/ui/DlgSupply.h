#pragma once
// The supply dialog: what the power supply can deliver. Maximum voltage and
// continuous current are always shown; peak current, its duration and the minimum
// voltage belong to the detailed view. OK requires the first four to be greater
// than 0; the minimum voltage may be 0.
#include "ui/DlgBasisAbstract.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace kdv {

/// @brief Edits the supply "idSupply" line by line.
class TDlgSupplyInput : public TBasisDialog {
    Q_OBJECT
public:
    static constexpr int kLineCount = 5;
    static constexpr int kNormalClient = 170;
    static constexpr int kDetailClient = 200;

    explicit TDlgSupplyInput(QWidget* parent = nullptr);

    void UpdateView() override;
    void ShowCaptions() override;
    bool AcceptValues() override;

    QLabel* LblMaxVoltage = nullptr;
    QLabel* LblCurrent = nullptr;
    QLabel* LblPeekCurrent = nullptr;
    QLabel* LblPeekTimeCurrent = nullptr;
    QLabel* LblMinVoltage = nullptr;
    QLineEdit* EdtMaxVoltage = nullptr;
    QLineEdit* EdtCurrent = nullptr;
    QLineEdit* EdtPeekCurrent = nullptr;
    QLineEdit* EdtPeekTimeCurrent = nullptr;
    QLineEdit* EdtMinVoltage = nullptr;
    QComboBox* CmbMaxVoltage = nullptr;
    QComboBox* CmbCurrent = nullptr;
    QComboBox* CmbPeekCurrent = nullptr;
    QComboBox* CmbPeekTimeCurrent = nullptr;
    QComboBox* CmbMinVoltage = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace kdv
