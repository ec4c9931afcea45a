/*
 * Implements the shared dialog pieces: SVG artwork is rendered into pixmaps at the target size,
 * with a framed name as a substitute when a file can't be used. The line helpers treat line k as
 * showing the component's field k: ShowFieldInLine fills a line, LineEventOf classifies key and
 * focus events on the edits, and NextEntryLine, ChooseLineUnit and RefreshOtherLines carry out
 * Enter, a unit choice and the redisplay of the other lines.
 */
#include "ui/DlgInputKit.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>

#include "app/AppInit.h"
#include "model/TypComponent.h"
#include "ui/DlgBasisAbstract.h"

namespace kdv {

namespace {

const QColor kReadOnlyGrey(0xE0, 0xE0, 0xE0);

// White blank with a grey frame, one pixel inside the size, and the relative file name in 9-pixel
// text wrapped anywhere.
QPixmap MissingPicture(const QString& relative, QSize size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setPen(Qt::gray);
    painter.drawRect(0, 0, size.width() - 1, size.height() - 1);
    QFont small = painter.font();
    small.setPixelSize(9);
    painter.setFont(small);
    painter.drawText(pixmap.rect().adjusted(2, 2, -2, -2), Qt::AlignCenter | Qt::TextWrapAnywhere, relative);
    return pixmap;
}

}  // namespace

// ProgramDir is joined with no separator added, so it must already end in one; the fallback
// supplies its own slash.
QString PicturesDir()
{
    if (!ProgramDir.empty())
        return QString::fromStdString(ProgramDir) + QStringLiteral("pictures/");
    return QCoreApplication::applicationDirPath() + QStringLiteral("/pictures/");
}

// A null pixmap for an empty size; otherwise a missing file and one the renderer rejects both give
// the framed blank.
QPixmap RenderPicture(const QString& relative, QSize size)
{
    if (size.isEmpty())
        return {};
    const QString path = PicturesDir() + relative;
    QSvgRenderer renderer(path);
    if (!QFile::exists(path) || !renderer.isValid())
        return MissingPicture(relative, size);
    // Kept proportions leave transparent margins on the longer side instead of stretching the
    // drawing.
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    return pixmap;
}

TClickPicture::TClickPicture(QWidget* parent)
    : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    setCursor(Qt::PointingHandCursor);
}

// Renders at the label's current size, so call it after the label has its geometry; an empty size
// shows nothing.
void TClickPicture::ShowPicture(const QString& relative)
{
    FPicture = relative;
    setPixmap(RenderPicture(relative, size()));
}

// Only the left button reports a click; every press still reaches QLabel.
void TClickPicture::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked();
    QLabel::mousePressEvent(event);
}

// The label is 2 pixels lower and 21 high against the 24-pixel edit and list, so its text lines up
// with theirs.
void TEditLine::Place(int y, int labelX, int labelWidth, int editX, int editWidth, int comboX, int comboWidth) const
{
    Label->setGeometry(labelX, y + 2, labelWidth, 21);
    Edit->setGeometry(editX, y, editWidth, 24);
    Combo->setGeometry(comboX, y, comboWidth, 24);
}

void TEditLine::SetVisible(bool visible) const
{
    Label->setVisible(visible);
    Edit->setVisible(visible);
    Combo->setVisible(visible);
}

TEditLine MakeEditLine(QWidget* parent, int n)
{
    TEditLine line;
    line.Label = new QLabel(parent);
    line.Label->setObjectName(QStringLiteral("LblLine%1").arg(n));
    line.Edit = new QLineEdit(parent);
    line.Edit->setObjectName(QStringLiteral("EdtLine%1").arg(n));
    line.Combo = new QComboBox(parent);
    line.Combo->setObjectName(QStringLiteral("CmbLine%1").arg(n));
    // Captions carry "&" for their access key: with the edit as buddy it jumps there.
    line.Label->setBuddy(line.Edit);
    line.SetVisible(false);
    return line;
}

void SetEditReadOnly(QLineEdit* edit, bool readOnly)
{
    edit->setReadOnly(readOnly);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, readOnly ? kReadOnlyGrey : QColor(Qt::white));
    edit->setPalette(palette);
}

// The blocker keeps clear, addItem and setCurrentIndex from emitting index changes that a
// connected handler would take as the user's unit choice; a field without units leaves the list
// empty.
void ShowFieldInLine(const TEditLine& line, const TKDVComponent& component, int position, bool readOnly)
{
    line.Label->setText(QString::fromStdString(component.GetFieldCaption(position)));
    line.Edit->setText(QString::fromStdString(component.GetFieldDisplayText(position)));
    line.Edit->setCursorPosition(0);
    SetEditReadOnly(line.Edit, readOnly);
    const QSignalBlocker quiet(line.Combo);
    line.Combo->clear();
    if (const TUnitEntries* units = component.GetFieldUnits(position)) {
        for (const TUnitEntry& unit : *units)
            line.Combo->addItem(QString::fromStdString(unit.Unit->ShortCaption()));
        line.Combo->setCurrentIndex(component.GetFieldUnitIndex(position));
    }
}

