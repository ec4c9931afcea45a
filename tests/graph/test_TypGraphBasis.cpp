// The operating-range diagram on the recording canvas: ranges and areas of a
// brushed motor, limit lines with their letters, operating points, curves, scales
// and the drawing order of the result detail.
#include "graph/AppGraphSupport.h"
#include "graph/TypGraphDC.h"
#include "graph/TypGraphNoMotor.h"
#include "platform/NumberText.h"
#include "support/RecordingServices.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace kdv {
namespace {

using namespace kdv::test;

// A surface of 601 x 401 pixels (W = 600, H = 400) with the result detail's viewport.
class DiagramTest : public ::testing::Test {
protected:
    // Surface height, used to turn a y from the graph's world-to-device mapping or from ViewTop
    // and ViewBottom into a canvas y. The letter tests compute H - (y + dy). In the empty-diagram
    // test the wide bottom 0.15 * H = 60 gives a canvas y of 340.
    static constexpr int H = 400;

    // Draws everything the later tests build on, onto the fixture's canvas, and returns the owning
    // graph. Tests that care only about what one call adds clear the canvas after calling this.
    // The round flag goes to DrawBase. The curve tests pass true and then compare axis maxima with
    // rounded rpm values.
    std::unique_ptr<TBasisAppGraph> Base(const TAppGraphInput& in, bool round = false)
    {
        auto graph = CreateAppGraph(canvas, in);
        graph->SetProportions(0.1, 0.9, 0.15, 0.9);
        graph->FillBackground(kDiagramBackground);
        graph->DrawBase(round);
        return graph;
    }

    // 601 x 401 pixels, so the corners run from 0 to 600 and 0 to 400 inclusive. That is why the
    // empty diagram's first rectangle spans (0, 0) to (600, 400).
    RecordingCanvas canvas { 601, 401 };
    // Records the messages the drawing code sends. The unreadable-motor test reads plainMessages
    // from it to show that nothing was reported.
    ScopedRecordingServices services;
};

// ---------------------------------------------------------------- ranges and areas

TEST_F(DiagramTest, AxesAreRoundedUpInMilliNewtonMetresAndRpm)
{
    // Torque in N·m and speed in rad/s. ok is the expected result of SetAxes, and the two axis
    // values are the expected maxima in the same units.
    struct Case {
        const char* what;
        bool round;
        double torque, speed;
        bool ok;
        double torqueAxis, speedAxis;
    };
    // A rounded speed axis is the rpm row turned back into rad/s with the factor 0.104719762. For
    // example, 1000 rad/s is 9549 rpm, which rounds up to 10000 rpm and comes back as 1047.2
    // rad/s. Torque rounds in mN·m: 34.5 becomes 35.
    const Case cases[] = {
        { "34.5 mN·m and 9549 rpm round up to 35 mN·m and 10000 rpm", true, 0.0345, 1000, true, 0.035,
            10000 * 0.104719762 },
        { "40 mN·m and 22918 rpm round up to 45 mN·m and 25000 rpm", true, 0.04, 2400, true, 0.045,
            25000 * 0.104719762 },
        { "without rounding the ranges are the axes", false, 0.0345, 1000, true, 0.0345, 1000 },
        { "a zero torque range sets nothing", true, 0, 1000, false, 0, 0 },
        { "a zero speed range sets nothing", false, 0.01, 0, false, 0, 0 },
    };
    // Each case uses a fresh graph, so a false AxesSet cannot come from an earlier successful
    // call.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TDCAppGraph graph(canvas, Application(DcMotor()));
        // A zero torque or zero speed range makes SetAxes return false whatever the rounding flag
        // is, and AxesSet must agree with that return value.
        EXPECT_EQ(graph.SetAxes(c.round, c.torque, c.speed), c.ok);
        EXPECT_EQ(graph.AxesSet(), c.ok);
        // Unset axes have no maxima worth checking, so the remaining expectations are skipped.
        if (!c.ok)
            continue;
        EXPECT_NEAR(graph.TorqueAxisMax(), c.torqueAxis, 1e-12);
        EXPECT_NEAR(graph.SpeedAxisMax(), c.speedAxis, 1e-9);
        // Torque is the graph's x axis and speed its y axis. Both world maxima must equal the
        // stored axis maxima exactly.
        EXPECT_DOUBLE_EQ(graph.Graph().XMax(), graph.TorqueAxisMax());
        EXPECT_DOUBLE_EQ(graph.Graph().YMax(), graph.SpeedAxisMax());
    }
}

