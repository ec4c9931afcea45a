#pragma once
// The data sheet of the selection mode: the row's required voltage and peak
// current, what the drive offers at the load at that voltage (from the motor at
// operating conditions), the usage rate, size, and the steady winding and housing
// temperatures at the row's RMS torque.
#include "engine/TypData.h"

namespace kdv {

/// @brief The data sheet of a selection result.
class TSelectDataComponent final : public TDataComponent {
public:
    TSelectDataComponent() = default;
    const char* ClassName() const override { return "TSelectDataComponent"; }

protected:
    void CreateApplicationFields() override;
    void CreateLoadFields() override;
    void ComputeApplicationValues() override;
    TNumberField* VoltageField() const override { return FUmot; }
    double DiagramImax() const override;

private:
    TNumberField* FUmot = nullptr;
};

} // namespace kdv