void FillIconList(QListWidget* list, const QStringList& captions, const QStringList& icons)
{
    // The row is kept by number, not by caption; with no row selected, -1 becomes row 0.
    const int row = list->currentRow();
    const QSignalBlocker quiet(list);
    // A long caption goes on to a second line beside its icon: never cut, never
    // scrolled sideways.
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setWordWrap(true);
    list->setTextElideMode(Qt::ElideNone);
    list->clear();
    const QSize iconSize = list->iconSize();
    for (qsizetype i = 0; i < captions.size(); ++i) {
        auto* item = new QListWidgetItem(captions[i], list);
        if (i < icons.size() && !icons[i].isEmpty())
            item->setIcon(QIcon(RenderPicture(icons[i], iconSize)));
    }
    list->setCurrentRow(row < 0 ? 0 : row);
}

void SetDialogClientSize(TBasisDialog& dialog, int width, int height)
{
    // The command column takes kPanelWidth at the right over the full height; the title spans the
    // rest less 20 pixels.
    dialog.setFixedSize(width, height);
    dialog.PnlComand->setGeometry(width - TBasisDialog::kPanelWidth, 0, TBasisDialog::kPanelWidth, height);
    dialog.LblTitel->resize(width - TBasisDialog::kPanelWidth - 20, dialog.LblTitel->height());
}

void CentreOverShortMainWindow(QWidget& dialog, QWidget* mainWindow)
{
    // Height is the main window's without frame; the dialog's centre goes to the centre of its
    // frame.
    if (!mainWindow || mainWindow->height() >= 800)
        return;
    const QRect main = mainWindow->frameGeometry();
    dialog.move(main.center() - QPoint(dialog.width() / 2, dialog.height() / 2));
}

bool IsLeavingEdit(const QEvent* event)
{
    if (event->type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    // Window activation covers a message box or another program taking the focus, popup covers
    // menus and drop-down lists; only other reasons count as leaving.
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

bool IsEnterKey(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

TLineEvent LineEventOf(const TEditLine* lines, int count, const QObject* watched, const QEvent* event,
                       const QWidget& dialog)
{
    // Other events on a line's edit give None with that line, while an object that is no line's
    // edit gives line -1, so callers can tell them apart. Leaving counts only while the dialog is
    // shown, so hiding or closing it stores nothing.
    for (int k = 0; k < count; ++k) {
        if (watched != lines[k].Edit)
            continue;
        if (IsEnterKey(event))
            return {TLineEvent::Enter, k};
        if (IsLeavingEdit(event) && dialog.isVisible())
            return {TLineEvent::Leaving, k};
        return {TLineEvent::None, k};
    }
    return {};
}

int NextEntryLine(const TEditLine* lines, int count, int line, const QWidget& dialog)
{
    for (int k = line + 1; k < count; ++k) {
        const QLineEdit* edit = lines[k].Edit;
        if (edit->isVisibleTo(&dialog) && !edit->isReadOnly())
            return k;
    }
    return -1;
}

int FocusedLine(const TEditLine* lines, int count)
{
    for (int k = 0; k < count; ++k)
        if (lines[k].Edit->hasFocus())
            return k;
    return -1;
}

void ChooseLineUnit(const TEditLine& line, TKDVComponent& component, int position, int unitIndex)
{
    // With no field at the position the unit stays as it was, but the text is still redrawn from
    // the display text.
    if (TBasicField* field = component.FieldAt(position))
        field->SetUnitIndex(unitIndex);
    line.Edit->setText(QString::fromStdString(component.GetFieldDisplayText(position)));
    line.Edit->setCursorPosition(0);
}

void RefreshOtherLines(const TEditLine* lines, int count, int except, const TKDVComponent& component,
                       const QWidget& dialog)
{
    // The excepted line keeps what the user typed; hidden lines are left alone, and line k always
    // shows field k.
    for (int k = 0; k < count; ++k) {
        QLineEdit* edit = lines[k].Edit;
        if (k == except || !edit->isVisibleTo(&dialog))
            continue;
        edit->setText(QString::fromStdString(component.GetFieldDisplayText(k)));
        edit->setCursorPosition(0);
    }
}

}  // namespace kdv
