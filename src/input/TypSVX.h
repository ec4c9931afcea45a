#pragma once
// Controller criteria ("idSVX") and the controller pre-selection: a controller is
// a candidate when it offers one of the wanted control modes, its supply voltage
// range overlaps the supply's, and, without a sensor step in the drive train, it
// can run without a sensor.
#include "catalog/CatalogRecords.h"
#include "model/TypComponent.h"

namespace kdv {

class TArchive;

class TSVXComponent : public TKDVComponent {
public:
    TSVXComponent();
    explicit TSVXComponent(TArchive& archive);
    const char* ClassName() const override { return "TSVXComponent"; }

    void CalcSelection(TAbstractComponent& root, const TPanelList* controls) override;
    void CalcLoadCalc(TAbstractComponent& root, const TPanelList* controls) override;
    void CalcCompare(TAbstractComponent& root, const TPanelList* controls) override;

    bool MatchesControlMode(const ControlRecord& control) const;

private:
    void MakeFields(bool reading);
    bool Flag(const char* id) const;
};

}  // namespace kdv
