#!/usr/bin/env python3
"""Writes the dialog artwork of the drive, load and mass-calculator dialogs.

One style for everything: red drawing lines on white, grey axes, blue dimension
lines with their field symbols. Each kind has a body drawn in a 100 x 100 box; the
row pictures frame it (thin grey frame; the current one on pale yellow with a thick
red frame), the list icons show it without frame. Technical drawings (180 x 320)
show what the dimension fields of an element or shape mean.

Run it from anywhere: python3 make_pictures.py  (writes beside itself).
Only SVG Tiny features are used (no markers, no CSS), so QtSvg draws every file.
"""
import math
import os

RED = "#c00000"
GREY = "#808080"
DIM = "#0050a0"
FONT = 'font-family="Arial, Helvetica, sans-serif"'
HERE = os.path.dirname(os.path.abspath(__file__))


def svg(view, body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny" '
            f'viewBox="{view}">\n{body}\n</svg>\n')


def line(x1, y1, x2, y2, color=RED, width=3, dash=None):
    d = f' stroke-dasharray="{dash}"' if dash else ""
    return (f'<line x1="{x1:.1f}" y1="{y1:.1f}" x2="{x2:.1f}" y2="{y2:.1f}" stroke="{color}" '
            f'stroke-width="{width}" stroke-linecap="round"{d}/>')


def poly(points, color=RED, width=3, fill="none", closed=False):
    tag = "polygon" if closed else "polyline"
    pts = " ".join(f"{x:.1f},{y:.1f}" for x, y in points)
    return (f'<{tag} points="{pts}" stroke="{color}" stroke-width="{width}" fill="{fill}" '
            'stroke-linejoin="round" stroke-linecap="round"/>')


def circle(cx, cy, r, color=RED, width=3, fill="none"):
    return f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{r:.1f}" stroke="{color}" stroke-width="{width}" fill="{fill}"/>'


def ellipse(cx, cy, rx, ry, color=RED, width=3, fill="none"):
    return (f'<ellipse cx="{cx:.1f}" cy="{cy:.1f}" rx="{rx:.1f}" ry="{ry:.1f}" stroke="{color}" '
            f'stroke-width="{width}" fill="{fill}"/>')


def rect(x, y, w, h, color=RED, width=3, fill="none", rx=0):
    return (f'<rect x="{x:.1f}" y="{y:.1f}" width="{w:.1f}" height="{h:.1f}" rx="{rx}" stroke="{color}" '
            f'stroke-width="{width}" fill="{fill}"/>')


def path(d, color=RED, width=3, fill="none"):
    return f'<path d="{d}" stroke="{color}" stroke-width="{width}" fill="{fill}" stroke-linejoin="round"/>'


def text(x, y, s, size=13, color=DIM, anchor="middle", italic=True):
    style = ' font-style="italic"' if italic else ""
    return (f'<text x="{x:.1f}" y="{y:.1f}" font-size="{size}" fill="{color}" text-anchor="{anchor}" '
            f'{FONT}{style}>{s}</text>')


def arrow_head(x, y, angle, color=DIM, size=6):
    a1 = angle + math.radians(155)
    a2 = angle - math.radians(155)
    return poly([(x, y), (x + size * math.cos(a1), y + size * math.sin(a1)),
                 (x + size * math.cos(a2), y + size * math.sin(a2))], color, 1, color, True)


def dim(x1, y1, x2, y2, label, lx=None, ly=None):
    """A dimension line with two arrow heads and its field symbol."""
    ang = math.atan2(y2 - y1, x2 - x1)
    out = [line(x1, y1, x2, y2, DIM, 1.2), arrow_head(x2, y2, ang), arrow_head(x1, y1, ang + math.pi)]
    if lx is None:
        lx, ly = (x1 + x2) / 2, (y1 + y2) / 2 - 5
    out.append(text(lx, ly, label))
    return "".join(out)


def axis(x1, y1, x2, y2):
    return line(x1, y1, x2, y2, GREY, 1.2, "10,3,2,3")


