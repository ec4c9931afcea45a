#!/usr/bin/env python3
"""Writes the artwork of the main window: the drive-train row, the logo, the five
command-button glyphs and the data-sheet icon.

Every row picture is drawn in its panel's design size and comes in the states the
panel can show:
  <panel>_open.svg      the dialog was not confirmed yet: the part in dark blue
                        lines on a pale blue ground
  <panel>_done.svg      confirmed: the part in full colour with a green tick badge
  <panel>_inactive.svg  the part takes no part in the evaluation: pale grey, with a
                        dashed outline and a grey cross (gearhead, sensor, brake,
                        controller only)
The drive panel has two fixed pictures instead: drive_active.svg and
drive_inactive.svg.

Run it from anywhere: python3 make_panels.py  (writes beside itself).
Only SVG Tiny features are used (no markers, no CSS), so QtSvg draws every file.
"""
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
FONT = 'font-family="Arial, Helvetica, sans-serif"'

# Palettes per state: line, body fill, accent fill, ground.
PALETTES = {
    "open": dict(line="#1f3f6f", body="#dfe8f4", accent="#9db6d8", metal="#c8d2de", ground="#f4f8fc"),
    "done": dict(line="#16324f", body="#ffd27a", accent="#e0672c", metal="#b7c3cf", ground="#ffffff"),
    "inactive": dict(line="#a8a8a8", body="#f0f0f0", accent="#dcdcdc", metal="#e6e6e6", ground="#ffffff"),
}


def svg(w, h, body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny" '
            f'width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n{body}\n</svg>\n')


def rect(x, y, w, h, fill, stroke, sw=1.5, rx=0, dash=None):
    d = f' stroke-dasharray="{dash}"' if dash else ""
    return (f'<rect x="{x:.1f}" y="{y:.1f}" width="{w:.1f}" height="{h:.1f}" rx="{rx}" fill="{fill}" '
            f'stroke="{stroke}" stroke-width="{sw}"{d}/>')


def circle(cx, cy, r, fill, stroke, sw=1.5):
    return f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{r:.1f}" fill="{fill}" stroke="{stroke}" stroke-width="{sw}"/>'


def line(x1, y1, x2, y2, stroke, sw=1.5, dash=None):
    d = f' stroke-dasharray="{dash}"' if dash else ""
    return (f'<line x1="{x1:.1f}" y1="{y1:.1f}" x2="{x2:.1f}" y2="{y2:.1f}" stroke="{stroke}" '
            f'stroke-width="{sw}" stroke-linecap="round"{d}/>')


def poly(points, fill, stroke, sw=1.5, closed=True):
    tag = "polygon" if closed else "polyline"
    pts = " ".join(f"{x:.1f},{y:.1f}" for x, y in points)
    return (f'<{tag} points="{pts}" fill="{fill}" stroke="{stroke}" stroke-width="{sw}" '
            'stroke-linejoin="round" stroke-linecap="round"/>')


def text(x, y, s, size, fill, weight="normal", anchor="middle"):
    return (f'<text x="{x:.1f}" y="{y:.1f}" {FONT} font-size="{size}" font-weight="{weight}" '
            f'fill="{fill}" text-anchor="{anchor}">{s}</text>')


def gear_wheel(cx, cy, r, teeth, p, fill):
    """A spur wheel as a polygon of teeth."""
    pts = []
    for i in range(teeth * 4):
        a = 2 * math.pi * i / (teeth * 4)
        rr = r if (i % 4) in (0, 1) else r * 0.8
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return poly(pts, fill, p["line"], 1.2) + circle(cx, cy, r * 0.25, p["ground"], p["line"], 1.2)


def shaft(x1, x2, y, p, thick=5):
    return rect(x1, y - thick / 2, x2 - x1, thick, p["metal"], p["line"], 1.0)


