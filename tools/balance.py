#!/usr/bin/env python3
"""Balance report: plays every top/bottom pair of views headless and tells how the levels play.

Each of the 15 x 11 pairs is played by three automatic players: tap only (--autoplay), steering
each cup at the best multiplier with a practised hand (--steer), and a person new to the game
(--person: slower, rougher aim, corrections while the balls flow, never a video). Tap only and
steering play each seed twice, without the extra-ball videos (--no-offers) and with the
automatic players' habit of taking one offer in three ("+videos"); the person never takes a
video, so it plays once. Several seeds each. The runs are split into one batch per core the
tool may use (`ballcascade --batch FILE`), each played by one program that gives every run a
fresh game, so a run plays as the lone `ballcascade --headless --views U L --seed N` would;
its trace (the event bus's posts, the screens) gives the phase times, and its per-level result
line the balls collected and counted. A run ends once its level's result screen has opened
(the rank screen, or the failure screen), or its failure screen in play, so the report keeps
working whatever screens follow. play_lone plays runs as programs of their own (stopped by
SIGTERM), what the batches are tested against.

    python3 tools/balance.py                 # 16 seeds a pair for steering and person, 8 tap
    python3 tools/balance.py --first-seed 101 --out /tmp/report   # another seed set
    python3 tools/balance.py --pairs 10:4 3:3 --seeds 20
    python3 tools/balance.py --check tools/balance-report   # is the shipped report current?
    python3 tools/balance.py --sample-only --out tools/balance-report   # only its sample

With every report goes a sample (sample.json): the exact results of a fixed few of its runs
that between them play every top view, every bottom view and every strategy. --check replays
them with the game as built and calls the report stale only when one plays differently,
naming the run and what moved; tools/balance_test.py does that for the shipped report. An edit
that changes no run (a comment, a rename) keeps the report current; a changed gate, wall or
ball count in a view shows in the runs that play it. --sample-only plays just the sample and
rewrites it, for when the figures are known not to have changed (it says what moved).

Writes to the output folder (default build/balance):
  runs.csv           one row per run
  sample.json        the sample's runs and their exact results (see above)
  pairs.csv/.md      per pair and strategy: median score, pass and three-star rates, phase
                     waits (median and worst), failures in play, runs that never ended
  summary.md         the targets checked; per strategy overall, per top view, per bottom view;
                     the scores just under and just over each star threshold
  heat-*.svg         pass rate and median score per pair, one map per strategy
  hist-*.svg         the scores of every run, one histogram per strategy
"""

import argparse
import concurrent.futures
import csv
import json
import os
import pathlib
import re
import resource
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = pathlib.Path(__file__).resolve().parent.parent
TOPS, BOTTOMS = 15, 11
# Every way a pair is played: the player and whether it takes the extra-ball videos.
STRATEGIES = {
    "tap": ["--autoplay", "--no-offers"],
    "steer": ["--steer", "--no-offers"],
    "person": ["--person"],
    "tap+videos": ["--autoplay"],
    "steer+videos": ["--steer"],
}
NAMES = {"tap": "tap only", "steer": "steering", "person": "person",
         "tap+videos": "tap only, with videos", "steer+videos": "steering, with videos"}
PLAIN = ("tap", "steer", "person")  # the targets are met without videos unless they say
# Tap only has little to vary between seeds (its reaction time and the physics' own draws).
TAP_SEEDS = 8
# Each pair plays seeds of its own, SEED_STRIDE apart from the next pair's: an automatic
# player's choices follow its seed (whether it takes an offer, how it reacts), so the same
# seeds under every pair would be the same few players everywhere, and a figure such as
# steering with videos would rest on how 16 of them chose, not on 2640 runs.
SEED_STRIDE = 1000


def seed_of(first_seed, top, bottom, i):
    """The `i`th seed (from 0) that pair top/bottom plays in the seed set from `first_seed`."""
    return first_seed + ((top - 1) * BOTTOMS + bottom - 1) * SEED_STRIDE + i
RESULT = re.compile(r"level \d+ \(views U(\d+) / L(\d+)\): (?:(\d+) collected, (\d+) counted|"
                    r"top phase still running)(.*)")
# The screen that shows a level's result opening: its rank, or its failure by the score.
RESULT_SCREEN = re.compile(r'"kind":"screen","action":"open","name":"(?:RankUI|FailureUI)"')
STARS = re.compile(r", (?:ended with )?(?:(\d) stars?|no star)\b")
SAMPLE = "sample.json"
# The level of the save each run plays: one in the middle of a game, past the first three
# (whose views are fixed) and past level 4, from which the top view's plus offer rolls; the ad
# SDK warmed as it is by then (AD_SIM_WARM_START: a rewarded video loaded from the start, as
# after minutes of play, where a fresh start has none yet when the offer is drawn).
MID_GAME = 5
# What a sample run must give again when replayed, as the messages name it.
SAMPLED = {"collected": "collected", "score": "counted", "stars": "stars",
           "failed_in_play": "failed in play", "ended": "ended", "videos": "videos",
           "top_wait": "top wait", "bottom_wait": "bottom wait", "level_time": "level time"}

# The targets the level tables are tuned against.
TARGETS = {
    "teach_tap_pass": 1.0,      # levels 1-3, tap only
    "steer_pass": 0.95,         # all pairs, steering
    "steer_pair_min": 0.75,     # no pair below this with steering
    "tap_pass": (0.55, 0.9), "person_pass": (0.65, 0.9),
    "top_view_min": 0.25,       # no top view below this, tap only or person
    "three_min": 0.15, "three_max": 0.5,  # steering's three-star rate
    "three_videos_max": 0.65,   # ... with videos
    "pile_up": 1.5,             # scores in the 10 below a threshold over those in the 10 above
    "top_wait_median": 2.5, "top_wait_worst": 6.0,
    # To the result screen, which opens 32 frames (0.53 s) after the count's end in every
    # run: the 3.5 s the count's end was held to, where the player sees it.
    "bottom_wait_median": 4.0, "bottom_wait_worst": 6.0,
}
NEAR = 10  # points either side of a threshold that count as just under or just over it


