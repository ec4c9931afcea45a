#pragma once
// The base of every dialog of the program.
//
// A dialog edits one component line by line: entry i of the four line lists
// (labels, edits, check boxes, unit choices) belongs to field i of the component,
// in the order of the component's field list. A derived dialog fills the lists in
// field order with AddLine, passing null wherever a field has no control of that
// kind, so positions never shift.
//
// What the base does with the lines:
//   - showing: UpdateView (fetch the component), ShowCaptions, ShowValues, SaveState;
//   - leaving an edit stores its text in the field; a refused text is reported
//     ("msg8" with the field's caption) and stays in the edit;
//   - Enter in an edit moves to the next visible edit, after the last one to OK, so
//     a second Enter confirms;
//   - choosing a unit shows the same SI value in the new unit;
//   - OK passes every edit and check box to its field once more and stays open
//     while any is refused, with one message per refused line in line order;
//   - Cancel (also Escape and the close box while Cancel is shown) puts the
//     numbers and check boxes back as they were when the dialog was shown. Text
//     values stay as taken: a name typed and left is kept. Putting a number back
//     goes through the field's setter, so the component counts as changed.
//
// Messages go through the UI services (Services()), so a dialog never needs to
// know which window shows them and tests can record them.
//
// The dialog plays the view's part towards the document: UpdateView is where a
// derived dialog looks up the component(s) of the current document it edits.
// "Changed" is the component's modified flag (IsModified/SetModified).
#include <QDialog>
#include <QPointer>

#include "model/FrmViewAbstract.h"
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kdv {

class TBasisComponent;
class TDoubleArray;
class TKDVComponent;
class TKDVDocu;

class TBasisDialog : public QDialog, public TView {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 600;
    static constexpr int kNormalHeight = 200;
    static constexpr int kPanelWidth = 110;
    /// Modal results: OK 1, Cancel 2 (the warning's No is 7).
    static constexpr int kResultOK = 1;
    static constexpr int kResultCancel = 2;

    explicit TBasisDialog(QWidget* parent = nullptr);
    ~TBasisDialog() override;

    // The view's part: fetch the component(s) to edit and set FComponent.
    void UpdateView() override;
    /// The document the dialog is attached to (null when none).
    TKDVDocu* Docu() const;
    // The operations every dialog may refine, in this order.
    virtual void ShowCaptions();
    virtual void ShowValues();
    virtual void SaveState();
    virtual void RestoreState();
    virtual bool AcceptValues();

    TKDVComponent* Component() const { return FComponent; }
    bool DetailView() const { return FDetailView; }
    int BandWidth() const { return FBandWidth; }
    /// The dialog's class name without namespace (names its help page).
    QString DialogClassName() const;

    /// The window dialogs are placed against (the main window).
    static void SetMainWindow(QWidget* window);
    /// Who shows a help page ("<dialog class>_<language>.xml"); none: the button
    /// tells that help is not available.
    static void SetHelpHandler(std::function<void(const std::string& page)> handler);

    QLabel* LblTitel = nullptr;
    QWidget* PnlComand = nullptr;
    QPushButton* CmdOK = nullptr;
    QPushButton* CmdCancel = nullptr;
    QPushButton* CmdHelp = nullptr;
    QPushButton* CmdDetail = nullptr;
    QPushButton* CmdNormal = nullptr;

public slots:
    void CmdOKClick();
    void CmdCancelClick();
    void CmdDetailClick();
    void CmdNormalClick();
    void CmdHelpClick();
    /// Escape and the close box: Cancel while it is shown.
    void reject() override;

protected:
    /// A checked check box of the dialog's design, named and placed as the layout gives.
    QCheckBox* AddCheckBox(const char* name, const char* caption, int x, int y, int width = 440);
    /// Appends line i (any control may be null).
    void AddLine(QLabel* label, QLineEdit* edit, QCheckBox* check, QComboBox* unitCombo);
    /// Client height of the current view (the width is always 600).
    void SetClientHeight(int height);
    /// The result of closing by Escape or the close box while Cancel is hidden.
    virtual int CloseResult() const { return kResultCancel; }

    void EdtExit(QLineEdit* sender);
    void EdtKeyPress(QLineEdit* sender);
    void CmbUnitSelect(QComboBox* sender, int index);

    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    int PositionOf(const QLineEdit* edit) const;
    void ShowFieldError(int position);

    TKDVComponent* FComponent = nullptr;
    std::unique_ptr<TBasisComponent> FButtonTexts;
    std::vector<QLabel*> FLineLabels;
    std::vector<QLineEdit*> FEdits;
    std::vector<QCheckBox*> FChecks;
    std::vector<QComboBox*> FUnitCombos;
    std::vector<QPushButton*> FButtons;
    std::unique_ptr<TDoubleArray> FSavedNumbers;
    std::unique_ptr<TDoubleArray> FSavedBools;
    int FBandWidth = 300;
    bool FDetailView = false;

private:
    bool FAccepting = false;  ///< AcceptValues moves the focus itself: no EdtExit meanwhile

    static QPointer<QWidget> mainWindow_;
    static std::function<void(const std::string&)> helpHandler_;
};

}  // namespace kdv
