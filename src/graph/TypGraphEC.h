#pragma once
// The operating-range diagram of a brushless motor.
//
// Its continuous torque falls with the speed along a thermal arc: a circle through
// (Mc + Mzero, 0), (Mc, nref) and (Mc - Mmax, nmax), with speeds scaled by
// s = (Mc + Mzero) / nmax so that both axes weigh alike, Mc being the catalog Mcont
// derated to the ambient temperature. Read as speed over torque, the arc's speed at
// a torque M is the point of the circle at M below the centre when the centre's
// scaled speed is positive, above it otherwise, on the side of the centre where
// the arc's three points lie. For the usual limit that falls ever faster towards
// nmax the centre lies below and left of the arc.
//
// An area under the arc is one polygon: from the speed at zero torque, 25 points
// up to the arc's corner Mk = Mc - Mmax along the lowest of the speed cap, the
// speed-torque line and nmax; then up to 70 points along the lowest of the speed
// cap, the speed-torque line and the arc, from Mk towards Mc + Mzero; when the torque
// limit of the area is passed, the edge drops there to the torque axis (its height
// taken at the mean of the last two arc speeds). Areas without the arc (the
// short-term ones) stop after the first 25 points at their end torque.
//
// Three points on one line give a straight limit through them. Motors without a
// slope to their limit (Mzero + Mmax = 0) are drawn as a brushed motor is:
// continuous range and line at Mc.
#include "graph/TypGraphBasis.h"

#include <optional>

namespace kdv {

/// @brief The thermal arc of a brushless motor, as speed over torque.
class TECArc {
public:
    /// The arc through (Mc + Mzero, 0), (Mc, nref), (Mc - Mmax, nmax); torques in N·m,
    /// speeds in rad/s.
    TECArc(double Mc, double Mzero, double Mmax, double nref, double nmax);

    /// True when the three points give a limit (a circle, or a line through them).
    bool Valid() const { return valid_; }
    /// The arc's speed at torque M (rad/s); none off the arc's side of the circle.
    std::optional<double> SpeedAt(double M) const;

private:
    bool valid_ = false;
    double cx_ = 0, cy_ = 0, r2_ = 0, s_ = 1;
    bool largerSide_ = true;
    bool straight_ = false;
    double x1_ = 0, x3_ = 0, nmax_ = 0;
};

/// @brief The diagram of a brushless ("EC") motor.
class TECAppGraph : public TBasisAppGraph {
public:
    TECAppGraph(Canvas& surface, const TAppGraphInput& input);

    void DrawBase(bool round) override;
    /// The thermal arc from zero torque (where it is on the axis) to (Mc + Mzero, 0),
    /// its letter 3 pixels left of and 15 above its first visible point.
    void DrawMcontLine(const std::string& label) override;

    const TECArc& Arc() const { return FArc; }

protected:
    /// The area up to torque Mend below min(nCap, n0 - gradient * M, nMax), and
    /// with `underArc` also below the arc, cut off at torque Mlimit.
    void FillAreaEC(Rgb color, double gradient, double Mend, bool underArc, double Mlimit, double nCap,
        double n0, double nMax);

private:
    TECArc FArc;
};

} // namespace kdv
