#pragma once
// The project document: the whole application description the user works on, and
// its project file (".vanto").
//
// Content. Four containers and the panel list:
//   main container "idAbstractComponent"
//     "idElecContainer": supply, controller, sensor and brake criteria, electrical
//                        reading point
//     "idMechContainer": linear load, rotary load, drive, gearhead and motor
//                        criteria, motor comparison, mechanical reading point
//     "idMiscContainer": main component, the result component of the mode, mass
//                        calculator, twelve shape lists
//   drive list "idDriveList", motion lists "idMotionListTrans", "idMotionListRota".
// The document builds the content through the class registry: the model does not
// see the input and engine classes. What it needs of them beyond the shared
// operations (handing the lists to the drive and the loads, asking the drive
// whether its load rotates) goes through TDocumentLinks, which the layer that
// registers the classes installs.
//
// File layout (every item in the encodings of model/Archive.h):
//   1. version "V1.2", date "11/2007", document number, mode
//   2. "DialogControl", FActive and FDone of the ten panels, "DialogControlEnd"
//   3. the main container, 4. the drive list, 5. the linear motion list,
//   6. the rotary motion list - each as a container block.
// Reading refuses versions not greater than "V0.992" (message "msg9" with "kdv-"
// and the version, or "n.a." for versions longer than nine characters). Files up
// to "V1.0" have no miscellaneous container; it is added after reading. Anything
// else that is not where the layout puts it - a missing panel section, a container
// item of another class, an unknown class name, a truncated or garbled item - makes
// the document not valid (message "msg9" with the file name); reading stops there
// and never goes past the end of the data.
//
// Saving to a file writes the whole document to memory first, then to a temporary
// file beside the target, forces it to disk and renames it over the target. A save
// that fails anywhere leaves the previous file as it was.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "model/AppDocu.h"
#include "model/TypComposite.h"
#include "model/TypDialog.h"

namespace kdv {

class TArchive;

/// Modes of a document.
enum TDocumentMode : int { modeSelection = 1, modeLoadCalc = 2, modeCompare = 3 };

/// What the document needs of component classes it cannot see.
struct TDocumentLinks {
    /// Hands a document list ("idDriveList", "idMotionListRota", "idMotionListTrans")
    /// to the component that works on it.
    std::function<void(TAbstractComponent& owner, const std::string& listName, TKDVContainer* list)> LinkList;
    /// Whether the drive component's load moves by rotation.
    std::function<bool(TAbstractComponent& drive)> IsRotaryLoad;
};
/// Installs the links (RegisterAllComponentClasses does this).
void SetDocumentLinks(TDocumentLinks links);
const TDocumentLinks& DocumentLinks();

/// Names of the twelve shape lists in the miscellaneous container.
inline constexpr int kShapeListCount = 12;
extern const char* const kShapeListNames[kShapeListCount];

/// The class name of the result component of a mode (empty for other values).
const char* ResultClassOfMode(int mode);

/// @brief The project document.
class TKDVDocu : public TAppDocu {
public:
    /// A new document of the given number and mode (a mode outside 1 to 3 is kept
    /// as the mode but gets no result component).
    TKDVDocu(std::int32_t number, int mode);
    /// Reads a document from a project file. Never throws for a bad file: the
    /// document is then not valid (IsValid false, ReadError says why) and the
    /// failure was reported with "msg9". `fileName` names the file in that message.
    explicit TKDVDocu(TArchive& archive, const std::string& fileName = {});
    ~TKDVDocu() override;

    int GetMode() const { return FMode; }
    /// Ignores values outside 1 to 3.
    void SetMode(int mode);

    /// The main container's member of that name, else one of the three lists.
    TAbstractComponent* FindComponent(const std::string& name) const;
    /// True when the drive list, the main container or a motion list is modified.
    bool IsModified() const;
    /// True when the drive's load rotates (also without a drive component).
    bool IsRotary() const;

    void MarkDone(const std::string& panel);
    void ClearDone(const std::string& panel);
    void UpdatePictures();
    bool IsLoadDone() const;
    bool IsMotorDone() const;
    /// The mode's key panel is done: the load in the selection, the motor otherwise.
    bool IsKeyPanelDone() const;
    /// Runs the panel's dialog; false when the panel is unknown or the dialog was
    /// not confirmed. Confirming the key panel of the mode marks the mechanical
    /// reading point done.
    bool ExecutePanel(const std::string& panel);

    /// The first entry a dialog would refuse, over what the mode evaluates: the
    /// supply, every element of the transmission and, in the comparison with its
    /// motor panel confirmed, the third-party drive. A project made by hand or by a
    /// script meets the same rules as one entered in the dialogs.
    std::optional<TEntryProblem> CheckEntries() const;
    /// The entry that stopped the last evaluation (nothing after a run that went
    /// on to the engine).
    const std::optional<TEntryProblem>& EntryProblem() const { return FEntryProblem; }

    /// The evaluation of a mode on the main container; false when it threw or an
    /// entry is refused (EntryProblem says which).
    bool RunSelection();
    bool RunLoadCalc();
    bool RunCompare();
    /// The evaluation of the document's mode; false for a mode outside 1 to 3.
    bool RunMode();
    /// Why the last evaluation failed (the arithmetic fault's text; empty after a
    /// run that succeeded).
    const std::string& RunError() const { return FRunError; }

    /// Writes the whole document (clears every modified flag).
    void SaveTo(TArchive& archive);
    /// The bytes a save would write, leaving every modified flag as it was (for a
    /// copy kept beside the user's own file).
    std::string SnapshotBytes();
    /// Saves to a file atomically (see the top of this file); on failure returns
    /// false and, when `error` is given, says why.
    bool SaveToFile(const std::string& path, std::string* error = nullptr);
    /// Reads a project file; a file that cannot be read gives a document that is
    /// not valid.
    static std::unique_ptr<TKDVDocu> OpenFile(const std::string& path);

    TDialogControls& Panels() { return FPanels; }
    const TDialogControls& Panels() const { return FPanels; }
    TKDVContainer& MainContainer() const { return *FMain; }
    TKDVContainer& DriveList() const { return *FDriveList; }
    TKDVContainer& MotionListRota() const { return *FMotionListRota; }
    TKDVContainer& MotionListTrans() const { return *FMotionListTrans; }
    /// Why the document is not valid (empty when it is).
    const std::string& ReadError() const { return FReadError; }

private:
    void ReadDocument(TArchive& archive);
    void BuildMiscContainer(TKDVContainer& misc, bool withMainAndResult);
    void LinkLists();
    template <class Step> bool Run(Step step);

    int FMode = modeSelection;
    std::optional<TEntryProblem> FEntryProblem;
    TDialogControls FPanels;
    std::unique_ptr<TKDVContainer> FMain;
    std::unique_ptr<TKDVContainer> FDriveList;
    std::unique_ptr<TKDVContainer> FMotionListRota;
    std::unique_ptr<TKDVContainer> FMotionListTrans;
    std::string FReadError;
    std::string FRunError;
};

/// Sets each member's predecessor to the member before it (the first has none).
void LinkPredecessors(TKDVContainer& list);

} // namespace kdv
