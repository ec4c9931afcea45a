#!/usr/bin/env python3
"""Generates the bundled, fictitious drive catalog as data-packet XML tables.

Every motor is derived from a handful of design quantities per frame size
(diameter, length, torque density, thermal resistances, rotor geometry,
friction) and a winding (nominal voltage, target no-load speed).  The catalog
columns then follow from DC-motor physics, so that they agree with each other:

    KN * KM        = 30000 / pi          (rpm/V * mNm/A)
    R              = KM^2 / c            (c = motor constant squared, per size)
    DNDM           = 30000 / pi * R / KM^2
    N0             = KN * (UN - R * I0)
    IA             = UN / R,  MH = KM * IA
    IZUL           = sqrt(dT / ((RTH1 + RTH2) * R * (1 + 0.0039 * dT))),  dT = RotortempMax - 25
    MZUL           = KM * IZUL
    TAUM           = JR * R / KM^2       (catalog units: ms = 100 * g cm2 * Ohm / (mNm/A)^2)
    PMAX           = pi / 30 * N0^2 / (4 * DNDM)   (mW)
    ETAMAX         = (1 - sqrt(I0 / IA))^2

The script uses the standard library only and a fixed seed; the same input
gives byte-identical files.  See README.md beside it.
"""

import argparse
import math
import os
import random
import sys
from decimal import Decimal

SEED = 742319
KNKM = 30000.0 / math.pi       # rpm/V times mNm/A
ALPHA_CU = 0.0039              # copper resistance coefficient, 1/K
RATIO_MAX = 0.45               # highest MZUL / MH of a frame at its reference speed


# ---------------------------------------------------------------------------
# number texts


def sig(x, digits=4):
    """x rounded to `digits` significant digits (as a float)."""
    if x == 0:
        return 0.0
    return float(f"{x:.{digits}g}")


def num_text(x):
    """Shortest round-trip text of a float, in plain decimal notation with '.'."""
    if isinstance(x, int):
        return str(x)
    if not math.isfinite(x):
        raise ValueError("non-finite catalog value")
    if x == 0:
        return "0"
    text = repr(float(x))
    if "e" in text or "E" in text:
        text = format(Decimal(text), "f")
    if text.endswith(".0"):
        text = text[:-2]
    return text


def round_to(x, step):
    return round(x / step) * step


NICE = [1.0, 1.2, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0, 6.0, 8.0, 10.0]


def nice_floor(x):
    """Largest value of the 1-1.2-1.5-2-... series not above x."""
    decade = 10.0 ** math.floor(math.log10(x))
    best = NICE[0] * decade
    for n in NICE:
        if n * decade <= x * 1.0000001:
            best = n * decade
    return sig(best, 3)


# ---------------------------------------------------------------------------
# data-packet writer


class Table:
    def __init__(self, file_name, fields):
        self.file_name = file_name
        self.fields = fields          # list of (name, type, width)
        self.rows = []

    def add(self, row):
        for key in row:
            if not any(f[0] == key for f in self.fields):
                raise KeyError(f"{self.file_name}: unknown column {key}")
        self.rows.append(row)


def xml_escape(text):
    return (text.replace("&", "&amp;").replace("<", "&lt;")
            .replace(">", "&gt;").replace('"', "&quot;"))


def value_text(ftype, value):
    if ftype == "boolean":
        return "TRUE" if value else "FALSE"
    if ftype == "i4":
        return str(int(value))
    if ftype == "r8":
        return num_text(value)
    return str(value)


def write_table(table, folder):
    parts = ['<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n',
             '<DATAPACKET Version="2.0"><METADATA><FIELDS>']
    for name, ftype, width in table.fields:
        if ftype == "string":
            parts.append(f'<FIELD attrname="{name}" fieldtype="string" WIDTH="{width}"/>')
        else:
            parts.append(f'<FIELD attrname="{name}" fieldtype="{ftype}"/>')
    parts.append("</FIELDS><PARAMS/></METADATA><ROWDATA>\n")
    for row in table.rows:
        attrs = []
        for name, ftype, _ in table.fields:
            if name not in row or row[name] is None:
                continue
            attrs.append(f'{name}="{xml_escape(value_text(ftype, row[name]))}"')
        parts.append("<ROW " + " ".join(attrs) + "/>\n")
    parts.append("</ROWDATA></DATAPACKET>\n")
    path = os.path.join(folder, table.file_name)
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8", newline="\n") as f:
        f.write("".join(parts))
    os.replace(tmp, path)
    return path


S = "string"
R8 = "r8"
I4 = "i4"
B = "boolean"

MOTOR_FIELDS = [
    ("ItemNr", S, 15), ("OldItemNr", S, 20), ("Name", S, 30), ("MotorKind", S, 5),
    ("MZUL", R8, 0), ("KM", R8, 0), ("KN", R8, 0), ("DNDM", R8, 0), ("I0", R8, 0),
    ("NMAX", R8, 0), ("NREF", R8, 0), ("JR", R8, 0), ("TAUTH1", R8, 0), ("RTH1", R8, 0),
    ("RTH2", R8, 0), ("EnvTempMin", R8, 0), ("EnvTempMax", R8, 0), ("RotortempMax", R8, 0),
    ("WeightMin", R8, 0), ("Mzero", R8, 0), ("Mmax", R8, 0), ("NominalPower", R8, 0),
    ("UN", R8, 0), ("N0", R8, 0), ("MH", R8, 0), ("IA", R8, 0), ("R", R8, 0),
    ("IZUL", R8, 0), ("PMAX", R8, 0), ("ETAMAX", R8, 0), ("TAUM", R8, 0), ("L", R8, 0),
    ("TAUTH2", R8, 0), ("Bearing", S, 5), ("AxleEnds", I4, 0), ("Brushes", S, 25),
    ("HallSensors", B, 0), ("IntElectronics", B, 0), ("AvailStd", S, 15),
    ("Dimension", R8, 0), ("Length", R8, 0),
]

GEAR_FIELDS = [
    ("ItemNr", S, 15), ("Name", S, 15), ("GearBaseID", S, 5), ("MaxContTorque", R8, 0),
    ("MaxIntTorque", R8, 0), ("RecInputSpeed", R8, 0), ("MaxEfficiency", R8, 0),
    ("Stages", I4, 0), ("Reduction", R8, 0), ("MassInertia", R8, 0),
    ("BearingOutput", S, 5), ("Version", S, 10), ("AvailStd", S, 15),
    ("GearheadLength", R8, 0), ("Dimension", R8, 0),
]

SENSOR_FIELDS = [
    ("ItemNr", S, 15), ("Name", S, 40), ("SensorType", S, 10), ("LineDrivers", I4, 0),
    ("ImpulsRot", I4, 0), ("Channels", I4, 0), ("MaxFreq", R8, 0),
]

