#pragma once
// The operating-range diagram: for one motor (with its gearhead, if any) and one
// application, the torque-speed plane of the motor shaft. World x is the torque at
// the motor shaft in N·m, world y its speed in rad/s; the axes drawn around it may
// show other units and the load side (DrawScale).
//
// What is drawn, back to front:
//   - the motor's short-term range (240, 240, 240) up to the torque range Mr and
//     below nmax, and its continuous range (255, 153, 136): a brushed motor up to
//     its catalog Mcont, a brushless one under its thermal arc (TypGraphEC.h), with
//     Mcont derated from 25 °C to the ambient temperature;
//   - what the application can reach of them: white up to the short-term limit
//     (peak current, gearhead intermittent torque), red (255, 72, 64) up to the
//     continuous limit (continuous current, gearhead continuous torque, and for a
//     brushed motor its Mcont), both below the gearhead's input speed, the
//     speed-torque line at the available voltage and nmax;
//   - limit lines with their letters: vertical ones 15 pixels under their letter
//     (the peak-current letter 30 pixels when the continuous and the peak current
//     are equal, so the two letters do not overlap), the gearhead's input speed as
//     a horizontal line with its letter 5 pixels right, the speed-torque lines with
//     the letter 5 pixels right of their end;
//   - the application's operating points as black dots, either from the drive's
//     phases at the motor shaft or from the load's peak values;
//   - optional curves of output power, efficiency and winding temperature, each on
//     its own vertical range, dashed by leaving out every tenth step.
//
// Without gearhead the diagram uses stand-in values that limit nothing the motor
// does not limit itself: input speed nmax, both torques 4 * Mc, reduction and
// efficiency 1, no inertia; the caller does not draw the gearhead lines then.
//
// Every drawing step does nothing until the axes could be set: a motor whose data
// are all zero (a record that could not be read) leaves only the background.
#include "catalog/CatalogRecords.h"
#include "graph/TypGraph.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kdv {

class TBasicField;

inline constexpr Rgb kDiagramBackground { 224, 224, 224 };
inline constexpr Rgb kMotorShortTermColor { 240, 240, 240 };
inline constexpr Rgb kMotorContinuousColor { 255, 153, 136 };
inline constexpr Rgb kReachableShortTermColor { 255, 255, 255 };
inline constexpr Rgb kReachableContinuousColor { 255, 72, 64 };
/// The lines of a foreign motor (comparison mode).
inline constexpr Rgb kForeignMotorColor { 0, 0, 255 };

/// @brief Everything a diagram needs to know about one candidate and its application.
///
/// The result detail (and the data sheet) fill it from the selected result row; the
/// diagram itself reads neither the catalog nor the document. All values in SI.
struct TAppGraphInput {
    /// The motor at operating conditions: the catalog row derated to T = Tamb and
    /// U = Umax of the row (GetMotorData). "MotorKind" "DC" draws a brushed motor,
    /// anything else a brushless one. Used: I0 (A), JR (kg·m²), NMAX and NREF
    /// (rad/s), MZUL (Mcont, N·m), KM (N·m/A), DNDM (rad/s/N·m), KN (rad/s/V), Mzero and
    /// Mmax (N·m), RTH1 and RTH2 (K/W), R (Ω), RotortempMax (°C), and the values at
    /// operating conditions knT, kMT, dndMT.
    MotorData Motor;
    /// The gearhead, in SI (highest input speed rad/s, torques N·m at its output,
    /// efficiency as a fraction, inertia kg·m²); none for a direct drive.
    std::optional<GearRecord> Gear;

    double Ic = 0; ///< A: continuous current the supply or controller delivers
    double Ipk = 0; ///< A: peak current the supply or controller delivers
    double U = 0; ///< V: voltage available at the motor
    double Imax = 0; ///< A: the row's highest motor current (not drawn; kept with the row's values)
    double Umax = 0; ///< V: the row's highest motor voltage (the required speed-torque line)
    double Tamb = 25; ///< °C: ambient temperature

    double iGesDrive = 1; ///< ratio of the drive elements between gearhead and load
    double etaGesDrive = 1; ///< their efficiency (fraction)

    /// The drive's per-phase arrays at the gearhead output shaft ("idDrive"), one
    /// entry per phase: duration (s), speed change (rad/s), peak speed (rad/s), load
    /// inertia (kg·m²), constant load torque (N·m), peak load torque (N·m). Empty:
    /// no operating points.
    std::vector<double> Dt, Dw, wLmax, JL, MLconst, MLmax;

    /// The load's peak values, one entry per phase: speed (rad/s, or m/s for a
    /// linear load) and torque (N·m, or N). Empty: no operating points from the load.
    std::vector<double> LoadPeakSpeed, LoadPeakLoad;
};

/// @brief The foreign motor of the comparison mode, drawn in blue beside the candidate.
struct TForeignMotor {
    double RdndM = 0; ///< speed/torque gradient, rad/s/N·m
    double Rkn = 0; ///< speed constant, rad/s/V
    double RMcont = 0; ///< continuous torque, N·m
};

