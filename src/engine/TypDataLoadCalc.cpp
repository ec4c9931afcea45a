#include "engine/TypDataLoadCalc.h"

#include "engine/TypResultSupport.h"
#include "model/Checked.h"

namespace kdv {

void TLoadCalcDataComponent::CreateApplicationFields()
{
    using namespace result_support;
    // The available voltage at the reading point reads the motor data; the motor
    // voltage of the sheet replaces it once the controller section is known.
    FUmotlast = AddNumber("Umotlast", NumberOf(ComponentOf(*FRoot, "idElReading"), "Vccmax"));
    AddField<TNumberField>(SpeedId());
    AddField<TNumberField>(TorqueId());
    AddField<TNumberField>("IAUa");
    AddText("idDiameter", FRowDiameter);
    AddText("idLength", FRowLength);
    Append(FTambTU);
}

// No-load speed, stall torque and starting current at the available voltage,
// scaled from the nominal voltage.
void TLoadCalcDataComponent::ComputeApplicationValues()
{
    TDataComponent::ComputeApplicationValues();
    if (!FMotorFound)
        return;
    const double U = FUmotlast->Value();
    double n = CheckedDiv(CheckedDiv(U * FMotor.N0, FMotor.UN), FiGesDrive);
    double M = CheckedDiv(U * FMotor.MH, FMotor.UN) * FiGesDrive * FetaGesDrive;
    if (FHasGear) {
        n = CheckedDiv(n, GearRatio());
        M = GearRatio() * M * GearEfficiency();
    }
    static_cast<TNumberField*>(FieldByName(SpeedId()))->SetValue(n);
    static_cast<TNumberField*>(FieldByName(TorqueId()))->SetValue(M);
    static_cast<TNumberField*>(FieldByName("IAUa"))->SetValue(CheckedDiv(U, FMotor.R));
}

} // namespace kdv
