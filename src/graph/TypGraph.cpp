#include "graph/TypGraph.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "app/AppServices.h"
#include "platform/DecimalSeparator.h"
#include "platform/NumberText.h"

namespace kdv {

namespace {

struct AxisTableRow {
    double lo;
    double hi;
    int ticks;
    int labels;
};

// Row 12 starts at 3.4, overlapping row 11: a value from 3.4 to below 3.5 is
// found in row 11 first, so the overlap never decides anything.
constexpr AxisTableRow kAxisTable[19] = {
    {0.9, 1.0, 10, 5}, {1.0, 1.1, 11, 5}, {1.1, 1.2, 6, 6},  {1.2, 1.4, 7, 6},  {1.4, 1.6, 8, 4},
    {1.6, 1.8, 9, 4},  {1.8, 2.0, 10, 5}, {2.0, 2.2, 11, 5}, {2.2, 2.5, 5, 5},  {2.5, 3.0, 6, 6},
    {3.0, 3.5, 7, 6},  {3.4, 4.0, 8, 4},  {4.0, 4.5, 9, 4},  {4.5, 5.0, 10, 5}, {5.0, 5.5, 11, 5},
    {5.5, 6.0, 6, 6},  {6.0, 7.0, 7, 6},  {7.0, 8.0, 8, 4},  {8.0, 9.0, 9, 4},
};

constexpr int kPolygonBuffer = 100;

// Pixels between an axis title and the nearest tick label.
constexpr int kTitleGap = 4;

// Device coordinates are kept far inside the int range, so that H - y and the
// toolkit's own arithmetic cannot overflow for a point far outside the window.
constexpr double kDeviceLimit = 1.0e6;

int ToDevice(double value)
{
    if (std::isnan(value))
        throw GraphError("Drawing position is not a number");
    const double clamped = std::fmin(std::fmax(value, -kDeviceLimit), kDeviceLimit);
    return static_cast<int>(RoundHalfEven(clamped));
}

// Ticks are found by repeated addition of the step, which may land a hair above
// the axis maximum that is an exact multiple of it (0.2 added seven times exceeds
// 1.4); such a tick still belongs on the axis.
double AxisEnd(double max, double step)
{
    return max + step * 1e-9;
}

// The number of ticks an axis may get before its step is taken as broken.
constexpr double kMaxTicks = 10000;

bool UsableStep(double step, double from, double to)
{
    return std::isfinite(step) && step > 0 && (to - from) / step <= kMaxTicks;
}

}  // namespace

std::optional<AxisRow> FindAxisRow(double v)
{
    for (double decade = 0.001; decade <= 1e7; decade *= 10) {
        for (int i = 0; i < 19; ++i) {
            const auto& r = kAxisTable[i];
            if (r.lo * decade <= v && v < r.hi * decade)
                return AxisRow{i + 1, decade, r.lo, r.hi, r.ticks, r.labels};
        }
    }
    return std::nullopt;
}

std::string AxisLabelFormat(double m)
{
    const auto found = FindAxisRow(m);
    if (!found)
        return {};
    const int row = found->row;
    const double decade = found->decade;
    if (decade < 0.02)
        return row > 16 ? "%1.2f" : "%1.3f";
    if (decade < 0.2)
        return row > 16 ? "%1.1f" : "%1.2f";
    return (decade >= 2 || row > 13) ? "%1.0f" : "%1.1f";
}

std::string FormatAxisValue(const std::string& format, double value)
{
    std::string result;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            result += format[i];
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '%') {
            result += '%';
            ++i;
            continue;
        }
        // %[width][.precision]f; the width only pads, and axis labels never need padding.
        size_t j = i + 1;
        while (j < format.size() && std::isdigit(static_cast<unsigned char>(format[j])))
            ++j;
        int precision = 6;
        if (j < format.size() && format[j] == '.') {
            ++j;
            precision = 0;
            while (j < format.size() && std::isdigit(static_cast<unsigned char>(format[j])))
                precision = std::min(precision * 10 + (format[j++] - '0'), 20);
        }
        if (j >= format.size() || format[j] != 'f') {
            result += format.substr(i, j - i);  // not a pattern this formats: keep it as text
            i = j - 1;
            continue;
        }
        std::string number = FormatFixed(value, precision, UserDecimalSeparator());
        // Accumulated steps can leave -1e-17 where zero belongs; "-0.0" is no label.
        if (!number.empty() && number[0] == '-' &&
            number.find_first_not_of("0.,", 1) == std::string::npos)
            number.erase(0, 1);
        result += number;
        i = j;
    }
    return result;
}

TGraph::TGraph(Canvas& surface) : surface_(surface)
{
    polygon_.reserve(kPolygonBuffer);
    UpdateSize();
    xMin_ = 0;
    xMax_ = 1;
    yMin_ = 0;
    yMax_ = 1;
    SetViewport(0, 1, 0, 1);
}

