#!/usr/bin/env python3
"""Tests of the balance report's reading of a run and of what it writes, and that the shipped
report is still the one the tree makes (python3 -m unittest)."""

import pathlib
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import balance  # noqa: E402

STARS = (50, 120, 200)


def run(top, bottom, strategy, score, **kw):
    r = {"top": top, "bottom": bottom, "strategy": strategy, "seed": 1, "score": score,
         "collected": score, "failed_in_play": False, "ended": True, "top_wait": 2.0,
         "bottom_wait": 3.0, "level_time": 20.0, "videos": 0}
    r.update(kw)
    return r


class ResultLine(unittest.TestCase):
    def test_the_lines_of_the_run_report_now_and_with_the_screens(self):
        cases = [
            ("  level 1 (views U7 / L2): 57 collected, 112 counted, ended with 1 star", True,
             (57, 112, False)),
            ("  level 4 (views U7 / L2): 57 collected, 112 counted, 1 star, rank 20 -> 19", True,
             (57, 112, False)),
            ("  level 1 (views U12 / L1): top phase still running, failed in play", False,
             (None, 0, True)),
            ("  level 1 (views U3 / L3): 40 collected, 12 counted, failed in play", False,
             (40, 12, True)),
            # With the screens, a level lost in play says "failed" and never ends its count;
            # a low score that ended its count is a failed level, not a failure in play.
            ("  level 2 (views U3 / L3): 0 collected, 0 counted, failed, rank 5 -> 5", False,
             (0, 0, True)),
            ("  level 2 (views U3 / L3): 60 collected, 30 counted, failed, rank 5 -> 5", True,
             (60, 30, False)),
        ]
        for line, ended, (collected, score, failed) in cases:
            with self.subTest(line=line):
                got = balance.result_of(["Ball Cascade 0.1.0 (headless): ...\n", line + "\n"],
                                        ended)
                self.assertEqual((got["collected"], got["score"], got["failed_in_play"]),
                                 (collected, score, failed))

    def test_a_run_without_a_result_line_scores_nothing(self):
        self.assertEqual(balance.result_of(["crashed\n"], False)["score"], 0)


# A stand-in for the game: its trace shows a lost level's count ending and, in the frames it
# plays while the stop request is on its way, its failure screen; like the game it stops
# politely on the first SIGTERM (then prints its result line) and dies at once on a second.
FAKE_GAME = """#!/usr/bin/env python3
import signal, time
got = []
def polite(*_):
    got.append(1)
    signal.signal(signal.SIGTERM, signal.SIG_DFL)
signal.signal(signal.SIGTERM, polite)
for line in ['"time":1.0,"name":"OnBallShootCountChange","payload":0',
             '"time":3.0,"name":"OnTopAllBallCollected","payload":null',
             '"time":5.0,"name":"OnBallTopCountChange","payload":0',
             '"time":8.0,"name":"OnBottomAllBallCollected","payload":null']:
    print('{"kind":"post",' + line + '}', flush=True)
deadline = time.time() + 5
while not got and time.time() < deadline:
    time.sleep(0.01)
print('{"kind":"screen","name":"FailureUI","action":"open","time":9.5}', flush=True)
time.sleep(0.3)
print("  level 1 (views U4 / L4): 14 collected, 22 counted, ended with no star (failed)")
"""


class Play(unittest.TestCase):
    def test_a_lost_level_keeps_its_score_when_its_failure_screen_follows_the_count(self):
        with tempfile.TemporaryDirectory() as folder:
            game = pathlib.Path(folder) / "game"
            game.write_text(FAKE_GAME)
            game.chmod(0o755)
            got = balance.play(game, 4, 4, "person", 1, 10)
        self.assertEqual((got["collected"], got["score"], got["ended"]), (14, 22, True))
        self.assertAlmostEqual(got["bottom_wait"], 3.0)
        self.assertAlmostEqual(got["top_wait"], 2.0)


