/*
 * Fills the sensor result list in a selection run with every catalog sensor that MatchesSensor
 * accepts. The other two modes repeat the selection. The brake component only holds its one check
 * box.
 */
#include "input/TypSensor.h"

#include "app/AppServices.h"
#include "catalog/AppDataSource.h"
#include "model/Archive.h"

namespace kdv {

TSensorComponent::TSensorComponent() : TKDVComponent("idSensor")
{
    MakeFields(false);
}

TSensorComponent::TSensorComponent(TArchive& archive) : TKDVComponent(archive)
{
    MakeFields(true);
}

void TSensorComponent::MakeFields(bool reading)
{
    for (const char* id : {"cbxNoSensor", "cbxEncoder", "cbxDCTacho", "cbxResolver", "rbtImpX", "rbtImp12",
                           "rbtImp100", "rbtImp500", "rbtAllVar", "rbtLD", "rbtIC", "rbtLDandIC"})
        MakeField<TBoolField>(id, reading);
    MakeField<TTextField>("idEncAttr", reading);
}

bool TSensorComponent::Flag(const char* id) const
{
    auto* f = dynamic_cast<TBoolField*>(FieldByName(id));
    return f && f->Value();
}

bool TSensorComponent::MatchesSensor(const SensorRecord& s) const
{
    const bool E = Flag("cbxEncoder") && s.Encoder;
    // An encoder passes on its kind alone only when both "rbtImpX" and "rbtAllVar" are ticked.
    const bool type = (E && Flag("rbtImpX") && Flag("rbtAllVar")) || (Flag("cbxDCTacho") && s.DCTacho)
        || (Flag("cbxResolver") && s.Resolver);
    // The pulse classes are 1..99, 100..499 and 500 and more. An encoder with 0 pulses falls in no
    // class.
    const bool pulses = E
        && ((Flag("rbtImp12") && s.Pulses > 0 && s.Pulses < 100)
            || (Flag("rbtImp100") && s.Pulses >= 100 && s.Pulses < 500) || (Flag("rbtImp500") && s.Pulses >= 500));
    const bool variant = E
        && ((Flag("rbtLD") && s.LineDrivers) || (Flag("rbtIC") && s.Channels > 2)
            || (Flag("rbtLDandIC") && s.LineDrivers && s.Channels > 2));
    // When either "any" choice is ticked, a single match in type, pulse class or variant is
    // enough. Otherwise an encoder needs both. For example, with "rbtImp100" and "rbtLD" ticked, a
    // 256-pulse encoder with line drivers passes, while a 1000-pulse one fails.
    if (Flag("rbtImpX") || Flag("rbtAllVar"))
        return type || pulses || variant;
    return type || (pulses && variant);
}

void TSensorComponent::CalcSelection(TAbstractComponent&, const TPanelList* controls)
{
    auto* source = DataSource();
    if (!source)
        return;
    // The list is cleared before the panel check, so an inactive sensor panel leaves no sensor
    // candidates.
    source->ClearSensorResult();
    if (!controls || !controls->IsActive("PnlSensor"))
        return;
    WaitCursor wait;
    std::string item;
    for (bool more = source->FirstSensor(item); more; more = source->NextSensor(item)) {
        SensorRecord s;
        if (source->ReadSensor(s) && MatchesSensor(s))
            source->AppendSensorResult(s.ItemNr, s.DisplayName);
    }
}

void TSensorComponent::CalcLoadCalc(TAbstractComponent& root, const TPanelList* controls)
{
    CalcSelection(root, controls);
}

void TSensorComponent::CalcCompare(TAbstractComponent& root, const TPanelList* controls)
{
    CalcLoadCalc(root, controls);
}

TBrakeComponent::TBrakeComponent() : TKDVComponent("idBrake")
{
    // The brake has only "cbxUseBrk"; the archive constructor reads the same one field.
    MakeField<TBoolField>("cbxUseBrk", false);
}

TBrakeComponent::TBrakeComponent(TArchive& archive) : TKDVComponent(archive)
{
    MakeField<TBoolField>("cbxUseBrk", true);
}

}  // namespace kdv
