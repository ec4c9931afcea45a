#!/usr/bin/env python3
"""Writes the language table "AppValues.xml" and the unit table "Unit.xml".

    python3 tools/lang-tables/make_tables.py            check, then write data/db/*.xml
    python3 tools/lang-tables/make_tables.py --check    check only; fail when the files differ
    python3 tools/lang-tables/make_tables.py --out DIR  write into DIR instead

The rows live in tables/*.py (one module per subsystem, each with a list ROWS) and the
units in units.py. The output is deterministic: the same sources give byte-identical
files (rows sorted by key, fixed column order, "\\n" line ends, UTF-8).

Every check that fails is listed and the script exits with status 1 without writing.
Standard library only.
"""
from __future__ import annotations

import argparse
import importlib.util
import re
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import help_check  # noqa: E402
import required_keys  # noqa: E402
import units  # noqa: E402
from rowdef import LANGS, Row, number_text  # noqa: E402

REPO = HERE.parent.parent
DEFAULT_OUT = REPO / "data" / "db"

ATTR_COLUMNS = [("ID_ATTR", 40)] + [(f"CAPTION_{lang}", 600) for lang in LANGS] + [
    ("ID_SI", 16), ("INITUNIT", 16), ("SIG", 4), ("INITVAL", 24)]
UNIT_COLUMNS = [("ID_UNIT", 16), ("ID_SI", 16), ("CAPTION8", 8), ("CAPTION16", 16), ("FACTOR", 32)]

# The density list starts at this key and walks downwards while keys begin with "rho".
DENSITY_START = "rhoZrO"
DEFAULT_MATERIAL = "rhoSteel"

# Captions that may be empty: the blank separator line of the data sheet's drive block.
EMPTY_CAPTION_KEYS = {"dummy"}

# Keys whose captions may carry an accelerator "&": the buttons, and the labels whose
# design captions have one (supply dialog, electrical reading dialog, load dialog buttons).
ACCELERATOR_KEYS = {
    "cmdOK", "cmdCancel", "cmdHelp", "cmdDetail", "cmdNormal", "cmdYes", "cmdNo",
    "cmdCyclic", "cmdCont",
    "Vpsmax", "Ipscont", "Ipsmax", "tpsmax", "Vpsmin",
    "Vccmax", "Icccont", "Iccmax", "tccmax",
    "cmdPrint",  # the data sheet's print button
}

# Captions that stand in one window together: their access keys must differ (letters
# compared without case). The detail button's two captions are shown in turn.
_BUTTONS = ["cmdOK", "cmdCancel", "cmdHelp", "cmdDetail"]
ACCELERATOR_GROUPS = {
    "supply dialog": ["Vpsmax", "Ipscont", "Ipsmax", "tpsmax", "Vpsmin"] + _BUTTONS,
    "electrical reading dialog": ["Vccmax", "Icccont", "Iccmax", "tccmax"] + _BUTTONS,
    "load dialog": ["cmdCyclic", "cmdCont"] + _BUTTONS,
    "question": ["cmdYes", "cmdNo", "cmdCancel"],
}

# Messages whose text shows a detail: exactly one "$" in every language.
DETAIL_MESSAGES = {"msg2", "msg7", "msg8", "msg9", "msg10", "msg11", "msg12", "msg13",
                   "msg14", "msg15", "msg16", "msg18", "msg20",
                   "msg21", "msg22"}

# Texts written into result-table columns of limited width (in bytes of UTF-8, which is
# never less than the number of characters).
RESULT_TEXT_WIDTHS = {
    "idLager": 10, "idSonder": 10, "idStd": 10,           # motor result "Available"
    "cbxGB": 20, "cbxEB": 20, "idNoBrushes": 20,           # motor result "Brushes"
    "idTRUE": 5, "idFALSE": 5,                             # motor result "HallSensors"
}
CONTROL_TYPE_WIDTH = 35  # system detail "ControlType": position / speed / torque

NUMBER_RE = re.compile(r"^-?[0-9]+(\.[0-9]+)?$")

# A unit caption in a language stands in the same unit selectors as the unit table's
# short caption; the selectors are sized for about this many characters.
LOCAL_UNIT_CHARS = 10

# Typography: French sets a no-break space before ":", ";", "?", "!" and inside « »;
# English, French, Spanish and Italian put "…" right after the word.
FRENCH_BREAKABLE = re.compile(r" [:;?!»]|« ")
SPACED_ELLIPSIS_LANGS = ("ENG", "FRA", "ESP", "ITA")


# ----------------------------------------------------------------------------- loading

def load_modules():
    modules = []
    for path in sorted((HERE / "tables").glob("*.py")):
        if path.name.startswith("_"):
            continue
        spec = importlib.util.spec_from_file_location(f"tables.{path.stem}", path)
        module = importlib.util.module_from_spec(spec)
        spec.loader.exec_module(module)
        modules.append((path.stem, module))
    return modules


