/*
 * Fills the controller result list in a selection run. It filters the catalog controllers by
 * wanted control mode, by the need to run without a sensor, and by the supply's voltage range. The
 * load-calculator and compare modes both repeat the selection.
 */
#include "input/TypSVX.h"

#include "app/AppServices.h"
#include "catalog/AppDataSource.h"
#include "input/CriteriaSupport.h"
#include "model/Archive.h"

namespace kdv {

TSVXComponent::TSVXComponent() : TKDVComponent("idSVX")
{
    MakeFields(false);
}

TSVXComponent::TSVXComponent(TArchive& archive) : TKDVComponent(archive)
{
    MakeFields(true);
}

void TSVXComponent::MakeFields(bool reading)
{
    for (const char* id : {"cbxPos", "cbxn", "cbxM", "cbx1Q", "cbx4Q"})
        MakeField<TBoolField>(id, reading);
}

bool TSVXComponent::Flag(const char* id) const
{
    auto* f = dynamic_cast<TBoolField*>(FieldByName(id));
    return f && f->Value();
}

bool TSVXComponent::MatchesControlMode(const ControlRecord& c) const
{
    // A controller passes when at least one of its modes is ticked, so with no box ticked no
    // controller passes.
    return (c.RegTorque && Flag("cbxM")) || (c.RegPos && Flag("cbxPos")) || (c.RegSpeed && Flag("cbxn"));
}

void TSVXComponent::CalcSelection(TAbstractComponent& root, const TPanelList* controls)
{
    auto* source = DataSource();
    if (!source)
        return;
    // The list is cleared before the panel check, so an inactive controller panel leaves an empty
    // list.
    source->ClearControlResult();
    if (!controls || !controls->IsActive("PnlSVX"))
        return;
    WaitCursor wait;
    const double vmax = NumberOf(root, "idSupply", "Vpsmax");
    const double vmin = NumberOf(root, "idSupply", "Vpsmin");
    // A controller has to run without a sensor exactly when the sensor panel is inactive.
    const bool sensorless = !controls->IsActive("PnlSensor");
    std::string item;
    for (bool more = source->FirstControl(item); more; more = source->NextControl(item)) {
        ControlRecord c;
        bool ok = source->ReadControl(c);
        ok = ok && MatchesControlMode(c);
        if (ok && sensorless)
            ok = c.SensorLess;
        // The ranges overlap with inclusive ends. For example, supply 12..24 V and controller
        // 24..48 V pass, since 48 >= 12 and 24 <= 24.
        if (ok && c.VCCMax >= vmin && c.VCCMin <= vmax)
            source->AppendControlResult(c.ItemNr, c.AddData);
    }
}

void TSVXComponent::CalcLoadCalc(TAbstractComponent& root, const TPanelList* controls)
{
    CalcSelection(root, controls);
}

void TSVXComponent::CalcCompare(TAbstractComponent& root, const TPanelList* controls)
{
    CalcLoadCalc(root, controls);
}

}  // namespace kdv
