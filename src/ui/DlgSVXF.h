#pragma once
// The controller filter: which control modes the controller must offer (position,
// speed, torque), and in the detailed view the quadrant choices. After OK the
// controller panel takes part when at least one control mode is checked.
#include "ui/DlgBasisAbstract.h"

namespace kdv {

class TDlgSVXFilter : public TBasisDialog {
    Q_OBJECT
public:
    static constexpr int kNormalClientHeight = 140;
    static constexpr int kDetailClientHeight = 240;

    explicit TDlgSVXFilter(QWidget* parent = nullptr);

    void UpdateView() override;
    void ShowCaptions() override;

    QCheckBox* CBxPosition = nullptr;
    QCheckBox* CBxSpeed = nullptr;
    QCheckBox* CBxTorque = nullptr;
    QCheckBox* CBx1Q = nullptr;
    QCheckBox* CBx4Q = nullptr;
};

}  // namespace kdv
