#pragma once
// Registers every input class for reading from project files.
namespace kdv {

/// The criteria components (gearhead, motor, sensor, brake, controller).
void RegisterCriteriaClasses();
/// Every input class: criteria, motions, loads, drives, shapes, supply, readings.
void RegisterInputClasses();

}  // namespace kdv