/// @brief The switches and titles of a diagram as the result detail shows it.
struct TAppDiagramOptions {
    /// Full diagram (rounded axes, limit lines, scales, 15 % margin at the bottom)
    /// or the reduced one of a small picture (exact axes, the two speed-torque lines
    /// and the operating points).
    bool Full = true;

    bool ScaleMot = false; ///< "cbxLimitScaleMot": axes and operating points at the motor shaft
    bool OpPoints = false; ///< "cbxLimitOpPoints": operating points and the required-voltage line
    bool Mcontmot = false; ///< "cbxLimitMcontmot"
    bool Icccont = false; ///< "cbxLimitIcccont"
    bool Iccmax = false; ///< "cbxLimitIccmax"
    bool Vccmax = false; ///< "cbxLimitVccmax"
    bool Mcontgear = false; ///< "cbxLimitMcontgear" (drawn only with a gearhead)
    bool Mmaxgear = false; ///< "cbxLimitMmaxgear" (drawn only with a gearhead)
    bool Nmaxgear = false; ///< "cbxLimitNmaxgear" (drawn only with a gearhead)
    bool ViewDrive = false; ///< "cbxViewDrive": axes at the drive output

    /// The letters of the seven limit lines, in the order above ("a" to "g" as a
    /// rule; empty texts draw no letter).
    std::string LetterMcontmot, LetterIcccont, LetterIccmax, LetterVccmax, LetterMcontgear, LetterMmaxgear,
        LetterNmaxgear;

    /// The load moves in a straight line: with ViewDrive the axes show force and
    /// linear speed.
    bool LinearLoad = false;

    /// Axis titles (not owned): torque, speed, force, linear speed ("idScaleM",
    /// "idScaleN", "idScaleF", "idScaleV"). Each shows its caption and unit; the
    /// torque or force title switches its unit with the size of the values. Without
    /// the two titles in use the full diagram draws no scale.
    TBasicField* ScaleM = nullptr;
    TBasicField* ScaleN = nullptr;
    TBasicField* ScaleF = nullptr;
    TBasicField* ScaleV = nullptr;

    /// The foreign motor of the comparison mode.
    std::optional<TForeignMotor> Foreign;
};

/// @brief The data and the shared drawing of an operating-range diagram.
///
/// One object is made for each drawing, on a surface it fills with the background
/// colour; TDCAppGraph and TECAppGraph draw the motor-specific parts,
/// TNoMotorAppGraph is the empty diagram.
class TBasisAppGraph {
public:
    /// Fills the whole surface with the background colour and keeps a copy of the input.
    TBasisAppGraph(Canvas& surface, const TAppGraphInput& input);
    virtual ~TBasisAppGraph() = default;
    TBasisAppGraph(const TBasisAppGraph&) = delete;
    TBasisAppGraph& operator=(const TBasisAppGraph&) = delete;

    // The motor-specific drawing, in this order. The speed-torque lines and the current
    // and gearhead limits are the same for brushed and brushless motors; the
    // motor-less diagram draws none.
    /// Ranges, axes window and the four areas.
    virtual void DrawBase(bool round) = 0;
    /// The speed-torque line at the row's Umax.
    virtual void DrawRequiredVoltageLine(const std::string& label, int width);
    /// The speed-torque line at the available voltage U.
    virtual void DrawVoltageLine(const std::string& label, int width);
    /// The motor's continuous-torque limit.
    virtual void DrawMcontLine(const std::string& label) = 0;
    /// The torque of the continuous current, kMT * Ic.
    virtual void DrawIcontLine(const std::string& label);
    /// The torque of the peak current, kMT * Ipk.
    virtual void DrawImaxLine(const std::string& label);
    /// The gearhead's continuous torque at the motor shaft.
    virtual void DrawGearMcontLine(const std::string& label);
    /// The gearhead's intermittent torque at the motor shaft.
    virtual void DrawGearMmaxLine(const std::string& label);
    /// The gearhead's highest input speed.
    virtual void DrawGearNmaxLine(const std::string& label);

    /// The viewport, as fractions of the surface.
    void SetProportions(double left, double right, double bottom, double top);
    void FillBackground(Rgb color);
    void UpdateSize();

    /// Sets the axes window for a torque and a speed range, rounded up to readable
    /// values (in mN·m and rpm) when `round`; false, and nothing set, unless both
    /// ranges are positive.
    bool SetAxes(bool round, double torqueMax, double speedMax);
    /// The axes of DrawBase again (after a curve switched them).
    bool RestoreAxes(bool round);

    /// Black dots of diameter d at the drive's phases, at the motor shaft.
    void DrawOperatingPointsMotor(int d);
    /// Black dots of diameter d at the load's peak values, carried to the motor shaft.
    void DrawOperatingPointsLoad(int d);

