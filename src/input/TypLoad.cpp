#include "input/TypLoad.h"

#include "input/TypLoadRota.h"
#include "input/TypLoadTrans.h"
#include "input/TypMotion.h"
#include "model/Archive.h"
#include "model/Checked.h"

#include <cmath>

namespace kdv {

namespace {

// A phase that stands for "from now on": continuous operation and the rest of a
// cycle given by direct values.
constexpr double kEndlessPhase = 86400.0;

} // namespace

TLoadComponent::TLoadComponent(const TLoadIds& ids)
    : TKDVComponent(ids.Name)
    , FIds(ids)
{
    MakeFields(false);
}

TLoadComponent::TLoadComponent(const TLoadIds& ids, TArchive& archive)
    : TKDVComponent(archive)
    , FIds(ids)
{
    MakeFields(true);
}

TLoadComponent::~TLoadComponent() = default;

void TLoadComponent::MakeFields(bool reading)
{
    FSpeed = MakeField<TNumberField>(FIds.Speed, reading);
    FRms = MakeField<TNumberField>(FIds.Rms, reading);
    FPeak = MakeField<TNumberField>(FIds.Peak, reading);
    FPeakTime = MakeField<TNumberField>("tLmax", reading);
    FOpMode = MakeField<TBoolField>("OpMode", reading);
    FPosMode = MakeField<TBoolField>("PosMode", reading);
    for (size_t k = 0; k < FArrays.size(); ++k)
        FArrays[k] = MakeField<TDoubleArray>(FIds.Arrays[k], reading);
    for (const char* id : { "cmdCyclic", "cmdCont", "idMotionProfile", "rbtnSpeed", "rbtnPosition" })
        MakeField<TTextField>(id, reading);
}

void TLoadComponent::ClearArrays()
{
    for (TDoubleArray* array : FArrays)
        array->Clear();
}

// The phases of the cycle; false when the cycle cannot be computed.
bool TLoadComponent::BuildPhases(std::vector<TPhase>& phases)
{
    const double w = FSpeed->Value();
    if (!FOpMode->Value()) {
        phases.push_back({ kEndlessPhase, 0.0, w, 0.0, FRms->Value() });
        return true;
    }
    std::vector<TMotionComponent*> segments;
    for (int k = 0; FMotionList && k < FMotionList->MemberCount(); ++k)
        if (auto* segment = dynamic_cast<TMotionComponent*>(FMotionList->MemberAt(k)))
            segments.push_back(segment);
    if (segments.empty()) {
        phases.push_back({ FPeakTime->Value(), 0.0, w, 0.0, FPeak->Value() });
        phases.push_back({ kEndlessPhase, 0.0, w, 0.0, FRms->Value() });
        return FPeakTime->Value() >= 0;
    }
    try {
        for (TMotionComponent* segment : segments) {
            for (int i = 0; i < segment->GetPhaseCount(); ++i) {
                // Each query on its own and in this order: the sign check of a
                // segment reports once per query that runs it.
                const double dt = segment->GetPhaseDuration(i);
                if (!(dt > 0))
                    continue;
                TPhase phase {};
                phase.Dt = dt;
                phase.Dw = CheckedFinite(segment->GetPhaseSpeedChange(i));
                phase.W = segment->GetPhaseMaxSpeed(i);
                phase.J = segment->GetLoadInertia();
                phase.Mc = CheckedFinite(segment->GetPhaseConstLoad(i));
                phases.push_back(phase);
            }
        }
    } catch (const CalcError&) {
        return false;
    }
    return true;
}

bool TLoadComponent::CalcLoad()
{
    ClearArrays();
    std::vector<TPhase> phases;
    bool ok = BuildPhases(phases);
    if (ok) {
        for (const TPhase& phase : phases) {
            Array(arrDt).Add(phase.Dt);
            Array(arrDw).Add(phase.Dw);
            Array(arrMaxSpeed).Add(phase.W);
            Array(arrInertia).Add(phase.J);
            Array(arrConstLoad).Add(phase.Mc);
        }
    }
    double sum = 0.0;
    double peak = 0.0;
    double peakTime = 0.0;
    if (ok) {
        for (const TPhase& phase : phases) {
            try {
                double M = phase.Mc;
                if (phase.Dw != 0)
                    M = CheckedFinite(CheckedDiv(phase.J * phase.Dw, phase.Dt) + phase.Mc);
                sum = CheckedFinite(sum + M * M * phase.Dt);
                Array(arrMaxLoad).Add(M);
                if (std::abs(M) > std::abs(peak)) {
                    peak = M;
                    peakTime = phase.Dt;
                } else if (std::abs(M) == std::abs(peak) && phase.Dt > peakTime) {
                    peakTime = phase.Dt;
                }
            } catch (const CalcError&) {
                ok = false; // the other phases are still computed
            }
        }
    }
    if (ok) {
        try {
            const double rms = CheckedSqrt(CheckedDiv(sum, Array(arrDt).Sum()));
            const TDoubleArray& speeds = Array(arrMaxSpeed);
            const double speed = speeds.GetItem(speeds.IndexOfMaxAbs());
            FRms->SetValue(rms);
            FPeak->SetValue(peak);
            FPeakTime->SetValue(peakTime);
            FSpeed->SetValue(speed);
        } catch (const CalcError&) {
            ok = false; // no phase at all: no total time
        }
    }
    if (!ok)
        ClearArrays();
    return ok;
}

bool TLoadComponent::LoadPanelTakesPart(const TPanelList* controls)
{
    // The panel list tells whether the load takes part; the document runs the
    // selection only once the load dialog has been confirmed.
    return controls && controls->Contains("PnlLoad") && controls->IsActive("PnlLoad");
}

bool TLoadComponent::CalcSelectionStep(TAbstractComponent&, const TPanelList* controls)
{
    return LoadPanelTakesPart(controls) && CalcLoad();
}

void TLoadComponent::CalcSelection(TAbstractComponent& root, const TPanelList* controls)
{
    CalcSelectionStep(root, controls);
}

void TLoadComponent::CalcLoadCalc(TAbstractComponent&, const TPanelList*)
{
    // A freshly created or failed load has no phases yet; a computed one is kept.
    if (Array(arrDt).Count() != 0)
        return;
    FSpeed->SetValue(0.0);
    FRms->SetValue(0.0);
    CalcLoad();
}

void TLoadComponent::CalcCompare(TAbstractComponent& root, const TPanelList* controls)
{
    CalcLoadCalc(root, controls);
}

void RegisterLoadClasses()
{
    RegisterComponentClass<TLoadRotaComponent>("TLoadRotaComponent");
    RegisterComponentClass<TLoadTransComponent>("TLoadTransComponent");
}

} // namespace kdv
