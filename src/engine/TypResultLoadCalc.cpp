/*
 * Builds the load calculator's result component with three range filters, set up the same way
 * whether it is built fresh or read from an archive.
 */
#include "engine/TypResultLoadCalc.h"

namespace kdv {

TResultLoadCalcComponent::TResultLoadCalcComponent()
{
    CreateFilters();
    SetLimitLetters();
}

TResultLoadCalcComponent::TResultLoadCalcComponent(TArchive& archive)
    : TResultComponent(archive)
{
    CreateFilters();
    SetLimitLetters();
}

void TResultLoadCalcComponent::CreateFilters()
{
    // All three lists are emptied first, so a repeated call starts over instead of adding the
    // filters a second time.
    FFilters.clear();
    FFormats.clear();
    FFilterText.clear();
    AddFilter("Rate", 1000, "idReductionTitle", "Reduction", "%1.0f");
    AddFilter("Length", 100, "idLengthTitle", "Length", "%1.1f");
    AddFilter("Diameter", 100, "idDiameterTitle", "Diameter", "%1.1f");
}

} // namespace kdv
