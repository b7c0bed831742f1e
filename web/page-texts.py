#!/usr/bin/env python3
"""The page's own texts in every shipped language, for the page to show before the game runs.

    page-texts.py --list SOURCE --locale FOLDER --out FILE PAGE_FILE...

The texts the page shows ("Loading…", a bad link's notice, "Play here", ...) are its scripts'
t("...") and tNoop("...") calls and its HTML's elements marked data-t (their text). Each must be one of SOURCE's
TrNoop("...") texts, where the catalogues' extractor finds them; a text missing there would
never be translated, and a listed one no page file uses is left over: both stop the build.
Their translations come from the compiled catalogues, FOLDER/<code>/LC_MESSAGES/*.mo (fuzzy and
untranslated entries are not in those), and FILE is a script that sets
self.bcTexts = {code: {text: translation}}, holding only the translated texts.
"""
import argparse
import ast
import gettext
import json
import pathlib
import re
import sys

LITERAL = r'"(?:[^"\\\n]|\\.)*"'
# TrNoop("..." "..."): adjacent literals are one text.
LISTED = re.compile(r'TrNoop\(\s*((?:' + LITERAL + r'\s*)+)\)')
SCRIPT_TEXT = re.compile(r'\bt(?:Noop)?\(\s*(' + LITERAL + r')')
HTML_TEXT = re.compile(r'<[^>]*\bdata-t\b[^>]*>([^<]*)<')


def fail(message):
    sys.exit(f"page-texts: {message}")


def unquote(literals, where):
    try:
        return "".join(ast.literal_eval(lit) for lit in re.findall(LITERAL, literals))
    except (ValueError, SyntaxError) as e:
        fail(f"{where}: can't read {literals!r}: {e}")


def listed_texts(source):
    return [unquote(m.group(1), source) for m in LISTED.finditer(source.read_text(encoding="utf-8"))]


def page_texts(path):
    text = path.read_text(encoding="utf-8")
    if path.suffix == ".html":
        return [m.group(1).strip() for m in HTML_TEXT.finditer(text)]
    return [unquote(m.group(1), path) for m in SCRIPT_TEXT.finditer(text)]


def translations(locale, texts):
    table = {}
    for mo in sorted(locale.glob("*/LC_MESSAGES/*.mo")):
        code = mo.parent.parent.name
        try:
            with mo.open("rb") as f:
                catalogue = gettext.GNUTranslations(f)
        except OSError as e:
            fail(f"{mo}: {e}")
        translated = {t: catalogue.gettext(t) for t in texts if catalogue.gettext(t) != t}
        if translated:
            table[code] = translated
    return table


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--list", required=True, type=pathlib.Path)
    parser.add_argument("--locale", required=True, type=pathlib.Path)
    parser.add_argument("--out", required=True, type=pathlib.Path)
    parser.add_argument("pages", nargs="+", type=pathlib.Path)
    args = parser.parse_args()

    listed = listed_texts(args.list)
    used = {}
    for page in args.pages:
        for text in page_texts(page):
            used.setdefault(text, page)
    for text, page in used.items():
        if text not in listed:
            fail(f'{page} shows "{text}", which {args.list} does not list: no catalogue would translate it')
    for text in listed:
        if text not in used:
            fail(f'{args.list} lists "{text}", which no page file shows')

    table = translations(args.locale, listed)
    args.out.parent.mkdir(parents=True, exist_ok=True)
    args.out.write_text("// Written by web/page-texts.py: the page's own texts in each language.\n"
                        f"self.bcTexts = {json.dumps(table, ensure_ascii=False, sort_keys=True)};\n",
                        encoding="utf-8")


if __name__ == "__main__":
    main()
