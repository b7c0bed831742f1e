#!/usr/bin/env python3
"""Tests of the balance report's reading of a run and of what it writes, and that the game
still plays the shipped report's sample as the report says.

    python3 tools/balance_test.py [--binary build/ballcascade] [unittest options]

CTest passes the game it built; without --binary the replay takes build/ballcascade and is
skipped when there is none."""

import argparse
import contextlib
import io
import json
import os
import pathlib
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import balance  # noqa: E402

STARS = (50, 120, 200)
SHIPPED = pathlib.Path(__file__).resolve().parent / "balance-report"
DEFAULT_GAME = balance.ROOT / "build" / "ballcascade"
GAME = {"path": DEFAULT_GAME, "given": False}  # set from the command line in main()


def run(top, bottom, strategy, score, **kw):
    r = {"top": top, "bottom": bottom, "strategy": strategy, "seed": 1, "score": score,
         "collected": score, "stars": None, "failed_in_play": False, "ended": True,
         "top_wait": 2.0, "bottom_wait": 3.0, "level_time": 20.0, "videos": 0}
    r.update(kw)
    return r


class ResultLine(unittest.TestCase):
    def test_the_lines_of_the_run_report_now_and_with_the_screens(self):
        cases = [
            ("  level 1 (views U7 / L2): 57 collected, 112 counted, ended with 1 star", True,
             (57, 112, 1, False)),
            ("  level 4 (views U7 / L2): 57 collected, 620 counted, 3 stars, rank 20 -> 19",
             True, (57, 620, 3, False)),
            ("  level 1 (views U4 / L4): 14 collected, 22 counted, ended with no star (failed), "
             "rank 20 -> 20", True, (14, 22, 0, False)),
            ("  level 1 (views U12 / L1): top phase still running, failed in play", False,
             (None, 0, None, True)),
            ("  level 1 (views U3 / L3): 40 collected, 12 counted, failed in play", False,
             (40, 12, None, True)),
            ("  level 1 (views U3 / L3): 40 collected, 12 counted, still playing", False,
             (40, 12, None, False)),
            # With the screens, a level lost in play says "failed" and never ends its count;
            # a low score that ended its count is a failed level, not a failure in play.
            ("  level 2 (views U3 / L3): 0 collected, 0 counted, failed, rank 5 -> 5", False,
             (0, 0, None, True)),
            ("  level 2 (views U3 / L3): 60 collected, 30 counted, failed, rank 5 -> 5", True,
             (60, 30, None, False)),
        ]
        for line, ended, expected in cases:
            with self.subTest(line=line):
                got = balance.result_of(["Ball Cascade 0.1.0 (headless): ...\n", line + "\n"],
                                        ended)
                self.assertEqual((got["collected"], got["score"], got["stars"],
                                  got["failed_in_play"]), expected)

    def test_a_run_without_a_result_line_scores_nothing(self):
        self.assertEqual(balance.result_of(["crashed\n"], False)["score"], 0)


# A stand-in for the game: it traces BEFORE, then, as the game does while the stop request is
# on its way, AFTER, and prints its result line RESULT; like the game it stops politely on the
# first SIGTERM and dies at once on a second.
FAKE_GAME = """#!/usr/bin/env python3
import signal, time
got = []
def polite(*_):
    got.append(1)
    signal.signal(signal.SIGTERM, signal.SIG_DFL)
signal.signal(signal.SIGTERM, polite)
for line in BEFORE:
    print(line, flush=True)
deadline = time.time() + 5
while not got and time.time() < deadline:
    time.sleep(0.01)
for line in AFTER:
    print(line, flush=True)
time.sleep(0.3)
print(RESULT)
"""


def post(time, name, payload="null"):
    return f'{{"kind":"post","time":{time},"name":"{name}","payload":{payload}}}'