CONTROL_FIELDS = [
    ("ItemNr", S, 15), ("Name", S, 30), ("AddData", S, 40), ("VCCMax", R8, 0),
    ("VCCMin", R8, 0), ("ICont", R8, 0), ("IMax", R8, 0), ("TMax", R8, 0),
    ("VCCDrop", R8, 0), ("VCCDropRatio", R8, 0), ("TypeDC", B, 0), ("TypeEC", B, 0),
    ("RegSpeed", B, 0), ("RegTorque", B, 0), ("RegPos", B, 0), ("Quadrants", I4, 0),
    ("SensorLess", B, 0), ("SensorHall", B, 0), ("SensorDCTacho", B, 0),
    ("SensorEncoder", B, 0), ("SensorEncoderNoLD", S, 5), ("SensorEncoderYesLD", S, 5),
    ("SensorEncoder2CH", S, 5), ("SensorEncoder3CH", S, 5),
]

GEARCOMBI_FIELDS = [
    ("MotorItemNr", S, 15), ("GearItemNr", S, 15), ("MotorBaseName", S, 30),
    ("GearBaseName", S, 15), ("dNdMcombi", R8, 0), ("kNcombi", R8, 0),
]

SENSORCOMBI_FIELDS = [("MotorItemNr", S, 15), ("TachoItemNr", S, 15), ("BrakeItemNr", S, 15)]
CONTROLCOMBI_FIELDS = [("MotorItemNr", S, 15), ("ControlsItemNr", S, 15)]


# ---------------------------------------------------------------------------
# motor families and frame sizes
#
# tq      torque density: MZUL ~ tq * D^2.2 * active length (mNm, mm)
# k2      housing-to-ambient: RTH2 = k2 / surface^0.8 (K/W, surface in cm2)
# f1      RTH1 = f1 * RTH2 (winding to housing)
# rotor   rotor radius as a fraction of the diameter, fill = mass fraction of a
#         solid iron cylinder of that radius and the active length
# fric    friction torque coefficient (mNm / mm^2), visc speed-dependent losses
# tau_e   electrical time constant L/R (ms)
# nmax    (a, b): NMAX = a / D^b, rounded to 100 rpm

BRUSH_PM = "Edelmetall"     # precious-metal brushes
BRUSH_GR = "Graphit"        # graphite brushes
BRUSH_NONE = "keine"        # brushless

FAMILIES = [
    dict(key="TX", base=100000, kind="DC", name="TX {d} {v}", tq=6.2e-4, k2=224.0, f1=0.35,
         rotor=0.30, fill=0.5, fric=5.5e-4, visc=3.7e-9, tau_e=0.08, nmax=(120000.0, 0.75),
         active=0.82, dens=5.0, old=True,
         sizes=[(6, [("S", 16), ("M", 21)]), (8, [("S", 18), ("M", 24)]),
                (10, [("S", 22), ("M", 28)]), (13, [("S", 25), ("M", 34)]),
                (16, [("M", 30), ("L", 40)]), (20, [("M", 36), ("L", 46)]),
                (26, [("M", 44), ("L", 60)]), (32, [("M", 52), ("L", 70)]),
                (40, [("M", 62), ("L", 86)])]),
    dict(key="Q", base=150000, kind="DC", name="Q-line {d}", tq=4.6e-4, k2=240.0, f1=0.30,
         rotor=0.32, fill=0.9, fric=8.0e-4, visc=5.0e-9, tau_e=0.6, nmax=(80000.0, 0.7),
         active=0.75, dens=5.6, old=True,
         sizes=[(13, [("", 30)]), (17, [("", 36)]), (22, [("", 42)]), (28, [("", 52)]),
                (35, [("", 62)]), (45, [("", 75)]), (60, [("", 95)])]),
    dict(key="TXL", base=200000, kind="DC", name="TX-line {d} {v}", tq=8.0e-4, k2=215.0,
         f1=0.32, rotor=0.30, fill=0.55, fric=6.0e-4, visc=3.5e-9, tau_e=0.1,
         nmax=(100000.0, 0.7), active=0.82, dens=5.2, old=False,
         sizes=[(16, [("M", 36), ("L", 46)]), (22, [("M", 42), ("L", 54)]),
                (26, [("M", 50), ("L", 66)]), (32, [("M", 58), ("L", 78)]),
                (40, [("M", 70), ("L", 94)]), (52, [("M", 88), ("L", 116)])]),
    dict(key="ZOK", base=250000, kind="DC", name="{p} {d}", tq=3.8e-4, k2=260.0, f1=0.30,
         rotor=0.30, fill=0.8, fric=9.0e-4, visc=5.0e-9, tau_e=0.3, nmax=(70000.0, 0.7),
         active=0.75, dens=4.6, old=True,
         sizes=[(6, [("", 14)]), (8, [("", 17)]), (10, [("", 20)]), (12, [("", 24)]),
                (13, [("", 26)]), (17, [("", 30)]), (20, [("", 12)]), (30, [("", 16)])]),
    dict(key="EC", base=300000, kind="EC", name="EC {d} {v}", tq=8.5e-4, k2=200.0, f1=0.18,
         rotor=0.22, fill=0.9, fric=6.0e-4, visc=4.0e-9, tau_e=0.35, nmax=(250000.0, 0.8),
         active=0.78, dens=5.4, old=False,
         sizes=[(6, [("S", 20), ("M", 26)]), (8, [("S", 22), ("M", 30)]),
                (13, [("S", 28), ("M", 38)]), (16, [("S", 32), ("M", 42), ("L", 54)]),
                (22, [("S", 36), ("M", 48), ("L", 64)]), (32, [("S", 44), ("M", 60), ("L", 80)]),
                (40, [("M", 72), ("L", 96)]), (45, [("M", 80), ("L", 106)]),
                (60, [("M", 100), ("L", 132)])]),
    dict(key="ECL", base=350000, kind="EC", name="EC-line {d} {v}", tq=7.0e-4, k2=210.0,
         f1=0.20, rotor=0.22, fill=0.9, fric=8.0e-4, visc=5.0e-9, tau_e=0.5,
         nmax=(200000.0, 0.8), active=0.76, dens=5.6, old=False,
         sizes=[(16, [("M", 40), ("L", 52)]), (22, [("M", 46), ("L", 60)]),
                (32, [("M", 56), ("L", 74)]), (40, [("M", 68), ("L", 90)]),
                (50, [("M", 84), ("L", 110)])]),
    dict(key="FL", base=400000, kind="EC", name="EC {d} Flach", tq=1.25e-3, k2=170.0,
         f1=0.28, rotor=0.40, fill=0.35, fric=6.0e-4, visc=4.0e-9, tau_e=0.4,
         nmax=(150000.0, 0.75), active=0.70, dens=3.4, old=False,
         sizes=[(20, [("", 12)]), (32, [("", 16)]), (45, [("", 20)]), (60, [("", 24)]),
                (90, [("", 30)])]),
    dict(key="HL", base=450000, kind="EC", name="EC-heavy {d}{v}", tq=1.0e-3, k2=190.0,
         f1=0.12, rotor=0.25, fill=0.95, fric=8.0e-4, visc=4.0e-9, tau_e=0.6,
         nmax=(220000.0, 0.8), active=0.80, dens=6.0, old=False,
         sizes=[(60, [("", 110), ("L", 140)]), (70, [("", 125), ("L", 160)]),
                (90, [("", 150), ("L", 190)])]),
]

