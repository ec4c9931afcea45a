#pragma once
// TGraph, the plot frame every diagram is drawn through.
//
// It maps a world window (xMin..xMax, yMin..yMax in the diagram's units) onto a
// viewport given as fractions of the surface, and offers drawing in device and in
// world coordinates. Its device y grows upwards from the bottom edge: a device
// point (x, y) is the surface pixel (x, H - y), where W and H are the surface's
// width and height minus one. Pixel positions are rounded to the nearest whole
// number, halves to the even neighbour.
//
// Axes: FindAxisRow rounds an axis maximum up to a readable value from a table of
// 19 rows (lo, hi, ticks, labels) per decade; the maximum becomes hi * decade, the
// tick step hi * decade / ticks, and every (ticks div labels)-th tick carries a
// label formatted by AxisLabelFormat. DrawXAxis and DrawYAxis walk the ticks by
// repeated addition of the step. The first tick is never labelled (the two axes
// meet there), and the last x label is left out when it lies within a third of a
// step of the right end, where the axis title goes. Axis titles stay inside the
// picture: the x title starts at the axis end unless the picture ends first, then it
// ends at the picture's right edge and the labels under it give way; the y title,
// right-aligned left of the axis above the plot, starts at the left edge at the
// latest.
//
// A window or viewport with its upper limit not above its lower one is refused:
// the user sees a plain message with the four values, then GraphError is thrown and
// the drawing stops.
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "graph/Canvas.h"

namespace kdv {

/// The graphics error: a drawing that cannot go on.
class GraphError : public std::runtime_error {
public:
    explicit GraphError(const std::string& what) : std::runtime_error(what) {}
};

/// A row of the axis table found for a value, with its decade.
struct AxisRow {
    int row = 0;  ///< 1..19
    double decade = 0;
    double lo = 0;
    double hi = 0;
    int ticks = 0;
    int labels = 0;

    /// The rounded axis maximum, hi * decade.
    double Maximum() const { return hi * decade; }
    /// The tick step, hi * decade / ticks.
    double Step() const { return hi * decade / ticks; }
    /// Every how many ticks a label stands (ticks div labels).
    int LabelEvery() const { return ticks / labels; }
};

/// The row and decade for an axis maximum v; none below 0.0009 and from 9e7 on.
std::optional<AxisRow> FindAxisRow(double v);
/// The printf-style label format for an axis whose maximum is m (itself hi * decade
/// of a row); empty when no row is found.
std::string AxisLabelFormat(double m);
/// Formats a value with a "%w.pf" pattern (text around the pattern is kept) and the
/// user's decimal separator. A value that rounds to zero never shows a minus sign.
std::string FormatAxisValue(const std::string& format, double value);

class TGraph {
public:
    /// A frame on the surface (not owned): window 0..1 in x and y, viewport the whole surface.
    explicit TGraph(Canvas& surface);

    /// Reads W and H again after the surface changed size (the viewport stays).
    void UpdateSize();

    /// The world window; refused (message, then GraphError) unless xMax > xMin and yMax > yMin.
    void SetWindow(double xMin, double xMax, double yMin, double yMax);
    /// The viewport as fractions of the surface; refused unless
    /// 0 <= left < right <= 1 and 0 <= bottom < top <= 1.
    void SetViewport(double left, double right, double bottom, double top);

    Point WorldToDevice(double x, double y) const;

    void MoveTo(int px, int py);
    void LineTo(int px, int py);
    void MoveToWorld(double x, double y);
    void LineToWorld(double x, double y);

    /// Text with its top-left corner at device (px, py); the pen moves there.
    void TextAt(int px, int py, const std::string& text);
    /// A circle of diameter d around device (px, py), with the current pen and brush.
    void Circle(int px, int py, int d);
    void CircleWorld(int d, double x, double y);

    /// Starts recording a polygon: MoveTo/LineTo only collect points until EndPolygon.
    void BeginPolygon();
    /// Draws the recorded points as one polygon filled with the current brush.
    void EndPolygon();

    /// Each sets the value and returns the previous one.
    int SetPenWidth(int width);
    Rgb SetPenColor(Rgb color);
    Rgb SetBrushColor(Rgb color);

    /// Fills the viewport, right and top edges included, in one colour.
    void FillViewport(Rgb color);

    void DrawXAxis(int labelEvery, const std::string& format, int tickLength, const std::string& title,
                   double step, double yAt);
    void DrawYAxis(int labelEvery, const std::string& format, int tickLength, const std::string& title,
                   double step, double xAt);

    /// Vertical line at world x over the window's height, the label centred dy pixels above its top.
    void VLine(const std::string& label, int dy, double x);
    /// Horizontal line at world y over the window's width, the label dx pixels right of it.
    void HLine(const std::string& label, int dx, double y);
    /// The line from (xMin, yStart) to (xMax, yEnd) with the label dx pixels right of its
    /// end; when it reaches the x axis inside the window it ends there, without label.
    void SlopedLine(const std::string& label, int dx, double yEnd, double yStart);

    double XMin() const { return xMin_; }
    double XMax() const { return xMax_; }
    double YMin() const { return yMin_; }
    double YMax() const { return yMax_; }
    int Width() const { return w_; }    ///< W: surface width - 1
    int Height() const { return h_; }   ///< H: surface height - 1
    int ViewLeft() const { return left_; }
    int ViewRight() const { return right_; }
    int ViewBottom() const { return bottom_; }
    int ViewTop() const { return top_; }
    Point PenPos() const { return pen_; }
    Canvas& Surface() { return surface_; }

private:
    [[noreturn]] void ParameterError(const std::string& caption, double x1, double x2, double y1,
                                     double y2) const;
    void UpdateScale();
    int SurfaceY(int py) const { return h_ - py; }
    /// The left edge for an axis title meant to start at x, moved just as far as
    /// keeps the whole title inside the picture.
    int TitleLeft(int x, const std::string& title) const;

    Canvas& surface_;
    int w_ = 0;
    int h_ = 0;
    Point pen_;
    int left_ = 0;
    int right_ = 0;
    int bottom_ = 0;
    int top_ = 0;
    double xMin_ = 0;
    double xMax_ = 1;
    double yMin_ = 0;
    double yMax_ = 1;
    double sx_ = 0;
    double sy_ = 0;
    std::vector<Point> polygon_;
    bool recording_ = false;
};

}  // namespace kdv
