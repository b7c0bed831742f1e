#!/usr/bin/env python3
"""Writes the game's sound clips assets/Sounds/drop.wav, finish1.wav, finish2.wav, split.wav,
star.wav, and the pitched takes of drop and star (drop_1.wav ... drop_7.wav, star_1.wav,
star_2.wav).

Every clip is synthesised here from a few decaying partials and envelopes; no recording or
sample from anywhere goes in. The output is deterministic (fixed seeds), 44.1 kHz, mono,
16-bit PCM. Run it from anywhere; it rewrites every clip:

    python3 tools/make_sounds.py

The clips and why they sound as they do:
  drop     a glass marble landing (a ball enters a cup): a clear E6 with glassy partials that
           settle in pitch as the knock dies, gone in about 60 ms. Hundreds play in quick
           succession during a pour, so it is quiet (see RMS_DB) and short: many overlapping
           still sum below full scale.
  split    a climbing sparkle (balls multiplied by a gate): five short high pings up a
           pentatonic run. Also frequent, so also quiet.
  finish1  a strummed major chord of bells (the top phase is over).
  finish2  a rising major arpeggio that lands on the whole chord (the level is done).
  star     a bright chord struck at once, with a sparkle on top (the jar fills a star).
The clips keep their lengths and names: the game plays them by name, and a player counts as
busy for its clip's length.

Takes: drop_N is the drop N steps up the scale in DROP_STEPS (an octave at the top), star_1 and
star_2 the chords of the second and third stars. A take is the same sound at another pitch, as
long as its clip (a player counts as busy for the clip's length, so a take must not change it)
and as loud: the game picks one as the count climbs, still playing the clip by its name.
"""

import math
import pathlib
import random
import struct
import wave

OUT = pathlib.Path(__file__).resolve().parent.parent / "assets" / "Sounds"
RATE = 44100

# Loudness of each clip as its RMS level in dBFS, so clips of different shapes sound evenly
# loud; the frequent clips sit lower so that a burst of them mixed together stays clear of
# clipping and under the chimes, which play alone. CEILING caps any clip's peak.
RMS_DB = {"drop": -28.0, "split": -26.0, "finish1": -20.0, "finish2": -20.0, "star": -22.0}

# The drop's takes, in semitones above the drop (E6): up the C major scale to E7, so a climbing
# pour stays in the key of the chords.
DROP_STEPS = (0, 1, 3, 5, 7, 8, 10, 12)
# The star chords, lowest note first: C major, F major, G major (I, IV, V), so the level's
# closing C major arpeggio resolves the third.
STAR_CHORDS = ((1046.5, 1318.5, 1568.0), (1396.9, 1760.0, 2093.0), (1568.0, 1975.5, 2349.3))
CEILING = 0.7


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


def glide(f0, f1, amp, decay_s, length_s, glide_s, attack_s=0.001):
    """A decaying sine whose pitch slides from `f0` to `f1` over `glide_s` seconds (then
    holds): the quick settle of a struck glass, or a note that lifts as it sounds."""
    n = int(length_s * RATE)
    attack = max(1, int(attack_s * RATE))
    out, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        f = f1 + (f0 - f1) * math.exp(-t / max(glide_s, 1e-4))
        phase += 2 * math.pi * f / RATE
        env = amp * math.exp(-i / (decay_s * RATE))
        if i < attack:
            env *= 0.5 - 0.5 * math.cos(math.pi * i / attack)
        out.append(env * math.sin(phase))
    return out


def drop(semitones=0):
    rng = random.Random(7)
    out = silence(0.075)
    k = 2 ** (semitones / 12)
    # A glass marble landing: a clear tone (E6) with the inharmonic partials of a small glass
    # body (1 : 2.32 : 4.25) that settle a little in pitch as the knock dies, over a short
    # click of contact. Pitched, so a pour of them rings like a run of little bells.
    add(out, 0, glide(1390 * k, 1318.5 * k, 1.0, 0.022, 0.075, 0.006, attack_s=0.0006))
    add(out, 0, glide(3200 * k, 3059 * k, 0.38, 0.010, 0.075, 0.004, attack_s=0.0006))
    add(out, 0, mode(5604 * k, 0.14, 0.004, 0.075, attack_s=0.0006))
    add(out, 0, lowpass_noise(0.008, 0.30, 0.0015, rng, smooth=0.6))
    fade_out(out, 0.01)
    return out


