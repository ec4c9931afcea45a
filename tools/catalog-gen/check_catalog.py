#!/usr/bin/env python3
"""Checks the bundled catalog tables: references, motor physics, validity, coverage.

Reads the seven catalog files of a folder (default data/db), prints one line
per finding and a summary, and exits with 1 when a check fails.  Standard
library only.
"""

import argparse
import math
import os
import sys
import xml.etree.ElementTree as ET

KNKM = 30000.0 / math.pi
RPM = 0.104719762          # rpm -> rad/s, as the program converts
RPM_PER_MNM = 104.7197     # rpm/mNm -> rad/s/Nm

FILES = ["Motor.xml", "Gear.xml", "Tacho.xml", "Controls.xml", "MotGearCombi.xml",
         "motsensorbrakecombi.xml", "motcontrolcombi.xml"]

COLUMNS = {
    "Motor.xml": ["ItemNr", "OldItemNr", "Name", "MotorKind", "MZUL", "KM", "KN", "DNDM", "I0",
                  "NMAX", "NREF", "JR", "TAUTH1", "RTH1", "RTH2", "EnvTempMin", "EnvTempMax",
                  "RotortempMax", "WeightMin", "Mzero", "Mmax", "NominalPower", "UN", "N0", "MH",
                  "IA", "R", "IZUL", "PMAX", "ETAMAX", "TAUM", "L", "TAUTH2", "Bearing",
                  "AxleEnds", "Brushes", "HallSensors", "IntElectronics", "AvailStd",
                  "Dimension", "Length"],
    "Gear.xml": ["ItemNr", "Name", "GearBaseID", "MaxContTorque", "MaxIntTorque",
                 "RecInputSpeed", "MaxEfficiency", "Stages", "Reduction", "MassInertia",
                 "BearingOutput", "Version", "AvailStd", "GearheadLength", "Dimension"],
    "Tacho.xml": ["ItemNr", "Name", "SensorType", "LineDrivers", "ImpulsRot", "Channels",
                  "MaxFreq"],
    "Controls.xml": ["ItemNr", "Name", "AddData", "VCCMax", "VCCMin", "ICont", "IMax", "TMax",
                     "VCCDrop", "VCCDropRatio", "TypeDC", "TypeEC", "RegSpeed", "RegTorque",
                     "RegPos", "Quadrants", "SensorLess", "SensorHall", "SensorDCTacho",
                     "SensorEncoder", "SensorEncoderNoLD", "SensorEncoderYesLD",
                     "SensorEncoder2CH", "SensorEncoder3CH"],
    "MotGearCombi.xml": ["MotorItemNr", "GearItemNr", "MotorBaseName", "GearBaseName",
                         "dNdMcombi", "kNcombi"],
    "motsensorbrakecombi.xml": ["MotorItemNr", "TachoItemNr", "BrakeItemNr"],
    "motcontrolcombi.xml": ["MotorItemNr", "ControlsItemNr"],
}


class Report:
    def __init__(self, limit):
        self.failures = 0
        self.limit = limit
        self.shown = {}

    def fail(self, check, text):
        self.failures += 1
        n = self.shown.get(check, 0)
        if n < self.limit:
            print(f"FAIL {check}: {text}")
        elif n == self.limit:
            print(f"FAIL {check}: ... (further findings not shown)")
        self.shown[check] = n + 1

    def ok(self, text):
        print(f"ok   {text}")


def load(folder, name, report):
    root = ET.parse(os.path.join(folder, name)).getroot()
    if root.tag != "DATAPACKET":
        report.fail("format", f"{name}: root is {root.tag}")
    fields = {}
    for f in root.iter("FIELD"):
        fields[f.get("attrname")] = f.get("fieldtype")
    for col in COLUMNS[name]:
        if col not in fields:
            report.fail("columns", f"{name}: column {col} missing")
    rows = [dict(r.attrib) for r in root.iter("ROW")]
    return fields, rows


def num(row, key):
    text = row.get(key, "")
    return float(text) if text != "" else 0.0