def tick_badge(w):
    """Green round badge with a white tick, top right."""
    cx, cy, r = w - 9, 9, 7
    return (circle(cx, cy, r, "#2e9d3a", "#ffffff", 1.5) +
            poly([(cx - 3.5, cy + 0.2), (cx - 1, cy + 2.8), (cx + 3.8, cy - 2.6)], "none", "#ffffff", 2.0,
                 closed=False))


def cross_mark(w, h):
    m = 6
    return line(m, m, w - m, h - m, "#b8b8b8", 2.0) + line(w - m, m, m, h - m, "#b8b8b8", 2.0)


# --- the parts, each drawn into its panel size --------------------------------


def draw_load(w, h, p):
    # A flywheel on a shaft with a hanging mass: a rotating load.
    s = shaft(40, w - 2, 34, p)
    s += circle(32, 34, 22, p["body"], p["line"], 1.8)
    s += circle(32, 34, 14, p["accent"], p["line"], 1.2)
    s += circle(32, 34, 4, p["metal"], p["line"], 1.0)
    s += line(12, 34, 12, 55, p["line"], 1.2)
    s += rect(4, 55, 16, 14, p["accent"], p["line"], 1.5, 1)
    s += text(12, 66, "m", 10, p["line"], "bold")
    return s


def draw_drive(w, h, p):
    # Two pulleys with a belt: the mechanical transmission.
    s = circle(28, 38, 18, p["body"], p["line"], 1.8) + circle(28, 38, 5, p["metal"], p["line"], 1.0)
    s += circle(76, 38, 11, p["body"], p["line"], 1.8) + circle(76, 38, 4, p["metal"], p["line"], 1.0)
    # belt: tangent lines
    s += line(28, 20, 76, 27, p["accent"], 3) + line(28, 56, 76, 49, p["accent"], 3)
    s += shaft(2, 10, 38, p) + shaft(87, w - 2, 38, p)
    return s


def draw_reading(w, h, p, symbol):
    # A measuring point: a round gauge on a stem that touches the shaft line.
    s = line(w / 2, 48, w / 2, 92, p["line"], 1.5, "3,2")
    s += circle(w / 2, 30, 18, p["body"], p["line"], 1.8)
    s += line(w / 2, 30, w / 2 + 10, 20, p["accent"], 2.2)
    s += circle(w / 2, 30, 2.5, p["line"], p["line"], 1)
    for i in range(5):
        a = math.pi * (0.85 + 0.325 * i)
        s += line(w / 2 + 14 * math.cos(a), 30 + 14 * math.sin(a), w / 2 + 17 * math.cos(a),
                  30 + 17 * math.sin(a), p["line"], 1)
    s += text(w / 2, 44, symbol, 8, p["line"], "bold")
    s += poly([(w / 2 - 5, 92), (w / 2 + 5, 92), (w / 2, 98)], p["accent"], p["line"], 1)
    return s


def draw_gear(w, h, p):
    # A gearhead housing with two meshing wheels showing through.
    s = rect(14, 10, 92, 56, p["body"], p["line"], 1.8, 6)
    s += gear_wheel(44, 40, 20, 12, p, p["accent"])
    s += gear_wheel(77, 31, 13, 8, p, p["metal"])
    s += shaft(2, 14, 40, p) + shaft(106, w - 2, 40, p)
    return s


def draw_motor(w, h, p):
    # A cylindrical motor with cooling ribs, flange and shaft.
    s = shaft(2, 20, 38, p)
    s += rect(16, 22, 8, 32, p["metal"], p["line"], 1.5, 1)
    s += rect(24, 14, 70, 48, p["body"], p["line"], 1.8, 5)
    for x in range(34, 92, 9):
        s += line(x, 18, x, 58, p["accent"], 2)
    s += rect(94, 22, 12, 32, p["metal"], p["line"], 1.5, 2)
    s += text(59, 71, "M", 9, p["line"], "bold")
    return s


