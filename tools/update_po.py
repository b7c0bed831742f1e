#!/usr/bin/env python3
"""Extracts the texts to translate into po/ballcascade.pot and merges every po/<code>.po with it.

The sources' texts are the eng::Tr("...") and eng::TrN("...", "...", n) calls and their
formatting forms TrFormat / TrFormatN (xgettext); the screen templates' texts come from
tools/extract_texts.py. Run through the build:
`cmake --build build --target update-po`.
"""
import argparse
import glob
import os
import subprocess
import sys
import tempfile


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--xgettext", default="xgettext")
    ap.add_argument("--msgmerge", default="msgmerge")
    ap.add_argument("--msgcat", default="msgcat")
    ap.add_argument("--packaging", help="folder of the configured desktop entry and metainfo")
    ap.add_argument("--source", default=".")
    args = ap.parse_args()
    os.chdir(args.source)
    sources = sorted(glob.glob("src/**/*.cpp", recursive=True) + glob.glob("src/**/*.h", recursive=True))
    # Every template that shows text: the screens, and the host's own overlays.
    templates = sorted(glob.glob("assets/Prefabs/UI/*.json") + glob.glob("assets/Prefabs/Host/*.json"))
    with tempfile.TemporaryDirectory() as tmp:
        from_templates = os.path.join(tmp, "templates.pot")
        subprocess.run([sys.executable, "tools/extract_texts.py", *templates, "-o", from_templates],
                       check=True)
        from_sources = os.path.join(tmp, "sources.pot")
        subprocess.run([args.xgettext, "--from-code=UTF-8", "--c++", "--keyword=",
                        "--keyword=Tr", "--keyword=TrN:1,2", "--keyword=TrNoop",
                        "--keyword=TrFormat", "--keyword=TrFormatN:1,2",
                        "--add-comments=TRANSLATORS:", "--package-name=ballcascade",
                        "--msgid-bugs-address=-", "--sort-by-file", "-o", from_sources, *sources],
                       check=True)
        parts = [from_sources, from_templates]
        packaging = sorted(glob.glob(os.path.join(args.packaging, "*.desktop")) +
                           glob.glob(os.path.join(args.packaging, "*.metainfo.xml"))) if args.packaging else []
        # Named from the source folder (the working directory), so the catalogues' references
        # don't depend on where the build folder is.
        packaging = [os.path.relpath(p) for p in packaging]
        if packaging:
            from_packaging = os.path.join(tmp, "packaging.pot")
            subprocess.run([args.xgettext, "--from-code=UTF-8", "--msgid-bugs-address=-",
                            "-o", from_packaging, *packaging], check=True)
            parts.append(from_packaging)
        subprocess.run([args.msgcat, "--use-first", "-o", "po/ballcascade.pot", *parts], check=True)
    with open("po/LINGUAS", encoding="utf-8") as f:
        langs = [l.strip() for l in f if l.strip() and not l.startswith("#")]
    for lang in langs:
        po = f"po/{lang}.po"
        if os.path.exists(po):
            subprocess.run([args.msgmerge, "--quiet", "--update", "--backup=none", "--no-fuzzy-matching",
                            po, "po/ballcascade.pot"], check=True)
        else:
            print(f"update_po: {po} missing: create it with msginit -l {lang} -i po/ballcascade.pot -o {po}")


if __name__ == "__main__":
    main()