def thresholds():
    """The star thresholds as the start scene sets them on LevelManager."""
    scene = json.loads((ROOT / "assets" / "Scenes" / "Main.json").read_text(encoding="utf-8"))
    for child in scene.get("children", []):
        for comp in child.get("components", []):
            if comp.get("type") == "LevelManager":
                return (comp.get("mOneStarScore", 50), comp.get("mTwoStarScore", 120),
                        comp.get("mThreeStarScore", 200))
    return 50, 120, 200


# --- Playing runs ---------------------------------------------------------------------------
# Everything that starts the game and reads what a run did is here: the report and the sample
# both play through play_all.

def save_record(level):
    """The save file's text of a player at `level` (what the batch runner writes too)."""
    return json.dumps({"currentLevel": level, "totalScore": 0, "bestScore": 0, "mRank": 20000},
                      separators=(",", ":"))


def settings_of(level):
    """The game's settings for runs at `level`: past the first, a game under way, whose ad
    SDK has had its first rewarded video long loaded."""
    return json.dumps({"AD_SIM_WARM_START": level > 1})


def play(binary, top, bottom, strategy, seed, cap, level=MID_GAME):
    """One headless run at `level` of a save; returns its measures as a dict."""
    data = tempfile.mkdtemp(prefix="bc-balance-")
    if level > 1:
        (pathlib.Path(data) / "Userinfo.txt").write_text(save_record(level), encoding="utf-8")
    settings = pathlib.Path(data) / "balance-settings.json"
    settings.write_text(settings_of(level), encoding="utf-8")
    args = [str(binary), "--headless", *STRATEGIES[strategy], "--views", str(top), str(bottom),
            "--seed", str(seed), "--seconds", str(cap), "--data-dir", data,
            "--settings", str(settings), "--trace", "/dev/stdout"]
    run = {"top": top, "bottom": bottom, "strategy": strategy, "seed": seed, "score": None,
           "collected": None, "stars": None, "failed_in_play": False, "ended": False,
           "top_wait": None, "bottom_wait": None, "level_time": None, "videos": 0}
    last_fire = top_end = last_pour = None
    summary = []
    try:
        with subprocess.Popen(args, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                              text=True, bufsize=1) as proc:
            stopped = False

            def stop():
                # Once: the game runs on while the signal is on its way, so a lost level's failure
                # screen may still come through the pipe after the count's end, and a second
                # SIGTERM ends the game at once, before it prints the result line.
                nonlocal stopped
                if not stopped:
                    stopped = True
                    proc.send_signal(signal.SIGTERM)
            for line in proc.stdout:
                if not line.startswith("{"):
                    summary.append(line)
                    continue
                if stopped:
                    # The game runs on until the signal lands, a moment that depends on the
                    # machine: what it traces meanwhile (a retry's phases and count, the next
                    # offer) is not the played level's.
                    continue
                if run["ended"]:
                    # The count has ended: the wait goes on until the player sees the result.
                    if RESULT_SCREEN.search(line):
                        if last_pour is not None:
                            run["bottom_wait"] = json.loads(line).get("time", 0) - last_pour
                        stop()
                    continue
                if '"RewardedVideoAdRewarded"' in line:
                    run["videos"] += 1
                    continue
                if '"FailureUI"' in line and '"open"' in line:
                    stop()  # lost in play: the rest is retries
                    continue
                # Most lines are the counters' posts; only their zeros (last ball out) matter.
                if "OnBall" in line and '"payload":0}' not in line:
                    continue
                try:
                    event = json.loads(line)
                except json.JSONDecodeError:
                    continue
                if event.get("kind") != "post":
                    continue
                name, payload, t = event.get("name"), event.get("payload"), event.get("time", 0)
                if name == "OnBallShootCountChange" and payload == 0 and top_end is None:
                    last_fire = t
                elif name == "OnTopAllBallCollected" and top_end is None:
                    top_end = t
                elif name == "OnBallTopCountChange" and payload == 0 and top_end is not None:
                    last_pour = t  # in the bottom view the pour posts its remaining balls here
                elif name == "OnBottomAllBallCollected" and not run["ended"]:
                    run["ended"] = True
                    run["level_time"] = t
    finally:
        shutil.rmtree(data, ignore_errors=True)
    if last_fire is not None and top_end is not None:
        run["top_wait"] = top_end - last_fire
    run.update(result_of(summary, run["ended"]))
    return run


def result_of(lines, ended):
    """The balls collected and counted, the stars the game gave (None before the count's end)
    and whether the level was lost in play, from the run's per-level result line, e.g.
    "level 1 (views U7 / L2): 57 collected, 112 counted, ended with 1 star" (later screens add
    to the line; a level lost before its count ended says "failed")."""
    for line in lines:
        m = RESULT.search(line)
        if m:
            rest = m.group(5) or ""
            stars = STARS.match(rest)
            return {"collected": int(m.group(3)) if m.group(3) else None,
                    "score": int(m.group(4)) if m.group(4) else 0,
                    "stars": int(stars.group(1) or 0) if stars else None,
                    "failed_in_play": "failed in play" in rest or
                                      (not ended and "failed" in rest)}
    return {"collected": None, "score": 0, "stars": None, "failed_in_play": False}


