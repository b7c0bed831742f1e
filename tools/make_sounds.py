#!/usr/bin/env python3
"""Writes the game's sound clips assets/Sounds/drop.wav, finish1.wav, finish2.wav, split.wav.

Every clip is synthesised here from a few decaying partials and envelopes; no recording or
sample from anywhere goes in. The output is deterministic (fixed seeds), 44.1 kHz, mono,
16-bit PCM. Run it from anywhere; it rewrites every clip:

    python3 tools/make_sounds.py

The clips and why they sound as they do:
  drop     a soft wooden tick (a ball landing in a cup): three inharmonic modes of a small
           wooden bar, gone in about 60 ms. Hundreds play in quick succession during a pour,
           so it is quiet (peak -14 dBFS) and short: many overlapping still sum below full
           scale (see PEAK), and each ball's tick is a little different in pitch.
  split    a bright sparkle (balls multiplied by a gate): five short high pings in a quick
           rising run. Also frequent, so also quiet (-12 dBFS).
  finish1  a two-note chime (the top phase is over): a fifth, bell-like partials.
  finish2  a rising major arpeggio of four bell notes (the level is done).
The variants of "drop" are not separate files: the game plays one clip, so the tick's
character comes from the modes' ratios, not from variation.
"""

import math
import pathlib
import random
import struct
import wave

OUT = pathlib.Path(__file__).resolve().parent.parent / "assets" / "Sounds"
RATE = 44100

# Peak of each clip as a fraction of full scale. The frequent clips are quiet so that even
# a burst of them mixed together stays clear of clipping; the finishing chimes play alone.
PEAK = {"drop": 0.20, "split": 0.25, "finish1": 0.70, "finish2": 0.70}


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def add(buffer, start_s, samples):
    """Mixes `samples` into `buffer` from `start_s` seconds on, growing it as needed."""
    start = int(start_s * RATE)
    if len(buffer) < start + len(samples):
        buffer.extend([0.0] * (start + len(samples) - len(buffer)))
    for i, s in enumerate(samples):
        buffer[start + i] += s


def mode(freq, amp, decay_s, length_s, attack_s=0.001, phase=0.0):
    """One exponentially decaying sine with a raised-cosine attack (no click at the start)."""
    n = int(length_s * RATE)
    attack = max(1, int(attack_s * RATE))
    out = []
    w = 2 * math.pi * freq / RATE
    for i in range(n):
        env = amp * math.exp(-i / (decay_s * RATE))
        if i < attack:
            env *= 0.5 - 0.5 * math.cos(math.pi * i / attack)
        out.append(env * math.sin(w * i + phase))
    return out


def fade_out(buffer, seconds):
    """A short cosine fade so every clip ends exactly at zero."""
    n = min(len(buffer), int(seconds * RATE))
    for i in range(n):
        buffer[len(buffer) - n + i] *= 0.5 + 0.5 * math.cos(math.pi * i / n)


def lowpass_noise(length_s, amp, decay_s, rng, smooth=0.35):
    """A breath of filtered noise with a fast decay: the contact of wood on wood."""
    n = int(length_s * RATE)
    out, y = [], 0.0
    for i in range(n):
        y += smooth * (rng.uniform(-1, 1) - y)
        out.append(amp * y * math.exp(-i / (decay_s * RATE)))
    return out


def bell(freq, amp, length_s, decay_s):
    """A bell-like note: the fundamental, an inharmonic hum above it and two soft overtones
    that die faster, so the note starts bright and settles to a pure tone."""
    out = silence(length_s)
    for ratio, rel, dec in ((1.0, 1.0, 1.0), (2.0, 0.32, 0.5), (2.76, 0.18, 0.35),
                            (4.07, 0.08, 0.2)):
        add(out, 0, mode(freq * ratio, amp * rel, decay_s * dec, length_s, attack_s=0.003))
    return out


def drop():
    rng = random.Random(7)
    out = silence(0.075)
    # Modes of a small wooden bar (ratios 1 : 2.57 : 4.9), damped hard as wood is.
    for freq, amp, dec in ((620, 1.0, 0.014), (1595, 0.45, 0.008), (3040, 0.18, 0.004)):
        add(out, 0, mode(freq, amp, dec, 0.075, attack_s=0.0008))
    add(out, 0, lowpass_noise(0.012, 0.35, 0.002, rng))
    fade_out(out, 0.01)
    return out


def split():
    out = silence(0.26)
    for k, freq in enumerate((2637, 3136, 3520, 4186, 4699)):  # E7 G7 A7 C8 D8
        add(out, 0.028 * k, mode(freq, 1.0 - 0.1 * k, 0.035, 0.12, attack_s=0.002))
        add(out, 0.028 * k, mode(freq * 2.01, 0.15, 0.015, 0.06, attack_s=0.002))
    fade_out(out, 0.03)
    return out


def finish1():
    out = silence(1.0)
    add(out, 0.0, bell(1046.5, 1.0, 0.95, 0.30))  # C6
    add(out, 0.12, bell(1568.0, 0.9, 0.88, 0.28))  # G6
    fade_out(out, 0.15)
    return out


def finish2():
    out = silence(1.5)
    for k, freq in enumerate((1046.5, 1318.5, 1568.0, 2093.0)):  # C6 E6 G6 C7
        add(out, 0.09 * k, bell(freq, 1.0 - 0.08 * k, 1.5 - 0.09 * k - 0.01, 0.35))
    fade_out(out, 0.2)
    return out


def write(name, samples):
    peak = max(abs(s) for s in samples) or 1.0
    scale = PEAK[name] / peak
    frames = b"".join(struct.pack("<h", round(s * scale * 32767)) for s in samples)
    OUT.mkdir(parents=True, exist_ok=True)
    with wave.open(str(OUT / f"{name}.wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)
    print(f"{name}.wav: {len(samples) / RATE:.3f} s, peak {20 * math.log10(PEAK[name]):.1f} dBFS")


def main():
    for name, make in (("drop", drop), ("split", split), ("finish1", finish1),
                       ("finish2", finish2)):
        write(name, make())


if __name__ == "__main__":
    main()
