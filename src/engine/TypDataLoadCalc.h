#pragma once
// The data sheet of the load calculator: what a gearhead combination of the chosen
// motor offers at the load for the available voltage, from the catalog's nominal
// values.
#include "engine/TypData.h"

namespace kdv {

/// @brief The data sheet of a load-calculator result.
class TLoadCalcDataComponent : public TDataComponent {
public:
    TLoadCalcDataComponent() = default;
    const char* ClassName() const override { return "TLoadCalcDataComponent"; }

protected:
    void CreateApplicationFields() override;
    void CreateLoadFields() override {}
    void ComputeApplicationValues() override;
    TNumberField* VoltageField() const override { return FUmotlast; }

    TNumberField* FUmotlast = nullptr;
};

} // namespace kdv