def split():
    out = silence(0.26)
    # A sparkle that climbs: five pings up a major pentatonic (E7 G#7 B7 C#8 E8), each lifted
    # a little as it sounds, with a glassy octave shimmer.
    for k, freq in enumerate((2637, 3322, 3951, 4435, 5274)):
        add(out, 0.026 * k, glide(freq * 0.97, freq, 1.0 - 0.1 * k, 0.04, 0.13, 0.01,
                                  attack_s=0.002))
        add(out, 0.026 * k, mode(freq * 2.01, 0.16, 0.015, 0.06, attack_s=0.002))
    fade_out(out, 0.03)
    return out


def finish1():
    out = silence(1.0)
    # The top phase is over: a major chord (C6 E6 G6, C7 on top) strummed upwards in 40 ms
    # steps, bells ringing together.
    for k, (freq, amp) in enumerate(((1046.5, 1.0), (1318.5, 0.8), (1568.0, 0.8),
                                     (2093.0, 0.55))):
        add(out, 0.04 * k, bell(freq, amp, 0.95 - 0.04 * k, 0.32))
    fade_out(out, 0.15)
    return out


def finish2():
    out = silence(1.5)
    # The level is done: a rising major arpeggio (C6 E6 G6 C7) that lands on the whole chord,
    # struck again under it so it blooms and rings out.
    for k, freq in enumerate((1046.5, 1318.5, 1568.0, 2093.0)):
        add(out, 0.09 * k, bell(freq, 1.0 - 0.08 * k, 1.5 - 0.09 * k - 0.01, 0.35))
    for freq, amp in ((523.25, 0.55), (1318.5, 0.35), (1568.0, 0.35)):
        add(out, 0.36, bell(freq, amp, 1.13, 0.45))
    fade_out(out, 0.2)
    return out


def star(notes):
    out = silence(0.8)
    # A star is filled: the chord's three bells struck together over its root an octave down,
    # and a quick sparkle up the chord two octaves higher, so it reads through a pour's plinks.
    for k, freq in enumerate(notes):
        add(out, 0, bell(freq, 1.0 - 0.12 * k, 0.8, 0.28))
    add(out, 0, bell(notes[0] / 2, 0.5, 0.8, 0.35))
    for k, freq in enumerate(notes + (notes[0] * 2,)):
        add(out, 0.05 + 0.03 * k, glide(freq * 4 * 0.98, freq * 4, 0.18, 0.03, 0.1, 0.01,
                                        attack_s=0.002))
    fade_out(out, 0.12)
    return out


def write(name, samples, level=None):
    level = RMS_DB[name] if level is None else level
    rms = math.sqrt(sum(x * x for x in samples) / len(samples)) or 1.0
    peak = max(abs(x) for x in samples) or 1.0
    scale = min(10 ** (level / 20) / rms, CEILING / peak)
    frames = b"".join(struct.pack("<h", round(s * scale * 32767)) for s in samples)
    OUT.mkdir(parents=True, exist_ok=True)
    with wave.open(str(OUT / f"{name}.wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)
    print(f"{name}.wav: {len(samples) / RATE:.3f} s, RMS {20 * math.log10(rms * scale):.1f} dBFS, "
          f"peak {20 * math.log10(peak * scale):.1f} dBFS")


def main():
    for name, make in (("drop", drop), ("split", split), ("finish1", finish1),
                       ("finish2", finish2)):
        write(name, make())
    for n, semitones in enumerate(DROP_STEPS[1:], start=1):
        write(f"drop_{n}", drop(semitones), RMS_DB["drop"])
    write("star", star(STAR_CHORDS[0]))
    for n, notes in enumerate(STAR_CHORDS[1:], start=1):
        write(f"star_{n}", star(notes), RMS_DB["star"])


if __name__ == "__main__":
    main()
