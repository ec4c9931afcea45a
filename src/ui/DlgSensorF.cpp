/*
 * Builds the sensor filter: four sensor-kind check boxes and, for the detailed view, two exclusive
 * groups of round-looking check boxes for the encoder pulse class and variant. All twelve boxes
 * are added to the base dialog in order, so each shows the Boolean field at its list position, and
 * the encoder heading takes the caption of field 12. ShowValues loosens both groups while the base
 * writes the stored values, then leaves exactly one button on in each group.
 */
#include "ui/DlgSensorF.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "model/KDVDocu.h"
#include "model/TypComponent.h"

namespace kdv {

namespace {

// Field position whose caption heads the encoder options; the heading's line is added after the
// four sensor boxes and the eight round buttons.
constexpr int kEncoderAttrPosition = 12;

}  // namespace

// Paints the box with the style's radio-button element, so it looks round while keeping the type
// and checked state of a QCheckBox.
void TRadioCheckBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    painter.drawControl(QStyle::CE_RadioButton, option);
}

// Sizes by radio-button contents, so the hint fits the round indicator that paintEvent draws
// rather than a square one.
QSize TRadioCheckBox::sizeHint() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    const QSize text = fontMetrics().size(Qt::TextShowMnemonic, this->text());
    return style()->sizeFromContents(QStyle::CT_RadioButton, &option, text, this);
}

TDlgSensorFilter::TDlgSensorFilter(QWidget* parent)
    : TBasisDialog(parent)
{
    setObjectName(QStringLiteral("TDlgSensorFilter"));
    FBandWidth = 300;

    auto box = [this](const char* name, const char* caption, int y) { return AddCheckBox(name, caption, 20, y); };
    CBxNoSensor = box("CBxNoSensor", "Ohne Sensor", 40);
    CBxEncoder = box("CBxEncoder", "Encoder", 65);
    CBxDCTacho = box("CBxDCTacho", "DC Tacho", 90);
    CBxResovler = box("CBxResovler", "Resovler", 115);

    LblEncoderAttr = new QLabel(QStringLiteral("Encoder Eigenschaften"), this);
    LblEncoderAttr->setObjectName(QStringLiteral("LblEncoderAttr"));
    LblEncoderAttr->setGeometry(20, 150, 440, 22);
    QFont bold = LblEncoderAttr->font();
    bold.setBold(true);
    LblEncoderAttr->setFont(bold);

    // Each frame is 112 high, room for four rows 25 apart from y 8: the last row spans 83 to 105.
    auto group = [this](const char* name, int y, QButtonGroup*& buttons) {
        auto* frame = new QGroupBox(this);
        frame->setObjectName(QString::fromLatin1(name));
        frame->setGeometry(20, y, 445, 112);
        buttons = new QButtonGroup(this);
        buttons->setExclusive(true);  // exactly one choice stays on
        return frame;
    };
    auto radio = [](QGroupBox* frame, QButtonGroup* buttons, const char* name, const char* caption, int row) {
        auto* button = new TRadioCheckBox(QString::fromUtf8(caption), frame);
        button->setObjectName(QString::fromLatin1(name));
        button->setGeometry(10, 8 + 25 * row, 420, 22);
        buttons->addButton(button);
        return button;
    };
    GBxImpulse = group("GBxImpulse", 175, FImpulseGroup);
    RBtnImpulseAll = radio(GBxImpulse, FImpulseGroup, "RBtnImpulseAll", "Beliebige Impulse", 0);
    RBtnImpulse12 = radio(GBxImpulse, FImpulseGroup, "RBtnImpulse12", "12 - 64 Impulse", 1);
    RBtnImpulse100 = radio(GBxImpulse, FImpulseGroup, "RBtnImpulse100", "100 - 256 Impulse", 2);
    RBtnImpulse500 = radio(GBxImpulse, FImpulseGroup, "RBtnImpulse500", "500 - 1024 Impulse", 3);
    GBxVariants = group("GBxVariants", 292, FVariantGroup);
    RBtnAllVar = radio(GBxVariants, FVariantGroup, "RBtnAllVar", "Alle Varianten", 0);
    RBtnWithLineDriver = radio(GBxVariants, FVariantGroup, "RBtnWithLineDriver", "Mit Line Driver", 1);
    RBtnWithIndexChannel = radio(GBxVariants, FVariantGroup, "RBtnWithIndexChannel", "Mit Index-Kanal", 2);
    RBtnWithLDandIC =
        radio(GBxVariants, FVariantGroup, "RBtnWithLDandIC", "Mit Line Driver und Index-Kanal", 3);
    // Both groups start on their first, "any" choice until ShowValues shows the stored values.
    RBtnImpulseAll->setChecked(true);
    RBtnAllVar->setChecked(true);

    // Registration order fixes the field positions: sensor kinds 0 to 3, pulse classes 4 to 7,
    // variants 8 to 11.
    for (QCheckBox* check : {CBxNoSensor, CBxEncoder, CBxDCTacho, CBxResovler})
        AddLine(nullptr, nullptr, check, nullptr);
    for (QCheckBox* check : {RBtnImpulseAll, RBtnImpulse12, RBtnImpulse100, RBtnImpulse500, RBtnAllVar,
                             RBtnWithLineDriver, RBtnWithIndexChannel, RBtnWithLDandIC})
        AddLine(nullptr, nullptr, check, nullptr);
    AddLine(LblEncoderAttr, nullptr, nullptr, nullptr);
    CmdDetail->move(20, 130);  // inside the normal view's height
    SetClientHeight(kNormalClientHeight);
}

