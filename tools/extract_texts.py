#!/usr/bin/env python3
"""Writes the texts of the screen templates as a gettext template (.pot) for msgcat/msgmerge.

Every Text component's "text" that holds a letter is a text the player reads (numbers and
placeholders such as "0 / 50" are filled in by the game and skipped). The references name the
template and the object's path, so a translator sees where a text is shown.

    tools/extract_texts.py assets/Prefabs/UI/*.json -o build/templates.pot
"""
import argparse
import json
import sys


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
                    if isinstance(t, str) and any(ch.isalpha() for ch in t):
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