def rel_ok(a, b, tol):
    return abs(a - b) <= tol * max(abs(a), abs(b), 1e-300)


def flags(m):
    name = m.get("Name", "")
    fam = {
        "TX": "TX " in name,
        "Q-line": "Q-line" in name,
        "TX-line": "TX-line" in name,
        "ZOK": any(k in name for k in ("Kw", "Vb ", "Tz ", "Px ")),
        "EC": "EC " in name and "Flach" not in name,
        "EC-line": "EC-line" in name,
        "flat": "Flach" in name,
        "EC-heavyline": "heavy" in name,
    }
    return fam


def get_motor_data(m, t, u):
    """The GetMotorData derivation and validity rule, in SI units."""
    try:
        kind = m.get("MotorKind", "")
        name = m.get("Name", "")
        mzul = num(m, "MZUL") * 0.001
        km_c = num(m, "KM") * 0.001
        kn_c = num(m, "KN") * RPM
        dndm = num(m, "DNDM") * RPM_PER_MNM
        i0 = num(m, "I0") * 0.001
        nref = num(m, "NREF") * RPM
        n0 = num(m, "N0") * RPM
        izul = num(m, "IZUL") * 0.001
        t_rot = num(m, "RotortempMax")
        rth1, rth2 = num(m, "RTH1"), num(m, "RTH2")
    except ValueError:
        return None
    d = t - 25.0
    k = 1.0 + 0.0039 * d
    if "Q-line" in name or "Kw" in name or "Vb " in name or "Tz " in name:
        a = 0.0002
    elif "Px " in name:
        a = 0.002
    else:
        a = 0.0013
    mm = 1.0 - a * d
    kn = kn_c / mm
    km = mm * km_c
    if "Flach" in name:
        g = k * ((n0 - nref) / mzul) / (mm * mm) if mzul > 0 else float("nan")
    else:
        g = k * dndm / (mm * mm)
    n_no_load = kn * u - g * km_c * i0
    mh_u = kn * u / g
    ia_u = mh_u / km
    valid = (t_rot > 0 and rth1 > 0 and rth2 > 0 and mzul > 0 and
             ((nref > 0 and kind == "EC") or kind == "DC"))
    icont = izul * math.sqrt((t_rot - t) / (t_rot - 25.0)) if t_rot > t else 0.0
    return dict(valid=valid, kn=kn, km=km, g=g, n_no_load=n_no_load, mh_u=mh_u, ia_u=ia_u,
                icont=icont, mcont=icont * km)


def ec_arc(mc, mzero, mmax, nmax, nref, n):
    """Continuous torque of a brushless motor at speed n (circle through three points)."""
    s = (mc + mzero) / nmax
    x1, y1 = mc + mzero, 0.0
    x2, y2 = mc, nref * s
    x3, y3 = mc - mmax, nmax * s
    # Intersection of the perpendicular bisectors.
    a1, b1 = x2 - x1, y2 - y1
    c1 = (x2 * x2 - x1 * x1 + y2 * y2 - y1 * y1) / 2.0
    a2, b2 = x3 - x2, y3 - y2
    c2 = (x3 * x3 - x2 * x2 + y3 * y3 - y2 * y2) / 2.0
    det = a1 * b2 - a2 * b1
    if abs(det) < 1e-18:
        return None
    cx = (c1 * b2 - c2 * b1) / det
    cy = (a1 * c2 - a2 * c1) / det
    r2 = (x3 - cx) ** 2 + (y3 - cy) ** 2
    arg = r2 - (n * s - cy) ** 2
    if arg < -1e-12 * r2:
        return None
    return cx + math.sqrt(max(arg, 0.0)), cx