void TGraph::UpdateSize()
{
    const Size size = surface_.ClipSize();
    w_ = size.width - 1;
    h_ = size.height - 1;
}

void TGraph::ParameterError(const std::string& caption, double x1, double x2, double y1, double y2) const
{
    const char sep = UserDecimalSeparator();
    auto f = [sep](double v) { return FormatFixed(v, 2, sep); };
    Services().ShowPlainMessage(caption + "\r" + "xMin =" + f(x1) + "  " + "xMax =" + f(x2) + "  " + "\r" +
                                "yMin =" + f(y1) + "  " + "yMax =" + f(y2));
    throw GraphError("Window/Viewport Error");
}

void TGraph::UpdateScale()
{
    sx_ = (right_ - left_) / (xMax_ - xMin_);
    sy_ = (top_ - bottom_) / (yMax_ - yMin_);
}

void TGraph::SetWindow(double xMin, double xMax, double yMin, double yMax)
{
    // Written so that a NaN or an infinite limit fails as well: either would
    // turn every mapped point into a NaN.
    const bool ok = std::isfinite(xMin) && std::isfinite(xMax) && std::isfinite(yMin) &&
                    std::isfinite(yMax) && xMax > xMin && yMax > yMin &&
                    std::isfinite(xMax - xMin) && std::isfinite(yMax - yMin);
    if (!ok)
        ParameterError("Window parameter error(s):", xMin, xMax, yMin, yMax);
    xMin_ = xMin;
    xMax_ = xMax;
    yMin_ = yMin;
    yMax_ = yMax;
    UpdateScale();
    MoveTo(left_, bottom_);
}

void TGraph::SetViewport(double left, double right, double bottom, double top)
{
    const bool ok = 0 <= left && left < right && right <= 1 && 0 <= bottom && bottom < top && top <= 1;
    if (!ok)
        ParameterError("View parameter error(s):", left, right, bottom, top);
    left_ = ToDevice(left * w_);
    right_ = ToDevice(right * w_);
    bottom_ = ToDevice(bottom * h_);
    top_ = ToDevice(top * h_);
    UpdateScale();
    MoveTo(left_, bottom_);
}

Point TGraph::WorldToDevice(double x, double y) const
{
    return {ToDevice((x - xMin_) * sx_) + left_, ToDevice((y - yMin_) * sy_) + bottom_};
}

void TGraph::MoveTo(int px, int py)
{
    if (recording_) {
        polygon_.push_back({px, SurfaceY(py)});
        return;
    }
    pen_ = {px, py};
}

void TGraph::LineTo(int px, int py)
{
    if (recording_) {
        polygon_.push_back({px, SurfaceY(py)});
        return;
    }
    surface_.Line(pen_.x, SurfaceY(pen_.y), px, SurfaceY(py));
    pen_ = {px, py};
}

void TGraph::MoveToWorld(double x, double y)
{
    const Point p = WorldToDevice(x, y);
    MoveTo(p.x, p.y);
}

void TGraph::LineToWorld(double x, double y)
{
    const Point p = WorldToDevice(x, y);
    LineTo(p.x, p.y);
}

void TGraph::TextAt(int px, int py, const std::string& text)
{
    surface_.TextOut(px, SurfaceY(py), text);
    pen_ = {px, py};
}

void TGraph::Circle(int px, int py, int d)
{
    const int r = d / 2;
    surface_.Ellipse({px - r, SurfaceY(py) - r, px + r, SurfaceY(py) + r});
}

void TGraph::CircleWorld(int d, double x, double y)
{
    const Point p = WorldToDevice(x, y);
    Circle(p.x, p.y, d);
}

void TGraph::BeginPolygon()
{
    polygon_.clear();
    recording_ = true;
}

void TGraph::EndPolygon()
{
    // The buffer is sized for the 100 points a diagram area needs; a longer polygon
    // is still drawn whole rather than cut off.
    recording_ = false;
    if (!polygon_.empty())
        surface_.Polygon(polygon_);
    polygon_.clear();
}

int TGraph::SetPenWidth(int width)
{
    Pen pen = surface_.GetPen();
    const int previous = pen.width;
    pen.width = width;
    surface_.SetPen(pen);
    return previous;
}

Rgb TGraph::SetPenColor(Rgb color)
{
    Pen pen = surface_.GetPen();
    const Rgb previous = pen.color;
    pen.color = color;
    surface_.SetPen(pen);
    return previous;
}

Rgb TGraph::SetBrushColor(Rgb color)
{
    Brush brush = surface_.GetBrush();
    const Rgb previous = brush.color;
    brush.color = color;
    surface_.SetBrush(brush);
    return previous;
}

