#pragma once
// Motor criteria ("idMotor"): the ambient temperature, the acceptable motor
// families, brushes and commutation, the motor chosen for the load calculator, and
// the captions of the motor choice grid - and the motor evaluation that works on
// them: the selection run and the load-calculator list.
//
// The six motor-side arrays ("arrDt" ... "arrMLmax") are the load profile seen by
// the motor during an evaluation: they are not in the field list and are not stored.
//
// How one candidate (a catalog motor, alone or behind one gearhead of efficiency
// eta, inertia JG and reduction i) is judged, in this order; the first failed test
// rejects it:
//   1. the record is valid at the ambient temperature and the supply voltage, and
//      its family and commutation are acceptable;
//   2. the peak speed, by magnitude and times i, stays within the motor's highest
//      speed, and the supply's continuous current exceeds the no-load current
//      (checked before any profile is built);
//   3. the requirement is carried to the motor shaft: per phase the speed change
//      and speed times i, the inertia J/i²/eta + JR + JG, the constant torque
//      Mc/i/eta, and the torque J*Dw/Dt + Mc (the efficiency divides in braking
//      phases too); from these the RMS torque, the peak torque and its duration,
//      and the peak speed;
//   4. the supply's continuous current carries the RMS torque;
//   5. the motor's continuous torque: the catalog value for "DC", the thermal arc
//      (below) at the peak speed for "EC"; any other kind is rejected;
//   6. that torque, derated from 25 °C to the ambient temperature and less the
//      friction torque kM*I0, exceeds the RMS torque;
//   7. per phase: the current (a phase longer than the supply's peak time against
//      its continuous current, else against its peak current), the voltage
//      ((|M| + kM*I0)*dndM + |w| per volt against kn), and the thermal overload
//      K = sqrt(RTH1/(RTH1+RTH2))*|M|/Mc: for K > 1 the phase may last at most
//      TAUTH1*log10(K²/(K²-1)) (base 10), K <= 1 passes;
//   8. accepted: usage rate Mrms/Mav, peak current Mmax/kM + I0, and the highest
//      voltage seen in step 7.
// With the sensor step active, an accepted motor must also carry a sensor that is
// among the sensor candidates; a motor without any sensor combination passes only
// when the user accepts motors without sensor.
//
// EC continuous torque: a circular arc in the plane (torque, speed scaled by
// s = (Mcont + Mzero)/nmax) through (Mcont + Mzero, 0), (Mcont, nref*s) and
// (Mcont - Mmax, nmax*s); the limit at a speed n is the point of the arc at n*s.
// For the usual limit, falling ever faster towards nmax, that is the half of the
// circle on the side of larger torque; for points that bend the other way it is
// the other half, so the limit always runs through its three points.
//
// Every division, root and logarithm goes through the checked helpers: a zero
// divisor (for example phases of no total duration) ends the whole run with
// CalcError, which the document reports as a failed run.
//
// Speed: the catalog tables do not change while runs repeat, so the runs read what
// they need through the data source's run operations (MotorRows, MotorAt,
// CombiRowsOfGear, ...): row positions in place of key searches, each motor record
// derated once for a temperature and voltage and kept for later runs, and the result
// rows written in one batch at the end of the run. Within a run each motor's sensor
// gate is decided once. Candidates, their order and every figure are those of the
// walks through the tables that these operations stand for.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "catalog/CatalogRecords.h"
#include "model/TypComponent.h"

namespace kdv {

class TAppDataSource;
class TArchive;

/// The sensor gate on the catalog's combination tables: true at the first sensor of
/// the motor's sensor-brake combinations that is a sensor candidate; a motor without
/// any combination passes exactly when `noSensorAllowed`.
bool MotorHasAcceptedSensor(TAppDataSource& source, const std::string& motorItemNr, bool noSensorAllowed);

/// The sensor gate of one run (as MotorHasAcceptedSensor): each motor's answer and
/// each sensor's candidacy are looked up once.
class TSensorGate {
public:
    /// Starts a run: forgets every answer.
    void Reset(bool noSensorAllowed);
    bool Passes(TAppDataSource& source, const std::string& motorItemNr);

private:
    bool FNoSensorAllowed = false;
    std::unordered_map<std::string, bool> FMotors, FSensors;
};

/// @brief Motor criteria and the evaluation of catalog motors against the application.
class TMotorComponent : public TKDVComponent {
public:
    TMotorComponent();
    explicit TMotorComponent(TArchive& archive);
    const char* ClassName() const override { return "TMotorComponent"; }

    TDoubleArray& Dt() { return *FDt; }
    TDoubleArray& Dw() { return *FDw; }
    TDoubleArray& WLmax() { return *FwLmax; }
    TDoubleArray& JL() { return *FJL; }
    TDoubleArray& MLconst() { return *FMLconst; }
    TDoubleArray& MLmax() { return *FMLmax; }

