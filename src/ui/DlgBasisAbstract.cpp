/*
 * Builds the frame shared by the dialogs: a white window, a red title, and a grey command column
 * holding OK, Cancel, a hidden Help button and the two view switches. Derived dialogs register
 * their lines with AddLine, keeping the four line lists aligned by index. A non-spontaneous show
 * runs UpdateView, ShowCaptions, ShowValues and SaveState in that order. From then on the event
 * filter watches the line edits: Enter moves to the next entry, and leaving an edit stores its
 * text in the component. OK passes every line once more through AcceptValues; Cancel writes the
 * saved numbers and check states back. The main window and the help handler are static and shared
 * by every dialog.
 */
#include "ui/DlgBasisAbstract.h"

#include "model/KDVDocu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

#include "app/AppInit.h"
#include "app/AppServices.h"
#include "model/TypComponent.h"
#include "ui/ProgramFont.h"

namespace kdv {

namespace {

// This colour serves both the command panel's background and the band painted in paintEvent.
const QColor kLightGrey(0xE0, 0xE0, 0xE0);

QPushButton* MakeButton(QWidget* panel, const char* name, const QString& caption, int x, int y)
{
    auto* button = new QPushButton(caption, panel);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(x, y, 85, 25);  // wide enough for "Abbrechen" and "Detalles >>"
    return button;
}

}  // namespace

// A QPointer becomes null when the window it points to is destroyed; ShowCaptions then skips
// placing the dialog.
QPointer<QWidget> TBasisDialog::mainWindow_;
std::function<void(const std::string&)> TBasisDialog::helpHandler_;

TBasisDialog::TBasisDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint)
{
    setFont(ProgramFontPixels(16));
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    // Without automatic background filling, the white window colour set in the palette would not
    // be painted.
    setAutoFillBackground(true);

    LblTitel = new QLabel(QStringLiteral("LblTitel"), this);
    LblTitel->setObjectName(QStringLiteral("LblTitel"));
    QPalette red = LblTitel->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    LblTitel->setPalette(red);
    // The title is 600 - 110 - 20 = 470 pixels wide, so it ends to the left of the command column.
    LblTitel->setGeometry(10, 5, kClientWidth - kPanelWidth - 20, 22);

    PnlComand = new QWidget(this);
    PnlComand->setObjectName(QStringLiteral("PnlComand"));
    QPalette grey = PnlComand->palette();
    grey.setColor(QPalette::Window, kLightGrey);
    PnlComand->setPalette(grey);
    PnlComand->setAutoFillBackground(true);

    CmdOK = MakeButton(PnlComand, "CmdOK", QStringLiteral("&OK"), 20, 30);
    CmdCancel = MakeButton(PnlComand, "CmdCancel", QStringLiteral("&Abbrechen"), 20, 60);
    CmdHelp = MakeButton(PnlComand, "CmdHelp", QStringLiteral("&Hilfe"), 20, 90);
    // Help starts hidden; a derived dialog shows it when it has a help page.
    CmdHelp->hide();
    CmdDetail = MakeButton(PnlComand, "CmdDetail", QStringLiteral("&Detail >>"), 20, 160);
    // CmdNormal sits at y 360, which falls inside the client area only in a taller detail view.
    CmdNormal = MakeButton(PnlComand, "CmdNormal", QStringLiteral("<< &Detail"), 20, 360);
    connect(CmdOK, &QPushButton::clicked, this, &TBasisDialog::CmdOKClick);
    connect(CmdCancel, &QPushButton::clicked, this, &TBasisDialog::CmdCancelClick);
    connect(CmdHelp, &QPushButton::clicked, this, &TBasisDialog::CmdHelpClick);
    connect(CmdDetail, &QPushButton::clicked, this, &TBasisDialog::CmdDetailClick);
    connect(CmdNormal, &QPushButton::clicked, this, &TBasisDialog::CmdNormalClick);

    FDetailView = false;
    FBandWidth = 300;
    move(216, 176);
    // Both arrays are emptied and refilled by SaveState each time the dialog is shown.
    FSavedNumbers = std::make_unique<TDoubleArray>("NIL");
    FSavedBools = std::make_unique<TDoubleArray>("NIL");
    // The order of this list is the order of FButtonTexts' captions: ShowCaptions gives button i
    // caption i, so reordering the list changes which text each button shows.
    FButtons = {CmdOK, CmdCancel, CmdHelp, CmdDetail, CmdNormal};
    FButtonTexts = std::make_unique<TBasisComponent>();
    SetClientHeight(kNormalHeight);
}