def draw_brake(w, h, p):
    # A brake disc with a caliper.
    s = shaft(2, w - 2, 38, p)
    s += rect(34, 8, 12, 60, p["body"], p["line"], 1.8, 2)
    s += rect(26, 14, 28, 12, p["accent"], p["line"], 1.5, 3)
    s += line(40, 4, 40, 14, p["line"], 1.5)
    return s


def draw_sensor(w, h, p):
    # An encoder disc with slots in a small housing.
    s = shaft(2, 14, 38, p)
    s += rect(14, 12, 30, 52, p["body"], p["line"], 1.8, 4)
    s += circle(29, 38, 11, p["accent"], p["line"], 1.2)
    for i in range(8):
        a = 2 * math.pi * i / 8
        s += line(29 + 6 * math.cos(a), 38 + 6 * math.sin(a), 29 + 10 * math.cos(a), 38 + 10 * math.sin(a),
                  p["ground"], 1.6)
    s += line(44, 20, w - 2, 20, p["line"], 1.2)
    return s


def draw_svx(w, h, p):
    # The controller: a box with a display and connectors.
    s = rect(10, 10, 60, 56, p["body"], p["line"], 1.8, 4)
    s += rect(18, 17, 44, 16, p["ground"], p["line"], 1.2, 2)
    s += poly([(21, 29), (28, 22), (35, 27), (44, 20), (58, 25)], "none", p["accent"], 1.8, closed=False)
    for x in (22, 34, 46, 58):
        s += circle(x, 52, 3.5, p["accent"], p["line"], 1)
    s += line(2, 44, 10, 44, p["line"], 1.5) + line(70, 44, w - 2, 44, p["line"], 1.5)
    return s


def draw_supply(w, h, p):
    # A power supply with a plug and a lightning sign.
    s = rect(14, 10, 72, 56, p["body"], p["line"], 1.8, 4)
    s += poly([(54, 16), (40, 40), (50, 40), (44, 60), (62, 32), (52, 32), (58, 16)], p["accent"], p["line"], 1.2)
    s += line(86, 38, 94, 38, p["line"], 1.5)
    s += rect(92, 31, 6, 14, p["metal"], p["line"], 1.2, 1)
    s += line(2, 38, 14, 38, p["line"], 1.5)
    s += text(27, 60, "V", 9, p["line"], "bold")
    return s


PANELS = [
    # name, size, drawing, can be inactive
    ("load", (80, 75), draw_load, False),
    ("readingmech", (50, 100), lambda w, h, p: draw_reading(w, h, p, "n M"), False),
    ("gear", (121, 75), draw_gear, True),
    ("motor", (111, 75), draw_motor, False),
    ("brake", (80, 75), draw_brake, True),
    ("sensor", (50, 75), draw_sensor, True),
    ("readingelec", (50, 100), lambda w, h, p: draw_reading(w, h, p, "U I"), False),
    ("svx", (80, 75), draw_svx, True),
    ("supply", (100, 75), draw_supply, False),
]


def picture(w, h, draw, state):
    p = PALETTES[state]
    body = rect(0.75, 0.75, w - 1.5, h - 1.5, p["ground"], p["ground"], 0.5, 6)
    body += draw(w, h, p)
    if state == "done":
        body += tick_badge(w)
    elif state == "inactive":
        body += rect(2, 2, w - 4, h - 4, "none", "#c0c0c0", 1.2, 6, "4,3") + cross_mark(w, h)
    return svg(w, h, body)


# --- logo, buttons, icon --------------------------------------------------------


def logo():
    w, h = 190, 86
    p = PALETTES["done"]
    s = rect(0, 0, w, h, "#e0e0e0", "#e0e0e0", 0)
    s += gear_wheel(36, 43, 24, 12, p, p["accent"])
    s += circle(36, 43, 9, "#ffffff", p["line"], 1.5)
    s += text(118, 52, "kdv", 34, p["line"], "bold")
    s += text(118, 70, "drive sizing", 11, "#505050")
    s += line(70, 58, 168, 58, p["accent"], 2)
    return svg(w, h, s)


