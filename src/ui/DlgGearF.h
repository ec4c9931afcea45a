#pragma once
// The gearhead filter: which gearhead kinds and materials may take part, and, in
// the selection mode, how far their catalog ratings may be exceeded.
//
// The normal view shows "without gearhead" and the three kinds; the detailed view
// adds the materials and, only in the selection mode (the only mode that applies
// them), the three allowance lines. After OK the gearhead panel takes part when at
// least one kind is checked (the panel's dialog control decides that).
#include "ui/DlgBasisAbstract.h"

namespace kdv {

class TDlgGearFilter : public TBasisDialog {
    Q_OBJECT
public:
    static constexpr int kNormalClientHeight = 170;
    static constexpr int kDetailHeightSelection = 390;
    static constexpr int kDetailHeightOther = 290;

    explicit TDlgGearFilter(QWidget* parent = nullptr);

    void UpdateView() override;
    void ShowCaptions() override;

    QCheckBox* CBxNoGear = nullptr;
    QCheckBox* CBxSpurGear = nullptr;
    QCheckBox* CBxPlanetGear = nullptr;
    QCheckBox* CBxMiscGear = nullptr;
    QCheckBox* CBxMetall = nullptr;
    QCheckBox* CBxPlastic = nullptr;
    QCheckBox* CBxCeramic = nullptr;
    QLabel* LblSpeedIn = nullptr;
    QLabel* LblTorqueOut = nullptr;
    QLabel* LblShortLoad = nullptr;
    QLineEdit* EdtSpeedIn = nullptr;
    QLineEdit* EdtTorqueOut = nullptr;
    QLineEdit* EdtShortLoad = nullptr;
    QComboBox* CmbSpeedIn = nullptr;
    QComboBox* CmbTorqueOut = nullptr;
    QComboBox* CmbShortLoad = nullptr;
};

}  // namespace kdv