class Report(unittest.TestCase):
    def test_rates_and_waits_of_a_group(self):
        runs = [run(1, 1, "steer", 40, top_wait=1.0), run(1, 1, "steer", 150, top_wait=5.0),
                run(1, 1, "steer", 250, bottom_wait=None, ended=False)]
        s = balance.stats(runs, STARS)
        self.assertAlmostEqual(s["pass"], 2 / 3)
        self.assertAlmostEqual(s["three"], 1 / 3)
        self.assertEqual(s["median_score"], 150)
        self.assertEqual(s["top_wait_worst"], 5.0)
        self.assertEqual(s["bottom_wait_median"], 3.0)
        self.assertEqual(s["never_ended"], 1)

    @staticmethod
    def good_runs():
        """Runs that meet every target: tap only passes 60%, the person 80%, steering always
        with a third of its runs at three stars; scores spread clear of the thresholds."""
        runs = []
        for t in range(1, 16):
            for b in range(1, 12):
                for i in range(10):
                    runs.append(run(t, b, "tap", 90 if i < 6 or t == b <= 3 else 20, seed=i))
                    runs.append(run(t, b, "person", 150 if i < 8 else 20, seed=i))
                    runs.append(run(t, b, "steer", 230 if i < 3 else 160, seed=i))
                    runs.append(run(t, b, "steer+videos", 230 if i < 6 else 160, seed=i))
        return runs

    def test_targets_are_checked_against_the_runs(self):
        good = self.good_runs()
        table, met = balance.targets(good, STARS)
        self.assertTrue(met, table)
        # Each fault alone fails its own row.
        cases = [
            ("slow top phase", lambda r: dict(r, top_wait=7.0), "| ... worst s | 7.00 | <= 6.0 | NO |"),
            ("a top view lost by tap only",
             lambda r: dict(r, score=0) if r["strategy"] == "tap" and r["top"] == 13 else r,
             "| weakest top view, tap only: pass | 0% | >= 25% | NO |"),
            ("videos make three stars too easy",
             lambda r: dict(r, score=250) if r["strategy"] == "steer+videos" else r,
             "| steering with videos: three stars | 100% | <= 65% | NO |"),
            ("steering bunched under three stars",
             lambda r: dict(r, score=195) if r["strategy"] == "steer" and r["score"] == 160
             else r, "worst pile-up under a star"),
        ]
        for name, change, row in cases:
            with self.subTest(name):
                table, met = balance.targets([change(r) for r in good], STARS)
                self.assertFalse(met, table)
                line = next(l for l in table.splitlines() if row in l)
                self.assertTrue(line.endswith("| NO |"), line)

    def test_scores_just_under_and_over_each_threshold(self):
        scores = [40, 49, 50, 59, 60, 119, 120, 190, 195, 199, 200]
        self.assertEqual(balance.near_thresholds(scores, STARS),
                         [(50, 2, 2), (120, 1, 1), (200, 3, 1)])
        self.assertTrue(balance.pile_up_ok(3, 2))
        self.assertFalse(balance.pile_up_ok(4, 2))

    def test_pictures_are_well_formed_svg(self):
        runs = [run(t, b, s, 30 * t + b) for t in range(1, 16) for b in range(1, 12)
                for s in ("tap", "steer", "person")]
        with tempfile.TemporaryDirectory() as out:
            balance.report(runs, pathlib.Path(out), STARS, wall=1.0, jobs=2, source="0" * 64)
            files = sorted(p.name for p in pathlib.Path(out).glob("*.svg"))
            self.assertEqual(len(files), 9, files)
            for name in files:
                root = ET.parse(pathlib.Path(out) / name).getroot()
                self.assertTrue(root.tag.endswith("svg"), name)
            heat = ET.parse(pathlib.Path(out) / "heat-score-steer.svg").getroot()
            cells = [e for e in heat.iter() if e.tag.endswith("rect") and e.get("rx")]
            self.assertEqual(len(cells), 15 * 11)


class Staleness(unittest.TestCase):
    def test_the_hash_follows_every_file_it_covers(self):
        with tempfile.TemporaryDirectory() as d:
            root = pathlib.Path(d)
            (root / "assets" / "Prefabs").mkdir(parents=True)
            (root / "src").mkdir()
            (root / "tools").mkdir()
            (root / "assets" / "Prefabs" / "Level-U1.json").write_text("{}")
            (root / "src" / "a.cpp").write_text("int a;")
            (root / "tools" / "balance.py").write_text("")
            (root / "tools" / "other.py").write_text("")
            first = balance.source_hash(root)
            self.assertEqual(balance.source_hash(root), first)
            changes = [
                ("an asset", lambda: (root / "assets/Prefabs/Level-U1.json").write_text("{ }")),
                ("the code", lambda: (root / "src/a.cpp").write_text("int b;")),
                ("the tool", lambda: (root / "tools/balance.py").write_text("#")),
                ("a new file", lambda: (root / "src/b.h").write_text("")),
                ("a rename", lambda: (root / "src/b.h").rename(root / "src/c.h")),
            ]
            seen = {first}
            for name, change in changes:
                change()
                now = balance.source_hash(root)
                self.assertNotIn(now, seen, name)
                seen.add(now)
            (root / "tools" / "other.py").write_text("changed")  # not a source of the figures
            self.assertIn(balance.source_hash(root), seen)

    def test_the_shipped_report_was_made_from_this_tree(self):
        shipped = pathlib.Path(__file__).resolve().parent / "balance-report"
        stated = balance.stated_hash((shipped / "summary.md").read_text(encoding="utf-8"))
        self.assertIsNotNone(stated, "the shipped summary names no sources")
        self.assertEqual(stated, balance.source_hash(),
                         "tools/balance-report is stale: the assets, the game or the tool have "
                         "changed since it was made; run python3 tools/balance.py --out "
                         "tools/balance-report")

    def test_check_tells_a_stale_report(self):
        with tempfile.TemporaryDirectory() as d:
            summary = pathlib.Path(d) / "summary.md"
            summary.write_text(f"# Balance report\n\nMade from: sources {balance.source_hash()} "
                               "(...)\n")
            self.assertEqual(balance.check(d), 0)
            summary.write_text(f"Made from: sources {'0' * 64} (...)\n")
            self.assertEqual(balance.check(d), 1)
            summary.unlink()
            self.assertEqual(balance.check(d), 1)


if __name__ == "__main__":
    unittest.main()
