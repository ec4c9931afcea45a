/*
 * Edits one operating point of the foreign motor: speed and torque with unit lists, plus a
 * stall-torque box. Empty AddLine calls pad the layout so that these three lines take the same
 * positions as the component's fields. UpdateView binds "idMotorCompare". Checking the stall box
 * stores the flag, forces the speed to 0 and makes it read-only. AcceptValues asks the comparison
 * component to check the point and keeps the window open when it reports a problem.
 */
#include "ui/DlgMotorGC.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/AppServices.h"
#include "engine/TypMotorCmp.h"
#include "model/KDVDocu.h"
#include "model/TypComponent.h"

namespace kdv {

TDlgMotorGradCalc::TDlgMotorGradCalc(QWidget* parent)
    : TBasisDialog(parent)
{
    setObjectName(QStringLiteral("TDlgMotorGradCalc"));
    // The captions ("Velocidad en el punto de la curva") in white, the entries in
    // the grey band.
    FBandWidth = kClientWidth - 250;
    // Lays out one line at the given y: the caption at x 10, the edit at 255 (just right of the
    // band border at 250), and the unit list at 350.
    auto line = [this](const char* caption, const char* label, const char* edit, const char* unit, int y,
                       QLabel*& lbl, QLineEdit*& edt, QComboBox*& cmb) {
        lbl = new QLabel(QString::fromUtf8(caption), this);
        lbl->setObjectName(QString::fromLatin1(label));
        lbl->setGeometry(10, y, 240, 22);
        edt = new QLineEdit(this);
        edt->setObjectName(QString::fromLatin1(edit));
        edt->setGeometry(255, y, 90, 22);
        cmb = new QComboBox(this);
        cmb->setObjectName(QString::fromLatin1(unit));
        cmb->setGeometry(350, y, 90, 22);
    };
    line("Drehzahl", "LblSpeed", "EdtSpeed", "CmbSpeed", 40, LblSpeed, EdtSpeed, CmbSpeed);
    line("Drehmoment", "LblTorque", "EdtTorque", "CmbTorque", 70, LblTorque, EdtTorque, CmbTorque);
    CBxStallTorque = new QCheckBox(QStringLiteral("Anhaltemoment"), this);
    CBxStallTorque->setObjectName(QStringLiteral("CBxStallTorque"));
    CBxStallTorque->setGeometry(10, 100, 380, 22);
    connect(CBxStallTorque, &QCheckBox::clicked, this, &TDlgMotorGradCalc::CBxStallTorqueClick);

    // Ten empty lines take positions 0 to 9, so the speed line lands at 10, the torque line at 11
    // and the check box at 12, matching the field numbers used below.
    for (int i = 0; i < kSpeedPosition; ++i)
        AddLine(nullptr, nullptr, nullptr, nullptr);
    AddLine(LblSpeed, EdtSpeed, nullptr, CmbSpeed);
    AddLine(LblTorque, EdtTorque, nullptr, CmbTorque);
    AddLine(nullptr, nullptr, CBxStallTorque, nullptr);
    // Makes the tab order run edit, unit, edit, unit, so the unit list of each line comes before
    // the next line's edit.
    setTabOrder(EdtSpeed, CmbSpeed);
    setTabOrder(CmbSpeed, EdtTorque);
    setTabOrder(EdtTorque, CmbTorque);
    CmdDetail->move(20, 100);
    SetClientHeight(kClientHeight);
}

void TDlgMotorGradCalc::UpdateView()
{
    TKDVDocu* docu = Docu();
    FComponent = docu ? dynamic_cast<TKDVComponent*>(docu->FindComponent("idMotorCompare")) : nullptr;
}

void TDlgMotorGradCalc::ShowCaptions()
{
    TBasisDialog::ShowCaptions();
    CmdDetail->hide();
    CmdNormal->hide();
    if (FComponent) {
        LblTitel->setText(QString::fromStdString(FComponent->GetFieldCaptionByName("idGradPoint")));
        LblSpeed->setText(QString::fromStdString(FComponent->GetFieldCaption(kSpeedPosition)));
        LblTorque->setText(QString::fromStdString(FComponent->GetFieldCaption(kTorquePosition)));
        CBxStallTorque->setText(QString::fromStdString(FComponent->GetFieldCaption(kStallPosition)));
    }
    // Below the comparison dialog's slope line.
    if (QWidget* main = parentWidget())
        move(x(), main->y() + 370);
    SetClientHeight(kClientHeight);
}

void TDlgMotorGradCalc::showEvent(QShowEvent* event)
{
    TBasisDialog::showEvent(event);
    // The stall state is applied before the focus is chosen, because FocusFirstEdit reads the
    // speed edit's read-only flag.
    ApplyStallTorque();
    FocusFirstEdit();
}

void TDlgMotorGradCalc::ApplyStallTorque()
{
    const bool stall = CBxStallTorque->isChecked();
    EdtSpeed->setReadOnly(stall);
    QPalette look = EdtSpeed->palette();
    look.setColor(QPalette::Base, stall ? QColor(0xE0, 0xE0, 0xE0) : QColor(Qt::white));
    EdtSpeed->setPalette(look);
    // Only with the box checked is the speed set to 0 and shown as the field's display text; the
    // cursor at 0 keeps the start of that text visible. Unchecking only makes the line editable
    // again and keeps the value.
    if (stall && FComponent) {
        FComponent->SetNumber(kSpeedPosition, 0.0);
        EdtSpeed->setText(QString::fromStdString(FComponent->GetFieldDisplayText(kSpeedPosition)));
        EdtSpeed->setCursorPosition(0);
    }
}

void TDlgMotorGradCalc::FocusFirstEdit()
{
    // A locked speed cannot be typed into, so the focus goes to the torque instead.
    if (EdtSpeed->isReadOnly())
        EdtTorque->setFocus();
    else
        EdtSpeed->setFocus();
}

void TDlgMotorGradCalc::CBxStallTorqueClick()
{
    // The flag is stored before ApplyStallTorque zeroes the speed, and ShowValues then refreshes
    // every line from the component.
    if (FComponent)
        FComponent->SetBool(kStallPosition, CBxStallTorque->isChecked());
    ApplyStallTorque();
    ShowValues();
    FocusFirstEdit();
}

bool TDlgMotorGradCalc::AcceptValues()
{
    if (!TBasisDialog::AcceptValues())
        return false;
    // When the component is not a TMotorCompareComponent, no point check runs and the base class's
    // result decides.
    const auto* foreign = dynamic_cast<const TMotorCompareComponent*>(FComponent);
    const auto problem = foreign ? foreign->CheckGradientPoint() : std::nullopt;
    if (!problem)
        return true;
    // The problem carries a message key and a detail text; the focus moves to the torque, and the
    // false result keeps the dialog open.
    Services().ShowMessage(MessageKind::Error, problem->messageKey, problem->detail);
    EdtTorque->setFocus();
    return false;
}

}  // namespace kdv