def bound_rows(base: dict[str, Row], tolerances, words, errors) -> list[Row]:
    """The data sheet's X_min / X_max rows, derived from the motor rows X."""
    rows = []
    for key, tol in tolerances:
        row = base.get(key)
        if row is None:
            errors.append(f"tolerance for {key!r}: no such row")
            continue
        for suffix, word in words.items():
            if tol is None:
                captions = ("NIL",) * len(LANGS)
                init = ""
            else:
                captions = tuple(f"{c} ({w})" for c, w in zip(row.captions, word))
                init = number_text(tol)
            rows.append(Row(key + suffix, captions, "", "", row.sig, init, "plain",
                            "datasheet (derived)"))
    return rows


def collect(errors) -> list[Row]:
    rows: list[Row] = []
    tolerances = None
    words = None
    for name, module in load_modules():
        for row in getattr(module, "ROWS", []):
            rows.append(Row(row.key, row.captions, row.si, row.unit, row.sig, row.init,
                            row.kind, name))
        if hasattr(module, "TOLERANCES"):
            tolerances = module.TOLERANCES
            words = module.BOUND_WORDS
    for key, captions in units.LOCAL_CAPTIONS.items():
        rows.append(Row(units.LOCAL_CAPTION_PREFIX + key, tuple(captions), "", "", "", "", "text",
                        "units"))
    by_key = {}
    for row in rows:
        by_key.setdefault(row.key, row)
    if tolerances is not None:
        rows += bound_rows(by_key, tolerances, words, errors)
    return rows


# ----------------------------------------------------------------------------- checks

def check_units(errors):
    seen_si = set()
    for name, members in units.FAMILIES:
        si = members[0][0]
        if members[0][3] != 1:
            errors.append(f"unit family {name}: the SI unit {si!r} must come first with factor 1")
        if si in seen_si:
            errors.append(f"unit family {name}: SI key {si!r} used by two families")
        seen_si.add(si)
        for key, short, long_, factor in members:
            if not key or any(ch.isspace() for ch in key):
                errors.append(f"unit key {key!r}: empty or holds blanks")
            if not short or len(short.encode()) > 8:
                errors.append(f"unit {key!r}: short caption {short!r} empty or over 8 bytes")
            if not long_ or len(long_.encode()) > 16:
                errors.append(f"unit {key!r}: long caption {long_!r} empty or over 16 bytes")
            if not factor > 0:
                errors.append(f"unit {key!r}: factor must be positive")
            text = number_text(float(factor))
            if not NUMBER_RE.match(text):
                errors.append(f"unit {key!r}: factor text {text!r} is not a plain decimal")
    short_of = {m[0]: m[1] for _name, members in units.FAMILIES for m in members}
    for key, captions in units.LOCAL_CAPTIONS.items():
        if key not in short_of:
            errors.append(f"local unit captions for {key!r}: no such unit")
            continue
        if len(captions) != len(LANGS):
            errors.append(f"local unit captions for {key!r}: {len(captions)} captions")
            continue
        if captions[LANGS.index("ENG")] != short_of[key]:
            errors.append(f"local unit captions for {key!r}: the English one must be the unit's"
                          f" short caption {short_of[key]!r}")
        for lang, caption in zip(LANGS, captions):
            if not caption or caption != caption.strip() or len(caption) > LOCAL_UNIT_CHARS:
                errors.append(f"unit {key!r}: {lang} caption {caption!r} empty, padded or longer"
                              f" than {LOCAL_UNIT_CHARS} characters")
    family = {name: [m[0] for m in members] for name, members in units.FAMILIES}
    if family.get("torque", [])[:2] != ["Nm", "mNm"]:
        errors.append("torque family must start with N·m, then mN·m (the diagram relies on it)")
    if family.get("force", [])[:2] != ["N", "mN"]:
        errors.append("force family must start with N, then mN (the diagram relies on it)")


