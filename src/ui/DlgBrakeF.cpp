#include "ui/DlgBrakeF.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "model/KDVDocu.h"
#include "model/TypComponent.h"

namespace kdv {

TDlgBrakeFilter::TDlgBrakeFilter(QWidget* parent)
    : TBasisDialog(parent)
{
    setObjectName(QStringLiteral("TDlgBrakeFilter"));
    FBandWidth = 300;
    CBxUse = new QCheckBox(QStringLiteral("Bremse"), this);
    CBxUse->setObjectName(QStringLiteral("CBxUse"));
    CBxUse->setGeometry(20, 45, 440, 22);
    AddLine(nullptr, nullptr, CBxUse, nullptr);
    SetClientHeight(kClientHeight);
}

void TDlgBrakeFilter::UpdateView()
{
    TKDVDocu* docu = Docu();
    FComponent = docu ? dynamic_cast<TKDVComponent*>(docu->FindComponent("idBrake")) : nullptr;
}

void TDlgBrakeFilter::ShowCaptions()
{
    TBasisDialog::ShowCaptions();
    // One box: there is nothing more to show in a detailed view.
    CmdDetail->hide();
    CmdNormal->hide();
    if (FComponent) {
        LblTitel->setText(QString::fromStdString(FComponent->GetCaption()));
        CBxUse->setText(QString::fromStdString(FComponent->GetFieldCaption(0)));
    }
    // The height stays at 130 whichever view the component's flag selects.
    SetClientHeight(kClientHeight);
}

}  // namespace kdv
