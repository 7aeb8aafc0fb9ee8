#!/usr/bin/env python3
"""Synthesises the game's sound effects and music loops and encodes them to MP3 under
assets/sound/ (the names the game plays, e.g. sound/se/common_btn.mp3). Everything is made here
from sine, triangle and noise voices with short envelopes; the random parts use a fixed seed, so
every run writes the same sounds. Needs only Python's standard library and Debian's `lame`
encoder; the build and the tests read the written files only. Run from the repository root:

    python3 tools/sound/make_sounds.py
"""
import math
import os
import random
import struct
import subprocess
import tempfile
import wave

RATE = 22050
OUT = os.path.join("assets", "sound")


def note(semitones_from_a4):
    return 440.0 * 2.0 ** (semitones_from_a4 / 12.0)


def sine(phase):
    return math.sin(2.0 * math.pi * phase)


def triangle(phase):
    return 4.0 * abs((phase % 1.0) - 0.5) - 1.0


def envelope(t, length, attack=0.005, release=None):
    """A short attack, then an exponential fall that reaches silence at the end."""
    if t < 0.0 or t >= length:
        return 0.0
    rise = min(1.0, t / attack) if attack > 0 else 1.0
    fall_time = release if release is not None else length
    fall = math.exp(-5.0 * t / fall_time)
    tail = min(1.0, (length - t) / 0.01)
    return rise * fall * tail


def render(length, voices):
    """voices: list of (start, duration, frequency function of t, wave, gain, release)."""
    samples = [0.0] * int(length * RATE)
    for start, duration, frequency, shape, gain, release in voices:
        phase = 0.0
        first = int(start * RATE)
        for i in range(int(duration * RATE)):
            index = first + i
            if index >= len(samples):
                break
            t = i / RATE
            phase += frequency(t) / RATE
            samples[index] += gain * envelope(t, duration, release=release) * shape(phase)
    return samples


def noise_burst(length, start, duration, gain, seed, smoothing=0.5):
    rng = random.Random(seed)
    samples = [0.0] * int(length * RATE)
    previous = 0.0
    for i in range(int(duration * RATE)):
        index = int(start * RATE) + i
        if index >= len(samples):
            break
        previous = smoothing * previous + (1.0 - smoothing) * rng.uniform(-1.0, 1.0)
        samples[index] += gain * envelope(i / RATE, duration, attack=0.001) * previous
    return samples


def mix(*tracks):
    length = max(len(track) for track in tracks)
    return [sum(track[i] for track in tracks if i < len(track)) for i in range(length)]


def tone(frequency, shape=sine):
    return lambda t: frequency, shape


def glide(start_hz, end_hz, duration):
    return lambda t: start_hz + (end_hz - start_hz) * min(1.0, t / duration)


def write_mp3(name, samples, bitrate):
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = 0.85 / peak
    path = os.path.join(OUT, name + ".mp3")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with tempfile.NamedTemporaryFile(suffix=".wav", delete=False) as handle:
        wav_path = handle.name
    try:
        with wave.open(wav_path, "wb") as out:
            out.setnchannels(1)
            out.setsampwidth(2)
            out.setframerate(RATE)
            out.writeframes(b"".join(struct.pack("<h", int(s * scale * 32767)) for s in samples))
        subprocess.run(["lame", "--quiet", "-m", "m", "-b", str(bitrate), wav_path, path],
                       check=True)
    finally:
        os.remove(wav_path)


def arpeggio(notes, step, duration, shape=sine, gain=0.5, release=None):
    return [(i * step, duration, (lambda f: lambda t: f)(note(n)), shape, gain, release)
            for i, n in enumerate(notes)]