void TGraph::FillViewport(Rgb color)
{
    // A brush that was switched off is switched on for the fill and off again after.
    const Pen pen = surface_.GetPen();
    const Brush brush = surface_.GetBrush();
    surface_.SetPen({color, pen.width});
    surface_.SetBrush({color, true});
    surface_.Rectangle({left_, SurfaceY(top_), right_, SurfaceY(bottom_)});
    surface_.SetPen(pen);
    surface_.SetBrush(brush);
}

void TGraph::DrawXAxis(int labelEvery, const std::string& format, int tickLength, const std::string& title,
                       double step, double yAt)
{
    if (!UsableStep(step, xMin_, xMax_))
        return;
    const double end = AxisEnd(xMax_, step);
    // The title starts at the axis end; where the picture is too narrow for it there,
    // it moves left until it ends at the picture's edge, and the labels it would
    // then cover are left out.
    const int titleX = TitleLeft(right_, title);
    Point p = WorldToDevice(xMin_, yAt);
    double v = xMin_;
    for (int i = 0; v <= end; ++i) {
        p = WorldToDevice(v, yAt);
        if (i > 0 && labelEvery > 0 && i % labelEvery == 0 && v + step / 3 <= xMax_) {
            const std::string text = FormatAxisValue(format, v);
            const int width = surface_.TextWidth(text);
            const int x = p.x - width / 2;
            if (titleX == right_ || x + width + kTitleGap <= titleX)
                TextAt(x, p.y - tickLength - 2, text);
        }
        MoveTo(p.x, p.y - tickLength);
        LineTo(p.x, p.y);
        const double next = v + step;
        const Point q = WorldToDevice(next > end ? xMax_ : next, yAt);
        LineTo(q.x, q.y);
        v = next;
    }
    TextAt(titleX, p.y - tickLength - 2, title);
}

void TGraph::DrawYAxis(int labelEvery, const std::string& format, int tickLength, const std::string& title,
                       double step, double xAt)
{
    if (!UsableStep(step, yMin_, yMax_))
        return;
    const double end = AxisEnd(yMax_, step);
    Point p = WorldToDevice(xAt, yMin_);
    double v = yMin_;
    for (int i = 0; v <= end; ++i) {
        p = WorldToDevice(xAt, v);
        if (i > 0 && labelEvery > 0 && i % labelEvery == 0) {
            const std::string text = FormatAxisValue(format, v);
            const Size extent = surface_.TextExtent(text);
            TextAt(p.x - extent.width - tickLength - 2, p.y + extent.height / 2, text);
        }
        MoveTo(p.x - tickLength, p.y);
        LineTo(p.x, p.y);
        const double next = v + step;
        const Point q = WorldToDevice(xAt, next > end ? yMax_ : next);
        LineTo(q.x, q.y);
        v = next;
    }
    // Right-aligned left of the axis, above the plot; a title wider than the room
    // left of the axis starts at the picture's left edge instead of outside it, and
    // one above a plot that reaches the top starts at the top edge.
    TextAt(TitleLeft(p.x - surface_.TextWidth(title) - tickLength - 2, title), std::min(top_ + 25, h_), title);
}

int TGraph::TitleLeft(int x, const std::string& title) const
{
    const int width = surface_.TextWidth(title);
    return std::max(0, std::min(x, w_ + 1 - width));
}

void TGraph::VLine(const std::string& label, int dy, double x)
{
    MoveToWorld(x, yMin_);
    LineToWorld(x, yMax_);
    if (!label.empty()) {
        const Point top = WorldToDevice(x, yMax_);
        TextAt(top.x - surface_.TextWidth(label) / 2, top.y + dy, label);
    }
}

void TGraph::HLine(const std::string& label, int dx, double y)
{
    MoveToWorld(xMin_, y);
    LineToWorld(xMax_, y);
    if (!label.empty()) {
        const Point end = WorldToDevice(xMax_, y);
        TextAt(end.x + dx, end.y + surface_.TextHeight(label) / 2, label);
    }
}

void TGraph::SlopedLine(const std::string& label, int dx, double yEnd, double yStart)
{
    if (yEnd > 0) {
        MoveToWorld(xMin_, yStart);
        LineToWorld(xMax_, yEnd);
        if (!label.empty()) {
            const Point end = WorldToDevice(xMax_, yEnd);
            TextAt(end.x + dx, end.y + surface_.TextHeight(label) / 2, label);
        }
        return;
    }
    // The line meets the x axis inside the window and ends there. A line that
    // starts at or below the axis has no part above it (and with yStart = yEnd
    // no crossing to compute): nothing is drawn.
    if (yStart <= 0)
        return;
    MoveToWorld(xMin_, yStart);
    LineToWorld(xMax_ * (-yStart / (yEnd - yStart)), 0);
}

}  // namespace kdv
