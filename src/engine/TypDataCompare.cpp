/*
 * Fills the comparison sheet from the load-calculator sheet. The load section shows the foreign
 * drive's texts and values copied from "idMotorCompare". Its derived RdndM, Rkn and RMcont are
 * kept as numbers for the diagram, where DrawLimitLines adds the foreign motor's lines after the
 * inherited ones.
 */
#include "engine/TypDataCompare.h"

#include "engine/TypResultSupport.h"
#include "graph/TypGraphBasis.h"
#include "model/Checked.h"

namespace kdv {

TCompareDataComponent::TCompareDataComponent()
{
    FOpPointsSwitch = "cbxLimitRefMotor";
}

void TCompareDataComponent::CreateDiagramSwitches()
{
    TDataComponent::CreateDiagramSwitches();
    // The inherited "cbxLimitOpPoints" is never appended; this switch takes its place.
    Keep(std::make_unique<TBoolField>("cbxLimitRefMotor"));
}

void TCompareDataComponent::CreateLoadFields()
{
    using namespace result_support;
    TKDVComponent* foreign = ComponentOf(*FRoot, "idMotorCompare");
    auto text = [&](const char* id) {
        // Without a comparison component the texts stay empty.
        const TBasicField* field = foreign ? foreign->FieldByName(id) : nullptr;
        AddText(id, field ? field->GetText() : std::string());
    };
    text("idMotorDes");
    for (const char* id : { "Unenn", "n0", "dndM", "Mcont", "MH", "IA", "kM" })
        AddNumberCopy(NumberFieldOf(foreign, id), id);
    text("idGearDes");
    for (const char* id : { "iGear", "etaGear", "McontGear", "ratioTol" })
        AddNumberCopy(NumberFieldOf(foreign, id), id);
    FRdndM = NumberOf(foreign, "RdndM");
    FRkn = NumberOf(foreign, "Rkn");
    FRMcont = NumberOf(foreign, "RMcont");
}

void TCompareDataComponent::DrawLimitLines()
{
    TDataComponent::DrawLimitLines();
    // Nothing is added without a graph or while the switch is off.
    if (!FGraph || !SwitchOn("cbxLimitRefMotor"))
        return;
    const double i = GearRatio();
    const double eta = GearEfficiency();
    const double U = VoltageField() ? VoltageField()->Value() : 0.0;
    // Example: i = 10, eta = 0.8 and RdndM = 0.5 pass a gradient of 10·10·0.5·0.8 = 40, and Rkn =
    // 4 passes 40.
    FGraph->DrawSpeedTorqueLine("", 2, U, i * (i * FRdndM) * eta, i * FRkn);
    FGraph->DrawTorqueLine("", 2, kForeignMotorColor, CheckedDiv(CheckedDiv(FRMcont, i), eta));
}

} // namespace kdv
