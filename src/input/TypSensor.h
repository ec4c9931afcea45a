#pragma once
// Sensor criteria ("idSensor") and the sensor pre-selection.
//
// An encoder passes when both its pulse class and its variant match the choices,
// a choice of "any" matching every encoder in its group; DC tachos and resolvers
// pass on their kind alone.
#include "catalog/CatalogRecords.h"
#include "model/TypComponent.h"

namespace kdv {

class TArchive;

class TSensorComponent : public TKDVComponent {
public:
    TSensorComponent();
    explicit TSensorComponent(TArchive& archive);
    const char* ClassName() const override { return "TSensorComponent"; }

    void CalcSelection(TAbstractComponent& root, const TPanelList* controls) override;
    void CalcLoadCalc(TAbstractComponent& root, const TPanelList* controls) override;
    void CalcCompare(TAbstractComponent& root, const TPanelList* controls) override;

    bool MatchesSensor(const SensorRecord& sensor) const;

private:
    void MakeFields(bool reading);
    bool Flag(const char* id) const;
};

/// Brake criteria ("idBrake"): whether a brake is wanted. The brake panel's state
/// decides whether a brake takes part; the component only records the choice.
class TBrakeComponent : public TKDVComponent {
public:
    TBrakeComponent();
    explicit TBrakeComponent(TArchive& archive);
    const char* ClassName() const override { return "TBrakeComponent"; }
};

}  // namespace kdv
