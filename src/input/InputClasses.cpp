#include "input/InputClasses.h"

#include "input/TypGear.h"
#include "input/TypMotor.h"
#include "input/TypSVX.h"
#include "input/TypSensor.h"
#include "model/TypComposite.h"

namespace kdv {

void RegisterCriteriaClasses()
{
    RegisterComponentClass<TGearComponent>("TGearComponent");
    RegisterComponentClass<TMotorComponent>("TMotorComponent");
    RegisterComponentClass<TSensorComponent>("TSensorComponent");
    RegisterComponentClass<TBrakeComponent>("TBrakeComponent");
    RegisterComponentClass<TSVXComponent>("TSVXComponent");
}

void RegisterInputClasses()
{
    RegisterCriteriaClasses();
}

}  // namespace kdv