def check_rows(rows: list[Row], errors):
    keys = {}
    for row in rows:
        where = f"{row.key!r} ({row.origin})"
        if row.key in keys:
            errors.append(f"duplicate key {where}, first in {keys[row.key].origin}")
            continue
        keys[row.key] = row
        if not row.key or any(ch.isspace() for ch in row.key) or len(row.key) > 40:
            errors.append(f"key {where}: empty, holds blanks or longer than 40")
        if len(row.captions) != len(LANGS):
            errors.append(f"{where}: {len(row.captions)} captions")
            continue

        # captions
        nil = all(c == "NIL" for c in row.captions)
        if any(c == "NIL" for c in row.captions) and not nil:
            errors.append(f"{where}: 'NIL' must be the caption in every language or in none")
        if nil and not (row.key == "NIL" or row.key.endswith(("_min", "_max"))):
            errors.append(f"{where}: only the placeholder and min/max rows may be captioned 'NIL'")
        for lang, caption in zip(LANGS, row.captions):
            if caption == "" and row.key not in EMPTY_CAPTION_KEYS:
                errors.append(f"{where}: empty {lang} caption")
            if caption != caption.strip():
                errors.append(f"{where}: {lang} caption has leading or trailing blanks")
            if any(ch in caption for ch in "\n\r\t") or "  " in caption:
                errors.append(f"{where}: {lang} caption holds a line break, tab or double blank")
            if " | " in caption:
                errors.append(f"{where}: {lang} caption holds ' | '")
            amps = caption.count("&")
            if amps:
                if row.key not in ACCELERATOR_KEYS:
                    errors.append(f"{where}: {lang} caption has '&' but is no accelerator caption")
                elif amps > 1 or not re.search(r"&\w", caption):
                    errors.append(f"{where}: {lang} caption needs exactly one '&' before a letter")
            if "$" in caption and not row.key.startswith(("msg", "updateMsg")):
                errors.append(f"{where}: {lang} caption holds '$' but is no message")
            if len(caption.encode()) > 600:
                errors.append(f"{where}: {lang} caption longer than the column")
            if lang == "FRA" and FRENCH_BREAKABLE.search(caption):
                errors.append(f"{where}: FRA caption needs a no-break space (U+00A0) before"
                              " ':', ';', '?', '!' and inside « »")
            if lang in SPACED_ELLIPSIS_LANGS and " …" in caption:
                errors.append(f"{where}: {lang} caption has a blank before '…'")

        # units, digits, defaults
        if row.unit or row.si:
            if row.unit not in units.SI_OF:
                errors.append(f"{where}: INITUNIT {row.unit!r} is not in the unit table")
            elif units.SI_OF[row.unit] != row.si:
                errors.append(f"{where}: INITUNIT {row.unit!r} is not of the family {row.si!r}")
            if row.si not in units.SI_OF or units.SI_OF[row.si] != row.si:
                errors.append(f"{where}: ID_SI {row.si!r} is not an SI row of the unit table")
        if row.sig != "" and not (row.sig.isdigit() and 0 <= int(row.sig) <= 15):
            errors.append(f"{where}: SIG {row.sig!r} is not a digit count 0..15")
        if row.kind == "bool":
            if row.init not in ("TRUE", "FALSE"):
                errors.append(f"{where}: a yes/no default must be TRUE or FALSE")
        elif row.kind in ("number", "plain"):
            if row.init and not NUMBER_RE.match(row.init):
                errors.append(f"{where}: default {row.init!r} is not a plain number with '.'")
        elif row.init:
            errors.append(f"{where}: a {row.kind} row takes no default")
    return keys


def check_accelerator_groups(keys, errors):
    for window, members in ACCELERATOR_GROUPS.items():
        for i, lang in enumerate(LANGS):
            seen = {}
            for key in members:
                row = keys.get(key)
                hit = re.search(r"&(\w)", row.captions[i]) if row else None
                if not hit:
                    continue
                letter = hit.group(1).casefold()
                if letter in seen:
                    errors.append(f"{window}: {lang} access key '{letter}' of {key!r} repeats"
                                  f" that of {seen[letter]!r}")
                seen.setdefault(letter, key)


def check_required(keys, errors):
    for key in required_keys.ALL:
        if key not in keys:
            errors.append(f"missing key {key!r} (named by the program's components)")


def check_messages(keys, errors):
    for key, row in keys.items():
        if not (key.startswith("msg") or key.startswith("updateMsg")):
            continue
        want = 1 if key in DETAIL_MESSAGES else 0
        for lang, caption in zip(LANGS, row.captions):
            if caption.count("$") != want:
                errors.append(f"{key!r}: {lang} text must hold {want} '$'")


def density_walk(keys, fold: bool) -> list[str]:
    order = sorted(keys, key=(lambda k: (k.casefold(), k)) if fold else None, reverse=True)
    if DENSITY_START not in order:
        return []
    walked = []
    for key in order[order.index(DENSITY_START):]:
        if not key.startswith("rho"):
            break
        walked.append(key)
    return walked


