#pragma once
// The rotating load "idLoadRota": speeds in rad/s, torques in N·m, inertia in kg·m².
#include "input/TypLoad.h"

namespace kdv {

/// Identifiers of the rotary load.
const TLoadIds& RotaryLoadIds();

/// @brief The load of a rotating machine and its per-phase torque requirement.
class TLoadRotaComponent : public TLoadComponent {
public:
    TLoadRotaComponent();
    explicit TLoadRotaComponent(TArchive& archive);
    const char* ClassName() const override { return "TLoadRotaComponent"; }
};

} // namespace kdv
