"""python3 -m unittest discover -s web/tests -p '*_test.py': the page's own texts reach it
translated from the compiled catalogues, and a page text the catalogues' extractor can't find
stops the build."""
import json
import pathlib
import subprocess
import sys
import tempfile
import textwrap
import unittest

SCRIPT = pathlib.Path(__file__).parent.parent / "page-texts.py"

LIST = textwrap.dedent('''\
    constexpr const char* kPageTexts[] = {
        eng::TrNoop("Loading…"),
        eng::TrNoop("Play here"),
        eng::TrNoop("Open in another tab.\\nPlay here, and the game "
                    "there stops."),
        eng::TrNoop("\\"{0}\\" is not an option"),
        eng::TrNoop("Share"),
    };
''')
PAGE_JS = textwrap.dedent('''\
    show(t("Play here"), t("Open in another tab.\\nPlay here, and the game there stops."));
    const text = tNoop("\\"{0}\\" is not an option");
    share(t("Share"));
''')
PAGE_HTML = '<div class="what" data-t>Loading…</div>\n<button id="share" data-t hidden>Share</button>\n'
GERMAN = textwrap.dedent('''\
    msgid ""
    msgstr "Content-Type: text/plain; charset=UTF-8\\n"

    msgid "Loading…"
    msgstr "Wird geladen…"

    msgid "Open in another tab.\\nPlay here, and the game there stops."
    msgstr "In einem anderen Tab offen.\\nHier spielen, und das Spiel dort hält an."

    msgid "\\"{0}\\" is not an option"
    msgstr "„{0}“ ist keine Option"

    #, fuzzy
    msgid "Play here"
    msgstr "Hier spielen?"

    msgid "Share"
    msgstr ""
''')


class PageTextsTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.addCleanup(self.tmp.cleanup)
        self.dir = pathlib.Path(self.tmp.name)
        mo = self.dir / "locale/de/LC_MESSAGES/ballcascade.mo"
        mo.parent.mkdir(parents=True)
        (self.dir / "de.po").write_text(GERMAN, encoding="utf-8")
        subprocess.run(["msgfmt", "--check", "-o", str(mo), str(self.dir / "de.po")], check=True)

    def run_script(self, listed=LIST, page_js=PAGE_JS):
        files = {"list.cpp": listed, "page.js": page_js, "index.html": PAGE_HTML}
        for name, text in files.items():
            (self.dir / name).write_text(text, encoding="utf-8")
        out = self.dir / "out/page-texts.js"
        run = subprocess.run([sys.executable, str(SCRIPT), "--list", str(self.dir / "list.cpp"),
                              "--locale", str(self.dir / "locale"), "--out", str(out),
                              str(self.dir / "page.js"), str(self.dir / "index.html")],
                             capture_output=True, text=True)
        return run, out

    def test_translated_texts_reach_the_page(self):
        run, out = self.run_script()
        self.assertEqual(run.returncode, 0, run.stderr)
        prefix = "self.bcTexts = "
        line = next(l for l in out.read_text(encoding="utf-8").splitlines() if l.startswith(prefix))
        table = json.loads(line[len(prefix):].rstrip(";"))
        # Joined literals with their escapes, and only real translations: neither the fuzzy
        # entry nor the empty one.
        self.assertEqual(table, {"de": {
            "Loading…": "Wird geladen…",
            "Open in another tab.\nPlay here, and the game there stops.":
                "In einem anderen Tab offen.\nHier spielen, und das Spiel dort hält an.",
            '"{0}" is not an option': "„{0}“ ist keine Option",
        }})

    def test_texts_the_catalogues_would_miss_stop_the_build(self):
        cases = [
            # what the page shows, what the list holds, what the refusal names
            (PAGE_JS + 'say(t("Stopped"));\n', LIST, '"Stopped", which'),
            (PAGE_JS.replace('t("Share")', 'tNoop("Share it")'), LIST, '"Share it", which'),
            (PAGE_JS, LIST.replace("};", '    eng::TrNoop("Gone"),\n};'), 'lists "Gone", which no page'),
        ]
        for page_js, listed, refusal in cases:
            with self.subTest(refusal=refusal):
                run, out = self.run_script(listed, page_js)
                self.assertNotEqual(run.returncode, 0)
                self.assertIn(refusal, run.stderr)
                self.assertFalse(out.exists())


if __name__ == "__main__":
    unittest.main()
