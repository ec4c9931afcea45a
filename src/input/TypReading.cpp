/*
 * Builds the fields of the two reading points and registers three reading constructors. Each
 * field-building method takes a flag: the archive constructors pass true, so every field goes
 * through ReplaceField; the plain constructors pass false, so it goes through AddField. The
 * electrical point only holds its four values. The rotary mechanical point refreshes its four
 * values from "idDrive" in every selection run.
 */
#include "input/TypReading.h"

#include "input/TypSupply.h"
#include "model/TypComposite.h"

namespace kdv {

namespace {

// Both the field list and the copy in CalcSelection use this one array, so every own field has a
// partner of the same identifier on the drive.
constexpr const char* kMechIds[] = {"wLmax", "MLrms", "MLmax", "tLmax"};

}  // namespace

// ---------------------------------------------------------------- TElecReadingComponent

TElecReadingComponent::TElecReadingComponent() : TReadingComponent("idElReading")
{
    CreateFields(false);
}

TElecReadingComponent::TElecReadingComponent(TArchive& archive) : TReadingComponent(archive)
{
    CreateFields(true);
}

void TElecReadingComponent::CreateFields(bool reading)
{
    for (const char* id : {"Vccmax", "Icccont", "Iccmax", "tccmax"}) {
        auto fresh = std::make_unique<TNumberField>(id);
        if (reading)
            ReplaceField(std::move(fresh));
        else
            AddField(std::move(fresh));
    }
}

// ---------------------------------------------------------------- TMechRotaReadComponent

TMechRotaReadComponent::TMechRotaReadComponent()
{
    CreateFields(false);
}

TMechRotaReadComponent::TMechRotaReadComponent(TArchive& archive) : TMechReadingComponent(archive)
{
    CreateFields(true);
}

void TMechRotaReadComponent::CreateFields(bool reading)
{
    for (const char* id : kMechIds) {
        auto fresh = std::make_unique<TNumberField>(id);
        if (reading)
            ReplaceField(std::move(fresh));
        else
            AddField(std::move(fresh));
    }
}

void TMechRotaReadComponent::CalcSelection(TAbstractComponent& root, const TPanelList*)
{
    // Without an "idDrive" under the root nothing is copied, and the values of the previous run
    // stay.
    const auto* drive = dynamic_cast<const TKDVComponent*>(root.FindByName("idDrive"));
    if (!drive)
        return;
    for (const char* id : kMechIds) {
        const auto* theirs = dynamic_cast<const TNumberField*>(drive->FieldByName(id));
        auto* own = dynamic_cast<TNumberField*>(FieldByName(id));
        // A value that is missing, or is not a number field, on either side is skipped; the other
        // values are still copied.
        if (theirs && own)
            own->SetValue(theirs->Value());
    }
}

// ---------------------------------------------------------------- registration

void RegisterSupplyAndReadingClasses()
{
    RegisterComponentClass<TSupplyComponent>("TSupplyComponent");
    RegisterComponentClass<TElecReadingComponent>("TElecReadingComponent");
    RegisterComponentClass<TMechRotaReadComponent>("TMechRotaReadComponent");
}

}  // namespace kdv