def play_lone(binary, jobs, cap, workers, progress=False, level=MID_GAME):
    """Plays every (top, bottom, strategy, seed) of `jobs` as a program of its own, `workers`
    runs at a time; the runs in the order of `jobs`. What the batches are held to."""
    with concurrent.futures.ThreadPoolExecutor(max_workers=workers) as pool:
        futures = [pool.submit(play, binary, t, b, s, seed, cap, level)
                   for t, b, s, seed in jobs]
        if progress:
            for i, _ in enumerate(concurrent.futures.as_completed(futures), 1):
                if i % 100 == 0 or i == len(futures):
                    print(f"  {i} of {len(futures)} runs", file=sys.stderr)
        return [f.result() for f in futures]


def batch_line(job, level=MID_GAME):
    """The batch file's line of a run: TOP BOTTOM PLAYER VIDEOS SEED LEVEL."""
    top, bottom, strategy, seed = job
    player = strategy.split("+")[0]
    videos = "no-videos" if "--no-offers" in STRATEGIES[strategy] else "videos"
    return f"{top} {bottom} {player} {videos} {seed} {level}"


def run_of_batch(job, line):
    """A run's measures from its batch result line (the game's --batch output)."""
    top, bottom, strategy, seed = job
    if "error" in line:
        raise RuntimeError(f"{run_name(job)}: {line['error']}")
    run = {"top": top, "bottom": bottom, "strategy": strategy, "seed": seed,
           "ended": line["ended"], "top_wait": line["top_wait"],
           "bottom_wait": line["bottom_wait"], "level_time": line["level_time"],
           "videos": line["videos_watched"]}
    run.update(result_of([line["result"]], run["ended"]))
    return run


def batch_environment():
    """The game's environment for a batch: each run's data directory in memory when the
    machine has a tmpfs (a run writes and syncs its save; on a disk that is a fifth of it)."""
    env = dict(os.environ)
    if os.access("/dev/shm", os.W_OK | os.X_OK) and os.path.isdir("/dev/shm"):
        env["TMPDIR"] = "/dev/shm"
    return env


def play_batch(binary, jobs, cap, level=MID_GAME):
    """Plays `jobs` in one program (--batch): each run from a fresh game, as a lone one."""
    with tempfile.NamedTemporaryFile("w", prefix="bc-batch-", suffix=".txt") as f, \
            tempfile.NamedTemporaryFile("w", prefix="bc-settings-", suffix=".json") as settings:
        f.write("".join(batch_line(j, level) + "\n" for j in jobs))
        f.flush()
        settings.write(settings_of(level))
        settings.flush()
        done = subprocess.run([str(binary), "--batch", f.name, "--seconds", str(cap),
                               "--settings", settings.name],
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                              check=False, env=batch_environment())
    lines = [json.loads(line) for line in done.stdout.splitlines() if line.startswith("{")]
    if len(lines) != len(jobs):
        raise RuntimeError(f"{binary} --batch played {len(lines)} of {len(jobs)} runs "
                           f"(exit code {done.returncode})")
    return [run_of_batch(j, line) for j, line in zip(jobs, lines)]


def play_all(binary, jobs, cap, workers, progress=False, level=MID_GAME):
    """Plays every (top, bottom, strategy, seed) of `jobs` in `workers` programs at a time,
    each a batch of runs (one per worker, so starting the game costs once a core); the runs
    in the order of `jobs`."""
    workers = max(1, min(workers, len(jobs)))
    # Every worker's share spread over the list, so the long and short views even out.
    shares = [list(range(w, len(jobs), workers)) for w in range(workers)]
    runs = [None] * len(jobs)
    with concurrent.futures.ThreadPoolExecutor(max_workers=workers) as pool:
        futures = {pool.submit(play_batch, binary, [jobs[i] for i in share], cap, level): share
                   for share in shares}
        for future in concurrent.futures.as_completed(futures):
            for i, run in zip(futures[future], future.result()):
                runs[i] = run
            if progress:
                print(f"  {sum(r is not None for r in runs)} of {len(jobs)} runs",
                      file=sys.stderr)
    return runs


# --- The sample -----------------------------------------------------------------------------