def gear_wheel(cx, cy, r, teeth, width=3):
    pts = []
    for k in range(teeth * 2):
        a = math.pi * k / teeth
        rr = r if k % 2 == 0 else r * 0.86
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return poly(pts, RED, width, "none", True) + circle(cx, cy, r * 0.18, RED, width)


# ---------------------------------------------------------------- row bodies

def seg_axes():
    return line(14, 84, 90, 84, GREY, 2) + line(14, 84, 14, 14, GREY, 2)


SEGMENTS = {
    "const": [(14, 45), (88, 45)],
    "accl": [(14, 76), (88, 26)],
    "reta": [(14, 26), (88, 76)],
    "trap": [(14, 80), (30, 28), (70, 28), (88, 80)],
    "trap3": [(14, 80), (39, 28), (63, 28), (88, 80)],
    "tri": [(14, 80), (51, 24), (88, 80)],
    "onoff": [(14, 30), (50, 30), (50, 66), (88, 66)],
}


def segment_body(name, width=4):
    return seg_axes() + poly(SEGMENTS[name], RED, width)


def drive_body(name, w=3):
    if name == "load":
        return (rect(22, 30, 56, 40, RED, w, "#f6d0d0") + text(50, 57, "m", 20, RED) +
                line(50, 70, 50, 88, GREY, 2))
    if name == "gear":
        return gear_wheel(36, 52, 24, 12, w) + gear_wheel(70, 52, 12, 7, w)
    if name == "belt":
        return (circle(30, 50, 20, RED, w) + circle(76, 50, 10, RED, w) +
                line(30, 30, 76, 40, RED, w) + line(30, 70, 76, 60, RED, w) +
                circle(30, 50, 3, RED, w) + circle(76, 50, 2, RED, w))
    if name == "eccentric":
        return (circle(38, 55, 24, RED, w) + circle(46, 55, 4, RED, w, RED) +
                line(38, 55, 88, 20, RED, w) + rect(78, 12, 14, 14, RED, w))
    if name == "conveyor":
        return (circle(20, 62, 11, RED, w) + circle(80, 62, 11, RED, w) +
                line(20, 51, 80, 51, RED, w) + line(20, 73, 80, 73, RED, w) + rect(40, 31, 22, 20, RED, w, "#f6d0d0"))
    if name == "spindle":
        zig = [(10 + 6 * k, 46 if k % 2 == 0 else 58) for k in range(14)]
        return poly(zig, RED, w) + rect(44, 36, 20, 32, RED, w, "#f6d0d0")
    if name == "crane":
        return (circle(50, 28, 18, RED, w) + circle(50, 28, 3, RED, w) + line(68, 28, 68, 68, RED, w) +
                rect(58, 68, 20, 18, RED, w, "#f6d0d0"))
    if name == "rack":
        teeth = [(8 + 7 * k, 72 if k % 2 == 0 else 66) for k in range(13)]
        return gear_wheel(50, 42, 20, 10, w) + poly(teeth, RED, w) + line(8, 84, 92, 84, RED, w)
    raise KeyError(name)


