"""Row helpers for the language tables.

Every attribute row is written as one call:

    N(key, "DT | ENG | FRA | ESP | ITA", unit, sig, init)   a number with a unit
    P(key, "DT | ENG | FRA | ESP | ITA", sig, init)         a plain number (no unit)
    B(key, "DT | ENG | FRA | ESP | ITA", init)              a yes/no choice (init: True/False)
    T(key, "DT | ENG | FRA | ESP | ITA")                    a text: caption, title, hint, name
    T(key, DT="...", ENG="...", FRA="...", ESP="...", ITA="...")   the same for long texts

The five captions are separated by " | " (a caption never holds that sequence).
The SI unit ("ID_SI") of a number is taken from the unit table (units.py) through its
initial unit, so a row only names the unit it is first shown in; INITVAL is given in
that unit.
"""
from __future__ import annotations

from dataclasses import dataclass

import units

LANGS = ("DT", "ENG", "FRA", "ESP", "ITA")


@dataclass(frozen=True)
class Row:
    key: str
    captions: tuple[str, ...]
    si: str = ""        # "ID_SI"
    unit: str = ""      # "INITUNIT"
    sig: str = ""       # "SIG"
    init: str = ""      # "INITVAL"
    kind: str = "text"  # number / plain / bool / text / array (used by the checks only)
    origin: str = ""    # module that defined the row (for error messages)


def _captions(spec, kw) -> tuple[str, ...]:
    if spec is not None and kw:
        raise ValueError("give the captions either as one string or as keywords")
    if spec is None:
        missing = [lang for lang in LANGS if lang not in kw]
        extra = [k for k in kw if k not in LANGS]
        if missing or extra:
            raise ValueError(f"caption keywords: missing {missing}, unknown {extra}")
        return tuple(kw[lang] for lang in LANGS)
    if isinstance(spec, (tuple, list)):
        parts = list(spec)
    else:
        parts = [p.strip() for p in spec.split(" | ")]
    if len(parts) != len(LANGS):
        raise ValueError(f"expected {len(LANGS)} captions, got {len(parts)}: {spec!r}")
    return tuple(parts)


def number_text(value) -> str:
    """A default or factor as text with "." and without exponent."""
    if isinstance(value, str):
        return value
    if isinstance(value, bool):
        raise TypeError("use B() for yes/no defaults")
    if isinstance(value, int):
        return str(value)
    if float(value).is_integer():
        return str(int(value))
    text = repr(float(value))
    if "e" in text or "E" in text:
        text = format(float(value), ".17f").rstrip("0").rstrip(".")
    return text


def N(key: str, captions=None, unit: str = "", sig="", init="", **kw) -> Row:
    si = units.si_of(unit)
    return Row(key, _captions(captions, kw), si, unit, number_text(sig) if sig != "" else "",
               number_text(init) if init != "" else "", "number")


def A(key: str, captions=None, unit: str = "", **kw) -> Row:
    """A per-phase array; it has a unit family but no default."""
    si = units.si_of(unit) if unit else ""
    return Row(key, _captions(captions, kw), si, unit, "", "", "array")


def P(key: str, captions=None, sig="", init="", **kw) -> Row:
    return Row(key, _captions(captions, kw), "", "", number_text(sig) if sig != "" else "",
               number_text(init) if init != "" else "", "plain")


def B(key: str, captions=None, init: bool = False, **kw) -> Row:
    return Row(key, _captions(captions, kw), "", "", "", "TRUE" if init else "FALSE", "bool")


def T(key: str, captions=None, **kw) -> Row:
    return Row(key, _captions(captions, kw), "", "", "", "", "text")


def TU(key: str, captions=None, unit: str = "", **kw) -> Row:
    """A text field that carries a unit family (axis titles: caption + unit caption)."""
    return Row(key, _captions(captions, kw), units.si_of(unit), unit, "", "", "text")
