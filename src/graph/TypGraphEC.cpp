#include "graph/TypGraphEC.h"

#include <algorithm>
#include <cmath>

namespace kdv {

namespace {

// The arc line takes torque steps of (Mzero + Mmax) / 50; a motor with a tiny
// Mzero + Mmax beside a large Mcont would otherwise ask for millions of them.
constexpr double kMaxArcSteps = 10000;

} // namespace

TECArc::TECArc(double Mc, double Mzero, double Mmax, double nref, double nmax)
{
    if (!(nmax > 0 && Mc + Mzero > 0 && Mzero + Mmax > 0))
        return;
    s_ = (Mc + Mzero) / nmax;
    const double x1 = Mc + Mzero, y1 = 0;
    const double x2 = Mc, y2 = nref * s_;
    const double x3 = Mc - Mmax, y3 = nmax * s_;
    // The centre lies on both perpendicular bisectors:
    //   (x2-x1) cx + (y2-y1) cy = ((x2²-x1²) + (y2²-y1²)) / 2, and likewise for P2, P3.
    const double a1 = x2 - x1, b1 = y2 - y1, c1 = ((x2 * x2 - x1 * x1) + (y2 * y2 - y1 * y1)) / 2;
    const double a2 = x3 - x2, b2 = y3 - y2, c2 = ((x3 * x3 - x2 * x2) + (y3 * y3 - y2 * y2)) / 2;
    const double det = a1 * b2 - a2 * b1;
    x1_ = x1;
    x3_ = x3;
    nmax_ = nmax;
    // Three points on (or within rounding of) one line span no usable circle: its
    // centre would lie far away and the root of the radius would cancel out. The
    // limit is then the straight line through them.
    if (std::fabs(det) <= 1e-12 * (std::fabs(a1) + std::fabs(b1)) * (std::fabs(a2) + std::fabs(b2))) {
        straight_ = true;
        valid_ = true;
        return;
    }
    cx_ = (c1 * b2 - c2 * b1) / det;
    cy_ = (a1 * c2 - a2 * c1) / det;
    r2_ = (x3 - cx_) * (x3 - cx_) + (y3 - cy_) * (y3 - cy_);
    largerSide_ = x1 >= cx_;
    valid_ = std::isfinite(cx_) && std::isfinite(cy_) && std::isfinite(r2_);
}

std::optional<double> TECArc::SpeedAt(double M) const
{
    if (!valid_)
        return std::nullopt;
    if (straight_) {
        if (M > x1_)
            return std::nullopt;
        return (x1_ - M) / (x1_ - x3_) * nmax_;
    }
    if (largerSide_ ? M < cx_ : M > cx_)
        return std::nullopt;
    const double dx = M - cx_;
    const double h2 = r2_ - dx * dx;
    if (h2 < 0)
        return std::nullopt;
    const double y = cy_ > 0 ? cy_ - std::sqrt(h2) : cy_ + std::sqrt(h2);
    return y / s_;
}

TECAppGraph::TECAppGraph(Canvas& surface, const TAppGraphInput& input)
    : TBasisAppGraph(surface, input)
    , FArc(FMc, input.Motor.Mzero, input.Motor.Mmax, input.Motor.NREF, input.Motor.NMAX)
{
}

void TECAppGraph::DrawBase(bool round)
{
    const auto limits = PrepareBase(round, !FArc.Valid());
    if (!limits)
        return;
    const MotorData& m = FInput.Motor;
    const double nmax = m.NMAX;
    const double n0 = m.knT * FInput.U;
    FillAreaEC(kMotorShortTermColor, 0, FMr, false, FMr, nmax, nmax, nmax);
    if (FArc.Valid())
        FillAreaEC(kMotorContinuousColor, 0, FMc + m.Mzero, true, FMc + m.Mzero, nmax, nmax, nmax);
    else
        FillAreaEC(kMotorContinuousColor, 0, FMc, false, FMc, nmax, nmax, nmax);
    FillAreaEC(kReachableShortTermColor, m.dndMT, limits->Msl, false, limits->Msl, FGearN, n0, nmax);
    FillAreaEC(kReachableContinuousColor, m.dndMT, limits->Mcl, FArc.Valid(), limits->Mcl, FGearN, n0, nmax);
}

void TECAppGraph::FillAreaEC(Rgb color, double gradient, double Mend, bool underArc, double Mlimit,
    double nCap, double n0, double nMax)
{
    if (!(Mend > 0))
        return;
    const MotorData& m = FInput.Motor;
    // The arc's corner at nmax, and its end on the torque axis.
    const double Mk = underArc ? std::max(0.0, FMc - m.Mmax) : Mend;
    const double Me = underArc ? FMc + m.Mzero : Mend;

    BeginArea(color);
    FGraph.MoveToWorld(0, std::min({ nCap, n0, nMax }));
    double M = 0;
    for (int k = 1; k <= 25; ++k) {
        // The steps stop at the corner, where the arc part takes over; stepping past
        // it would put a point above the arc.
        M = std::min(Mend * k / 25, Mk);
        const double n = std::min({ nCap, n0 - gradient * M, nMax });
        if (n >= 0) {
            FGraph.LineToWorld(M, n);
        } else {
            M = StallTorque(gradient, n0);
            FGraph.LineToWorld(M, 0);
        }
    }
    if (Mk < Mlimit) {
        const double target = std::min(Mend, Me);
        double previousArc = FArc.SpeedAt(Mk).value_or(0.0);
        for (int j = 1; j <= 70; ++j) {
            const double Mj = j == 70 ? target : Mk + (target - Mk) * j / 70;
            const double arc = FArc.SpeedAt(Mj).value_or(0.0);
            if (Mj >= Mlimit) {
                const double n = std::min({ nCap, n0 - gradient * Mj, (previousArc + arc) / 2 });
                FGraph.LineToWorld(Mlimit, std::max(0.0, n));
                FGraph.LineToWorld(Mlimit, 0);
                M = Mlimit;
                break;
            }
            FGraph.LineToWorld(Mj, std::max(0.0, std::min({ nCap, n0 - gradient * Mj, arc })));
            M = Mj;
            previousArc = arc;
        }
    }
    FGraph.LineToWorld(std::min({ Mend, M, FTorqueAxisMax }), 0);
    FGraph.LineToWorld(0, 0);
    EndArea();
}

void TECAppGraph::DrawMcontLine(const std::string& label)
{
    if (!FAxesSet)
        return;
    if (!FArc.Valid()) {
        VerticalLimit(label, FMc, 15);
        return;
    }
    const MotorData& m = FInput.Motor;
    const double end = FMc + m.Mzero;
    const double step = std::max((m.Mzero + m.Mmax) / 50, end / kMaxArcSteps);
    bool visible = false;
    for (int k = 0; k * step <= end; ++k) {
        const double M = k * step;
        const std::optional<double> n = FArc.SpeedAt(M);
        if (!n || *n > FSpeedAxisMax)
            continue;
        const Point p = FGraph.WorldToDevice(M, *n);
        if (visible) {
            FGraph.LineTo(p.x, p.y);
            continue;
        }
        if (!label.empty())
            FGraph.TextAt(p.x - 3, p.y + 15, label);
        FGraph.MoveTo(p.x, p.y);
        visible = true;
    }
    if (visible)
        FGraph.LineToWorld(end, 0);
}

} // namespace kdv