TEST_F(DiagramTest, FourAreasInTheirColoursBackToFrontEachOnePolygonOf93Points)
{
    auto graph = Base(Application(DcMotor()));
    // DrawBase adds exactly four polygons and nothing else of that kind. Their order is the
    // drawing order, so index 0 lies furthest back.
    const auto polygons = canvas.OfKind(Kind::Polygon);
    ASSERT_EQ(polygons.size(), 4u);
    const Rgb order[] = { kMotorShortTermColor, kMotorContinuousColor, kReachableShortTermColor,
        kReachableContinuousColor };
    for (size_t k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(polygons[k].brush.color, order[k]);
        // The outline colour must match the fill, so no border in another colour shows between
        // neighbouring areas.
        EXPECT_EQ(polygons[k].pen.color, order[k]) << "no outline in another colour";
        // Each area has 91 points along its upper edge, from zero torque to its torque limit. Two
        // more points close it: one down to the torque axis and one back to the origin. The
        // gearhead test below checks indices 90 to 92.
        EXPECT_EQ(polygons[k].points.size(), 93u);
    }
    // A default Pen compares equal to the black pen the areas must leave behind.
    EXPECT_EQ(canvas.GetPen(), Pen {}) << "the pen is black again after the areas";
}

TEST_F(DiagramTest, DirectDriveReachesUpToFourTimesMcontAndNmaxAndDrawsNoGearheadLines)
{
    TAppGraphInput in = Application(DcMotor());
    in.Ic = 2; // 20 mN·m
    in.Ipk = 10; // 100 mN·m: more than the stand-in gearhead allows
    // All switches on, so every line and letter this motor allows is drawn.
    auto graph = DrawApplicationDiagram(canvas, in, AllSwitches());
    // Without this call SurfacePoint would map through the current scale's axes instead of the
    // diagram's.
    graph->RestoreAxes(true); // the current scale left its own window

    // Short-term: the stand-in gearhead's 4 * Mc = 40 mN·m; continuous: Mcont.
    const auto white = PolygonsIn(canvas, kReachableShortTermColor);
    ASSERT_EQ(white.size(), 1u);
    // The peak current would allow 100 mN·m, but the area stops at 40 mN·m: the smaller limit
    // bounds it.
    EXPECT_EQ(MaxX(white[0]), SurfacePoint(*graph, 0.04, 0).x);
    EXPECT_EQ(MinY(white[0]), SurfacePoint(*graph, 0, 1000).y) << "capped at nmax, not at 2400 rad/s";
    const auto red = PolygonsIn(canvas, kReachableContinuousColor);
    ASSERT_EQ(red.size(), 1u);
    // The continuous area ends at the motor's Mcont of 10 mN·m, not at the continuous current's 20
    // mN·m.
    EXPECT_EQ(MaxX(red[0]), SurfacePoint(*graph, 0.01, 0).x);

    // Without a gearhead none of the three gearhead letters may appear.
    for (const char* letter : { "e", "f", "g" })
        EXPECT_EQ(canvas.FindText(letter), nullptr) << letter;
    // The limits that bound the areas here, 40 mN·m and nmax, get no line of their own: there is
    // no vertical line at 40 mN·m and no horizontal line across the viewport at 1000 rad/s.
    EXPECT_FALSE(HasVerticalLineAt(canvas, *graph, SurfacePoint(*graph, 0.04, 0).x));
    const int left = graph->Graph().ViewLeft(), right = graph->Graph().ViewRight();
    const int y = SurfacePoint(*graph, 0, 1000).y;
    EXPECT_EQ(canvas.FindLine({ left, y }, { right, y }), nullptr);
    // The motor torque, continuous current and voltage letters are still drawn in the same
    // diagram.
    for (const char* letter : { "a", "b", "d" })
        EXPECT_NE(canvas.FindText(letter), nullptr) << letter;
}

TEST_F(DiagramTest, WithAGearheadItsThreeLinesAreDrawn)
{
    TAppGraphInput in = Application(DcMotor());
    // From the other tests, Gear() has i = 10, eta = 0.8, a continuous limit of 12.5 mN·m at the
    // motor, a short-term limit of 30 mN·m at the motor and an input speed of 700 rad/s.
    in.Gear = Gear();
    auto graph = DrawApplicationDiagram(canvas, in, AllSwitches());
    graph->RestoreAxes(true);
    for (const char* letter : { "e", "f", "g" })
        EXPECT_NE(canvas.FindText(letter), nullptr) << letter;
    // Continuous torque 0.1 N·m / 10 / 0.8 = 12.5 mN·m at the motor.
    EXPECT_TRUE(HasVerticalLineAt(canvas, *graph, SurfacePoint(*graph, 0.0125, 0).x));
}

TEST_F(DiagramTest, ReachableAreasStopAtTheGearheadSpeedAndTheSpeedTorqueLine)
{
    TAppGraphInput in = Application(DcMotor());
    in.Gear = Gear();
    // The speed-torque line falls by 10000 rad/s per N·m, so at 5 V it runs from 500 rad/s down to
    // 0 at 50 mN·m.
    in.U = 5; // 500 rad/s at no load, stall torque 50 mN·m
    auto graph = Base(in);
    const auto white = PolygonsIn(canvas, kReachableShortTermColor);
    ASSERT_EQ(white.size(), 1u);
    // Short-term limit 30 mN·m (gearhead); speed at most min(700, 500 - 10000 * M).
    EXPECT_EQ(white[0].points.front(), SurfacePoint(*graph, 0, 500));
    // Point 90 is the last curve point, at the 30 mN·m limit. There the speed is 500 - 10000 *
    // 0.03 = 200 rad/s, below the gearhead's 700.
    EXPECT_EQ(white[0].points[90], SurfacePoint(*graph, 0.03, 200));
    // The two closing corners take the area straight down to the torque axis and then back to the
    // origin.
    EXPECT_EQ(white[0].points[91], SurfacePoint(*graph, 0.03, 0));
    EXPECT_EQ(white[0].points[92], SurfacePoint(*graph, 0, 0));
}

