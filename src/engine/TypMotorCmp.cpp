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
    if (!(dndM > 0) || !(i > 0) || !(eta > 0))
        return false;
    const double n0 = Number(Fn0), Unenn = Number(FUnenn), Mcont = Number(FMcont);
    const double RdndM = CheckedDiv(dndM, eta * (i * i));
    const double Rkn = CheckedDiv(n0, i * Unenn);
    double RMcont = Mcont > 0 ? eta * i * Mcont : 0.0;
    const double McontGear = Number(FMcontGear);
    if (McontGear > 0 && McontGear < RMcont)
        RMcont = McontGear;
    const double MH = CheckedDiv(n0, dndM);
    const double kM = CheckedDiv(Unenn, n0);
    const double IA = CheckedDiv(MH, kM);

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
    if ((Rkn > kn && g < h) || (Rkn < kn && g > h)) {
        // The lines cross at torque e.
        const double e = CheckedDiv(kn - Rkn, dndM - RdndM);
        area = e * std::fabs(kn - Rkn) / 2 + std::fabs(g - h) * (Rkn - RdndM * e) / 2;
    } else if (Rkn > kn && g > h) {
        const double f = Rkn - RdndM * h;
        area = h * (f + (Rkn - kn)) / 2 + (g - h) * f / 2;
    } else if (Rkn < kn && g < h) {
        const double f = kn - dndM * g;
        area = g * (f + (kn - Rkn)) / 2 + f * (h - g) / 2;
    } else {
        return 1.0;
    }
    return 1.0 - CheckedDiv(CheckedDiv(area * 2, Rkn), g);
}

bool TMotorCompareComponent::InBand(double value, double centre) const
{
    return (1 - FTol) * centre <= value && value <= (1 + FTol) * centre;
}

bool TMotorCompareComponent::FitsHighestSpeed(double kn, double nmax, double Vps) const
{
    const double ratio = CheckedDiv(kn, nmax);
    return CheckedDiv(1 - 3 * FTol, Vps) <= ratio && ratio <= CheckedDiv(1 + FTol, Vps);
}

bool TMotorCompareComponent::SensorGate(const std::string& motorItemNr)
{
    if (!FSensorStep)
        return true;
    const auto it = FGates.find(motorItemNr);
    if (it != FGates.end())
        return it->second;
    const bool passes = MotorHasAcceptedSensor(*DataSource(), motorItemNr, FNoSensorAllowed);
    FGates.emplace(motorItemNr, passes);
    return passes;
}

// The motor records of one run are read once: the catalog does not change while
// the run walks it, so a later combination of the same motor reuses the record.
const TMotorCompareComponent::CachedMotor* TMotorCompareComponent::LocateMotor(const std::string& itemNr, double Vps)
{
    const auto it = FMotors.find(itemNr);
    if (it != FMotors.end())
        return &it->second;
    auto* source = DataSource();
    std::string old, name;
    if (!source->FindMotor(itemNr, old, name))
        return nullptr;
    CachedMotor entry;
    MotorData m;
    entry.valid = source->GetMotorData(25, Vps, m);
    entry.name = m.Name;
    entry.kn = m.KN;
    entry.dndM = m.DNDM;
    entry.nmax = m.NMAX;
    return &FMotors.emplace(itemNr, std::move(entry)).first->second;
}

void TMotorCompareComponent::CalcCompare(TAbstractComponent& root, const TPanelList* controls)
{
    auto* source = DataSource();
    if (!source)
        return;
    const double Vps = NumberOf(root, "idSupply", "Vpsmax");
    const bool gearStep = controls && controls->IsActive("PnlGear");
    const bool direct = !gearStep || FlagOf(root, "idGear", "cbxNoGear");
    FSensorStep = controls && controls->IsActive("PnlSensor");
    FNoSensorAllowed = FlagOf(root, "idSensor", "cbxNoSensor");
    FMotors.clear();
    FGates.clear();
    source->ClearSystemResult();
    if (!Derive())
        return;
    if (direct)
        CompareDirect(Vps);
    if (gearStep && !Services().IsCancelled())
        CompareWithGears(Vps);
    FMotors.clear();
    FGates.clear();
}

void TMotorCompareComponent::CompareDirect(double Vps)
{
    auto* source = DataSource();
    int counted = 0;
    std::string item, old, name;
    for (bool more = source->FilterMotors("", item, old, name); more && !Services().IsCancelled();
         more = source->NextMotor(item, old, name)) {
        MotorData m;
        if (source->GetMotorData(25, Vps, m) && InBand(m.DNDM, FRdndM) && InBand(m.KN, FRkn)
            && FitsHighestSpeed(m.KN, m.NMAX, Vps) && SensorGate(item)) {
            SystemResultInput row;
            row.Quality = CompareQuality(m.KN, m.DNDM);
            row.MotorName = m.Name;
            row.MotorItemNr = m.ItemNr;
            source->AppendSystemResult(row);
        }
        if (++counted % 4 == 0)
            Services().ProgressStep();
        Services().ProcessEvents();
    }
}

void TMotorCompareComponent::CompareWithGears(double Vps)
{
    auto* source = DataSource();
    const int every = source->CombiCount() / 9600 + 1;
    int counted = 0;
    std::string gear, motor;
    for (bool more = source->FirstCombi(gear, motor); more && !Services().IsCancelled();
         more = source->NextCombi(gear, motor)) {
        CombiRecord c;
        if (source->ReadCombi(c) && InBand(c.kNcombi, FRkn) && InBand(c.dNdMcombi, FRdndM)
            && source->FindGearResult(c.GearItemNr)) {
            const CachedMotor* m = LocateMotor(c.MotorItemNr, Vps);
            if (m && m->valid && FitsHighestSpeed(m->kn, m->nmax, Vps) && SensorGate(c.MotorItemNr)) {
                SystemResultInput row;
                row.GearItemNr = c.GearItemNr;
                row.GearName = c.GearBaseName;
                row.Quality = CompareQuality(c.kNcombi, c.dNdMcombi);
                row.MotorName = m->name;
                row.MotorItemNr = c.MotorItemNr;
                source->AppendSystemResult(row);
            }
        }
        if (++counted % every == 0)
            Services().ProgressStep();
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