ZOK_PREFIX = {6: "Kw", 8: "Kw", 10: "Vb", 12: "Vb", 13: "Tz", 17: "Tz", 20: "Px", 30: "Px"}

# Nominal voltages by frame diameter; each voltage carries one winding, the
# middle ones a second, faster winding.
def winding_voltages(d, kind):
    if d <= 8:
        return [3.0, 4.5, 6.0, 9.0, 12.0]
    if d <= 13:
        return [3.0, 6.0, 9.0, 12.0, 18.0, 24.0]
    if d <= 26:
        return [6.0, 9.0, 12.0, 18.0, 24.0, 36.0, 48.0] if kind == "EC" else \
            [6.0, 9.0, 12.0, 15.0, 18.0, 24.0, 36.0]
    if d < 60:
        return [12.0, 18.0, 24.0, 36.0, 48.0]
    return [24.0, 36.0, 48.0]


SPEED_FRACTIONS = [0.62, 0.78, 0.90, 0.55, 0.84, 0.70, 0.93, 0.66]


def builds_for(fam, d, variant):
    """(brushes, bearing, axle ends, hall sensors, integrated electronics) variants of a size."""
    key = fam["key"]
    if key == "TX":
        if d <= 13:
            return [(BRUSH_PM, "S", 1, False, False), (BRUSH_PM, "K", 2, False, False)]
        if d <= 20:
            return [(BRUSH_PM, "S", 1, False, False), (BRUSH_PM, "K", 2, False, False),
                    (BRUSH_GR, "K", 2, False, False)]
        if d <= 26:
            return [(BRUSH_PM, "K", 2, False, False), (BRUSH_GR, "K", 1, False, False),
                    (BRUSH_GR, "K", 2, False, False)]
        return [(BRUSH_GR, "K", 1, False, False), (BRUSH_GR, "K", 2, False, False)]
    if key == "Q":
        if d <= 17:
            return [(BRUSH_PM, "S", 1, False, False), (BRUSH_GR, "S", 2, False, False)]
        return [(BRUSH_GR, "S" if d <= 22 else "K", 1, False, False),
                (BRUSH_GR, "K", 2, False, False)]
    if key == "TXL":
        return [(BRUSH_GR, "K", 1, False, False), (BRUSH_GR, "K", 2, False, False)]
    if key == "ZOK":
        if d >= 20:
            return [(BRUSH_GR, "S", 1, False, False)]
        return [(BRUSH_PM, "S", 1, False, False), (BRUSH_PM, "S", 2, False, False)]
    if key == "EC":
        out = [(BRUSH_NONE, "K", 2, True, False), (BRUSH_NONE, "K", 1, False, False)]
        if d >= 22 and variant == "M":
            out.append((BRUSH_NONE, "K", 1, True, True))
        return out
    if key == "ECL":
        return [(BRUSH_NONE, "K", 2, True, False), (BRUSH_NONE, "K", 1, False, False)]
    if key == "FL":
        out = [(BRUSH_NONE, "K", 1, True, False), (BRUSH_NONE, "K", 1, False, False)]
        if d in (45, 60):
            out.append((BRUSH_NONE, "K", 1, True, True))
        return out
    if key == "HL":
        return [(BRUSH_NONE, "K", 2, True, False), (BRUSH_NONE, "K", 1, True, False)]
    raise ValueError(key)


def rotor_temp_max(fam, brushes):
    if fam["kind"] == "EC":
        return 125.0 if fam["key"] == "FL" else 155.0
    return 85.0 if brushes == BRUSH_PM else 125.0


def env_range(fam, brushes):
    if fam["kind"] == "EC":
        return -40.0, 100.0
    if brushes == BRUSH_PM:
        return -30.0, 65.0
    return -30.0, 100.0


class Motor:
    pass


def design_size(fam, d, length):
    """Per-size design quantities shared by all windings of a frame."""
    active = fam["active"] * length - (0.2 * d if fam["key"] != "FL" else 0.0)
    active = max(active, 0.45 * length)
    mzul = fam["tq"] * d ** 2.2 * active                      # mNm
    surface = math.pi * d * length / 100.0 + math.pi * d * d / 200.0   # cm2
    rth2 = fam["k2"] / surface ** 0.8
    rth1 = fam["f1"] * rth2
    r_cm = fam["rotor"] * d / 10.0
    jr = fam["fill"] * math.pi / 2.0 * 7.8 * (active / 10.0) * r_cm ** 4   # g cm2
    tauth1 = (0.55 if fam["key"] in ("TX", "TXL") else 0.9) * d ** 0.9
    tauth2 = 9.0 * d ** 1.15 * (length / (1.8 * d)) ** 0.3
    nmax = round_to(fam["nmax"][0] / d ** fam["nmax"][1], 100.0)
    weight = fam["dens"] * math.pi / 4.0 * (d / 10.0) ** 2 * (length / 10.0)
    return dict(active=active, mzul=mzul, rth1=rth1, rth2=rth2, jr=jr, tauth1=tauth1,
                tauth2=tauth2, nmax=nmax, weight=weight)


