#pragma once
// The data sheet of the comparison mode: the load calculator's application values
// and, in place of the load, the foreign drive; its diagram adds the foreign
// motor's lines, governed by the one switch that also governs the operating points.
#include "engine/TypDataLoadCalc.h"

namespace kdv {

/// @brief The data sheet of a comparison result.
class TCompareDataComponent final : public TLoadCalcDataComponent {
public:
    TCompareDataComponent();
    const char* ClassName() const override { return "TCompareDataComponent"; }

protected:
    void CreateDiagramSwitches() override;
    void CreateLoadFields() override;
    void DrawLimitLines() override;
};

} // namespace kdv
