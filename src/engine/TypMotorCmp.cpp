/*
 * Describes a foreign drive by a few catalog values and searches the catalog for motors and
 * motor-gearhead combinations whose characteristic lies near it. CalcCompare first calls Derive,
 * which turns the entries into the output-shaft characteristic and the tolerance that every later
 * test reads; if Derive refuses, the run ends with an empty result table. CompareDirect walks the
 * motor rows and CompareWithGears walks the combination rows. Both filter with InBand,
 * FitsHighestSpeed and the sensor gate, and they write passing rows through Append.
 */
#include "engine/TypMotorCmp.h"

#include <cmath>

#include "app/AppServices.h"
#include "catalog/AppDataSource.h"
#include "input/CriteriaSupport.h"
#include "input/TypMotor.h"
#include "model/Archive.h"
#include "model/Checked.h"
#include "model/TypComposite.h"

namespace kdv {

TMotorCompareComponent::TMotorCompareComponent() : TKDVComponent("idMotorCompare")
{
    MakeFields(false);
}

TMotorCompareComponent::TMotorCompareComponent(TArchive& archive) : TKDVComponent(archive)
{
    // Files up to "V1.0" lack "Mcont", "McontGear" and "RMcont": they keep their
    // initial values and take their places before "idGearDes", "ratioTol" and "MH".
    MakeFields(true);
}

// With reading true, the order of these calls is the order in which the archive is read.
void TMotorCompareComponent::MakeFields(bool reading)
{
    MakeField<TTextField>("idMotorDes", reading);
    FUnenn = MakeField<TNumberField>("Unenn", reading);
    Fn0 = MakeField<TNumberField>("n0", reading);
    FdndM = MakeField<TNumberField>("dndM", reading);
    FMcont = MakeField<TNumberField>("Mcont", reading);
    MakeField<TTextField>("idGearDes", reading);
    FiGear = MakeField<TNumberField>("iGear", reading);
    FetaGear = MakeField<TNumberField>("etaGear", reading);
    FMcontGear = MakeField<TNumberField>("McontGear", reading);
    FratioTol = MakeField<TNumberField>("ratioTol", reading);
    FnNenn = MakeField<TNumberField>("nNenn", reading);
    FMnenn = MakeField<TNumberField>("Mnenn", reading);
    MakeField<TBoolField>("cbxMH", reading);
    FRdndMField = MakeField<TNumberField>("RdndM", reading);
    FRknField = MakeField<TNumberField>("Rkn", reading);
    FRMcontField = MakeField<TNumberField>("RMcont", reading);
    FMH = MakeField<TNumberField>("MH", reading);
    FIA = MakeField<TNumberField>("IA", reading);
    FkM = MakeField<TNumberField>("kM", reading);
    for (const char* id : {"idGradPoint", "cmdCalcDNDMHint", "cmdSaveMotorHint", "cmdLoadMotorHint",
                           "cmdDeleteMotorHint", "cmdClearMotorHint", "cmdSaveGearHint", "cmdLoadGearHint",
                           "cmdDeleteGearHint", "cmdClearGearHint"})
        MakeField<TTextField>(id, reading);
}

void TMotorCompareComponent::SetDerived(TNumberField* field, double value)
{
    field->SetValue(CheckedFinite(value));
}

bool TMotorCompareComponent::Derive()
{
    const double dndM = Number(FdndM), i = Number(FiGear), eta = Number(FetaGear);
    // Written as !(x > 0) so that NaN is rejected along with zero and negatives.
    if (!(dndM > 0) || !(i > 0) || !(eta > 0))
        return false;
    const double n0 = Number(Fn0), Unenn = Number(FUnenn), Mcont = Number(FMcont);
    // Example: dndM = 100, eta = 0.8 and i = 5 give RdndM = 100/(0.8·25) = 5; with n0 = 5000 and
    // Unenn = 24, Rkn = 5000/(5·24) ≈ 41.7.
    const double RdndM = CheckedDiv(dndM, eta * (i * i));
    const double Rkn = CheckedDiv(n0, i * Unenn);
    // Example: 0.8·5·0.1 = 0.4, which a McontGear of 0.3 lowers to 0.3; a McontGear of 0 sets no
    // limit.
    double RMcont = Mcont > 0 ? eta * i * Mcont : 0.0;
    const double McontGear = Number(FMcontGear);
    if (McontGear > 0 && McontGear < RMcont)
        RMcont = McontGear;
    const double MH = CheckedDiv(n0, dndM);
    const double kM = CheckedDiv(Unenn, n0);
    const double IA = CheckedDiv(MH, kM);

    // All divisions above run before anything is stored, so one that throws leaves the previous
    // working values and fields.
    FRdndM = RdndM;
    FRkn = Rkn;
    FRMcont = RMcont;
    SetDerived(FRdndMField, RdndM);
    SetDerived(FRknField, Rkn);
    SetDerived(FRMcontField, RMcont);
    SetDerived(FMH, MH);
    SetDerived(FkM, kM);
    SetDerived(FIA, IA);
    FTol = Number(FratioTol);
    return true;
}

void TMotorCompareComponent::InitGradientPoint()
{
    if (Number(FMnenn) == 0 && Number(FdndM) > 0)
        FMnenn->SetValue(CheckedDiv(Number(Fn0), Number(FdndM)));
}

void TMotorCompareComponent::GradientFromPoint()
{
    if (Number(FMnenn) > 0)
        FdndM->SetValue(CheckedDiv(Number(Fn0) - Number(FnNenn), Number(FMnenn)));
}

double TMotorCompareComponent::CompareQuality(double kn, double dndM) const
{
    const double Rkn = FRkn, RdndM = FRdndM;
    const double h = CheckedDiv(kn, dndM);
    const double g = CheckedDiv(Rkn, RdndM);
    double area = 0;
    // Crossing lines: one starts higher but reaches zero speed earlier. Equal speed constants or
    // equal stall torques reach the final branch and rate 1.
    if ((Rkn > kn && g < h) || (Rkn < kn && g > h)) {
        // The lines cross at torque e.
        const double e = CheckedDiv(kn - Rkn, dndM - RdndM);
        // At the crossing the area splits into a triangle with sides e and |kn − Rkn| and one of
        // width |g − h| whose height is the common speed Rkn − RdndM·e.
        area = e * std::fabs(kn - Rkn) / 2 + std::fabs(g - h) * (Rkn - RdndM * e) / 2;
    } else if (Rkn > kn && g > h) {
        // Here the foreign line lies above throughout, and f is its speed at the candidate's stall
        // torque h. That gives a trapezoid up to h and a triangle from h to g; the next branch
        // swaps the roles.
        const double f = Rkn - RdndM * h;
        area = h * (f + (Rkn - kn)) / 2 + (g - h) * f / 2;
    } else if (Rkn < kn && g < h) {
        const double f = kn - dndM * g;
        area = g * (f + (kn - Rkn)) / 2 + f * (h - g) / 2;
    } else {
        return 1.0;
    }
    // Example: Rkn = 10, g = 4 and an area of 5 give 1 − 10/40 = 0.75.
    return 1.0 - CheckedDiv(CheckedDiv(area * 2, Rkn), g);
}

bool TMotorCompareComponent::InBand(double value, double centre) const
{
    // Example: tolerance 0.1 and centre 5 accept 4.5 to 5.5, both ends included.
    return (1 - FTol) * centre <= value && value <= (1 + FTol) * centre;
}

bool TMotorCompareComponent::FitsHighestSpeed(double kn, double nmax, double Vps) const
{
    const double ratio = CheckedDiv(kn, nmax);
    // Example: tolerance 0.1 and Vps = 24 accept kn·24 between 0.7·nmax and 1.1·nmax.
    return CheckedDiv(1 - 3 * FTol, Vps) <= ratio && ratio <= CheckedDiv(1 + FTol, Vps);
}

bool TMotorCompareComponent::SensorGate(const std::string& motorItemNr)
{
    return !FSensorStep || FGate.Passes(*DataSource(), motorItemNr);
}

bool TMotorCompareComponent::GearCandidate(int gear)
{
    // The cache grows on demand with new slots at -1, so each gearhead is asked of the data source
    // at most once per run.
    const auto g = static_cast<size_t>(gear);
    if (g >= FGearCandidates.size())
        FGearCandidates.resize(g + 1, -1);
    if (FGearCandidates[g] < 0)
        FGearCandidates[g] = DataSource()->FindGearResult(DataSource()->Combinations().gearItems[g]) ? 1 : 0;
    return FGearCandidates[g] > 0;
}

void TMotorCompareComponent::Append(const std::string& gearItemNr, const std::string& gearName, double quality,
                                    const MotorData& motor, const std::string& motorItemNr)
{
    SystemResultInput& row = FRow;
    row.GearItemNr = gearItemNr;
    row.GearName = gearName;
    row.SetAvailability = true;
    row.Quality = quality;
    // FRow is reused for every row; the comparison computes no load figures, so they are zeroed
    // each time.
    row.Mrms = row.wmax = row.Umax = row.Imax = row.Usage = 0;
    row.MotorName = motor.Name;
    row.MotorItemNr = motorItemNr;
    DataSource()->AppendSystemResult(row);
}

void TMotorCompareComponent::CalcCompare(TAbstractComponent& root, const TPanelList* controls)
{
    auto* source = DataSource();
    if (!source)
        return;
    const double Vps = NumberOf(root, "idSupply", "Vpsmax");
    const bool gearStep = controls && controls->IsActive("PnlGear");
    // Direct motors are searched when the gear step is inactive or allows no gearhead, and
    // combinations only when the gear step is active, so both can run.
    const bool direct = !gearStep || FlagOf(root, "idGear", "cbxNoGear");
    FSensorStep = controls && controls->IsActive("PnlSensor");
    FNoSensorAllowed = FlagOf(root, "idSensor", "cbxNoSensor");
    // Gate and gearhead cache start empty; the result table is cleared even when Derive then
    // refuses.
    FGate.Reset(FNoSensorAllowed);
    FGearCandidates.clear();
    source->ClearSystemResult();
    if (!Derive())
        return;
    WithSystemResultBatch(*source, [&] {
        if (direct)
            CompareDirect(Vps);
        if (gearStep && !Services().IsCancelled())
            CompareWithGears(Vps);
    });
    FGate.Reset(FNoSensorAllowed);
    FGearCandidates.clear();
}

// The motors at 25 °C and the supply voltage come from the data source's kept records
// (MotorAt): the same GetMotorData a walk of the motor table would make.
void TMotorCompareComponent::CompareDirect(double Vps)
{
    auto* source = DataSource();
    std::string item, old, name;
    if (!source->FilterMotors("", item, old, name))
        return;
    int counted = 0;
    for (const int row : source->MotorRows()) {
        if (Services().IsCancelled())
            break;
        const MotorAtConditions& motor = source->MotorAt(row, 25, Vps);
        const MotorData& m = motor.data;
        if (motor.valid && InBand(m.DNDM, FRdndM) && InBand(m.KN, FRkn) && FitsHighestSpeed(m.KN, m.NMAX, Vps)
            && SensorGate(m.ItemNr))
            Append("", "", CompareQuality(m.KN, m.DNDM), m, m.ItemNr);
        // Progress advances every fourth motor, while events are processed on each row so that a
        // cancel takes effect.
        if (++counted % 4 == 0)
            Services().ProgressStep();
        Services().ProcessEvents();
    }
}

// The combinations in the order FirstCombi and NextCombi walk them, each as ReadCombi
// reads it; the tests in the order of a walk that reads each row.
void TMotorCompareComponent::CompareWithGears(double Vps)
{
    auto* source = DataSource();
    // Example: 20000 combinations give every = 20000/9600 + 1 = 3, about 6700 progress steps.
    const int every = source->CombiCount() / 9600 + 1;
    const CombiColumns& c = source->Combinations();
    const std::vector<int> rows = source->CombiRows();
    int untilStep = every;
    for (const int row : rows) {
        if (Services().IsCancelled())
            break;
        const auto r = static_cast<size_t>(row);
        // The cheap column tests run first; the gearhead lookup and the motor record are fetched
        // only for rows that pass them.
        if (r < c.readable.size() && c.readable[r] && InBand(c.kNcombi[r], FRkn) && InBand(c.dNdMcombi[r], FRdndM)
            && GearCandidate(c.gear[r])) {
            const int motorRow = source->CombiMotorRow(row);
            const MotorAtConditions* motor = motorRow >= 0 ? &source->MotorAt(motorRow, 25, Vps) : nullptr;
            if (motor && motor->valid && FitsHighestSpeed(motor->data.KN, motor->data.NMAX, Vps)
                && SensorGate(c.motorItemNr[r]))
                Append(c.gearItems[static_cast<size_t>(c.gear[r])], c.gearBaseName[r],
                       CompareQuality(c.kNcombi[r], c.dNdMcombi[r]), motor->data, c.motorItemNr[r]);
        }
        if (--untilStep == 0) {
            untilStep = every;
            Services().ProgressStep();
        }
        Services().ProcessEvents();
    }
}

void RegisterEngineComparisonClasses()
{
    RegisterComponentClass<TMotorCompareComponent>("TMotorCompareComponent");
}

std::optional<TEntryProblem> TMotorCompareComponent::CheckEntries() const
{
    return FirstNotPositive({posMotorDes, posVoltage, posNoLoadSpeed, posDNDM, posGearDes, posGearRedu, posEtaGear,
                             posTolerance});
}

std::optional<TEntryProblem> TMotorCompareComponent::CheckGradientPoint() const
{
    return FirstNotPositive({posTorquePoint});
}

}  // namespace kdv
