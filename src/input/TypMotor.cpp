/*
 * Selects the motors, alone or with a gearhead, that can drive the load cycle of the drive
 * component, and lists them in the data source's system result. ReadRequirement copies the drive's
 * per-phase arrays and the supply limits. For each candidate, BuildMotorProfile moves the load
 * onto the motor shaft and derives rms torque, peak torque and peak speed, and EvaluateMotor then
 * runs its chain of rejections. CalcSelection walks the motors and the gearhead combinations.
 * CalcLoadCalc instead lists the gearheads for one chosen motor. FGate caches sensor answers for
 * one run and is reset when the requirement is read and when the run ends.
 */
#include "input/TypMotor.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "app/AppServices.h"
#include "catalog/AppDataSource.h"
#include "input/CriteriaSupport.h"
#include "model/Archive.h"
#include "model/Checked.h"

namespace kdv {

namespace {

// Appends a computed value; the checked helpers keep values finite, a product that
// overflowed is the same fault as a zero divisor.
void Put(TDoubleArray& array, double x)
{
    // A value the array refuses throws CalcError. BuildMotorProfile does not catch it, and
    // EvaluateMotor catches CalcError only around the EC arc.
    if (!array.Add(x))
        throw CalcError("Motor profile: value out of range");
}

std::vector<double> ArrayValues(TKDVComponent* owner, const char* id)
{
    std::vector<double> values;
    // A missing owner, or a field that is not a TDoubleArray, yields an empty vector, which leaves
    // BuildMotorProfile with zero phases.
    auto* array = owner ? dynamic_cast<TDoubleArray*>(owner->FieldByName(id)) : nullptr;
    if (!array)
        return values;
    values.reserve(static_cast<size_t>(array->Count()));
    for (int k = 0; k < array->Count(); ++k)
        values.push_back(array->GetItem(k));
    return values;
}

bool DirectDriveWanted(TAbstractComponent& root, const TPanelList* controls)
{
    // Without an active gear panel, direct drive is always wanted; with it, direct drive is wanted
    // only when the "no gear" box of idGear is set.
    const bool gearStep = controls && controls->IsActive("PnlGear");
    return !gearStep || FlagOf(root, "idGear", "cbxNoGear");
}

// The window stays responsive and the user can stop between candidates.
bool Cancelled()
{
    return Services().IsCancelled();
}

}  // namespace

TMotorComponent::TMotorComponent() : TKDVComponent("idMotor")
{
    // Each MakeField call adds the next position of the field list, so this order is the list
    // order that the reading constructor also follows.
    MakeFields(false);
}

TMotorComponent::TMotorComponent(TArchive& archive) : TKDVComponent(archive)
{
    // Older files lack "cbxECheavyline" (up to "V1.0") and "cbxBuildingSet" (up to
    // "V1.1"); such fields keep their initial values at their places in the list.
    MakeFields(true);
}

void TMotorComponent::MakeFields(bool reading)
{
    FTamb = MakeField<TNumberField>("Tamb", reading);
    // flags and ids are parallel arrays: the loop indexes flags by the size of ids, so both must
    // keep the same thirteen entries in the same order.
    TBoolField** flags[] = {&FcbxTX,     &FcbxQline,      &FcbxTXline,       &FcbxZOK, &FcbxEC,
                            &FcbxECline, &FcbxECflach,    &FcbxECheavyline,  &FcbxGB,  &FcbxEB,
                            &FcbxNoSens, &FcbxHallSens,   &FcbxSinus};
    const char* ids[] = {"cbxTX",          "cbxQline", "cbxTXline", "cbxZOK",    "cbxEC",
                         "cbxECline",      "cbxECflach", "cbxECheavyline", "cbxGB", "cbxEB",
                         "cbxNoSens",      "cbxHallSens", "cbxSinus"};
    for (size_t k = 0; k < std::size(ids); ++k)
        *flags[k] = MakeField<TBoolField>(ids[k], reading);
    FMotorNr = MakeField<TTextField>("idMotorNr", reading);
    FcbxBuildingSet = MakeField<TBoolField>("cbxBuildingSet", reading);
    for (const char* id : {"idAvailableTitle", "idMotorNameTitle", "idMotorNrTitle", "idBrushesTitle",
                           "idAxleEndsTitle", "idHallSensorsTitle"})
        MakeField<TTextField>(id, reading);
    for (const char* id : {"idNominalPowerTitle", "idDiameterTitle", "idLengthTitle"})
        MakeField<TNumberField>(id, reading);
    for (const char* id : {"idDCKom", "idECKom", "idMotorData", "idMotorPrg"})
        MakeField<TTextField>(id, reading);

    // The six result arrays are made directly, not through MakeField. BuildMotorProfile refills
    // them for each candidate.
    FDt = std::make_unique<TDoubleArray>("arrDt");
    FDw = std::make_unique<TDoubleArray>("arrDw");
    FwLmax = std::make_unique<TDoubleArray>("arrwLmax");
    FJL = std::make_unique<TDoubleArray>("arrJL");
    FMLconst = std::make_unique<TDoubleArray>("arrMLconst");
    FMLmax = std::make_unique<TDoubleArray>("arrMLmax");
}

// --- the requirement ------------------------------------------------------------------

void TMotorComponent::ReadRequirement(TAbstractComponent& root, const TPanelList* controls)
{
    auto* drive = dynamic_cast<TKDVComponent*>(root.FindByName("idDrive"));
    FReqDt = ArrayValues(drive, "arrDt");
    FReqDw = ArrayValues(drive, "arrDw");
    FReqwLmax = ArrayValues(drive, "arrwLmax");
    FReqJL = ArrayValues(drive, "arrJL");
    FReqMLconst = ArrayValues(drive, "arrMLconst");
    // The peak speed is the entry of largest magnitude, the first on a tie.
    FWLpeak = 0;
    // The comparison is strict, so {2, -5, 5} gives -5, and the sign is kept.
    for (double w : FReqwLmax)
        if (std::fabs(w) > std::fabs(FWLpeak))
            FWLpeak = w;

    FVps = NumberOf(root, "idSupply", "Vpsmax");
    FIc = NumberOf(root, "idSupply", "Ipscont");
    FIpk = NumberOf(root, "idSupply", "Ipsmax");
    Ftps = NumberOf(root, "idSupply", "tpsmax");
    FTambient = FTamb->Value();
    // The sensor gate applies only when the sensor panel is active.
    FSensorStep = controls && controls->IsActive("PnlSensor");
    FNoSensorAllowed = FlagOf(root, "idSensor", "cbxNoSensor");
    // Clears the per-run cache so answers from an earlier run are not reused.
    FGate.Reset(FNoSensorAllowed);
}

// --- one candidate ------------------------------------------------------------------

bool TMotorComponent::MatchesMotorFilter(const MotorData& m) const
{
    // A motor passes only if at least one checked family box and at least one checked commutation
    // box match it, so with no box checked nothing passes. cbxSinus also tests HallSensors.
    const bool family = (Flag(FcbxTX) && m.TX) || (Flag(FcbxQline) && m.QLine) || (Flag(FcbxTXline) && m.TXLine)
        || (Flag(FcbxZOK) && m.ZOK) || (Flag(FcbxEC) && m.EC) || (Flag(FcbxECline) && m.ECLine)
        || (Flag(FcbxECflach) && m.Flat) || (Flag(FcbxECheavyline) && m.ECHeavy);
    const bool commutation = (Flag(FcbxGB) && m.Graphite) || (Flag(FcbxEB) && m.PreciousMetal)
        || (Flag(FcbxNoSens) && m.ECWithoutHall) || (Flag(FcbxHallSens) && m.HallSensors)
        || (Flag(FcbxSinus) && m.HallSensors);
    return family && commutation;
}

void TMotorComponent::BuildMotorProfile(double eta, double Jadd, double i)
{
    FDt->Clear();
    FDw->Clear();
    FwLmax->Clear();
    FJL->Clear();
    FMLconst->Clear();
    FMLmax->Clear();
    // A drive whose arrays differ in length has data only for the common phases.
    const size_t phases = std::min({FReqDt.size(), FReqDw.size(), FReqwLmax.size(), FReqJL.size(),
                                    FReqMLconst.size()});
    double sum = 0;
    for (size_t k = 0; k < phases; ++k) {
        const double dt = FReqDt[k];
        // Speeds scale up by the reduction, inertia is divided by i² and eta, and the constant
        // load by i and eta. Example: i=10, eta=0.8, JL=0.8, Jadd=0 gives J=0.01; dw_req=10 gives
        // dw=100; with dt=0.5 the acceleration torque is 2; MLconst=4 gives Mc=0.5, so M=2.5.
        const double dw = i * FReqDw[k];
        const double w = i * FReqwLmax[k];
        const double J = CheckedDiv(CheckedDiv(CheckedDiv(FReqJL[k], i), i), eta) + Jadd;
        const double Mc = CheckedDiv(CheckedDiv(FReqMLconst[k], i), eta);
        const double M = CheckedDiv(J * dw, dt) + Mc;
        Put(*FDt, dt);
        Put(*FDw, dw);
        Put(*FwLmax, w);
        Put(*FJL, J);
        Put(*FMLconst, Mc);
        Put(*FMLmax, M);
        // Sums dt·M² so that the rms torque below is weighted by phase time.
        sum = CheckedFinite(sum + dt * (M * M));
    }
    FMrms = CheckedSqrt(CheckedDiv(sum, FDt->Sum()));
    // The peak torque is the largest magnitude, and FTpeak is the duration of the phase in which
    // it occurs.
    const int p = FMLmax->IndexOfMaxAbs();
    FMmax = std::fabs(FMLmax->GetItem(p));
    FTpeak = FDt->GetItem(p);
    FWmax = std::fabs(FwLmax->GetItem(FwLmax->IndexOfMaxAbs()));
}

// Fits a circle through three points of the EC limit in the (torque, scaled speed) plane. The
// points are the stall point (MZUL+Mzero, 0), (MZUL, NREF·s) and (MZUL−Mmax, NMAX·s). Speeds are
// scaled by s, so the stall torque maps to the speed NMAX. The function returns the torque on the
// arc at speed n. Collinear points give det 0, which fails CheckedDiv.
double TMotorComponent::ECContTorqueAtSpeed(const MotorData& m, double n)
{
    const double s = CheckedDiv(m.MZUL + m.Mzero, m.NMAX);
    const double x1 = m.MZUL + m.Mzero, y1 = 0;
    const double x2 = m.MZUL, y2 = m.NREF * s;
    const double x3 = m.MZUL - m.Mmax, y3 = m.NMAX * s;
    // The centre lies on both perpendicular bisectors:
    //   (x2-x1) cx + (y2-y1) cy = ((x2²-x1²) + (y2²-y1²)) / 2, and likewise for P2, P3.
    const double a1 = x2 - x1, b1 = y2 - y1, c1 = ((x2 * x2 - x1 * x1) + (y2 * y2 - y1 * y1)) / 2;
    const double a2 = x3 - x2, b2 = y3 - y2, c2 = ((x3 * x3 - x2 * x2) + (y3 * y3 - y2 * y2)) / 2;
    const double det = a1 * b2 - a2 * b1;
    const double cx = CheckedDiv(c1 * b2 - c2 * b1, det);
    const double cy = CheckedDiv(a1 * c2 - a2 * c1, det);
    const double R2 = (x3 - cx) * (x3 - cx) + (y3 - cy) * (y3 - cy);
    const double dy = n * s - cy;
    // A limit that falls ever faster towards nmax has its centre on the side of
    // smaller torque, and the arc is the half of larger torque. Should a motor's
    // points bend the other way, the arc through them is the other half.
    const double half = CheckedSqrt(R2 - dy * dy);
    return x1 >= cx ? cx + half : cx - half;
}

bool TMotorComponent::EvaluateMotor(double eta, double JG, double i, double tps, double Ipk, double Ic, double Vps)
{
    // The results are zeroed first, so a rejected candidate reports zeros.
    FUsageRate = FImax = FUmax = 0;
    auto* source = DataSource();
    MotorData m;
    if (!source || !source->GetMotorData(FTambient, Vps, m))
        return false;
    return EvaluateMotor(m, eta, JG, i, tps, Ipk, Ic, Vps);
}

bool TMotorComponent::EvaluateMotor(const MotorData& m, double eta, double JG, double i, double tps, double Ipk,
                                    double Ic, double Vps)
{
    FUsageRate = FImax = FUmax = 0;
    if (!MatchesMotorFilter(m))
        return false;
    // Rejects a motor whose speed limit is below the peak load speed times the reduction.
    // Rejecting Ic ≤ I0 also keeps the divisor below positive.
    if (std::fabs(FWLpeak) * i > m.NMAX || Ic <= m.I0)
        return false;
    BuildMotorProfile(eta, m.JR + JG, i);
    // The torque constant that the rms torque needs from the supply's continuous current must not
    // exceed the motor's kMT.
    if (CheckedDiv(FMrms, Ic - m.I0) > m.kMT)
        return false;

    double Mc = 0;
    // DC motors use MZUL as continuous torque, EC motors take it from the arc at the peak motor
    // speed, and any other kind is rejected.
    if (m.MotorKind == "DC")
        Mc = m.MZUL;
    else if (m.MotorKind == "EC") {
        // A catalog row whose three limit points give no arc (they stand in a line)
        // has no continuous torque to offer: that motor is left out, like any row
        // that fails the validity rule, instead of ending the whole run.
        try {
            Mc = ECContTorqueAtSpeed(m, FWmax);
        } catch (const CalcError&) {
            return false;
        }
    } else
        return false;
    // Thermal derating for ambient temperature. Example: RotortempMax=125 and Tambient=45 give
    // sqrt(80/100)≈0.894. The no-load loss KM·I0 is then subtracted.
    const double derating = CheckedSqrt(CheckedDiv(m.RotortempMax - FTambient, m.RotortempMax - 25));
    const double Mav = derating * Mc - m.KM * m.I0;
    // The negated comparison also rejects a NaN Mav.
    if (!(Mav > FMrms))
        return false;

    const double thermal = CheckedSqrt(CheckedDiv(m.RTH1, m.RTH1 + m.RTH2));
    double Umax = 0;
    const int phases = FDt->Count();
    for (int k = 0; k < phases; ++k) {
        const double dt = FDt->GetItem(k);
        const double M = std::fabs(FMLmax->GetItem(k));
        // Phases longer than the supply's peak time must be carried by its continuous current.
        const double Isupply = dt > tps ? Ic : Ipk;
        if (CheckedDiv(M, Isupply - m.I0) > m.kMT)
            return false;
        // x is the speed the phase needs at the motor, including the speed drop under load.
        // Dividing by Vps checks it against the speed constant knT.
        const double x = (M + m.KM * m.I0) * m.dndMT + std::fabs(FwLmax->GetItem(k));
        if (CheckedDiv(x, Vps) > m.knT)
            return false;
        // An overload above the continuous torque is allowed for at most TAUTH1·log10(K²/(K²−1)).
        // Example: K=2 gives log10(4/3)≈0.125 times TAUTH1, and a longer phase rejects the motor.
        const double K = CheckedDiv(thermal * M, Mc);
        if (K > 1) {
            const double K2 = K * K;
            const double allowed = m.TAUTH1 * CheckedLog10(CheckedDiv(K2, K2 - 1));
            if (allowed < dt)
                return false;
        }
        // Umax ends as the largest supply voltage that any phase needs.
        Umax = std::max(Umax, CheckedDiv(x, m.knT));
    }
    FUmax = Umax;
    // Usage is the rms torque over the available torque; the peak current adds the no-load current
    // to the current for the peak torque.
    FUsageRate = CheckedDiv(FMrms, Mav);
    FImax = CheckedDiv(FMmax, m.kMT) + m.I0;
    return true;
}

bool TMotorComponent::Evaluate(const MotorAtConditions& motor, double eta, double JG, double i)
{
    if (!motor.valid) {
        FUsageRate = FImax = FUmax = 0;
        return false;
    }
    // Uses the supply values stored by ReadRequirement, so ReadRequirement must run before this.
    return EvaluateMotor(motor.data, eta, JG, i, Ftps, FIpk, FIc, FVps);
}

// Without sensors a motor passes only when no sensor is allowed; otherwise one accepted sensor
// suffices. Unlike TSensorGate, nothing is cached here.
bool MotorHasAcceptedSensor(TAppDataSource& source, const std::string& motorItemNr, bool noSensorAllowed)
{
    const std::vector<std::string>& sensors = source.SensorsOfMotor(motorItemNr);
    if (sensors.empty())
        return noSensorAllowed;
    return std::any_of(sensors.begin(), sensors.end(), [&](const std::string& s) { return source.FindSensorResult(s); });
}

void TSensorGate::Reset(bool noSensorAllowed)
{
    FNoSensorAllowed = noSensorAllowed;
    FMotors.clear();
    FSensors.clear();
}

bool TSensorGate::Passes(TAppDataSource& source, const std::string& motorItemNr)
{
    // Each motor's answer is cached, and each sensor's answer is cached across motors, so
    // FindSensorResult is asked at most once per sensor until Reset. any_of stops at the first
    // accepted sensor, so the remaining sensors are not asked.
    const auto known = FMotors.find(motorItemNr);
    if (known != FMotors.end())
        return known->second;
    const std::vector<std::string>& sensors = source.SensorsOfMotor(motorItemNr);
    bool passes = FNoSensorAllowed;
    if (!sensors.empty()) {
        passes = std::any_of(sensors.begin(), sensors.end(), [&](const std::string& s) {
            auto [it, added] = FSensors.try_emplace(s, false);
            if (added)
                it->second = source.FindSensorResult(s);
            return it->second;
        });
    }
    FMotors.emplace(motorItemNr, passes);
    return passes;
}

bool TMotorComponent::HasAcceptedSensor(const std::string& motorItemNr)
{
    auto* source = DataSource();
    return source && MotorHasAcceptedSensor(*source, motorItemNr, FNoSensorAllowed);
}

bool TMotorComponent::SensorGate(const std::string& motorItemNr)
{
    // With the sensor step inactive every motor passes without consulting the data source.
    return !FSensorStep || FGate.Passes(*DataSource(), motorItemNr);
}

void TMotorComponent::AppendCandidate(const MotorData& m, const std::string& gearItemNr, const std::string& gearName)
{
    // The member row is reused, and each field set here is overwritten for every candidate.
    // Quality is always 0 here.
    SystemResultInput& row = FRow;
    row.GearItemNr = gearItemNr;
    row.GearName = gearName;
    row.SetAvailability = true;
    row.Quality = 0;
    row.Mrms = FMrms;
    row.wmax = FWmax;
    row.Umax = FUmax;
    row.Imax = FImax;
    row.Usage = FUsageRate;
    row.MotorName = m.Name;
    row.MotorItemNr = m.ItemNr;
    DataSource()->AppendSystemResult(row);
}

// --- the selection run -------------------------------------------------------------------

void TMotorComponent::CalcSelection(TAbstractComponent& root, const TPanelList* controls)
{
    // Returns without touching the result list when the motor panel is inactive or there is no
    // data source.
    if (!controls || !controls->IsActive("PnlMotor") || !DataSource())
        return;
    ReadRequirement(root, controls);
    const bool direct = DirectDriveWanted(root, controls);
    auto* source = DataSource();
    source->ClearSystemResult();
    FCount = 0;
    WithSystemResultBatch(*source, [&] {
        if (direct) {
            EvaluateDirect();
        } else {
            std::string item, old, name;
            source->FilterMotors("", item, old, name);
        }
        // Gearhead combinations are evaluated in both modes whenever the gear result list has a
        // first entry and the user has not cancelled.
        if (!Cancelled()) {
            std::string item, name;
            if (source->FirstGearResult(item, name))
                EvaluateWithGears();
        }
    });
    // Drops the cached sensor answers so the next run asks again.
    FGate.Reset(FNoSensorAllowed);
}

void TMotorComponent::EvaluateDirect()
{
    auto* source = DataSource();
    std::string item, old, name;
    if (!source->FilterMotors("", item, old, name))
        return;
    // The rows NextMotor would walk, in its order.
    for (const int row : source->MotorRows()) {
        if (Cancelled())
            break;
        const MotorAtConditions& motor = source->MotorAt(row, FTambient, FVps);
        // Direct drive means efficiency 1, no added inertia and reduction 1. FCount counts every
        // row walked, whether or not it passes.
        if (Evaluate(motor, 1, 0, 1) && SensorGate(motor.data.ItemNr))
            AppendCandidate(motor.data, "", "");
        ++FCount;
        Services().ProgressStep();
        Services().ProcessEvents();
    }
}

void TMotorComponent::EvaluateWithGears()
{
    auto* source = DataSource();
    std::string gearItem, gearName;
    for (bool more = source->FirstGearResult(gearItem, gearName); more && !Cancelled();
         more = source->NextGearResult(gearItem, gearName)) {
        GearRecord gear;
        if (!source->ReadGearResult(gear))
            continue;
        // The combinations of this gearhead, as the walk of the gearhead index gives them.
        const CombiColumns& combis = source->Combinations();
        const std::vector<int> rows = source->CombiRowsOfGear(gearItem);
        for (const int combi : rows) {
            if (Cancelled())
                break;
            Services().ProcessEvents();
            const int motorRow = source->CombiMotorRow(combi);
            // A combination without a motor row (negative index) is skipped but still counted.
            const MotorAtConditions* motor = motorRow >= 0 ? &source->MotorAt(motorRow, FTambient, FVps) : nullptr;
            if (motor && Evaluate(*motor, gear.MaxEfficiency, gear.MassInertia, gear.Reduction)
                && SensorGate(combis.motorItemNr[static_cast<size_t>(combi)]))
                AppendCandidate(motor->data, gearItem, gearName);
            ++FCount;
            Services().ProgressStep();
        }
    }
}

// --- the load-calculator list -------------------------------------------------------------

void TMotorComponent::CalcLoadCalc(TAbstractComponent& root, const TPanelList* controls)
{
    auto* source = DataSource();
    if (!source)
        return;
    source->ClearSystemResult();
    FCount = 0;
    const std::string motorNr = FMotorNr->GetText();
    std::string old, motorName;
    // An empty motor number, or one the catalog does not find, leaves the result list cleared and
    // empty.
    if (motorNr.empty() || !source->FindMotor(motorNr, old, motorName))
        return;

    WithSystemResultBatch(*source, [&] { ListLoadCalc(root, controls, motorNr, motorName); });
}

void TMotorComponent::ListLoadCalc(TAbstractComponent& root, const TPanelList* controls, const std::string& motorNr,
                                   const std::string& motorName)
{
    auto* source = DataSource();
    SystemResultInput row;
    row.MotorItemNr = motorNr;
    row.MotorName = motorName;
    if (DirectDriveWanted(root, controls)) {
        // The gear item "NULL" marks the direct-drive row.
        row.GearItemNr = "NULL";
        row.SetAvailability = true;
        source->AppendSystemResult(row);
    }

    std::set<std::string> listed;
    std::string combiGear, combiMotor = motorNr;
    // Walks the combinations from the motor's first one while the motor item still matches, adding
    // one available row per gearhead whose gear result can be read.
    for (bool found = source->FindCombi(combiGear, combiMotor); found && combiMotor == motorNr;
         found = source->NextCombiInGroup(combiGear, combiMotor)) {
        Services().ProcessEvents();
        GearRecord gear;
        if (source->FindGearResult(combiGear) && source->ReadGearResult(gear)) {
            row.GearItemNr = gear.ItemNr;
            row.GearName = gear.Name;
            row.SetAvailability = true;
            source->AppendSystemResult(row);
            listed.insert(gear.ItemNr);
        }
        Services().ProgressStep();
    }

    // With the building-set box checked, only the combination gearheads are listed. Otherwise
    // every other gearhead from the gear results follows once as unavailable, keeping the same
    // motor fields in the reused row.
    if (FcbxBuildingSet->Value())
        return;
    std::string gearItem, gearName;
    for (bool more = source->FirstGearResult(gearItem, gearName); more;
         more = source->NextGearResult(gearItem, gearName)) {
        if (listed.count(gearItem))
            continue;
        row.GearItemNr = gearItem;
        row.GearName = gearName;
        row.SetAvailability = false;
        source->AppendSystemResult(row);
        Services().ProgressStep();
    }
}

}  // namespace kdv