def check_motors(motors, report):
    valid = 0
    seen = set()
    for m in motors:
        nr = m.get("ItemNr", "")
        if nr in seen:
            report.fail("unique", f"motor {nr} twice")
        seen.add(nr)
        if len(nr) != 6 or not nr.isdigit():
            report.fail("itemnr", f"motor item number {nr!r} is not 6 digits")
        fam = flags(m)
        hits = [k for k, v in fam.items() if v]
        if len(hits) != 1:
            report.fail("family", f"{nr} {m.get('Name')}: family flags {hits}")
        if len(m.get("Name", "")) > 12:
            report.fail("name", f"{nr}: name {m.get('Name')!r} longer than 12")
        md = get_motor_data(m, 25.0, num(m, "UN"))
        if md and md["valid"]:
            valid += 1
        kind = m.get("MotorKind")
        km, kn, r, un = num(m, "KM"), num(m, "KN"), num(m, "R"), num(m, "UN")
        i0, ia, mh, n0 = num(m, "I0"), num(m, "IA"), num(m, "MH"), num(m, "N0")
        dndm, izul, mzul = num(m, "DNDM"), num(m, "IZUL"), num(m, "MZUL")
        nref, nmax, jr = num(m, "NREF"), num(m, "NMAX"), num(m, "JR")
        rth1, rth2, t_rot = num(m, "RTH1"), num(m, "RTH2"), num(m, "RotortempMax")
        checks = [
            ("KN*KM", kn * km, KNKM, 0.002),
            ("IA=UN/R", ia, un / r * 1000.0, 0.002),
            ("MH=KM*IA", mh, km * ia / 1000.0, 0.002),
            ("N0=KN*UN-DNDM*KM*I0", n0, kn * un - dndm * km * i0 / 1000.0, 0.003),
            ("DNDM=30000/pi*R/KM^2", dndm, KNKM * r / (km * km), 0.003),
            ("DNDM~N0/MH", dndm, n0 / mh, 0.12),
            ("MZUL=KM*IZUL", mzul, km * izul / 1000.0, 0.002),
            ("TAUM=JR*R/KM^2", num(m, "TAUM"), 100.0 * jr * r / (km * km), 0.01),
            ("PMAX=pi/30*N0^2/(4 DNDM)", num(m, "PMAX"), math.pi / 30.0 * n0 * n0 / (4.0 * dndm), 0.003),
            ("ETAMAX=(1-sqrt(I0/IA))^2", num(m, "ETAMAX"), 100.0 * (1.0 - math.sqrt(i0 / ia)) ** 2, 0.005),
        ]
        if md and md["valid"]:
            dt = t_rot - 25.0
            checks.append(("IZUL thermal", izul,
                           1000.0 * math.sqrt(dt / ((rth1 + rth2) * r * (1.0 + 0.0039 * dt))), 0.005))
            checks.append(("nNoLoad(25,UN)=N0", md["n_no_load"], n0 * RPM, 0.003))
        if "Flach" in m.get("Name", ""):
            checks.append(("flat (N0-NREF)/MZUL=DNDM", (n0 - nref) / mzul, dndm, 0.01))
        for label, got, want, tol in checks:
            if not rel_ok(got, want, tol):
                report.fail("physics", f"{nr} {m.get('Name')}: {label}: {got:.6g} vs {want:.6g}")
        if not (0 < mzul < mh):
            report.fail("physics", f"{nr}: MZUL {mzul} not between 0 and MH {mh}")
        if not (0 < nref < nmax):
            report.fail("physics", f"{nr}: NREF {nref} not between 0 and NMAX {nmax}")
        if not (num(m, "L") > 0 and jr > 0 and num(m, "TAUTH1") > 0 and
                num(m, "TAUTH2") > num(m, "TAUTH1") and num(m, "WeightMin") > 0):
            report.fail("physics", f"{nr}: L, JR, time constants or weight not plausible")
        if rth2 > 0 and not rth1 < rth2:
            report.fail("physics", f"{nr}: RTH1 {rth1} not below RTH2 {rth2}")
        brushes = m.get("Brushes", "")
        if kind == "DC":
            want_t = 85.0 if "metal" in brushes else 125.0
            if "Gra" not in brushes and "metal" not in brushes:
                report.fail("brushes", f"{nr}: DC motor without brush material")
            if t_rot != want_t:
                report.fail("thermal", f"{nr}: RotortempMax {t_rot}, expected {want_t}")
            if m.get("HallSensors") != "FALSE":
                report.fail("kind", f"{nr}: DC motor with Hall sensors")
        elif kind == "EC":
            if "Gra" in brushes or "metal" in brushes or "Edel" in brushes:
                report.fail("brushes", f"{nr}: EC motor with brushes {brushes}")
            res = ec_arc(mzul, num(m, "Mzero"), num(m, "Mmax"), nmax, nref, 0.0)
            ok = res is not None and num(m, "Mzero") > 0 and num(m, "Mmax") > 0
            if ok:
                prev = None
                for k in range(0, 101):
                    n = nmax * k / 100.0
                    r_ = ec_arc(mzul, num(m, "Mzero"), num(m, "Mmax"), nmax, nref, n)
                    if r_ is None or (prev is not None and r_[0] > prev + 1e-9):
                        ok = False
                        break
                    prev = r_[0]
                for n, want in ((0.0, mzul + num(m, "Mzero")), (nref, mzul),
                                (nmax, mzul - num(m, "Mmax"))):
                    got = ec_arc(mzul, num(m, "Mzero"), num(m, "Mmax"), nmax, nref, n)
                    if got is None or not rel_ok(got[0], want, 1e-6):
                        ok = False
                if mzul - num(m, "Mmax") <= 0:
                    ok = False
            if not ok:
                report.fail("ec-arc", f"{nr} {m.get('Name')}: EC arc not a proper falling arc")
        else:
            report.fail("kind", f"{nr}: MotorKind {kind!r}")
        if m.get("Bearing") not in ("K", "S"):
            report.fail("bearing", f"{nr}: Bearing {m.get('Bearing')!r}")
        if m.get("AvailStd") not in ("Lager", "Standard", "Sonder"):
            report.fail("avail", f"{nr}: AvailStd {m.get('AvailStd')!r}")
    share = valid / max(len(motors), 1)
    if share < 0.99:
        report.fail("validity", f"only {valid} of {len(motors)} motors pass the validity rule")
    else:
        report.ok(f"{valid} of {len(motors)} motors pass the GetMotorData validity rule")


