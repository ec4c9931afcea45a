/*
 * Tests for TGraph and its axis helpers, drawn on a RecordingCanvas that stores each primitive
 * instead of painting it, so each test compares recorded points, pens, brushes and texts with
 * values worked out by hand. The fixture's surface is one pixel larger than the device range, and
 * device y counts upward, so a surface y is H minus the device y. The tests run from frame and
 * window mapping, through refused parameters reported as plain messages to the recording services,
 * to primitives, limit lines, the axis row table, label formats and whole axes. SeparatorGuard
 * switches the user's decimal separator and puts the old one back on scope exit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "graph/RecordingCanvas.h"
#include "graph/TypGraph.h"
#include "platform/DecimalSeparator.h"
#include "support/RecordingServices.h"

namespace kdv {
namespace {

using Kind = RecordingCanvas::Kind;

// A surface of 201 x 101 pixels: W = 200, H = 100, so device y = 100 - surface y.
class GraphTest : public ::testing::Test {
protected:
    // The device height; expected surface points are written as H minus the device y so the flip
    // stays visible in every case.
    static constexpr int H = 100;
    // 201 x 101 pixels give a device range of 0..200 by 0..100, so Width() and Height() are the
    // last pixel indexes, not the pixel counts.
    RecordingCanvas canvas{201, 101};
    // Declared after canvas, so the canvas handed to TGraph's constructor is already built;
    // swapping these two members would pass it an unconstructed object.
    TGraph graph{canvas};
    // Tests read services->plainMessages and services->messages to see what the graph reported to
    // the user.
    test::ScopedRecordingServices services;
};

// Restores the user's decimal separator after a test that changes it.
class SeparatorGuard {
public:
    // The current separator is read before the new one is set, so the destructor can restore
    // whatever was active before the test.
    explicit SeparatorGuard(char separator) : previous_(UserDecimalSeparator())
    {
        SetUserDecimalSeparator(separator);
    }
    // Runs on every exit from the scope, including the early return of a failed ASSERT, so a comma
    // never leaks into later tests.
    ~SeparatorGuard() { SetUserDecimalSeparator(previous_); }

private:
    char previous_;
};

// Tick marks are the short lines of exactly the tick length across the axis.
std::vector<RecordingCanvas::Primitive> VerticalTicks(const RecordingCanvas& canvas, int length)
{
    std::vector<RecordingCanvas::Primitive> ticks;
    // A line counts only when both ends share x and its y span equals the tick length exactly, so
    // longer axis segments and limit lines drop out and the count is the number of ticks.
    for (const auto& p : canvas.OfKind(Kind::Line))
        if (p.points[0].x == p.points[1].x && std::abs(p.points[0].y - p.points[1].y) == length)
            ticks.push_back(p);
    return ticks;
}

std::vector<RecordingCanvas::Primitive> HorizontalTicks(const RecordingCanvas& canvas, int length)
{
    std::vector<RecordingCanvas::Primitive> ticks;
    // The horizontal counterpart, used for the y axis, whose ticks point left.
    for (const auto& p : canvas.OfKind(Kind::Line))
        if (p.points[0].y == p.points[1].y && std::abs(p.points[0].x - p.points[1].x) == length)
            ticks.push_back(p);
    return ticks;
}

// ---------------------------------------------------------------- frame and mapping

TEST_F(GraphTest, NewFrameCoversTheWholeSurfaceWithAUnitWindow)
{
    // A new graph's viewport is the whole device range and its window is 0..1 on both axes, so
    // world (1, 1) lands on the corner (200, 100).
    EXPECT_EQ(graph.Width(), 200);
    EXPECT_EQ(graph.Height(), 100);
    EXPECT_EQ(graph.ViewLeft(), 0);
    EXPECT_EQ(graph.ViewRight(), 200);
    EXPECT_EQ(graph.ViewBottom(), 0);
    EXPECT_EQ(graph.ViewTop(), 100);
    EXPECT_EQ(graph.XMax(), 1.0);
    EXPECT_EQ(graph.YMax(), 1.0);
    EXPECT_EQ(graph.WorldToDevice(1, 1), (Point{200, 100}));
}

TEST(GraphViewport, DevicePixelsAreRoundedHalfToEven)
{
    RecordingCanvas canvas(21, 21);  // W = H = 20
    TGraph graph(canvas);
    // The arguments are left, right, bottom, top; times 20 they give 2.5, 7.5, 12.5 and 17.5, and
    // half-to-even rounding turns them into 2, 8, 12 and 18, where rounding half up would give 3
    // and 13 for the odd pair.
    graph.SetViewport(0.125, 0.375, 0.625, 0.875);  // 2.5, 7.5, 12.5, 17.5
    EXPECT_EQ(graph.ViewLeft(), 2);
    EXPECT_EQ(graph.ViewRight(), 8);
    EXPECT_EQ(graph.ViewBottom(), 12);
    EXPECT_EQ(graph.ViewTop(), 18);
    EXPECT_EQ(graph.PenPos(), (Point{2, 12})) << "the pen moves to the viewport's lower left";
}

TEST_F(GraphTest, WorldPointsMapThroughTheScaleWithHalfEvenRounding)
{
    graph.SetViewport(0.1, 0.9, 0.2, 0.8);  // left 20, right 180, bottom 20, top 80
    graph.SetWindow(0, 320, -60, 60);        // sx = 0.5, sy = 0.5
    struct Case {
        double x, y;
        Point expected;
    };
    // Each device value is the viewport edge plus the rounded offset from the window minimum times
    // the scale; the last case is not clipped: x = 20 + (-40) * 0.5 = 0 and y = 20 + 60 * 0.5 =
    // 50, a point left of the viewport.
    const Case cases[] = {
        {0, -60, {20, 20}}, {320, 60, {180, 80}}, {5, -57, {22, 22}},  // 2.5 -> 2, 1.5 -> 2
        {7, -53, {24, 24}},                                               // 3.5 -> 4, 3.5 -> 4
        {-40, 0, {0, 50}},                                                // outside the window too
    };
    for (const auto& c : cases)
        EXPECT_EQ(graph.WorldToDevice(c.x, c.y), c.expected) << c.x << ", " << c.y;
    // Mapping alone leaves the pen where SetViewport put it, at the viewport's lower left.
    EXPECT_EQ(graph.PenPos(), (Point{20, 20}));
}

TEST_F(GraphTest, PointsFarOutsideTheWindowStayInsideTheIntRange)
{
    // A window 1e-6 wide gives an x scale of 2e8 pixels per unit, so 1e300 would overflow an int;
    // the test asks only for a large positive x and a large negative y, and a NaN must throw
    // GraphError instead of producing a pixel.
    graph.SetWindow(0, 1e-6, 0, 1);
    const Point p = graph.WorldToDevice(1e300, -1e300);
    EXPECT_GT(p.x, 100000);
    EXPECT_LT(p.y, -100000);
    EXPECT_THROW(graph.WorldToDevice(std::nan(""), 0), GraphError);
}

TEST_F(GraphTest, UpdateSizeReadsTheNewSurfaceSize)
{
    // Resizing the canvas does not change the graph by itself; only after UpdateSize does a
    // viewport use the new 300 x 150 device range.
    canvas.Resize(301, 151);
    graph.UpdateSize();
    EXPECT_EQ(graph.Width(), 300);
    EXPECT_EQ(graph.Height(), 150);
    graph.SetViewport(0, 1, 0, 1);
    EXPECT_EQ(graph.ViewRight(), 300);
}

// ---------------------------------------------------------------- parameter errors

TEST_F(GraphTest, BadWindowOrViewportShowsTheValuesThenThrows)
{
    // Each case is one SetWindow call (window true) or one SetViewport call with its four values,
    // and whether the call must be accepted.
    struct Case {
        const char* what;
        bool window;
        double a, b, c, d;
        bool ok;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // A window needs only each maximum above its minimum, so a wholly negative one passes; a
    // viewport must also stay within 0..1.
    const Case cases[] = {
        {"window xMax = xMin", true, 1, 1, 0, 1, false},
        {"window yMax < yMin", true, 0, 1, 2, 1, false},
        {"window with NaN", true, 0, nan, 0, 1, false},
        {"window with infinity", true, 0, inf, 0, 1, false},
        {"negative window", true, -5, -1, -3, -2, true},
        {"viewport whole surface", false, 0, 1, 0, 1, true},
        {"viewport left = right", false, 0.5, 0.5, 0, 1, false},
        {"viewport left below 0", false, -0.1, 1, 0, 1, false},
        {"viewport right above 1", false, 0, 1.1, 0, 1, false},
        {"viewport top = bottom", false, 0, 1, 0.3, 0.3, false},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so the size check below counts only this call's message.
        services->plainMessages.clear();
        auto call = [&] {
            if (c.window)
                graph.SetWindow(c.a, c.b, c.c, c.d);
            else
                graph.SetViewport(c.a, c.b, c.c, c.d);
        };
        // A refused call shows exactly one plain message and throws; an accepted one shows none.
        if (c.ok) {
            EXPECT_NO_THROW(call()) << c.what;
            EXPECT_TRUE(services->plainMessages.empty()) << c.what;
        } else {
            EXPECT_THROW(call(), GraphError) << c.what;
            EXPECT_EQ(services->plainMessages.size(), 1u) << c.what;
        }
    }
}

TEST_F(GraphTest, ErrorMessageListsTheFourValuesAndTheErrorNamesWindowAndViewport)
{
    // A valid window is set first, so after the refusal the test can see that the graph keeps it.
    graph.SetWindow(0, 10, 0, 5);
    try {
        graph.SetWindow(1.5, 1.5, 0, 2.254);
        FAIL() << "no error";
    } catch (const GraphError& e) {
        EXPECT_STREQ(e.what(), "Window/Viewport Error");
    }
    ASSERT_EQ(services->plainMessages.size(), 1u);
    // The values are printed with two decimals and the lines are separated by \r, so 2.254 appears
    // as 2.25.
    EXPECT_EQ(services->plainMessages[0],
              "Window parameter error(s):\rxMin =1.50  xMax =1.50  \ryMin =0.00  yMax =2.25");
    EXPECT_TRUE(services->messages.empty()) << "a plain message, not one from the language table";
    EXPECT_EQ(graph.XMax(), 10.0) << "a refused window leaves the old one";

    // With a comma separator the same message uses the comma, and a viewport error starts with
    // "View" where a window error starts with "Window".
    SeparatorGuard comma(',');
    EXPECT_THROW(graph.SetViewport(0.5, 0.5, 0, 1), GraphError);
    ASSERT_EQ(services->plainMessages.size(), 2u);
    EXPECT_EQ(services->plainMessages[1],
              "View parameter error(s):\rxMin =0,50  xMax =0,50  \ryMin =0,00  yMax =1,00");
}

// ---------------------------------------------------------------- primitives

TEST_F(GraphTest, LinesTurnTheUpwardDeviceYIntoSurfaceY)
{
    // The first line is drawn in device units. The second is drawn in world units after a 0..2 by
    // 0..1 window, which maps world (0.5, 0.5) to device (50, 50) and (1, 1) to (100, 100).
    graph.SetPenColor(colors::Red);
    graph.SetPenWidth(2);
    graph.MoveTo(10, 20);
    graph.LineTo(50, 80);
    graph.SetWindow(0, 2, 0, 1);
    graph.MoveToWorld(0.5, 0.5);
    graph.LineToWorld(1, 1);

    const auto lines = canvas.OfKind(Kind::Line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].points, (std::vector<Point>{{10, H - 20}, {50, H - 80}}));
    EXPECT_EQ(lines[0].pen, (Pen{colors::Red, 2}));
    EXPECT_EQ(lines[1].points, (std::vector<Point>{{50, H - 50}, {100, H - 100}}));
    // PenPos reports device coordinates, not surface ones, so it reads (100, 100) where the
    // recorded line ends at surface (100, 0).
    EXPECT_EQ(graph.PenPos(), (Point{100, 100}));
}

TEST_F(GraphTest, PenAndBrushSettersReturnThePreviousValue)
{
    // Each setter returns the value it replaced, which shows the defaults: pen width 1, black pen,
    // white brush.
    EXPECT_EQ(graph.SetPenWidth(3), 1);
    EXPECT_EQ(graph.SetPenWidth(1), 3);
    EXPECT_EQ(graph.SetPenColor(colors::Blue), colors::Black);
    EXPECT_EQ(graph.SetPenColor(colors::Black), colors::Blue);
    const Rgb grey{224, 224, 224};
    EXPECT_EQ(graph.SetBrushColor(grey), colors::White);
    EXPECT_EQ(graph.SetBrushColor(colors::White), grey);
}

TEST_F(GraphTest, TextAndCircleArePlacedFromTheUpwardDevicePoint)
{
    // TextAt moves the pen to the text's device point.
    graph.TextAt(30, 40, "M");
    EXPECT_EQ(graph.PenPos(), (Point{30, 40}));
    graph.SetBrushColor(colors::Black);
    graph.Circle(50, 40, 7);  // d div 2 = 3
    graph.SetWindow(0, 200, 0, 100);
    // With a 0..200 by 0..100 window over the whole surface the scale is 1, so the centre is
    // device (100, 50), surface (100, 50), and a diameter of 4 gives half 2 and the box (98, 48)
    // to (102, 52).
    graph.CircleWorld(4, 100, 50);

    const auto* text = canvas.FindText("M");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->points[0], (Point{30, H - 40}));
    const auto circles = canvas.OfKind(Kind::Ellipse);
    ASSERT_EQ(circles.size(), 2u);
    // The box is the surface centre (50, 100 - 40 = 60) plus and minus 3, the diameter 7 halved
    // and rounded down.
    EXPECT_EQ(circles[0].points, (std::vector<Point>{{47, 57}, {53, 63}}));
    EXPECT_EQ(circles[0].brush.color, colors::Black);
    EXPECT_EQ(circles[1].points, (std::vector<Point>{{98, 48}, {102, 52}}));
}

TEST_F(GraphTest, PolygonRecordsPointsAndDrawsOneFilledArea)
{
    graph.SetWindow(0, 200, 0, 100);
    graph.SetBrushColor({255, 72, 64});
    // Between BeginPolygon and EndPolygon, move and line calls in world or device units only
    // collect points; EndPolygon then draws them as one filled polygon in the current brush.
    graph.BeginPolygon();
    graph.MoveToWorld(0, 50);
    graph.LineToWorld(100, 40);
    graph.LineTo(100, 0);
    graph.LineTo(0, 0);
    EXPECT_TRUE(canvas.Primitives().empty()) << "recording draws nothing";
    EXPECT_EQ(graph.PenPos(), (Point{0, 0})) << "recording leaves the pen where it was";
    graph.EndPolygon();

    ASSERT_EQ(canvas.Primitives().size(), 1u);
    const auto& polygon = canvas.Primitives()[0];
    EXPECT_EQ(polygon.kind, Kind::Polygon);
    // World (100, 40) maps to device (100, 40), which is surface (100, 60); device (100, 0)
    // becomes surface (100, 100).
    EXPECT_EQ(polygon.points, (std::vector<Point>{{0, 50}, {100, 60}, {100, 100}, {0, 100}}));
    EXPECT_EQ(polygon.brush.color, (Rgb{255, 72, 64}));

    graph.LineTo(10, 10);
    EXPECT_EQ(canvas.OfKind(Kind::Line).size(), 1u) << "after EndPolygon lines are drawn again";
}

TEST_F(GraphTest, PolygonLongerThanTheBufferIsDrawnWhole)
{
    graph.BeginPolygon();
    // 150 points are collected, enough to pass the buffer named in the test; the single polygon
    // must keep all of them in order.
    for (int k = 0; k < 150; ++k)
        graph.LineTo(k, k % 7);
    graph.EndPolygon();
    const auto polygons = canvas.OfKind(Kind::Polygon);
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_EQ(polygons[0].points.size(), 150u);
    // The last point is device (149, 149 % 7 = 2), which is surface (149, 98).
    EXPECT_EQ(polygons[0].points.back(), (Point{149, H - 149 % 7}));
}

TEST_F(GraphTest, FillViewportCoversTheViewportAndRestoresPenAndBrush)
{
    graph.SetViewport(0.1, 0.9, 0.15, 0.9);  // 20, 180, 15, 90
    graph.SetPenColor(colors::Red);
    graph.SetBrushColor(colors::Blue);
    const Rgb grey{224, 224, 224};
    graph.FillViewport(grey);

    const auto rects = canvas.OfKind(Kind::Rectangle);
    ASSERT_EQ(rects.size(), 1u);
    // The rectangle runs from the viewport's device top left (20, 90) to its bottom right (180,
    // 15), flipped to surface y.
    EXPECT_EQ(rects[0].points, (std::vector<Point>{{20, H - 90}, {180, H - 15}}));
    EXPECT_EQ(rects[0].pen.color, grey);
    EXPECT_EQ(rects[0].brush.color, grey);
    // After the fill the canvas again has the red pen and blue brush it had before, so later
    // drawing does not take the fill colour.
    EXPECT_EQ(canvas.GetPen().color, colors::Red);
    EXPECT_EQ(canvas.GetBrush().color, colors::Blue);

    // A non-solid brush is set directly on the canvas to check that FillViewport still fills
    // solidly and then restores the non-solid brush.
    canvas.SetBrush({colors::Blue, false});
    graph.FillViewport(grey);
    EXPECT_TRUE(canvas.Primitives().back().brush.solid) << "the fill is solid even without a brush";
    EXPECT_FALSE(canvas.GetBrush().solid);
}

// ---------------------------------------------------------------- limit lines and clipping

TEST_F(GraphTest, VerticalAndHorizontalLinesSpanTheWindowWithTheirLetters)
{
    graph.SetViewport(0.1, 0.9, 0.1, 0.9);  // 20..180, 10..90
    // The second argument of VLine and HLine is the label's distance in pixels from the line end:
    // 15 above the top for "C", 5 right of the right end for "G".
    graph.SetWindow(0, 8, 0, 4);             // sx = 20, sy = 20
    graph.VLine("C", 15, 2);
    graph.HLine("G", 5, 3);
    // World x 6 maps to 20 + 6 * 20 = 140; with an empty label only the line is drawn.
    graph.VLine("", 15, 6);

    EXPECT_NE(canvas.FindLine({60, H - 10}, {60, H - 90}), nullptr);
    EXPECT_NE(canvas.FindLine({20, H - 70}, {180, H - 70}), nullptr);
    EXPECT_NE(canvas.FindLine({140, H - 10}, {140, H - 90}), nullptr);
    // Fake metric at 8 pt: 6 x 12 pixels per letter.
    const auto* c = canvas.FindText("C");
    ASSERT_NE(c, nullptr);
    // "C" is 6 pixels wide, so its left edge at 60 - 3 centres it on the line.
    EXPECT_EQ(c->points[0], (Point{60 - 3, H - (90 + 15)}));
    const auto* g = canvas.FindText("G");
    ASSERT_NE(g, nullptr);
    // The top of "G" sits 6 pixels, half its 12-pixel height, above the line, so the letter is
    // centred on it.
    EXPECT_EQ(g->points[0], (Point{180 + 5, H - (70 + 6)}));
    EXPECT_EQ(canvas.Texts().size(), 2u) << "an empty label draws no text";
}

TEST_F(GraphTest, SlopedLineEndsAtTheXAxisWhenItCrossesItInsideTheWindow)
{
    graph.SetViewport(0.1, 0.9, 0.1, 0.9);  // 20..180, 10..90
    graph.SetWindow(0, 8, 0, 4);
    struct Case {
        const char* what;
        double yEnd, yStart;
        std::vector<std::vector<Point>> lines;  // surface points
        bool labelled;
    };
    // SlopedLine runs from (xMin, yStart) to (xMax, yEnd). A line that stays above the axis is
    // drawn whole and labelled; one that reaches or crosses y = 0 is cut there and drawn
    // unlabelled; one that starts at y = 0 draws nothing.
    const Case cases[] = {
        {"above the axis all the way", 1, 3, {{{20, H - 70}, {180, H - 30}}}, true},
        // From (0, 3) towards (8, -1): reaches y = 0 at x = 8 * 3 / 4 = 6.
        {"crosses the axis", -1, 3, {{{20, H - 70}, {140, H - 10}}}, false},
        {"reaches the axis exactly at the end", 0, 2, {{{20, H - 50}, {180, H - 10}}}, false},
        {"starts on the axis", -1, 0, {}, false},
        {"flat at the axis", 0, 0, {}, false},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so the line count and the label search see only this call.
        canvas.Clear();
        graph.SlopedLine("U", 5, c.yEnd, c.yStart);
        const auto lines = canvas.OfKind(Kind::Line);
        ASSERT_EQ(lines.size(), c.lines.size()) << c.what;
        for (size_t k = 0; k < lines.size(); ++k)
            EXPECT_EQ(lines[k].points, c.lines[k]) << c.what;
        EXPECT_EQ(canvas.FindText("U") != nullptr, c.labelled) << c.what;
    }
}

// ---------------------------------------------------------------- axis rows and formats

TEST(AxisRow, EveryRowOfTheTableIsFoundWithItsTicksAndLabels)
{
    // A value, its table row, the row's decade, its maximum (the axis end chosen for the value),
    // its tick count and how often a tick is labelled.
    struct Case {
        double v;
        int row;
        double decade;
        double hi;
        int ticks;
        int labelEvery;
    };
    // Rows with 8 or more ticks label every second tick and the others label each one; the maximum
    // over the ticks gives a round step, for example 2.5 / 5 = 0.5 in row 9.
    const Case cases[] = {
        {0.95, 1, 1, 1.0, 10, 2},  {1.05, 2, 1, 1.1, 11, 2},  {1.15, 3, 1, 1.2, 6, 1},
        {1.3, 4, 1, 1.4, 7, 1},    {1.5, 5, 1, 1.6, 8, 2},    {1.7, 6, 1, 1.8, 9, 2},
        {1.9, 7, 1, 2.0, 10, 2},   {2.1, 8, 1, 2.2, 11, 2},   {2.3, 9, 1, 2.5, 5, 1},
        {2.7, 10, 1, 3.0, 6, 1},   {3.2, 11, 1, 3.5, 7, 1},   {3.7, 12, 1, 4.0, 8, 2},
        {4.2, 13, 1, 4.5, 9, 2},   {4.7, 14, 1, 5.0, 10, 2},  {5.2, 15, 1, 5.5, 11, 2},
        {5.7, 16, 1, 6.0, 6, 1},   {6.5, 17, 1, 7.0, 7, 1},   {7.5, 18, 1, 8.0, 8, 2},
        {8.5, 19, 1, 9.0, 9, 2},
    };
    for (const auto& c : cases) {
        const auto found = FindAxisRow(c.v);
        ASSERT_TRUE(found) << c.v;
        EXPECT_EQ(found->row, c.row) << c.v;
        EXPECT_EQ(found->decade, c.decade) << c.v;
        EXPECT_DOUBLE_EQ(found->Maximum(), c.hi) << c.v;
        EXPECT_EQ(found->ticks, c.ticks) << c.v;
        EXPECT_EQ(found->LabelEvery(), c.labelEvery) << c.v;
        // The same row a decade up and down.
        const auto up = FindAxisRow(c.v * 100);
        ASSERT_TRUE(up) << c.v;
        EXPECT_EQ(up->row, c.row) << c.v * 100;
        EXPECT_DOUBLE_EQ(up->Maximum(), c.hi * 100) << c.v;
    }
}

TEST(AxisRow, BoundariesOfTheTable)
{
    struct Case {
        const char* what;
        double v;
        int row;  // 0: none
        double maximum;
    };
    // A row holds values below its maximum and its maximum belongs to the next row, so 1.0 and 1.1
    // move up a row and 9.0 opens the next decade. Values from 9e7 up, zero, negatives, NaN and
    // 0.00089 have no row, while 0.00091 still has one.
    const Case cases[] = {
        {"a whole decade goes to the next row up", 1.0, 2, 1.1},
        {"the upper limit of a row is outside it", 1.1, 3, 1.2},
        {"3.45 falls in row 11, found before row 12", 3.45, 11, 3.5},
        {"3.4 too", 3.4, 11, 3.5},
        {"3.5 in row 12", 3.5, 12, 4.0},
        {"9.0 goes to row 1 of the next decade", 9.0, 1, 10.0},
        {"just above the smallest value", 0.00091, 1, 0.001},
        {"below the smallest value", 0.00089, 0, 0},
        {"zero", 0, 0, 0},
        {"negative", -5, 0, 0},
        {"largest decade", 8.5e7, 19, 9e7},
        {"from 9e7 on", 9e7, 0, 0},
        {"NaN", std::nan(""), 0, 0},
    };
    for (const auto& c : cases) {
        const auto found = FindAxisRow(c.v);
        // Row 0 in a case means FindAxisRow must return an empty result.
        if (c.row == 0) {
            EXPECT_FALSE(found) << c.what;
            continue;
        }
        ASSERT_TRUE(found) << c.what;
        EXPECT_EQ(found->row, c.row) << c.what;
        EXPECT_DOUBLE_EQ(found->Maximum(), c.maximum) << c.what;
    }
}

TEST(AxisRow, LabelFormatFollowsDecadeAndRow)
{
    struct Case {
        double m;
        const char* format;
    };
    // The decimals depend on decade and row together: in decade 0.01 row 3 gets three and row 19
    // two, in decade 1 row 13 gets one and row 14 none, from decade 10 on there are none, and a
    // value without a row gets an empty format.
    const Case cases[] = {
        {0.00115, "%1.3f"},  // decade 0.001, row 3
        {0.0075, "%1.2f"},   // decade 0.001, row 18
        {0.0115, "%1.3f"},   // decade 0.01, row 3
        {0.085, "%1.2f"},    // decade 0.01, row 19
        {0.115, "%1.2f"},    // decade 0.1, row 3
        {0.575, "%1.2f"},    // decade 0.1, row 16
        {0.65, "%1.1f"},     // decade 0.1, row 17
        {1.1, "%1.1f"},      // decade 1, row 3
        {4.0, "%1.1f"},      // decade 1, row 13
        {4.5, "%1.0f"},      // decade 1, row 14
        {11.0, "%1.0f"},     // decade 10
        {0.0, ""},           // no row
        {1e8, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AxisLabelFormat(c.m), c.format) << c.m;
}

TEST(AxisRow, ValuesAreFormattedWithTheUsersSeparator)
{
    // FormatAxisValue applies a printf-style format and then puts in the user's separator; text
    // and %% around the conversion pass through.
    EXPECT_EQ(FormatAxisValue("%1.1f", 3.5), "3.5");
    EXPECT_EQ(FormatAxisValue("%1.3f", 0.0125), "0.013");  // 0.0125 is a hair above in binary
    EXPECT_EQ(FormatAxisValue("%1.0f", 2500), "2500");
    EXPECT_EQ(FormatAxisValue("%1.1f", -1e-17), "0.0") << "no minus for a rounded zero";
    EXPECT_EQ(FormatAxisValue("", 3.5), "");
    EXPECT_EQ(FormatAxisValue("n = %1.1f rpm, 5%%", 2), "n = 2.0 rpm, 5%");
    SeparatorGuard comma(',');
    EXPECT_EQ(FormatAxisValue("%1.2f", 0.5), "0,50");
}

// ---------------------------------------------------------------- axes

class AxisTest : public GraphTest {
protected:
    // Every axis test starts from this viewport, so the x axis runs from device 20 to 180 and the
    // y axis from 10 to 90.
    void SetUp() override { graph.SetViewport(0.1, 0.9, 0.1, 0.9); }  // 20..180, 10..90
};

TEST_F(AxisTest, OnePointZeroBecomesOnePointOneWithElevenSteps)
{
    // 1.0 falls in row 2 (maximum 1.1, eleven ticks, every second one labelled), so the window
    // ends at 1.1 and the ticks are 0.1 apart.
    const auto row = FindAxisRow(1.0);
    ASSERT_TRUE(row);
    graph.SetWindow(0, row->Maximum(), 0, 1);
    // The last argument is the world coordinate on the other axis where this axis is drawn; 0 puts
    // it on the viewport edge.
    graph.DrawXAxis(row->LabelEvery(), AxisLabelFormat(row->Maximum()), 5, "M [mNm]", row->Step(), 0);

    const auto ticks = VerticalTicks(canvas, 5);
    ASSERT_EQ(ticks.size(), 12u) << "the tick at 0 and eleven more";
    EXPECT_EQ(ticks.front().points[0].x, 20);
    EXPECT_EQ(ticks.back().points[0].x, 180) << "the last tick sits on the axis maximum";
    // The title, too wide for the 20 pixels right of the axis, ends at the picture's
    // edge and takes the place of the label "1.0".
    EXPECT_EQ(canvas.Texts(), (std::vector<std::string>{"0.2", "0.4", "0.6", "0.8", "M [mNm]"}));
}

TEST_F(AxisTest, ThreePointFourFiveLabelsEveryTickButTheFirst)
{
    const auto row = FindAxisRow(3.45);
    ASSERT_TRUE(row);
    // 3.45 falls in row 11: maximum 3.5, seven steps of 0.5, every tick labelled.
    ASSERT_EQ(row->Maximum(), 3.5);
    ASSERT_EQ(row->ticks, 7);
    const std::string format = AxisLabelFormat(row->Maximum());
    graph.SetWindow(0, 3.5, 0, 3.5);

    // On the y axis the top label 3.5 is kept and the title comes after it.
    graph.DrawYAxis(row->LabelEvery(), format, 5, "n", row->Step(), 0);
    EXPECT_EQ(HorizontalTicks(canvas, 5).size(), 8u);
    EXPECT_EQ(canvas.Texts(),
              (std::vector<std::string>{"0.5", "1.0", "1.5", "2.0", "2.5", "3.0", "3.5", "n"}))
        << "seven labelled ticks on the y axis, none at 0";

    canvas.Clear();
    graph.DrawXAxis(row->LabelEvery(), format, 5, "M", row->Step(), 0);
    EXPECT_EQ(VerticalTicks(canvas, 5).size(), 8u);
    EXPECT_EQ(canvas.Texts(), (std::vector<std::string>{"0.5", "1.0", "1.5", "2.0", "2.5", "3.0", "M"}))
        << "on the x axis the label at the maximum gives way to the title";
}

TEST_F(AxisTest, LastXLabelIsLeftOutWithinAThirdOfAStepOfTheEnd)
{
    struct Case {
        double xMax;
        bool lastLabelled;
    };
    // Ticks at 0.0, 0.1, ... 1.0; a third of a step is 0.0333.
    const Case cases[] = {{1.02, false}, {1.0333, false}, {1.04, true}, {1.09, true}};
    for (const auto& c : cases) {
        canvas.Clear();
        graph.SetWindow(0, c.xMax, 0, 1);
        graph.DrawXAxis(1, "%1.1f", 5, "", 0.1, 0);
        EXPECT_EQ(canvas.FindText("1.0") != nullptr, c.lastLabelled) << c.xMax;
        EXPECT_NE(canvas.FindText("0.9"), nullptr) << c.xMax;
        // The tick at 0 is never labelled on the x axis.
        EXPECT_EQ(canvas.FindText("0.0"), nullptr) << c.xMax;
        // The axis line reaches xMax even though no tick stands there.
        const Point last = graph.WorldToDevice(1.0, 0);
        const Point end = graph.WorldToDevice(c.xMax, 0);
        EXPECT_NE(canvas.FindLine({last.x, H - last.y}, {end.x, H - end.y}), nullptr) << c.xMax;
    }
}

TEST_F(AxisTest, LabelsAndTitlesArePlacedAroundTheirTicks)
{
    // sx = 160 / 4 = 40 and sy = 80 / 2 = 40, so x ticks at steps of 1 fall at 20, 60, 100, 140
    // and 180.
    graph.SetWindow(0, 4, 0, 2);  // sx = 40, sy = 40
    graph.DrawXAxis(2, "%1.1f", 5, "M [Nm]", 1, 0);
    // Label "2.0" at tick x = 100: 18 pixels wide, its top 2 pixels below the tick.
    const auto* x2 = canvas.FindText("2.0");
    ASSERT_NE(x2, nullptr);
    // "2.0" is 3 characters of 6 pixels, so its left edge at 100 - 9 centres it; its top is at
    // device 10 - 5 - 2 = 3, 2 pixels below the 5-pixel tick.
    EXPECT_EQ(x2->points[0], (Point{100 - 9, H - (10 - 5 - 2)}));
    EXPECT_EQ(canvas.FindText("1.0"), nullptr) << "label every second tick";
    const auto* xTitle = canvas.FindText("M [Nm]");
    ASSERT_NE(xTitle, nullptr);
    // 36 pixels from the axis end at 180 would leave the 201-pixel picture: the
    // title ends at its edge instead.
    EXPECT_EQ(xTitle->points[0], (Point{201 - 36, H - (10 - 5 - 2)}));
    EXPECT_NE(canvas.FindLine({100, H - 5}, {100, H - 10}), nullptr) << "tick going down";
    EXPECT_NE(canvas.FindLine({100, H - 10}, {140, H - 10}), nullptr) << "axis segment to the next tick";

    canvas.Clear();
    graph.DrawYAxis(1, "%1.1f", 5, "n [rpm]", 0.5, 1);  // axis at device x 60
    // Label "1.0" at tick y = 50: 18 x 12, right edge 7 pixels left of the axis, centred.
    const auto* y1 = canvas.FindText("1.0");
    ASSERT_NE(y1, nullptr);
    // The right edge of "1.0" is 5 + 2 pixels left of the axis and its top 6 pixels above the
    // tick, which centres it vertically.
    EXPECT_EQ(y1->points[0], (Point{60 - 18 - 5 - 2, H - (50 + 6)}));
    const auto* yTitle = canvas.FindText("n [rpm]");
    ASSERT_NE(yTitle, nullptr);
    // 25 pixels above the plot's top at 90 would be above the picture: it starts at the top.
    EXPECT_EQ(yTitle->points[0], (Point{60 - 42 - 5 - 2, 0}));
    EXPECT_NE(canvas.FindLine({55, H - 50}, {60, H - 50}), nullptr) << "tick going left";
}

TEST_F(AxisTest, AxisTitlesStayInsideThePicture)
{
    // The picture is 201 pixels wide, the plot runs from 20 to 180; a recorded text
    // is 6 pixels per character. X ticks at 20, 60, 100, 140, 180 with the labels
    // "1.0" (51..68), "2.0" (91..108) and "3.0" (131..148).
    struct Case {
        const char* what;
        std::string title;
        int xTitleLeft;
        std::vector<std::string> xLabels;
        int yTitleLeft;  // axis at device x 20; the title's top at the picture's top
    };
    // 40 characters at 6 pixels make 240, wider than the 201-pixel picture.
    const std::string longTitle(40, 'M');
    // The third title counts as 13 characters, 78 pixels, so it starts at 123 and covers "3.0" at
    // 131..148, which is dropped, while "2.0" at 91..108 stays.
    const Case cases[] = {
        {"short titles keep their places", "M", 180, {"1.0", "2.0", "3.0"}, 20 - 6 - 5 - 2},
        {"the x title ends at the right edge", "M [Nm]", 201 - 36, {"1.0", "2.0", "3.0"}, 0},
        {"the labels under a moved title give way", "Torque [mN\xc2\xb7m]", 201 - 78, {"1.0", "2.0"}, 0},
        {"a title wider than the picture starts at its left edge", longTitle, 0, {}, 0},
    };
    graph.SetWindow(0, 4, 0, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        canvas.Clear();
        graph.DrawXAxis(1, "%1.1f", 5, c.title, 1, 0);
        std::vector<std::string> expected = c.xLabels;
        expected.push_back(c.title);
        EXPECT_EQ(canvas.Texts(), expected);
        const auto* xTitle = canvas.FindText(c.title);
        ASSERT_NE(xTitle, nullptr);
        EXPECT_EQ(xTitle->points[0].x, c.xTitleLeft);

        canvas.Clear();
        graph.DrawYAxis(1, "%1.1f", 5, c.title, 0.5, 0);
        const auto* yTitle = canvas.FindText(c.title);
        ASSERT_NE(yTitle, nullptr);
        // The y title's right edge sits 5 + 2 pixels left of the axis at the picture's top; when
        // that would start left of 0, it starts at 0.
        EXPECT_EQ(yTitle->points[0], (Point{c.yTitleLeft, 0}));
    }
}

TEST_F(AxisTest, TickAtTheMaximumSurvivesRoundingInTheAccumulatedSteps)
{
    // 0.02 added six times is a hair above 0.12.
    graph.SetWindow(0, 1, 0, 0.12);
    graph.DrawYAxis(1, "%1.2f", 5, "", 0.12 / 6, 0);
    EXPECT_EQ(HorizontalTicks(canvas, 5).size(), 7u);
    EXPECT_NE(canvas.FindText("0.12"), nullptr);
}

TEST_F(AxisTest, AxisLabelsUseTheUsersDecimalSeparator)
{
    SeparatorGuard comma(',');
    graph.SetWindow(0, 1, 0, 1);
    graph.DrawXAxis(1, "%1.1f", 5, "", 0.5, 0);
    EXPECT_NE(canvas.FindText("0,5"), nullptr);
}

TEST_F(AxisTest, UnusableStepDrawsNoAxisInsteadOfLoopingForever)
{
    graph.SetWindow(0, 1, 0, 1);
    // Zero, negative, NaN and infinite steps, and a step of 1e-12 that would need about 1e12
    // ticks, must all draw nothing, not even the axis line or title.
    for (double step : {0.0, -0.1, std::nan(""), std::numeric_limits<double>::infinity(), 1e-12}) {
        graph.DrawXAxis(1, "%1.1f", 5, "M", step, 0);
        graph.DrawYAxis(1, "%1.1f", 5, "n", step, 0);
    }
    EXPECT_TRUE(canvas.Primitives().empty());
    // With labelEvery 0 the axis is drawn but no tick gets a label, so the title is the only text.
    graph.DrawXAxis(0, "%1.1f", 5, "M", 0.5, 0);
    EXPECT_EQ(canvas.Texts(), (std::vector<std::string>{"M"})) << "labelEvery 0 labels no tick";
}

}  // namespace
}  // namespace kdv