def shape_body(name, w=3):
    if name == "cylinder":
        return (ellipse(30, 50, 9, 24, RED, w) + line(30, 26, 74, 26, RED, w) + line(30, 74, 74, 74, RED, w) +
                ellipse(74, 50, 9, 24, RED, w, "#f6d0d0") + axis(8, 50, 94, 50))
    if name == "hollowcylinder":
        return (ellipse(30, 50, 9, 24, RED, w) + line(30, 26, 74, 26, RED, w) + line(30, 74, 74, 74, RED, w) +
                ellipse(74, 50, 9, 24, RED, w, "#f6d0d0") + ellipse(74, 50, 4, 11, RED, w, "white") +
                axis(8, 50, 94, 50))
    if name == "cylinderacross":
        return (ellipse(50, 22, 20, 7, RED, w) + line(30, 22, 30, 78, RED, w) + line(70, 22, 70, 78, RED, w) +
                path("M30,78 A20,7 0 0,0 70,78", RED, w) + axis(8, 50, 94, 50))
    if name == "cuboid":
        return (poly([(22, 34), (66, 34), (66, 76), (22, 76)], RED, w, "none", True) +
                poly([(22, 34), (36, 22), (80, 22), (66, 34)], RED, w, "#f6d0d0", True) +
                poly([(66, 34), (80, 22), (80, 64), (66, 76)], RED, w, "none", True) + axis(8, 55, 94, 50))
    if name == "sphere":
        return circle(50, 50, 30, RED, w) + ellipse(50, 50, 30, 9, RED, 1.5) + axis(8, 50, 94, 50)
    if name == "hemisphere":
        return (path("M50,20 A30,30 0 0,0 50,80 Z", RED, w, "#f6d0d0") + ellipse(50, 50, 7, 30, RED, w) +
                axis(8, 50, 94, 50))
    if name == "torus":
        return (ellipse(50, 50, 34, 30, RED, w) + ellipse(50, 50, 16, 13, RED, w) + axis(50, 8, 50, 94))
    if name == "cone":
        return (ellipse(24, 50, 8, 28, RED, w) + line(24, 22, 76, 38, RED, w) + line(24, 78, 76, 62, RED, w) +
                ellipse(76, 50, 4, 12, RED, w, "#f6d0d0") + axis(6, 50, 94, 50))
    if name == "pyramid":
        return (poly([(20, 28), (20, 72), (82, 50)], RED, w, "none", True) +
                poly([(20, 28), (32, 36), (32, 80), (20, 72)], RED, w, "#f6d0d0", True) +
                line(32, 80, 82, 50, RED, w) + axis(6, 52, 94, 52))
    if name == "arbitrary":
        return (path("M28,30 C44,12 70,22 74,38 C80,58 66,82 44,76 C26,72 14,48 28,30 Z", RED, w, "#f6d0d0") +
                circle(50, 50, 2.5, RED, 2, RED) + axis(8, 50, 94, 50))
    raise KeyError(name)


def framed(body, selected):
    if selected:
        frame = rect(3, 3, 94, 94, RED, 5, "#fff4c0", 8)
    else:
        frame = rect(2, 2, 96, 96, "#b0b0b0", 2, "white", 8)
    return svg("0 0 100 100", frame + body)


# ---------------------------------------------------------------- drawings

def title(s):
    return text(90, 16, s, 12, GREY, "middle", False)


