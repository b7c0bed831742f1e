#!/usr/bin/env python3
"""Tests of the balance report's reading of a run and of what it writes (python3 -m unittest)."""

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
         "bottom_wait": 3.0, "level_time": 20.0}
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

    def test_targets_are_checked_against_the_runs(self):
        good = [run(t, b, s, score) for t in range(1, 16) for b in range(1, 12)
                for s, score in (("tap", 60 if t < 8 else 20), ("steer", 150))]
        good += [run(t, b, "steer", 220) for t in range(1, 16) for b in range(1, 5)]
        table, met = balance.targets(good, STARS)
        self.assertTrue(met, table)
        slow = [dict(r, top_wait=7.0) for r in good]
        table, met = balance.targets(slow, STARS)
        self.assertFalse(met)
        self.assertIn("| ... worst s | 7.00 | <= 6.0 | NO |", table)

    def test_pictures_are_well_formed_svg(self):
        runs = [run(t, b, s, 30 * t + b) for t in range(1, 16) for b in range(1, 12)
                for s in ("tap", "steer")]
        with tempfile.TemporaryDirectory() as out:
            balance.report(runs, pathlib.Path(out), STARS, wall=1.0, jobs=2)
            files = sorted(p.name for p in pathlib.Path(out).glob("*.svg"))
            self.assertEqual(len(files), 6, files)
            for name in files:
                root = ET.parse(pathlib.Path(out) / name).getroot()
                self.assertTrue(root.tag.endswith("svg"), name)
            heat = ET.parse(pathlib.Path(out) / "heat-score-steer.svg").getroot()
            cells = [e for e in heat.iter() if e.tag.endswith("rect") and e.get("rx")]
            self.assertEqual(len(cells), 15 * 11)


if __name__ == "__main__":
    unittest.main()
