#pragma once
// The drive component "idDrive": runs the transmission chain and keeps the
// per-phase requirement and its summary at the drive shaft, the shaft the gearhead
// (or the motor) must turn. The engine and the data sheet read it from here.
//
// The chain is the document's drive list "idDriveList", a container the drive
// component only refers to. It holds at most kMaxDriveElements elements; only the
// first may be linear (a linear element turns the moving load into rotation, and
// everything behind it rotates). Each element's predecessor is the element before
// it. With an empty chain the rotary load drives the shaft directly; the moving
// load takes part only through a linear first element.
//
// Summary at the drive shaft, from the per-phase maximum loads Mk of durations tk:
//   MLrms = sqrt(sum Mk^2 tk / sum tk)
//   MLmax = the Mk of largest magnitude, tLmax its duration - on equal magnitudes
//           the earlier phase wins (the load itself keeps the longest instead)
//   wLmax = the per-phase maximum speed of largest magnitude (the earlier on a tie)
#include <memory>

#include "input/TypDriveBasis.h"
#include "model/TypComposite.h"

namespace kdv {

/// Most elements a drive chain holds.
inline constexpr int kMaxDriveElements = 3;

/// @brief The requirement at the drive shaft and the chain that produces it.
class TDriveComponent : public TKDVComponent {
public:
    TDriveComponent();
    explicit TDriveComponent(TArchive& archive);

    /// Runs the chain (CalcDrive); the three evaluation steps do the same.
    void CalcSelection(TAbstractComponent& root, const TPanelList* controls) override;
    void CalcLoadCalc(TAbstractComponent& root, const TPanelList* controls) override;
    void CalcCompare(TAbstractComponent& root, const TPanelList* controls) override;
    const char* ClassName() const override { return "TDriveComponent"; }

    /// Computes every element in chain order and takes over the last one's arrays
    /// (or the rotary load's with an empty chain); true when the drive shaft has
    /// data. Without data the arrays and summary keep their previous contents.
    /// Throws CalcError when a zero divisor ends an element's step.
    bool CalcDrive(TAbstractComponent& root, const TPanelList* controls);

    /// True when the load is rotary: the chain is empty or its first element rotates.
    bool IsRotaryLoad() const;

    /// Links the document's drive list (not owned; null for none) and re-links the
    /// predecessors of its elements in list order.
    void SetDriveList(TKDVContainer* list);
    TKDVContainer* DriveList() const { return FDriveList; }

    /// Array k at the drive shaft, in the order of kRotaryArrayIds.
    TDoubleArray& Array(int k) const { return *FArrays[static_cast<size_t>(k)]; }
    double WLmax() const { return FwLmax->Value(); }
    double MLrms() const { return FMLrms->Value(); }
    double MLmax() const { return FMLmax->Value(); }
    double TLmax() const { return FtLmax->Value(); }
    double IGesDrive() const { return FiGes->Value(); }
    double EtaGesDrive() const { return FetaGes->Value(); }

private:
    void CreateFields(bool reading);

    TKDVContainer* FDriveList = nullptr;
    std::array<TDoubleArray*, 6> FArrays{};
    TNumberField* FwLmax = nullptr;
    TNumberField* FMLrms = nullptr;
    TNumberField* FMLmax = nullptr;
    TNumberField* FtLmax = nullptr;
    TNumberField* FiGes = nullptr;
    TNumberField* FetaGes = nullptr;
};

/// True when an element of the given kind may be appended to the chain: the chain
/// holds fewer than kMaxDriveElements and is empty or the element rotates.
bool CanAppendDrive(const TKDVContainer& list, bool rotary);
/// Appends the element behind the last one (its predecessor) when CanAppendDrive
/// allows it; returns the element, or null when it was refused (it is then freed).
TBasisDrive* AppendDrive(TKDVContainer& list, std::unique_ptr<TBasisDrive> element);
/// Sets every element's predecessor to the element before it (the first has none).
void RelinkDriveList(TKDVContainer& list);

/// Registers the reading constructors of the drive component and the seven elements.
void RegisterDriveClasses();

}  // namespace kdv
