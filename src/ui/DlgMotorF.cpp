/*
 * Builds the motor filter window: the ambient-temperature line on top, then thirteen check boxes
 * in a brushed column on the left and a brushless column inside the grey band on the right. Every
 * box is registered with AddLine in a fixed order, so its line position matches the motor
 * component's field position. UpdateView looks up the "idMotor" component. ShowCaptions then takes
 * the title and every line caption from it, and shows or hides the detail boxes with the dialog's
 * height.
 */
#include "ui/DlgMotorF.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "model/KDVDocu.h"
#include "model/TypComponent.h"

namespace kdv {

namespace {

// One temperature line plus thirteen check-box lines (four DC, four EC, two brush, three
// commutation).
constexpr int kLineCount = 14;
// Positions 9 to 13 are the Graphit, Metall, NoSensor, HallSensor and Encoder boxes, counting the
// temperature line as 0.
constexpr int kFirstDetailPosition = 9;  // brushes and commutation
constexpr int kDCColumn = 10;
constexpr int kDCWidth = 215;            // the DC heading in bold, in every language
constexpr int kECColumn = 235;           // inside the grey band
constexpr int kECWidth = 245;            // up to the red line

}  // namespace

TDlgMotorFilter::TDlgMotorFilter(QWidget* parent)
    : TBasisDialog(parent)
{
    setObjectName(QStringLiteral("TDlgMotorFilter"));
    // The band reaches from 10 pixels left of the EC column to the client width, so the brushless
    // boxes sit inside it.
    FBandWidth = kClientWidth - kECColumn + 10;

    LblTamb = new QLabel(QStringLiteral("Umgebungstemperatur"), this);
    LblTamb->setObjectName(QStringLiteral("LblTamb"));
    LblTamb->setGeometry(kDCColumn, 40, 190, 22);
    EdtTamb = new QLineEdit(this);
    EdtTamb->setObjectName(QStringLiteral("EdtTamb"));
    EdtTamb->setGeometry(kECColumn, 40, 90, 22);
    CmbTamb = new QComboBox(this);
    CmbTamb->setObjectName(QStringLiteral("CmbTamb"));
    CmbTamb->setGeometry(kECColumn + 95, 40, 80, 22);

    LblDCKom = new QLabel(QStringLiteral("DC Kommutierung"), this);
    LblDCKom->setObjectName(QStringLiteral("LblDCKom"));
    LblDCKom->setGeometry(kDCColumn, 70, kDCWidth, 22);
    LblECKom = new QLabel(QStringLiteral("EC Kommutierung"), this);
    LblECKom->setObjectName(QStringLiteral("LblECKom"));
    LblECKom->setGeometry(kECColumn, 70, kECWidth, 22);
    for (QLabel* head : {LblDCKom, LblECKom}) {
        QFont bold = head->font();
        bold.setBold(true);
        head->setFont(bold);
    }

    // Every box gets the width of its column: the DC width when it starts at the DC column, the EC
    // width otherwise.
    auto box = [this](const char* name, const char* caption, int x, int y) {
        return AddCheckBox(name, caption, x, y, x == kDCColumn ? kDCWidth : kECWidth);
    };
    QCheckBox* dc[] = {box("CBxTXMotor", "TX-Motoren", kDCColumn, 95),
                       box("CBxQlineMotor", "Q-line Motoren", kDCColumn, 117),
                       box("CBxTXlineMotor", "TX-line Motoren", kDCColumn, 139),
                       box("CBxZOKMotor", "ZOK-Motoren", kDCColumn, 161)};
    CBxECMotor = box("CBxECMotor", "EC-Motoren", kECColumn, 95);
    QCheckBox* eclineMotor = box("CBxEClineMotor", "EC-line Motoren", kECColumn, 117);
    CBxECslimMotor = box("CBxECslimMotor", "EC Flachmotoren", kECColumn, 139);
    QCheckBox* heavyMotor = box("CBxECheavyMotor", "EC-heavyline Motoren", kECColumn, 161);
    CBxGraphit = box("CBxGraphit", "Graphitbürsten", kDCColumn, 200);
    CBxMetall = box("CBxMetall", "Edelmetallbürsten", kECColumn, 200);
    // The commutation captions are long: these lines take the whole width.
    CBxNoSensor = box("CBxNoSensor", "Sensorlose Blockkommutierung", kDCColumn, 235);
    CBxHallSensor = box("CBxHallSensor", "Blockkomm. mit Hall Sensoren", kDCColumn, 257);
    CBxEncoder = box("CBxEncoder", "Sinuskommutierung mit Encoder", kDCColumn, 279);
    for (QCheckBox* wide : {CBxNoSensor, CBxHallSensor, CBxEncoder})
        wide->setFixedWidth(470);

    // AddLine order sets the positions: temperature is 0, the four DC boxes are 1 to 4, the EC
    // boxes 5 to 8, the brushes 9 and 10, and the commutation boxes 11 to 13.
    AddLine(LblTamb, EdtTamb, nullptr, CmbTamb);
    for (QCheckBox* check : {dc[0], dc[1], dc[2], dc[3], CBxECMotor, eclineMotor, CBxECslimMotor, heavyMotor,
                             CBxGraphit, CBxMetall, CBxNoSensor, CBxHallSensor, CBxEncoder})
        AddLine(nullptr, nullptr, check, nullptr);
    CmdNormal->move(20, 290);  // inside the detailed view's height
    SetClientHeight(kNormalClientHeight);
}

void TDlgMotorFilter::UpdateView()
{
    TKDVDocu* docu = Docu();
    // FComponent stays null when there is no document or the found component is no TKDVComponent.
    FComponent = docu ? dynamic_cast<TKDVComponent*>(docu->FindComponent("idMotor")) : nullptr;
}

void TDlgMotorFilter::ShowCaptions()
{
    TBasisDialog::ShowCaptions();
    // Without the component, the captions given by the base class and the constructor stay as they
    // are.
    if (!FComponent)
        return;
    LblTitel->setText(QString::fromStdString(FComponent->GetCaption()));
    LblTamb->setText(QString::fromStdString(FComponent->GetFieldCaption(0)));
    // Starts at 1 because position 0 is the temperature line, whose caption goes to LblTamb above.
    for (int i = 1; i < kLineCount; ++i)
        FChecks[i]->setText(QString::fromStdString(FComponent->GetFieldCaption(i)));
    LblDCKom->setText(QString::fromStdString(FComponent->GetFieldCaptionByName("idDCKom")));
    LblECKom->setText(QString::fromStdString(FComponent->GetFieldCaptionByName("idECKom")));
    // Only positions 9 to 13 depend on the view; the temperature line and the eight family boxes
    // always stay visible.
    for (int i = kFirstDetailPosition; i < kLineCount; ++i)
        FChecks[i]->setVisible(FDetailView);
    // For example, the normal view hides the five detail boxes and shrinks the window to 200
    // pixels of client height; the detailed view uses 330.
    SetClientHeight(FDetailView ? kDetailClientHeight : kNormalClientHeight);
}

}  // namespace kdv