def check_coverage(motors, gears, sensors, controls, scombi, report):
    def need(label, count):
        if count <= 0:
            report.fail("coverage", f"no catalog member for {label}")
    fam_count = {}
    for m in motors:
        for k, v in flags(m).items():
            if v:
                fam_count[k] = fam_count.get(k, 0) + 1
    for k in ("TX", "Q-line", "TX-line", "ZOK", "EC", "EC-line", "flat", "EC-heavyline"):
        need(f"motor family {k}", fam_count.get(k, 0))
    need("ZOK flat kind (Px)", sum("Px " in m["Name"] for m in motors))
    need("graphite brushes", sum("Gra" in m.get("Brushes", "") for m in motors))
    need("precious-metal brushes", sum("metal" in m.get("Brushes", "") for m in motors))
    need("EC without Hall sensors", sum(m.get("HallSensors") == "FALSE" and m["MotorKind"] == "EC" for m in motors))
    need("Hall sensors", sum(m.get("HallSensors") == "TRUE" for m in motors))
    need("integrated electronics", sum(m.get("IntElectronics") == "TRUE" for m in motors))
    need("ball bearings", sum(m.get("Bearing") == "K" for m in motors))
    need("sleeve bearings", sum(m.get("Bearing") == "S" for m in motors))
    need("one axle end", sum(m.get("AxleEnds") == "1" for m in motors))
    need("two axle ends", sum(m.get("AxleEnds") == "2" for m in motors))
    need("old item numbers", sum(bool(m.get("OldItemNr")) for m in motors))
    for a in ("Lager", "Standard", "Sonder"):
        need(f"motors {a}", sum(m.get("AvailStd") == a for m in motors))
        need(f"gearheads {a}", sum(g.get("AvailStd") == a for g in gears))
    spur = [g for g in gears if "Spur" in g["Name"]]
    planet = [g for g in gears if "Planet" in g["Name"]]
    need("spur gearheads", len(spur))
    need("planetary gearheads", len(planet))
    need("other gearheads", len(gears) - len(spur) - len(planet))
    need("metal gearheads (Metal)", sum(g.get("Version") == "Metal" for g in gears))
    need("metal gearheads (empty Version)", sum(g.get("Version", "") == "" for g in gears))
    need("plastic gearheads", sum(g.get("Version") == "Plastic" for g in gears))
    need("ceramic gearheads", sum(g.get("Version") == "Ceramic" for g in gears))
    for b in ("BV", "BN", "S"):
        need(f"gearhead output bearing {b}", sum(g.get("BearingOutput") == b for g in gears))
    for st in (1, 2, 3, 4):
        need(f"gearheads with {st} stages", sum(int(g["Stages"]) == st for g in gears))
    for g in gears:
        if len(g["Name"]) > 8 or len(g["GearBaseID"]) > 5:
            report.fail("gear", f"{g['ItemNr']}: name or base identifier too long")
        if not (0 < num(g, "MaxContTorque") <= num(g, "MaxIntTorque")):
            report.fail("gear", f"{g['ItemNr']}: torque ratings")
        if not (0 < num(g, "MaxEfficiency") <= 100 and num(g, "Reduction") > 1 and
                num(g, "RecInputSpeed") > 0 and num(g, "MassInertia") > 0):
            report.fail("gear", f"{g['ItemNr']}: efficiency, reduction, speed or inertia")
    # Within a series, efficiency falls and torque grows with the stage count.
    series = {}
    for g in gears:
        series.setdefault(g["GearBaseID"], []).append(g)
    for base, rows in series.items():
        for a in rows:
            for b in rows:
                if int(a["Stages"]) < int(b["Stages"]):
                    if num(a, "MaxEfficiency") < num(b, "MaxEfficiency"):
                        report.fail("gear", f"{base}: efficiency rises with stages")
                    if num(a, "MaxContTorque") > num(b, "MaxContTorque"):
                        report.fail("gear", f"{base}: torque falls with stages")
    enc = [s for s in sensors if s.get("SensorType") == "encoder"]
    need("encoders", len(enc))
    need("DC tachos", sum(s.get("SensorType") == "tachodc" for s in sensors))
    need("resolvers", sum(s.get("SensorType") == "resolver" for s in sensors))
    need("encoders 1-99 pulses", sum(0 < int(s["ImpulsRot"]) < 100 for s in enc))
    need("encoders 100-499 pulses", sum(100 <= int(s["ImpulsRot"]) < 500 for s in enc))
    need("encoders 500+ pulses", sum(int(s["ImpulsRot"]) >= 500 for s in enc))
    need("encoders with line driver", sum(s["LineDrivers"] == "1" for s in enc))
    need("encoders without line driver", sum(s["LineDrivers"] == "0" for s in enc))
    need("encoders with 3 channels", sum(int(s["Channels"]) > 2 for s in enc))
    need("encoders with 2 channels", sum(int(s["Channels"]) == 2 for s in enc))
    need("encoders with line driver and 3 channels",
         sum(s["LineDrivers"] == "1" and int(s["Channels"]) > 2 for s in enc))
    for s in enc:
        if not (16 <= int(s["ImpulsRot"]) <= 2048 and num(s, "MaxFreq") > 0):
            report.fail("sensor", f"{s['ItemNr']}: pulses or frequency")
    for key in ("RegPos", "RegSpeed", "RegTorque", "TypeDC", "TypeEC", "SensorLess",
                "SensorHall", "SensorDCTacho", "SensorEncoder"):
        need(f"controllers with {key}", sum(c.get(key) == "TRUE" for c in controls))
    need("1-quadrant controllers", sum(c.get("Quadrants") == "1" for c in controls))
    need("4-quadrant controllers", sum(c.get("Quadrants") == "4" for c in controls))
    need("controller names with -Q", sum("-Q" in c["Name"] for c in controls))
    need("controllers with only position control",
         sum(c["RegPos"] == "TRUE" and c["RegSpeed"] == "FALSE" and c["RegTorque"] == "FALSE" for c in controls))
    for c in controls:
        if not (num(c, "VCCMax") > 0 and num(c, "VCCMin") > 0 and num(c, "VCCDropRatio") <= 1
                and num(c, "VCCMin") < num(c, "VCCMax") and num(c, "ICont") <= num(c, "IMax")):
            report.fail("control", f"{c['ItemNr']}: fails the controller read rule")
        for key in ("SensorEncoderNoLD", "SensorEncoderYesLD", "SensorEncoder2CH", "SensorEncoder3CH"):
            if c.get(key) not in ("yes", "no"):
                report.fail("control", f"{c['ItemNr']}: {key} = {c.get(key)!r}")
        shown = (c["AddData"] + " " + c["Name"]) if "-Q" in c["Name"] else c["Name"]
        if len(shown) > 15 or len(c["ItemNr"]) > 8:
            report.fail("control", f"{c['ItemNr']}: detail name {shown!r} longer than 15")
    need("brakes", sum(bool(r.get("BrakeItemNr")) for r in scombi))
    need("sensor combinations without brake", sum(not r.get("BrakeItemNr") for r in scombi))