TBasisDialog::~TBasisDialog() = default;

void TBasisDialog::SetMainWindow(QWidget* window)
{
    mainWindow_ = window;
}

void TBasisDialog::SetHelpHandler(std::function<void(const std::string&)> handler)
{
    helpHandler_ = std::move(handler);
}

QString TBasisDialog::DialogClassName() const
{
    QString name = QString::fromLatin1(metaObject()->className());
    const qsizetype colons = name.lastIndexOf(QStringLiteral("::"));
    // For example, "kdv::TDlgBrakeFilter" becomes "TDlgBrakeFilter"; the + 2 skips both colons. A
    // name without "::" is returned whole.
    return colons < 0 ? name : name.mid(colons + 2);
}

void TBasisDialog::AddLine(QLabel* label, QLineEdit* edit, QCheckBox* check, QComboBox* unitCombo)
{
    // Every list gets an entry, null ones included, so index i means the same line in all four
    // lists.
    FLineLabels.push_back(label);
    FEdits.push_back(edit);
    FChecks.push_back(check);
    FUnitCombos.push_back(unitCombo);
    if (edit)
        edit->installEventFilter(this);
    if (unitCombo)
        connect(unitCombo, &QComboBox::activated, this,
                [this, unitCombo](int index) { CmbUnitSelect(unitCombo, index); });
}

void TBasisDialog::SetClientHeight(int height)
{
    // The fixed size stops the user from resizing the dialog. The command panel always fills the
    // full height along the right edge, at x 490.
    setFixedSize(kClientWidth, height);
    PnlComand->setGeometry(kClientWidth - kPanelWidth, 0, kPanelWidth, height);
}

// The base attaches no component, so FComponent stays null, and ShowValues, RestoreState,
// AcceptValues and the line handlers then do nothing.
void TBasisDialog::UpdateView() {}

QCheckBox* TBasisDialog::AddCheckBox(const char* name, const char* caption, int x, int y, int width)
{
    auto* check = new QCheckBox(QString::fromUtf8(caption), this);
    check->setObjectName(QString::fromLatin1(name));
    check->setGeometry(x, y, width, 22);
    check->setChecked(true);
    return check;
}

TKDVDocu* TBasisDialog::Docu() const
{
    // Null when the dialog has no document or the document is not a TKDVDocu.
    return dynamic_cast<TKDVDocu*>(Document());
}

void TBasisDialog::ShowCaptions()
{
    // The view follows the component's stored flag, so the dialog reopens in the view last chosen
    // for that component.
    if (FComponent)
        FDetailView = FComponent->Detail();
    for (size_t i = 0; i < FButtons.size(); ++i)
        FButtons[i]->setText(QString::fromStdString(FButtonTexts->GetFieldCaption(static_cast<int>(i))));
    CmdDetail->setVisible(!FDetailView);
    CmdNormal->setVisible(FDetailView);
    // Below the drive-train row, right of the main window's command column.
    if (mainWindow_)
        move(mainWindow_->pos() + QPoint(190, 180));
    // The focus goes to OK only when OK would actually be shown.
    if (CmdOK->isVisibleTo(this))
        CmdOK->setFocus();
}

