#pragma once
// Loads: what the driven machine demands, as per-phase requirement arrays and four
// summary values. A load works in one of three ways:
//   - continuous operation ("OpMode" false): one phase of 86400 s at the given
//     speed and torque (force);
//   - cyclic operation with direct values (an empty motion list): a peak phase of
//     "tLmax" at the peak torque, then 86400 s at the RMS torque;
//   - cyclic operation with a motion profile: every phase of positive duration of
//     every segment of the load's motion list, in list order.
// CalcLoad turns these phases into the six arrays (duration, speed change, maximum
// speed, inertia or mass, constant load, maximum load) and writes back the summary:
//   Mk    = Jk * dwk / dtk + Mck   (just Mck when dwk = 0)
//   MLrms = sqrt(sum Mk^2 dtk / sum dtk)
//   MLmax = the Mk of largest magnitude; on equal magnitudes the first sign stays
//           and tLmax takes the longest duration among them
//   wLmax = the per-phase maximum speed of largest magnitude (the first on a tie)
// So in continuous operation the RMS becomes positive and the peak equals the RMS
// as typed; with direct values the RMS written back is the RMS of the two-phase
// cycle, and the next calculation starts from that stored value.
//
// A calculation fails (false, all six arrays empty, the four summary fields
// unchanged) on a negative peak duration with direct values, an arithmetic failure
// in any phase, or a cycle without a phase of positive duration. It shows no
// message: the load dialog reports it.
//
// The motion list is the document's container of segments ("idMotionListRota" or
// "idMotionListTrans"); the load only refers to it.
#include "model/TypComposite.h"

#include <array>
#include <string>
#include <vector>

namespace kdv {

class TArchive;

/// Identifiers of one load kind.
struct TLoadIds {
    const char* Name; ///< "idLoadRota" / "idLoadTrans"
    const char* Speed; ///< "wLmax" / "vLmax"
    const char* Rms; ///< "MLrms" / "FLrms"
    const char* Peak; ///< "MLmax" / "FLmax"
    /// The six per-phase arrays in list order (duration first).
    std::array<const char*, 6> Arrays;
};

/// The base of both loads.
class TLoadComponent : public TKDVComponent {
public:
    /// Field list positions (the load dialog's lines 0 to 3 are the first four).
    enum Position : int {
        posSpeed = 0,
        posRms,
        posPeak,
        posPeakTime,
        posOpMode,
        posPosMode,
        posArrDt,
        posArrDw,
        posArrMaxSpeed,
        posArrInertia,
        posArrConstLoad,
        posArrMaxLoad,
        posCmdCyclic,
        posCmdCont,
        posMotionProfile,
        posRbtnSpeed,
        posRbtnPosition,
    };
    /// Array k (0 to 5) of the per-phase arrays: duration, speed change, maximum
    /// speed, inertia or mass, constant load, maximum load.
    enum ArrayIndex : int { arrDt = 0, arrDw, arrMaxSpeed, arrInertia, arrConstLoad, arrMaxLoad };

    ~TLoadComponent() override;

    /// Rebuilds the six arrays and the four summary fields; false when the data are
    /// unusable (see the top of this file).
    virtual bool CalcLoad();

    /// The selection step: computes when the load panel takes part.
    void CalcSelection(TAbstractComponent& root, const TPanelList* controls) override;
    /// Load calculator and comparison: compute only when there are no phases yet,
    /// starting from a speed and RMS of 0.
    void CalcLoadCalc(TAbstractComponent& root, const TPanelList* controls) override;
    void CalcCompare(TAbstractComponent& root, const TPanelList* controls) override;

    /// The selection step with its result: false without computing when the load
    /// panel is missing or does not take part, else what the load computes.
    virtual bool CalcSelectionStep(TAbstractComponent& root, const TPanelList* controls);

    /// Links the document's motion list of this load's kind (not owned; null for none).
    void SetMotionList(TKDVContainer* list) { FMotionList = list; }
    TKDVContainer* MotionList() const { return FMotionList; }

    const TLoadIds& Ids() const { return FIds; }
    bool IsCyclic() const { return FOpMode->Value(); }
    bool IsPositionMode() const { return FPosMode->Value(); }
    double MaxSpeed() const { return FSpeed->Value(); }
    double RmsLoad() const { return FRms->Value(); }
    double PeakLoad() const { return FPeak->Value(); }
    double PeakDuration() const { return FPeakTime->Value(); }
    /// Array k in the order of ArrayIndex.
    TDoubleArray& Array(int k) const { return *FArrays[static_cast<size_t>(k)]; }

protected:
    explicit TLoadComponent(const TLoadIds& ids);
    /// True when the load panel is in the list and takes part.
    static bool LoadPanelTakesPart(const TPanelList* controls);
    TLoadComponent(const TLoadIds& ids, TArchive& archive);

private:
    struct TPhase {
        double Dt, Dw, W, J, Mc;
    };
    void MakeFields(bool reading);
    bool BuildPhases(std::vector<TPhase>& phases);
    void ClearArrays();

    const TLoadIds& FIds;
    TKDVContainer* FMotionList = nullptr;
    TNumberField* FSpeed = nullptr;
    TNumberField* FRms = nullptr;
    TNumberField* FPeak = nullptr;
    TNumberField* FPeakTime = nullptr;
    TBoolField* FOpMode = nullptr;
    TBoolField* FPosMode = nullptr;
    std::array<TDoubleArray*, 6> FArrays {};
};

/// Registers the reading constructors of the rotary and the linear load.
void RegisterLoadClasses();

} // namespace kdv
