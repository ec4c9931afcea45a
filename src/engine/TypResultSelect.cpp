/*
 * Builds the selection mode's result component with five range filters, created alike for a new
 * component and for one read from an archive.
 */
#include "engine/TypResultSelect.h"

namespace kdv {

TResultSelectComponent::TResultSelectComponent()
{
    CreateFilters();
    SetLimitLetters();
}

TResultSelectComponent::TResultSelectComponent(TArchive& archive)
    : TResultComponent(archive)
{
    CreateFilters();
    SetLimitLetters();
}

void TResultSelectComponent::CreateFilters()
{
    // The lists are cleared before adding, so calling this again leaves exactly these five
    // filters.
    FFilters.clear();
    FFormats.clear();
    FFilterText.clear();
    AddFilter("Rate", 100, "idUsageRateTitle", "UsageRate", "%1.0f");
    AddFilter("Umax", 100, "idUmaxTitle", "Umax", "%1.1f");
    // Current gets three decimals, the other columns none or one.
    AddFilter("Imax", 100, "idImaxTitle", "Imax", "%1.3f");
    AddFilter("Length", 100, "idLengthTitle", "Length", "%1.1f");
    AddFilter("Diameter", 100, "idDiameterTitle", "Diameter", "%1.1f");
}

} // namespace kdv
