#!/usr/bin/env python3
"""Synthesises the game's sound clips into content/sounds/*.wav.

Every clip is mono, 22,050 Hz, 16-bit PCM, made from oscillators, noise and
envelopes with fixed seeds, so a run writes the same bytes every time. Loops
(music, engine, rolling, siren) end exactly where they start: notes and
noise that run past the end of a loop are wrapped around to its beginning.

Clips, by the name the game asks for:
  music      login, garage (menus), gameplay, chase (races)
  car        enginestart, engineloop, runningidle, runninglow, runninghigh,
             brake, whistle (traffic horn), impact1 .. impact9
  police     siren (loop), copstart1, copstart2, copend
  race       gem, overtake, streak, whoosh (close pass), win, lose
  interface  click, tick (counters)

Usage: gen_sounds.py [--out DIR] [NAME ...]   (no names: all clips)
Standard library only.
"""

import argparse
import math
import os
import random
import struct
import sys
import wave

RATE = 22050
TAU = 2.0 * math.pi
TABLE_SIZE = 2048


# --- primitives -------------------------------------------------------------

def seconds(n):
    return int(round(n * RATE))


def silence(duration):
    return [0.0] * seconds(duration)


def _table(harmonics):
    """One cycle of a sum of (harmonic, amplitude) sines, peak 1."""
    t = [sum(a * math.sin(TAU * h * i / TABLE_SIZE) for h, a in harmonics) for i in range(TABLE_SIZE)]
    peak = max(abs(v) for v in t) or 1.0
    return [v / peak for v in t]


