#include "engine/TypDataSelect.h"

#include "engine/TypResultSupport.h"
#include "model/Checked.h"

namespace kdv {

void TSelectDataComponent::CreateApplicationFields()
{
    FUmot = AddNumber("Umot", FRowUmax);
    AddField<TNumberField>(SpeedId());
    AddField<TNumberField>(TorqueId());
    AddField<TNumberField>("IAUa");
    AddNumber("Imax", FRowImax);
    AddText("idUsageRate", FRowUsage);
    AddText("idDiameter", FRowDiameter);
    AddText("idLength", FRowLength);
    Append(FTambTU);
    AddField<TNumberField>("Tw");
    AddField<TNumberField>("Tg");
}

void TSelectDataComponent::CreateLoadFields()
{
    using namespace result_support;
    if (FRotary) {
        TKDVComponent* load = ComponentOf(*FRoot, "idLoadRota");
        for (const char* id : { "wLmax", "MLrms", "MLmax", "tLmax" })
            AddNumberCopy(NumberFieldOf(load, id), id);
    } else {
        TKDVComponent* load = ComponentOf(*FRoot, "idLoadTrans");
        for (const char* id : { "vLmax", "FLrms", "FLmax", "tLmax" })
            AddNumberCopy(NumberFieldOf(load, id), id);
    }
}

double TSelectDataComponent::DiagramImax() const
{
    return Number("Imax");
}

// The selection shows the drive at the row's required voltage with the motor's
// constants at the ambient temperature.
void TSelectDataComponent::ComputeApplicationValues()
{
    if (!FMotorFound)
        return;
    const double U = FUmot->Value();
    double n = CheckedDiv(U * FknT - FMotor.KM * FdndMT * FMotor.I0, FiGesDrive);
    const double MHTU = Number("MHTU");
    double M = MHTU * FiGesDrive * FetaGesDrive;
    if (FHasGear) {
        n = CheckedDiv(n, GearRatio());
        M = GearRatio() * M * GearEfficiency();
    }
    static_cast<TNumberField*>(FieldByName(SpeedId()))->SetValue(n);
    static_cast<TNumberField*>(FieldByName(TorqueId()))->SetValue(M);
    static_cast<TNumberField*>(FieldByName("IAUa"))->SetValue(CheckedDiv(MHTU, FkMT));

    // Steady winding temperature at the RMS current; the copper's resistance rises
    // with the temperature, so the heating runs away where the denominator reaches
    // zero: then no steady temperature exists and none is shown.
    const double Tamb = FTambTU->Value();
    const double I = CheckedDiv(FRowMLrms, FkMT) + FMotor.I0;
    const double Rth = FMotor.RTH1 + FMotor.RTH2;
    const double denominator = 1 - I * I * Rth * 0.00392 * FMotor.R;
    if (denominator <= 0)
        return;
    const double Tw = CheckedDiv(I * I * Rth * FMotor.R, denominator) + Tamb;
    static_cast<TNumberField*>(FieldByName("Tw"))->SetValue(Tw);
    static_cast<TNumberField*>(FieldByName("Tg"))->SetValue(CheckedDiv(FMotor.RTH2, Rth) * (Tw - Tamb) + Tamb);
}

} // namespace kdv
