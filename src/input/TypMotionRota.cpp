#include "input/TypMotionRota.h"

namespace kdv {

const TMotionFamily& TMotionRotationFamily()
{
    // Roles in the order of TMotionRole.
    static const TMotionFamily family {
        { "wLstart", "wLend", "wLmax", "aLstart", "aLend", "t", "ta", "tb", "tc", "ton", "toff", "JL", "MR",
            "Mfest" },
        /*on/off: OffSpeed, OnSpeed, OnLoad, OffLoad*/ "wLoff",
        "wLon",
        "MRon",
        "MRoff",
        /*SignedRampPeak=*/false,
        /*OnOffDurationChecksSigns=*/false,
    };
    return family;
}

} // namespace kdv