FAILURE_SCREEN = '{"frame":570,"time":9.5,"kind":"screen","action":"open","name":"FailureUI"}'
RANK_SCREEN = '{"frame":540,"time":9.0,"kind":"screen","action":"open","name":"RankUI"}'
STAR_CLOSED = '{"frame":535,"time":8.9,"kind":"screen","action":"close","name":"ShowStarUI"}'
VIDEO = '{"kind":"ad","event":"RewardedVideoAdRewarded","time":9.6}'
PHASES = [post(1.0, "OnBallShootCountChange", 0), post(3.0, "OnTopAllBallCollected"),
          post(5.0, "OnBallTopCountChange", 0), post(8.0, "OnBottomAllBallCollected")]
RETRY = [post(t + 10, name, payload) for t, name, payload in
         ((1.0, "OnBallShootCountChange", 0), (3.0, "OnTopAllBallCollected", "null"),
          (5.0, "OnBallTopCountChange", 0), (8.0, "OnBottomAllBallCollected", "null"))]


class Play(unittest.TestCase):
    def test_a_run_is_what_its_level_traced_before_the_stop(self):
        """The bottom wait ends at the result screen the player sees (the rank or failure
        screen after the count); what the game traces after the stop request (a retry and its
        phases, the next video) is not the played level's."""
        cases = [
            ("a lost level's failure screen follows the count", PHASES + [FAILURE_SCREEN],
             [VIDEO] + RETRY,
             "level 1 (views U4 / L4): 14 collected, 22 counted, ended with no star (failed)",
             dict(collected=14, score=22, stars=0, ended=True, failed_in_play=False,
                  top_wait=2.0, bottom_wait=4.5, level_time=8.0, videos=0)),
            ("the rank screen follows the count, after another screen closes",
             PHASES + [STAR_CLOSED, RANK_SCREEN], [VIDEO] + RETRY,
             "level 1 (views U4 / L4): 60 collected, 180 counted, ended with 2 stars",
             dict(collected=60, score=180, stars=2, ended=True, failed_in_play=False,
                  top_wait=2.0, bottom_wait=4.0, level_time=8.0, videos=0)),
            ("lost in play in the top view, then retried", [post(1.0, "OnBallShootCountChange",
                                                                 0), FAILURE_SCREEN],
             [VIDEO] + RETRY, "level 1 (views U4 / L4): 29 collected, 0 counted, failed in play",
             dict(collected=29, score=0, stars=None, ended=False, failed_in_play=True,
                  top_wait=None, bottom_wait=None, level_time=None, videos=0)),
        ]
        for name, before, after, result, expected in cases:
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                game = pathlib.Path(folder) / "game"
                game.write_text(FAKE_GAME.replace("BEFORE", repr(before))
                                .replace("AFTER", repr(after)).replace("RESULT", repr(result)))
                game.chmod(0o755)
                got = balance.play(game, 4, 4, "person", 1, 10)
                self.assertEqual({k: got[k] for k in expected}, expected)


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
            balance.report(runs, pathlib.Path(out), STARS, wall=1.0, jobs=2, sample=runs[:2],
                           cap=60)
            self.assertEqual(balance.read_sample(out), (60, balance.MID_GAME, [
                {k: r[k] for k in ("top", "bottom", "strategy", "seed", *balance.SAMPLED)}
                for r in runs[:2]]))
            files = sorted(p.name for p in pathlib.Path(out).glob("*.svg"))
            self.assertEqual(len(files), 9, files)
            for name in files:
                root = ET.parse(pathlib.Path(out) / name).getroot()
                self.assertTrue(root.tag.endswith("svg"), name)
            heat = ET.parse(pathlib.Path(out) / "heat-score-steer.svg").getroot()
            cells = [e for e in heat.iter() if e.tag.endswith("rect") and e.get("rx")]
            self.assertEqual(len(cells), 15 * 11)


def game(test):
    """The game to replay runs with; a test without one is skipped unless one was named."""
    path = GAME["path"]
    if not path.exists():
        if GAME["given"]:
            test.fail(f"no game at {path}")
        test.skipTest(f"no game at {path}: build it, or name one with --binary")
    return path