def make_motor(fam, size, d, length, build, un, n0_target):
    brushes, bearing, axle, hall, int_el = build
    m = Motor()
    t_max = rotor_temp_max(fam, brushes)
    dt = t_max - 25.0
    rth1 = sig(size["rth1"], 3)
    rth2 = sig(size["rth2"], 3)
    # Motor constant squared from the thermal rating: MZUL = sqrt(c * dT / (Rth (1 + a dT))).
    c = size["mzul"] ** 2 * (rth1 + rth2) * (1.0 + ALPHA_CU * dt) / dt
    # A frame whose thermal rating alone would allow a continuous torque near
    # its stall torque gets a stronger magnet circuit instead: at the reference
    # speed (70 % of NMAX) the continuous torque stays at or below RATIO_MAX of
    # the stall torque, as in any real catalog.
    n_ref = 0.7 * size["nmax"]
    c_ratio = (KNKM * math.sqrt(dt / ((rth1 + rth2) * (1.0 + ALPHA_CU * dt))) / (RATIO_MAX * n_ref)) ** 2
    c = max(c, c_ratio)
    kn0 = n0_target / un
    km = sig(KNKM / kn0, 4)
    kn = sig(KNKM / km, 4)
    r = sig(km * km / c, 4)
    fric = fam["fric"] * d * d * (2.0 if brushes == BRUSH_GR else 1.0)
    visc = fam["visc"] * d ** 3 * kn * un
    i0 = sig((fric + visc) / km * 1000.0, 3)                  # mA
    n0 = sig(kn * (un - r * i0 / 1000.0), 4)
    ia = sig(un / r * 1000.0, 4)                              # mA
    mh = sig(km * ia / 1000.0, 4)
    dndm = sig(KNKM * r / (km * km), 4)
    izul = sig(math.sqrt(dt / ((rth1 + rth2) * r * (1.0 + ALPHA_CU * dt))) * 1000.0, 4)
    mzul = sig(km * izul / 1000.0, 4)
    nref = sig(n0 - dndm * mzul, 4)
    jr = sig(size["jr"], 3)
    m.kind = fam["kind"]
    m.UN = un
    m.KM, m.KN, m.R, m.I0, m.N0, m.IA, m.MH = km, kn, r, i0, n0, ia, mh
    m.DNDM, m.IZUL, m.MZUL, m.NREF, m.JR = dndm, izul, mzul, nref, jr
    m.NMAX = size["nmax"]
    m.TAUM = sig(100.0 * jr * r / (km * km), 3)
    m.L = sig(fam["tau_e"] * r, 3)
    m.PMAX = sig(math.pi / 30.0 * n0 * n0 / (4.0 * dndm), 4)   # mW
    m.ETAMAX = sig(100.0 * (1.0 - math.sqrt(i0 / ia)) ** 2, 3)
    m.RTH1, m.RTH2 = rth1, rth2
    m.TAUTH1 = sig(size["tauth1"], 2)
    m.TAUTH2 = sig(size["tauth2"], 2)
    m.RotortempMax = t_max
    m.EnvTempMin, m.EnvTempMax = env_range(fam, brushes)
    m.WeightMin = sig(size["weight"] * (1.08 if axle == 2 else 1.0) * (1.25 if int_el else 1.0), 3)
    if m.kind == "EC":
        # Continuous limit of a brushless motor: the copper may use what the
        # iron losses leave, M(n) = Ms * sqrt(1 - 0.5 (n/nmax)^1.5), scaled so
        # that M(NREF) = MZUL.  Mzero and Mmax are the rise to standstill and
        # the fall to NMAX; the curve is concave, so the three points lie on
        # the larger-torque side of their circle.
        q = nref / m.NMAX
        ms = mzul / math.sqrt(1.0 - 0.5 * q ** 1.5)
        m.Mzero = sig(ms - mzul, 3)
        m.Mmax = sig(mzul - ms * math.sqrt(0.5), 3)
    else:
        m.Mzero = 0.0
        m.Mmax = 0.0
    m.Bearing, m.AxleEnds, m.Brushes = bearing, axle, brushes
    m.HallSensors, m.IntElectronics = hall, int_el
    m.Dimension = float(d)
    m.Length = float(length) + (2.0 if axle == 2 else 0.0) + (12.0 if int_el else 0.0)
    return m


# ---------------------------------------------------------------------------
# gearheads

PLANET_STAGE = [1.0 + 38.0 / 14.0, 1.0 + 42.0 / 12.0, 1.0 + 44.0 / 10.0, 1.0 + 42.0 / 8.0]
PLANET_SETS = {
    1: [(0,), (1,), (3,)],
    2: [(0, 0), (0, 2), (3, 3)],
    3: [(0, 0, 0), (0, 1, 2), (2, 2, 3)],
    4: [(0, 0, 0, 0), (1, 2, 3, 3), (3, 3, 3, 3)],
}
# Plastic and ceramic series are offered in fewer reductions.
PLANET_SETS_SHORT = {
    1: [(0,), (2,)],
    2: [(0, 2), (3, 3)],
    3: [(0, 1, 2), (3, 3, 3)],
}
SPUR_STAGE = [48.0 / 17.0, 50.0 / 15.0, 53.0 / 13.0]
SPUR_SETS = {
    1: [(1,), (2,)],
    2: [(0, 1), (2, 2)],
    3: [(0, 1, 2), (2, 2, 2)],
    4: [(1, 1, 2, 2), (2, 2, 2, 2)],
}
SPUR_SETS_SHORT = {
    2: [(0, 1), (2, 2)],
    3: [(1, 2, 2)],
    4: [(2, 2, 2, 2)],
}
WORM_RATIOS = [(1, 10.0), (1, 20.0), (1, 30.0), (2, 60.0), (2, 120.0)]
CROWN_RATIOS = [(1, 4.0), (2, 16.0), (2, 25.0), (3, 64.0), (3, 100.0)]

PLANET_SIZES = [6, 8, 10, 13, 16, 22, 26, 32, 42, 52, 62, 81]
SPUR_SIZES = [10, 13, 16, 20, 26, 32, 38]

# series: key, kind, sizes, version, bearing (by size), torque factor, eff/stage, max stages
GEAR_SERIES = [
    dict(kind="Planet", prefix="P", sizes=PLANET_SIZES, version="Metal", tq=0.20, eta=0.90,
         sfx="", inert=1.0),
    dict(kind="Planet", prefix="P", sizes=[10, 13, 16, 22], version="Plastic", tq=0.08,
         eta=0.86, sfx="K", inert=0.6),
    dict(kind="Planet", prefix="P", sizes=[22, 32, 42], version="Ceramic", tq=0.27, eta=0.90,
         sfx="C", inert=1.05),
    dict(kind="Planet", prefix="P", sizes=[32, 42, 52], version="Metal", tq=0.22, eta=0.90,
         sfx="V", inert=1.1),
    dict(kind="Spur", prefix="S", sizes=SPUR_SIZES, version="Metal", tq=0.045, eta=0.91,
         sfx="", inert=0.8),
    dict(kind="Spur", prefix="S", sizes=[10, 13, 16], version="Plastic", tq=0.02, eta=0.87,
         sfx="K", inert=0.5),
    dict(kind="Worm", prefix="W", sizes=[26, 38], version="Metal", tq=0.10, eta=0.0,
         sfx="", inert=1.5),
    dict(kind="Crown", prefix="C", sizes=[13, 20], version="Plastic", tq=0.05, eta=0.0,
         sfx="", inert=0.8),
]


def gear_name(kind, d):
    if kind == "Planet":
        return f"Planet{d}"
    return f"{kind} {d}"


def gear_output_bearing(series, d):
    if series["sfx"] in ("V", "C"):
        return "BV"
    if series["version"] == "Plastic" or d <= 10:
        return "S"
    return "BN"


