#!/usr/bin/env python3
"""Reads a run's trace and says how many sounds played at once.

    build/ballcascade --headless --steer --seconds 600 --trace run.jsonl
    python3 tools/sound_overlap.py run.jsonl

Each "sound" line of the trace starts a clip at its game time (its volume is ignored: every
sound of the game starts at 1.0); the clips come from assets/Sounds/<name>.wav. The report
gives, per level phase between "OnTopAllBallCollected" and "OnBottomAllBallCollected" posts
(the pour), the sounds started, the most started in one frame, the largest number playing at
the same moment, and the peak of their plain sum, mixed here sample by sample: above 1.0 a
16-bit mix would clip; the game's mixer sums in float and its limiter holds such moments at
0.9 (the share of samples it has to touch is given too).
"""

import array
import collections
import json
import pathlib
import sys
import wave

RATE = 44100
CEILING = 0.9  # the mixer's limiter ceiling (src/engine/audio/PeakLimiter.h)

SOUNDS = pathlib.Path(__file__).resolve().parent.parent / "assets" / "Sounds"


def load_clip(name):
    with wave.open(str(SOUNDS / f"{name}.wav")) as w:
        samples = array.array("h")
        samples.frombytes(w.readframes(w.getnframes()))
        return [s / 32767 for s in samples]


def at_once(starts, clips):
    """The largest number of clips playing at the same moment."""
    edges = []
    for t, name in starts:
        edges.append((t, 1))
        edges.append((t + len(clips[name]) / RATE, -1))
    edges.sort()  # at the same instant an end (-1) comes before a start
    playing = best = 0
    for _, step in edges:
        playing += step
        best = max(best, playing)
    return best


def mixed_peak(starts, clips):
    """(peak of the plain sum, share of its samples above the limiter's ceiling)."""
    t0 = starts[0][0]
    end = max(t + len(clips[name]) / RATE for t, name in starts)
    mix = array.array("f", [0.0]) * (int((end - t0) * RATE) + 2)
    for t, name in starts:
        offset = int(round((t - t0) * RATE))
        for i, sample in enumerate(clips[name]):
            mix[offset + i] += sample
    peak = max(abs(s) for s in mix)
    over = sum(1 for s in mix if abs(s) > CEILING)
    return peak, over / len(mix)


def main(path):
    clips = {}
    phases, current, phase = [], [], "top"
    for line in open(path):
        event = json.loads(line)
        if event.get("kind") == "sound":
            if event["name"] not in clips:
                clips[event["name"]] = load_clip(event["name"])
            current.append((event["time"], event["name"], event["frame"]))
        elif event.get("kind") == "post" and event.get("name") in (
                "OnTopAllBallCollected", "OnBottomAllBallCollected"):
            phases.append((phase, current))
            current = []
            phase = "pour" if event["name"] == "OnTopAllBallCollected" else "top"
    phases.append((phase, current))
    worst = 0
    for i, (phase, sounds) in enumerate(phases):
        if not sounds:
            continue
        starts = [(t, name) for t, name, _ in sounds]
        per_frame = max(collections.Counter(frame for _, _, frame in sounds).values())
        playing = at_once(starts, clips)
        peak, limited = mixed_peak(starts, clips)
        worst = max(worst, playing)
        print(f"{i:3} {phase:4}: {len(starts):4} sounds, {per_frame} at most in one frame, "
              f"{playing:3} at most at once; plain sum peaks at {peak:.2f}, "
              f"{100 * limited:.3f}% of samples above {CEILING}")
    print(f"whole run: at most {worst} sounds at once")


if __name__ == "__main__":
    main(sys.argv[1])
