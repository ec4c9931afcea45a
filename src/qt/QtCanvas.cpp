/*
 * Implements the Canvas drawing calls on a QPainter. Each shape call first sets the painter's pen
 * from the canvas's current pen, and for filled shapes also the brush, then converts the canvas's
 * points and boxes to Qt types and draws. Rectangles are filled and outlined in two separate
 * steps, so a solid fill covers exactly the pixels the outline encloses. Texts are placed by their
 * top edge. TextExtent measures with the same QFont on the same device that TextOut draws with, so
 * layouts computed from it match the drawn text.
 */
#include "qt/QtCanvas.h"

#include <algorithm>
#include <cstdlib>

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QPolygon>

namespace kdv {

namespace {

QColor ToQColor(Rgb c)
{
    return QColor(c.r, c.g, c.b);
}

QPolygon ToQPolygon(const std::vector<Point>& points)
{
    QPolygon polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const auto& p : points)
        polygon << QPoint(p.x, p.y);
    return polygon;
}

// The box from one corner to the other as Qt's rectangle of that extent: an
// unantialiased one-pixel outline of QRect(x, y, w, h) covers columns x..x + w,
// so the far edges are part of the shape.
QRect OutlineRect(const Rect& r)
{
    // The corners may come in either order. For example, left 10, right 4, top 2, bottom 8 gives
    // QRect(4, 2, 6, 6), whose outline covers columns 4..10 and rows 2..8.
    const int left = std::min(r.left, r.right);
    const int top = std::min(r.top, r.bottom);
    return QRect(left, top, std::abs(r.right - r.left), std::abs(r.bottom - r.top));
}

}  // namespace

QString ResolveFontFamily(const std::string& family)
{
    QString name = QString::fromStdString(family);
    // Only a name equal to "Arial" ignoring case is substituted, so "arial" resolves too; any
    // other name is returned unchanged.
    if (name.compare(QLatin1String("Arial"), Qt::CaseInsensitive) != 0)
        return name;
    // Being static, the font database is asked once per process, on the first call. A family
    // installed later does not change the answer.
    static const bool hasArial = QFontDatabase::hasFamily(QStringLiteral("Arial"));
    return hasArial ? QStringLiteral("Arial") : QStringLiteral("Liberation Sans");
}

QtCanvas::QtCanvas(QPainter& painter) : painter_(painter)
{
    // A painter without a device leaves size_ as a default QSize, which is invalid, so ClipSize
    // then reports its negative extent.
    if (QPaintDevice* device = painter.device())
        size_ = QSize(device->width(), device->height());
    painter_.setRenderHint(QPainter::Antialiasing, false);
}

QtCanvas::QtCanvas(QPainter& painter, QSize size) : painter_(painter), size_(size)
{
    painter_.setRenderHint(QPainter::Antialiasing, false);
}

Size QtCanvas::ClipSize() const
{
    return {size_.width(), size_.height()};
}

QFont QtCanvas::ToQFont(const Font& font) const
{
    QFont f(ResolveFontFamily(font.family));
    // Point sizes of zero or below become 1.
    f.setPointSize(std::max(1, font.pointSize));
    f.setBold(font.bold);
    return f;
}

void QtCanvas::UsePen()
{
    const Pen& pen = GetPen();
    // A width of 0 or less becomes 1. Square caps and miter joins make line ends and corners reach
    // the end pixels instead of being rounded off.
    painter_.setPen(QPen(ToQColor(pen.color), std::max(1, pen.width), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
}

void QtCanvas::UsePenAndBrush()
{
    UsePen();
    const Brush& brush = GetBrush();
    // A brush that is not solid leaves the shape unfilled, so only its outline is drawn.
    painter_.setBrush(brush.solid ? QBrush(ToQColor(brush.color)) : QBrush(Qt::NoBrush));
}

void QtCanvas::Line(int x1, int y1, int x2, int y2)
{
    UsePen();
    painter_.drawLine(x1, y1, x2, y2);
}

void QtCanvas::Polyline(const std::vector<Point>& points)
{
    // An empty list draws nothing and leaves the painter's pen as it was.
    if (points.empty())
        return;
    UsePen();
    painter_.drawPolyline(ToQPolygon(points));
}

void QtCanvas::Polygon(const std::vector<Point>& points)
{
    if (points.empty())
        return;
    UsePenAndBrush();
    painter_.drawPolygon(ToQPolygon(points));
}

void QtCanvas::Ellipse(const Rect& box)
{
    UsePenAndBrush();
    painter_.drawEllipse(OutlineRect(box));
}

void QtCanvas::Rectangle(const Rect& rect)
{
    const QRect outline = OutlineRect(rect);
    const Brush& brush = GetBrush();
    // The fill is one pixel larger each way because the outline of QRect(x, y, w, h) reaches
    // column x + w. For example, outline (4, 2, 6, 6) gets a 7 by 7 fill covering columns 4..10.
    if (brush.solid)
        painter_.fillRect(QRect(outline.topLeft(), outline.size() + QSize(1, 1)), ToQColor(brush.color));
    UsePen();
    // The brush is cleared so drawRect does not fill again with a brush left from an earlier
    // Polygon or Ellipse.
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(outline);
}

void QtCanvas::TextOut(int x, int y, const std::string& text)
{
    if (text.empty())
        return;
    const QFont font = ToQFont(GetFont());
    painter_.setFont(font);
    // Text takes its colour from the font, not from the canvas pen.
    painter_.setPen(ToQColor(GetFont().color));
    const QFontMetrics metrics(font, painter_.device());
    // The y passed in is the top of the text, while drawText expects the baseline. For example, y
    // 100 with an ascent of 12 draws at baseline 112.
    painter_.drawText(QPoint(x, y + metrics.ascent()), QString::fromStdString(text));
}

Size QtCanvas::TextExtent(const std::string& text) const
{
    const QFontMetrics metrics(ToQFont(GetFont()), painter_.device());
    // The height is the font's line height whatever the text, so an empty string still measures
    // one line high with width 0.
    return {metrics.horizontalAdvance(QString::fromStdString(text)), metrics.height()};
}

}  // namespace kdv