def drive_drawing(name, detail):
    """What the fields of the element mean; the detailed view adds the inertias and masses."""
    p = []
    if name == "gear":
        p += [gear_wheel(70, 110, 46, 16), gear_wheel(128, 156, 22, 9), axis(70, 40, 70, 180), axis(128, 120, 128, 200),
              text(70, 228, "i = n1 / n2", 14), text(70, 248, "&#951;", 14)]
        p += [text(40, 72, "2", 12), text(150, 140, "1", 12)]
        if detail:
            p += [text(70, 272, "J1: shaft 1", 13), text(70, 292, "J2: shaft 2", 13)]
    elif name == "belt":
        p += [circle(55, 110, 40), circle(135, 110, 18), line(55, 70, 135, 92), line(55, 150, 135, 128),
              dim(15, 110, 95, 110, "d2", 55, 104), dim(117, 110, 153, 110, "d1", 135, 104),
              text(90, 200, "i = d2 / d1", 14), text(90, 220, "&#951;", 14)]
        if detail:
            p += [text(135, 82, "J1", 13), text(55, 62, "J2", 13), text(90, 250, "mBelt", 13)]
    elif name == "eccentric":
        p += [circle(70, 130, 46), circle(92, 130, 6, RED, 3, RED), axis(70, 70, 70, 190), axis(20, 130, 125, 130),
              dim(70, 150, 92, 150, "e", 81, 166), line(92, 130, 150, 50), rect(140, 30, 26, 24),
              text(150, 22, "v", 13), text(90, 220, "&#951;", 14)]
        if detail:
            p += [text(30, 90, "J", 13)]
    elif name == "conveyor":
        p += [circle(40, 140, 24), circle(145, 140, 16), line(40, 116, 145, 124), line(40, 164, 145, 156),
              rect(70, 92, 40, 26, RED, 3, "#f6d0d0"), dim(16, 190, 64, 190, "d1", 40, 206),
              dim(129, 190, 161, 190, "d2", 145, 206), text(90, 84, "v", 13), text(90, 236, "&#951;", 14)]
        if detail:
            p += [text(40, 128, "J1", 12), text(145, 112, "J2", 12), text(90, 262, "mBelt", 13)]
    elif name == "spindle":
        zig = [(20 + 10 * k, 120 if k % 2 == 0 else 140) for k in range(15)]
        p += [poly(zig), rect(80, 104, 34, 52, RED, 3, "#f6d0d0"), axis(10, 130, 175, 130),
              dim(40, 170, 60, 170, "p", 50, 188), text(97, 96, "v", 13), text(90, 226, "&#951;", 14)]
        if detail:
            p += [text(30, 100, "J", 13)]
    elif name == "crane":
        p += [circle(80, 80, 40), circle(80, 80, 5), line(120, 80, 120, 200), rect(104, 200, 32, 30, RED, 3, "#f6d0d0"),
              axis(30, 80, 150, 80), dim(40, 136, 120, 136, "d", 80, 152), text(150, 220, "v", 13),
              text(70, 262, "&#951;", 14)]
        if detail:
            p += [text(80, 34, "J", 13)]
    elif name == "rack":
        teeth = [(15 + 10 * k, 190 if k % 2 == 0 else 180) for k in range(16)]
        p += [gear_wheel(90, 130, 44, 14), poly(teeth), line(15, 206, 165, 206), axis(90, 70, 90, 190),
              dim(35, 222, 55, 222, "p", 45, 240), text(140, 80, "z", 14), text(90, 266, "&#951;", 14)]
        if detail:
            p += [text(40, 100, "J", 13), text(90, 292, "mRack", 13)]
    else:
        raise KeyError(name)
    return svg("0 0 180 320", "".join(p))


