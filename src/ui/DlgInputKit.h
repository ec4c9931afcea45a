#pragma once
// Small pieces shared by the supply, drive, load and mass-calculator dialogs:
// the artwork (SVG files under ProgramDir + "pictures"), clickable pictures for
// the rows of chain elements, motion segments and shapes, lists with icons, the
// line controls (label, edit, unit list) built the same way for every block, and
// the sizing of a dialog whose client is wider than the base's 600 pixels.
//
// Artwork layout: one folder per kind ("segments", "drives", "shapes"). A kind's
// pictures are "<name>.svg" (in the row, not current), "<name>_sel.svg" (in the
// row, current), "<name>_icon.svg" (beside its caption in the list) and, for drive
// elements and shapes, technical drawings "<name>_draw.svg" (and for the drive
// elements "<name>_drawdetail.svg" for the detailed view). "empty.svg" is the
// empty slot of every row. A missing or broken file shows a framed blank with the
// file name, so a packaging mistake is visible but never stops a dialog.
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QString>

class QComboBox;
class QEvent;
class QLineEdit;
class QWidget;

namespace kdv {

class TBasisDialog;
class TKDVComponent;

/// The artwork folder: ProgramDir + "pictures/", else "pictures/" beside the
/// running program.
QString PicturesDir();
/// The SVG file `relative` (e.g. "segments/trap.svg") drawn into a pixmap of the
/// given size, keeping its proportions, centred on a transparent background.
QPixmap RenderPicture(const QString& relative, QSize size);

/// @brief A picture that reports clicks (the slots of the rows).
class TClickPicture : public QLabel {
    Q_OBJECT
public:
    explicit TClickPicture(QWidget* parent = nullptr);
    /// Shows the SVG file scaled into the label; remembers which file it shows.
    void ShowPicture(const QString& relative);
    const QString& PictureName() const { return FPicture; }

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QString FPicture;
};

/// @brief The controls of one line: caption, edit and unit list.
struct TEditLine {
    QLabel* Label = nullptr;
    QLineEdit* Edit = nullptr;
    QComboBox* Combo = nullptr;
    /// Places the three controls on one row.
    void Place(int y, int labelX, int labelWidth, int editX, int editWidth, int comboX, int comboWidth) const;
    void SetVisible(bool visible) const;
};
/// Creates a line named "LblLine<n>", "EdtLine<n>", "CmbLine<n>" (hidden controls).
TEditLine MakeEditLine(QWidget* parent, int n);

/// Shows a field in a line: caption, display text (caret at the start), units and
/// the unit index, read-only with a light grey background or editable and white.
void ShowFieldInLine(const TEditLine& line, const TKDVComponent& component, int position, bool readOnly);
/// Read-only edits are light grey, editable ones white.
void SetEditReadOnly(QLineEdit* edit, bool readOnly);

/// Fills a list with captions and icons (icons may be empty names), keeping the
/// selected row. Long captions wrap.
void FillIconList(QListWidget* list, const QStringList& captions, const QStringList& icons);

/// Client size of a dialog whose width differs from the base's; keeps the command
/// column at the right edge.
void SetDialogClientSize(TBasisDialog& dialog, int width, int height);
/// Centres the dialog over the main window when that window is less than 800 high.
void CentreOverShortMainWindow(QWidget& dialog, QWidget* mainWindow);

/// True when the focus leaves an edit for another control of the same window (a
/// message box or another program taking the focus does not count).
bool IsLeavingEdit(const QEvent* event);
/// True for a key press of Enter or Return.
bool IsEnterKey(const QEvent* event);

// The line editing that the drive, load and mass-calculator dialogs share: Enter
// moves on to the next line that takes an entry, leaving an edit stores it, a unit
// choice shows the stored value in the new unit.

/// What happened to one of the lines' edits.
struct TLineEvent {
    enum Kind { None, Enter, Leaving } kind = None;
    int line = -1;
};
/// Which of the `count` lines' edits `watched` is, and whether the event is an
/// Enter key or the focus leaving it for another control of the shown dialog.
TLineEvent LineEventOf(const TEditLine* lines, int count, const QObject* watched, const QEvent* event,
                       const QWidget& dialog);
/// The first line after `line` whose edit is shown and takes an entry; -1 when none.
int NextEntryLine(const TEditLine* lines, int count, int line, const QWidget& dialog);
/// The line whose edit has the focus; -1 when none.
int FocusedLine(const TEditLine* lines, int count);
/// Sets the unit of the component's field at `position` and shows its value in it.
void ChooseLineUnit(const TEditLine& line, TKDVComponent& component, int position, int unitIndex);
/// Shows the component's values again in every shown line but `except`.
void RefreshOtherLines(const TEditLine* lines, int count, int except, const TKDVComponent& component,
                       const QWidget& dialog);

}  // namespace kdv