TEST_F(DiagramTest, AnAreaEndsAtTheStallTorqueWhereTheSpeedTorqueLineReachesZero)
{
    TAppGraphInput in = Application(DcMotor());
    // 200 rad/s at no load falls to zero at 200 / 10000 = 0.02 N·m.
    in.U = 2; // stall at 20 mN·m, inside the 40 mN·m short-term limit
    auto graph = Base(in);
    const auto white = PolygonsIn(canvas, kReachableShortTermColor);
    ASSERT_EQ(white.size(), 1u);
    EXPECT_EQ(MaxX(white[0]), SurfacePoint(*graph, 0.02, 0).x);
    // The last curve point already lies on the torque axis, so the area reaches no further than
    // the stall torque.
    EXPECT_EQ(white[0].points[90], SurfacePoint(*graph, 0.02, 0));
}

TEST_F(DiagramTest, AMotorThatCouldNotBeReadLeavesOnlyTheBackground)
{
    // Only MotorKind is set. Every other field keeps its default value.
    MotorData unreadable;
    unreadable.MotorKind = "DC";
    // Kept alive for the whole test, like the two scale fields handed to the options below.
    ScopedScaleAttributes attributes;
    TTextField torque("idScaleM"), speed("idScaleN");
    TAppDiagramOptions o = AllSwitches();
    o.ScaleM = &torque;
    o.ScaleN = &speed;
    TAppGraphInput in = Application(unreadable);
    // The return value is ignored; only the absence of an exception and the recorded primitives
    // are checked.
    EXPECT_NO_THROW(DrawApplicationDiagram(canvas, in, o));
    for (const auto& p : canvas.Primitives())
        EXPECT_EQ(p.kind, Kind::Rectangle);
    // Exactly two primitives remain, both rectangles, so no line, text or polygon was drawn.
    EXPECT_EQ(canvas.Primitives().size(), 2u) << "the surface and the viewport";
    EXPECT_TRUE(services->plainMessages.empty()) << "no window error for an empty diagram";
}

TEST_F(DiagramTest, EmptyDiagramIsTheBackgroundInTheViewport)
{
    struct Case {
        bool wide;
        double bottom;
    };
    // wide picks the bottom fraction of the viewport: 0.15 of the height when true, 0.1 when
    // false.
    for (const Case c : { Case { true, 0.15 }, Case { false, 0.1 } }) {
        // Cleared on each pass, so the counts below belong to the current case only.
        canvas.Clear();
        auto graph = DrawEmptyApplicationDiagram(canvas, c.wide);
        const auto rects = canvas.OfKind(Kind::Rectangle);
        ASSERT_EQ(rects.size(), 2u);
        EXPECT_EQ(rects[0].points[0], (Point { 0, 0 }));
        EXPECT_EQ(rects[0].points[1], (Point { 600, 400 }));
        EXPECT_EQ(rects[1].brush.color, kDiagramBackground);
        // For example, the wide case gives 400 - 60 = 340 and the narrow case 400 - 40 = 360.
        EXPECT_EQ(rects[1].points[1].y, H - static_cast<int>(RoundHalfEven(c.bottom * H)));
        EXPECT_EQ(canvas.Primitives().size(), 2u);
        // An empty diagram has no axes, so these calls must add nothing to the two rectangles.
        graph->DrawMcontLine("a");
        graph->DrawP2Curve("p", true);
        graph->DrawCurrentScale(0.01);
        EXPECT_EQ(canvas.Primitives().size(), 2u);
    }
}

// ---------------------------------------------------------------- lines and letters

