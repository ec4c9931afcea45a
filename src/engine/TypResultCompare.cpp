/*
 * Builds the comparison-mode result component, either fresh or read from an archive; both paths
 * create its three range filters and then put the letters on the limit switches.
 */
#include "engine/TypResultCompare.h"

namespace kdv {

TResultCompareComponent::TResultCompareComponent()
{
    CreateFilters();
    SetLimitLetters();
}

TResultCompareComponent::TResultCompareComponent(TArchive& archive)
    : TResultComponent(archive)
{
    CreateFilters();
    SetLimitLetters();
}

void TResultCompareComponent::CreateFilters()
{
    // Everything is emptied first, so a second call replaces the filters instead of adding a
    // second set, and no expression over the old filters stays remembered.
    FFilters.clear();
    FFormats.clear();
    FFilterText.clear();
    AddFilter("Rate", 100, "idQualityRateTitle", "QualityRate", "%1.0f");
    AddFilter("Length", 100, "idLengthTitle", "Length", "%1.1f");
    AddFilter("Diameter", 100, "idDiameterTitle", "Diameter", "%1.1f");
}

} // namespace kdv