def sample_jobs(first_seed=1):
    """The runs kept with a report to tell whether it still holds, 45: every top view played
    tapping, then as the person new to the game, then steering (tap only and steering with
    the videos on odd views), while the bottom views follow in turn, four or five each and
    each played all three ways. Seeds go round tap only's, each from the pair's own, so every
    one is a run of the report itself. When chosen, against the views then and with the same
    seeds under every pair: of the 160 changes of a gate's number by one, 149 moved some run
    of the report and this sample caught 139 (each miss moved 2 to 163 of its 10560 runs); the
    same shape with other seeds caught 125 to 141, the 33 runs first tried 113."""
    ways = (("tap", "tap+videos"), ("person", "person"), ("steer", "steer+videos"))
    jobs = []
    for i in range(len(ways) * TOPS):
        top, bottom = i % TOPS + 1, i % BOTTOMS + 1
        jobs.append((top, bottom, ways[i // TOPS][top % 2],
                     seed_of(first_seed, top, bottom, (i + 4) % TAP_SEEDS)))
    return jobs


def job_of(run):
    return run["top"], run["bottom"], run["strategy"], run["seed"]


def run_name(job):
    top, bottom, strategy, seed = job
    return f"U{top} / L{bottom}, {strategy}, seed {seed}"


def write_sample(folder, runs, cap, level=MID_GAME):
    """sample.json: the game-seconds cap and the save's level the runs were played with, and
    one run a line (the key of the run and every result the replay must give again)."""
    lines = [json.dumps({k: r[k] for k in ("top", "bottom", "strategy", "seed", *SAMPLED)})
             for r in runs]
    text = ('{"seconds": ' + json.dumps(cap) + ', "level": ' + json.dumps(level)
            + ',\n "runs": [\n  ' + ",\n  ".join(lines) + "\n ]}\n")
    (pathlib.Path(folder) / SAMPLE).write_text(text, encoding="utf-8")


def read_sample(folder):
    """The sample stored in `folder` as (cap, level, runs); ValueError says what is wrong with
    it. A sample from before runs played mid-game has no level: it played level 1."""
    path = pathlib.Path(folder) / SAMPLE
    try:
        data = json.loads(path.read_text(encoding="utf-8"))
    except FileNotFoundError:
        raise ValueError(f"no sample at {path}") from None
    except json.JSONDecodeError as e:
        raise ValueError(f"{path} is not JSON: {e}") from None
    runs = data.get("runs") if isinstance(data, dict) else None
    cap = data.get("seconds") if isinstance(data, dict) else None
    level = data.get("level", 1) if isinstance(data, dict) else None
    if not isinstance(cap, (int, float)) or not isinstance(runs, list) or not runs:
        raise ValueError(f"{path} should hold \"seconds\" and a list of \"runs\"")
    if isinstance(level, bool) or not isinstance(level, int) or not 1 <= level <= 1000000:
        raise ValueError(f"{path}: \"level\" should be a whole number from 1 to 1000000, "
                         f"not {level!r}")
    for r in runs:
        if not isinstance(r, dict) or any(k not in r for k in ("top", "bottom", "strategy",
                                                                   "seed", *SAMPLED)) \
                or r["strategy"] not in STRATEGIES:
            raise ValueError(f"{path}: a run should name top, bottom, a strategy, seed and "
                             f"every result ({', '.join(SAMPLED)}), not {r!r}")
    return cap, level, runs


def same(a, b):
    """Whether two results of a run agree: waits and times are game times, whole frames
    apart when they differ, so a float that only lost its last bit is the same."""
    if isinstance(a, float) or isinstance(b, float):
        return a is not None and b is not None and abs(a - b) < 1e-6
    return a == b


def shown(value):
    """A result as a message shows it: game times to the millisecond (a frame is 17)."""
    return f"{value:.3f}" if isinstance(value, float) else str(value)


def differences(stored, replayed):
    """For each stored run whose replay differs, "U3 / L4, steer, seed 2: counted 620 -> 612,
    stars 3 -> 2"; a stored run without a replay is named too."""
    by_job = {job_of(r): r for r in replayed}
    out = []
    for r in stored:
        now = by_job.get(job_of(r))
        if now is None:
            out.append(f"{run_name(job_of(r))}: not replayed")
            continue
        moved = [f"{SAMPLED[k]} {shown(r[k])} -> {shown(now.get(k))}" for k in SAMPLED
                 if not same(r[k], now.get(k))]
        if moved:
            out.append(f"{run_name(job_of(r))}: " + ", ".join(moved))
    return out


def check(folder, binary, workers):
    """0 when every sample run of the report in `folder` plays as it did when the report was
    made, else 1 with a message naming each run that moved and what moved."""
    try:
        cap, level, stored = read_sample(folder)
    except ValueError as e:
        print(f"balance: {e}; run python3 tools/balance.py --out {folder}", file=sys.stderr)
        return 1
    if not pathlib.Path(binary).exists():
        print(f"balance: no game at {binary}; build it first (scripts/build.sh)",
              file=sys.stderr)
        return 1
    moved = differences(stored, play_all(binary, [job_of(r) for r in stored], cap, workers,
                                         level=level))
    if moved:
        print(f"balance: the report in {folder} is stale: {len(moved)} of its {len(stored)} "
              "sample runs play differently now:\n  " + "\n  ".join(moved) +
              f"\nrun python3 tools/balance.py --out {folder}", file=sys.stderr)
        return 1
    print(f"balance: the {len(stored)} sample runs of {folder} play as when it was made")
    return 0


def median(values):
    values = [v for v in values if v is not None]
    return statistics.median(values) if values else None


def worst(values):
    values = [v for v in values if v is not None]
    return max(values) if values else None


def rate(runs, test):
    return sum(1 for r in runs if test(r)) / len(runs) if runs else 0.0


def quantile(values, q):
    values = sorted(v for v in values if v is not None)
    return values[min(len(values) - 1, int(q * len(values)))] if values else None


def stats(runs, stars):
    one, two, three = stars
    scores = [r["score"] for r in runs]
    return {
        "runs": len(runs),
        "score_low": quantile(scores, 0.25),
        "median_score": median(scores),
        "score_high": quantile(scores, 0.75),
        "pass": rate(runs, lambda r: r["score"] >= one),
        "two": rate(runs, lambda r: r["score"] >= two),
        "three": rate(runs, lambda r: r["score"] >= three),
        "top_wait_median": median([r["top_wait"] for r in runs]),
        "top_wait_worst": worst([r["top_wait"] for r in runs]),
        "bottom_wait_median": median([r["bottom_wait"] for r in runs]),
        "bottom_wait_worst": worst([r["bottom_wait"] for r in runs]),
        "videos": sum(r.get("videos", 0) for r in runs),
        "failed_in_play": sum(1 for r in runs if r["failed_in_play"]),
        "never_ended": sum(1 for r in runs if not r["ended"] and not r["failed_in_play"]),
    }


COLUMNS = ["runs", "score_low", "median_score", "score_high", "pass", "two", "three",
           "top_wait_median", "top_wait_worst", "bottom_wait_median", "bottom_wait_worst",
           "videos", "failed_in_play", "never_ended"]
HEADINGS = ["runs", "score q1", "median score", "score q3", "pass", "2+ stars", "3 stars",
            "top wait med", "top wait worst", "bottom wait med", "bottom wait worst", "videos",
            "failed in play", "never ended"]


def cell(key, value):
    if value is None:
        return "-"
    if key in ("pass", "two", "three"):
        return f"{value * 100:.0f}%"
    if "wait" in key:
        return f"{value:.1f}"
    if "score" in key:
        return f"{value:.0f}"
    return str(value)


def markdown_table(first, rows):
    out = ["| " + " | ".join(first + HEADINGS) + " |",
           "|" + "---|" * (len(first) + len(HEADINGS))]
    for keys, s in rows:
        out.append("| " + " | ".join(list(keys) + [cell(k, s[k]) for k in COLUMNS]) + " |")
    return "\n".join(out) + "\n"


def near_thresholds(scores, stars):
    """For each threshold, the scores in the NEAR points below it and in the NEAR at or above."""
    return [(t, sum(1 for s in scores if t - NEAR <= s < t),
             sum(1 for s in scores if t <= s < t + NEAR)) for t in stars]


def pile_up_ok(below, above):
    return below <= TARGETS["pile_up"] * above


def near_table(runs, stars):
    out = ["| strategy | " + " | ".join(f"{t - NEAR}-{t - 1} / {t}-{t + NEAR - 1}" for t in stars)
           + " |", "|---|" + "---|" * len(stars)]
    for s in STRATEGIES:
        scores = [r["score"] for r in runs if r["strategy"] == s]
        if not scores:
            continue
        cells = []
        for _, below, above in near_thresholds(scores, stars):
            mark = "" if pile_up_ok(below, above) else " (pile-up)"
            cells.append(f"{below} / {above}{mark}")
        out.append(f"| {s} | " + " | ".join(cells) + " |")
    return "\n".join(out) + "\n"


# --- Pictures (SVG drawn here) ------------------------------------------------------------

def colour(fraction):
    """Red (0) through amber to green (1)."""
    f = max(0.0, min(1.0, fraction))
    if f < 0.5:
        r, g = 214, int(60 + (190 - 60) * f * 2)
    else:
        r, g = int(214 - (214 - 46) * (f - 0.5) * 2), int(190 - (190 - 160) * (f - 0.5) * 2)
    return f"#{r:02x}{g:02x}{70:02x}"


def heat_map(path, title, values, label, scale):
    """values[(top, bottom)] -> number; scale maps a value to 0..1 for its colour."""
    cw, ch, left, head = 46, 30, 60, 70
    width, height = left + BOTTOMS * cw + 20, head + TOPS * ch + 50
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
             f'font-family="DejaVu Sans, sans-serif">',
             f'<rect width="{width}" height="{height}" fill="#1d2740"/>',
             f'<text x="{left}" y="26" fill="#f4f1e8" font-size="17">{title}</text>',
             f'<text x="{left}" y="48" fill="#c9c2ae" font-size="12">rows: top view U1-U15, '
             f'columns: bottom view L1-L11; {label}</text>']
    for b in range(1, BOTTOMS + 1):
        parts.append(f'<text x="{left + (b - 0.5) * cw}" y="{head - 6}" fill="#c9c2ae" '
                     f'font-size="12" text-anchor="middle">L{b}</text>')
    for t in range(1, TOPS + 1):
        y = head + (t - 1) * ch
        parts.append(f'<text x="{left - 8}" y="{y + ch * 0.65}" fill="#c9c2ae" font-size="12" '
                     f'text-anchor="end">U{t}</text>')
        for b in range(1, BOTTOMS + 1):
            v = values.get((t, b))
            x = left + (b - 1) * cw
            fill = "#3a3f4f" if v is None else colour(scale(v))
            text = "" if v is None else label_of(v, label)
            parts.append(f'<rect x="{x + 1}" y="{y + 1}" width="{cw - 2}" height="{ch - 2}" '
                         f'fill="{fill}" rx="3"/>')
            parts.append(f'<text x="{x + cw / 2}" y="{y + ch * 0.65}" fill="#10131c" '
                         f'font-size="11" text-anchor="middle">{text}</text>')
    parts.append("</svg>")
    path.write_text("\n".join(parts) + "\n", encoding="utf-8")


