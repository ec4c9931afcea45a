/*
 * Builds the controller filter's five check boxes, each added to the base dialog as a line of its
 * own, and looks up the component "idSVX" in the document so that the title and box captions come
 * from it. The two quadrant boxes show only in the detailed view, which also makes the window
 * taller.
 */
#include "ui/DlgSVXF.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "model/KDVDocu.h"
#include "model/TypComponent.h"

namespace kdv {

TDlgSVXFilter::TDlgSVXFilter(QWidget* parent)
    : TBasisDialog(parent)
{
    setObjectName(QStringLiteral("TDlgSVXFilter"));
    FBandWidth = 300;
    // ShowCaptions gives the box at list position i the caption of field i, so the order of the
    // calls below fixes which field each box names.
    auto box = [this](const char* name, const char* caption, int y) {
        QCheckBox* check = AddCheckBox(name, caption, 20, y);
        AddLine(nullptr, nullptr, check, nullptr);
        return check;
    };
    CBxPosition = box("CBxPosition", "Position", 40);
    CBxSpeed = box("CBxSpeed", "Drehzahl", 65);
    CBxTorque = box("CBxTorque", "Drehmoment", 90);
    CBx1Q = box("CBx1Q", "1Q Regelung", 150);
    CBx4Q = box("CBx4Q", "4Q Regelung", 175);
    // Both view buttons inside their view's height.
    CmdDetail->move(20, 100);
    CmdNormal->move(20, 200);
    SetClientHeight(kNormalClientHeight);
}

void TDlgSVXFilter::UpdateView()
{
    TKDVDocu* docu = Docu();
    FComponent = docu ? dynamic_cast<TKDVComponent*>(docu->FindComponent("idSVX")) : nullptr;
}

void TDlgSVXFilter::ShowCaptions()
{
    TBasisDialog::ShowCaptions();
    if (FComponent) {
        LblTitel->setText(QString::fromStdString(FComponent->GetCaption()));
        for (size_t i = 0; i < FChecks.size(); ++i)
            FChecks[i]->setText(QString::fromStdString(FComponent->GetFieldCaption(static_cast<int>(i))));
    }
    CBx1Q->setVisible(FDetailView);
    CBx4Q->setVisible(FDetailView);
    SetClientHeight(FDetailView ? kDetailClientHeight : kNormalClientHeight);
}

}  // namespace kdv