TEST_F(DiagramTest, LettersStandAtTheirOffsetsFromTheirLines)
{
    // Geared application: Ic 15, Ipk 25 mN·m; gearhead 12.5 and 30 mN·m, 700 rad/s.
    TAppGraphInput in = Application(DcMotor());
    in.Gear = Gear();
    // At 10 mN·m per ampere these currents give 15 and 25 mN·m, so the continuous and peak current
    // lines fall between the gearhead's 12.5 and 30 mN·m.
    in.Ic = 1.5;
    in.Ipk = 2.5;
    struct Case {
        const char* what;
        std::function<void(TBasisAppGraph&)> draw;
        std::string letter;
        std::function<Point(TBasisAppGraph&)> expected; // top-left corner of the letter
    };
    // A letter is 6 pixels wide and 12 high on the recording canvas.
    auto above = [](double M, int dy) {
        return [M, dy](TBasisAppGraph& g) {
            const Point top = g.Graph().WorldToDevice(M, g.Graph().YMax());
            return Point { top.x - 3, H - (top.y + dy) };
        };
    };
    // A letter sits 5 pixels right of where its line meets the end of the torque axis. It is
    // raised 6 pixels, half its height, so it is centred on the line.
    auto rightOf = [](double n) {
        return [n](TBasisAppGraph& g) {
            const Point end = g.Graph().WorldToDevice(g.Graph().XMax(), n);
            return Point { end.x + 5, H - (end.y + 6) };
        };
    };
    // The voltage lines end at the 40 mN·m axis. The available one falls from 2400 to 2000 rad/s
    // and the required one from 1200 to 800 rad/s. The foreign motor's letter sits 30 pixels
    // above, not 15.
    const Case cases[] = {
        { "motor continuous torque, 15 above", [](auto& g) { g.DrawMcontLine("a"); }, "a", above(0.01, 15) },
        { "continuous current, 15 above", [](auto& g) { g.DrawIcontLine("b"); }, "b", above(0.015, 15) },
        { "peak current, 15 above", [](auto& g) { g.DrawImaxLine("c"); }, "c", above(0.025, 15) },
        { "gearhead continuous torque, 15 above", [](auto& g) { g.DrawGearMcontLine("e"); }, "e",
            above(0.0125, 15) },
        { "gearhead intermittent torque, 15 above", [](auto& g) { g.DrawGearMmaxLine("f"); }, "f",
            above(0.03, 15) },
        { "gearhead input speed, 5 right", [](auto& g) { g.DrawGearNmaxLine("g"); }, "g", rightOf(700) },
        { "available voltage, 5 right of the end", [](auto& g) { g.DrawVoltageLine("d", 1); }, "d",
            rightOf(2400 - 10000 * 0.04) },
        { "required voltage, 5 right of the end", [](auto& g) { g.DrawRequiredVoltageLine("r", 2); }, "r",
            rightOf(1200 - 10000 * 0.04) },
        { "foreign motor's continuous torque, 30 above",
            [](auto& g) { g.DrawTorqueLine("t", 2, kForeignMotorColor, 0.02); }, "t", above(0.02, 30) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        canvas.Clear();
        auto graph = Base(in);
        // Cleared a second time, after the base, so the only letter on the canvas is the one the
        // case draws.
        canvas.Clear();
        c.draw(*graph);
        const Primitive* text = canvas.FindText(c.letter);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->points[0], c.expected(*graph));
    }
}

