/*
 * Supplies the rotary load's identifiers once, as a function-local static built on first call, and
 * hands them to both constructors of the shared load base.
 */
#include "input/TypLoadRota.h"

namespace kdv {

const TLoadIds& RotaryLoadIds()
{
    static const TLoadIds ids { "idLoadRota", "wLmax", "MLrms", "MLmax",
        { "arrDt", "arrDw", "arrwLmax", "arrJL", "arrMLconst", "arrMLmax" } };
    return ids;
}

TLoadRotaComponent::TLoadRotaComponent()
    : TLoadComponent(RotaryLoadIds())
{
}

TLoadRotaComponent::TLoadRotaComponent(TArchive& archive)
    : TLoadComponent(RotaryLoadIds(), archive)
{
}

} // namespace kdv