def check_combis(motors, gears, sensors, controls, gcombi, scombi, ccombi, report):
    mot = {m["ItemNr"]: m for m in motors}
    gear = {g["ItemNr"]: g for g in gears}
    sens = {s["ItemNr"]: s for s in sensors}
    ctrl = {c["ItemNr"]: c for c in controls}
    for r in gcombi:
        m, g = mot.get(r["MotorItemNr"]), gear.get(r["GearItemNr"])
        if m is None or g is None:
            report.fail("reference", f"motor-gear {r['MotorItemNr']}/{r['GearItemNr']} names a missing item")
            continue
        if r["MotorBaseName"] != m["Name"] or r["GearBaseName"] != g["Name"]:
            report.fail("combi", f"{r['MotorItemNr']}/{r['GearItemNr']}: base names differ")
        i, eta = num(g, "Reduction"), num(g, "MaxEfficiency") / 100.0
        if not rel_ok(num(r, "dNdMcombi"), num(m, "DNDM") / (eta * i * i), 0.002):
            report.fail("combi", f"{r['MotorItemNr']}/{r['GearItemNr']}: dNdMcombi")
        if not rel_ok(num(r, "kNcombi"), num(m, "KN") / i, 0.002):
            report.fail("combi", f"{r['MotorItemNr']}/{r['GearItemNr']}: kNcombi")
        if m.get("IntElectronics") == "TRUE":
            report.fail("combi", f"{r['MotorItemNr']}: motor with integrated electronics has a gearhead")
    pairs = set()
    for r in gcombi:
        key = (r["MotorItemNr"], r["GearItemNr"])
        if key in pairs:
            report.fail("combi", f"motor-gear pair {key} twice")
        pairs.add(key)
    brake_items = set()
    for r in scombi:
        m, s = mot.get(r["MotorItemNr"]), sens.get(r.get("TachoItemNr", ""))
        if m is None or s is None:
            report.fail("reference", f"motor-sensor {r['MotorItemNr']}/{r.get('TachoItemNr')} names a missing item")
            continue
        if s["SensorType"] == "tachodc" and m["MotorKind"] != "DC":
            report.fail("combi", f"{r['MotorItemNr']}: DC tacho on a brushless motor")
        if s["SensorType"] == "resolver" and m["MotorKind"] != "EC":
            report.fail("combi", f"{r['MotorItemNr']}: resolver on a brushed motor")
        if m.get("AxleEnds") != "2":
            report.fail("combi", f"{r['MotorItemNr']}: sensor on a motor with one axle end")
        if r.get("BrakeItemNr"):
            brake_items.add(r["BrakeItemNr"])
    for b in brake_items:
        if b in mot or b in gear or b in sens or b in ctrl or len(b) != 6:
            report.fail("reference", f"brake item number {b} collides or is malformed")
    # Rows of one motor must be adjacent in descending order, which the index gives;
    # the file keeps them together as well.
    last, done = None, set()
    for r in scombi:
        if r["MotorItemNr"] != last:
            if r["MotorItemNr"] in done:
                report.fail("combi", f"sensor rows of {r['MotorItemNr']} not adjacent")
            done.add(r["MotorItemNr"])
            last = r["MotorItemNr"]
    for r in ccombi:
        m, c = mot.get(r["MotorItemNr"]), ctrl.get(r["ControlsItemNr"])
        if m is None or c is None:
            report.fail("reference", f"motor-controller {r['MotorItemNr']}/{r['ControlsItemNr']} names a missing item")
            continue
        kind_ok = c["TypeDC"] == "TRUE" if m["MotorKind"] == "DC" else c["TypeEC"] == "TRUE"
        if not kind_ok:
            report.fail("combi", f"{r['MotorItemNr']}/{r['ControlsItemNr']}: controller does not drive the motor kind")
        if m["MotorKind"] == "EC":
            hall = m.get("HallSensors") == "TRUE"
            if (hall and c["SensorHall"] != "TRUE") or (not hall and c["SensorLess"] != "TRUE"):
                report.fail("combi", f"{r['MotorItemNr']}/{r['ControlsItemNr']}: commutation does not match")
        if num(m, "UN") > num(c, "VCCMax"):
            report.fail("combi", f"{r['MotorItemNr']}/{r['ControlsItemNr']}: nominal voltage above VCCMax")
    with_gear = {r["MotorItemNr"] for r in gcombi}
    with_ctrl = {r["MotorItemNr"] for r in ccombi}
    plain = [m for m in motors if m.get("IntElectronics") != "TRUE"]
    report.ok(f"{sum(m['ItemNr'] in with_gear for m in plain)} of {len(plain)} motors without "
              f"integrated electronics have gearheads, {sum(m['ItemNr'] in with_ctrl for m in plain)} have controllers")
    if sum(m["ItemNr"] in with_gear for m in plain) < 0.9 * len(plain):
        report.fail("combi", "fewer than 90 % of the motors combine with a gearhead")


