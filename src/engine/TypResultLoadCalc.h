#pragma once
// The result component of the load calculator: filters over reduction (in finer steps), length and diameter.
#include "engine/TypResult.h"

namespace kdv {

/// @brief The result component of the load calculator: filters over reduction (in finer steps), length and diameter.
class TResultLoadCalcComponent final : public TResultComponent {
public:
    TResultLoadCalcComponent();
    explicit TResultLoadCalcComponent(TArchive& archive);
    const char* ClassName() const override { return "TResultLoadCalcComponent"; }
    void CreateFilters() override;
};

} // namespace kdv
