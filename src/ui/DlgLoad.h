#pragma once
// The load dialog: the base of the rotary and the linear load dialog.
//
// Normal view: speed, RMS load, peak load and its duration typed directly (the
// last two only in cyclic operation). Detailed view: the profile editor - a row of
// up to six motion segments built from seven kinds, the current segment's eleven
// motion lines, and the four load lines shown read-only with the values the load
// computes from the profile. Rules:
//   - a load with segments always opens in the profile editor, and the normal view
//     and the speed/position choice stay fixed while a segment exists;
//   - in position mode only constant, trapezoid, trapezoid in thirds and triangle
//     segments can be appended;
//   - continuous operation hides the peak lines and the editor; the segments stay;
//   - every accepted motion entry recalculates the segments from the edited one on;
//     an entry that makes its segment invalid is reported ("msg2").
// OK stores the speed/position choice and lets the load compute itself; a load
// that cannot be computed keeps the dialog open ("msg6", or "msg2" on the peak
// duration when direct values fail).
#include <memory>
#include <string>
#include <vector>

#include "ui/DlgBasisAbstract.h"
#include "ui/DlgInputKit.h"

class QListWidget;
class QRadioButton;

namespace kdv {

class TKDVContainer;
class TLoadComponent;
class TMotionComponent;

/// Identifiers of what a load dialog edits.
struct TLoadDialogIds {
    const char* Load;       ///< "idLoadRota" / "idLoadTrans"
    const char* Motions;    ///< "idMotionListRota" / "idMotionListTrans"
    const char* ShapeList;  ///< shape list of the calculator button
    const char* LoadField;  ///< field of the segment that takes the total ("JL" / "mL")
    bool Rotary;
};

/// @brief Edits a load and its motion profile.
class TDlgLoadInput : public TBasisDialog {
    Q_OBJECT
public:
    static constexpr int kLoadLineCount = 4;
    static constexpr int kMotionLineCount = 11;
    static constexpr int kSlotCount = 6;
    static constexpr int kKindCount = 7;
    static constexpr int kNormalWidth = 600;
    static constexpr int kNormalClient = 190;
    static constexpr int kDetailWidth = 985;
    static constexpr int kDetailClient = 650;

    /// The rotary load unless other identifiers are given.
    explicit TDlgLoadInput(QWidget* parent = nullptr);
    TDlgLoadInput(const TLoadDialogIds& ids, QWidget* parent);
    ~TDlgLoadInput() override;

    void UpdateView() override;
    void ShowCaptions() override;
    /// Besides the base's numbers and check boxes, Cancel puts back the operating
    /// mode, the values the profile editor computed into the load and the profile
    /// itself: the window's results were computed from them, and a cancelled dialog
    /// must leave nothing the next evaluation or a saved project would pick up.
    void SaveState() override;
    void RestoreState() override;
    bool AcceptValues() override;
    /// Detailed view only: lets the load compute itself and shows the new values in
    /// the visible edits of lines 0 to 3.
    virtual void RefreshLoadLines();

    /// Redraws the motion row, recalculates every segment and shows the current
    /// segment's lines (the main window calls it after loading a project).
    void RedrawMotionRow();

    /// A new segment of kind k in list order (constant, acceleration, deceleration,
    /// trapezoid, trapezoid in thirds, triangle, on/off) of the dialog's family.
    std::unique_ptr<TMotionComponent> CreateSegment(int kind) const;
    static QString PictureName(int kind);
    int Current() const { return FCurrent; }
    TKDVContainer* Motions() const { return FMotions; }
    TLoadComponent* Load() const;

    QPushButton* CmdCyclic = nullptr;
    QPushButton* CmdCont = nullptr;
    QLabel* LblMotionProfile = nullptr;
    QRadioButton* RBtnSpeed = nullptr;
    QRadioButton* RBtnPosition = nullptr;
    QListWidget* LBxMotion = nullptr;
    QPushButton* CmdSelect = nullptr;
    QPushButton* CmdDeSelect = nullptr;
    QPushButton* CmdDeSelectAll = nullptr;
    QWidget* PnlLoadCurveTotal = nullptr;
    QWidget* PnlLoadMotion[kSlotCount] = {};
    TClickPicture* ImgLoadMotion[kSlotCount] = {};
    TEditLine LoadLines[kLoadLineCount];
    TEditLine MotionLines[kMotionLineCount];  ///< lines 4 to 14
    QPushButton* CmdCalcJM = nullptr;

public slots:
    void CmdCyclicClick();
    void CmdContClick();
    void CmdSelectClick();
    void CmdDeSelectClick();
    void CmdDeSelectAllClick();
    void LBxMotionClick();
    void ImgClick(int slot);
    void CmdCalcJMClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    /// The base's checks, the speed/position choice stored; no load computation.
    bool AcceptProfile();

private:
    void Build();
    TMotionComponent* Segment(int i) const;
    void ShowMotionLines();
    void UpdateProfileButtons();
    void UpdateSelectButton();
    void RecalculateFrom(int first);
    void EdtMotionLineExit(int p);
    void EdtMotionLineKeyPress(int p);
    void CmbMotionUnitSelect(int p, int index);
    void StoreFocusedMotionLine();

    TLoadDialogIds FIds;
    TKDVContainer* FMotions = nullptr;
    int FCurrent = 0;
    std::vector<QLabel*> FMotionLabels;
    std::vector<QLineEdit*> FMotionEdits;
    std::vector<QComboBox*> FMotionCombos;
    std::vector<std::unique_ptr<TMotionComponent>> FTemplates;
    bool FStoring = false;
    std::vector<std::string> FSavedFields;  ///< every field of the load as stored when shown
    std::string FSavedProfile;              ///< the motion list as stored when shown
};

}  // namespace kdv
