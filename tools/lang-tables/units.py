"""The unit table ("Unit.xml"): one family per entry, SI unit first with factor 1.

A field takes the run of consecutive rows that starts at the first row of its SI key,
so the order inside a family is the order of the unit choice lists. The torque family
must start with N·m followed by mN·m, and the force family with N followed by mN: the
diagram's torque axis picks the first or the second unit of its title's family.

Each unit: (key, short caption (at most 8 bytes), long caption (at most 16 bytes),
factor to SI). Factors are exact expressions; the generator writes them with "." and
no exponent.
"""
from __future__ import annotations

import math

PI = math.pi
RPM = PI / 30.0  # one revolution per minute in rad/s

FAMILIES: list[tuple[str, list[tuple[str, str, str, float]]]] = [
    ("angular speed", [
        ("rad/s", "rad/s", "rad/s", 1),
        ("rpm", "rpm", "rev/min", RPM),
        ("rps", "1/s", "rev/s", 2 * PI),
    ]),
    ("angle", [
        ("rad", "rad", "radian", 1),
        ("deg", "°", "degree", PI / 180.0),
        ("rev", "rev", "revolution", 2 * PI),
    ]),
    ("linear speed", [
        ("m/s", "m/s", "m/s", 1),
        ("mm/s", "mm/s", "mm/s", 0.001),
        ("m/min", "m/min", "m/min", 1 / 60.0),
    ]),
    ("length", [
        ("m", "m", "metre", 1),
        ("mm", "mm", "millimetre", 0.001),
        ("cm", "cm", "centimetre", 0.01),
        ("um", "µm", "micrometre", 0.000001),
    ]),
    ("time", [
        ("s", "s", "second", 1),
        ("ms", "ms", "millisecond", 0.001),
        ("min", "min", "minute", 60),
        ("h", "h", "hour", 3600),
    ]),
    ("moment of inertia", [
        ("kgm2", "kg·m²", "kg·m²", 1),
        ("gcm2", "g·cm²", "g·cm²", 0.0000001),
        ("kgcm2", "kg·cm²", "kg·cm²", 0.0001),
    ]),
    ("mass", [
        ("kg", "kg", "kilogram", 1),
        ("g", "g", "gram", 0.001),
    ]),
    ("torque", [
        ("Nm", "N·m", "newton metre", 1),
        ("mNm", "mN·m", "millinewton m", 0.001),
        ("Ncm", "N·cm", "newton cm", 0.01),
    ]),
    ("force", [
        ("N", "N", "newton", 1),
        ("mN", "mN", "millinewton", 0.001),
        ("kN", "kN", "kilonewton", 1000),
    ]),
    ("voltage", [
        ("V", "V", "volt", 1),
        ("mV", "mV", "millivolt", 0.001),
    ]),
    ("current", [
        ("A", "A", "ampere", 1),
        ("mA", "mA", "milliampere", 0.001),
    ]),
    ("fraction", [
        ("frac", "–", "fraction, 1=100%", 1),
        ("pct", "%", "percent", 0.01),
    ]),
    ("temperature", [
        ("degC", "°C", "degree Celsius", 1),
    ]),
    ("density", [
        ("kg/m3", "kg/m³", "kg/m³", 1),
        ("g/cm3", "g/cm³", "g/cm³", 1000),
    ]),
    ("power", [
        ("W", "W", "watt", 1),
        ("mW", "mW", "milliwatt", 0.001),
        ("kW", "kW", "kilowatt", 1000),
    ]),
    ("resistance", [
        ("Ohm", "Ω", "ohm", 1),
        ("mOhm", "mΩ", "milliohm", 0.001),
    ]),
    ("inductance", [
        ("H", "H", "henry", 1),
        ("mH", "mH", "millihenry", 0.001),
    ]),
    ("speed constant", [
        ("rad/sV", "rad/s/V", "rad/s per volt", 1),
        ("rpm/V", "rpm/V", "rpm per volt", RPM),
    ]),
    ("torque constant", [
        ("Nm/A", "N·m/A", "N·m per ampere", 1),
        ("mNm/A", "mN·m/A", "mN·m per ampere", 0.001),
    ]),
    ("speed/torque gradient", [
        ("rad/sNm", "rad/s/Nm", "rad/s per N·m", 1),
        ("rpm/mNm", "rpm/mNm", "rpm per mN·m", RPM * 1000),
    ]),
    ("thermal resistance", [
        ("K/W", "K/W", "kelvin per watt", 1),
    ]),
    ("frequency", [
        ("Hz", "Hz", "hertz", 1),
        ("kHz", "kHz", "kilohertz", 1000),
    ]),
    ("ratio", [
        ("ratio", ":1", "ratio x:1", 1),
    ]),
]


# Short captions that are written differently in a language, in the order
# DT | ENG | FRA | ESP | ITA; the English one is the unit's own short caption. The
# generator writes each as the language-table row "unit.<key>", and the program shows
# a unit with such a row in the current language (every other unit as above). The help
# pages write these units the same way.
# German keeps to plain characters ("1/min", not "min⁻¹"): the program's font has no
# superscript minus. The speed/torque gradient stays "rpm/mNm" in every language: the
# local forms ("1/min/mNm", "tr/min/mNm", "giri/min/mNm") are wider than the unit
# column of the data sheet's motor data.
LOCAL_CAPTIONS: dict[str, tuple[str, str, str, str, str]] = {
    "rpm": ("1/min", "rpm", "tr/min", "rpm", "giri/min"),
    "rev": ("U", "rev", "tr", "vuelta", "giri"),
    "rpm/V": ("1/min/V", "rpm/V", "tr/min/V", "rpm/V", "giri/min/V"),
}
LOCAL_CAPTION_PREFIX = "unit."


def _index() -> dict[str, str]:
    out: dict[str, str] = {}
    for _name, members in FAMILIES:
        si = members[0][0]
        for key, *_rest in members:
            if key in out:
                raise ValueError(f"unit key {key!r} defined twice")
            out[key] = si
    return out


SI_OF = _index()


def si_of(unit: str) -> str:
    """SI key of the family a unit belongs to (raises for an unknown unit)."""
    try:
        return SI_OF[unit]
    except KeyError:
        raise KeyError(f"unknown unit key {unit!r}") from None
