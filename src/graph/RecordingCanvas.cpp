/*
 * Turns each drawing call into a recorded primitive that carries the pen, brush and font current
 * at that moment, and lets tests search that list in drawing order. Text sizes come from a fixed
 * metric rather than a real font.
 */
#include "graph/RecordingCanvas.h"

#include "platform/NumberText.h"

namespace kdv {

namespace {

// Characters, not bytes: a "µ" or "·" in a unit caption counts once.
int CountCharacters(const std::string& text)
{
    int count = 0;
    // Only UTF-8 continuation bytes (10xxxxxx) are skipped: "µm" is three bytes, C2 B5 6D, and B5
    // is skipped, so it counts 2.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80)
            ++count;
    return count;
}

}  // namespace

void RecordingCanvas::Record(Kind kind, std::vector<Point> points, std::string text)
{
    // The state is copied at call time, so a later SetPen or SetFont leaves earlier primitives
    // unchanged.
    primitives_.push_back({kind, std::move(points), GetPen(), GetBrush(), GetFont(), std::move(text)});
}

void RecordingCanvas::Line(int x1, int y1, int x2, int y2)
{
    Record(Kind::Line, {{x1, y1}, {x2, y2}});
}

void RecordingCanvas::Polyline(const std::vector<Point>& points)
{
    Record(Kind::Polyline, points);
}

void RecordingCanvas::Polygon(const std::vector<Point>& points)
{
    Record(Kind::Polygon, points);
}

void RecordingCanvas::Ellipse(const Rect& box)
{
    Record(Kind::Ellipse, {{box.left, box.top}, {box.right, box.bottom}});
}

void RecordingCanvas::Rectangle(const Rect& rect)
{
    Record(Kind::Rectangle, {{rect.left, rect.top}, {rect.right, rect.bottom}});
}

void RecordingCanvas::TextOut(int x, int y, const std::string& text)
{
    Record(Kind::Text, {{x, y}}, text);
}

Size RecordingCanvas::TextExtent(const std::string& text) const
{
    const int size = GetFont().pointSize;
    // "3.5" at 8 points is 3 * 6 * 8 / 8 = 18 pixels wide; at 10 points it is 22.5, which rounds
    // half to even to 22.
    const double width = CountCharacters(text) * 6.0 * size / 8.0;
    // The height is 12 pixels at 8 points and 15 at 10 points.
    return {static_cast<int>(RoundHalfEven(width)), static_cast<int>(RoundHalfEven(size * 1.5))};
}

std::vector<RecordingCanvas::Primitive> RecordingCanvas::OfKind(Kind kind) const
{
    std::vector<Primitive> result;
    // Copies of the matching primitives are returned, so the result stays usable after further
    // drawing.
    for (const auto& p : primitives_)
        if (p.kind == kind)
            result.push_back(p);
    return result;
}

std::vector<std::string> RecordingCanvas::Texts() const
{
    std::vector<std::string> result;
    for (const auto& p : primitives_)
        if (p.kind == Kind::Text)
            result.push_back(p.text);
    return result;
}

// The pointer refers into the recorded list, so Clear or a later drawing call can invalidate it.
const RecordingCanvas::Primitive* RecordingCanvas::FindText(const std::string& text) const
{
    for (const auto& p : primitives_)
        if (p.kind == Kind::Text && p.text == text)
            return &p;
    return nullptr;
}

const RecordingCanvas::Primitive* RecordingCanvas::FindLine(Point a, Point b) const
{
    for (const auto& p : primitives_) {
        if (p.kind != Kind::Line)
            continue;
        // The end points match in either order, so a line drawn from b to a is found too.
        if ((p.points[0] == a && p.points[1] == b) || (p.points[0] == b && p.points[1] == a))
            return &p;
    }
    return nullptr;
}

}  // namespace kdv