def main(argv=None):
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("folder", nargs="?",
                        default=os.path.normpath(os.path.join(here, "..", "..", "data", "db")))
    parser.add_argument("--show", type=int, default=10, help="findings shown per check")
    args = parser.parse_args(argv)
    report = Report(args.show)
    tables = {}
    for name in FILES:
        path = os.path.join(args.folder, name)
        if not os.path.exists(path):
            report.fail("files", f"{name} missing")
            continue
        _, rows = load(args.folder, name, report)
        tables[name] = rows
        report.ok(f"{name}: {len(rows)} rows, {os.path.getsize(path)} bytes")
    if report.failures:
        print(f"{report.failures} failure(s)")
        return 1
    motors, gears = tables["Motor.xml"], tables["Gear.xml"]
    sensors, controls = tables["Tacho.xml"], tables["Controls.xml"]
    gcombi, scombi = tables["MotGearCombi.xml"], tables["motsensorbrakecombi.xml"]
    ccombi = tables["motcontrolcombi.xml"]
    for name, rows, key in (("Gear.xml", gears, "ItemNr"), ("Tacho.xml", sensors, "ItemNr"),
                            ("Controls.xml", controls, "ItemNr")):
        keys = [r[key] for r in rows]
        if len(set(keys)) != len(keys):
            report.fail("unique", f"{name}: duplicate item numbers")
    check_motors(motors, report)
    check_coverage(motors, gears, sensors, controls, scombi, report)
    check_combis(motors, gears, sensors, controls, gcombi, scombi, ccombi, report)
    if report.failures:
        print(f"{report.failures} failure(s)")
        return 1
    print("catalog check passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
