/*
 * Filters the gearhead catalog by the user's material and kind flags and, during selection, also
 * against the drive-shaft summary read from "idDrive". CalcSelection needs the "PnlGear" panel and
 * a data source. It clears the previous gear result and refills it only while the panel is active.
 * Each row must match the flags and pass speed, continuous-torque and peak checks once the
 * allowances are applied. CalcLoadCalc, and CalcCompare through it, apply only the flag filter.
 * Results go into the data source's gear result list.
 */
#include "input/TypGear.h"

#include <cmath>

#include "app/AppServices.h"
#include "catalog/AppDataSource.h"
#include "input/CriteriaSupport.h"
#include "model/Archive.h"

namespace kdv {

TGearComponent::TGearComponent() : TKDVComponent("idGear")
{
    MakeFields(false);
}

TGearComponent::TGearComponent(TArchive& archive) : TKDVComponent(archive)
{
    // Files up to "V1.0" lack "cbxMiscGear": it keeps its initial value and takes
    // its place before "cbxMetGear" like every field a file lacks.
    MakeFields(true);
}

void TGearComponent::MakeFields(bool reading)
{
    for (const char* id : {"cbxNoGear", "cbxSGear", "cbxPGear", "cbxMiscGear", "cbxMetGear", "cbxPlaGear", "cbxCerGear"})
        MakeField<TBoolField>(id, reading);
    for (const char* id : {"ratioNGear", "ratioMGear", "ratioTGear"})
        MakeField<TNumberField>(id, reading);
}

bool TGearComponent::Flag(const char* id) const
{
    // An absent or non-boolean field reads as false; Number likewise reads an absent field as 0.
    auto* f = dynamic_cast<TBoolField*>(FieldByName(id));
    return f && f->Value();
}

double TGearComponent::Number(const char* id) const
{
    auto* f = dynamic_cast<TNumberField*>(FieldByName(id));
    return f ? f->Value() : 0.0;
}

bool TGearComponent::MatchesGearKind(const GearRecord& g) const
{
    // A row needs at least one checked material and one checked kind. "cbxMiscGear" admits rows
    // that are neither spur nor planetary, and "cbxNoGear" is not read here.
    const bool material = (Flag("cbxMetGear") && g.Metal) || (Flag("cbxPlaGear") && g.Plastic)
        || (Flag("cbxCerGear") && g.Ceramic);
    const bool kind = (Flag("cbxSGear") && g.Spur) || (Flag("cbxPGear") && g.Planet)
        || (Flag("cbxMiscGear") && !g.Spur && !g.Planet);
    return material && kind;
}

void TGearComponent::CalcSelection(TAbstractComponent& root, const TPanelList* controls)
{
    auto* source = DataSource();
    // Without the panel in the list, the previous result is kept. An inactive panel clears the
    // result and then returns.
    if (!controls || !controls->Contains("PnlGear") || !source)
        return;
    source->ClearGearResult();
    if (!controls->IsActive("PnlGear"))
        return;
    WaitCursor wait;

    // Magnitudes are used, so the sign from the drive summary does not matter; tpk is taken as it
    // is.
    const double W = std::abs(NumberOf(root, "idDrive", "wLmax"));
    const double Mrms = std::abs(NumberOf(root, "idDrive", "MLrms"));
    const double Mpk = std::abs(NumberOf(root, "idDrive", "MLmax"));
    const double tpk = NumberOf(root, "idDrive", "tLmax");
    // Allowances are fractions added to 1. Example: ratioNGear = 0.1 scales the catalog input
    // speed by 1.1.
    const double shortPeak = Number("ratioTGear") + 1.0;
    const double speedAllowance = Number("ratioNGear") + 1.0;
    const double torqueAllowance = Number("ratioMGear") + 1.0;

    std::string item;
    for (bool more = source->FirstGear(item); more; more = source->NextGear(item)) {
        GearRecord g;
        if (!source->ReadGear(g) || !MatchesGearKind(g))
            continue;
        const double nin = speedAllowance * g.RecInputSpeed;
        const double Mc = torqueAllowance * g.MaxContTorque;
        const double Mi = torqueAllowance * g.MaxIntTorque;
        // A catalog row without a reduction cannot say what speed it reaches, and one
        // without an efficiency passes no torque (the motor's load would divide by
        // it): such a damaged row is left out rather than ending the whole run.
        if (g.Reduction <= 0 || !(g.MaxEfficiency > 0))
            continue;
        // The speed check compares the output speed with the required one. Example: nin = 3300 and
        // Reduction = 10 give 330, which must reach W.
        const bool speedOk = nin / g.Reduction >= W;
        // A peak lasting longer than shortPeak must be covered by the continuous torque. Example:
        // ratioTGear = 0 gives a shortPeak of 1, so tpk = 2 is checked against Mc.
        const bool peakOk = tpk > shortPeak ? Mc >= Mpk : Mi >= Mpk;
        if (Mc >= Mrms && peakOk && speedOk) {
            // The stored row carries the allowance-scaled ratings rather than the catalog values.
            g.MaxContTorque = Mc;
            g.MaxIntTorque = Mi;
            g.RecInputSpeed = nin;
            source->AppendGearResult(g);
        }
    }
}

void TGearComponent::CalcLoadCalc(TAbstractComponent&, const TPanelList* controls)
{
    auto* source = DataSource();
    if (!source)
        return;
    source->ClearGearResult();
    if (!controls || !controls->IsActive("PnlGear"))
        return;
    WaitCursor wait;
    std::string item;
    for (bool more = source->FirstGear(item); more; more = source->NextGear(item)) {
        GearRecord g;
        // No ratings are checked here; only the flag filter decides.
        if (source->ReadGear(g) && MatchesGearKind(g))
            source->AppendGearResult(g);
    }
}

void TGearComponent::CalcCompare(TAbstractComponent& root, const TPanelList* controls)
{
    CalcLoadCalc(root, controls);
}

}  // namespace kdv