void TDlgSensorFilter::UpdateView()
{
    TKDVDocu* docu = Docu();
    FComponent = docu ? dynamic_cast<TKDVComponent*>(docu->FindComponent("idSensor")) : nullptr;
}

void TDlgSensorFilter::ShowCaptions()
{
    TBasisDialog::ShowCaptions();
    if (FComponent) {
        LblTitel->setText(QString::fromStdString(FComponent->GetCaption()));
        for (size_t i = 0; i < FChecks.size(); ++i)
            if (FChecks[i])
                FChecks[i]->setText(QString::fromStdString(FComponent->GetFieldCaption(static_cast<int>(i))));
        LblEncoderAttr->setText(QString::fromStdString(FComponent->GetFieldCaption(kEncoderAttrPosition)));
    }
    // Only the detailed view shows the encoder heading and both groups; the sensor boxes stay
    // visible in both views.
    for (QWidget* w : {static_cast<QWidget*>(LblEncoderAttr), static_cast<QWidget*>(GBxImpulse),
                       static_cast<QWidget*>(GBxVariants)})
        w->setVisible(FDetailView);
    SetClientHeight(FDetailView ? kDetailClientHeight : kNormalClientHeight);
}

void TDlgSensorFilter::ShowValues()
{
    // An exclusive group cannot show "none" or "several": show each field on its own
    // first, then settle the group on one choice.
    FImpulseGroup->setExclusive(false);
    FVariantGroup->setExclusive(false);
    TBasisDialog::ShowValues();
    // Example: if every stored pulse field is false, no button is seen checked and the first,
    // "Beliebige Impulse", is turned on; if positions 5 and 7 are both true, 5 stays on and 7 is
    // cleared.
    for (QButtonGroup* buttons : {FImpulseGroup, FVariantGroup}) {
        const QList<QAbstractButton*> list = buttons->buttons();
        bool seen = false;
        for (QAbstractButton* button : list) {
            if (button->isChecked() && seen)
                button->setChecked(false);  // the first choice wins
            seen = seen || button->isChecked();
        }
        if (!seen && !list.isEmpty())
            list.front()->setChecked(true);
        // Exclusivity comes back only once exactly one button is on, so later clicks switch the
        // choice and cannot clear it.
        buttons->setExclusive(true);
    }
}

}  // namespace kdv