void TBasisDialog::ShowValues()
{
    if (!FComponent)
        return;
    for (size_t i = 0; i < FEdits.size(); ++i) {
        if (QLineEdit* edit = FEdits[i]) {
            edit->setText(QString::fromStdString(FComponent->GetFieldDisplayText(static_cast<int>(i))));
            // Putting the cursor at the start makes a long value show its beginning rather than
            // its end.
            edit->setCursorPosition(0);
        }
    }
    for (size_t i = 0; i < FChecks.size(); ++i)
        if (QCheckBox* check = FChecks[i])
            check->setChecked(FComponent->GetBool(static_cast<int>(i)));
    for (size_t i = 0; i < FUnitCombos.size(); ++i) {
        QComboBox* combo = FUnitCombos[i];
        const TUnitEntries* units = combo ? FComponent->GetFieldUnits(static_cast<int>(i)) : nullptr;
        // Lines without a combo, or whose field reports no units, keep their combo untouched.
        if (!units || units->empty())
            continue;
        // The combo's signals stay blocked while it is cleared, refilled and set to the field's
        // current unit.
        const QSignalBlocker quiet(combo);
        combo->clear();
        for (const TUnitEntry& unit : *units)
            combo->addItem(QString::fromStdString(unit.Unit->ShortCaption()));
        combo->setCurrentIndex(FComponent->GetFieldUnitIndex(static_cast<int>(i)));
    }
}

void TBasisDialog::SaveState()
{
    FSavedNumbers->Clear();
    for (size_t i = 0; i < FEdits.size(); ++i)
        FSavedNumbers->Add(FEdits[i] && FComponent ? FComponent->GetNumber(static_cast<int>(i)) : 0.0);
    FSavedBools->Clear();
    for (size_t i = 0; i < FChecks.size(); ++i)
        FSavedBools->Add(FChecks[i] && FComponent && FComponent->GetBool(static_cast<int>(i)) ? 1.0 : 0.0);
}

void TBasisDialog::RestoreState()
{
    if (!FComponent)
        return;
    // Both counts bound the loop, so lines added after SaveState are never read past the saved
    // entries.
    for (size_t i = 0; i < FEdits.size() && static_cast<int>(i) < FSavedNumbers->Count(); ++i)
        if (FEdits[i])
            FComponent->SetNumber(static_cast<int>(i), FSavedNumbers->GetItem(static_cast<int>(i)));
    for (size_t i = 0; i < FChecks.size() && static_cast<int>(i) < FSavedBools->Count(); ++i)
        if (FChecks[i])
            FComponent->SetBool(static_cast<int>(i), FSavedBools->GetItem(static_cast<int>(i)) > 0);
}

bool TBasisDialog::AcceptValues()
{
    if (!FComponent)
        return true;
    bool result = true;
    // Every line is tried even after one has been refused, so each refused line gets its own
    // message. The focus ends on the last refused edit.
    FAccepting = true;
    for (size_t i = 0; i < FEdits.size(); ++i) {
        QLineEdit* edit = FEdits[i];
        if (!edit)
            continue;
        if (!FComponent->SetFieldText(static_cast<int>(i), edit->text().toStdString())) {
            ShowFieldError(static_cast<int>(i));
            edit->setFocus();
            result = false;
        }
    }
    for (size_t i = 0; i < FChecks.size(); ++i) {
        QCheckBox* check = FChecks[i];
        // A field may refuse a check state just as it may refuse a text.
        if (check && !FComponent->SetBool(static_cast<int>(i), check->isChecked())) {
            ShowFieldError(static_cast<int>(i));
            result = false;
        }
    }
    FAccepting = false;
    return result;
}

void TBasisDialog::ShowFieldError(int position)
{
    // Without a component, the message gets an empty caption.
    Services().ShowMessage(MessageKind::Error, "msg8", FComponent ? FComponent->GetFieldCaption(position) : "");
}

void TBasisDialog::CmdOKClick()
{
    // A refused line keeps the dialog open.
    if (AcceptValues())
        done(kResultOK);
}

void TBasisDialog::CmdCancelClick()
{
    RestoreState();
    done(kResultCancel);
}

void TBasisDialog::reject()
{
    // When Cancel is hidden or disabled, CloseResult decides the result, and nothing is restored.
    if (CmdCancel->isVisibleTo(this) && CmdCancel->isEnabled())
        CmdCancelClick();
    else
        done(CloseResult());
}

void TBasisDialog::CmdDetailClick()
{
    FDetailView = true;
    // The flag is also stored in the component, because ShowCaptions reads the view back from the
    // component's Detail().
    if (FComponent)
        FComponent->SetDetail(true);
    ShowCaptions();
}

void TBasisDialog::CmdNormalClick()
{
    FDetailView = false;
    if (FComponent)
        FComponent->SetDetail(false);
    ShowCaptions();
}

