/*
 * These tests draw through QtCanvas onto a QPainter and check the result pixel by pixel. The
 * fixture paints on a white 100x80 picture, and At ends painting before its first read. Further
 * tests cover font family resolution, output into a PDF file, and a full TGraph axis frame with
 * areas, lines and a dot. That frame is written as PNG and probed at computed viewport positions.
 */
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>

#include "graph/TypGraph.h"
#include "qt/JpegWriter.h"
#include "qt/QtCanvas.h"
#include "support/TempDir.h"

namespace kdv {
namespace {

// Neither colour matches white, black or the pure primaries used elsewhere, so a pixel check can
// tell which fill landed.
constexpr Rgb kGrey{224, 224, 224};
constexpr Rgb kRed{255, 72, 64};

QRgb ToQRgb(Rgb c)
{
    return qRgb(c.r, c.g, c.b);
}

// A white picture with a painter and a canvas on it.
class CanvasTest : public ::testing::Test {
protected:
    // Members are built in declaration order (image, painter, canvas) and destroyed in reverse, so
    // the canvas goes before the painter it was made from.
    CanvasTest() : image(100, 80, QImage::Format_RGB32)
    {
        image.fill(Qt::white);
        painter.begin(&image);
        canvas = std::make_unique<QtCanvas>(painter);
    }
    // Ends painting on the first call so the pixels read are final; a test must do all its drawing
    // before its first At.
    QRgb At(int x, int y)
    {
        if (painter.isActive())
            painter.end();
        return image.pixel(x, y);
    }

    QImage image;
    QPainter painter;
    std::unique_ptr<QtCanvas> canvas;
};

TEST_F(CanvasTest, SizeIsThePicturesSize)
{
    EXPECT_EQ(canvas->ClipSize(), (Size{100, 80}));
}

TEST_F(CanvasTest, LineLandsOnItsPixelsInThePenColour)
{
    canvas->SetPen({colors::Red, 1});
    canvas->Line(10, 10, 90, 10);
    canvas->SetPen({colors::Blue, 1});
    canvas->Line(20, 30, 20, 60);
    EXPECT_EQ(At(10, 10), qRgb(255, 0, 0));
    EXPECT_EQ(At(50, 10), qRgb(255, 0, 0));
    // The rows just above and below stay white.
    EXPECT_EQ(At(50, 11), qRgb(255, 255, 255)) << "one pixel wide, no smoothing";
    EXPECT_EQ(At(50, 9), qRgb(255, 255, 255));
    EXPECT_EQ(At(20, 45), qRgb(0, 0, 255));
}

TEST_F(CanvasTest, RectangleIncludesAllFourEdges)
{
    canvas->SetPen({kGrey, 1});
    canvas->SetBrush({kGrey, true});
    // Both corners are inclusive: the box {10, 20, 30, 40} covers columns 10..30 and rows 20..40,
    // so 31, 41 and 9 are outside.
    canvas->Rectangle({10, 20, 30, 40});
    EXPECT_EQ(At(10, 20), ToQRgb(kGrey));
    EXPECT_EQ(At(30, 40), ToQRgb(kGrey));
    EXPECT_EQ(At(20, 30), ToQRgb(kGrey));
    EXPECT_EQ(At(31, 30), qRgb(255, 255, 255));
    EXPECT_EQ(At(20, 41), qRgb(255, 255, 255));
    EXPECT_EQ(At(9, 30), qRgb(255, 255, 255));
}

TEST_F(CanvasTest, PolygonIsFilledWithTheBrushAndOutlinedWithThePen)
{
    canvas->SetPen({colors::Black, 1});
    canvas->SetBrush({kRed, true});
    canvas->Polygon({{10, 10}, {60, 10}, {60, 60}, {10, 60}});
    // The interior takes the brush, while the edges at x = 10 and x = 60 take the black pen.
    EXPECT_EQ(At(35, 35), ToQRgb(kRed));
    EXPECT_EQ(At(10, 35), qRgb(0, 0, 0));
    EXPECT_EQ(At(60, 35), qRgb(0, 0, 0));
    EXPECT_EQ(At(70, 35), qRgb(255, 255, 255));
}

TEST_F(CanvasTest, EllipseWithoutBrushLeavesItsInside)
{
    canvas->SetPen({colors::Black, 1});
    canvas->SetBrush({colors::Black, true});
    canvas->Ellipse({10, 10, 30, 30});
    // With the brush's fill flag off, the second ellipse in box 50..90 × 10..50 keeps its centre
    // (70, 30) white.
    canvas->SetBrush({colors::Black, false});
    canvas->Ellipse({50, 10, 90, 50});
    EXPECT_EQ(At(20, 20), qRgb(0, 0, 0));
    EXPECT_EQ(At(70, 30), qRgb(255, 255, 255));
    EXPECT_EQ(At(50, 30), qRgb(0, 0, 0)) << "outline at the box's left edge";
}

TEST_F(CanvasTest, TextStaysInsideItsExtentBelowTheTopLeftCorner)
{
    canvas->SetFont({"Arial", 10, true, colors::Blue});
    // Measured before drawing, with the bold 10-point font already set.
    const Size extent = canvas->TextExtent("M 42");
    EXPECT_GT(extent.width, 10);
    EXPECT_GT(extent.height, 8);
    EXPECT_GT(extent.width, canvas->TextWidth("M"));
    canvas->TextOut(20, 30, "M 42");
    painter.end();
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == qRgb(255, 255, 255))
                continue;
            // A pixel counts as inside if it lies within the extent placed at the text origin (20,
            // 30), plus one spare column on the right. Any non-white pixel outside fails the test.
            const bool in = x >= 20 && x < 20 + extent.width + 1 && y >= 30 && y < 30 + extent.height;
            ++(in ? inside : outside);
        }
    }
    EXPECT_GT(inside, 20);
    EXPECT_EQ(outside, 0);
}

