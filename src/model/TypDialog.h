#pragma once
// The dialog controls: one object per picture of the main window's drive-train row.
// Each remembers whether its component takes part in the evaluation (FActive) and
// whether its dialog was confirmed (FDone); both flags are part of the project file.
// Each also knows which dialog its panel opens in which mode, and what FActive
// becomes when that dialog is confirmed.
//
// Opening a dialog and showing a panel picture are window matters. The window
// layer installs a TPanelWindows that does both; without one (tools, tests, the
// command-line program) no dialog opens (the result is 2, cancel) and pictures are
// not shown.
//
// The panel list of a document (TDialogControls) holds the ten controls in the
// fixed order of the project file and answers the evaluation's question whether a
// panel takes part (TPanelList).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/PanelList.h"

namespace kdv {

class TArchive;
class TKDVDocu;

/// Pictures of a panel: list position 0 (open), 1 (done), 2 (inactive).
enum class TPanelPicture : int { Open = 0, Done = 1, Inactive = 2 };

/// The dialogs a panel can open.
enum class TPanelDialog {
    Supply,
    Drive,
    LoadRota,
    LoadTrans,
    GearFilter,
    MotorFilter,
    MotorChoice,
    MotorCompare,
    SensorFilter,
    BrakeFilter,
    SVXFilter,
    ReadingMechRota,   ///< mechanical reading point of a rotary drive (selection)
    ReadingMechNoDrive,///< mechanical reading point without drive (load calculator, comparison)
    ReadingElec,
};

/// @brief What the window layer does for the dialog controls.
class TPanelWindows {
public:
    virtual ~TPanelWindows() = default;
    /// Runs the dialog modally and returns its modal result (1 OK, 2 cancel).
    virtual int RunDialog(TPanelDialog dialog) = 0;
    /// Shows picture `picture` of the named panel ("PnlDrive": Done shows the
    /// active drive picture, Open the inactive one).
    virtual void ShowPicture(const std::string& panel, TPanelPicture picture) = 0;
};

/// The installed window side (null when there is none; not owned).
TPanelWindows* PanelWindows();
void SetPanelWindows(TPanelWindows* windows);

/// @brief One panel of the drive-train row: its two flags and its dialog.
class TDialogControl {
public:
    virtual ~TDialogControl() = default;
    TDialogControl(const TDialogControl&) = delete;
    TDialogControl& operator=(const TDialogControl&) = delete;

    virtual void ShowDone();
    virtual void ShowOpen();
    virtual void ShowInactive();
    /// Opens the panel's dialog for the document's mode and returns its modal
    /// result; a confirmed dialog may change FActive. The base opens nothing (2).
    virtual int Execute(TKDVDocu& document);

    /// Execute; on OK marks the panel done and shows it done when it is active,
    /// else shows it inactive (FDone unchanged). True when confirmed.
    bool RunDialog(TKDVDocu& document);
    /// Shows the picture that fits the two flags.
    void UpdatePicture();

    bool IsDone() const { return FDone; }
    bool IsActive() const { return FActive; }
    void SetDone() { FDone = true; }
    void ClearDone() { FDone = false; }
    void SetActive(bool active) { FActive = active; }
    const std::string& Panel() const { return FPanel; }

    /// Writes FActive then FDone, one byte each.
    void WriteTo(TArchive& archive) const;
    /// Reads them back in the same order.
    void ReadFrom(TArchive& archive);

protected:
    TDialogControl(std::string panel, bool active);
    /// Shows a picture of the panel's list through the window side.
    void ShowListPicture(TPanelPicture picture) const;
    /// Runs a dialog through the window side (2 without one).
    static int Open(TPanelDialog dialog);

    std::string FPanel;
    bool FActive = true;
    bool FDone = false;
};

/// The ten panel names in list (and file) order.
inline constexpr int kPanelCount = 10;
extern const char* const kPanelNames[kPanelCount];

/// A fresh control of the class behind the panel (null for an unknown name).
std::unique_ptr<TDialogControl> CreateDialogControl(const std::string& panel);

/// @brief The document's panel list: the ten controls in the fixed order.
class TDialogControls : public TPanelList {
public:
    /// A fresh control for each of the ten panels.
    TDialogControls();

    bool Contains(const std::string& panel) const override;
    bool IsActive(const std::string& panel) const override;

    /// The control of a panel, or null.
    TDialogControl* Find(const std::string& panel) const;
    int Count() const { return static_cast<int>(FControls.size()); }
    TDialogControl& At(int i) const { return *FControls[static_cast<size_t>(i)]; }

    /// "DialogControl", both flags of every control in list order, "DialogControlEnd".
    void WriteTo(TArchive& archive) const;
    /// Reads the flags that follow "DialogControl" (the caller has read that item)
    /// and the closing item; throws ArchiveError when it is missing.
    void ReadFrom(TArchive& archive);

private:
    std::vector<std::unique_ptr<TDialogControl>> FControls;
};

} // namespace kdv