def checked(folder, binary):
    """balance.check's answer and what it printed to stderr."""
    err = io.StringIO()
    with contextlib.redirect_stderr(err), contextlib.redirect_stdout(io.StringIO()):
        code = balance.check(folder, binary, os.cpu_count() or 2)
    return code, err.getvalue()


class Sample(unittest.TestCase):
    def test_the_sample_plays_every_view_and_strategy_within_the_report(self):
        _, _, shipped = balance.read_sample(SHIPPED)
        for name, jobs in (("as chosen", balance.sample_jobs()),
                           ("as shipped", [balance.job_of(r) for r in shipped])):
            with self.subTest(name):
                self.assertEqual({j[0] for j in jobs}, set(range(1, balance.TOPS + 1)))
                self.assertEqual({j[1] for j in jobs}, set(range(1, balance.BOTTOMS + 1)))
                self.assertEqual({j[2] for j in jobs}, set(balance.STRATEGIES))
                self.assertEqual(len(set(jobs)), len(jobs))
                # Runs of the full report itself: seeds within what each strategy plays.
                for t, b, s, seed in jobs:
                    self.assertIn(seed, [balance.seed_of(1, t, b, i) for i in
                                         range(balance.TAP_SEEDS if s.startswith("tap") else 16)])
        self.assertEqual([balance.job_of(r) for r in shipped], balance.sample_jobs(),
                         "the shipped sample is not the one the tool chooses: regenerate it")

    def test_a_replay_that_differs_names_the_run_and_what_moved(self):
        stored = [run(3, 4, "steer", 620, seed=2, collected=105, stars=3, top_wait=2.2),
                  run(5, 1, "tap", 40, seed=7)]
        cases = [
            ("nothing moved", {}, []),
            ("a float's last bit", {"top_wait": 2.2 + 1e-12}, []),
            ("the count and the stars", {"score": 612, "stars": 2},
             ["U3 / L4, steer, seed 2: counted 620 -> 612, stars 3 -> 2"]),
            ("a video, the balls collected", {"videos": 1, "collected": 104},
             ["U3 / L4, steer, seed 2: collected 105 -> 104, videos 0 -> 1"]),
            ("a frame's wait", {"top_wait": 2.2 + 1 / 60},
             ["U3 / L4, steer, seed 2: top wait 2.200 -> 2.217"]),
            ("lost in play now", {"ended": False, "failed_in_play": True, "bottom_wait": None},
             ["U3 / L4, steer, seed 2: failed in play False -> True, ended True -> False, "
              "bottom wait 3.000 -> None"]),
        ]
        for name, change, expected in cases:
            with self.subTest(name):
                replayed = [dict(stored[0], **change), dict(stored[1])]
                self.assertEqual(balance.differences(stored, replayed), expected)
        self.assertEqual(balance.differences(stored, stored[:1]),
                         ["U5 / L1, tap, seed 7: not replayed"])

    def test_a_sample_file_that_is_not_one_is_refused_with_what_is_wrong(self):
        good = run(1, 1, "tap", 180)
        cases = [
            ("no file", None, "no sample at"),
            ("not JSON", "{", "is not JSON"),
            ("no runs", '{"seconds": 60, "runs": []}', "should hold"),
            ("no cap", json.dumps({"runs": [good]}), "should hold"),
            ("a run without its stars", json.dumps(
                {"seconds": 60, "runs": [{k: v for k, v in good.items() if k != "stars"}]}),
             "every result"),
            ("a level that is none", json.dumps({"seconds": 60, "level": 0, "runs": [good]}),
             '"level" should be a whole number'),
            ("a level that is text", json.dumps({"seconds": 60, "level": "5", "runs": [good]}),
             '"level" should be a whole number'),
            ("an unknown strategy", json.dumps(
                {"seconds": 60, "runs": [dict(good, strategy="dance")]}), "a strategy"),
        ]
        for name, text, message in cases:
            with self.subTest(name), tempfile.TemporaryDirectory() as d:
                if text is not None:
                    (pathlib.Path(d) / balance.SAMPLE).write_text(text)
                with self.assertRaises(ValueError) as caught:
                    balance.read_sample(d)
                self.assertIn(message, str(caught.exception))
                self.assertEqual(checked(d, "/nonexistent")[0], 1)

    def test_the_game_still_plays_the_shipped_reports_sample(self):
        """The shipped report is current while the game plays its sample runs as they were;
        when this fails, it names the runs that moved: regenerate the report
        (python3 tools/balance.py --out tools/balance-report)."""
        code, said = checked(SHIPPED, game(self))
        self.assertEqual(code, 0, said)

    def test_a_sample_run_that_no_longer_plays_so_makes_the_report_stale(self):
        binary = game(self)
        cap, level, shipped = balance.read_sample(SHIPPED)
        moved = dict(shipped[0], score=shipped[0]["score"] + 1)
        with tempfile.TemporaryDirectory() as d:
            balance.write_sample(d, [moved, shipped[1]], cap, level)
            code, said = checked(d, binary)
        self.assertEqual(code, 1)
        self.assertIn(f"1 of its 2 sample runs play differently now:\n  "
                      f"{balance.run_name(balance.job_of(moved))}: counted {moved['score']} -> "
                      f"{shipped[0]['score']}\n", said)


