/*
 * Shows the electrical reading point's four values (voltage, continuous current, peak current and
 * peak duration) as read-only lines with unit lists, bound to the "idElReading" component. OK is
 * rewired to close with the cancel result, and an event filter keeps focus-out of the read-only
 * lines away from the base class's handling.
 */
#include "ui/DlgReadingEl.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "model/KDVDocu.h"
#include "model/TypComponent.h"

namespace kdv {

TDlgElecReading::TDlgElecReading(QWidget* parent)
    : TBasisDialog(parent)
{
    setObjectName(QStringLiteral("TDlgElecReading"));
    // The captions ("Duración de la corriente de pico") in white, the values in the
    // grey band.
    FBandWidth = kClientWidth - 250;
    // Binds each line's name suffix and caption to the three member pointers it fills, so one loop
    // creates all four lines.
    struct Line {
        const char* name;
        const char* caption;
        QLabel** label;
        QLineEdit** edit;
        QComboBox** unit;
    };
    const Line lines[] = {
        {"Voltage", "&max. vorhandene Spannung", &LblVoltage, &EdtVoltage, &CmbVoltage},
        {"Current", "Dauer&strom", &LblCurrent, &EdtCurrent, &CmbCurrent},
        {"PeekCurrent", "S&pitzenstrom", &LblPeekCurrent, &EdtPeekCurrent, &CmbPeekCurrent},
        {"PeekTimeCurrent", "Dauer des Spit&zenstroms", &LblPeekTimeCurrent, &EdtPeekTimeCurrent,
         &CmbPeekTimeCurrent},
    };
    // The lines lie 28 pixels apart, at y 40, 68, 96 and 124.
    int y = 40;
    for (const Line& line : lines) {
        const QString name = QString::fromLatin1(line.name);
        *line.label = new QLabel(QString::fromUtf8(line.caption), this);
        (*line.label)->setObjectName(QStringLiteral("Lbl") + name);
        (*line.label)->setGeometry(10, y, 240, 22);
        *line.edit = new QLineEdit(this);
        (*line.edit)->setObjectName(QStringLiteral("Edt") + name);
        (*line.edit)->setGeometry(255, y, 90, 22);
        (*line.edit)->setReadOnly(true);
        (*line.label)->setBuddy(*line.edit);
        *line.unit = new QComboBox(this);
        (*line.unit)->setObjectName(QStringLiteral("Cmb") + name);
        (*line.unit)->setGeometry(350, y, 80, 22);
        // AddLine order gives positions 0 to 3, the same indices ShowCaptions uses for the field
        // captions.
        AddLine(*line.label, *line.edit, nullptr, *line.unit);
        y += 28;
    }
    CmdCancel->hide();
    // Confirming only closes: the cancel result, no check, nothing stored.
    disconnect(CmdOK, &QPushButton::clicked, this, &TBasisDialog::CmdOKClick);
    connect(CmdOK, &QPushButton::clicked, this, [this] { done(kResultCancel); });
    SetClientHeight(kClientHeight);
}

void TDlgElecReading::UpdateView()
{
    TKDVDocu* docu = Docu();
    FComponent = docu ? dynamic_cast<TKDVComponent*>(docu->FindComponent("idElReading")) : nullptr;
}

void TDlgElecReading::ShowCaptions()
{
    TBasisDialog::ShowCaptions();
    CmdDetail->hide();
    CmdNormal->hide();
    if (FComponent) {
        LblTitel->setText(QString::fromStdString(FComponent->GetCaption()));
        for (int i = 0; i < 4; ++i)
            FLineLabels[static_cast<size_t>(i)]->setText(QString::fromStdString(FComponent->GetFieldCaption(i)));
    }
    SetClientHeight(kClientHeight);
}

void TDlgElecReading::showEvent(QShowEvent* event)
{
    TBasisDialog::showEvent(event);
    // All edits are read-only, so OK takes the focus.
    CmdOK->setFocus();
}

bool TDlgElecReading::eventFilter(QObject* watched, QEvent* event)
{
    // A read-only line stores nothing when it is left.
    if (event->type() == QEvent::FocusOut)
        if (auto* edit = qobject_cast<QLineEdit*>(watched); edit && edit->isReadOnly())
            return QDialog::eventFilter(watched, event);
    return TBasisDialog::eventFilter(watched, event);
}

}  // namespace kdv