TEST(QtFonts, ArialResolvesToAnInstalledFace)
{
    // The test accepts either face for Arial and expects "Courier" to come back unchanged.
    const QString family = ResolveFontFamily("Arial");
    EXPECT_TRUE(family == "Arial" || family == "Liberation Sans") << family.toStdString();
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter painter(&image);
    QtCanvas canvas(painter);
    // QFontInfo reports the face actually matched. The test expects the default Font to come out
    // as the resolved Arial face.
    const QFontInfo info(canvas.ToQFont(Font{}));
    EXPECT_EQ(info.family(), family) << "the face is really there, not a substitute";
    EXPECT_EQ(ResolveFontFamily("Courier"), "Courier");
}

TEST(QtCanvasPdf, DrawsAFrameIntoAPdfFile)
{
    test::TempDir dir;
    const QString path = QString::fromStdString(dir.File("frame.pdf"));
    {
        QPdfWriter pdf(path);
        QPainter painter(&pdf);
        // The canvas gets an explicit 750x340 size instead of taking one from the PDF device.
        QtCanvas canvas(painter, QSize(750, 340));
        TGraph graph(canvas);
        graph.SetViewport(0.1, 0.9, 0.15, 0.9);
        graph.FillViewport(kGrey);
        graph.SetWindow(0, 3.5, 0, 1.1);
        graph.DrawXAxis(1, "%1.1f", 5, "M [Nm]", 0.5, 0);
    }
    const std::string bytes = test::ReadFileBytes(path.toStdString());
    ASSERT_GT(bytes.size(), 100u);
    // Every PDF file begins with the "%PDF-" header.
    EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
}

// An axis frame as a diagram draws it; the picture is kept in the build folder
// (axis_frame.png) so a person can look at it.
TEST(QtCanvasFrame, AxisFrameDrawnThroughThePlotFrame)
{
    QImage image(500, 300, QImage::Format_RGB32);
    image.fill(ToQRgb(kGrey));
    {
        QPainter painter(&image);
        QtCanvas canvas(painter);
        TGraph graph(canvas);
        graph.SetViewport(0.15, 0.85, 0.15, 0.85);
        graph.FillViewport(kGrey);

        const auto torque = FindAxisRow(0.0345);  // N·m -> 0.035 with 7 ticks
        const auto speed = FindAxisRow(1000);     // rad/s -> 1100 with 11 ticks
        ASSERT_TRUE(torque && speed);
        // The window runs 0..0.035 on the horizontal axis and 0..1100 on the vertical axis.
        graph.SetWindow(0, torque->Maximum(), 0, speed->Maximum());

        // The light area is filled first, and the red area is drawn over its left third (0..0.01).
        graph.SetBrushColor({240, 240, 240});
        graph.BeginPolygon();
        graph.MoveToWorld(0, 900);
        graph.LineToWorld(0.03, 900);
        graph.LineToWorld(0.03, 0);
        graph.LineToWorld(0, 0);
        graph.EndPolygon();
        graph.SetBrushColor(kRed);
        graph.BeginPolygon();
        graph.MoveToWorld(0, 900);
        graph.LineToWorld(0.01, 900);
        graph.LineToWorld(0.01, 0);
        graph.LineToWorld(0, 0);
        graph.EndPolygon();

        // The sloped lines use a width of 2; the pen goes back to 1 for the vertical and
        // horizontal marks.
        graph.SetPenWidth(2);
        graph.SlopedLine("U", 5, 300, 1000);
        graph.SlopedLine("", 5, -400, 800);
        graph.SetPenWidth(1);
        graph.VLine("C", 15, 0.01);
        graph.VLine("I", 30, 0.02);
        graph.HLine("G", 5, 900);
        graph.SetBrushColor(colors::Black);
        graph.CircleWorld(6, 0.005, 500);

        graph.DrawXAxis(torque->LabelEvery(), AxisLabelFormat(torque->Maximum()), 5, "M [N·m]",
                        torque->Step(), 0);
        graph.DrawYAxis(speed->LabelEvery(), AxisLabelFormat(speed->Maximum()), 5, "n [rad/s]",
                        speed->Step(), 0);
    }
    QString error;
    ASSERT_TRUE(WritePng(image, QStringLiteral(KDV_TEST_OUTPUT_DIR "/axis_frame.png"), &error))
        << error.toStdString();

    // W = 499, H = 299: viewport 75..424 (74.85 -> 75, 424.15 -> 424), 45..254.
    EXPECT_EQ(image.pixel(75, 299 - 45), qRgb(0, 0, 0)) << "the axes meet at the lower left";
    EXPECT_EQ(image.pixel(250, 299 - 45), qRgb(0, 0, 0)) << "x axis";
    EXPECT_EQ(image.pixel(75, 150), qRgb(0, 0, 0)) << "y axis";
    // Column 85 is (85 − 75) / 349 × 0.035 ≈ 0.001. Row 200 is 299 − 200 − 45 = 54 pixels up, 54 /
    // 209 × 1100 ≈ 284. Both lie inside the red area's 0..0.01 × 0..900.
    EXPECT_EQ(image.pixel(85, 200), ToQRgb(kRed)) << "the red area";
    // Column 400 gives ≈ 0.0326, beyond 0.03. Row 60 gives 194 / 209 × 1100 ≈ 1021, above 900. So
    // the point lies outside both areas.
    EXPECT_EQ(image.pixel(400, 60), ToQRgb(kGrey)) << "background outside the areas";
}

}  // namespace
}  // namespace kdv