    /// The selection run: every catalog motor alone (when direct drive is wanted) and
    /// with every gearhead candidate it is combined with; accepted candidates become
    /// rows of the system result table. Nothing happens unless "PnlMotor" is active.
    void CalcSelection(TAbstractComponent& root, const TPanelList* controls) override;
    /// The load-calculator list of the motor in "idMotorNr": its gearhead candidates
    /// (and, unless "cbxBuildingSet", every other candidate), all with zero figures.
    void CalcLoadCalc(TAbstractComponent& root, const TPanelList* controls) override;

    /// Reads what a run needs of the document: the drive arrays and their peak
    /// speed, the supply limits, the ambient temperature, the sensor step and
    /// "cbxNoSensor". CalcSelection calls it; tests call it before EvaluateMotor.
    void ReadRequirement(TAbstractComponent& root, const TPanelList* controls);

    /// Family and commutation test of a motor record against the check boxes.
    bool MatchesMotorFilter(const MotorData& motor) const;
    /// Carries the requirement to the motor shaft (efficiency eta, added inertia
    /// Jadd = JR + JG, reduction i) and computes Mrms, Mmax, Tpeak and Wmax.
    void BuildMotorProfile(double eta, double Jadd, double i);
    /// Continuous torque of an EC motor at speed n (rad/s), from its thermal arc.
    static double ECContTorqueAtSpeed(const MotorData& motor, double n);
    /// Evaluates the current row of the motor table (read at the ambient temperature
    /// and Vps) with a gearhead (eta, JG, i; 1, 0, 1 without) against the supply
    /// limits tps, Ipk, Ic, Vps. True when accepted; the figures are then set.
    bool EvaluateMotor(double eta, double JG, double i, double tps, double Ipk, double Ic, double Vps);
    /// The same for a record already read (and valid) at the ambient temperature and Vps.
    bool EvaluateMotor(const MotorData& motor, double eta, double JG, double i, double tps, double Ipk, double Ic,
                       double Vps);
    /// The sensor gate of an accepted motor (see the top of this file).
    bool HasAcceptedSensor(const std::string& motorItemNr);

    double UsageRate() const { return FUsageRate; }
    double Imax() const { return FImax; }
    double Umax() const { return FUmax; }
    double Mrms() const { return FMrms; }
    double Mmax() const { return FMmax; }
    double Tpeak() const { return FTpeak; }
    double Wmax() const { return FWmax; }
    /// Candidates looked at in the last run.
    int Count() const { return FCount; }

private:
    void MakeFields(bool reading);
    void EvaluateDirect();
    void EvaluateWithGears();
    void ListLoadCalc(TAbstractComponent& root, const TPanelList* controls, const std::string& motorNr,
                      const std::string& motorName);
    bool Evaluate(const MotorAtConditions& motor, double eta, double JG, double i);
    bool SensorGate(const std::string& motorItemNr);
    void AppendCandidate(const MotorData& motor, const std::string& gearItemNr, const std::string& gearName);
    bool Flag(const TBoolField* field) const { return field && field->Value(); }

    std::unique_ptr<TDoubleArray> FDt, FDw, FwLmax, FJL, FMLconst, FMLmax;

    TNumberField* FTamb = nullptr;
    TBoolField *FcbxTX = nullptr, *FcbxQline = nullptr, *FcbxTXline = nullptr, *FcbxZOK = nullptr;
    TBoolField *FcbxEC = nullptr, *FcbxECline = nullptr, *FcbxECflach = nullptr, *FcbxECheavyline = nullptr;
    TBoolField *FcbxGB = nullptr, *FcbxEB = nullptr, *FcbxNoSens = nullptr, *FcbxHallSens = nullptr;
    TBoolField* FcbxSinus = nullptr;
    TTextField* FMotorNr = nullptr;
    TBoolField* FcbxBuildingSet = nullptr;

    // The requirement of the run at the drive shaft (read once per run).
    std::vector<double> FReqDt, FReqDw, FReqwLmax, FReqJL, FReqMLconst;
    double FWLpeak = 0;
    double FVps = 0, FIc = 0, FIpk = 0, Ftps = 0;
    double FTambient = 25;
    bool FSensorStep = false;
    bool FNoSensorAllowed = false;

    // Figures of the last evaluation.
    double FMrms = 0, FMmax = 0, FTpeak = 0, FWmax = 0;
    double FUsageRate = 0, FImax = 0, FUmax = 0;
    int FCount = 0;

    // Per-run memory (see the top of this file).
    TSensorGate FGate;
    SystemResultInput FRow;  // the row being written, kept so its texts keep their room
};

}  // namespace kdv
