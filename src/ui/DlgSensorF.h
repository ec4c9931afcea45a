#pragma once
// The sensor filter: which sensor kinds may take part and, in the detailed view,
// which encoders - one pulse class and one variant, each chosen in a group of
// round buttons of which exactly one is on.
//
// The round buttons stand in the dialog base's check-box list like check boxes:
// each shows and stores the Boolean field of its position, so each group is a set
// of Boolean fields with exactly one true. A group that comes without any choice
// (an old or damaged project) starts at its first button, "any".
#include "ui/DlgBasisAbstract.h"

#include <QCheckBox>

class QButtonGroup;
class QGroupBox;

namespace kdv {

/// @brief A check box that looks and acts like a round button of an exclusive group,
/// so it can stand in the dialog base's check-box list.
class TRadioCheckBox : public QCheckBox {
    Q_OBJECT
public:
    using QCheckBox::QCheckBox;

protected:
    void paintEvent(QPaintEvent* event) override;
    QSize sizeHint() const override;
};

class TDlgSensorFilter : public TBasisDialog {
    Q_OBJECT
public:
    static constexpr int kNormalClientHeight = 170;
    static constexpr int kDetailClientHeight = 410;

    explicit TDlgSensorFilter(QWidget* parent = nullptr);

    void UpdateView() override;
    void ShowCaptions() override;
    void ShowValues() override;

    QCheckBox* CBxNoSensor = nullptr;
    QCheckBox* CBxEncoder = nullptr;
    QCheckBox* CBxDCTacho = nullptr;
    QCheckBox* CBxResovler = nullptr;
    QGroupBox* GBxImpulse = nullptr;
    TRadioCheckBox* RBtnImpulseAll = nullptr;
    TRadioCheckBox* RBtnImpulse12 = nullptr;
    TRadioCheckBox* RBtnImpulse100 = nullptr;
    TRadioCheckBox* RBtnImpulse500 = nullptr;
    QGroupBox* GBxVariants = nullptr;
    TRadioCheckBox* RBtnAllVar = nullptr;
    TRadioCheckBox* RBtnWithLineDriver = nullptr;
    TRadioCheckBox* RBtnWithIndexChannel = nullptr;
    TRadioCheckBox* RBtnWithLDandIC = nullptr;
    QLabel* LblEncoderAttr = nullptr;

private:
    QButtonGroup* FImpulseGroup = nullptr;
    QButtonGroup* FVariantGroup = nullptr;
};

}  // namespace kdv
