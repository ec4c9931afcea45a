/*
 * Lays out the gearhead filter as seven check boxes and three value lines (label, edit, unit list)
 * and registers them with the base dialog in a fixed order. UpdateView looks up the component
 * "idGear" and must run before ShowCaptions, which returns early without it. ShowCaptions takes
 * every caption from that component's fields by position, then shows or hides the materials and
 * allowances and sizes the client by view and mode.
 */
#include "ui/DlgGearF.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "model/KDVDocu.h"
#include "model/TypComponent.h"

namespace kdv {

namespace {

// Positions follow the registration order: kinds from 0, materials 4 to 6, allowances 7 to 9, so
// the ten positions are the seven checks and the three lines.
constexpr int kFirstKindPosition = 0;
constexpr int kFirstMaterialPosition = 4;
constexpr int kFirstAllowancePosition = 7;
constexpr int kLineCount = 10;

}  // namespace

TDlgGearFilter::TDlgGearFilter(QWidget* parent)
    : TBasisDialog(parent)
{
    setObjectName(QStringLiteral("TDlgGearFilter"));
    // The allowance captions ("Carga de corta duración prolongada en") in white, their
    // entries in the grey band.
    FBandWidth = kClientWidth - 305;

    // Every check box sits at x 20; its built-in caption stays until ShowCaptions finds a
    // component.
    auto box = [this](const char* name, const char* caption, int y) { return AddCheckBox(name, caption, 20, y); };
    CBxNoGear = box("CBxNoGear", "ohne Getriebe", 40);
    CBxSpurGear = box("CBxSpurGear", "Stirnradgetriebe", 65);
    CBxPlanetGear = box("CBxPlanetGear", "Planetengetriebe", 90);
    CBxMiscGear = box("CBxMiscGear", "Andere Getriebe", 115);
    CBxMetall = box("CBxMetall", "Metallgetriebe", 175);
    CBxPlastic = box("CBxPlastic", "Kunststoffgetriebe", 200);
    CBxCeramic = box("CBxCeramic", "Keramikgetriebe", 225);

    // Columns of a value line: label from 20 to 305, edit from 310 to 385, unit list from 390 to
    // 470, each 22 high.
    auto line = [this](const char* label, const char* caption, const char* edit, const char* unit, int y,
                       QLabel*& lbl, QLineEdit*& edt, QComboBox*& cmb) {
        lbl = new QLabel(QString::fromUtf8(caption), this);
        lbl->setObjectName(QString::fromLatin1(label));
        lbl->setGeometry(20, y, 285, 22);
        edt = new QLineEdit(this);
        edt->setObjectName(QString::fromLatin1(edit));
        edt->setGeometry(310, y, 75, 22);
        cmb = new QComboBox(this);
        cmb->setObjectName(QString::fromLatin1(unit));
        cmb->setGeometry(390, y, 80, 22);
    };
    line("LblSpeedIn", "Eingangsdrehzahl erhöht um", "EdtSpeedIn", "CmbSpeedIn", 275, LblSpeedIn, EdtSpeedIn,
         CmbSpeedIn);
    line("LblTorqueOut", "Abgangsdrehmoment erhöht um", "EdtTorqueOut", "CmbTorqueOut", 305, LblTorqueOut,
         EdtTorqueOut, CmbTorqueOut);
    line("LblShortLoad", "Kurzzeitbelastung verlängert um", "EdtShortLoad", "CmbShortLoad", 335, LblShortLoad,
         EdtShortLoad, CmbShortLoad);

    // The registration order gives each control its position, which ShowCaptions pairs with the
    // component field of the same number.
    for (QCheckBox* check : {CBxNoGear, CBxSpurGear, CBxPlanetGear, CBxMiscGear, CBxMetall, CBxPlastic, CBxCeramic})
        AddLine(nullptr, nullptr, check, nullptr);
    AddLine(LblSpeedIn, EdtSpeedIn, nullptr, CmbSpeedIn);
    AddLine(LblTorqueOut, EdtTorqueOut, nullptr, CmbTorqueOut);
    AddLine(LblShortLoad, EdtShortLoad, nullptr, CmbShortLoad);
    CmdDetail->move(20, 130);  // inside the normal view's height
    SetClientHeight(kNormalClientHeight);
}

void TDlgGearFilter::UpdateView()
{
    TKDVDocu* docu = Docu();
    // Null when there is no document, no "idGear" component, or a component of another type.
    FComponent = docu ? dynamic_cast<TKDVComponent*>(docu->FindComponent("idGear")) : nullptr;
}

void TDlgGearFilter::ShowCaptions()
{
    TBasisDialog::ShowCaptions();
    if (!FComponent)
        return;
    LblTitel->setText(QString::fromStdString(FComponent->GetCaption()));
    // As registered, each position has either a check or a label and never both, so the null tests
    // pick the one that takes the caption.
    for (int i = kFirstKindPosition; i < kLineCount; ++i) {
        const QString caption = QString::fromStdString(FComponent->GetFieldCaption(i));
        if (FChecks[i])
            FChecks[i]->setText(caption);
        if (FLineLabels[i])
            FLineLabels[i]->setText(caption);
    }
    // Only the selection applies the allowances, so only its detailed view shows them.
    const bool selection = Docu() && Docu()->GetMode() == modeSelection;
    // The materials follow the view alone, in every mode.
    for (int i = kFirstMaterialPosition; i < kFirstAllowancePosition; ++i)
        FChecks[i]->setVisible(FDetailView);
    for (int i = kFirstAllowancePosition; i < kLineCount; ++i)
        for (QWidget* w : {static_cast<QWidget*>(FLineLabels[i]), static_cast<QWidget*>(FEdits[i]),
                           static_cast<QWidget*>(FUnitCombos[i])})
            w->setVisible(FDetailView && selection);
    // Each position lies inside its detailed height: 350 under 390 with the allowances, 250 under
    // 290 without them.
    CmdNormal->move(CmdNormal->x(), selection ? 350 : 250);
    if (!FDetailView)
        SetClientHeight(kNormalClientHeight);
    else
        SetClientHeight(selection ? kDetailHeightSelection : kDetailHeightOther);
}

}  // namespace kdv
