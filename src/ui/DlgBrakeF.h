#pragma once
// The brake filter: one box, whether a brake is wanted. After OK the brake panel
// takes part exactly when it is checked.
#include "ui/DlgBasisAbstract.h"

namespace kdv {

class TDlgBrakeFilter : public TBasisDialog {
    Q_OBJECT
public:
    static constexpr int kClientHeight = 130;

    explicit TDlgBrakeFilter(QWidget* parent = nullptr);

    void UpdateView() override;
    void ShowCaptions() override;

    QCheckBox* CBxUse = nullptr;
};

}  // namespace kdv
