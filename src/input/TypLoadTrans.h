#pragma once
// The load that moves in a straight line "idLoadTrans": speeds in m/s, forces in
// N, mass in kg. It takes part only when the drive chain turns it into rotation
// (a linear first element); with a rotary chain the selection leaves it alone.
#include "input/TypLoad.h"

namespace kdv {

/// Identifiers of the linear load.
const TLoadIds& LinearLoadIds();

/// @brief The load of a linear motion and its per-phase force requirement.
class TLoadTransComponent : public TLoadComponent {
public:
    TLoadTransComponent();
    explicit TLoadTransComponent(TArchive& archive);
    const char* ClassName() const override { return "TLoadTransComponent"; }

    /// As the rotary load, except that it answers true without computing when the
    /// drive component ("idDrive" under root) reports a rotary load.
    bool CalcSelectionStep(TAbstractComponent& root, const TPanelList* controls) override;
};

} // namespace kdv