def button(kind):
    w = h = 35
    ln, fill, acc = "#1f3f6f", "#ffffff", "#e0672c"
    if kind == "new":
        s = poly([(9, 5), (22, 5), (28, 11), (28, 30), (9, 30)], fill, ln, 1.6)
        s += poly([(22, 5), (22, 11), (28, 11)], "#dfe8f4", ln, 1.2)
        s += line(14, 18, 23, 18, acc, 2) + line(18.5, 13.5, 18.5, 22.5, acc, 2)
    elif kind == "load":
        s = poly([(4, 10), (13, 10), (16, 13), (30, 13), (30, 29), (4, 29)], "#ffd27a", ln, 1.6)
        s += poly([(7, 17), (33, 17), (29, 29), (4, 29)], "#ffe6ad", ln, 1.4)
        s += poly([(17, 3), (17, 10)], "none", acc, 2, closed=False)
        s += poly([(13.5, 7), (17, 10.5), (20.5, 7)], "none", acc, 2, closed=False)
    elif kind == "save":
        s = rect(5, 5, 25, 25, "#9db6d8", ln, 1.6, 2)
        s += rect(10, 5, 15, 9, fill, ln, 1.2)
        s += rect(20, 7, 3, 5, ln, ln, 0.5)
        s += rect(9, 18, 17, 12, fill, ln, 1.2)
        s += line(12, 22, 23, 22, "#9db6d8", 1.2) + line(12, 26, 23, 26, "#9db6d8", 1.2)
    elif kind == "calc":
        # mass and inertia: a cylinder with a rotation arrow
        s = rect(8, 9, 14, 20, "#ffd27a", ln, 1.6)
        s += '<ellipse cx="15" cy="9" rx="7" ry="2.8" fill="#ffe6ad" stroke="%s" stroke-width="1.4"/>' % ln
        s += '<ellipse cx="15" cy="29" rx="7" ry="2.8" fill="#ffd27a" stroke="%s" stroke-width="1.4"/>' % ln
        s += poly([(25, 26), (29, 18), (25, 9)], "none", acc, 2, closed=False)
        s += poly([(22.5, 11), (25, 8.5), (27.5, 11.5)], "none", acc, 2, closed=False)
        s += text(15, 22, "m", 9, ln, "bold")
    else:  # help
        s = circle(17.5, 17.5, 13, "#dfe8f4", ln, 1.6)
        s += text(17.5, 24, "?", 19, ln, "bold")
    return svg(w, h, s)


def datasheet_icon():
    w = h = 32
    ln = "#1f3f6f"
    s = poly([(6, 2), (20, 2), (26, 8), (26, 30), (6, 30)], "#ffffff", ln, 1.4)
    s += poly([(20, 2), (20, 8), (26, 8)], "#dfe8f4", ln, 1.1)
    s += poly([(9, 24), (13, 18), (17, 21), (23, 12)], "none", "#e0672c", 1.8, closed=False)
    s += line(9, 26.5, 23, 26.5, ln, 1) + line(9, 10, 9, 26.5, ln, 1)
    return svg(w, h, s)


def write(name, content):
    with open(os.path.join(HERE, name), "w", encoding="utf-8", newline="\n") as f:
        f.write(content)


def main():
    for name, (w, h), draw, can_be_inactive in PANELS:
        write(f"{name}_open.svg", picture(w, h, draw, "open"))
        write(f"{name}_done.svg", picture(w, h, draw, "done"))
        if can_be_inactive:
            write(f"{name}_inactive.svg", picture(w, h, draw, "inactive"))
    w, h = 100, 75
    write("drive_active.svg", picture(w, h, draw_drive, "done"))
    write("drive_inactive.svg", picture(w, h, draw_drive, "open"))
    write("logo.svg", logo())
    for kind in ("new", "load", "save", "calc", "help"):
        write(f"button_{kind}.svg", button(kind))
    write("datasheet.svg", datasheet_icon())


if __name__ == "__main__":
    main()