TEST_F(DiagramTest, PeakCurrentLetterMovesUpWhenBothCurrentsAreEqual)
{
    struct Case {
        const char* what;
        double Ic, Ipk;
        int continuousDy, peakDy;
    };
    const Case cases[] = {
        { "different currents: both 15 above", 1.5, 2.5, 15, 15 },
        { "equal currents: the peak letter 30 above", 2.5, 2.5, 15, 30 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        canvas.Clear();
        TAppGraphInput in = Application(DcMotor());
        in.Ic = c.Ic;
        in.Ipk = c.Ipk;
        auto graph = Base(in);
        graph->DrawIcontLine("b");
        graph->DrawImaxLine("c");
        // Both letters are measured from the viewport's top edge, which is where the vertical
        // lines end.
        const int top = graph->Graph().ViewTop();
        ASSERT_NE(canvas.FindText("b"), nullptr);
        ASSERT_NE(canvas.FindText("c"), nullptr);
        // With equal currents both lines fall at the same torque. The peak letter is raised from
        // 15 to 30 pixels so that the two letters do not cover each other.
        EXPECT_EQ(canvas.FindText("b")->points[0].y, H - (top + c.continuousDy));
        EXPECT_EQ(canvas.FindText("c")->points[0].y, H - (top + c.peakDy));
    }
}

TEST_F(DiagramTest, LimitLinesOutsideTheAxesAreLeftOut)
{
    struct Case {
        const char* what;
        std::function<void(TAppGraphInput&)> change;
        std::function<void(TBasisAppGraph&)> draw;
        std::string letter;
    };
    // Ic = 10 A gives 100 mN·m, and MaxIntTorque = 1 N·m gives 1 / 10 / 0.8 = 125 mN·m at the
    // motor. Both lie beyond the torque axis. The 3000 rad/s gearhead speed lies above the 2400
    // rad/s range.
    const Case cases[] = {
        { "continuous current beyond the torque axis", [](auto& in) { in.Ic = 10; },
            [](auto& g) { g.DrawIcontLine("b"); }, "b" },
        { "peak current beyond the torque axis", [](auto& in) { in.Ipk = 10; },
            [](auto& g) { g.DrawImaxLine("c"); }, "c" },
        { "no current at all", [](auto& in) { in.Ic = 0; }, [](auto& g) { g.DrawIcontLine("b"); }, "b" },
        { "gearhead torque beyond the torque axis", [](auto& in) { in.Gear->MaxIntTorque = 1; },
            [](auto& g) { g.DrawGearMmaxLine("f"); }, "f" },
        { "gearhead speed above the speed range", [](auto& in) { in.Gear->RecInputSpeed = 3000; },
            [](auto& g) { g.DrawGearNmaxLine("g"); }, "g" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TAppGraphInput in = Application(DcMotor());
        in.Gear = Gear();
        in.Ic = 1.5;
        in.Ipk = 2.5;
        // Applied after the shared settings, so each case moves exactly one limit out of range.
        c.change(in);
        canvas.Clear();
        auto graph = Base(in);
        canvas.Clear();
        c.draw(*graph);
        // An out-of-range line draws nothing, not even its letter.
        EXPECT_TRUE(canvas.Primitives().empty());
    }
}

TEST_F(DiagramTest, SpeedTorqueLinesRunFromTheNoLoadSpeedWithTheGradientAndTheirWidth)
{
    TAppGraphInput in = Application(DcMotor());
    auto graph = Base(in);
    canvas.Clear();
    graph->DrawVoltageLine("", 1);
    graph->DrawRequiredVoltageLine("", 2);
    const auto lines = canvas.OfKind(Kind::Line);
    ASSERT_EQ(lines.size(), 2u);
    // The slope follows from the two ends: (2400 - 2000) / 0.04 = 10000 rad/s per N·m. The
    // required-voltage line has the same slope from 1200 rad/s.
    EXPECT_EQ(lines[0].points[0], SurfacePoint(*graph, 0, 2400));
    EXPECT_EQ(lines[0].points[1], SurfacePoint(*graph, 0.04, 2000));
    EXPECT_EQ(lines[0].pen.width, 1);
    EXPECT_EQ(lines[1].points[0], SurfacePoint(*graph, 0, 1200));
    EXPECT_EQ(lines[1].points[1], SurfacePoint(*graph, 0.04, 800));
    EXPECT_EQ(lines[1].pen.width, 2);
    // The wider required-voltage line must not leave its width on the canvas pen.
    EXPECT_EQ(canvas.GetPen().width, 1) << "the pen is thin again afterwards";

    // At 3 V the line reaches the torque axis at 30 mN·m and ends there, unlabelled.
    in.U = 3;
    canvas.Clear();
    graph = Base(in);
    canvas.Clear();
    graph->DrawVoltageLine("d", 1);
    ASSERT_EQ(canvas.OfKind(Kind::Line).size(), 1u);
    // 300 - 10000 * M reaches zero at M = 0.03, inside the 40 mN·m axis. The line stops there
    // instead of at the axis end.
    EXPECT_EQ(canvas.OfKind(Kind::Line)[0].points[1], SurfacePoint(*graph, 0.03, 0));
    // A line that ends on the torque axis instead of the axis end gets no letter, even though "d"
    // was passed.
    EXPECT_EQ(canvas.FindText("d"), nullptr);
}

TEST_F(DiagramTest, ForeignMotorLinesAreBlueAndTwoWide)
{
    TAppGraphInput in = Application(DcMotor());
    TAppDiagramOptions o = AllSwitches();
    // These switches are turned off so that the foreign motor's lines are not mixed with the
    // application's own lines.
    o.Mcontmot = o.Icccont = o.Iccmax = o.Vccmax = false;
    o.Foreign = TForeignMotor { 20000, 50, 0.02 };
    auto graph = DrawApplicationDiagram(canvas, in, o);
    graph->RestoreAxes(true);
    std::vector<Primitive> blue;
    for (const auto& p : canvas.OfKind(Kind::Line))
        if (p.pen.color == kForeignMotorColor)
            blue.push_back(p);
    // Two blue lines: the foreign motor's speed-torque line and its continuous torque line.
    ASSERT_EQ(blue.size(), 2u);
    // The second TForeignMotor value is the speed constant: 50 at the application's 24 V gives
    // 1200 rad/s at zero torque.
    EXPECT_EQ(blue[0].points[0], SurfacePoint(*graph, 0, 50 * 24)); // from kn * U
    EXPECT_EQ(blue[1].points[0].x, SurfacePoint(*graph, 0.02, 0).x); // at its Mcont
    for (const auto& p : blue)
        EXPECT_EQ(p.pen.width, 2);

    // Outside the comparison mode there is no blue at all.
    canvas.Clear();
    // With no foreign motor given, the diagram is drawn outside the comparison mode.
    o.Foreign.reset();
    DrawApplicationDiagram(canvas, in, o);
    for (const auto& p : canvas.Primitives())
        EXPECT_NE(p.pen.color, kForeignMotorColor);
}

// ---------------------------------------------------------------- operating points

TEST_F(DiagramTest, OperatingPointsOfTheDrivePhasesAtTheMotorShaft)
{
    TAppGraphInput in = Application(DcMotor());
    in.Gear = Gear(); // i = 10, eta = 0.8, JG = 1e-7
    // Phase 1 has zero duration and therefore gets no point.
    in.Dt = { 0.1, 0, 0.2 };
    in.Dw = { 10, 5, 0 };
    in.wLmax = { 50, 50, -50 };
    in.JL = { 1e-3, 1e-3, 1e-3 };
    in.MLconst = { 0.05, 0.05, -0.02 };
    in.MLmax = { 0.15, 0.05, -0.02 };
    auto graph = Base(in);
    canvas.Clear();
    // The argument is the dot's diameter. Each ellipse's bounding box reaches 4 pixels to each
    // side of the operating point.
    graph->DrawOperatingPointsMotor(8);
    const auto dots = canvas.OfKind(Kind::Ellipse);
    ASSERT_EQ(dots.size(), 2u) << "the phase without duration has no point";
    // Phase 0: n = 500; M = (1e-3/100/0.8 + 1e-7 + 1e-6) * 100 / 0.1 + 0.05/10/0.8 + kM * I0.
    const double M0 = 1.36e-5 * 100 / 0.1 + 0.00625 + 0.0005;
    const Point c0 = SurfacePoint(*graph, M0, 500);
    EXPECT_EQ(dots[0].points[0], (Point { c0.x - 4, c0.y - 4 }));
    EXPECT_EQ(dots[0].points[1], (Point { c0.x + 4, c0.y + 4 }));
    EXPECT_EQ(dots[0].brush.color, colors::Black);
    // Phase 2 brakes the load at constant speed: |-0.02/10/0.8| + kM * I0.
    const Point c2 = SurfacePoint(*graph, 0.0025 + 0.0005, 500);
    EXPECT_EQ(dots[1].points[0], (Point { c2.x - 4, c2.y - 4 }));
}

TEST_F(DiagramTest, OperatingPointsOfTheLoadPeaksCarriedToTheMotorShaft)
{
    TAppGraphInput in = Application(DcMotor());
    in.Gear = Gear();
    in.iGesDrive = 2;
    in.etaGesDrive = 0.5;
    in.LoadPeakSpeed = { 25, -10 };
    in.LoadPeakLoad = { 0.16, -0.08 };
    auto graph = Base(in);
    canvas.Clear();
    // Diameter 6, so each bounding box reaches 3 pixels to each side.
    graph->DrawOperatingPointsLoad(6);
    const auto dots = canvas.OfKind(Kind::Ellipse);
    ASSERT_EQ(dots.size(), 2u);
    // M = |T / 2 / 0.5 / 10 / 0.8|, n = |v * 2 * 10|.
    const Point c0 = SurfacePoint(*graph, 0.02, 500);
    const Point c1 = SurfacePoint(*graph, 0.01, 200);
    EXPECT_EQ(dots[0].points[0], (Point { c0.x - 3, c0.y - 3 }));
    EXPECT_EQ(dots[1].points[0], (Point { c1.x - 3, c1.y - 3 }));
}

TEST_F(DiagramTest, AnApplicationWithoutArraysDrawsNoOperatingPoints)
{
    struct Case {
        const char* what;
        bool scaleMot;
    };
    // Both point modes are checked with the empty arrays the default application provides.
    for (const Case c : { Case { "at the motor shaft", true }, Case { "from the load", false } }) {
        SCOPED_TRACE(c.what);
        canvas.Clear();
        TAppDiagramOptions o = AllSwitches();
        o.ScaleMot = c.scaleMot;
        auto graph = DrawApplicationDiagram(canvas, Application(DcMotor()), o);
        // With no load peaks the largest load torque stays 0.
        EXPECT_EQ(graph->Mpk110(), 0);
        EXPECT_TRUE(canvas.OfKind(Kind::Ellipse).empty());
    }
}

TEST_F(DiagramTest, LargestLoadTorqueWidensTheTorqueRange)
{
    TAppGraphInput in = Application(DcMotor());
    in.Gear = Gear();
    in.iGesDrive = 2;
    in.etaGesDrive = 0.5;
    // The negative entry has the larger magnitude, so 0.8 N·m sets the range.
    in.MLmax = { 0.2, -0.8 };
    auto graph = Base(in);
    // 1.1 * 0.8 / (2 * 0.5 * 10 * 0.8) = 0.11 N·m, more than 4 * Mc.
    EXPECT_NEAR(graph->Mpk110(), 0.11, 1e-15);
    // Because 0.11 N·m exceeds the motor's 40 mN·m, the torque range becomes this value.
    EXPECT_DOUBLE_EQ(graph->TorqueRange(), graph->Mpk110());
}

// ---------------------------------------------------------------- curves

TEST_F(DiagramTest, CurvesAreDashedEveryTenthStepAndLabelledWhereTheyEnd)
{
    // P2 reaches the end of the torque axis: letter 5 right and 6 above its last
    // point. The winding temperature stops at Mcont, 72 °C on a 140 °C axis: letter
    // at the top edge, 3 left and 30 above.
    struct Case {
        const char* what;
        std::function<void(TBasisAppGraph&)> draw;
        size_t segments;
        std::function<Point(TBasisAppGraph&)> letterAt;
    };
    // This is the winding temperature at the 10 mN·m Mcont, using the numbers given in the comment
    // above. It is checked against 72.393 after the loop.
    const double Tw = 0.004 / (1e-4 - 1e-4 * 2 * 20 * 0.0039) + 25;
    const Case cases[] = {
        { "output power", [](auto& g) { g.DrawP2Curve("p", true); }, 91,
            [](TBasisAppGraph& g) {
                const double M = g.TorqueAxisMax();
                // P2 is the torque times the speed on the 1200 rad/s line. The speed is taken at
                // the torque plus the 0.5 mN·m no-load torque.
                const Point p = g.Graph().WorldToDevice(M, M * (1200 - (M + 0.0005) * 10000));
                return Point { p.x + 5, H - (p.y + 6) };
            } },
        { "winding temperature", [](auto& g) { g.DrawTwCurve("p", true); }, 23 - 2,
            [](TBasisAppGraph& g) {
                // The temperature curve ends at Mcont, 0.01 N·m. Its letter is placed at the top
                // of the temporarily switched speed axis.
                const Point p = g.Graph().WorldToDevice(0.01, g.SpeedAxisMax());
                return Point { p.x - 3, H - (p.y + 30) };
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        canvas.Clear();
        auto graph = Base(Application(DcMotor()), true);
        canvas.Clear();
        c.draw(*graph);
        // The number of Line primitives is the curve's segment count, which differs between the
        // two curves.
        EXPECT_EQ(canvas.OfKind(Kind::Line).size(), c.segments);
        const Primitive* letter = canvas.FindText("p");
        ASSERT_NE(letter, nullptr);
        EXPECT_EQ(letter->points[0], c.letterAt(*graph));
    }
    EXPECT_NEAR(Tw, 72.393, 1e-3);
}

TEST_F(DiagramTest, CurvesSwitchTheAxesToTheirRangeUntilRestored)
{
    auto graph = Base(Application(DcMotor()), true);
    // Saved so that RestoreAxes can be checked to bring back the diagram's own speed axis.
    const double speedAxis = graph->SpeedAxisMax();
    canvas.Clear();
    // The vertical range of a curve is rounded up as a speed is, in rpm. P2 peaks
    // at 59.5 mN·m with 35.7 W: 1.1 times that, read as 375 rpm, rounds up to 400.
    graph->DrawP2Curve("", false);
    // With drawing switched off the call still changes the axes.
    EXPECT_TRUE(canvas.Primitives().empty()) << "switched off: axes only";
    EXPECT_NEAR(graph->SpeedAxisMax(), 400 * 0.104719762, 1e-9);
    // Tamb + 100 = 125, read as 1194 rpm, rounds up to 1200.
    graph->DrawTwCurve("", false);
    EXPECT_NEAR(graph->SpeedAxisMax(), 1200 * 0.104719762, 1e-9);
    // RestoreAxes reports success and brings back the value saved before either curve switched the
    // axes.
    EXPECT_TRUE(graph->RestoreAxes(true));
    EXPECT_DOUBLE_EQ(graph->SpeedAxisMax(), speedAxis);
}

TEST_F(DiagramTest, EfficiencyCurveRangeIsTheLargestEfficiencyWithMargin)
{
    auto graph = Base(Application(DcMotor()), true);
    graph->DrawEtaCurve("", false);
    double best = 0;
    // The efficiency is sampled at 101 torques across the 40 mN·m axis. Each value is P2 divided
    // by the input power, which is the current M / kM + 0.05 A times 12 V.
    for (int k = 0; k <= 100; ++k) {
        const double M = 0.04 * k / 100;
        best = std::max(best, M * (1200 - (M + 0.0005) * 10000) / ((M / 0.01 + 0.05) * 12));
    }
    // 1.1 times the best efficiency, read as rad/s, is turned into rpm to look up the axis row.
    // That row's maximum, converted back, must be the new speed axis.
    const auto row = FindAxisRow(1.1 * best / 0.104719762);
    ASSERT_TRUE(row);
    EXPECT_DOUBLE_EQ(graph->SpeedAxisMax(), row->Maximum() * 0.104719762);
}

// ---------------------------------------------------------------- scales

TEST_F(DiagramTest, TorqueScaleSwitchesToNewtonMetresAbove5000MilliNewtonMetres)
{
    ScopedScaleAttributes attributes;
    struct Case {
        const char* what;
        double factor; // speed factor; the torque factor is 1
        std::string title;
        std::string lastLabel;
    };
    // Torque axis 50 mN·m at the motor.
    const Case cases[] = {
        { "4500 mN·m stay in mN·m", 90, "Torque [mN·m]", "4000" },
        { "exactly 5000 mN·m stay in mN·m", 100, "Torque [mN·m]", "4000" },
        { "5500 mN·m become 5.5 N·m", 110, "Torque [N·m]", "5" },
        { "50000 mN·m become 50 N·m", 1000, "Torque [N·m]", "40" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TTextField torque("idScaleM"), speed("idScaleN");
        canvas.Clear();
        TAppGraphInput in = Application(DcMotor());
        // This value makes the motor torque axis 50 mN·m, 4 times 12.5.
        in.Motor.MZUL = 0.0125;
        auto graph = Base(in);
        canvas.Clear();
        // The shown torque is the 50 mN·m axis times the factor: 50 * 110 = 5500 mN·m. That is
        // above 5000, so the scale switches to N·m with a last label of 5.
        graph->DrawScale(torque, speed, 0, 1, c.factor);
        EXPECT_NE(canvas.FindText(c.title), nullptr);
        // On a failure, every recorded text is printed to show which labels were drawn.
        EXPECT_NE(canvas.FindText(c.lastLabel), nullptr) << ::testing::PrintToString(canvas.Texts());
        EXPECT_NE(canvas.FindText("Speed [rpm]"), nullptr);
    }
}

TEST_F(DiagramTest, LoadSideScaleOfALinearLoadShowsForceAndVelocity)
{
    ScopedScaleAttributes attributes;
    TTextField torque("idScaleM"), speed("idScaleN"), force("idScaleF"), velocity("idScaleV");
    TAppGraphInput in = Application(DcMotor());
    // The axis is rounded from 40 to 45 mN·m, as in the first test. 0.045 * 1000 * 0.9 = 40.5 N on
    // the force axis.
    in.iGesDrive = 1000; // rad/s per m/s
    in.etaGesDrive = 0.9;
    TAppDiagramOptions o = AllSwitches();
    o.ScaleMot = false;
    o.LinearLoad = true;
    o.ScaleM = &torque;
    o.ScaleN = &speed;
    o.ScaleF = &force;
    o.ScaleV = &velocity;
    auto graph = DrawApplicationDiagram(canvas, in, o);
    // 45 mN·m * 1000 * 0.9 = 40.5 N.
    EXPECT_NE(canvas.FindText("Force [N]"), nullptr);
    EXPECT_NE(canvas.FindText("Velocity [m/s]"), nullptr);

    // Without "axes at the drive output" the axes stay at the motor (no gearhead).
    canvas.Clear();
    // The same input with only the view moved back to the motor shaft.
    o.ViewDrive = false;
    DrawApplicationDiagram(canvas, in, o);
    EXPECT_NE(canvas.FindText("Torque [mN·m]"), nullptr);
    EXPECT_NE(canvas.FindText("Speed [rpm]"), nullptr);
}

TEST_F(DiagramTest, CurrentScaleLiesUnderTheTorqueAxisInAmperes)
{
    // 0.04 N·m divided by 0.01 N·m per ampere gives 4 A at the end of the torque axis.
    auto graph = Base(Application(DcMotor())); // torque axis 40 mN·m, kM 10 mN·m/A: 4 A
    canvas.Clear();
    graph->DrawCurrentScale(0.01);
    const Primitive* title = canvas.FindText("I [A]");
    ASSERT_NE(title, nullptr);
    // In canvas coordinates the title lies below the viewport's bottom edge.
    EXPECT_GT(title->points[0].y, H - graph->Graph().ViewBottom());
    // Row 4.0 to 4.5: 9 ticks of 0.5 A, every second labelled, 4 too close to the end.
    EXPECT_EQ(canvas.Texts(), (std::vector<std::string> { "1", "2", "3", "I [A]" }));
}

// ---------------------------------------------------------------- the result detail's order

TEST_F(DiagramTest, ReducedDiagramShowsBothSpeedTorqueLinesAndThePointsWithoutLetters)
{
    TAppGraphInput in = Application(DcMotor());
    in.Dt = { 0.1 };
    in.Dw = { 10 };
    in.wLmax = { 50 };
    in.JL = { 1e-4 };
    in.MLconst = { 0.005 };
    in.MLmax = { 0.015 };
    TAppDiagramOptions o = AllSwitches();
    // The reduced diagram drops every letter but keeps the single phase's operating point and both
    // speed-torque lines.
    o.Full = false;
    auto graph = DrawApplicationDiagram(canvas, in, o);
    EXPECT_TRUE(canvas.Texts().empty());
    EXPECT_EQ(canvas.OfKind(Kind::Ellipse).size(), 1u);
    const auto lines = canvas.OfKind(Kind::Line);
    ASSERT_EQ(lines.size(), 2u);
    // The available-voltage line is drawn before the wider required-voltage line.
    EXPECT_EQ(lines[0].pen.width, 1) << "available voltage first";
    EXPECT_EQ(lines[1].pen.width, 2);
    EXPECT_DOUBLE_EQ(graph->TorqueAxisMax(), graph->TorqueRange()) << "exact axes";
    // 40 pixels is 0.1 * H, the same bottom fraction as the narrow empty diagram.
    EXPECT_EQ(graph->Graph().ViewBottom(), 40);
}

} // namespace
} // namespace kdv