# Band-limited shapes, soft enough to stay pleasant at any note we play.
TABLES = {
    "sine": _table([(1, 1.0)]),
    "triangle": _table([(k, (-1) ** ((k - 1) // 2) / (k * k)) for k in range(1, 12, 2)]),
    "saw": _table([(k, 1.0 / k) for k in range(1, 9)]),
    "square": _table([(k, 1.0 / k) for k in range(1, 10, 2)]),
    "organ": _table([(1, 1.0), (2, 0.5), (3, 0.25), (4, 0.12)]),
}


def osc(shape, freq, duration, phase=0.0, vibrato=0.0, vibrato_rate=5.0):
    """An oscillator; `freq` is a number or a function of time in seconds."""
    table = TABLES[shape]
    n = seconds(duration)
    out = [0.0] * n
    pos = phase * TABLE_SIZE
    step_of = freq if callable(freq) else (lambda t, f=freq: f)
    for i in range(n):
        t = i / RATE
        f = step_of(t)
        if vibrato:
            f *= 1.0 + vibrato * math.sin(TAU * vibrato_rate * t)
        k = int(pos)
        frac = pos - k
        a = table[k % TABLE_SIZE]
        b = table[(k + 1) % TABLE_SIZE]
        out[i] = a + (b - a) * frac
        pos = (pos + f * TABLE_SIZE / RATE) % TABLE_SIZE
    return out


def noise(duration, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(seconds(duration))]


def envelope(samples, attack=0.005, release=0.05, hold=None, curve=1.0):
    """Linear attack, then full level, then a release to 0 at the end.
    With `hold`, the release starts after `hold` seconds instead."""
    n = len(samples)
    a = max(1, seconds(attack))
    r = max(1, seconds(release))
    start_release = n - r if hold is None else min(n - 1, seconds(hold))
    out = []
    for i, v in enumerate(samples):
        g = min(1.0, i / a)
        if i >= start_release:
            g *= max(0.0, 1.0 - (i - start_release) / r) ** curve
        out.append(v * g)
    return out


def decay(samples, time_constant, attack=0.002):
    """Exponential decay with a short attack (plucks, bells, hits)."""
    a = max(1, seconds(attack))
    return [v * min(1.0, i / a) * math.exp(-i / (time_constant * RATE)) for i, v in enumerate(samples)]


def lowpass(samples, cutoff):
    """One-pole low-pass; `cutoff` in Hz, a number or a function of time."""
    out = []
    y = 0.0
    if not callable(cutoff):
        alpha = 1.0 - math.exp(-TAU * cutoff / RATE)
        for x in samples:
            y += alpha * (x - y)
            out.append(y)
        return out
    for i, x in enumerate(samples):
        alpha = 1.0 - math.exp(-TAU * cutoff(i / RATE) / RATE)
        y += alpha * (x - y)
        out.append(y)
    return out


def highpass(samples, cutoff):
    low = lowpass(samples, cutoff)
    return [x - l for x, l in zip(samples, low)]


def bandpass(samples, low_cut, high_cut):
    return highpass(lowpass(samples, high_cut), low_cut)


def mix(*parts):
    """Sums (gain, samples) pairs into one buffer as long as the longest."""
    n = max(len(s) for _, s in parts)
    out = [0.0] * n
    for gain, s in parts:
        for i, v in enumerate(s):
            out[i] += gain * v
    return out


def add_at(buffer, samples, start, gain=1.0, wrap=False):
    """Adds `samples` into `buffer` from sample `start`; with `wrap` what runs
    past the end continues at the beginning (seamless loops)."""
    n = len(buffer)
    for i, v in enumerate(samples):
        j = start + i
        if j >= n:
            if not wrap:
                break
            j %= n
        buffer[j] += gain * v


def loop_crossfade(samples, fade):
    """Makes a loop of samples whose content does not repeat by itself (noise,
    drifting tones): the last `fade` seconds are blended into the first."""
    f = seconds(fade)
    body = samples[: len(samples) - f]
    tail = samples[len(samples) - f:]
    for i in range(f):
        w = i / f
        body[i] = body[i] * w + tail[i] * (1.0 - w)
    return body


def normalise(samples, peak):
    top = max(abs(v) for v in samples) or 1.0
    return [v * peak / top for v in samples]


def note(name):
    """Frequency of a note such as 'A4', 'C#5' or 'Eb3' (A4 = 440 Hz)."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = names[name[0]]
    rest = name[1:]
    if rest[0] == "#":
        semis += 1
        rest = rest[1:]
    elif rest[0] == "b":
        semis -= 1
        rest = rest[1:]
    return 440.0 * 2.0 ** ((semis + 12 * (int(rest) - 4)) / 12.0)


# --- instruments ------------------------------------------------------------

def bell(freq, duration, brightness=1.0):
    """A soft bell: a sine with two quickly fading upper partials."""
    body = decay(osc("sine", freq, duration), duration * 0.35)
    up1 = decay(osc("sine", freq * 2.0, duration), duration * 0.15)
    up2 = decay(osc("sine", freq * 3.01, duration), duration * 0.08)
    return envelope(mix((1.0, body), (0.35 * brightness, up1), (0.15 * brightness, up2)), 0.002, 0.03)


def pluck(shape, freq, duration, tone=2500.0):
    return envelope(lowpass(decay(osc(shape, freq, duration), duration * 0.4), tone), 0.003, 0.04)


def pad(freqs, duration):
    """A slow chord of detuned saws behind a low-pass."""
    voices = []
    for f in freqs:
        for detune in (0.997, 1.003):
            voices.append((1.0, osc("saw", f * detune, duration, phase=random.Random(int(f)).random())))
    return envelope(lowpass(mix(*voices), 1200.0), attack=0.25, release=0.4)


def kick():
    sweep = osc("sine", lambda t: 45.0 + 110.0 * math.exp(-t * 30.0), 0.3)
    return decay(sweep, 0.09, attack=0.001)


def snare(rng):
    body = decay(osc("triangle", 185.0, 0.18), 0.05)
    hiss = decay(bandpass(noise(0.18, rng), 900.0, 5000.0), 0.05)
    return mix((0.5, body), (0.9, hiss))


def hat(rng, length=0.05):
    return decay(highpass(noise(length, rng), 6000.0), length * 0.3, attack=0.001)


# --- music ------------------------------------------------------------------

def render_track(bpm, bars, chords, bass_pattern, lead, drums, seed, lead_shape="triangle", swing=0.0):
    """Renders a loop of `bars` bars of 4/4.

    chords: one chord (list of note names) per bar, played as a pad.
    bass_pattern: (beat, semitone offset from the chord's root an octave
      down, length in beats) per bar.
    lead: (bar, beat, note name, length in beats) for the melody.
    drums: per bar, strings of 8 eighths for kick 'k', snare 's', hat 'h'.
    """
    rng = random.Random(seed)
    beat = 60.0 / bpm
    bar = 4 * beat
    n = seconds(bars * bar)
    out = [0.0] * n
    for b in range(bars):
        chord = chords[b % len(chords)]
        freqs = [note(c) for c in chord]
        add_at(out, pad(freqs, bar + 0.3), seconds(b * bar), 0.20, wrap=True)
        root = freqs[0] / 2.0
        for at, offset, length in bass_pattern:
            f = root * 2.0 ** (offset / 12.0)
            add_at(out, pluck("square", f, length * beat, tone=700.0), seconds(b * bar + at * beat), 0.45, wrap=True)
        kicks, snares, hats = drums
        for e in range(8):
            t = b * bar + e * beat / 2 + (swing * beat / 2 if e % 2 else 0.0)
            if kicks[e] == "k":
                add_at(out, kick(), seconds(t), 0.75, wrap=True)
            if snares[e] == "s":
                add_at(out, snare(rng), seconds(t), 0.35, wrap=True)
            if hats[e] == "h":
                add_at(out, hat(rng), seconds(t), 0.18, wrap=True)
    for b, at, name, length in lead:
        f = note(name)
        if lead_shape == "bell":
            tone = bell(f, length * beat + 0.3)
        else:
            tone = envelope(lowpass(osc(lead_shape, f, length * beat + 0.1, vibrato=0.004), 3000.0), 0.01, 0.1)
        add_at(out, tone, seconds(b * bar + at * beat), 0.30, wrap=True)
    return normalise(out, 0.6)


def music_login():
    chords = [["C4", "E4", "G4", "B4"], ["A3", "C4", "E4", "G4"], ["F3", "A3", "C4", "E4"], ["G3", "B3", "D4", "F4"]]
    bass = [(0, 0, 1.5), (1.5, 7, 0.5), (2, 12, 1.5), (3.5, 7, 0.5)]
    lead = [(0, 0, "E5", 1), (0, 1, "G5", 1), (0, 2, "B5", 2),
            (1, 0, "C6", 1.5), (1, 1.5, "B5", 0.5), (1, 2, "G5", 2),
            (2, 0, "A5", 1), (2, 1, "G5", 1), (2, 2, "E5", 2),
            (3, 0, "D5", 1), (3, 1, "F5", 1), (3, 2, "G5", 2)]
    drums = ("k...k...", "..s...s.", "h.h.h.h.")
    return render_track(96, 4, chords, bass, lead, drums, seed=11, lead_shape="bell")


def music_garage():
    chords = [["D4", "F4", "A4", "C5"], ["G3", "B3", "D4", "F4"], ["C4", "E4", "G4", "B4"], ["A3", "C4", "E4", "G4"]]
    bass = [(0, 0, 0.75), (0.75, 0, 0.25), (1.5, 7, 0.5), (2, 12, 0.75), (3, 10, 0.5), (3.5, 7, 0.5)]
    lead = [(0, 0.5, "A5", 0.5), (0, 1, "C6", 1), (0, 2.5, "A5", 1.5),
            (1, 0.5, "B5", 0.5), (1, 1, "D6", 1), (1, 2.5, "B5", 1.5),
            (2, 0.5, "G5", 0.5), (2, 1, "B5", 1), (2, 2.5, "E6", 1.5),
            (3, 0, "C6", 1), (3, 1, "B5", 1), (3, 2, "G5", 2)]
    drums = ("k..k.k..", "..s...s.", "hhhhhhhh")
    return render_track(104, 4, chords, bass, lead, drums, seed=12, lead_shape="bell", swing=0.2)


def music_gameplay():
    chords = [["A3", "C4", "E4"], ["F3", "A3", "C4"], ["C4", "E4", "G4"], ["G3", "B3", "D4"]]
    bass = [(e * 0.5, 0 if e % 4 != 3 else 12, 0.45) for e in range(8)]
    lead = [(0, 0, "E5", 0.5), (0, 0.5, "A5", 0.5), (0, 1, "C6", 1), (0, 2, "B5", 0.5), (0, 2.5, "A5", 1.5),
            (1, 0, "F5", 0.5), (1, 0.5, "A5", 0.5), (1, 1, "C6", 1), (1, 2, "D6", 0.5), (1, 2.5, "C6", 1.5),
            (2, 0, "G5", 0.5), (2, 0.5, "C6", 0.5), (2, 1, "E6", 1), (2, 2, "D6", 0.5), (2, 2.5, "C6", 1.5),
            (3, 0, "D6", 1), (3, 1, "B5", 1), (3, 2, "G5", 1), (3, 3, "B5", 1)]
    drums = ("k.k.k.k.", "..s...s.", "hhhhhhhh")
    return render_track(138, 4, chords, bass, lead, drums, seed=13, lead_shape="saw")


def music_chase():
    chords = [["D4", "F4", "A4"], ["Bb3", "D4", "F4"], ["C4", "E4", "G4"], ["A3", "C#4", "E4"]]
    bass = [(e * 0.5, [0, 0, 12, 0, 0, 12, 7, 10][e], 0.4) for e in range(8)]
    lead = [(0, 0, "D5", 0.5), (0, 0.5, "F5", 0.5), (0, 1, "A5", 0.5), (0, 1.5, "D6", 1.5), (0, 3, "C6", 1),
            (1, 0, "Bb5", 1.5), (1, 1.5, "A5", 0.5), (1, 2, "F5", 2),
            (2, 0, "C5", 0.5), (2, 0.5, "E5", 0.5), (2, 1, "G5", 0.5), (2, 1.5, "C6", 1.5), (2, 3, "Bb5", 1),
            (3, 0, "A5", 1), (3, 1, "C#6", 1), (3, 2, "E6", 2)]
    drums = ("k.kk.k.k", "..s...ss", "hhhhhhhh")
    return render_track(150, 4, chords, bass, lead, drums, seed=14, lead_shape="square")


# --- car and road -----------------------------------------------------------

def engine_tone(freq, duration, rng, roughness=0.35):
    """A four-stroke hum: harmonics of the firing rate with cylinder pulses
    and a little combustion noise. Integer frequencies over a whole number
    of seconds loop exactly."""
    hum = mix((1.0, osc("saw", freq, duration)), (0.6, osc("sine", freq / 2.0, duration)),
              (0.3, osc("square", freq * 2.0, duration)))
    pulse = osc("sine", freq / 2.0, duration)
    shaped = [h * (0.75 + 0.25 * p) for h, p in zip(hum, pulse)]
    grit = lowpass(noise(duration, rng), 900.0)
    return highpass(lowpass(mix((1.0, shaped), (roughness, grit)), 1400.0), 20.0)


def sfx_engineloop():
    # 1 s of whole-number frequencies repeats exactly; the crossfade only
    # joins the noise.
    rng = random.Random(21)
    tone = engine_tone(60.0, 1.1, rng)
    return normalise(loop_crossfade(tone, 0.1), 0.7)


def sfx_enginestart():
    rng = random.Random(22)
    crank_len = 0.7
    crank = osc("saw", 24.0, crank_len)
    chug = osc("sine", 11.0, crank_len)
    starter = [c * (0.55 + 0.45 * max(0.0, s)) for c, s in zip(crank, chug)]
    starter = lowpass(mix((1.0, starter), (0.3, noise(crank_len, rng))), 1100.0)
    starter = envelope(starter, 0.02, 0.05)
    catch_len = 1.3
    # Catches at 40, flares to about 130 and settles at the 60 of the idle loop.
    rpm = lambda t: 40.0 + 20.0 * min(1.0, t / 0.1) + 70.0 * math.exp(-((t - 0.3) ** 2) / 0.02)
    rev = osc("saw", rpm, catch_len)
    sub = osc("sine", lambda t: rpm(t) / 2.0, catch_len)
    rev = lowpass(mix((1.0, rev), (0.6, sub), (0.25, noise(catch_len, rng))), 1500.0)
    rev = envelope(rev, 0.03, 0.35)
    out = silence(crank_len + catch_len - 0.1)
    add_at(out, starter, 0, 0.6)
    add_at(out, rev, seconds(crank_len - 0.1), 1.0)
    return normalise(out, 0.8)


def rolling(duration, cutoff, rumble_hz, seed, rumble=0.5):
    rng = random.Random(seed)
    road = lowpass(lowpass(noise(duration + 0.2, rng), cutoff), cutoff * 1.5)
    hum = osc("sine", rumble_hz, duration + 0.2)
    wobble = osc("sine", 3.0, duration + 0.2)
    body = [r * (0.8 + 0.2 * w) + rumble * h for r, h, w in zip(road, hum, wobble)]
    return normalise(loop_crossfade(body, 0.2), 0.55)


def sfx_runningidle():
    return rolling(1.5, 180.0, 40.0, seed=31, rumble=0.3)


def sfx_runninglow():
    return rolling(1.5, 420.0, 55.0, seed=32, rumble=0.25)


def sfx_runninghigh():
    return rolling(1.5, 1100.0, 70.0, seed=33, rumble=0.15)


def sfx_brake():
    rng = random.Random(41)
    length = 0.85
    squeal = osc("triangle", lambda t: 1900.0 - 250.0 * t, length, vibrato=0.012, vibrato_rate=17.0)
    squeal2 = osc("sine", lambda t: 2860.0 - 300.0 * t, length, vibrato=0.01, vibrato_rate=13.0)
    scrub = bandpass(noise(length, rng), 500.0, 3000.0)
    body = mix((0.6, squeal), (0.25, squeal2), (0.35, scrub))
    return normalise(envelope(lowpass(body, 3500.0), 0.04, 0.35), 0.5)


def sfx_impact(index):
    """Nine different crunches: a low thump, a burst of debris noise and a few
    metal partials, each drawn from its own seed."""
    rng = random.Random(100 + index)
    length = 0.35 + 0.03 * index
    thump_hz = rng.uniform(70.0, 120.0)
    thump = decay(osc("sine", lambda t: thump_hz * (0.5 + 0.5 * math.exp(-t * 20.0)), length), 0.08)
    crunch = decay(lowpass(noise(length, rng), rng.uniform(1800.0, 3200.0)), rng.uniform(0.05, 0.1))
    parts = [(1.0, thump), (0.8, crunch)]
    for _ in range(4):
        f = rng.uniform(300.0, 1400.0)
        parts.append((rng.uniform(0.1, 0.25), decay(osc("sine", f, length), rng.uniform(0.04, 0.12))))
    rattle = decay(highpass(noise(length, rng), 2500.0), 0.03)
    parts.append((0.25, [0.0] * seconds(0.04) + rattle))
    return normalise(envelope(mix(*parts), 0.001, 0.05), 0.85)


def sfx_whistle():
    length = 0.6
    body = mix((1.0, osc("square", 415.0, length)), (0.8, osc("square", 523.0, length)))
    return normalise(envelope(lowpass(body, 1600.0), 0.02, 0.08), 0.5)


def sfx_whoosh():
    rng = random.Random(51)
    length = 0.65
    sweep = lambda t: 400.0 + 2200.0 * math.sin(math.pi * min(1.0, t / length))
    air = lowpass(highpass(noise(length, rng), 250.0), sweep)
    swell = [v * math.sin(math.pi * i / len(air)) ** 2 for i, v in enumerate(air)]
    return normalise(swell, 0.6)


# --- police -----------------------------------------------------------------

def sfx_siren():
    # Wail: the pitch swings 650..1250 Hz every 2 s; its mean (950 Hz) over
    # 2 s is a whole number of cycles, so the loop closes without a click.
    period = 2.0
    freq = lambda t: 950.0 - 300.0 * math.cos(TAU * t / period)
    body = osc("triangle", freq, period)
    return normalise(lowpass(body, 2000.0), 0.45)


def yelp(count, rate, low, high):
    """Quick up-sweeps, `rate` per second, as police cars chirp."""
    n = 1.0 / rate
    return osc("triangle", lambda t: low + (high - low) * ((t % n) / n) ** 0.6, count * n)


def sfx_copstart(variant):
    if variant == 1:
        body = envelope(yelp(4, 7.0, 600.0, 1400.0), 0.01, 0.08)
        tail = envelope(osc("triangle", lambda t: 700.0 + 500.0 * min(1.0, t * 2.5), 0.7), 0.02, 0.3)
        out = body + tail
    else:
        blips = silence(0.0)
        for _ in range(2):
            blips += envelope(osc("triangle", lambda t: 900.0 + 500.0 * min(1.0, t * 6.0), 0.22), 0.005, 0.06)
            blips += silence(0.08)
        out = blips + envelope(yelp(5, 9.0, 700.0, 1500.0), 0.01, 0.1)
    return normalise(lowpass(out, 2500.0), 0.5)


def sfx_copend():
    body = osc("triangle", lambda t: 1200.0 * math.exp(-t * 1.3) + 250.0, 1.1)
    return normalise(envelope(lowpass(body, 2500.0), 0.01, 0.6, curve=2.0), 0.55)


# --- race events and interface ----------------------------------------------

def arpeggio(names, step, tail, brightness=1.0, gain_step=0.0):
    out = silence(step * (len(names) - 1) + tail)
    for i, name in enumerate(names):
        add_at(out, bell(note(name), tail, brightness), seconds(i * step), 1.0 + gain_step * i)
    return out


def sfx_gem():
    return normalise(arpeggio(["E6", "B6"], 0.07, 0.45, brightness=1.2), 0.6)


def sfx_overtake():
    return normalise(arpeggio(["C6", "E6", "G6"], 0.06, 0.4), 0.6)


def sfx_streak():
    rng = random.Random(61)
    chime = arpeggio(["C6", "E6", "G6", "C7"], 0.055, 0.6, gain_step=0.1)
    sparkle = decay(highpass(noise(len(chime) / RATE, rng), 5000.0), 0.15)
    return normalise(mix((1.0, chime), (0.08, sparkle)), 0.65)


def sfx_click():
    blip = decay(osc("sine", lambda t: 1500.0 - 6000.0 * t, 0.04), 0.008, attack=0.0005)
    return normalise(blip, 0.5)


def sfx_tick():
    blip = decay(osc("triangle", 2600.0, 0.03), 0.005, attack=0.0005)
    return normalise(blip, 0.4)


def stinger(lead, chord, step, chord_at, chord_len, shape):
    total = chord_at + chord_len
    out = silence(total)
    for i, name in enumerate(lead):
        tone = envelope(lowpass(osc(shape, note(name), step * 1.2), 3000.0), 0.01, 0.08)
        add_at(out, tone, seconds(i * step), 0.5)
    add_at(out, pad([note(c) for c in chord], chord_len), seconds(chord_at), 0.5)
    for c in chord:
        add_at(out, bell(note(c) * 2.0, chord_len * 0.8, 0.6), seconds(chord_at), 0.25)
    return envelope(out, 0.005, 0.5)


def sfx_win():
    out = stinger(["C5", "E5", "G5", "C6"], ["C4", "E4", "G4", "C5"], 0.12, 0.48, 1.6, "saw")
    return normalise(out, 0.7)


def sfx_lose():
    out = stinger(["G4", "Eb4", "C4"], ["C3", "Eb3", "G3"], 0.22, 0.66, 1.2, "triangle")
    return normalise(lowpass(out, 1800.0), 0.6)


# --- the catalogue ----------------------------------------------------------

CLIPS = {
    "login": music_login,
    "garage": music_garage,
    "gameplay": music_gameplay,
    "chase": music_chase,
    "enginestart": sfx_enginestart,
    "engineloop": sfx_engineloop,
    "runningidle": sfx_runningidle,
    "runninglow": sfx_runninglow,
    "runninghigh": sfx_runninghigh,
    "brake": sfx_brake,
    "whistle": sfx_whistle,
    "whoosh": sfx_whoosh,
    "siren": sfx_siren,
    "copstart1": lambda: sfx_copstart(1),
    "copstart2": lambda: sfx_copstart(2),
    "copend": sfx_copend,
    "gem": sfx_gem,
    "overtake": sfx_overtake,
    "streak": sfx_streak,
    "click": sfx_click,
    "tick": sfx_tick,
    "win": sfx_win,
    "lose": sfx_lose,
}
for _i in range(1, 10):
    CLIPS[f"impact{_i}"] = (lambda i: lambda: sfx_impact(i))(_i)


def write_wav(path, samples):
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(v * 32767.0))))) for v in samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description="Synthesise the game's sound clips.")
    parser.add_argument("--out", default=os.path.join(here, "..", "content", "sounds"), help="output folder")
    parser.add_argument("names", nargs="*", help="clips to make (default: all)")
    args = parser.parse_args(argv)
    unknown = [n for n in args.names if n not in CLIPS]
    if unknown:
        parser.error("unknown clip(s): " + ", ".join(unknown) + "; known: " + ", ".join(sorted(CLIPS)))
    os.makedirs(args.out, exist_ok=True)
    total = 0
    for name in args.names or CLIPS:
        samples = CLIPS[name]()
        path = os.path.join(args.out, name + ".wav")
        write_wav(path, samples)
        size = os.path.getsize(path)
        total += size
        print(f"{name + '.wav':18} {len(samples) / RATE:6.2f} s {size / 1024:8.1f} KiB")
    print(f"{'total':18} {'':8} {total / 1024:8.1f} KiB")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
