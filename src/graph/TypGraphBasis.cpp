/*
 * Draws the application diagram, a speed-torque plane in SI units (torque in N·m across, speed in
 * rad/s up) through a TGraph. The constructor paints the background and derives the motor's
 * continuous torque FMc, the six gear values and FMpk110. PrepareBase turns these into the axis
 * maxima FMr and FNr and calls SetAxes, which sets the world window and FAxesSet; every drawing
 * method returns without drawing while FAxesSet is false. DrawApplicationDiagram picks the DC or
 * EC subclass, draws in world units first and calls DrawScale and DrawCurrentScale last, because
 * both move the window to display units.
 */
#include "graph/TypGraphBasis.h"

#include "graph/TypGraphDC.h"
#include "graph/TypGraphEC.h"
#include "model/Checked.h"
#include "model/TypAbstractComp.h"

#include <algorithm>
#include <cmath>

namespace kdv {

namespace {

// rpm to rad/s, as the catalog converts.
constexpr double kRpm = 0.104719762;

// Copper's temperature coefficient in the winding-temperature curve.
constexpr double kCopperAlpha = 0.0039;

// Pen and brush of the surface are put back when a drawing step ends, so every
// step starts from the black one-pixel pen whatever the one before it did.
class SurfaceStateGuard {
public:
    // Captures the pen and brush in force now, so the guard must exist before the step changes
    // either.
    explicit SurfaceStateGuard(Canvas& surface)
        : surface_(surface)
        , pen_(surface.GetPen())
        , brush_(surface.GetBrush())
    {
    }
    ~SurfaceStateGuard()
    {
        surface_.SetPen(pen_);
        surface_.SetBrush(brush_);
    }
    // Not copyable, so only the guard that took the state puts it back.
    SurfaceStateGuard(const SurfaceStateGuard&) = delete;
    SurfaceStateGuard& operator=(const SurfaceStateGuard&) = delete;

private:
    Canvas& surface_;
    Pen pen_;
    Brush brush_;
};

// Returns 0 for an empty vector and is never negative; {-3, 2} gives 3.
double MaxAbs(const std::vector<double>& values)
{
    double m = 0;
    for (double v : values)
        m = std::max(m, std::fabs(v));
    return m;
}

// The rounded axis maximum for a value, or none when the axis table has no row.
std::optional<double> RoundedMaximum(double v)
{
    // Returns none where the table has no row (below 0.0009 or from 9e7 on), so callers can refuse
    // an axis they cannot scale.
    const auto row = FindAxisRow(v);
    if (!row)
        return std::nullopt;
    return row->Maximum();
}

} // namespace

// All later steps read only the fields derived here and FInput.
TBasisAppGraph::TBasisAppGraph(Canvas& surface, const TAppGraphInput& input)
    : FInput(input)
    , FGraph(surface)
{
    // The picture starts as a plain surface in the background colour.
    const Size size = surface.ClipSize();
    {
        // The inner block makes the guard restore pen and brush right after the fill.
        SurfaceStateGuard guard(surface);
        surface.SetPen({ kDiagramBackground, 1 });
        surface.SetBrush({ kDiagramBackground, true });
        surface.Rectangle({ 0, 0, size.width - 1, size.height - 1 });
    }

    const MotorData& m = FInput.Motor;
    // A DC motor keeps MZUL unchanged.
    FMc = m.MZUL;
    if (m.MotorKind != "DC") {
        // A brushless motor's continuous torque falls with the ambient temperature
        // as the square root of the remaining temperature rise. A motor already at
        // or above its highest rotor temperature has no continuous range left.
        const double rise = m.RotortempMax - 25;
        const double left = m.RotortempMax - FInput.Tamb;
        // Example: RotortempMax 125 and Tamb 100 give rise 100 and left 25, so FMc = MZUL * 0.5. A
        // maximum at or below 25 also gives 0.
        FMc = rise > 0 && left > 0 ? m.MZUL * std::sqrt(left / rise) : 0;
    }

    if (FInput.Gear) {
        const GearRecord& g = *FInput.Gear;
        FGearN = g.RecInputSpeed;
        FGearMmax = g.MaxIntTorque;
        FGearMcont = g.MaxContTorque;
        FGearI = g.Reduction;
        FGearEta = g.MaxEfficiency;
        FGearJ = g.MassInertia;
    } else {
        FGearN = m.NMAX;
        FGearMmax = 4 * FMc;
        FGearMcont = 4 * FMc;
        FGearI = 1;
        FGearEta = 1;
        FGearJ = 0;
    }

    // 110 % of the largest peak load torque, carried to the motor shaft through both ratios and
    // efficiencies. Example: MLmax {-2, 1.5}, drive 10 and 0.9, no gear: 1.1 * 2 / 9 ≈ 0.244. With
    // MLmax empty FMpk110 keeps its initial value.
    if (!FInput.MLmax.empty())
        FMpk110 = CheckedDiv(
            1.1 * MaxAbs(FInput.MLmax), FInput.iGesDrive * FInput.etaGesDrive * FGearI * FGearEta);
}

void TBasisAppGraph::SetProportions(double left, double right, double bottom, double top)
{
    // Fractions outside 0..1 or with top not above bottom make TGraph show a message and throw
    // GraphError.
    FGraph.SetViewport(left, right, bottom, top);
}

void TBasisAppGraph::FillBackground(Rgb color)
{
    FGraph.FillViewport(color);
}

void TBasisAppGraph::UpdateSize()
{
    FGraph.UpdateSize();
}

bool TBasisAppGraph::SetAxes(bool round, double torqueMax, double speedMax)
{
    // The negated test also catches NaN. Clearing FAxesSet here silences every drawing method
    // until axes are set again.
    if (!(torqueMax > 0 && speedMax > 0 && std::isfinite(torqueMax) && std::isfinite(speedMax))) {
        FAxesSet = false;
        return false;
    }
    double torque = torqueMax;
    double speed = speedMax;
    if (round) {
        // Rounded up as the user reads them: in rpm and in mN·m.
        const auto n = RoundedMaximum(speedMax / kRpm);
        const auto t = RoundedMaximum(torqueMax * 1000);
        if (!n || !t) {
            FAxesSet = false;
            return false;
        }
        speed = *n * kRpm;
        torque = *t / 1000;
    }
    FGraph.SetWindow(0, torque, 0, speed);
    // These keep the SI maxima even after DrawScale moves the window to display units.
    FTorqueAxisMax = torque;
    FSpeedAxisMax = speed;
    FAxesSet = true;
    return true;
}

bool TBasisAppGraph::RestoreAxes(bool round)
{
    // Returns to the speed-torque window of the last PrepareBase after a curve method gave the y
    // axis another quantity.
    return SetAxes(round, FMr, FNr);
}

std::optional<TBasisAppGraph::Limits> TBasisAppGraph::PrepareBase(bool round, bool withMc)
{
    const MotorData& m = FInput.Motor;
    // Example: FMpk110 0.2 and FMc 0.06 give FMr = max(0.2, 0.24) = 0.24.
    FMr = std::max(FMpk110, 4 * FMc);
    FNr = std::max(m.NMAX, m.knT * FInput.U);
    Limits limits;
    // Continuous limit: the gear's continuous torque at the motor or the torque of the continuous
    // current, whichever is lower, and with withMc also FMc.
    limits.Mcl = std::min(AtMotor(FGearMcont), m.kMT * FInput.Ic);
    if (withMc)
        limits.Mcl = std::min(limits.Mcl, FMc);
    // Short-term limit: peak-current torque, gear maximum at the motor and the torque axis
    // maximum, whichever is lowest.
    limits.Msl = std::min(m.kMT * FInput.Ipk, std::min(AtMotor(FGearMmax), FMr));
    if (!SetAxes(round, FMr, FNr))
        return std::nullopt;
    return limits;
}

double TBasisAppGraph::AtMotor(double gearTorque) const
{
    // Example: 10 N·m at the gear, i 20, efficiency 0.8: 10 / 20 / 0.8 = 0.625 N·m.
    return CheckedDiv(CheckedDiv(gearTorque, FGearI), FGearEta);
}

double TBasisAppGraph::StallTorque(double gradient, double n0)
{
    // Example: n0 500 and gradient 1000 give 0.5. A gradient not above 0 (or NaN) gives 0, as does
    // a negative n0.
    return gradient > 0 ? std::max(0.0, n0 / gradient) : 0.0;
}

void TBasisAppGraph::BeginArea(Rgb color)
{
    // Saved in fields rather than a guard because the area spans calls until EndArea; BeginArea
    // and EndArea must alternate, or the saved state is overwritten.
    FAreaPen = FGraph.Surface().GetPen();
    FAreaBrush = FGraph.Surface().GetBrush();
    FGraph.SetPenColor(color);
    FGraph.SetBrushColor(color);
    FGraph.BeginPolygon();
}

void TBasisAppGraph::EndArea()
{
    FGraph.EndPolygon();
    FGraph.Surface().SetPen(FAreaPen);
    FGraph.Surface().SetBrush(FAreaBrush);
}

void TBasisAppGraph::SpeedTorqueLineAt(double V, const std::string& label, int width)
{
    if (!FAxesSet)
        return;
    const MotorData& m = FInput.Motor;
    SurfaceStateGuard guard(FGraph.Surface());
    FGraph.SetPenWidth(width);
    // Line n = knT * V - dndMT * M. Example: knT 30, V 24, dndMT 2000, axis 0.5: from 720 down to
    // -280, so SlopedLine stops where it meets the x axis, at M = 0.36, without label.
    const double start = m.knT * V;
    FGraph.SlopedLine(label, 5, start - m.dndMT * FTorqueAxisMax, start);
}

void TBasisAppGraph::VerticalLimit(const std::string& label, double M, int dy)
{
    // Only torques in (0, axis maximum] are drawn; dy lifts the label above the window.
    if (!FAxesSet || !(M > 0 && M <= FTorqueAxisMax))
        return;
    FGraph.VLine(label, dy, M);
}

void TBasisAppGraph::DrawRequiredVoltageLine(const std::string& label, int width)
{
    SpeedTorqueLineAt(FInput.Umax, label, width);
}

void TBasisAppGraph::DrawVoltageLine(const std::string& label, int width)
{
    SpeedTorqueLineAt(FInput.U, label, width);
}

void TBasisAppGraph::DrawIcontLine(const std::string& label)
{
    VerticalLimit(label, FInput.Motor.kMT * FInput.Ic, 15);
}

void TBasisAppGraph::DrawImaxLine(const std::string& label)
{
    // With equal currents both lines coincide; the peak letter goes higher.
    VerticalLimit(label, FInput.Motor.kMT * FInput.Ipk, FInput.Ic == FInput.Ipk ? 30 : 15);
}

void TBasisAppGraph::DrawGearMcontLine(const std::string& label)
{
    VerticalLimit(label, AtMotor(FGearMcont), 15);
}

void TBasisAppGraph::DrawGearMmaxLine(const std::string& label)
{
    VerticalLimit(label, AtMotor(FGearMmax), 15);
}

void TBasisAppGraph::DrawGearNmaxLine(const std::string& label)
{
    // Compared with FNr, the unrounded speed maximum, not the rounded axis end.
    if (!FAxesSet || !(FGearN > 0 && FGearN <= FNr))
        return;
    FGraph.HLine(label, 5, FGearN);
}

void TBasisAppGraph::DrawOperatingPointsMotor(int d)
{
    if (!FAxesSet || !(FMpk110 > 0))
        return;
    const TAppGraphInput& in = FInput;
    const MotorData& m = in.Motor;
    // Only as many phases as the shortest of the five vectors has entries.
    const size_t phases
        = std::min({ in.Dt.size(), in.Dw.size(), in.wLmax.size(), in.JL.size(), in.MLconst.size() });
    const double i = FGearI;
    const double eta = FGearEta;
    SurfaceStateGuard guard(FGraph.Surface());
    FGraph.SetPenColor(colors::Black);
    FGraph.SetBrushColor(colors::Black);
    for (size_t k = 0; k < phases; ++k) {
        // A phase without duration has no acceleration torque to show.
        if (in.Dt[k] == 0)
            continue;
        const double n = std::fabs(i * in.wLmax[k]);
        // Load inertia reflected through the gear (JL / i / i / eta) plus gear and rotor inertia.
        const double J = CheckedDiv(CheckedDiv(CheckedDiv(in.JL[k], i), i), eta) + FGearJ + m.JR;
        // Acceleration torque J * i * Dw / Dt plus the constant load at the motor. Example: J
        // 1e-4, i 10, Dw 100, Dt 0.5 gives 0.2 N·m before the load term.
        double M = std::fabs(CheckedFinite(J * (i * in.Dw[k]) / in.Dt[k]) + AtMotor(in.MLconst[k]));
        if (n > 0)
            M += m.KM * m.I0;
        FGraph.CircleWorld(d, M, n);
    }
}

void TBasisAppGraph::DrawOperatingPointsLoad(int d)
{
    if (!FAxesSet)
        return;
    const TAppGraphInput& in = FInput;
    const size_t count = std::min(in.LoadPeakSpeed.size(), in.LoadPeakLoad.size());
    if (count == 0)
        return;
    const double i = FGearI;
    const double eta = FGearEta;
    // The same chain as FMpk110: load torque is divided by both ratios and efficiencies, load
    // speed multiplied by both ratios.
    const double loadToMotor = in.iGesDrive * in.etaGesDrive * i * eta;
    SurfaceStateGuard guard(FGraph.Surface());
    FGraph.SetPenColor(colors::Black);
    FGraph.SetBrushColor(colors::Black);
    for (size_t k = 0; k < count; ++k) {
        const double M = std::fabs(CheckedDiv(in.LoadPeakLoad[k], loadToMotor));
        const double n = std::fabs(in.LoadPeakSpeed[k] * in.iGesDrive * i);
        FGraph.CircleWorld(d, M, n);
    }
}

void TBasisAppGraph::DrawSpeedTorqueLine(
    const std::string& label, int width, double U, double gradient, double speedConstant)
{
    // The gradient and speed constant come already carried to the motor side by the caller.
    if (!FAxesSet || !(gradient > 0 && speedConstant > 0))
        return;
    SurfaceStateGuard guard(FGraph.Surface());
    FGraph.SetPenWidth(width);
    FGraph.SetPenColor(kForeignMotorColor);
    const double start = speedConstant * U;
    FGraph.SlopedLine(label, 5, start - gradient * FTorqueAxisMax, start);
}

void TBasisAppGraph::DrawTorqueLine(const std::string& label, int width, Rgb color, double M)
{
    // A torque beyond the axis would be drawn over the scale beside the plot.
    if (!FAxesSet || !(M > 0 && M <= FTorqueAxisMax))
        return;
    SurfaceStateGuard guard(FGraph.Surface());
    FGraph.SetPenWidth(width);
    FGraph.SetPenColor(color);
    // A fixed 30-pixel lift keeps the label above those of the 15-pixel limit lines.
    FGraph.VLine(label, 30, M);
}

template <class F> void TBasisAppGraph::DrawCurve(const std::string& label, double endTorque, F f)
{
    // f gives the curve's value at a torque, or none where it has none. Every tenth
    // step only moves, which draws the curve dashed; the curve ends at its first
    // value outside the axis.
    const double xMax = FTorqueAxisMax;
    const double yMax = FSpeedAxisMax;
    double lastM = 0;
    // The curve starts at M = 0, at 0 where f has no value there.
    double lastV = f(0.0).value_or(0.0);
    FGraph.MoveToWorld(0, lastV);
    for (int k = 1; k <= 100; ++k) {
        // Clamped so the last step lands exactly on endTorque. Example: xMax 0.5, endTorque 0.12:
        // steps of 0.005, the loop ends at k = 24.
        const double M = std::min(k * xMax / 100, endTorque);
        const std::optional<double> v = f(M);
        if (!v || *v < 0 || *v > yMax)
            break;
        // k < 100 keeps the final segment drawn even when it is a tenth step.
        if (k % 10 == 0 && k < 100)
            FGraph.MoveToWorld(M, *v);
        else
            FGraph.LineToWorld(M, *v);
        lastM = M;
        lastV = *v;
        if (M >= endTorque)
            break;
    }
    if (label.empty())
        return;
    // A curve reaching the right end is labelled beside its end; otherwise the label goes 30
    // pixels above the window's top at its last torque, and only when its last value exceeds a
    // tenth of the y axis.
    if (lastM >= 0.99 * xMax) {
        const Point p = FGraph.WorldToDevice(lastM, lastV);
        FGraph.TextAt(p.x + 5, p.y + 6, label);
    } else if (lastV > yMax / 10) {
        const Point p = FGraph.WorldToDevice(lastM, yMax);
        FGraph.TextAt(p.x - 3, p.y + 30, label);
    }
}

void TBasisAppGraph::DrawP2Curve(const std::string& label, bool enable)
{
    const MotorData& m = FInput.Motor;
    const double Umax = FInput.Umax;
    auto p2
        = [&](double M) -> std::optional<double> { return M * (m.knT * Umax - (M + m.KM * m.I0) * m.dndMT); };
    // Without a positive gradient FAxesSet is cleared, and nothing is drawn until axes are set
    // again.
    if (!(m.dndMT > 0)) {
        FAxesSet = false;
        return;
    }
    // The output power peaks halfway to the stall torque.
    const double peak = m.knT * Umax / 2 / m.dndMT - m.KM * m.I0;
    // The y axis becomes 1.1 times the power at that torque, rounded.
    const bool ok = SetAxes(true, FMr, 1.1 * *p2(peak));
    if (enable && ok)
        DrawCurve(label, FTorqueAxisMax, p2);
}

void TBasisAppGraph::DrawEtaCurve(const std::string& label, bool enable)
{
    const MotorData& m = FInput.Motor;
    const double Umax = FInput.Umax;
    // Efficiency as output power over electrical input (M / kMT + I0) * Umax, a fraction, not a
    // percentage.
    auto eta = [&](double M) -> std::optional<double> {
        const double input = (M / m.kMT + m.I0) * Umax;
        if (!(m.kMT > 0) || input == 0)
            return std::nullopt;
        const double p2 = M * (m.knT * Umax - (M + m.KM * m.I0) * m.dndMT);
        return p2 / input;
    };
    double best = 0;
    // The highest of 101 samples over 0..FMr sets the y axis at 1.1 times it.
    for (int k = 0; k <= 100; ++k)
        best = std::max(best, eta(FMr * k / 100).value_or(0.0));
    const bool ok = SetAxes(true, FMr, 1.1 * best);
    if (enable && ok)
        DrawCurve(label, FTorqueAxisMax, eta);
}

void TBasisAppGraph::DrawTwCurve(const std::string& label, bool enable)
{
    const MotorData& m = FInput.Motor;
    const double rth = m.RTH1 + m.RTH2;
    auto tw = [&](double M) -> std::optional<double> {
        // The winding resistance grows with the temperature; where the loss would
        // outgrow the cooling (denominator at or below zero) there is no steady state.
        const double denominator = m.KM * m.KM - M * M * m.R * rth * kCopperAlpha;
        if (!(denominator > 0))
            return std::nullopt;
        // Example: KM 0.05, R 1, rth 10, M 0.02: 0.004 / 0.0024844 ≈ 1.61 K above Tamb.
        return M * M * rth * m.R / denominator + FInput.Tamb;
    };
    // The curve ends at FMc on a y axis from 0 to Tamb + 100.
    const bool ok = SetAxes(true, FMr, FInput.Tamb + 100);
    if (enable && ok)
        DrawCurve(label, FMc, tw);
}

void TBasisAppGraph::DrawScale(TBasicField& torqueTitle, TBasicField& speedTitle, double yAxisAt,
    double torqueFactor, double speedFactor)
{
    if (!FAxesSet)
        return;
    // The speed title's ID chooses the conversion; other IDs leave the SI maximum. Output speed is
    // motor speed divided by speedFactor, output torque multiplied by both factors.
    const std::string& kind = speedTitle.ID();
    double speedMax = FSpeedAxisMax;
    if (kind == "idScaleN")
        speedMax = CheckedDiv(FSpeedAxisMax / kRpm, speedFactor);
    else if (kind == "idScaleV")
        speedMax = CheckedDiv(FSpeedAxisMax, speedFactor);
    else if (kind == "idScaleP2")
        speedMax = torqueFactor * FSpeedAxisMax;
    else if (kind == "idScaleEta")
        speedMax = FSpeedAxisMax * torqueFactor * 100;

    // Torques (or forces) in milli units, switched to the whole unit when large.
    double g = speedFactor * torqueFactor * FTorqueAxisMax * 1000;
    // Example: axis 0.24 N·m, factors 10 and 0.9: g = 2160, still milli; above 5000 it is divided
    // by 1000 and the whole unit is chosen.
    if (g > 5000) {
        torqueTitle.SetUnitIndex(0);
        g /= 1000;
    } else {
        torqueTitle.SetUnitIndex(1);
    }

    // From here the window is in display units, so world drawing belongs before this call.
    FGraph.SetWindow(0, g, 0, speedMax);
    const auto torqueRow = FindAxisRow(g);
    const auto speedRow = FindAxisRow(speedMax);
    if (torqueRow) {
        FGraph.DrawXAxis(torqueRow->LabelEvery(), AxisLabelFormat(torqueRow->Maximum()), 5,
            torqueTitle.GetCaption() + " [" + torqueTitle.GetUnitCaption() + "]", torqueRow->Step(), 0);
    }
    if (speedRow) {
        // The y axis stands at yAxisAt percent of the rounded torque maximum; 0 puts it at the
        // left end.
        const double xAt = torqueRow ? torqueRow->Maximum() * yAxisAt / 100 : 0;
        FGraph.DrawYAxis(speedRow->LabelEvery(), AxisLabelFormat(speedRow->Maximum()), 5,
            speedTitle.GetCaption() + " [" + speedTitle.GetUnitCaption() + "]", speedRow->Step(), xAt);
    }
}

void TBasisAppGraph::DrawCurrentScale(double kM)
{
    if (!FAxesSet || !(kM > 0))
        return;
    // Example: axis 0.24 N·m and kM 0.05 give a current axis to 4.8 A, drawn a tenth of the speed
    // axis below the torque axis.
    const double currentMax = FTorqueAxisMax / kM;
    const auto row = FindAxisRow(currentMax);
    if (!row || !std::isfinite(currentMax))
        return;
    FGraph.SetWindow(0, currentMax, 0, FSpeedAxisMax);
    FGraph.DrawXAxis(
        row->LabelEvery(), AxisLabelFormat(row->Maximum()), 5, "I [A]", row->Step(), -FSpeedAxisMax / 10);
}

std::unique_ptr<TBasisAppGraph> CreateAppGraph(Canvas& surface, const TAppGraphInput& input)
{
    // Only the exact text "DC" selects the DC diagram, as in the constructor's FMc rule.
    if (input.Motor.MotorKind == "DC")
        return std::make_unique<TDCAppGraph>(surface, input);
    return std::make_unique<TECAppGraph>(surface, input);
}

std::unique_ptr<TBasisAppGraph> DrawApplicationDiagram(
    Canvas& surface, const TAppGraphInput& input, const TAppDiagramOptions& o)
{
    auto graph = CreateAppGraph(surface, input);
    // A full diagram starts the plot higher, at 0.15 of the surface.
    graph->SetProportions(0.1, 0.9, o.Full ? 0.15 : 0.1, 0.9);
    graph->FillBackground(kDiagramBackground);
    graph->DrawBase(o.Full);

    const bool hasGear = input.Gear.has_value();
    const double i = graph->GearRatio();
    const double eta = graph->GearEfficiency();
    auto drawForeign = [&] {
        const TForeignMotor& f = *o.Foreign;
        // The foreign motor's gradient becomes i * i * eta * RdndM and its speed constant i * Rkn;
        // its continuous torque is divided by i and eta.
        graph->DrawSpeedTorqueLine("", 2, input.U, i * (f.RdndM * i) * eta, i * f.Rkn);
        graph->DrawTorqueLine("", 2, kForeignMotorColor, CheckedDiv(CheckedDiv(f.RMcont, i), eta));
    };

    // The compact diagram returns before any scale is drawn, so it has no axes.
    if (!o.Full) {
        graph->DrawVoltageLine("", 1);
        graph->DrawRequiredVoltageLine("", 2);
        if (o.Foreign)
            drawForeign();
        graph->DrawOperatingPointsMotor(8);
        return graph;
    }

    if (o.Mcontmot)
        graph->DrawMcontLine(o.LetterMcontmot);
    if (o.Icccont)
        graph->DrawIcontLine(o.LetterIcccont);
    if (o.Iccmax)
        graph->DrawImaxLine(o.LetterIccmax);
    // Gear lines need a gearhead.
    if (o.Mcontgear && hasGear)
        graph->DrawGearMcontLine(o.LetterMcontgear);
    if (o.Mmaxgear && hasGear)
        graph->DrawGearMmaxLine(o.LetterMmaxgear);
    if (o.Nmaxgear && hasGear)
        graph->DrawGearNmaxLine(o.LetterNmaxgear);
    if (o.Vccmax)
        graph->DrawVoltageLine(o.LetterVccmax, 1);
    if (o.OpPoints) {
        graph->DrawRequiredVoltageLine("", 2);
        if (o.ScaleMot)
            graph->DrawOperatingPointsMotor(8);
        else
            graph->DrawOperatingPointsLoad(8);
        if (o.Foreign)
            drawForeign();
    }

    // Axis scale: the motor shaft, or carried through the gearhead (and with
    // ViewDrive through the drive elements) to the side the user looks at.
    double fM = 1;
    double fn = 1;
    TBasicField* torqueTitle = o.ScaleM;
    TBasicField* speedTitle = o.ScaleN;
    if (!o.ScaleMot) {
        if (o.ViewDrive) {
            fn = input.iGesDrive;
            fM = input.etaGesDrive;
        }
        if (hasGear) {
            fn *= i;
            fM *= eta;
        }
        // A linear load seen through the drive swaps the titles to force and velocity.
        if (o.LinearLoad && o.ViewDrive) {
            torqueTitle = o.ScaleF;
            speedTitle = o.ScaleV;
        }
    }
    // Missing title fields skip only the main scale; the current axis is still drawn.
    if (torqueTitle && speedTitle)
        graph->DrawScale(*torqueTitle, *speedTitle, 0, fM, fn);
    graph->DrawCurrentScale(input.Motor.KM);
    return graph;
}

} // namespace kdv