def check_densities(keys, errors):
    if DENSITY_START not in keys:
        errors.append(f"the density list needs the key {DENSITY_START!r}")
        return
    all_rho = {k for k in keys if k.startswith("rho")}
    for fold in (False, True):
        walked = density_walk(keys, fold)
        how = "case-insensitive" if fold else "byte"
        missed = sorted(all_rho - set(walked))
        if missed:
            errors.append(f"density walk ({how} order) from {DENSITY_START!r} misses {missed}:"
                          " every material key must sort at or below it")
        if DEFAULT_MATERIAL not in walked:
            errors.append(f"density walk ({how} order) does not reach {DEFAULT_MATERIAL!r}")
    for key in sorted(all_rho):
        row = keys[key]
        if row.si != "kg/m3" or row.unit != "kg/m3":
            errors.append(f"{key!r}: a material row is given in kg/m3")
        if not row.init or not NUMBER_RE.match(row.init) or float(row.init) <= 0:
            errors.append(f"{key!r}: a material needs its density as a positive default")
    captions_by_lang = [sorted(keys[k].captions[i] for k in all_rho) for i in range(len(LANGS))]
    for lang, caps in zip(LANGS, captions_by_lang):
        dupes = sorted({c for c in caps if caps.count(c) > 1})
        if dupes:
            errors.append(f"materials: {lang} captions {dupes} appear twice")


def check_result_texts(keys, errors):
    for key, width in RESULT_TEXT_WIDTHS.items():
        row = keys.get(key)
        if row is None:
            continue
        for lang, caption in zip(LANGS, row.captions):
            text = caption.replace("&", "")
            if len(text.encode()) > width:
                errors.append(f"{key!r}: {lang} text {text!r} is wider than its result column ({width})")
    if all(k in keys for k in ("idPos", "idSpeed", "idTorque")):
        for i, lang in enumerate(LANGS):
            text = " / ".join(keys[k].captions[i] for k in ("idPos", "idSpeed", "idTorque"))
            if len(text.encode()) > CONTROL_TYPE_WIDTH:
                errors.append(f"controller type text {text!r} ({lang}) is wider than"
                              f" {CONTROL_TYPE_WIDTH}")


# ----------------------------------------------------------------------------- writing

def xml_escape(text: str) -> str:
    return (text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
            .replace('"', "&quot;").replace("\n", "&#10;").replace("\r", "&#13;")
            .replace("\t", "&#9;"))


def data_packet(columns, rows) -> str:
    out = ['<?xml version="1.0" encoding="UTF-8" standalone="yes"?>',
           '<DATAPACKET Version="2.0">',
           "<METADATA><FIELDS>"]
    for name, width in columns:
        out.append(f'<FIELD attrname="{name}" fieldtype="string" WIDTH="{width}"/>')
    out.append("</FIELDS><PARAMS/></METADATA>")
    out.append("<ROWDATA>")
    for values in rows:
        attrs = " ".join(f'{name}="{xml_escape(value)}"'
                         for (name, _w), value in zip(columns, values))
        out.append(f"<ROW {attrs}/>")
    out.append("</ROWDATA>")
    out.append("</DATAPACKET>")
    return "\n".join(out) + "\n"


def app_values_xml(keys) -> str:
    rows = []
    for key in sorted(keys, key=lambda k: k.encode()):
        row = keys[key]
        rows.append([row.key, *row.captions, row.si, row.unit, row.sig, row.init])
    return data_packet(ATTR_COLUMNS, rows)


def unit_xml() -> str:
    rows = []
    for _name, members in units.FAMILIES:
        si = members[0][0]
        for key, short, long_, factor in members:
            rows.append([key, si, short, long_, number_text(float(factor))])
    return data_packet(UNIT_COLUMNS, rows)


def main(argv=None) -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=Path, default=DEFAULT_OUT, help="output folder")
    parser.add_argument("--check", action="store_true",
                        help="only check; fail when the files in the output folder differ")
    args = parser.parse_args(argv)

    errors: list[str] = []
    check_units(errors)
    rows = collect(errors)
    keys = check_rows(rows, errors)
    check_required(keys, errors)
    check_messages(keys, errors)
    check_densities(keys, errors)
    check_result_texts(keys, errors)
    check_accelerator_groups(keys, errors)
    help_check.check(keys, LANGS, errors)
    if errors:
        print(f"make_tables: {len(errors)} problem(s):", file=sys.stderr)
        for line in errors:
            print("  " + line, file=sys.stderr)
        return 1

    outputs = {"AppValues.xml": app_values_xml(keys), "Unit.xml": unit_xml()}
    if args.check:
        stale = [name for name, text in outputs.items()
                 if not (args.out / name).is_file()
                 or (args.out / name).read_bytes() != text.encode("utf-8")]
        if stale:
            print(f"make_tables: out of date in {args.out}: {', '.join(stale)}"
                  " (run make_tables.py)", file=sys.stderr)
            return 1
        print(f"make_tables: {len(keys)} attributes and {len(units.SI_OF)} units check out;"
              " files are current")
        return 0

    args.out.mkdir(parents=True, exist_ok=True)
    for name, text in outputs.items():
        (args.out / name).write_bytes(text.encode("utf-8"))
    print(f"make_tables: wrote {len(keys)} attributes and {len(units.SI_OF)} units to {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