def make_gears(scale, rng):
    gears = []
    for copy in range(scale):
        for series in GEAR_SERIES:
            for d in series["sizes"]:
                kind = series["kind"]
                base_id = f"{series['prefix']}{d}{series['sfx']}"
                if copy:
                    base_id = f"{base_id}{'abcdefghi'[copy - 1]}"
                if kind in ("Planet", "Spur"):
                    stage_ratios = PLANET_STAGE if kind == "Planet" else SPUR_STAGE
                    short = series["version"] in ("Plastic", "Ceramic")
                    if kind == "Planet":
                        sets = PLANET_SETS_SHORT if short else PLANET_SETS
                    else:
                        sets = SPUR_SETS_SHORT if short else SPUR_SETS
                    max_stages = 3 if d <= 8 else 4
                    entries = []
                    for stages in range(1, max_stages + 1):
                        for combo in sets.get(stages, []):
                            red = 1.0
                            for k in combo:
                                red *= stage_ratios[k]
                            eta = series["eta"] ** stages
                            entries.append((stages, red, eta))
                else:
                    entries = []
                    for stages, red in (WORM_RATIOS if kind == "Worm" else CROWN_RATIOS):
                        if kind == "Worm":
                            eta = (0.72 if red <= 10 else 0.6 if red <= 20 else 0.5) * 0.92 ** (stages - 1)
                        else:
                            eta = 0.85 ** stages
                        entries.append((stages, red, eta))
                for stages, red, eta in entries:
                    g = {}
                    g["kind"] = kind
                    g["series"] = series["sfx"]
                    g["Name"] = gear_name(kind, d)
                    g["GearBaseID"] = base_id
                    # The first stage carries least; later stages add strength.
                    stage_factor = [0.3, 0.65, 0.85, 1.0][stages - 1]
                    mcont = series["tq"] * (d / 10.0) ** 3 * stage_factor
                    g["MaxContTorque"] = sig(mcont, 3)
                    g["MaxIntTorque"] = sig(mcont * (1.25 if series["version"] == "Plastic" else 1.5), 3)
                    rec = 40000.0 / d ** 0.55 * (0.7 if series["version"] == "Plastic" else 1.0)
                    if kind == "Worm":
                        rec *= 0.6
                    g["RecInputSpeed"] = round_to(rec, 100.0)
                    g["MaxEfficiency"] = float(round(eta * 100.0))
                    g["Stages"] = stages
                    g["Reduction"] = sig(red, 5)
                    inertia = series["inert"] * 0.5 * (d / 22.0) ** 4 * [1.0, 0.8, 0.75, 0.7][stages - 1]
                    g["MassInertia"] = sig(inertia, 3)
                    g["BearingOutput"] = gear_output_bearing(series, d)
                    version = series["version"]
                    # Older spur series list metal versions with an empty text.
                    if kind == "Spur" and version == "Metal" and d in (20, 38):
                        version = ""
                    g["Version"] = version
                    g["GearheadLength"] = sig(0.3 * d + stages * 0.38 * d + (4.0 if kind in ("Worm", "Crown") else 0.0), 3)
                    g["Dimension"] = float(d)
                    g["size"] = d
                    g["copy"] = copy
                    gears.append(g)
    # Availability: the planetary metal core range is in stock, exotic ones made to order.
    for g in gears:
        roll = rng.random()
        if g["kind"] in ("Worm", "Crown") or g["Version"] == "Ceramic":
            g["AvailStd"] = "Sonder" if roll < 0.6 else "Standard"
        elif g["Stages"] <= 3 and roll < 0.35:
            g["AvailStd"] = "Lager"
        elif roll > 0.9:
            g["AvailStd"] = "Sonder"
        else:
            g["AvailStd"] = "Standard"
    return gears


# ---------------------------------------------------------------------------
# sensors, brakes, controllers

# (series, motor diameter range, pulses, channels, line drivers, max frequency kHz)
ENCODERS = [
    ("EM 6", (6, 8), 16, 2, 0, 20.0), ("EM 6", (6, 8), 32, 2, 0, 20.0),
    ("EM 10", (10, 13), 16, 2, 0, 40.0), ("EM 10", (10, 13), 64, 2, 0, 40.0),
    ("EM 10", (10, 13), 128, 3, 0, 40.0), ("EM 16", (13, 22), 64, 2, 0, 80.0),
    ("EM 16", (13, 22), 256, 3, 0, 80.0), ("EM 16", (13, 22), 512, 3, 1, 80.0),
    ("EO 22", (16, 26), 100, 2, 0, 100.0), ("EO 22", (16, 26), 100, 3, 1, 100.0),
    ("EO 22", (16, 26), 500, 3, 0, 200.0), ("EO 22", (16, 26), 500, 3, 1, 200.0),
    ("EO 22", (16, 26), 1000, 3, 1, 320.0),
    ("EO 32", (26, 45), 256, 2, 0, 100.0), ("EO 32", (26, 45), 500, 3, 0, 200.0),
    ("EO 32", (26, 45), 500, 3, 1, 200.0), ("EO 32", (26, 45), 1024, 3, 1, 320.0),
    ("EO 32", (26, 45), 2048, 3, 1, 500.0),
    ("EH 50", (40, 90), 500, 3, 1, 250.0), ("EH 50", (40, 90), 1024, 3, 1, 400.0),
    ("EH 50", (40, 90), 2048, 3, 1, 500.0), ("EH 50", (40, 90), 256, 2, 1, 150.0),
]
# (name, motor diameter range) DC tachos for brushed motors
TACHOS = [("TD 16 0.52 V", (16, 20)), ("TD 22 1.05 V", (20, 28)),
          ("TD 32 2.1 V", (28, 40)), ("TD 45 3.2 V", (40, 60))]
# (name, motor diameter range) resolvers for brushless motors
RESOLVERS = [("RS 22 2-pol", (22, 26)), ("RS 32 2-pol", (32, 40)),
             ("RS 45 2-pol", (40, 52)), ("RS 60 4-pol", (60, 90))]
# brake item suffix and motor diameter range
BRAKES = [("B16", (16, 20)), ("B22", (22, 28)), ("B32", (32, 40)), ("B45", (42, 60)),
          ("B70", (62, 90))]