def label_of(v, label):
    return f"{v * 100:.0f}" if label.startswith("pass") else f"{v:.0f}"


def histogram(path, title, scores, stars, bin_width=20):
    top = max(scores + [stars[2] + bin_width])
    bins = [0] * (int(top // bin_width) + 1)
    for s in scores:
        bins[int(s // bin_width)] += 1
    bw, plot_h, left, head = 14, 220, 50, 60
    width, height = left + len(bins) * bw + 30, head + plot_h + 50
    most = max(bins) or 1
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
             f'font-family="DejaVu Sans, sans-serif">',
             f'<rect width="{width}" height="{height}" fill="#1d2740"/>',
             f'<text x="{left}" y="26" fill="#f4f1e8" font-size="17">{title}</text>',
             f'<text x="{left}" y="46" fill="#c9c2ae" font-size="12">{len(scores)} runs, '
             f'bins of {bin_width}; lines at the star thresholds {stars[0]}, {stars[1]}, '
             f'{stars[2]}; tallest bar {most}</text>']
    base = head + plot_h
    for i, n in enumerate(bins):
        h = plot_h * n / most
        low = i * bin_width
        fill = ("#e5484d" if low < stars[0] else "#f0a830" if low < stars[1]
                else "#8fd694" if low < stars[2] else "#2fbf71")
        parts.append(f'<rect x="{left + i * bw}" y="{base - h:.1f}" width="{bw - 1}" '
                     f'height="{h:.1f}" fill="{fill}"/>')
    for s in stars:
        x = left + s / bin_width * bw
        parts.append(f'<line x1="{x:.1f}" y1="{head}" x2="{x:.1f}" y2="{base}" '
                     f'stroke="#ffd166" stroke-dasharray="4 3"/>')
    for tick in range(0, int(top) + 1, 100):
        x = left + tick / bin_width * bw
        parts.append(f'<text x="{x:.1f}" y="{base + 16}" fill="#c9c2ae" font-size="11" '
                     f'text-anchor="middle">{tick}</text>')
    parts.append(f'<text x="{left}" y="{base + 36}" fill="#c9c2ae" font-size="12">score</text>')
    parts.append("</svg>")
    path.write_text("\n".join(parts) + "\n", encoding="utf-8")


# --- The report ---------------------------------------------------------------------------

def targets(runs, stars):
    """The targets table (markdown) and whether every target is met."""
    by = lambda **kw: [r for r in runs if all(r[k] == v for k, v in kw.items())]
    one, _, three = stars
    passed = lambda r: r["score"] >= one
    teach = [r for r in by(strategy="tap") if r["top"] == r["bottom"] and r["top"] <= 3]
    groups = {}
    for r in runs:
        groups.setdefault((r["top"], r["bottom"], r["strategy"]), []).append(r)
    pair_pass = [rate(g, passed) for (t, b, s), g in groups.items() if s == "steer"]
    three_tops = {r["top"] for r in by(strategy="steer") if r["score"] >= three}

    def top_min(strategy):
        rates = [rate(by(strategy=strategy, top=t), passed) for t in range(1, TOPS + 1)
                 if by(strategy=strategy, top=t)]
        return min(rates) if rates else None

    def pile_ups():
        worst_ratio, where = 0.0, "-"
        for s in PLAIN:
            scores = [r["score"] for r in by(strategy=s)]
            for t, below, above in near_thresholds(scores, stars):
                ratio = below / above if above else (float("inf") if below else 0.0)
                if ratio > worst_ratio:
                    worst_ratio, where = ratio, f"{s} at {t}: {below} / {above}"
        return worst_ratio, where

    T = TARGETS
    within = lambda lo, hi: lambda v: v is not None and lo <= v <= hi
    at_least = lambda lo: lambda v: v is not None and v >= lo
    at_most = lambda hi: lambda v: v is not None and v <= hi
    ratio, where = pile_ups()
    waits = stats(runs, stars)
    rows = [
        ("levels 1-3's views (U1 / L1 to U3 / L3), tap only: pass",
         rate(teach, passed) if teach else None,
         f">= {T['teach_tap_pass']:.0%}", at_least(T["teach_tap_pass"]), "%"),
        ("all pairs, steering: pass", rate(by(strategy="steer"), passed),
         f">= {T['steer_pass']:.0%}", at_least(T["steer_pass"]), "%"),
        ("weakest pair, steering: pass", min(pair_pass) if pair_pass else None,
         f">= {T['steer_pair_min']:.0%}", at_least(T["steer_pair_min"]), "%"),
        ("all pairs, tap only: pass", rate(by(strategy="tap"), passed),
         f"{T['tap_pass'][0]:.0%} to {T['tap_pass'][1]:.0%}", within(*T["tap_pass"]), "%"),
        ("all pairs, person: pass", rate(by(strategy="person"), passed),
         f"{T['person_pass'][0]:.0%} to {T['person_pass'][1]:.0%}", within(*T["person_pass"]),
         "%"),
        ("weakest top view, tap only: pass", top_min("tap"), f">= {T['top_view_min']:.0%}",
         at_least(T["top_view_min"]), "%"),
        ("weakest top view, person: pass", top_min("person"), f">= {T['top_view_min']:.0%}",
         at_least(T["top_view_min"]), "%"),
        ("steering: three stars", rate(by(strategy="steer"), lambda r: r["score"] >= three),
         f"{T['three_min']:.0%} to {T['three_max']:.0%}", within(T["three_min"], T["three_max"]),
         "%"),
        ("steering with videos: three stars",
         rate(by(strategy="steer+videos"), lambda r: r["score"] >= three)
         if by(strategy="steer+videos") else None,
         f"<= {T['three_videos_max']:.0%}", at_most(T["three_videos_max"]), "%"),
        ("top views with three stars in some steering run", len(three_tops), f"{TOPS}",
         lambda v: v == TOPS, ""),
        (f"worst pile-up under a star (the {NEAR} below over the {NEAR} above; {where})",
         ratio, f"<= {T['pile_up']}", at_most(T["pile_up"]), "x"),
        ("last fired ball to the top phase's end, median s", waits["top_wait_median"],
         f"<= {T['top_wait_median']}", at_most(T["top_wait_median"]), "s"),
        ("... worst s", waits["top_wait_worst"], f"<= {T['top_wait_worst']}",
         at_most(T["top_wait_worst"]), "s"),
        ("last poured ball to the result screen, median s", waits["bottom_wait_median"],
         f"<= {T['bottom_wait_median']}", at_most(T["bottom_wait_median"]), "s"),
        ("... worst s", waits["bottom_wait_worst"], f"<= {T['bottom_wait_worst']}",
         at_most(T["bottom_wait_worst"]), "s"),
    ]
    out = ["| measure | value | target | met |", "|---|---|---|---|"]
    met_all = True
    for name, value, target, ok, unit in rows:
        met = ok(value)
        met_all &= met
        shown = ("-" if value is None else f"{value * 100:.0f}%" if unit == "%"
                 else f"{value:.2f}" if unit in ("s", "x") else str(value))
        out.append(f"| {name} | {shown} | {target} | {'yes' if met else 'NO'} |")
    # Not targets, but what the views are shaped against: a pair where nobody can reach three
    # stars, or where steering always does, has nothing to play for.
    for label, strategies, test in (
            ("pairs where no steering or person run reaches three stars", ("steer", "person"),
             lambda g: not any(r["score"] >= three for r in g)),
            ("pairs where every steering run reaches three stars", ("steer",),
             lambda g: all(r["score"] >= three for r in g))):
        count = 0
        for t in range(1, TOPS + 1):
            for b in range(1, BOTTOMS + 1):
                g = [r for s in strategies for r in groups.get((t, b, s), [])]
                count += bool(g) and test(g)
        out.append(f"| {label} | {count} | as few as can be | - |")
    return "\n".join(out) + "\n", met_all


def cpu_seconds():
    """Processor time used so far by this tool and the runs it waited for."""
    own = resource.getrusage(resource.RUSAGE_SELF)
    runs = resource.getrusage(resource.RUSAGE_CHILDREN)
    return own.ru_utime + own.ru_stime + runs.ru_utime + runs.ru_stime


def report(runs, out, stars, wall, jobs, cpu=None, sample=None, cap=None, level=MID_GAME):
    """Writes the report of `runs` (played at `level` of a save) into `out`, and with it
    `sample` (runs played with the game-seconds cap `cap`) when given. True when every target
    is met."""
    out.mkdir(parents=True, exist_ok=True)
    if sample:
        write_sample(out, sample, cap, level)
    fields = list(runs[0].keys())
    with open(out / "runs.csv", "w", newline="", encoding="utf-8") as f:
        w = csv.DictWriter(f, fieldnames=fields)
        w.writeheader()
        w.writerows(runs)

    group = {}
    for r in runs:
        group.setdefault((r["top"], r["bottom"], r["strategy"]), []).append(r)
    order = {s: i for i, s in enumerate(STRATEGIES)}
    pair_rows = [((f"U{t}", f"L{b}", s), stats(group[(t, b, s)], stars))
                 for (t, b, s) in sorted(group, key=lambda k: (k[0], k[1], order[k[2]]))]
    with open(out / "pairs.csv", "w", newline="", encoding="utf-8") as f:
        w = csv.writer(f)
        w.writerow(["top", "bottom", "strategy"] + COLUMNS)
        for keys, s in pair_rows:
            w.writerow(list(keys) + [s[k] for k in COLUMNS])
    (out / "pairs.md").write_text("# Every pair and strategy\n\n" +
                                  markdown_table(["top", "bottom", "strategy"], pair_rows),
                                  encoding="utf-8")
    played = [s for s in STRATEGIES if any(r["strategy"] == s for r in runs)]

    def summary_rows(key, count, prefix):
        rows = []
        for n in range(1, count + 1):
            for s in played:
                chosen = [r for r in runs if r[key] == n and r["strategy"] == s]
                if chosen:
                    rows.append(((f"{prefix}{n}", s), stats(chosen, stars)))
        return rows

    overall = [((s,), stats([r for r in runs if r["strategy"] == s], stars)) for s in played]
    target_table, met = targets(runs, stars)
    per_pair = {s: max(sum(1 for r in runs if r["strategy"] == s and (r["top"], r["bottom"]) == k)
                       for k in {(r["top"], r["bottom"]) for r in runs}) for s in played}
    first = min(r["seed"] - seed_of(0, r["top"], r["bottom"], 0) for r in runs) if runs else 0
    seed_text = ("; ".join(f"{s} {n}" for s, n in per_pair.items() if n)
                 + f", from seed {first} of each pair's own ({SEED_STRIDE} apart from pair to "
                 "pair, U1 / L1 first)")
    text = [
        "# Balance report\n",
        (f"Kept current by behaviour: {SAMPLE} holds the exact results of {len(sample)} runs "
         "that play every top view, bottom view and strategy; `python3 tools/balance.py "
         "--check tools/balance-report` replays them and names any that plays differently.\n"
         if sample else ""),
        f"{len(runs)} runs in {wall:.0f} s on {jobs} parallel jobs"
        + (f" (processor time {cpu:.0f} s)" if cpu else "")
        + ". " + (f"Every run plays its pair as level {level} of a save, in the middle of a "
                  "game: the top view's plus offer is shown (from level 3) and rolls (from 4), "
                  "and the ad SDK is warmed as it is by then, a rewarded video loaded from the "
                  "start (`AD_SIM_WARM_START`)" if level > 1 else
                  "Every run plays its pair as a fresh save's first level, the ad SDK just "
                  "started")
        + f". Seeds a pair: {seed_text}. Stars at {stars[0]} / {stars[1]} / {stars[2]}; "
        f"a run passes with at least {stars[0]}. Strategies: "
        + ", ".join(f"{s} ({NAMES[s]}, `{' '.join(STRATEGIES[s])}`)" for s in played)
        + ". The targets hold without videos unless they say; the waits count every run. "
        "Waits in game seconds: top, from the last fired ball to \"OnTopAllBallCollected\"; "
        "bottom, from the last poured ball to the result screen opening (the rank screen, or "
        "the failure screen of a level lost by its score), as the player sees it.\n",
        "## Targets\n", target_table,
        f"\n## Scores just under and just over each star (the {NEAR} points below / the {NEAR} "
        f"at or above; a pile-up when the first is over {TARGETS['pile_up']} times the "
        "second)\n", near_table(runs, stars),
        "\n## Overall\n", markdown_table(["strategy"], overall),
        "\n## Per top view\n", markdown_table(["top", "strategy"], summary_rows("top", TOPS, "U")),
        "\n## Per bottom view\n",
        markdown_table(["bottom", "strategy"], summary_rows("bottom", BOTTOMS, "L")),
        "\nPictures: " + ", ".join(f"heat-pass-{s}.svg, heat-score-{s}.svg, hist-{s}.svg"
                                   for s in played)
        + "; every pair: pairs.md / pairs.csv; every run: runs.csv.\n",
    ]
    (out / "summary.md").write_text("\n".join(text), encoding="utf-8")

    for s in played:
        name = NAMES[s]
        cells = {(t, b): stats(group[(t, b, s)], stars) for (t, b, ss) in group if ss == s}
        heat_map(out / f"heat-pass-{s}.svg", f"Pass rate, {name}",
                 {k: v["pass"] for k, v in cells.items()}, "pass rate in %", lambda v: v)
        heat_map(out / f"heat-score-{s}.svg", f"Median score, {name}",
                 {k: v["median_score"] for k, v in cells.items()},
                 f"median score (green at {stars[2]} and above)", lambda v: v / stars[2])
        histogram(out / f"hist-{s}.svg", f"Scores, {name}",
                  [r["score"] for r in runs if r["strategy"] == s], stars, bin_width=10)
    return met


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--seeds", type=int, default=16,
                    help="runs per pair for steering and the person (16)")
    ap.add_argument("--tap-seeds", type=int, default=TAP_SEEDS,
                    help=f"runs per pair for tap only ({TAP_SEEDS})")
    ap.add_argument("--strategies", nargs="*", choices=list(STRATEGIES),
                    help="only these (default: all)")
    ap.add_argument("--check", metavar="FOLDER",
                    help="only replay the sample of the report in FOLDER and tell whether the "
                         "game still plays it the same")
    ap.add_argument("--sample-only", action="store_true",
                    help="only play the sample and write it to the output folder, for when the "
                         "report's figures are known not to have changed")
    ap.add_argument("--jobs", type=int, default=len(os.sched_getaffinity(0)) or 2,
                    help="games at a time, each playing its share of the runs in one batch "
                         "(the cores this process may use)")
    ap.add_argument("--binary", default=str(ROOT / "build" / "ballcascade"))
    ap.add_argument("--out", default=str(ROOT / "build" / "balance"))
    ap.add_argument("--pairs", nargs="*", metavar="U:L",
                    help="only these pairs, e.g. 10:4 (default: all 165)")
    ap.add_argument("--seconds", type=float, default=60,
                    help="game seconds after which a run that hasn't ended is stopped (60; "
                         "the longest level takes under 30)")
    ap.add_argument("--first-seed", type=int, default=1)
    ap.add_argument("--level", type=int, default=MID_GAME,
                    help=f"the level of the save every run plays ({MID_GAME}, mid-game, the ad "
                         "SDK warmed; 1: a fresh save's first level, the SDK just started)")
    a = ap.parse_args()
    if a.seeds < 1 or a.tap_seeds < 1 or a.jobs < 1:
        ap.error("--seeds, --tap-seeds and --jobs must be at least 1")
    if max(a.seeds, a.tap_seeds) > SEED_STRIDE or not 0 <= a.first_seed < SEED_STRIDE:
        ap.error(f"a pair plays at most {SEED_STRIDE} seeds, from a first seed of 0 to "
                 f"{SEED_STRIDE - 1}")
    if not 1 <= a.level <= 1000000:
        ap.error("--level must be 1 to 1000000")
    if a.check:
        return check(a.check, a.binary, a.jobs)
    binary = pathlib.Path(a.binary)
    if not binary.exists():
        sys.exit(f"balance: no game at {binary}; build it first (scripts/build.sh)")
    out = pathlib.Path(a.out)
    sample = sample_jobs(a.first_seed)
    if a.sample_only:
        return write_sample_only(binary, out, sample, a.seconds, a.jobs, a.level)
    if a.pairs:
        pairs = []
        for p in a.pairs:
            m = re.fullmatch(r"(\d+):(\d+)", p)
            if not m or not (1 <= int(m[1]) <= TOPS and 1 <= int(m[2]) <= BOTTOMS):
                ap.error(f"a pair is U:L with U 1-{TOPS} and L 1-{BOTTOMS}, not {p!r}")
            pairs.append((int(m[1]), int(m[2])))
    else:
        pairs = [(t, b) for t in range(1, TOPS + 1) for b in range(1, BOTTOMS + 1)]
    stars = thresholds()
    jobs = [(t, b, s, seed_of(a.first_seed, t, b, i)) for t, b in pairs
            for s in a.strategies or STRATEGIES
            for i in range(a.tap_seeds if s.startswith("tap") else a.seeds)]
    # The full report plays every sample run; a partial one plays the rest of the sample too,
    # so every report can be checked (those runs stay out of its figures).
    chosen = set(jobs)
    extra = [j for j in sample if j not in chosen]
    start, cpu_start = time.monotonic(), cpu_seconds()
    played = play_all(binary, jobs + extra, a.seconds, a.jobs, progress=True, level=a.level)
    wall = time.monotonic() - start
    by_job = {job_of(r): r for r in played}
    order = {s: i for i, s in enumerate(STRATEGIES)}
    runs = sorted(played[:len(jobs)],
                  key=lambda r: (r["top"], r["bottom"], order[r["strategy"]], r["seed"]))
    if not any(r["ended"] or r["collected"] is not None for r in runs):
        sys.exit(f"balance: no run played a level; see what {binary} --headless --autoplay "
                 "--seconds 5 says")
    met = report(runs, out, stars, wall, a.jobs, cpu_seconds() - cpu_start,
                 [by_job[j] for j in sample], a.seconds, a.level)
    print((out / "summary.md").read_text(encoding="utf-8").split("## Overall")[0])
    print(f"report in {out} ({wall:.0f} s)")
    return 0 if met else 1


def write_sample_only(binary, out, sample, cap, workers, level=MID_GAME):
    """Plays the sample alone and writes it into `out`, telling which stored runs moved."""
    runs = play_all(binary, sample, cap, workers, level=level)
    try:
        _, _, before = read_sample(out)
        moved = differences(before, runs)
    except ValueError:
        moved = None
    out.mkdir(parents=True, exist_ok=True)
    write_sample(out, runs, cap, level)
    if moved:
        print(f"balance: {len(moved)} sample runs moved:\n  " + "\n  ".join(moved),
              file=sys.stderr)
    elif moved is not None:
        print("balance: the sample plays as before", file=sys.stderr)
    print(f"sample of {len(runs)} runs in {out / SAMPLE}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