void TBasisDialog::CmdHelpClick()
{
    // For example, the drive dialog asks for "TDlgDriveInput_" followed by the current language
    // and ".xml".
    const std::string page = DialogClassName().toStdString() + "_" + CurrentLanguage + ".xml";
    if (helpHandler_)
        helpHandler_(page);
    else
        Services().ShowPlainMessage("The help viewer is not built yet (page " + page + ").");
}

int TBasisDialog::PositionOf(const QLineEdit* edit) const
{
    const auto it = std::find(FEdits.begin(), FEdits.end(), edit);
    // Returns -1 for any edit that was not registered through AddLine.
    return it == FEdits.end() ? -1 : static_cast<int>(it - FEdits.begin());
}

void TBasisDialog::EdtExit(QLineEdit* sender)
{
    const int i = PositionOf(sender);
    // Hidden edits are not stored. A refused text is reported and stays in the edit, because
    // nothing resets it.
    if (i < 0 || !FComponent || !sender->isVisibleTo(this))
        return;
    if (!FComponent->SetFieldText(i, sender->text().toStdString()))
        ShowFieldError(i);
}

void TBasisDialog::EdtKeyPress(QLineEdit* sender)
{
    const int i = PositionOf(sender);
    if (i < 0)
        return;
    // The search starts after the current line and skips null, hidden and disabled edits. When
    // none is left, OK takes the focus.
    for (size_t j = static_cast<size_t>(i) + 1; j < FEdits.size(); ++j) {
        if (FEdits[j] && FEdits[j]->isVisibleTo(this) && FEdits[j]->isEnabled()) {
            FEdits[j]->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    CmdOK->setFocus(Qt::TabFocusReason);
}

void TBasisDialog::CmbUnitSelect(QComboBox* sender, int index)
{
    const auto it = std::find(FUnitCombos.begin(), FUnitCombos.end(), sender);
    if (it == FUnitCombos.end() || !FComponent)
        return;
    const int i = static_cast<int>(it - FUnitCombos.begin());
    if (TBasicField* field = FComponent->FieldAt(i))
        field->SetUnitIndex(index);
    // Edits and unit combos share line indices, so the edit showing the same field is refreshed
    // with its value in the new unit.
    if (QLineEdit* edit = FEdits[static_cast<size_t>(i)]) {
        edit->setText(QString::fromStdString(FComponent->GetFieldDisplayText(i)));
        edit->setCursorPosition(0);
    }
}

bool TBasisDialog::eventFilter(QObject* watched, QEvent* event)
{
    auto* edit = qobject_cast<QLineEdit*>(watched);
    // Only edits registered as lines are handled here; every other object goes straight to
    // QDialog.
    if (edit && PositionOf(edit) >= 0) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                EdtKeyPress(edit);
                return true;  // swallowed: Enter never reaches the default button from an edit
            }
        } else if (event->type() == QEvent::FocusOut) {
            // Only a move to another control of this dialog leaves the edit; the
            // window losing the focus (a message box, another program) does not.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // Leaving is also ignored while AcceptValues runs and while the dialog is hidden.
            if (!FAccepting && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && isVisible())
                EdtExit(edit);
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TBasisDialog::showEvent(QShowEvent* event)
{
    // Spontaneous shows, such as the window being restored from minimised, do not refill the
    // controls, so entries the user typed are not overwritten.
    if (!event->spontaneous()) {
        UpdateView();
        ShowCaptions();
        ShowValues();
        SaveState();
    }
    QDialog::showEvent(event);
}

void TBasisDialog::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    // The grey band is FBandWidth wide, 300 by default against the panel's 110, so it reaches left
    // of the command column and backs the right part of the input area.
    painter.fillRect(QRect(width() - FBandWidth, 0, FBandWidth, height()), kLightGrey);
    // Frames the title and separates the input area from the command column.
    painter.setPen(Qt::red);
    // For example, with a width of 600 and a panel of 110, the vertical line stands at x 485, five
    // pixels left of the panel.
    const int x = width() - PnlComand->width() - 5;
    painter.drawLine(0, 30, x, 30);
    painter.drawLine(x, 30, x, height());
}

}  // namespace kdv
