// The brushless diagram: the thermal arc, the areas under it with the derated
// continuous torque, and the arc line with its letter.
#include "graph/AppGraphSupport.h"
#include "graph/TypGraphEC.h"
#include "support/RecordingServices.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace kdv {
namespace {

using namespace kdv::test;

TEST(ECArc, RunsThroughItsThreePointsWhicheverWayItBends)
{
    struct Case {
        const char* what;
        double Mc, Mzero, Mmax, nref, nmax;
    };
    const Case cases[] = {
        { "falling ever faster towards nmax", 0.02, 0.004, 0.006, 600, 1000 },
        { "a catalog-like motor", 0.6305, 0.0268, 0.166, 1836.8, 6241.3 },
        { "falling fast at low speed, then slowly", 0.02, 0.006, 0.004, 400, 1000 },
        { "three points on one line: a straight limit", 0.02, 0.004, 0.006, 400, 1000 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TECArc arc(c.Mc, c.Mzero, c.Mmax, c.nref, c.nmax);
        ASSERT_TRUE(arc.Valid());
        const double tolerance = 1e-9 * c.nmax;
        ASSERT_TRUE(arc.SpeedAt(c.Mc + c.Mzero));
        EXPECT_NEAR(*arc.SpeedAt(c.Mc + c.Mzero), 0, tolerance);
        ASSERT_TRUE(arc.SpeedAt(c.Mc));
        EXPECT_NEAR(*arc.SpeedAt(c.Mc), c.nref, tolerance);
        ASSERT_TRUE(arc.SpeedAt(c.Mc - c.Mmax));
        EXPECT_NEAR(*arc.SpeedAt(c.Mc - c.Mmax), c.nmax, tolerance);
        // Between its ends the arc falls with the torque.
        double previous = c.nmax;
        for (int k = 1; k <= 20; ++k) {
            const double M = c.Mc - c.Mmax + (c.Mmax + c.Mzero) * k / 20;
            const auto n = arc.SpeedAt(M);
            ASSERT_TRUE(n);
            EXPECT_LT(*n, previous + tolerance);
            previous = *n;
        }
    }
}

TEST(ECArc, PointsThatSpanNoCircleGiveNoArc)
{
    EXPECT_FALSE(TECArc(0.02, 0, 0, 600, 1000).Valid()) << "Mzero + Mmax = 0";
    EXPECT_FALSE(TECArc(0.02, 0.004, 0.006, 600, 0).Valid()) << "no nmax";
    EXPECT_FALSE(TECArc(0.02, 0, 0, 600, 1000).SpeedAt(0.01));
}

// 601 x 401 pixels, the result detail's viewport; the motor at 65 °C, where its
// Mcont of 20 mN·m is derated by sqrt((125 - 65) / (125 - 25)).
class ECDiagramTest : public ::testing::Test {
protected:
    static constexpr int H = 400;

    ECDiagramTest()
        : in(Application(EcMotor()))
    {
        in.Tamb = 65;
    }

    std::unique_ptr<TECAppGraph> Base()
    {
        auto graph = std::make_unique<TECAppGraph>(canvas, in);
        graph->SetProportions(0.1, 0.9, 0.15, 0.9);
        graph->DrawBase(false);
        return graph;
    }

    // The torque at a surface x.
    double TorqueAt(TBasisAppGraph& graph, int x)
    {
        const TGraph& g = graph.Graph();
        return (x - g.ViewLeft()) * g.XMax() / (g.ViewRight() - g.ViewLeft());
    }

    // Every point of the upper edge lies on or under the arc, within the rounding of
    // a pixel either way (where the arc falls steeply one pixel of torque is many of
    // speed).
    void ExpectUnderTheArc(TECAppGraph& graph, const Primitive& area)
    {
        for (const Point& p : area.points) {
            double highest = -1;
            for (int dx = -1; dx <= 1; ++dx)
                if (const auto arc = graph.Arc().SpeedAt(TorqueAt(graph, p.x + dx)))
                    highest = std::max(highest, *arc);
            if (highest < 0 || highest > graph.SpeedAxisMax())
                continue;
            EXPECT_GE(p.y, SurfacePoint(graph, 0, highest).y - 1) << p.x << "," << p.y;
        }
    }

    const double derating = std::sqrt(60.0 / 100.0);
    const double Mc = 0.02 * derating;
    TAppGraphInput in;
    RecordingCanvas canvas { 601, 401 };
    ScopedRecordingServices services;
};

TEST_F(ECDiagramTest, ContinuousAreaUsesTheDeratedMcontAndLiesUnderTheArc)
{
    auto graph = Base();
    EXPECT_DOUBLE_EQ(graph->Mc(), Mc);
    const auto areas = PolygonsIn(canvas, kMotorContinuousColor);
    ASSERT_EQ(areas.size(), 1u);
    const Primitive& area = areas[0];
    EXPECT_LE(area.points.size(), 100u);
    EXPECT_EQ(MaxX(area), SurfacePoint(*graph, Mc + 0.004, 0).x) << "ends at the derated Mcont + Mzero";
    EXPECT_EQ(MinY(area), SurfacePoint(*graph, 0, 1000).y);
    ExpectUnderTheArc(*graph, area);

    // It passes the arc's corner at nmax and (Mc, nref), where the 42nd of its 70
    // arc steps lands.
    auto hasPointNear = [&](double M, double n) {
        const Point want = SurfacePoint(*graph, M, n);
        for (const Point& p : area.points)
            if (std::abs(p.x - want.x) <= 1 && std::abs(p.y - want.y) <= 1)
                return true;
        return false;
    };
    EXPECT_TRUE(hasPointNear(Mc - 0.006, 1000));
    EXPECT_TRUE(hasPointNear(Mc, 600));

    // Along its upper edge the area never steps back: no point stands out above
    // the arc where the straight part meets the corner.
    for (size_t k = 1; k + 2 < area.points.size(); ++k)
        EXPECT_GE(area.points[k].x, area.points[k - 1].x) << k;
}

TEST_F(ECDiagramTest, ReachableContinuousAreaStaysUnderTheArcUpToItsLimit)
{
    struct Case {
        const char* what;
        double Ic;
        double endTorque; // where the red area meets the torque axis
    };
    const double Me = Mc + 0.004;
    const Case cases[] = {
        { "current allows more than the arc: the arc bounds it", 10, Me },
        { "current limit inside the arc: cut off there", 1.5, 0.015 },
        { "current limit left of the arc's corner", 0.5, 0.005 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        canvas.Clear();
        in.Ic = c.Ic;
        auto graph = Base();
        const auto red = PolygonsIn(canvas, kReachableContinuousColor);
        ASSERT_EQ(red.size(), 1u);
        EXPECT_LE(red[0].points.size(), 100u);
        EXPECT_EQ(MaxX(red[0]), SurfacePoint(*graph, c.endTorque, 0).x);
        ExpectUnderTheArc(*graph, red[0]);
        const auto& pts = red[0].points;
        EXPECT_EQ(pts[pts.size() - 2], SurfacePoint(*graph, c.endTorque, 0));
        EXPECT_EQ(pts.back(), SurfacePoint(*graph, 0, 0));
    }
}

TEST_F(ECDiagramTest, ShortTermAreasIgnoreTheArc)
{
    auto graph = Base();
    const auto white = PolygonsIn(canvas, kReachableShortTermColor);
    ASSERT_EQ(white.size(), 1u);
    // Short-term limit: the stand-in gearhead's 4 * derated Mc, below nmax.
    EXPECT_EQ(MaxX(white[0]), SurfacePoint(*graph, 4 * Mc, 0).x);
    EXPECT_EQ(MinY(white[0]), SurfacePoint(*graph, 0, 1000).y);
    EXPECT_EQ(white[0].points.size(), 1u + 25u + 2u);
}

TEST_F(ECDiagramTest, ArcLineCarriesItsLetterAtItsFirstVisiblePointAndEndsOnTheTorqueAxis)
{
    auto graph = Base();
    canvas.Clear();
    graph->DrawMcontLine("a");
    const auto lines = canvas.OfKind(Kind::Line);
    ASSERT_GT(lines.size(), 10u);
    const Primitive* letter = canvas.FindText("a");
    ASSERT_NE(letter, nullptr);
    const Point first = lines.front().points[0];
    EXPECT_EQ(letter->points[0], (Point { first.x - 3, first.y - 15 }));
    EXPECT_EQ(lines.back().points[1], SurfacePoint(*graph, Mc + 0.004, 0));
    const int top = H - graph->Graph().ViewTop();
    for (const auto& line : lines)
        EXPECT_GE(line.points[0].y, top) << "only points up to the speed axis";
    // The first visible point lies on the arc at the top of the speed axis or on the
    // axis at zero torque.
    EXPECT_TRUE(first.y <= top + 2 || first.x == graph->Graph().ViewLeft());
}

TEST_F(ECDiagramTest, MotorWithoutArcIsDrawnAsABrushedOne)
{
    in.Motor.Mzero = 0;
    in.Motor.Mmax = 0;
    auto graph = Base();
    ASSERT_FALSE(graph->Arc().Valid());
    const auto areas = PolygonsIn(canvas, kMotorContinuousColor);
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(MaxX(areas[0]), SurfacePoint(*graph, Mc, 0).x);
    const auto red = PolygonsIn(canvas, kReachableContinuousColor);
    ASSERT_EQ(red.size(), 1u);
    EXPECT_EQ(MaxX(red[0]), SurfacePoint(*graph, Mc, 0).x) << "Mcont bounds the continuous range";
    canvas.Clear();
    graph->DrawMcontLine("a");
    ASSERT_EQ(canvas.OfKind(Kind::Line).size(), 1u);
    EXPECT_TRUE(HasVerticalLineAt(canvas, *graph, SurfacePoint(*graph, Mc, 0).x));
}

TEST_F(ECDiagramTest, MotorAboveItsHighestRotorTemperatureHasNoContinuousRange)
{
    in.Tamb = 130;
    auto graph = Base();
    EXPECT_EQ(graph->Mc(), 0);
    EXPECT_TRUE(canvas.OfKind(Kind::Polygon).empty()) << "4 * Mc = 0: no torque range to draw";
}

} // namespace
} // namespace kdv
