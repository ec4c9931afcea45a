/*
 * Paints the four areas of a brushed motor's diagram and draws its Mcont line. DrawBase takes the
 * limits from PrepareBase and paints back to front, so each later area covers the earlier ones.
 * FillArea walks each area as one polygon.
 */
#include "graph/TypGraphDC.h"

#include <algorithm>

namespace kdv {

void TDCAppGraph::DrawBase(bool round)
{
    const auto limits = PrepareBase(round, true);
    if (!limits)
        return;
    const MotorData& m = FInput.Motor;
    const double nmax = m.NMAX;
    const double n0 = m.knT * FInput.U;
    FillArea(kMotorShortTermColor, 0, FMr, nmax, nmax, nmax);
    FillArea(kMotorContinuousColor, 0, FMc, nmax, nmax, nmax);
    FillArea(kReachableShortTermColor, m.dndMT, limits->Msl, FGearN, n0, nmax);
    FillArea(kReachableContinuousColor, m.dndMT, limits->Mcl, FGearN, n0, nmax);
}

void TDCAppGraph::FillArea(Rgb color, double gradient, double Mend, double nCap, double n0, double nMax)
{
    // A zero, negative or NaN end torque draws no area.
    if (!(Mend > 0))
        return;
    BeginArea(color);
    FGraph.MoveToWorld(0, std::min({ nCap, n0, nMax }));
    double M = 0;
    for (int k = 1; k <= 90; ++k) {
        M = Mend * k / 90;
        const double n = std::min({ nCap, n0 - gradient * M, nMax });
        if (n >= 0) {
            FGraph.LineToWorld(M, n);
        } else {
            // Past stall the edge stays on the torque axis at the stall torque. For example, n0 =
            // 100 rad/s and gradient 10 rad/s/N·m give 10 N·m.
            M = StallTorque(gradient, n0);
            FGraph.LineToWorld(M, 0);
        }
    }
    // Caps the closing corner at the axis end.
    FGraph.LineToWorld(std::min(M, FTorqueAxisMax), 0);
    FGraph.LineToWorld(0, 0);
    EndArea();
}

void TDCAppGraph::DrawMcontLine(const std::string& label)
{
    VerticalLimit(label, FMc, 15);
}

} // namespace kdv
