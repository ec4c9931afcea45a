#pragma once
// The operating-range diagram of a brushed motor: its continuous range is the
// catalog's continuous torque Mcont up to nmax, and that torque also bounds the
// continuous range the application can reach.
//
// An area is one polygon of 93 points: from the speed at zero torque along the
// upper edge in 90 equal torque steps, where the edge is the lowest of a speed cap,
// the speed-torque line and nmax; where the speed-torque line falls below zero the
// edge ends at its stall torque on the torque axis. The polygon closes along the
// torque axis.
#include "graph/TypGraphBasis.h"

namespace kdv {

/// @brief The diagram of a brushed ("DC") motor.
class TDCAppGraph : public TBasisAppGraph {
public:
    TDCAppGraph(Canvas& surface, const TAppGraphInput& input)
        : TBasisAppGraph(surface, input)
    {
    }

    void DrawBase(bool round) override;
    /// A vertical line at the catalog Mcont.
    void DrawMcontLine(const std::string& label) override;

protected:
    /// The area up to torque Mend below min(nCap, n0 - gradient * M, nMax).
    void FillArea(Rgb color, double gradient, double Mend, double nCap, double n0, double nMax);
};

} // namespace kdv