    /// A foreign motor's speed-torque line (blue) from speedConstant * U with the
    /// gradient; only when both are positive.
    void DrawSpeedTorqueLine(
        const std::string& label, int width, double U, double gradient, double speedConstant);
    /// A vertical line at torque M in the colour, its label 30 pixels above; only for
    /// a torque on the axis.
    void DrawTorqueLine(const std::string& label, int width, Rgb color, double M);

    /// The output-power, efficiency and winding-temperature curves: each switches the
    /// axes to its own range and, when `enable`, draws the curve with its label.
    void DrawP2Curve(const std::string& label, bool enable);
    void DrawEtaCurve(const std::string& label, bool enable);
    void DrawTwCurve(const std::string& label, bool enable);

    /// The torque and speed axes in the titles' units. yAxisAt places the vertical
    /// axis in percent of the torque axis; torqueFactor and speedFactor carry the
    /// motor shaft to the side shown. Above 5000 mN·m (or mN) the torque title takes
    /// its first unit and the values are divided by 1000, else its second unit.
    void DrawScale(TBasicField& torqueTitle, TBasicField& speedTitle, double yAxisAt, double torqueFactor,
        double speedFactor);
    /// The current axis (A) under the torque axis, for the torque constant kM.
    void DrawCurrentScale(double kM);

    TGraph& Graph() { return FGraph; }
    const TAppGraphInput& Input() const { return FInput; }

    /// The continuous torque the diagram uses: the catalog Mcont for a brushed motor,
    /// derated to the ambient temperature for a brushless one.
    double Mc() const { return FMc; }
    /// 1.1 times the largest load torque carried to the motor shaft (0 without arrays).
    double Mpk110() const { return FMpk110; }
    double TorqueRange() const { return FMr; } ///< Mr of the last DrawBase
    double SpeedRange() const { return FNr; } ///< nr of the last DrawBase
    double TorqueAxisMax() const { return FTorqueAxisMax; }
    double SpeedAxisMax() const { return FSpeedAxisMax; }
    bool AxesSet() const { return FAxesSet; }

    // Gearhead values at its input side, or the stand-ins of a direct drive.
    double GearSpeedMax() const { return FGearN; } ///< highest input speed, rad/s
    double GearIntTorque() const { return FGearMmax; } ///< intermittent torque (output), N·m
    double GearContTorque() const { return FGearMcont; } ///< continuous torque (output), N·m
    double GearRatio() const { return FGearI; }
    double GearEfficiency() const { return FGearEta; }

protected:
    /// The speed-torque line at voltage V with its label 5 pixels right of its end.
    void SpeedTorqueLineAt(double V, const std::string& label, int width);
    /// A vertical limit line at torque M with its letter dy pixels above the top;
    /// only for a torque on the axis.
    void VerticalLimit(const std::string& label, double M, int dy);

    /// The torque and speed ranges and the two limits of the reachable areas;
    /// false when the axes cannot be set (nothing is to be drawn).
    struct Limits {
        double Mcl = 0; ///< continuous limit
        double Msl = 0; ///< short-term limit
    };
    /// Steps 1 to 4 of DrawBase: ranges, limits (with the motor's own continuous
    /// torque in the continuous limit when `withMc`), axes.
    std::optional<Limits> PrepareBase(bool round, bool withMc);

    /// Starts a filled area in one colour (pen and brush); EndArea draws it and puts
    /// pen and brush back.
    void BeginArea(Rgb color);
    void EndArea();

    /// The torque at which speed n0 - gradient * M reaches zero.
    static double StallTorque(double gradient, double n0);

    /// The torque of the gearhead limit at the motor shaft (torque / i / eta).
    double AtMotor(double gearTorque) const;

    TAppGraphInput FInput;
    TGraph FGraph;
    double FMc = 0;
    double FMpk110 = 0;
    double FGearN = 0, FGearMmax = 0, FGearMcont = 0, FGearI = 1, FGearEta = 1, FGearJ = 0;
    double FMr = 0, FNr = 0;
    double FTorqueAxisMax = 0, FSpeedAxisMax = 0;
    bool FAxesSet = false;

private:
    Pen FAreaPen;
    Brush FAreaBrush;

    template <class F> void DrawCurve(const std::string& label, double endTorque, F f);
};

/// A brushed diagram for a "DC" motor, a brushless one otherwise.
std::unique_ptr<TBasisAppGraph> CreateAppGraph(Canvas& surface, const TAppGraphInput& input);

/// Draws the diagram of one result row as the result detail shows it: viewport,
/// background, base, then (full) the limit lines the options switch on, the
/// operating points and the scales, or (reduced) the two speed-torque lines and the
/// operating points at the motor shaft. Returns the diagram for further drawing.
std::unique_ptr<TBasisAppGraph> DrawApplicationDiagram(
    Canvas& surface, const TAppGraphInput& input, const TAppDiagramOptions& options);

} // namespace kdv
