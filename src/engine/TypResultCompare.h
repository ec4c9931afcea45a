#pragma once
// The result component of the comparison mode: filters over quality rate, length and diameter.
#include "engine/TypResult.h"

namespace kdv {

/// @brief The result component of the comparison mode: filters over quality rate, length and diameter.
class TResultCompareComponent final : public TResultComponent {
public:
    TResultCompareComponent();
    explicit TResultCompareComponent(TArchive& archive);
    const char* ClassName() const override { return "TResultCompareComponent"; }
    void CreateFilters() override;
    bool IsCompareMode() const override { return true; }
};

} // namespace kdv