def shape_drawing(name):
    """The dimension fields of a shape and its distance a from the axis of rotation."""
    p = [axis(10, 260, 170, 260), text(168, 276, "axis", 11, GREY, "end", False)]
    a_dim = dim(30, 260, 30, 150, "a", 20, 208)
    if name in ("cylinder", "hollowcylinder"):
        p += [ellipse(60, 150, 14, 44), line(60, 106, 140, 106), line(60, 194, 140, 194),
              ellipse(140, 150, 14, 44, RED, 3, "#f6d0d0"), axis(40, 150, 165, 150),
              dim(60, 86, 140, 86, "l", 100, 80), dim(160, 106, 160, 194, "d", 172, 154)]
        if name == "hollowcylinder":
            p += [ellipse(140, 150, 6, 20, RED, 3, "white"), dim(120, 130, 120, 170, "di", 108, 154)]
    elif name == "cylinderacross":
        p += [ellipse(95, 90, 36, 12), line(59, 90, 59, 210), line(131, 90, 131, 210),
              path("M59,210 A36,12 0 0,0 131,210", RED, 3), axis(40, 150, 165, 150),
              dim(145, 90, 145, 210, "l", 160, 154), dim(59, 70, 131, 70, "d", 95, 64)]
    elif name == "cuboid":
        p += [poly([(55, 120), (135, 120), (135, 190), (55, 190)], RED, 3, "none", True),
              poly([(55, 120), (75, 100), (155, 100), (135, 120)], RED, 3, "#f6d0d0", True),
              poly([(135, 120), (155, 100), (155, 170), (135, 190)], RED, 3, "none", True), axis(40, 150, 170, 150),
              dim(55, 206, 135, 206, "l", 95, 222), dim(165, 100, 165, 170, "b", 175, 140),
              dim(45, 120, 45, 190, "h", 40, 110)]
    elif name in ("sphere", "hemisphere"):
        if name == "sphere":
            p += [circle(100, 150, 50), ellipse(100, 150, 50, 14, RED, 1.5)]
        else:
            p += [path("M100,100 A50,50 0 0,0 100,200 Z", RED, 3, "#f6d0d0"), ellipse(100, 150, 10, 50)]
        p += [axis(40, 150, 170, 150), dim(160, 100, 160, 200, "d", 172, 154)]
    elif name == "torus":
        p += [ellipse(100, 150, 62, 54), ellipse(100, 150, 32, 26), axis(100, 80, 100, 240),
              dim(38, 222, 162, 222, "d1", 100, 238), dim(132, 150, 162, 150, "d2", 147, 144)]
        a_dim = ""
        p += [text(40, 300, "axis of the ring", 11, GREY, "start", False)]
    elif name == "cone":
        p += [ellipse(55, 150, 14, 48), line(55, 102, 145, 128), line(55, 198, 145, 172),
              ellipse(145, 150, 6, 22, RED, 3, "#f6d0d0"), axis(40, 150, 170, 150),
              dim(55, 84, 145, 84, "l", 100, 78), dim(38, 102, 38, 198, "d1", 24, 130),
              dim(162, 128, 162, 172, "d2", 172, 124)]
    elif name == "pyramid":
        p += [poly([(55, 110), (55, 190), (150, 150)], RED, 3, "none", True),
              poly([(55, 110), (75, 122), (75, 202), (55, 190)], RED, 3, "#f6d0d0", True),
              line(75, 202, 150, 150), axis(40, 150, 170, 150),
              dim(55, 92, 150, 92, "l", 100, 86), dim(40, 110, 40, 190, "h", 30, 130),
              dim(55, 214, 75, 226, "b", 72, 240)]
    elif name == "arbitrary":
        p += [path("M70,110 C100,80 150,100 150,130 C156,170 130,200 95,192 C60,186 45,140 70,110 Z", RED, 3,
                   "#f6d0d0"), circle(100, 150, 4, RED, 2, RED), axis(40, 150, 170, 150),
              text(120, 140, "m", 14), text(100, 176, "J", 14), text(100, 226, "J about its centre", 11, GREY,
                                                                   "middle", False)]
    else:
        raise KeyError(name)
    p.append(a_dim)
    return svg("0 0 180 320", "".join(p))


def write(relative, content):
    full = os.path.join(HERE, relative)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        f.write(content)


def main():
    write("empty.svg", svg("0 0 100 100", rect(4, 4, 92, 92, "#b0b0b0", 2, "white", 8).replace(
        "/>", ' stroke-dasharray="6,4"/>')))
    for name in SEGMENTS:
        write(f"segments/{name}.svg", framed(segment_body(name), False))
        write(f"segments/{name}_sel.svg", framed(segment_body(name), True))
        write(f"segments/{name}_icon.svg", svg("8 8 88 88", segment_body(name, 7)))
    write("drives/load.svg", svg("0 0 100 100", drive_body("load")))
    for name in ("gear", "belt", "eccentric", "conveyor", "spindle", "crane", "rack"):
        write(f"drives/{name}.svg", framed(drive_body(name), False))
        write(f"drives/{name}_sel.svg", framed(drive_body(name), True))
        write(f"drives/{name}_icon.svg", svg("4 4 92 92", drive_body(name, 5)))
        write(f"drives/{name}_draw.svg", drive_drawing(name, False))
        write(f"drives/{name}_drawdetail.svg", drive_drawing(name, True))
    for name in ("cylinder", "hollowcylinder", "cylinderacross", "cuboid", "sphere", "hemisphere", "torus", "cone",
                 "pyramid", "arbitrary"):
        write(f"shapes/{name}.svg", framed(shape_body(name), False))
        write(f"shapes/{name}_sel.svg", framed(shape_body(name), True))
        write(f"shapes/{name}_icon.svg", svg("4 4 92 92", shape_body(name, 5)))
        write(f"shapes/{name}_draw.svg", shape_drawing(name))


if __name__ == "__main__":
    main()
