/*
 * Creates the supply's five number fields and, before each evaluation run, makes sure the peak
 * current is not below the continuous one; CheckEntries reports the first of four fields that is
 * not positive.
 */
#include "input/TypSupply.h"

namespace kdv {

TSupplyComponent::TSupplyComponent() : TKDVComponent("idSupply")
{
    CreateFields(false);
}

TSupplyComponent::TSupplyComponent(TArchive& archive) : TKDVComponent(archive)
{
    CreateFields(true);
}

void TSupplyComponent::CreateFields(bool reading)
{
    // These identifiers follow the order of Position, so posVpsmax belongs to "Vpsmax", posIpscont
    // to "Ipscont", and so on.
    for (const char* id : {"Vpsmax", "Ipscont", "Ipsmax", "tpsmax", "Vpsmin"}) {
        auto fresh = std::make_unique<TNumberField>(id);
        // A component built from an archive hands each fresh field to ReplaceField; a new one
        // appends it with AddField.
        if (reading)
            ReplaceField(std::move(fresh));
        else
            AddField(std::move(fresh));
    }
}

void TSupplyComponent::RaisePeakCurrent(const TPanelList* controls)
{
    if (!controls || !controls->IsActive("PnlSupply"))
        return;
    auto* peak = dynamic_cast<TNumberField*>(FieldByName("Ipsmax"));
    const auto* continuous = dynamic_cast<const TNumberField*>(FieldByName("Ipscont"));
    // Missing fields are skipped. Example: Ipscont 12 with Ipsmax 8 sets Ipsmax to 12, while an
    // Ipsmax of 15 stays.
    if (peak && continuous && peak->Value() < continuous->Value())
        peak->SetValue(continuous->Value());
}

void TSupplyComponent::CalcSelection(TAbstractComponent&, const TPanelList* controls)
{
    RaisePeakCurrent(controls);
}

void TSupplyComponent::CalcLoadCalc(TAbstractComponent&, const TPanelList* controls)
{
    RaisePeakCurrent(controls);
}

void TSupplyComponent::CalcCompare(TAbstractComponent&, const TPanelList* controls)
{
    RaisePeakCurrent(controls);
}

std::optional<TEntryProblem> TSupplyComponent::CheckEntries() const
{
    return FirstNotPositive({posVpsmax, posIpscont, posIpsmax, postpsmax});
}

}  // namespace kdv
