/*
 * Registers each input class under a name so that project files can create them.
 * RegisterInputClasses runs the criteria registration first, then the group registrations for
 * motions, loads, drives, shapes, supply and readings.
 */
#include "input/InputClasses.h"

#include "input/TypDrive.h"
#include "input/TypGear.h"
#include "input/TypLoad.h"
#include "input/TypMotion.h"
#include "input/TypMotor.h"
#include "input/TypReading.h"
#include "input/TypSVX.h"
#include "input/TypSensor.h"
#include "input/TypShape.h"
#include "model/TypComposite.h"

namespace kdv {

void RegisterCriteriaClasses()
{
    // Each class is registered under a string equal to its type name.
    RegisterComponentClass<TGearComponent>("TGearComponent");
    RegisterComponentClass<TMotorComponent>("TMotorComponent");
    RegisterComponentClass<TSensorComponent>("TSensorComponent");
    RegisterComponentClass<TBrakeComponent>("TBrakeComponent");
    RegisterComponentClass<TSVXComponent>("TSVXComponent");
}

void RegisterInputClasses()
{
    RegisterCriteriaClasses();
    RegisterMotionClasses();
    RegisterLoadClasses();
    RegisterDriveClasses();
    RegisterShapeClasses();
    RegisterSupplyAndReadingClasses();
}

}  // namespace kdv
