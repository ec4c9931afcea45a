/*
 * Gives the linear load its identifiers and a selection step that does not compute while the drive
 * chain is rotary.
 */
#include "input/TypLoadTrans.h"

#include "input/TypDrive.h"

namespace kdv {

const TLoadIds& LinearLoadIds()
{
    static const TLoadIds ids { "idLoadTrans", "vLmax", "FLrms", "FLmax",
        { "arrDt", "arrDv", "arrvLmax", "arrmL", "arrFLconst", "arrFLmax" } };
    return ids;
}

TLoadTransComponent::TLoadTransComponent()
    : TLoadComponent(LinearLoadIds())
{
}

TLoadTransComponent::TLoadTransComponent(TArchive& archive)
    : TLoadComponent(LinearLoadIds(), archive)
{
}

bool TLoadTransComponent::CalcSelectionStep(TAbstractComponent& root, const TPanelList* controls)
{
    if (!LoadPanelTakesPart(controls))
        return false;
    // A missing drive, or one that is not rotary, falls through to CalcLoad; a rotary drive gives
    // true with the arrays and summary fields left as they are.
    const auto* drive = dynamic_cast<const TDriveComponent*>(root.FindByName("idDrive"));
    if (drive && drive->IsRotaryLoad())
        return true;
    return CalcLoad();
}

} // namespace kdv
