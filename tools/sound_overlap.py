#!/usr/bin/env python3
"""Reads a run's trace and says how many sounds played at once.

    build/ballcascade --headless --steer --seconds 600 --trace run.jsonl
    python3 tools/sound_overlap.py run.jsonl

Each "sound" line of the trace starts a clip at its game time; the clip's length comes from
assets/Sounds/<name>.wav. The report gives, per level phase between "OnTopAllBallCollected"
and "OnBottomAllBallCollected" posts (the pour), the sounds started, the largest number
playing at the same moment, and the worst sum of their peaks (full scale is 1.0: a sum above
it could clip if every peak met at one sample, which overlapping ticks never quite do).
"""

import json
import pathlib
import sys
import wave

SOUNDS = pathlib.Path(__file__).resolve().parent.parent / "assets" / "Sounds"


def clip_facts(name):
    with wave.open(str(SOUNDS / f"{name}.wav")) as w:
        frames = w.readframes(w.getnframes())
        samples = memoryview(frames).cast("h")
        peak = max(abs(s) for s in samples) / 32767
        return w.getnframes() / w.getframerate(), peak


def overlap(starts, facts):
    """(largest number playing at once, largest sum of their peaks)."""
    edges = []
    for t, name in starts:
        length, peak = facts[name]
        edges.append((t, 1, peak))
        edges.append((t + length, -1, -peak))
    edges.sort(key=lambda e: (e[0], e[1]))  # an end before a start at the same instant
    playing = best = 0
    level = best_level = 0.0
    for _, step, peak in edges:
        playing += step
        level += peak
        best = max(best, playing)
        best_level = max(best_level, level)
    return best, best_level


def main(path):
    facts = {}
    phases, current, phase = [], [], "top"
    for line in open(path):
        event = json.loads(line)
        if event.get("kind") == "sound":
            name = event["name"]
            if name not in facts:
                facts[name] = clip_facts(name)
            current.append((event["time"], name))
        elif event.get("kind") == "post" and event.get("name") in (
                "OnTopAllBallCollected", "OnBottomAllBallCollected"):
            phases.append((phase, current))
            current = []
            phase = "pour" if event["name"] == "OnTopAllBallCollected" else "top"
    phases.append((phase, current))
    worst = (0, 0.0)
    for i, (phase, starts) in enumerate(phases):
        if not starts:
            continue
        at_once, level = overlap(starts, facts)
        worst = max(worst, (at_once, level))
        print(f"{i:3} {phase:4}: {len(starts):4} sounds, at most {at_once:3} at once, "
              f"peaks summing to {level:.2f}")
    print(f"whole run: at most {worst[0]} sounds at once, peaks summing to {worst[1]:.2f}")


if __name__ == "__main__":
    main(sys.argv[1])
