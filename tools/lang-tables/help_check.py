"""Checks the help pages (data/help) against the language table.

A help page names the window's own words in <span class="ui">…</span>. Every such name
must be a caption of the page's language as the tables now have it (without its access
key; the detail buttons with or without their "<< " / " >>"), so a caption that changes cannot leave a
help page quoting its old wording. The five languages of a page must quote the same
captions in the same order: the pages say the same thing in every language.

French pages also get the French no-break spaces before ":", ";", "?", "!" and inside
« » (written "&#160;").
"""
from __future__ import annotations

import html
import re
from pathlib import Path

HELP_DIR = Path(__file__).resolve().parent.parent.parent / "data" / "help"

# Faces of buttons that carry no caption from the language table.
BUTTON_FACES = {">", "<", "<<", "…", "Del", "Clr"}

UI_SPAN = re.compile(r'<span class="ui">(.*?)</span>', re.S)
TAG = re.compile(r"<[^>]*>")
FRENCH_BREAKABLE = re.compile(r" [:;?!»]|« ")


def _plain(text: str) -> str:
    text = html.unescape(TAG.sub("", text)).replace("\u00a0", " ")
    return " ".join(text.split())


def _caption_names(caption: str) -> set[str]:
    """How a help page may quote a caption: as shown, or without the detail arrows."""
    text = " ".join(caption.replace("&", "").replace("\u00a0", " ").split())
    names = {text}
    if text.startswith("<< "):
        names.add(text[3:])
    if text.endswith(" >>"):
        names.add(text[:-3])
    return names


def check(keys, langs, errors, help_dir: Path = HELP_DIR) -> None:
    """keys: attribute key -> row (captions in the order of langs)."""
    if not help_dir.is_dir():
        return
    keys_named = {lang: {} for lang in langs}
    for key, row in keys.items():
        for lang, caption in zip(langs, row.captions):
            for name in _caption_names(caption):
                keys_named[lang].setdefault(name, set()).add(key)

    pages: dict[str, dict[str, Path]] = {}
    for path in sorted(help_dir.glob("*.xml")):
        stem, _, lang = path.stem.rpartition("_")
        if lang in langs:
            pages.setdefault(stem, {})[lang] = path

    for stem, by_lang in sorted(pages.items()):
        missing = [lang for lang in langs if lang not in by_lang]
        if missing:
            errors.append(f"help page {stem}: no page in {', '.join(missing)}")
            continue
        quoted = {}
        for lang in langs:
            text = by_lang[lang].read_text(encoding="utf-8")
            names = [_plain(m) for m in UI_SPAN.findall(text)]
            seq = []
            for name in names:
                found = keys_named[lang].get(name)
                if found is None and name not in BUTTON_FACES:
                    errors.append(f"help page {by_lang[lang].name}: {name!r} is no {lang} caption")
                seq.append(found or {name})
            quoted[lang] = seq
            if lang == "FRA":
                for part in TAG.split(text):
                    hit = FRENCH_BREAKABLE.search(part)
                    if hit:
                        errors.append(f"help page {by_lang[lang].name}: ordinary space in"
                                      f" {part[max(0, hit.start() - 20):hit.end() + 5]!r}"
                                      " (French needs &#160;)")
        counts = {lang: len(seq) for lang, seq in quoted.items()}
        if len(set(counts.values())) != 1:
            errors.append(f"help page {stem}: the languages quote different numbers of captions"
                          f" {counts}")
            continue
        for i in range(counts[langs[0]]):
            if not set.intersection(*(quoted[lang][i] for lang in langs)):
                names = {lang: sorted(quoted[lang][i])[0] for lang in langs}
                errors.append(f"help page {stem}: quoted caption {i + 1} differs between the"
                              f" languages {names}")
