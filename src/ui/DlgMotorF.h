#pragma once
// The motor filter of the selection mode: the ambient temperature and which motor
// families (brushed on the left, brushless in the grey column on the right),
// brushes and commutation types may take part. The detailed view adds the brush
// and commutation boxes.
#include "ui/DlgBasisAbstract.h"

namespace kdv {

class TDlgMotorFilter : public TBasisDialog {
    Q_OBJECT
public:
    static constexpr int kNormalClientHeight = 200;
    static constexpr int kDetailClientHeight = 330;

    explicit TDlgMotorFilter(QWidget* parent = nullptr);

    void UpdateView() override;
    void ShowCaptions() override;

    QLabel* LblTamb = nullptr;
    QLineEdit* EdtTamb = nullptr;
    QComboBox* CmbTamb = nullptr;
    QLabel* LblDCKom = nullptr;
    QLabel* LblECKom = nullptr;
    QCheckBox* CBxECMotor = nullptr;
    QCheckBox* CBxECslimMotor = nullptr;
    QCheckBox* CBxGraphit = nullptr;
    QCheckBox* CBxMetall = nullptr;
    QCheckBox* CBxNoSensor = nullptr;
    QCheckBox* CBxHallSensor = nullptr;
    QCheckBox* CBxEncoder = nullptr;
};

}  // namespace kdv
