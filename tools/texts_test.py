#!/usr/bin/env python3
"""Tests of the screen templates' text extraction and of the shipped catalogues.

    python3 tools/texts_test.py [unittest options]
"""

import gettext
import json
import pathlib
import re
import subprocess
import sys
import tempfile
import unittest

TOOLS = pathlib.Path(__file__).resolve().parent
ROOT = TOOLS.parent
sys.path.insert(0, str(TOOLS))
import extract_texts  # noqa: E402


def msgids(pot):
    """The msgids of a .pot file, in order (a template's texts are one line each)."""
    return [json.loads(m) for m in re.findall(r'^msgid (".*")$', pot, re.M) if m != '""']


class ExtractTexts(unittest.TestCase):
    def extract(self, template):
        with tempfile.TemporaryDirectory() as tmp:
            src = pathlib.Path(tmp, "Screen.json")
            src.write_text(json.dumps(template), encoding="utf-8")
            out = pathlib.Path(tmp, "texts.pot")
            subprocess.run([sys.executable, str(TOOLS / "extract_texts.py"), str(src), "-o", str(out)],
                           check=True)
            return out.read_text(encoding="utf-8")

    def test_only_texts_with_words_are_extracted(self):
        cases = [
            # (text, extracted)
            ("Tap to pour", True),
            ("{0} balls", True),
            ("关卡", True),
            ("Level 1", True),
            ("xx", True),
            ("x2", False),  # a gate's label: a number and its multiplication sign
            ("X 2", False),
            ("x 10", False),
            ("X", False),
            ("-8", False),
            ("0 / 50", False),
            ("", False),
        ]
        objects = [{"name": f"T{i}", "components": [{"type": "Text", "text": t}]}
                   for i, (t, _) in enumerate(cases)]
        found = msgids(self.extract({"name": "Screen", "children": objects}))
        self.assertEqual(found, [t for t, extracted in cases if extracted])

    def test_nested_texts_and_field_texts_are_found_with_their_path(self):
        template = {"name": "Screen", "children": [
            {"name": "Panel", "components": [{"type": "Image"}], "children": [
                {"name": "Title", "components": [{"type": "Text", "fields": {"text": "Settings"}}]},
            ]},
            {"name": "Again", "components": [{"type": "Text", "text": "Settings"}]},
        ]}
        pot = self.extract(template)
        self.assertEqual(msgids(pot), ["Settings"])
        self.assertIn("Screen.json:/Screen/Panel/Title\n", pot)
        self.assertIn("Screen.json:/Screen/Again\n", pot)

    def test_a_template_that_is_not_json_is_refused(self):
        with tempfile.TemporaryDirectory() as tmp:
            bad = pathlib.Path(tmp, "Bad.json")
            bad.write_text("{", encoding="utf-8")
            r = subprocess.run([sys.executable, str(TOOLS / "extract_texts.py"), str(bad), "-o",
                                str(pathlib.Path(tmp, "out.pot"))], capture_output=True, text=True)
            self.assertNotEqual(r.returncode, 0)
            self.assertIn("Bad.json", r.stderr)


PLACEHOLDER = re.compile(r"\{\d*\}")


class ShippedCatalogues(unittest.TestCase):
    """The game fills a translation's {0}, {1} with its values: each must keep the English
    text's, or the message can't be written."""

    def test_translations_keep_the_placeholders_of_their_text(self):
        langs = [l.strip() for l in (ROOT / "po" / "LINGUAS").read_text().splitlines()
                 if l.strip() and not l.startswith("#")]
        self.assertTrue(langs)
        with tempfile.TemporaryDirectory() as tmp:
            for lang in langs:
                mo = pathlib.Path(tmp, f"{lang}.mo")
                subprocess.run(["msgfmt", "-o", str(mo), str(ROOT / "po" / f"{lang}.po")], check=True)
                with open(mo, "rb") as f:
                    catalogue = gettext.GNUTranslations(f)._catalog
                for key, translation in catalogue.items():
                    if not key:
                        continue  # the header
                    msgid = key[0] if isinstance(key, tuple) else key
                    english = msgid.split("\x00")
                    with self.subTest(lang=lang, msgid=english[0]):
                        expected = sorted(set(PLACEHOLDER.findall(english[-1])))
                        self.assertEqual(sorted(set(PLACEHOLDER.findall(translation))), expected)


if __name__ == "__main__":
    unittest.main()
