#pragma once
// A canvas that draws nothing and records every primitive with the pen, brush and
// font it was drawn with, so tests can assert on what a diagram drew: "a red line
// from (a, b) to (c, d)", "the text '3.5' at (x, y)".
//
// Text extents come from a fixed fake metric so layouts are the same on every
// machine: a character is 6 pixels wide at 8 points (scaled with the size, rounded
// half to even), a line is 1.5 times the point size high.
#include <string>
#include <vector>

#include "graph/Canvas.h"

namespace kdv {

class RecordingCanvas final : public Canvas {
public:
    enum class Kind { Line, Polyline, Polygon, Ellipse, Rectangle, Text };

    /// One drawn primitive. Lines hold their two end points, ellipses and rectangles
    /// their top-left and bottom-right corners, texts their top-left corner.
    struct Primitive {
        Kind kind;
        std::vector<Point> points;
        Pen pen;
        Brush brush;
        Font font;
        std::string text;
    };

    RecordingCanvas(int width, int height) : size_{width, height} {}

    /// Changes the surface size (as a resized picture would).
    void Resize(int width, int height) { size_ = {width, height}; }

    Size ClipSize() const override { return size_; }
    void Line(int x1, int y1, int x2, int y2) override;
    void Polyline(const std::vector<Point>& points) override;
    void Polygon(const std::vector<Point>& points) override;
    void Ellipse(const Rect& box) override;
    void Rectangle(const Rect& rect) override;
    void TextOut(int x, int y, const std::string& text) override;
    Size TextExtent(const std::string& text) const override;

    const std::vector<Primitive>& Primitives() const { return primitives_; }
    void Clear() { primitives_.clear(); }

    /// The recorded primitives of one kind, in drawing order.
    std::vector<Primitive> OfKind(Kind kind) const;
    /// The recorded texts, in drawing order.
    std::vector<std::string> Texts() const;
    /// The first text primitive with exactly this text, or null.
    const Primitive* FindText(const std::string& text) const;
    /// The first line between the two points (in either direction), or null.
    const Primitive* FindLine(Point a, Point b) const;

private:
    void Record(Kind kind, std::vector<Point> points, std::string text = {});

    Size size_;
    std::vector<Primitive> primitives_;
};

}  // namespace kdv
