/*
 * Shows the mechanical reading point's four values as read-only lines with unit lists, bound to
 * the "idMeReading" component. The lines are built in a loop into member arrays, and their
 * captions come from the component's fields 0 to 3. OK is rewired to close with the cancel result.
 * As in the electrical reading, focus-out of a read-only line bypasses TBasisDialog's filter.
 */
#include "ui/DlgReadingMe.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "model/KDVDocu.h"
#include "model/TypComponent.h"

namespace kdv {

TDlgReadingMech::TDlgReadingMech(QWidget* parent)
    : TBasisDialog(parent)
{
    setObjectName(QStringLiteral("TDlgReadingMech"));
    // The captions ("Duración de la carga de pico") in white, the values in the grey band.
    FBandWidth = kClientWidth - 250;
    for (int i = 0; i < kLineCount; ++i) {
        // Line i lies at y 40 + 28i, so the four lines sit at 40, 68, 96 and 124.
        const int y = 40 + 28 * i;
        LblLine[i] = new QLabel(this);
        LblLine[i]->setObjectName(QStringLiteral("LblLine%1").arg(i));
        LblLine[i]->setGeometry(10, y, 240, 22);
        EdtLine[i] = new QLineEdit(this);
        EdtLine[i]->setObjectName(QStringLiteral("EdtLine%1").arg(i));
        EdtLine[i]->setGeometry(255, y, 90, 22);
        EdtLine[i]->setReadOnly(true);
        CmbLine[i] = new QComboBox(this);
        CmbLine[i]->setObjectName(QStringLiteral("CmbLine%1").arg(i));
        CmbLine[i]->setGeometry(350, y, 88, 22);
        // The loop index becomes the AddLine position, so line i shows field i of the component.
        AddLine(LblLine[i], EdtLine[i], nullptr, CmbLine[i]);
    }
    CmdCancel->hide();
    // Without removing the base handler, OK would also run TBasisDialog::CmdOKClick.
    disconnect(CmdOK, &QPushButton::clicked, this, &TBasisDialog::CmdOKClick);
    connect(CmdOK, &QPushButton::clicked, this, &TDlgReadingMech::CmdOKReadingClick);
    SetClientHeight(kClientHeight);
}

void TDlgReadingMech::UpdateView()
{
    TKDVDocu* docu = Docu();
    FComponent = docu ? dynamic_cast<TKDVComponent*>(docu->FindComponent("idMeReading")) : nullptr;
}

void TDlgReadingMech::ShowCaptions()
{
    TBasisDialog::ShowCaptions();
    CmdDetail->hide();
    CmdNormal->hide();
    if (FComponent) {
        LblTitel->setText(QString::fromStdString(FComponent->GetCaption()));
        for (int i = 0; i < kLineCount; ++i)
            LblLine[i]->setText(QString::fromStdString(FComponent->GetFieldCaption(i)));
    }
    SetClientHeight(kClientHeight);
}

void TDlgReadingMech::showEvent(QShowEvent* event)
{
    TBasisDialog::showEvent(event);
    CmdOK->setFocus();
}

void TDlgReadingMech::CmdOKReadingClick()
{
    // kResultCancel, so a confirmed reading counts as cancelled for whoever called exec().
    done(kResultCancel);
}

bool TDlgReadingMech::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut)
        if (auto* edit = qobject_cast<QLineEdit*>(watched); edit && edit->isReadOnly())
            return QDialog::eventFilter(watched, event);
    return TBasisDialog::eventFilter(watched, event);
}

}  // namespace kdv
