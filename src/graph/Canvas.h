#pragma once
// The drawing surface every diagram is drawn on. The core draws through this
// interface only; the Qt side implements it over a QPainter (screen picture, JPEG
// and PNG export, printer, PDF) and the tests record what was drawn.
//
// Coordinates are whole device pixels of the surface itself: x grows to the right,
// y grows downwards from the top-left corner (the plot frame turns its upward y into
// this). Pen, brush and font are the current drawing state, read by every primitive
// when it is drawn, as on a toolkit canvas.
#include <cstdint>
#include <string>
#include <vector>

namespace kdv {

/// A colour as red, green and blue (0..255).
struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    friend bool operator==(const Rgb&, const Rgb&) = default;
};

namespace colors {
inline constexpr Rgb Black{0, 0, 0};
inline constexpr Rgb White{255, 255, 255};
inline constexpr Rgb Red{255, 0, 0};
inline constexpr Rgb Blue{0, 0, 255};
}  // namespace colors

struct Point {
    int x = 0;
    int y = 0;

    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    int width = 0;
    int height = 0;

    friend bool operator==(const Size&, const Size&) = default;
};

/// A rectangle given by its edges; `right` and `bottom` are part of it.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    friend bool operator==(const Rect&, const Rect&) = default;
};

/// Outline of lines and shapes: colour and width in pixels (solid).
struct Pen {
    Rgb color = colors::Black;
    int width = 1;

    friend bool operator==(const Pen&, const Pen&) = default;
};

/// Fill of polygons, ellipses and rectangles; a brush that is not solid leaves
/// the inside untouched.
struct Brush {
    Rgb color = colors::White;
    bool solid = true;

    friend bool operator==(const Brush&, const Brush&) = default;
};

/// Font of texts. "Arial" stands for the sans-serif face with Arial's metrics
/// (the Qt side falls back to a metric-compatible face where Arial is missing).
struct Font {
    std::string family = "Arial";
    int pointSize = 8;
    bool bold = false;
    Rgb color = colors::Black;

    friend bool operator==(const Font&, const Font&) = default;
};

/// The abstract drawing surface.
class Canvas {
public:
    virtual ~Canvas() = default;

    /// Width and height of the area that can be drawn on, in pixels.
    virtual Size ClipSize() const = 0;

    void SetPen(const Pen& pen) { pen_ = pen; }
    const Pen& GetPen() const { return pen_; }
    void SetBrush(const Brush& brush) { brush_ = brush; }
    const Brush& GetBrush() const { return brush_; }
    void SetFont(const Font& font) { font_ = font; }
    const Font& GetFont() const { return font_; }

    /// A straight line from (x1, y1) to (x2, y2) with the pen.
    virtual void Line(int x1, int y1, int x2, int y2) = 0;
    /// Connected lines through the points with the pen.
    virtual void Polyline(const std::vector<Point>& points) = 0;
    /// A closed polygon through the points, filled with the brush, outlined with the pen.
    virtual void Polygon(const std::vector<Point>& points) = 0;
    /// The ellipse inside the box, filled with the brush, outlined with the pen.
    virtual void Ellipse(const Rect& box) = 0;
    /// The rectangle, filled with the brush, outlined with the pen (all edges included).
    virtual void Rectangle(const Rect& rect) = 0;
    /// A text in the font's colour with its top-left corner at (x, y); the background
    /// is left as it is.
    virtual void TextOut(int x, int y, const std::string& text) = 0;
    /// Width and height of a text (UTF-8) in the current font.
    virtual Size TextExtent(const std::string& text) const = 0;

    int TextWidth(const std::string& text) const { return TextExtent(text).width; }
    int TextHeight(const std::string& text) const { return TextExtent(text).height; }

private:
    Pen pen_;
    Brush brush_;
    Font font_;
};

}  // namespace kdv
