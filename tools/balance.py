#!/usr/bin/env python3
"""Balance report: plays every top/bottom pair of views headless and tells how the levels play.

Each of the 15 x 11 pairs is played with both automatic strategies (tap only: --autoplay;
steering each cup at the best multiplier: --steer), several seeds each, in parallel over the
machine's cores. Every run is the real program (`ballcascade --headless --views U L`); its
trace (the event bus's posts) gives the phase times, and its per-level result line gives the
balls collected and counted. A run is stopped (SIGTERM, which ends it like quitting) once its
level's count has ended, so the report keeps working whatever screens follow the count.

    python3 tools/balance.py                 # 4 seeds per pair and strategy
    python3 tools/balance.py --seeds 10 --out /tmp/report
    python3 tools/balance.py --pairs 10:4 3:3 --seeds 20

Writes to the output folder (default build/balance):
  runs.csv           one row per run
  pairs.csv/.md      per pair and strategy: median score, pass and three-star rates, phase
                     waits (median and worst), failures in play, runs that never ended
  summary.md         per top view, per bottom view and overall, and the targets checked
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
STRATEGIES = {"tap": "--autoplay", "steer": "--steer"}
RESULT = re.compile(r"level \d+ \(views U(\d+) / L(\d+)\): (?:(\d+) collected, (\d+) counted|"
                    r"top phase still running)(.*)")

# The targets the level tables are tuned against.
TARGETS = {
    "teach_tap_pass": 0.9,      # levels 1-3, tap only
    "steer_pass": 0.85,         # all pairs, steering
    "steer_pair_min": 0.5,      # no pair below this with steering
    "gap": 0.15,                # steering's pass rate above tap-only's, at least
    "three_min": 0.15, "three_max": 0.5,  # steering's three-star rate
    "top_wait_median": 2.5, "top_wait_worst": 6.0,
    "bottom_wait_median": 3.5, "bottom_wait_worst": 6.0,
}


def thresholds():
    """The star thresholds as the start scene sets them on LevelManager."""
    scene = json.loads((ROOT / "assets" / "Scenes" / "Main.json").read_text(encoding="utf-8"))
    for child in scene.get("children", []):
        for comp in child.get("components", []):
            if comp.get("type") == "LevelManager":
                return (comp.get("mOneStarScore", 50), comp.get("mTwoStarScore", 120),
                        comp.get("mThreeStarScore", 200))
    return 50, 120, 200


def play(binary, top, bottom, strategy, seed, cap):
    """One headless run; returns its measures as a dict."""
    data = tempfile.mkdtemp(prefix="bc-balance-")
    args = [str(binary), "--headless", STRATEGIES[strategy], "--views", str(top), str(bottom),
            "--seed", str(seed), "--seconds", str(cap), "--data-dir", data,
            "--trace", "/dev/stdout"]
    run = {"top": top, "bottom": bottom, "strategy": strategy, "seed": seed, "score": None,
           "collected": None, "failed_in_play": False, "ended": False,
           "top_wait": None, "bottom_wait": None, "level_time": None}
    last_fire = top_end = last_pour = None
    summary = []
    try:
        proc = subprocess.Popen(args, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                text=True, bufsize=1)
        for line in proc.stdout:
            if not line.startswith("{"):
                summary.append(line)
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
                if last_pour is not None:
                    run["bottom_wait"] = t - last_pour
                proc.send_signal(signal.SIGTERM)
        proc.wait()
    finally:
        shutil.rmtree(data, ignore_errors=True)
    if last_fire is not None and top_end is not None:
        run["top_wait"] = top_end - last_fire
    run.update(result_of(summary, run["ended"]))
    return run


def result_of(lines, ended):
    """The balls collected and counted, and whether the level was lost in play, from the
    run's per-level result line, e.g. "level 1 (views U7 / L2): 57 collected, 112 counted,
    ended with 1 star" (later screens add to the line; a level lost before its count ended
    says "failed")."""
    for line in lines:
        m = RESULT.search(line)
        if m:
            rest = m.group(5) or ""
            return {"collected": int(m.group(3)) if m.group(3) else None,
                    "score": int(m.group(4)) if m.group(4) else 0,
                    "failed_in_play": "failed in play" in rest or
                                      (not ended and "failed" in rest)}
    return {"collected": None, "score": 0, "failed_in_play": False}


def median(values):
    values = [v for v in values if v is not None]
    return statistics.median(values) if values else None


def worst(values):
    values = [v for v in values if v is not None]
    return max(values) if values else None


def rate(runs, test):
    return sum(1 for r in runs if test(r)) / len(runs) if runs else 0.0


def stats(runs, stars):
    one, _, three = stars
    return {
        "runs": len(runs),
        "median_score": median([r["score"] for r in runs]),
        "pass": rate(runs, lambda r: r["score"] >= one),
        "three": rate(runs, lambda r: r["score"] >= three),
        "top_wait_median": median([r["top_wait"] for r in runs]),
        "top_wait_worst": worst([r["top_wait"] for r in runs]),
        "bottom_wait_median": median([r["bottom_wait"] for r in runs]),
        "bottom_wait_worst": worst([r["bottom_wait"] for r in runs]),
        "failed_in_play": sum(1 for r in runs if r["failed_in_play"]),
        "never_ended": sum(1 for r in runs if not r["ended"] and not r["failed_in_play"]),
    }


COLUMNS = ["runs", "median_score", "pass", "three", "top_wait_median", "top_wait_worst",
           "bottom_wait_median", "bottom_wait_worst", "failed_in_play", "never_ended"]
HEADINGS = ["runs", "median score", "pass", "3 stars", "top wait med", "top wait worst",
            "bottom wait med", "bottom wait worst", "failed in play", "never ended"]


def cell(key, value):
    if value is None:
        return "-"
    if key in ("pass", "three"):
        return f"{value * 100:.0f}%"
    if "wait" in key:
        return f"{value:.1f}"
    if key == "median_score":
        return f"{value:.0f}"
    return str(value)


def markdown_table(first, rows):
    out = ["| " + " | ".join(first + HEADINGS) + " |",
           "|" + "---|" * (len(first) + len(HEADINGS))]
    for keys, s in rows:
        out.append("| " + " | ".join(list(keys) + [cell(k, s[k]) for k in COLUMNS]) + " |")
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
    by = lambda **kw: [r for r in runs if all(r[k] == v for k, v in kw.items())]
    steer, tap = by(strategy="steer"), by(strategy="tap")
    teach = [r for r in tap if r["top"] == r["bottom"] and r["top"] <= 3]
    pair_pass = [stats(by(strategy="steer", top=t, bottom=b), stars)["pass"]
                 for t in range(1, TOPS + 1) for b in range(1, BOTTOMS + 1)
                 if by(strategy="steer", top=t, bottom=b)]
    three_tops = {r["top"] for r in runs if r["score"] >= stars[2]}
    s_all, t_all = stats(steer, stars), stats(tap, stars)
    waits = stats(runs, stars)
    T = TARGETS
    rows = [
        ("levels 1-3, tap only: pass", rate(teach, lambda r: r["score"] >= stars[0]),
         f">= {T['teach_tap_pass']:.0%}", lambda v: v >= T["teach_tap_pass"], "%"),
        ("all pairs, steering: pass", s_all["pass"], f">= {T['steer_pass']:.0%}",
         lambda v: v >= T["steer_pass"], "%"),
        ("weakest pair, steering: pass", min(pair_pass) if pair_pass else 0,
         f">= {T['steer_pair_min']:.0%}", lambda v: v >= T["steer_pair_min"], "%"),
        ("steering minus tap only: pass", s_all["pass"] - t_all["pass"],
         f">= {T['gap'] * 100:.0f} points", lambda v: v >= T["gap"] - 1e-9, "%"),
        ("steering: three stars", s_all["three"],
         f"{T['three_min']:.0%} to {T['three_max']:.0%}",
         lambda v: T["three_min"] <= v <= T["three_max"], "%"),
        ("top views with three stars in some run", len(three_tops), f"{TOPS}",
         lambda v: v == TOPS, ""),
        ("last fired ball to the top phase's end, median s", waits["top_wait_median"],
         f"<= {T['top_wait_median']}", lambda v: v is not None and v <= T["top_wait_median"],
         "s"),
        ("... worst s", waits["top_wait_worst"], f"<= {T['top_wait_worst']}",
         lambda v: v is not None and v <= T["top_wait_worst"], "s"),
        ("last poured ball to the level's end, median s", waits["bottom_wait_median"],
         f"<= {T['bottom_wait_median']}",
         lambda v: v is not None and v <= T["bottom_wait_median"], "s"),
        ("... worst s", waits["bottom_wait_worst"], f"<= {T['bottom_wait_worst']}",
         lambda v: v is not None and v <= T["bottom_wait_worst"], "s"),
    ]
    out = ["| measure | value | target | met |", "|---|---|---|---|"]
    met_all = True
    for name, value, target, ok, unit in rows:
        met = ok(value)
        met_all &= met
        shown = ("-" if value is None else f"{value * 100:.0f}%" if unit == "%"
                 else f"{value:.2f}" if unit == "s" else str(value))
        out.append(f"| {name} | {shown} | {target} | {'yes' if met else 'NO'} |")
    return "\n".join(out) + "\n", met_all


def cpu_seconds():
    """Processor time used so far by this tool and the runs it waited for."""
    own = resource.getrusage(resource.RUSAGE_SELF)
    runs = resource.getrusage(resource.RUSAGE_CHILDREN)
    return own.ru_utime + own.ru_stime + runs.ru_utime + runs.ru_stime


def report(runs, out, stars, wall, jobs, cpu=None):
    out.mkdir(parents=True, exist_ok=True)
    fields = list(runs[0].keys())
    with open(out / "runs.csv", "w", newline="", encoding="utf-8") as f:
        w = csv.DictWriter(f, fieldnames=fields)
        w.writeheader()
        w.writerows(runs)

    group = {}
    for r in runs:
        group.setdefault((r["top"], r["bottom"], r["strategy"]), []).append(r)
    pair_rows = [((f"U{t}", f"L{b}", s), stats(group[(t, b, s)], stars))
                 for (t, b, s) in sorted(group)]
    with open(out / "pairs.csv", "w", newline="", encoding="utf-8") as f:
        w = csv.writer(f)
        w.writerow(["top", "bottom", "strategy"] + COLUMNS)
        for keys, s in pair_rows:
            w.writerow(list(keys) + [s[k] for k in COLUMNS])
    (out / "pairs.md").write_text("# Every pair and strategy\n\n" +
                                  markdown_table(["top", "bottom", "strategy"], pair_rows),
                                  encoding="utf-8")

    def summary_rows(key, count, prefix):
        rows = []
        for n in range(1, count + 1):
            for s in STRATEGIES:
                chosen = [r for r in runs if r[key] == n and r["strategy"] == s]
                if chosen:
                    rows.append(((f"{prefix}{n}", s), stats(chosen, stars)))
        return rows

    overall = [((s,), stats([r for r in runs if r["strategy"] == s], stars)) for s in STRATEGIES]
    target_table, met = targets(runs, stars)
    seeds = len({r["seed"] for r in runs if r["top"] == runs[0]["top"] and
                 r["bottom"] == runs[0]["bottom"] and r["strategy"] == runs[0]["strategy"]})
    text = [
        "# Balance report\n",
        f"{len(runs)} runs ({len(group)} pair and strategy groups, {seeds} seeds each) on "
        f"{jobs} parallel jobs in {wall:.0f} s"
        + (f" (processor time {cpu:.1f} s: {cpu / 2:.1f} s on two cores)" if cpu else "")
        + f". Stars at {stars[0]} / {stars[1]} / {stars[2]}; "
        f"a run passes with at least {stars[0]}. Waits in game seconds: top, from the last "
        "fired ball to \"OnTopAllBallCollected\"; bottom, from the last poured ball to "
        "\"OnBottomAllBallCollected\".\n",
        "## Targets\n", target_table,
        "\n## Overall\n", markdown_table(["strategy"], overall),
        "\n## Per top view\n", markdown_table(["top", "strategy"], summary_rows("top", TOPS, "U")),
        "\n## Per bottom view\n",
        markdown_table(["bottom", "strategy"], summary_rows("bottom", BOTTOMS, "L")),
        "\nPictures: heat-pass-tap.svg, heat-pass-steer.svg, heat-score-tap.svg, "
        "heat-score-steer.svg, hist-tap.svg, hist-steer.svg; every pair: pairs.md / pairs.csv; "
        "every run: runs.csv.\n",
    ]
    (out / "summary.md").write_text("\n".join(text), encoding="utf-8")

    for s in STRATEGIES:
        name = "tap only" if s == "tap" else "steering"
        cells = {(t, b): stats(group[(t, b, s)], stars) for (t, b, ss) in group if ss == s}
        heat_map(out / f"heat-pass-{s}.svg", f"Pass rate, {name}",
                 {k: v["pass"] for k, v in cells.items()}, "pass rate in %", lambda v: v)
        heat_map(out / f"heat-score-{s}.svg", f"Median score, {name}",
                 {k: v["median_score"] for k, v in cells.items()},
                 f"median score (green at {stars[2]} and above)", lambda v: v / stars[2])
        histogram(out / f"hist-{s}.svg", f"Scores, {name}",
                  [r["score"] for r in runs if r["strategy"] == s], stars)
    return met


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--seeds", type=int, default=4, help="runs per pair and strategy (4)")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2,
                    help="runs at a time (the number of cores)")
    ap.add_argument("--binary", default=str(ROOT / "build" / "ballcascade"))
    ap.add_argument("--out", default=str(ROOT / "build" / "balance"))
    ap.add_argument("--pairs", nargs="*", metavar="U:L",
                    help="only these pairs, e.g. 10:4 (default: all 165)")
    ap.add_argument("--seconds", type=float, default=60,
                    help="game seconds after which a run that hasn't ended is stopped (60; "
                         "the longest level takes under 30)")
    ap.add_argument("--first-seed", type=int, default=1)
    a = ap.parse_args()
    if a.seeds < 1 or a.jobs < 1:
        ap.error("--seeds and --jobs must be at least 1")
    binary = pathlib.Path(a.binary)
    if not binary.exists():
        sys.exit(f"balance: no game at {binary}; build it first (scripts/build.sh)")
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
    jobs = [(t, b, s, a.first_seed + i) for t, b in pairs for s in STRATEGIES
            for i in range(a.seeds)]
    start, cpu_start = time.monotonic(), cpu_seconds()
    runs = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=a.jobs) as pool:
        futures = [pool.submit(play, binary, t, b, s, seed, a.seconds) for t, b, s, seed in jobs]
        for i, f in enumerate(concurrent.futures.as_completed(futures), 1):
            runs.append(f.result())
            if i % 100 == 0 or i == len(futures):
                print(f"  {i} of {len(futures)} runs", file=sys.stderr)
    runs.sort(key=lambda r: (r["top"], r["bottom"], r["strategy"], r["seed"]))
    wall = time.monotonic() - start
    out = pathlib.Path(a.out)
    met = report(runs, out, stars, wall, a.jobs, cpu_seconds() - cpu_start)
    print((out / "summary.md").read_text(encoding="utf-8").split("## Overall")[0])
    print(f"report in {out} ({wall:.0f} s)")
    return 0 if met else 1


if __name__ == "__main__":
    sys.exit(main())