def effects():
    se = {}
    se["common_btn"] = render(0.09, [(0.0, 0.09, glide(1320, 1760, 0.03), sine, 0.7, 0.04),
                                     (0.0, 0.05, lambda t: 2640, sine, 0.15, 0.02)])
    se["common_camera"] = mix(noise_burst(0.3, 0.0, 0.05, 0.8, 1, 0.3),
                              noise_burst(0.3, 0.11, 0.09, 0.6, 2, 0.6),
                              render(0.3, [(0.11, 0.15, lambda t: 2200, sine, 0.12, 0.05)]))
    se["planet_tap"] = render(0.18, [(0.0, 0.18, lambda t: note(12), triangle, 0.6, 0.06),
                                     (0.0, 0.12, lambda t: note(24), sine, 0.2, 0.04)])
    se["astrim_lvup"] = render(0.7, arpeggio([3, 7, 10, 15], 0.09, 0.4, triangle, 0.5, 0.2))
    se["astrim_wakeup"] = render(0.5, arpeggio([10, 17], 0.12, 0.35, sine, 0.6, 0.15))
    se["astrim_raise"] = render(0.3, [(0.0, 0.3, glide(300, 900, 0.25), triangle, 0.5, 0.2)])
    se["astrim_moving01"] = mix(noise_burst(0.4, 0.0, 0.4, 0.5, 3, 0.92),
                                render(0.4, [(0.0, 0.4, glide(500, 800, 0.4), sine, 0.15, 0.3)]))
    se["astrim_moving02"] = render(0.6, [(0.0, 0.6, lambda t: 600 + 80 * sine(6 * t), sine, 0.5,
                                          0.4)])
    se["planet_gradeup"] = render(1.4, arpeggio([3, 7, 10, 15, 19, 22], 0.1, 0.9, triangle, 0.4,
                                                0.5)
                                  + [(0.6, 0.8, lambda t: note(-9), sine, 0.4, 0.5)])
    rng = random.Random(7)
    sparkle = [(i * 0.05, 0.2, (lambda f: lambda t: f)(note(rng.choice([24, 27, 29, 31, 34]))),
                sine, 0.3, 0.08) for i in range(10)]
    se["se_ferver"] = render(0.75, sparkle)
    se["ufo_ferverstart"] = render(1.0, [(0.0, 1.0, glide(400, 1600, 0.9), sine, 0.5, 0.8),
                                         (0.0, 1.0, glide(800, 3200, 0.9), sine, 0.15, 0.8)])
    se["ufo_in"] = render(0.8, [(0.0, 0.8, lambda t: 1200 - 700 * t / 0.8 + 60 * sine(9 * t),
                                 sine, 0.5, 0.6)])
    se["ufo_out"] = render(0.8, [(0.0, 0.8, lambda t: 500 + 700 * t / 0.8 + 60 * sine(9 * t),
                                  sine, 0.5, 0.6)])
    se["ufo_light"] = render(0.7, [(0.0, 0.7, lambda t: 1800 + 40 * sine(20 * t), sine, 0.4, 0.5),
                                   (0.0, 0.7, lambda t: 2700, sine, 0.15, 0.4)])
    se["ufo_moving"] = render(0.9, [(0.0, 0.9, lambda t: 700 + 120 * sine(5 * t), triangle, 0.35,
                                     0.7)])
    # The typewriter's tick: a soft, very short blip, played once per character typed.
    se["se_talk"] = render(0.05, [(0.0, 0.05, glide(980, 880, 0.05), triangle, 0.35, 0.02)])
    for name, samples in se.items():
        write_mp3("se/" + name, samples, 48)


def music(name, bpm, bars, melody, bass, shape):
    beat = 60.0 / bpm
    length = bars * 4 * beat
    voices = []
    for i, semitone in enumerate(melody):
        if semitone is not None:
            voices.append((i * beat / 2, beat * 0.9, (lambda f: lambda t: f)(note(semitone)),
                           shape, 0.35, beat * 0.8))
    for i, semitone in enumerate(bass):
        voices.append((i * beat * 2, beat * 1.9, (lambda f: lambda t: f)(note(semitone - 24)),
                       sine, 0.4, beat * 2.0))
    write_mp3("bgm/" + name, render(length, voices), 64)


def main():
    effects()
    # A calm pentatonic tune over a slow bass, eight bars that loop.
    main_melody = [3, None, 5, 8, 10, None, 8, 5, 3, 5, 8, None, 5, None, None, None,
                   10, None, 12, 15, 12, None, 10, 8, 5, 8, 10, None, 8, None, None, None,
                   3, None, 5, 8, 10, None, 12, 10, 8, 10, 12, None, 15, None, None, None,
                   12, 10, 8, None, 5, None, 8, 5, 3, None, None, None, 3, None, None, None]
    main_bass = [3, 3, 8, 8, -2, -2, 3, 3, 3, 3, 8, 8, 10, 10, 3, 3]
    music("bgm_main", 96, 8, main_melody, main_bass, triangle)
    fever_melody = [15, 12, 15, 17, 19, 17, 15, 12, 10, 12, 15, 12, 10, 8, 10, 12,
                    15, 12, 15, 17, 19, 22, 19, 17, 15, 17, 19, 17, 15, 12, 15, None]
    fever_bass = [3, 3, 8, 10, 3, 3, 8, 10]
    music("bgm_fever", 140, 4, fever_melody, fever_bass, sine)


if __name__ == "__main__":
    main()
