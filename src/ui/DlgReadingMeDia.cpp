/*
 * Draws the selected drive-train row's diagram and offers nine switches that bind, in order, to
 * consecutive boolean fields of the "idResult" component starting at "cbxLimitScaleMot". Drawing
 * is delegated to a process-wide TRowDiagramSource set through a static setter; without one, no
 * picture is drawn and the gear switches stay hidden. Each switch keeps its field index in a "tag"
 * property, and clicking it writes the field and redraws. Closing resets all switches so that only
 * the voltage switch is on, and OK closes with the cancel result.
 */
#include "ui/DlgReadingMeDia.h"

#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <cstdio>

#include "model/Checked.h"
#include "model/KDVDocu.h"
#include "model/TypComponent.h"
#include "platform/DataPacketTable.h"
#include "qt/QtCanvas.h"

namespace kdv {

namespace {

// Shared by every instance of the dialog; it stays null until SetRowDiagramSource is called.
TRowDiagramSource* rowDiagramSource = nullptr;

const QColor kDiagramBackground(0xE0, 0xE0, 0xE0);
// Index 5 is CBxVccmax; indices 6 to 8 are the three gear switches.
constexpr int kVoltageSwitch = 5;
constexpr int kFirstGearSwitch = 6;

}  // namespace

void LogDiagramFailure(const std::exception& e)
{
    // A row whose figures cannot be drawn is expected (the picture stays as it was);
    // anything else is a fault worth seeing where the program was started.
    if (!dynamic_cast<const CalcError*>(&e) && !dynamic_cast<const TableError*>(&e))
        std::fprintf(stderr, "kdv: diagram not drawn: %s\n", e.what());
}

void TDlgReadingMechDia::SetRowDiagramSource(TRowDiagramSource* source)
{
    rowDiagramSource = source;
}

TRowDiagramSource* TDlgReadingMechDia::RowDiagramSource()
{
    return rowDiagramSource;
}

TDlgReadingMechDia::TDlgReadingMechDia(QWidget* parent)
    : TBasisDialog(parent)
{
    setObjectName(QStringLiteral("TDlgReadingMechDia"));
    // The switches right of the diagram reach to the red line: room for the longest
    // caption of every language ("Points de fonctionnement et moteur tiers").
    const int panelWidth = kClientWidth - kPanelWidth - 20;
    FBandWidth = kClientWidth - kDiagramWidth - 23;

    PnlDiagramm = new QWidget(this);
    PnlDiagramm->setObjectName(QStringLiteral("PnlDiagramm"));
    PnlDiagramm->setGeometry(10, 40, panelWidth, kDiagramHeight + 2);
    ImgDiagramm = new QLabel(PnlDiagramm);
    ImgDiagramm->setObjectName(QStringLiteral("ImgDiagramm"));
    ImgDiagramm->setGeometry(0, 0, kDiagramWidth, kDiagramHeight);
    FDiagram = QImage(kDiagramWidth, kDiagramHeight, QImage::Format_RGB32);
    FDiagram.fill(kDiagramBackground);
    ImgDiagramm->setPixmap(QPixmap::fromImage(FDiagram));

    const char* names[kSwitchCount] = {"CBxScaleMotor", "CBxOpPoints",  "CBxMcontmot", "CBxIcccont", "CBxIccmax",
                                       "CBxVccmax",     "CBxMcontgear", "CBxMmaxgear", "CBxNmaxgear"};
    QCheckBox** boxes[kSwitchCount] = {&CBxScaleMotor, &CBxOpPoints,  &CBxMcontmot, &CBxIcccont, &CBxIccmax,
                                       &CBxVccmax,     &CBxMcontgear, &CBxMmaxgear, &CBxNmaxgear};
    for (int i = 0; i < kSwitchCount; ++i) {
        auto* box = new QCheckBox(QString::fromLatin1(names[i]), PnlDiagramm);
        box->setObjectName(QString::fromLatin1(names[i]));
        // Switch i sits right of the diagram at y 4 + 31i, so the ninth switch is at 252.
        box->setGeometry(kDiagramWidth + 15, 4 + 31 * i, panelWidth - kDiagramWidth - 15, 24);
        // A tag of 0 marks the switch as unbound; CBxLimitClick ignores it until ShowDiagram
        // stores a field index.
        box->setProperty("tag", 0);
        connect(box, &QCheckBox::toggled, this, [this, box] { CBxLimitClick(box); });
        *boxes[i] = box;
        FSwitches[i] = box;
    }

    CmdCancel->hide();
    disconnect(CmdOK, &QPushButton::clicked, this, &TBasisDialog::CmdOKClick);
    connect(CmdOK, &QPushButton::clicked, this, &TDlgReadingMechDia::CmdOKReadingClick);
    SetClientSize(kClientWidth, kClientHeight);
}

void TDlgReadingMechDia::SetClientSize(int width, int height)
{
    SetClientHeight(height);
    setFixedSize(width, height);
    // The command panel always takes the full height at the right edge, kPanelWidth wide.
    PnlComand->setGeometry(width - kPanelWidth, 0, kPanelWidth, height);
}

void TDlgReadingMechDia::UpdateView()
{
    TKDVDocu* docu = Docu();
    FComponent = docu ? dynamic_cast<TKDVComponent*>(docu->FindComponent("idMeReading")) : nullptr;
    FResult = docu ? dynamic_cast<TKDVComponent*>(docu->FindComponent("idResult")) : nullptr;
    // FViewDrive stays null when there is no document, no result component or no "cbxViewDrive"
    // bool field; SetViewDrive then does nothing.
    FViewDrive = FResult ? dynamic_cast<TBoolField*>(FResult->FieldByName("cbxViewDrive")) : nullptr;
}

void TDlgReadingMechDia::ShowCaptions()
{
    TBasisDialog::ShowCaptions();
    if (FComponent)
        LblTitel->setText(QString::fromStdString(FComponent->GetCaption()));
    CmdDetail->hide();
    CmdNormal->hide();
    SetClientSize(kClientWidth, kClientHeight);
}

void TDlgReadingMechDia::showEvent(QShowEvent* event)
{
    TBasisDialog::showEvent(event);
    // Only a show requested by the program redraws; a show event generated by the window system
    // keeps the current picture.
    if (!event->spontaneous())
        ShowDiagram();
    CmdOK->setFocus();
}

void TDlgReadingMechDia::SetViewDrive(bool value)
{
    if (FViewDrive)
        FViewDrive->SetValue(value);
}

void TDlgReadingMechDia::ShowDiagram()
{
    try {
        // The source labels its limit lines before the fields' captions and letters are read
        // below.
        if (rowDiagramSource)
            rowDiagramSource->LabelLimitLines();
        const bool hasGear = rowDiagramSource && rowDiagramSource->HasGear();
        for (int i = kFirstGearSwitch; i < kSwitchCount; ++i)
            FSwitches[i]->setVisible(hasGear);
        SetViewDrive(true);
        // Switch i binds to field first + i. For example, with "cbxLimitScaleMot" at 20, CBxVccmax
        // binds to 25; without that field every switch stays unbound.
        const int first = FResult ? FResult->IndexOfField("cbxLimitScaleMot") : -1;
        for (int i = 0; i < kSwitchCount; ++i) {
            QCheckBox* box = FSwitches[i];
            // Without the blocker, setChecked would fire toggled, write the field back and redraw
            // once for each switch.
            const QSignalBlocker quiet(box);  // showing the state is no click
            const TBasicField* field = first >= 0 ? FResult->FieldAt(first + i) : nullptr;
            if (!field) {
                box->setProperty("tag", 0);
                continue;
            }
            QString caption = QString::fromStdString(field->GetCaption());
            const std::string letter = field->GetText();
            if (!letter.empty())
                caption += QStringLiteral(" (") + QString::fromStdString(letter) + QStringLiteral(")");
            box->setText(caption);
            box->setChecked(FResult->GetBool(first + i));
            box->setProperty("tag", first + i);
        }
        DrawDiagram();
    } catch (const std::exception& e) {  // the picture keeps its previous content
        LogDiagramFailure(e);
    }
}

void TDlgReadingMechDia::DrawDiagram()
{
    if (!rowDiagramSource)
        return;
    // Drawing goes into a fresh image that replaces FDiagram only after DrawRowDiagram returns, so
    // a failed drawing never shows half a picture.
    QImage picture(kDiagramWidth, kDiagramHeight, QImage::Format_RGB32);
    picture.fill(kDiagramBackground);
    try {
        // The painter ends with the try block, which finishes painting before the image is copied.
        QPainter painter(&picture);
        QtCanvas canvas(painter);
        rowDiagramSource->DrawRowDiagram(canvas);
    } catch (const std::exception& e) {
        LogDiagramFailure(e);
        return;  // the picture keeps its previous content
    }
    FDiagram = picture;
    ImgDiagramm->setPixmap(QPixmap::fromImage(FDiagram));
}

void TDlgReadingMechDia::CBxLimitClick(QCheckBox* sender)
{
    const int tag = sender->property("tag").toInt();
    // Unbound switches, or a missing result component, change nothing and do not redraw.
    if (tag <= 0 || !FResult)
        return;
    FResult->SetBool(tag, sender->isChecked());
    DrawDiagram();
}

void TDlgReadingMechDia::CmdOKReadingClick()
{
    done(kResultCancel);
}

void TDlgReadingMechDia::FormClose()
{
    for (int i = 0; i < kSwitchCount; ++i) {
        // Signals are not blocked here, so a switch that changes state also triggers CBxLimitClick
        // and a redraw.
        FSwitches[i]->setChecked(i == kVoltageSwitch);
        // The switch follows the box even where the box did not change.
        const int tag = FSwitches[i]->property("tag").toInt();
        if (FResult && tag > 0)
            FResult->SetBool(tag, i == kVoltageSwitch);
    }
    SetViewDrive(true);
}

void TDlgReadingMechDia::done(int result)
{
    // Only a visible dialog resets its switches, so done() on a hidden one leaves the result
    // fields unchanged.
    if (isVisible())
        FormClose();
    TBasisDialog::done(result);
}

}  // namespace kdv
