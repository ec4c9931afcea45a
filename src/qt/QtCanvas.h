#pragma once
// The drawing surface over a QPainter: the screen picture (a QImage), JPEG and PNG
// export, the printer and PDF files all draw the same diagrams through it.
//
// Shapes are drawn without antialiasing, so a diagram keeps the crisp one-pixel
// lines of a bitmap picture and lands on the pixels the plot frame computed.
// Texts keep the toolkit's text smoothing.
#include <QFont>
#include <QSize>
#include <QString>

#include "graph/Canvas.h"

class QPainter;

namespace kdv {

class QtCanvas final : public Canvas {
public:
    /// Draws with the painter (which must be active); the drawable size is the
    /// painter's device size.
    explicit QtCanvas(QPainter& painter);
    /// Draws with the painter onto an area of the given size at the device's origin.
    QtCanvas(QPainter& painter, QSize size);

    Size ClipSize() const override;
    void Line(int x1, int y1, int x2, int y2) override;
    void Polyline(const std::vector<Point>& points) override;
    void Polygon(const std::vector<Point>& points) override;
    void Ellipse(const Rect& box) override;
    void Rectangle(const Rect& rect) override;
    void TextOut(int x, int y, const std::string& text) override;
    Size TextExtent(const std::string& text) const override;

    /// The QFont for a canvas font on the painter's device.
    QFont ToQFont(const Font& font) const;

private:
    void UsePen();
    void UsePenAndBrush();

    QPainter& painter_;
    QSize size_;
};

/// The installed family that stands for `family`: "Arial" where it is installed,
/// otherwise the metric-compatible "Liberation Sans"; other names as they are.
QString ResolveFontFamily(const std::string& family);

}  // namespace kdv