# Controllers.  A speed or servo controller is named by its kind ("4-Q-DC")
# and carries its type designation in AddData, which the program puts in
# front of such names; a positioning controller is named by its designation.
# Columns: name, AddData, VCCMin, VCCMax, ICont, IMax, TMax, VCCDrop, ratio,
# DC, EC, speed, torque, pos, quadrants, sensorless, hall, tacho, encoder,
# encoder variants (noLD, LD, 2CH, 3CH)
CONTROLLERS = [
    ("1-Q-DC", "DS 6/0.5", 2.4, 6.0, 0.5, 1.0, 1.0, 0.3, 0.96, 1, 0, 1, 0, 0, 1, 1, 0, 0, 0, "no", "no", "no", "no"),
    ("1-Q-DC", "DS 12/1", 5.0, 15.0, 1.0, 2.0, 1.0, 0.4, 0.95, 1, 0, 1, 0, 0, 1, 1, 0, 0, 0, "no", "no", "no", "no"),
    ("1-Q-DC", "DS 24/2", 8.0, 30.0, 2.0, 4.0, 2.0, 0.5, 0.95, 1, 0, 1, 0, 0, 1, 1, 0, 1, 0, "no", "no", "no", "no"),
    ("1-Q-DC", "DS 36/4", 12.0, 40.0, 4.0, 8.0, 2.0, 0.6, 0.95, 1, 0, 1, 0, 0, 1, 1, 0, 1, 0, "no", "no", "no", "no"),
    ("1-Q-DC", "DS 50/8", 12.0, 55.0, 8.0, 16.0, 2.0, 0.8, 0.94, 1, 0, 1, 0, 0, 1, 1, 0, 1, 0, "no", "no", "no", "no"),
    ("4-Q-DC", "SA 12/1", 5.0, 15.0, 1.0, 2.0, 1.0, 0.5, 0.93, 1, 0, 1, 1, 0, 4, 1, 0, 1, 1, "yes", "no", "yes", "yes"),
    ("4-Q-DC", "SA 24/3", 10.0, 30.0, 3.0, 6.0, 2.0, 0.8, 0.92, 1, 0, 1, 1, 0, 4, 1, 0, 1, 1, "yes", "no", "yes", "yes"),
    ("4-Q-DC", "SA 50/5", 12.0, 50.0, 5.0, 10.0, 2.0, 1.0, 0.92, 1, 0, 1, 1, 0, 4, 1, 0, 1, 1, "yes", "yes", "yes", "yes"),
    ("4-Q-DC", "SA 70/10", 15.0, 70.0, 10.0, 20.0, 1.0, 1.5, 0.90, 1, 0, 1, 1, 0, 4, 0, 0, 1, 1, "yes", "yes", "yes", "yes"),
    ("4-Q-DC", "SA 70/25", 20.0, 70.0, 25.0, 50.0, 0.5, 2.0, 0.90, 1, 0, 1, 1, 0, 4, 0, 0, 1, 1, "no", "yes", "no", "yes"),
    ("1-Q-EC", "EB 12/1", 5.0, 15.0, 1.0, 2.0, 1.0, 0.4, 0.95, 0, 1, 1, 0, 0, 1, 0, 1, 0, 0, "no", "no", "no", "no"),
    ("1-Q-EC", "EB 24/2", 8.0, 30.0, 2.0, 4.0, 2.0, 0.5, 0.95, 0, 1, 1, 0, 0, 1, 0, 1, 0, 0, "no", "no", "no", "no"),
    ("1-Q-EC", "EB 36/3", 10.0, 40.0, 3.0, 6.0, 2.0, 0.6, 0.95, 0, 1, 1, 0, 0, 1, 0, 1, 0, 0, "no", "no", "no", "no"),
    ("1-Q-EC", "EB 50/5", 12.0, 55.0, 5.0, 10.0, 2.0, 0.8, 0.94, 0, 1, 1, 0, 0, 1, 0, 1, 0, 0, "no", "no", "no", "no"),
    ("1-Q-EC", "EL 12/1", 5.0, 15.0, 1.0, 2.0, 1.0, 0.5, 0.94, 0, 1, 1, 0, 0, 1, 1, 0, 0, 0, "no", "no", "no", "no"),
    ("1-Q-EC", "EL 24/3", 8.0, 30.0, 3.0, 6.0, 2.0, 0.6, 0.94, 0, 1, 1, 0, 0, 1, 1, 0, 0, 0, "no", "no", "no", "no"),
    ("1-Q-EC", "EL 48/6", 12.0, 55.0, 6.0, 12.0, 2.0, 0.8, 0.93, 0, 1, 1, 0, 0, 1, 1, 0, 0, 0, "no", "no", "no", "no"),
    ("4-Q-EC", "ES 12/1", 5.0, 15.0, 1.0, 3.0, 1.0, 0.5, 0.93, 0, 1, 1, 1, 0, 4, 0, 1, 0, 1, "yes", "no", "yes", "yes"),
    ("4-Q-EC", "ES 24/3", 10.0, 30.0, 3.0, 9.0, 1.0, 0.8, 0.92, 0, 1, 1, 1, 0, 4, 0, 1, 0, 1, "yes", "yes", "yes", "yes"),
    ("4-Q-EC", "ES 50/5", 12.0, 50.0, 5.0, 15.0, 1.0, 1.0, 0.92, 0, 1, 1, 1, 0, 4, 0, 1, 0, 1, "yes", "yes", "yes", "yes"),
    ("4-Q-EC", "ES 70/10", 15.0, 70.0, 10.0, 25.0, 1.0, 1.5, 0.90, 0, 1, 1, 1, 0, 4, 1, 1, 0, 1, "no", "yes", "no", "yes"),
    ("4-Q-EC", "ES 70/25", 20.0, 70.0, 25.0, 60.0, 0.5, 2.0, 0.90, 0, 1, 1, 1, 0, 4, 0, 1, 0, 1, "no", "yes", "no", "yes"),
    ("PC 12/1", "PC 12/1", 5.0, 15.0, 1.0, 2.0, 1.0, 0.5, 0.93, 1, 1, 1, 1, 1, 4, 0, 1, 0, 1, "yes", "no", "yes", "yes"),
    ("PC 24/2", "PC 24/2", 9.0, 30.0, 2.0, 5.0, 1.0, 0.7, 0.92, 1, 1, 1, 1, 1, 4, 0, 1, 0, 1, "yes", "yes", "yes", "yes"),
    ("PC 50/5", "PC 50/5", 11.0, 50.0, 5.0, 10.0, 1.0, 1.0, 0.92, 1, 1, 1, 1, 1, 4, 0, 1, 0, 1, "yes", "yes", "yes", "yes"),
    ("PC 70/10", "PC 70/10", 15.0, 70.0, 10.0, 20.0, 1.0, 1.5, 0.90, 1, 1, 1, 1, 1, 4, 0, 1, 0, 1, "no", "yes", "no", "yes"),
    ("PC 70/20", "PC 70/20", 20.0, 70.0, 20.0, 40.0, 0.5, 2.0, 0.90, 0, 1, 1, 0, 1, 4, 0, 1, 0, 1, "no", "yes", "no", "yes"),
    ("PE 24/1", "PE 24/1", 9.0, 30.0, 1.0, 2.0, 1.0, 0.6, 0.93, 1, 0, 0, 0, 1, 4, 0, 0, 0, 1, "yes", "no", "yes", "no"),
    ("4-Q-DC", "TR 24/2", 8.0, 30.0, 2.0, 4.0, 2.0, 0.6, 0.93, 1, 0, 0, 1, 0, 4, 1, 0, 0, 0, "no", "no", "no", "no"),
    ("4-Q-EC", "TR 50/6", 12.0, 50.0, 6.0, 12.0, 2.0, 0.9, 0.92, 0, 1, 0, 1, 0, 4, 1, 1, 0, 0, "no", "no", "no", "no"),
]


def make_controllers(scale):
    rows = []
    nr = 700000
    for copy in range(scale):
        for c in CONTROLLERS:
            (name, add, vmin, vmax, icont, imax, tmax, drop, ratio, dc, ec, spd, trq, pos,
             quad, less, hall, tacho, enc, e_no, e_ld, e_2, e_3) = c
            nr += 10
            rows.append(dict(
                ItemNr=f"{nr:06d}", Name=name, AddData=add,
                VCCMax=vmax, VCCMin=vmin, ICont=icont, IMax=imax, TMax=tmax, VCCDrop=drop,
                VCCDropRatio=ratio, TypeDC=bool(dc), TypeEC=bool(ec), RegSpeed=bool(spd),
                RegTorque=bool(trq), RegPos=bool(pos), Quadrants=quad, SensorLess=bool(less),
                SensorHall=bool(hall), SensorDCTacho=bool(tacho), SensorEncoder=bool(enc),
                SensorEncoderNoLD=e_no, SensorEncoderYesLD=e_ld, SensorEncoder2CH=e_2,
                SensorEncoder3CH=e_3))
    return rows


