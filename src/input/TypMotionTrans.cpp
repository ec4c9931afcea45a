#include "input/TypMotionTrans.h"

namespace kdv {

const TMotionFamily& TMotionTranslationFamily()
{
    // Roles in the order of TMotionRole.
    static const TMotionFamily family {
        { "vLstart", "vLend", "vLmax", "sLstart", "sLend", "t", "ta", "tb", "tc", "ton", "toff", "mL", "FR",
            "Ffest" },
        /*on/off: OffSpeed, OnSpeed, OnLoad, OffLoad*/ "vLoff",
        "vLon",
        "FRon",
        "FRoff",
        /*SignedRampPeak=*/true,
        /*OnOffDurationChecksSigns=*/true,
    };
    return family;
}

} // namespace kdv