class Batch(unittest.TestCase):
    # A run lost in play, failures by score, videos, both players that steer, a long level.
    JOBS = [(4, 4, "tap", 8), (1, 1, "tap+videos", 5), (8, 8, "tap", 4), (5, 9, "person", 8),
            (12, 5, "person", 7), (3, 7, "steer+videos", 2), (14, 10, "steer", 9),
            (9, 2, "steer+videos", 13)]

    def test_a_batch_plays_every_run_as_its_own_program_does(self):
        """Each run of a batch starts from a fresh game: the same results as a lone run, in
        any order, the same run twice in one program included; mid-game (a save at the
        report's level, the SDK warmed) and as a fresh save's first level alike."""
        binary = game(self)
        lone = balance.play_lone(binary, self.JOBS, 60, os.cpu_count() or 2)
        first = balance.play_lone(binary, self.JOBS[:3], 60, os.cpu_count() or 2, level=1)
        for name, jobs, level, alone in (
                ("in order", self.JOBS, balance.MID_GAME, lone),
                ("backwards", self.JOBS[::-1], balance.MID_GAME, lone),
                ("twice over", self.JOBS[:3] * 2, balance.MID_GAME, lone),
                ("a fresh save", self.JOBS[:3], 1, first)):
            with self.subTest(name):
                batched = balance.play_batch(binary, jobs, 60, level)
                self.assertEqual([balance.job_of(r) for r in batched], jobs)
                alone = {balance.job_of(r): r for r in alone}
                moved = [m for r in batched
                         for m in balance.differences([alone[balance.job_of(r)]], [r])]
                self.assertEqual(moved, [])

    def test_a_bad_batch_file_is_refused_with_its_line_before_any_run(self):
        binary = game(self)
        with tempfile.NamedTemporaryFile("w", suffix=".txt") as f:
            f.write("1 1 tap no-videos 1\n2 2 walk videos 1\n")
            f.flush()
            done = subprocess.run([str(binary), "--batch", f.name], capture_output=True,
                                  text=True, check=False)
        self.assertEqual(done.returncode, 2)
        self.assertEqual(done.stdout, "")
        self.assertIn(f"{f.name}: line 2: the player \"walk\" is not tap, steer or person",
                      done.stderr)


def main():
    ap = argparse.ArgumentParser(add_help=False)
    ap.add_argument("--binary", help="the game that replays the sample")
    known, rest = ap.parse_known_args()
    if known.binary:
        GAME.update(path=pathlib.Path(known.binary), given=True)
    unittest.main(argv=[sys.argv[0], *rest])


if __name__ == "__main__":
    main()
