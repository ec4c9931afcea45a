#pragma once
// The foreign drive of the comparison mode ("idMotorCompare"): a motor of another
// make, optionally behind a gearhead, described by a few catalog values, and the
// comparison run that lists catalog motors (alone or with a combined gearhead)
// whose characteristic lies within a tolerance of the foreign one.
//
// The foreign characteristic at the output shaft, per volt:
//   RdndM = dndM / (eta * i²),  Rkn = n0 / (i * Unenn),
//   RMcont = eta * i * Mcont, limited by the gearhead's McontGear when that is set.
// A candidate passes when its gradient and speed constant both lie in the band
// [(1 - tol), (1 + tol)] around RdndM and Rkn, and its no-load speed at the supply
// voltage fits its highest speed: (1 - 3 tol)/Vps <= kn/nmax <= (1 + tol)/Vps.
//
// Its rating compares the two speed-torque lines per volt: from (0, kn) to the
// stall torque h = kn/dndM for the candidate, from (0, Rkn) to g = Rkn/RdndM for the
// foreign drive. The rating is 1 minus the area between the lines divided by the
// foreign triangle's area Rkn*g/2: 1 for identical lines, lower the further apart,
// negative when the area exceeds the triangle.
#include <string>
#include <vector>

#include "input/TypMotor.h"
#include "model/TypComponent.h"

namespace kdv {

class TArchive;

/// @brief Description of a foreign drive and the search for catalog replacements.
class TMotorCompareComponent : public TKDVComponent {
public:
    TMotorCompareComponent();
    explicit TMotorCompareComponent(TArchive& archive);
    const char* ClassName() const override { return "TMotorCompareComponent"; }

    /// The selection and load-calculator modes do not compare.
    void CalcSelection(TAbstractComponent&, const TPanelList*) override {}
    void CalcLoadCalc(TAbstractComponent&, const TPanelList*) override {}
    /// The comparison run: rows of catalog replacements in the system result table.
    void CalcCompare(TAbstractComponent& root, const TPanelList* controls) override;

    /// Computes and stores the derived values; false (nothing changes) when "dndM",
    /// "iGear" or "etaGear" is not positive. Throws CalcError for a zero no-load
    /// speed or nominal voltage.
    bool Derive();
    /// "Mnenn" := the stall torque "n0"/"dndM" when "Mnenn" is 0 and "dndM" > 0.
    void InitGradientPoint();
    /// "dndM" := ("n0" - "nNenn")/"Mnenn" when "Mnenn" > 0.
    void GradientFromPoint();
    /// Rating of a candidate characteristic (speed constant kn, gradient dndM)
    /// against the derived foreign one (call Derive first).
    double CompareQuality(double kn, double dndM) const;

    /// Field positions of the description (the comparison dialog's lines).
    enum Position {
        posMotorDes = 0, posVoltage, posNoLoadSpeed, posDNDM, posMcont, posGearDes, posGearRedu, posEtaGear,
        posMcontGear, posTolerance, posSpeedPoint = 10, posTorquePoint = 11, posStallTorque = 12
    };
    /// Voltage, no-load speed, gradient, the gearhead's reduction and efficiency and
    /// the tolerance must be positive; the continuous torques may be 0.
    std::optional<TEntryProblem> CheckEntries() const override;
    /// The torque of the point the gradient is derived from must be positive.
    std::optional<TEntryProblem> CheckGradientPoint() const;

    double RdndM() const { return FRdndM; }
    double Rkn() const { return FRkn; }
    double RMcont() const { return FRMcont; }
    double Tolerance() const { return FTol; }

private:
    void MakeFields(bool reading);
    double Number(const TNumberField* field) const { return field ? field->Value() : 0.0; }
    void SetDerived(TNumberField* field, double value);
    bool InBand(double value, double centre) const;
    bool FitsHighestSpeed(double kn, double nmax, double Vps) const;
    bool SensorGate(const std::string& motorItemNr);
    bool GearCandidate(int gear);
    void Append(const std::string& gearItemNr, const std::string& gearName, double quality, const MotorData& motor,
                const std::string& motorItemNr);
    void CompareDirect(double Vps);
    void CompareWithGears(double Vps);

    TNumberField *FUnenn = nullptr, *Fn0 = nullptr, *FdndM = nullptr, *FMcont = nullptr;
    TNumberField *FiGear = nullptr, *FetaGear = nullptr, *FMcontGear = nullptr, *FratioTol = nullptr;
    TNumberField *FnNenn = nullptr, *FMnenn = nullptr;
    TNumberField *FRdndMField = nullptr, *FRknField = nullptr, *FRMcontField = nullptr;
    TNumberField *FMH = nullptr, *FIA = nullptr, *FkM = nullptr;

    // Working values of a run.
    double FRdndM = 0, FRkn = 0, FRMcont = 0, FTol = 0;
    bool FSensorStep = false;
    bool FNoSensorAllowed = false;
    TSensorGate FGate;
    std::vector<signed char> FGearCandidates;  // per gearhead of the combinations: -1 not asked yet
    SystemResultInput FRow;
};

/// Registers the comparison component for reading project files.
void RegisterEngineComparisonClasses();

}  // namespace kdv
