#!/usr/bin/env python3
"""Writes the texts of the screen templates as a gettext template (.pot) for msgcat/msgmerge.

Every Text component's "text" that holds a word is a text the player reads. Numbers and
placeholders such as "0 / 50" are filled in by the game, and labels such as "x2" or "X 2" are
numbers with a multiplication sign: both are skipped. The references name the
template and the object's path, so a translator sees where a text is shown.

    tools/extract_texts.py assets/Prefabs/UI/*.json -o build/templates.pot
"""
import argparse
import json
import re
import sys

# A run of letters (any script's; digits and "_" aren't letters).
LETTERS = re.compile(r"[^\W\d_]+")


def has_words(text):
    """True when `text` holds letters other than a lone x or X (the sign of "x2", "X 2")."""
    return any(run not in ("x", "X") for run in LETTERS.findall(text))


def texts(node, path, out):
    """Collects (text, object path) from a template's objects, depth first."""
    if isinstance(node, dict):
        name = node.get("name")
        here = f"{path}/{name}" if isinstance(name, str) else path
        components = node.get("components")
        if isinstance(components, list):
            for c in components:
                if isinstance(c, dict) and c.get("type") == "Text":
                    t = c.get("text", (c.get("fields") or {}).get("text"))
                    if isinstance(t, str) and has_words(t):
                        out.append((t, here))
        for key, value in node.items():
            if key != "components":
                texts(value, here, out)
    elif isinstance(node, list):
        for value in node:
            texts(value, path, out)


def quote(s):
    s = s.replace("\\", "\\\\").replace('"', '\\"').replace("\t", "\\t")
    if "\n" in s:
        parts = s.split("\n")
        lines = [p + "\\n" for p in parts[:-1]] + ([parts[-1]] if parts[-1] else [])
        return '""\n' + "\n".join(f'"{p}"' for p in lines)
    return f'"{s}"'


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("templates", nargs="+")
    ap.add_argument("-o", "--output", required=True)
    args = ap.parse_args()
    seen = {}
    for file in args.templates:
        try:
            with open(file, encoding="utf-8") as f:
                doc = json.load(f)
        except (OSError, ValueError) as e:
            sys.exit(f"extract_texts: {file}: {e}")
        found = []
        texts(doc, "", found)
        for text, where in found:
            seen.setdefault(text, []).append(f"{file}:{where}")
    with open(args.output, "w", encoding="utf-8") as out:
        out.write('msgid ""\nmsgstr ""\n"Content-Type: text/plain; charset=UTF-8\\n"\n\n')
        for text, refs in seen.items():
            for ref in refs:
                # gettext references are space-separated: keep the path readable without them.
                out.write(f"#: {ref.replace(' ', '_')}\n")
            out.write(f"msgid {quote(text)}\nmsgstr \"\"\n\n")


if __name__ == "__main__":
    main()
