#include "engine/AllClasses.h"

#include "engine/TypMotorCmp.h"
#include "engine/TypResultCompare.h"
#include "engine/TypResultLoadCalc.h"
#include "engine/TypResultSelect.h"
#include "input/InputClasses.h"
#include "input/TypDrive.h"
#include "input/TypLoad.h"
#include "model/KDVDocu.h"
#include "model/TypMain.h"

namespace kdv {

namespace {

// The document hands its lists to the drive and the loads; the model layer cannot
// see those classes, so the link is installed from here.
void LinkDocumentList(TAbstractComponent& owner, const std::string& listName, TKDVContainer* list)
{
    if (auto* drive = dynamic_cast<TDriveComponent*>(&owner); drive && listName == "idDriveList")
        drive->SetDriveList(list);
    else if (auto* load = dynamic_cast<TLoadComponent*>(&owner); load && listName != "idDriveList")
        load->SetMotionList(list);
}

bool DriveIsRotary(TAbstractComponent& drive)
{
    const auto* component = dynamic_cast<const TDriveComponent*>(&drive);
    return !component || component->IsRotaryLoad();
}

} // namespace

void RegisterAllComponentClasses()
{
    RegisterInputClasses();
    RegisterEngineComparisonClasses();
    RegisterComponentClass<TMainComponent>("TMainComponent");
    RegisterComponentClass<TResultSelectComponent>("TResultSelectComponent");
    RegisterComponentClass<TResultLoadCalcComponent>("TResultLoadCalcComponent");
    RegisterComponentClass<TResultCompareComponent>("TResultCompareComponent");
    SetDocumentLinks({ LinkDocumentList, DriveIsRotary });
}

}  // namespace kdv