def make_sensors(scale):
    sensors = []
    nr = 600000
    for copy in range(scale):
        sfx = f" v{copy}" if copy else ""
        for series, rng_d, pulses, channels, ld, freq in ENCODERS:
            nr += 5
            name = f"{series}, {pulses} Imp., {channels} Kan.{', LD' if ld else ''}{sfx}"
            sensors.append(dict(ItemNr=f"{nr:06d}", Name=name, SensorType="encoder",
                                LineDrivers=ld, ImpulsRot=pulses, Channels=channels,
                                MaxFreq=freq, range=rng_d, kind="encoder"))
        for name, rng_d in TACHOS:
            nr += 5
            sensors.append(dict(ItemNr=f"{nr:06d}", Name=name + sfx, SensorType="tachodc",
                                LineDrivers=0, ImpulsRot=0, Channels=0, MaxFreq=0.0,
                                range=rng_d, kind="tachodc"))
        for name, rng_d in RESOLVERS:
            nr += 5
            sensors.append(dict(ItemNr=f"{nr:06d}", Name=name + sfx, SensorType="resolver",
                                LineDrivers=0, ImpulsRot=0, Channels=0, MaxFreq=0.0,
                                range=rng_d, kind="resolver"))
    return sensors


def make_brakes(scale):
    brakes = []
    nr = 650000
    for copy in range(scale):
        for _, rng_d in BRAKES:
            nr += 10
            brakes.append(dict(ItemNr=f"{nr:06d}", range=rng_d, copy=copy))
    return brakes


# ---------------------------------------------------------------------------
# motors


def family_name(fam, d, variant):
    if fam["key"] == "ZOK":
        return f"{ZOK_PREFIX[d]} {d}"
    return fam["name"].format(d=d, v=variant).rstrip()


