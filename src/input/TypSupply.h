#pragma once
// The power supply "idSupply": what the supply can deliver. The engine checks
// every candidate against it, and the controller criteria filter by its voltage
// range.
#include "model/TypComponent.h"

namespace kdv {

class TArchive;

/// @brief Voltage and current limits of the power supply.
class TSupplyComponent : public TKDVComponent {
public:
    /// Field positions (the supply dialog's lines).
    enum Position { posVpsmax = 0, posIpscont = 1, posIpsmax = 2, postpsmax = 3, posVpsmin = 4 };

    TSupplyComponent();
    explicit TSupplyComponent(TArchive& archive);
    const char* ClassName() const override { return "TSupplyComponent"; }

    /// With an active supply panel, a peak current below the continuous current is
    /// raised to it: a supply always delivers its continuous current as a peak too.
    void CalcSelection(TAbstractComponent& root, const TPanelList* controls) override;
    void CalcLoadCalc(TAbstractComponent& root, const TPanelList* controls) override;
    void CalcCompare(TAbstractComponent& root, const TPanelList* controls) override;

    /// Maximum voltage, continuous current, peak current and its duration must be
    /// positive (the minimum voltage may be 0).
    std::optional<TEntryProblem> CheckEntries() const override;

private:
    void CreateFields(bool reading);
    void RaisePeakCurrent(const TPanelList* controls);
};

}  // namespace kdv
