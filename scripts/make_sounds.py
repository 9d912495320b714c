#!/usr/bin/env python3
"""Writes the five default sounds of the game into assets/sounds.

Each is synthesised here from sine partials and envelopes (16-bit mono PCM, 44.1 kHz), so the
program ships sounds of its own making. The output is the same on every run; run this again
after changing a sound and commit the .wav files with it.
"""

import math
import os
import random
import struct
import wave

RATE = 44100


def silence(seconds):
    return [0.0] * int(RATE * seconds)


def mix(into, sound, at):
    """Adds `sound` into `into`, starting `at` seconds in, growing `into` as needed."""
    start = int(RATE * at)
    end = start + len(sound)
    if end > len(into):
        into.extend([0.0] * (end - len(into)))
    for i, v in enumerate(sound):
        into[start + i] += v


def bell(freq, seconds, decay, partials=((1.0, 1.0), (2.0, 0.35), (3.0, 0.12)), attack=0.004):
    """A struck note: a few harmonic partials dying away exponentially, the higher ones faster."""
    out = []
    for i in range(int(RATE * seconds)):
        t = i / RATE
        v = 0.0
        for mult, amp in partials:
            v += amp * math.sin(2 * math.pi * freq * mult * t) * math.exp(-t * decay * mult)
        out.append(v * min(1.0, t / attack))
    return out


def glide(f_from, f_to, seconds, decay, attack=0.006):
    """A tone sliding from one pitch to another, the phase kept continuous."""
    out = []
    phase = 0.0
    n = int(RATE * seconds)
    for i in range(n):
        t = i / RATE
        f = f_from * (f_to / f_from) ** (i / n)
        phase += 2 * math.pi * f / RATE
        v = math.sin(phase) + 0.25 * math.sin(2 * phase)
        out.append(v * math.exp(-t * decay) * min(1.0, t / attack))
    return out


def click(seconds, seed):
    """A soft knock: a low falling tone under a brief burst of smoothed noise."""
    rng = random.Random(seed)
    out = []
    smooth = 0.0
    phase = 0.0
    for i in range(int(RATE * seconds)):
        t = i / RATE
        smooth += 0.25 * (rng.uniform(-1.0, 1.0) - smooth)
        phase += 2 * math.pi * (520.0 - 2400.0 * t) / RATE
        v = 0.55 * smooth * math.exp(-t * 160.0) + math.sin(phase) * math.exp(-t * 55.0)
        out.append(v * min(1.0, t / 0.0015))
    return out


def finish(samples, peak=0.6, fade=0.01):
    """Scales to `peak` of full scale and fades the tail out, so no sound ends in a click."""
    top = max(abs(v) for v in samples) or 1.0
    n = len(samples)
    tail = int(RATE * fade)
    out = []
    for i, v in enumerate(samples):
        g = peak / top
        if i >= n - tail:
            g *= (n - 1 - i) / tail
        out.append(v * g)
    return out


# A sound server holds a stream back until its pre-buffer (about 125 ms with PulseAudio) is full
# and drops a stream that ends before; every sound therefore lasts at least this long, the
# short ones padded with silence after their end.
MIN_SECONDS = 0.25


def write(path, samples):
    samples = samples + [0.0] * max(0, int(RATE * MIN_SECONDS) - len(samples))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(round(v * 32767))) for v in samples))


def note(name):
    """Frequency of a note such as "C5" (equal temperament, A4 = 440 Hz)."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    return 440.0 * 2 ** ((steps[name[0]] + 12 * (int(name[1:]) - 4)) / 12)


def start_sound():
    # A quick rising arpeggio: the cards are dealt.
    s = silence(0.55)
    for k, n in enumerate(("G5", "C6", "E6")):
        mix(s, bell(note(n), 0.45, 7.0), 0.07 * k)
    return finish(s, 0.5)


def sel_sound():
    # A short soft knock: a card put down.
    return finish(click(0.07, seed=5), 0.45, fade=0.02)


def autoplay_sound():
    # A light high blip, short enough to repeat for every card that flies home.
    return finish(bell(note("G6"), 0.11, 30.0, ((1.0, 1.0), (2.0, 0.2))), 0.35, fade=0.03)


def undo_sound():
    # A falling slide: a step taken back.
    return finish(glide(note("A5"), note("A4"), 0.18, 12.0), 0.4, fade=0.04)


def win_sound():
    # A little fanfare that opens into a held major chord.
    s = silence(1.6)
    for k, n in enumerate(("C5", "E5", "G5")):
        mix(s, bell(note(n), 0.35, 6.0), 0.11 * k)
    for n in ("C5", "E5", "G5", "C6"):
        mix(s, bell(note(n), 1.25, 2.4), 0.36)
    return finish(s, 0.55, fade=0.05)


SOUNDS = {
    "Start.wav": start_sound,
    "Sel.wav": sel_sound,
    "AutoPlay.wav": autoplay_sound,
    "Undo.wav": undo_sound,
    "Win.wav": win_sound,
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = os.path.join(here, "..", "assets", "sounds")
    os.makedirs(folder, exist_ok=True)
    for name, make in SOUNDS.items():
        write(os.path.join(folder, name), make())


if __name__ == "__main__":
    main()