def make_motors(scale, rng):
    motors = []
    for fam_index, fam in enumerate(FAMILIES):
        nr = fam["base"]
        for size_index, (d, variants) in enumerate(fam["sizes"]):
            nr = (nr // 100 + 1) * 100          # each frame size starts a new hundred
            for variant, length in variants:
                name = family_name(fam, d, variant)
                size = design_size(fam, d, length)
                voltages = winding_voltages(d, fam["kind"])
                windings = []
                k = 0
                for rep in range(scale):
                    for v_index, un in enumerate(voltages):
                        frac = SPEED_FRACTIONS[(k + size_index) % len(SPEED_FRACTIONS)]
                        k += 1
                        windings.append((un, frac, rep))
                        if 0 < v_index < len(voltages) - 1:
                            frac2 = SPEED_FRACTIONS[(k + size_index + 3) % len(SPEED_FRACTIONS)]
                            k += 1
                            windings.append((un, frac2, rep))
                builds = builds_for(fam, d, variant)
                size_motors = []
                for b_index, build in enumerate(builds):
                    for w_index, (un, frac, rep) in enumerate(windings):
                        n0_target = frac * size["nmax"]
                        m = make_motor(fam, size, d, length, build, un, n0_target)
                        nr += 1
                        m.ItemNr = f"{nr:06d}"
                        # Flat motors show only the part before "Flach", so their
                        # integrated-electronics variant keeps the plain name.
                        m.Name = name + ("-IE" if build[4] and fam["key"] != "FL" else "")
                        m.family = fam["key"]
                        m.variant = variant
                        m.copy = rep
                        m.w_index = w_index
                        m.b_index = b_index
                        m.voltages = voltages
                        if fam["old"] and b_index == 0 and rng.random() < 0.8:
                            m.OldItemNr = f"{fam_index + 1}.{d:03d}.{nr % 1000:03d}"
                        else:
                            m.OldItemNr = ""
                        roll = rng.random()
                        if un in (12.0, 24.0) and b_index == 0 and roll < 0.8:
                            m.AvailStd = "Lager"
                        elif un in (3.0, 48.0) or roll > 0.88 or build[4]:
                            m.AvailStd = "Sonder"
                        else:
                            m.AvailStd = "Standard"
                        size_motors.append(m)
                # Power class of the frame: the rated output of its middle winding.
                ref = sorted(size_motors, key=lambda x: x.NREF * x.MZUL)[len(size_motors) // 2]
                power = nice_floor(ref.MZUL * ref.NREF * math.pi / 30000.0)
                for m in size_motors:
                    m.NominalPower = power
                motors.extend(size_motors)
    # A few pre-series motors whose thermal data is still being measured: the
    # program must skip them.
    preseries = [m for m in motors if m.family == "ECL" and m.b_index == 1 and m.w_index == 0][:3]
    for m in preseries:
        m.RTH2 = 0.0
        m.AvailStd = "Sonder"
    return motors


def motor_row(m):
    row = dict(ItemNr=m.ItemNr, OldItemNr=m.OldItemNr or None, Name=m.Name, MotorKind=m.kind)
    for key in ("MZUL", "KM", "KN", "DNDM", "I0", "NMAX", "NREF", "JR", "TAUTH1", "RTH1",
                "RTH2", "EnvTempMin", "EnvTempMax", "RotortempMax", "WeightMin", "Mzero",
                "Mmax", "NominalPower", "UN", "N0", "MH", "IA", "R", "IZUL", "PMAX",
                "ETAMAX", "TAUM", "L", "TAUTH2"):
        row[key] = float(getattr(m, key))
    row.update(Bearing=m.Bearing, AxleEnds=m.AxleEnds, Brushes=m.Brushes,
               HallSensors=m.HallSensors, IntElectronics=m.IntElectronics,
               AvailStd=m.AvailStd, Dimension=m.Dimension, Length=m.Length)
    return row


# ---------------------------------------------------------------------------
# combinations


def flange(sizes, d, low, high):
    """Smallest gearhead size from low * d on, when it is not above high * d."""
    for s in sizes:
        if s >= low * d:
            return s if s <= high * d else None
    return None


def gear_sizes_for(m):
    """(kind group, flange size) pairs of the gearheads that mount on a motor.

    Planetary gearheads mount on the flange of the next size up; a long or
    heavy motor also takes the next larger planetary size.  Spur, worm and
    crown gearheads share the spur flanges.  Flat motors carry much smaller
    gearheads than their diameter."""
    d = m.Dimension
    low = 0.5 if m.family == "FL" else 0.92
    out = []
    planet = flange(PLANET_SIZES, d, low, 1.4) or (PLANET_SIZES[-1] if d > PLANET_SIZES[-1] else None)
    if planet is not None:
        out.append(("planet", planet))
        if m.family == "HL":
            bigger = [s for s in PLANET_SIZES if s > planet]
            if bigger:
                out.append(("planet", bigger[0]))
    spur = flange(SPUR_SIZES, d, low, 1.25)
    if spur is not None:
        out.append(("spur", spur))
    return out


def gear_fits(m, g):
    if g["copy"] != m.copy:
        return False
    if m.IntElectronics:
        return False
    if g["Version"] == "Plastic" and (m.kind == "EC" and m.Dimension > 16 or m.Brushes == BRUSH_GR):
        return False
    # Ceramic and preloaded-bearing planetary series belong to the premium lines.
    if g["series"] in ("C", "V") and m.family not in ("TXL", "EC", "HL", "FL"):
        return False
    # The motor's continuous torque must not overload the gearhead in continuous duty.
    out_torque = m.MZUL / 1000.0 * g["Reduction"] * g["MaxEfficiency"] / 100.0
    if out_torque > 1.5 * g["MaxIntTorque"]:
        return False
    # A gearhead far too strong for the motor is not offered either.
    if m.MH / 1000.0 * g["Reduction"] < 0.05 * g["MaxContTorque"]:
        return False
    return True


def make_gear_combis(motors, gears):
    by_size = {}
    for g in gears:
        group = "planet" if g["kind"] == "Planet" else "spur"
        by_size.setdefault((group, g["size"]), []).append(g)
    rows = []
    for m in motors:
        for key in gear_sizes_for(m):
            for g in by_size.get(key, []):
                if not gear_fits(m, g):
                    continue
                eta = g["MaxEfficiency"] / 100.0
                i = g["Reduction"]
                rows.append(dict(MotorItemNr=m.ItemNr, GearItemNr=g["ItemNr"],
                                 MotorBaseName=m.Name, GearBaseName=g["Name"],
                                 dNdMcombi=sig(m.DNDM / (eta * i * i), 4),
                                 kNcombi=sig(m.KN / i, 4)))
    return rows


def in_range(d, rng_d):
    return rng_d[0] <= d <= rng_d[1]


def make_sensor_combis(motors, sensors, brakes):
    rows = []
    for m in motors:
        if m.AxleEnds < 2 or m.IntElectronics:
            continue
        d = m.Dimension
        fitting = []
        for s in sensors:
            if s["copy"] != m.copy:
                continue
            if not in_range(d, s["range"]):
                continue
            if s["kind"] == "tachodc" and m.kind != "DC":
                continue
            if s["kind"] == "resolver" and m.kind != "EC":
                continue
            # Small precious-metal motors carry magnetic encoders only.
            if s["kind"] == "encoder" and m.Brushes == BRUSH_PM and not s["Name"].startswith("EM"):
                continue
            fitting.append(s)
        brake = None
        for b in brakes:
            if b["copy"] == m.copy and in_range(d, b["range"]):
                brake = b
                break
        for s in fitting:
            rows.append(dict(MotorItemNr=m.ItemNr, TachoItemNr=s["ItemNr"], BrakeItemNr=None))
            if brake is not None:
                rows.append(dict(MotorItemNr=m.ItemNr, TachoItemNr=s["ItemNr"],
                                 BrakeItemNr=brake["ItemNr"]))
    return rows


def controller_fits(m, c):
    if m.IntElectronics:
        return False
    if m.kind == "DC" and not c["TypeDC"]:
        return False
    if m.kind == "EC":
        if not c["TypeEC"]:
            return False
        if m.HallSensors and not c["SensorHall"]:
            return False
        if not m.HallSensors and not c["SensorLess"]:
            return False
    # The controller must bring the motor to its nominal voltage, and the motor
    # must not be a toy on its supply range.
    out_voltage = c["VCCMax"] * c["VCCDropRatio"] - c["VCCDrop"]
    if out_voltage < 0.8 * m.UN or m.UN < 0.5 * c["VCCMin"]:
        return False
    izul = m.IZUL / 1000.0
    if c["ICont"] < 0.5 * izul or c["ICont"] > 25.0 * izul:
        return False
    return True


def make_control_combis(motors, controls):
    rows = []
    per_copy = len(CONTROLLERS)
    for m in motors:
        for index, c in enumerate(controls):
            if index // per_copy != m.copy:
                continue
            if controller_fits(m, c):
                rows.append(dict(MotorItemNr=m.ItemNr, ControlsItemNr=c["ItemNr"]))
    return rows


# ---------------------------------------------------------------------------


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    here = os.path.dirname(os.path.abspath(__file__))
    default_out = os.path.normpath(os.path.join(here, "..", "..", "data", "db"))
    parser.add_argument("--out", default=default_out, help="output folder (default data/db)")
    parser.add_argument("--scale", type=int, default=1,
                        help="catalog size factor (benchmarks; default 1)")
    args = parser.parse_args(argv)
    if args.scale < 1 or args.scale > 10:
        parser.error("--scale must be between 1 and 10")
    os.makedirs(args.out, exist_ok=True)

    rng = random.Random(SEED)
    motors = make_motors(args.scale, rng)
    gears = make_gears(args.scale, rng)
    nr = 500000
    for g in gears:
        nr += 3
        g["ItemNr"] = f"{nr:06d}"
    sensors = make_sensors(args.scale)
    for index, s in enumerate(sensors):
        s["copy"] = index // (len(ENCODERS) + len(TACHOS) + len(RESOLVERS))
    brakes = make_brakes(args.scale)
    controls = make_controllers(args.scale)

    t_motor = Table("Motor.xml", MOTOR_FIELDS)
    for m in motors:
        t_motor.add(motor_row(m))
    t_gear = Table("Gear.xml", GEAR_FIELDS)
    for g in gears:
        t_gear.add({k: g[k] for k, _, _ in GEAR_FIELDS})
    t_sensor = Table("Tacho.xml", SENSOR_FIELDS)
    for s in sensors:
        t_sensor.add({k: s[k] for k, _, _ in SENSOR_FIELDS})
    t_control = Table("Controls.xml", CONTROL_FIELDS)
    for c in controls:
        t_control.add(c)
    t_gcombi = Table("MotGearCombi.xml", GEARCOMBI_FIELDS)
    for row in make_gear_combis(motors, gears):
        t_gcombi.add(row)
    t_scombi = Table("motsensorbrakecombi.xml", SENSORCOMBI_FIELDS)
    for row in make_sensor_combis(motors, sensors, brakes):
        t_scombi.add(row)
    t_ccombi = Table("motcontrolcombi.xml", CONTROLCOMBI_FIELDS)
    for row in make_control_combis(motors, controls):
        t_ccombi.add(row)

    for table in (t_motor, t_gear, t_sensor, t_control, t_gcombi, t_scombi, t_ccombi):
        path = write_table(table, args.out)
        print(f"{table.file_name:26s} {len(table.rows):7d} rows {os.path.getsize(path):10d} bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
