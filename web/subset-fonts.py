#!/usr/bin/env python3
"""The browser build's fonts, cut down to the characters the game can show.

    subset-fonts.py --root SOURCE_TREE --out FOLDER

A page downloads every font it draws with, and most of a full font is scripts no text of the
game uses. The characters a player can see are gathered from the catalogues (po/*.po), the
screen templates (assets/**/*.json) and the sources' string literals, plus printable ASCII and
Latin-1 (numbers, names, anything the game formats); each font keeps only those (with the
layout features that shape them):

  FOLDER/latin/<the font's file name>   Quicksand and DejaVu Sans: every catalogue's
                                        characters but Japanese and Chinese; packed into the
                                        first load at the paths the game reads fonts from
  FOLDER/cjk/<family>-<Regular|Bold>.otf  Noto Sans CJK JP and SC: ASCII and their own
                                        catalogue's characters; the page loads them only for
                                        those languages
  FOLDER/names/<family>-<Regular|Bold>.otf  the same families with only the characters of the
                                        languages' own names (日本語, 简体中文) that no
                                        Latin font has: packed into the first load,
                                        so the settings show them in every language

Needs fontTools (Debian: python3-fonttools). Exits non-zero, saying why, when a font is
missing or a catalogue can't be read.
"""
import argparse
import ast
import pathlib
import re
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont

LATIN_FONTS = [
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/quicksand/Quicksand-Medium.ttf",
    "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf",
]
NOTO = {
    "Regular": "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "Bold": "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc",
}
# Catalogue code -> the Noto family its texts are drawn in.
CJK = {"ja": "Noto Sans CJK JP", "zh_CN": "Noto Sans CJK SC"}

# The settings name each language in its own script, in every language: the characters of those
# names that the Latin fonts lack are drawn from small cuts of the Japanese and Chinese fonts in
# every first load, which stay a few KB.
NAMES_SOURCE = "src/screens/LanguageSetting.cpp"
MAX_NAME_CHARS = 32

BASE = {chr(c) for c in range(0x20, 0x7F)} | {chr(c) for c in range(0xA0, 0x100)}
# Typography the catalogues may use without spelling it out in a source.
BASE |= set("‘’“”„«»‹›–—…•·€✓★☆")


def po_texts(path):
    """Every msgid and msgstr of a .po file, unescaped."""
    texts = []
    for line in path.read_text(encoding="utf-8").splitlines():
        m = re.match(r'^(?:msgid|msgid_plural|msgstr(?:\[\d+\])?)?\s*("(?:[^"\\]|\\.)*")\s*$', line)
        if m:
            try:
                texts.append(ast.literal_eval(m.group(1)))
            except (ValueError, SyntaxError) as e:
                sys.exit(f"subset-fonts: {path}: can't read {line!r}: {e}")
    return texts


def literal_chars(path):
    """The characters of a source's string literals (non-ASCII ones matter here)."""
    text = path.read_text(encoding="utf-8", errors="replace")
    return {ch for lit in re.findall(r'"((?:[^"\\\n]|\\.)*)"', text) for ch in lit}


def subset_font(source, out, chars, font_number=0):
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.font_number = font_number
    font = subset.load_font(source, options, dontLoadGlyphNames=True)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text="".join(sorted(chars)))
    subsetter.subset(font)
    out.parent.mkdir(parents=True, exist_ok=True)
    subset.save_font(font, str(out), options)
    font.close()


def face_index(ttc, family):
    collection = TTCollection(ttc, lazy=True)
    for i, font in enumerate(collection.fonts):
        if font["name"].getDebugName(1) == family:
            return i
    sys.exit(f"subset-fonts: {ttc} holds no {family}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True, type=pathlib.Path)
    parser.add_argument("--out", required=True, type=pathlib.Path)
    args = parser.parse_args()

    for font in LATIN_FONTS + list(NOTO.values()):
        if not pathlib.Path(font).is_file():
            sys.exit(f"subset-fonts: {font} is missing: run scripts/install-deps.sh")

    shown = set(BASE)
    for path in sorted((args.root / "assets").rglob("*.json")):
        shown |= literal_chars(path)
    for ext in ("cpp", "h"):
        for path in sorted((args.root / "src").rglob(f"*.{ext}")):
            shown |= literal_chars(path)
    catalogue = {}
    for path in sorted((args.root / "po").glob("*.po")):
        catalogue[path.stem] = set("".join(po_texts(path)))

    latin = set(shown)
    for code, chars in catalogue.items():
        if code not in CJK:
            latin |= chars
    latin = {ch for ch in latin if ch.isprintable() or ch == " "}
    for font in LATIN_FONTS:
        subset_font(font, args.out / "latin" / pathlib.Path(font).name, latin)

    for code, family in CJK.items():
        if code not in catalogue:
            sys.exit(f"subset-fonts: po/{code}.po is missing")
        chars = {ch for ch in BASE | shown | catalogue[code] if ch.isprintable()}
        for weight, ttc in NOTO.items():
            out = args.out / "cjk" / f"{family}-{weight}.otf"
            subset_font(ttc, out, chars, face_index(ttc, family))

    # The languages' own names, as the settings spell them, where the Latin fonts lack them.
    names_source = args.root / NAMES_SOURCE
    if not names_source.is_file():
        sys.exit(f"subset-fonts: {names_source} is missing")
    drawable = set()
    for font in LATIN_FONTS:
        with TTFont(font, lazy=True) as face:
            drawable |= {chr(c) for c in face.getBestCmap()}
    names = {ch for ch in literal_chars(names_source) if ch.isprintable() and ch not in drawable}
    if len(names) > MAX_NAME_CHARS:
        sys.exit(f"subset-fonts: {NAMES_SOURCE} spells {len(names)} characters in a Japanese or "
                 f"Chinese font (at most {MAX_NAME_CHARS}, to stay a few KB in every first load): "
                 f"{''.join(sorted(names))}")
    for family in CJK.values():
        for weight, ttc in NOTO.items():
            out = args.out / "names" / f"{family}-{weight}.otf"
            subset_font(ttc, out, names | {" "}, face_index(ttc, family))
            with TTFont(out, lazy=True) as cut:
                missing = names - {chr(c) for c in cut.getBestCmap()}
            if missing:
                sys.exit(f"subset-fonts: {family} can't draw {''.join(sorted(missing))} of {NAMES_SOURCE}")
    print(f"subset-fonts: {len(latin)} characters for the Latin and Cyrillic fonts, "
          f"{len(names)} for every language's Japanese and Chinese ({''.join(sorted(names))})",
          file=sys.stderr)


if __name__ == "__main__":
    main()
