/*
 * Builds the supply dialog's five input lines (label, edit, unit list) in one loop and adds them
 * to the base dialog, so line i shows and stores field i of the component "idSupply". The last
 * three lines are hidden outside the detailed view. On OK the component checks its stored entries,
 * and the first refusal is reported with focus on its edit; opening the dialog puts the focus on
 * the maximum-voltage edit.
 */
#include "ui/DlgSupply.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include "app/AppServices.h"
#include "model/KDVDocu.h"
#include "model/TypComponent.h"
#include "ui/DlgInputKit.h"

namespace kdv {

TDlgSupplyInput::TDlgSupplyInput(QWidget* parent)
    : TBasisDialog(parent)
{
    setObjectName(QStringLiteral("TDlgSupplyInput"));
    // These arrays run in parallel: index i names line i and receives its widgets, so adding a
    // line means extending every array and kLineCount.
    const char* names[kLineCount] = {"MaxVoltage", "Current", "PeekCurrent", "PeekTimeCurrent", "MinVoltage"};
    const char* designTexts[kLineCount] = {"max. &Ausgangsspannung", "Dauer&strom", "S&pitzenstrom",
                                           "Dauer des Spit&zenstroms", "min. &Ausgangsspannung"};
    QLabel** labels[kLineCount] = {&LblMaxVoltage, &LblCurrent, &LblPeekCurrent, &LblPeekTimeCurrent, &LblMinVoltage};
    QLineEdit** edits[kLineCount] = {&EdtMaxVoltage, &EdtCurrent, &EdtPeekCurrent, &EdtPeekTimeCurrent,
                                     &EdtMinVoltage};
    QComboBox** combos[kLineCount] = {&CmbMaxVoltage, &CmbCurrent, &CmbPeekCurrent, &CmbPeekTimeCurrent,
                                      &CmbMinVoltage};
    QWidget* previous = nullptr;
    for (int i = 0; i < kLineCount; ++i) {
        TEditLine line = MakeEditLine(this, i);
        line.Label->setObjectName(QStringLiteral("Lbl") + QLatin1String(names[i]));
        line.Label->setText(QString::fromUtf8(designTexts[i]));
        line.Edit->setObjectName(QStringLiteral("Edt") + QLatin1String(names[i]));
        line.Combo->setObjectName(QStringLiteral("Cmb") + QLatin1String(names[i]));
        line.Place(40 + 30 * i, 10, 295, 310, 100, 415, 70);
        line.SetVisible(true);
        *labels[i] = line.Label;
        *edits[i] = line.Edit;
        *combos[i] = line.Combo;
        AddLine(line.Label, line.Edit, nullptr, line.Combo);
        // Tab order: edit and unit list alternate, line by line.
        if (previous)
            setTabOrder(previous, line.Edit);
        setTabOrder(line.Edit, line.Combo);
        previous = line.Combo;
    }
    // The base's places for the detail buttons (160 and 360) would be cut by the 170
    // and 200 high views.
    CmdDetail->move(CmdDetail->x(), 135);
    CmdNormal->move(CmdNormal->x(), 165);
    SetClientHeight(kNormalClient);
}

void TDlgSupplyInput::UpdateView()
{
    FComponent = Docu() ? dynamic_cast<TKDVComponent*>(Docu()->FindComponent("idSupply")) : nullptr;
}

void TDlgSupplyInput::ShowCaptions()
{
    TBasisDialog::ShowCaptions();
    if (FComponent) {
        LblTitel->setText(QString::fromStdString(FComponent->GetCaption()));
        for (int i = 0; i < kLineCount; ++i)
            FLineLabels[static_cast<size_t>(i)]->setText(QString::fromStdString(FComponent->GetFieldCaption(i)));
    }
    // Peak current, its duration and the minimum voltage: detailed view only.
    for (int i = 2; i < kLineCount; ++i) {
        const auto k = static_cast<size_t>(i);
        FLineLabels[k]->setVisible(FDetailView);
        FEdits[k]->setVisible(FDetailView);
        FUnitCombos[k]->setVisible(FDetailView);
    }
    SetClientHeight(FDetailView ? kDetailClient : kNormalClient);
}

bool TDlgSupplyInput::AcceptValues()
{
    // Without a component there is nothing to check, so OK goes ahead.
    if (!FComponent)
        return true;
    // The entries themselves were stored when each edit was left; the supply says
    // which of them it refuses.
    const auto problem = FComponent->CheckEntries();
    if (!problem)
        return true;
    Services().ShowMessage(MessageKind::Error, problem->messageKey, problem->detail);
    // A position outside the five edits, for example -1, still blocks OK but moves no focus.
    if (problem->position >= 0 && problem->position < static_cast<int>(FEdits.size()))
        FEdits[static_cast<size_t>(problem->position)]->setFocus();
    return false;
}

void TDlgSupplyInput::showEvent(QShowEvent* event)
{
    TBasisDialog::showEvent(event);
    // Only shows that the program itself causes, not ones the window system sends such as
    // restoring a minimised window, move the focus back to the first edit.
    if (!event->spontaneous())
        EdtMaxVoltage->setFocus();
}

}  // namespace kdv
