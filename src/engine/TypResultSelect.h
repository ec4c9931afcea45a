#pragma once
// The result component of the selection mode: filters over usage rate, voltage, current, length and diameter.
#include "engine/TypResult.h"

namespace kdv {

/// @brief The result component of the selection mode: filters over usage rate, voltage, current, length and diameter.
class TResultSelectComponent final : public TResultComponent {
public:
    TResultSelectComponent();
    explicit TResultSelectComponent(TArchive& archive);
    const char* ClassName() const override { return "TResultSelectComponent"; }
    void CreateFilters() override;
};

} // namespace kdv
