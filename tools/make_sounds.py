#!/usr/bin/env python3
"""Generates every sound of the game into assets/sounds/ and writes assets/sounds/index.json.

Python 3 standard library only. Voices use espeak-ng when it is on the PATH and fall back to
our own formant babble otherwise (or with --babble). Every random choice comes from a
random.Random seeded from the sound's name, so two runs write byte-identical files.

Usage: python3 tools/make_sounds.py [--out DIR] [--babble]
Exits non-zero when a measurement check fails (peak too high, click at an edge, loop seam).
"""

import argparse
import json
import math
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import wave
import zlib

FX_RATE = 44100      # short effects
LOOP_RATE = 22050    # music, item loops and voices
FX_PEAK_DB = -9.0
# The music is a soft background: its loudness (RMS) sits about 6 dB under the effects and
# voices (about -22 dB RMS at their peaks of -9 dB), so every touch is heard over it.
MUSIC_PEAK_DB = -16.0
MAX_PEAK_DB = -3.0
TAU = 2.0 * math.pi
# sustained tones carry more energy than a tap at the same peak, so they sit a little lower
PEAK_OVERRIDES_DB = {"items/siren.wav": -12.0, "tap/squeak.wav": -11.0}


# ----------------------------------------------------------------------------- basic signals

def seconds(rate, s):
    return int(round(rate * s))


def zeros(n):
    return [0.0] * n


def rng_for(name):
    return random.Random(zlib.crc32(name.encode("utf-8")))


def midi_hz(m):
    return 440.0 * 2.0 ** ((m - 69) / 12.0)


def add_into(dst, src, start, gain=1.0, wrap=False):
    """Adds src into dst from index start. With wrap the part past the end continues at 0."""
    n = len(dst)
    for i, v in enumerate(src):
        j = start + i
        if j >= n:
            if not wrap:
                break
            j %= n
        dst[j] += v * gain


def raised_cos(x):
    """0 at x<=0, 1 at x>=1, smooth in between."""
    if x <= 0.0:
        return 0.0
    if x >= 1.0:
        return 1.0
    return 0.5 - 0.5 * math.cos(math.pi * x)


def sweep(rate, dur, freq_fn, parts=((1, 1.0),)):
    """Oscillator whose frequency follows freq_fn(t) in Hz; parts are (harmonic, amplitude)."""
    n = seconds(rate, dur)
    out = zeros(n)
    phase = 0.0
    for i in range(n):
        t = i / rate
        v = 0.0
        for h, a in parts:
            v += a * math.sin(h * phase)
        out[i] = v
        phase += TAU * freq_fn(t) / rate
    return out


def tone(rate, freq, dur, parts=((1.0, 1.0, None),), attack=0.008, release=0.08,
         decay=None, vibrato=(0.0, 0.0), tail=True):
    """A note: parts are (frequency ratio, amplitude, own decay time constant in s or None).

    attack and release are raised-cosine ramps; decay is an exponential time constant for the
    whole note. The note sounds for dur seconds and then releases (tail adds the release time).
    """
    total = dur + (release if tail else 0.0)
    n = max(1, seconds(rate, total))
    na = max(1, seconds(rate, attack))
    nr = max(1, seconds(rate, release))
    nd = seconds(rate, dur)
    out = zeros(n)
    vib_rate, vib_depth = vibrato
    for ratio, amp, own_decay in parts:
        f = freq * ratio
        if f >= rate * 0.45:
            continue
        w = TAU * f / rate
        k = math.exp(-1.0 / (own_decay * rate)) if own_decay else 1.0
        g = amp
        phase = 0.0
        for i in range(n):
            if vib_depth:
                phase += w * (1.0 + vib_depth * math.sin(TAU * vib_rate * i / rate))
            else:
                phase += w
            out[i] += g * math.sin(phase)
            g *= k
    kd = math.exp(-1.0 / (decay * rate)) if decay else 1.0
    g = 1.0
    for i in range(n):
        e = g
        if i < na:
            e *= raised_cos(i / na)
        if i >= nd:
            e *= 1.0 - raised_cos((i - nd) / nr)
        if not tail and i >= n - nr:
            e *= 1.0 - raised_cos((i - (n - nr)) / nr)
        out[i] *= e
        g *= kd
    return out


def noise(rng, n):
    return [rng.uniform(-1.0, 1.0) for _ in range(n)]


def one_pole_lowpass(x, rate, cutoff):
    a = math.exp(-TAU * cutoff / rate)
    y = zeros(len(x))
    s = 0.0
    for i, v in enumerate(x):
        s = (1.0 - a) * v + a * s
        y[i] = s
    return y


def one_pole_highpass(x, rate, cutoff):
    low = one_pole_lowpass(x, rate, cutoff)
    return [a - b for a, b in zip(x, low)]


def svf(x, rate, freq_fn, q, mode="band", state=None):
    """State-variable filter (trapezoidal, stable at any frequency). freq_fn(i) gives the
    centre frequency for sample i; it is re-evaluated every 32 samples. Returns (y, state)."""
    ic1, ic2 = state if state else (0.0, 0.0)
    y = zeros(len(x))
    k = 1.0 / q
    a1 = a2 = a3 = g = 0.0
    for i, v in enumerate(x):
        if i % 32 == 0:
            f = min(freq_fn(i), rate * 0.45)
            g = math.tan(math.pi * f / rate)
            a1 = 1.0 / (1.0 + g * (g + k))
            a2 = g * a1
            a3 = g * a2
        v3 = v - ic2
        v1 = a1 * ic1 + a2 * v3
        v2 = ic2 + a2 * ic1 + a3 * v3
        ic1 = 2.0 * v1 - ic1
        ic2 = 2.0 * v2 - ic2
        if mode == "band":
            y[i] = v1
        elif mode == "low":
            y[i] = v2
        else:
            y[i] = v - k * v1 - v2
    return y, (ic1, ic2)


def envelope(n, rate, points):
    """Piecewise raised-cosine envelope through (time s, level) points."""
    out = zeros(n)
    j = 0
    for i in range(n):
        t = i / rate
        while j + 1 < len(points) - 1 and t > points[j + 1][0]:
            j += 1
        t0, l0 = points[j]
        t1, l1 = points[min(j + 1, len(points) - 1)]
        if t >= t1:
            out[i] = l1
        elif t1 <= t0:
            out[i] = l1
        else:
            out[i] = l0 + (l1 - l0) * raised_cos((t - t0) / (t1 - t0))
    return out


def mul(a, b):
    return [x * y for x, y in zip(a, b)]


def modal(rate, dur, modes, attack=0.007):
    """Struck object: modes are (frequency Hz, amplitude, decay time constant s)."""
    out = zeros(seconds(rate, dur))
    for f, amp, dec in modes:
        add_into(out, tone(rate, f, dur, ((1.0, amp, dec),), attack=attack, release=0.0,
                           tail=False), 0)
    return out


def circular_filter(x, fn):
    """Runs a stateful filter over a loop twice so the state at the seam matches: fn(x, state)
    returns (y, state)."""
    _, state = fn(x, None)
    y, _ = fn(x, state)
    return y


# ----------------------------------------------------------------------------- effects

def fx_click(rate, rng):
    n = seconds(rate, 0.06)
    body = modal(rate, 0.06, ((1750, 1.0, 0.010), (2900, 0.45, 0.006), (900, 0.35, 0.014)))
    tick = one_pole_lowpass(noise(rng, n), rate, 3000)
    tick = mul(tick, envelope(n, rate, ((0, 0), (0.005, 0.4), (0.02, 0.0), (1, 0))))
    return [a + b for a, b in zip(body, tick)]


def fx_select(rate, rng):
    out = zeros(seconds(rate, 0.26))
    bell = ((1.0, 1.0, 0.09), (2.0, 0.25, 0.05), (3.0, 0.08, 0.03))
    add_into(out, tone(rate, midi_hz(76), 0.07, bell, attack=0.005, release=0.06), 0)
    add_into(out, tone(rate, midi_hz(83), 0.10, bell, attack=0.005, release=0.08),
             seconds(rate, 0.07))
    return out


def fx_pop(rate, rng):
    dur = 0.11
    s = sweep(rate, dur, lambda t: 260 + 900 * (1 - math.exp(-t / 0.025)),
              ((1, 1.0), (2, 0.15)))
    return mul(s, envelope(len(s), rate, ((0, 0), (0.006, 1), (0.03, 0.6), (dur, 0))))


def fx_whoosh(rate, rng):
    dur = 0.75
    n = seconds(rate, dur)
    src = noise(rng, n)
    centre = lambda i: 350 + 1700 * math.sin(math.pi * min(1.0, i / n)) ** 1.5
    a, _ = svf(src, rate, centre, 1.2)
    b, _ = svf(src, rate, lambda i: centre(i) * 1.5, 2.0)
    mix = [p + 0.4 * q for p, q in zip(a, b)]
    return mul(mix, envelope(n, rate, ((0, 0), (0.33, 1.0), (dur, 0))))


def fx_shutter(rate, rng):
    """Toy camera: a soft mechanical click-clack with a little bright whirr between."""
    out = zeros(seconds(rate, 0.22))
    clack = ((2300, 1.0, 0.008), (3700, 0.5, 0.005), (1200, 0.4, 0.012))
    add_into(out, modal(rate, 0.05, clack), 0)
    add_into(out, modal(rate, 0.06, ((1900, 0.8, 0.010), (3100, 0.4, 0.006), (1000, 0.3, 0.014))),
             seconds(rate, 0.12), 0.8)
    n = seconds(rate, 0.08)
    whirr = one_pole_lowpass(noise(rng, n), rate, 5000)
    whirr = mul(whirr, envelope(n, rate, ((0, 0), (0.02, 0.25), (0.08, 0))))
    add_into(out, whirr, seconds(rate, 0.035))
    return out


def fx_door_close(rate, rng):
    """A wooden door settling shut: a low knock and a small latch click."""
    out = zeros(seconds(rate, 0.35))
    add_into(out, modal(rate, 0.3, ((140, 1.0, 0.07), (310, 0.5, 0.04), (620, 0.2, 0.02))), 0)
    add_into(out, modal(rate, 0.05, ((2100, 0.35, 0.006), (3300, 0.2, 0.004))), seconds(rate, 0.09))
    return out


def bell_parts():
    return ((1.0, 1.0, 0.55), (2.0, 0.30, 0.30), (2.76, 0.18, 0.20), (5.4, 0.05, 0.08))


def fx_jingle(rate, rng):
    out = zeros(seconds(rate, 1.35))
    notes = (72, 76, 79, 84)
    for k, m in enumerate(notes):
        hold = 0.08 if k < 3 else 0.35
        add_into(out, tone(rate, midi_hz(m), hold, bell_parts(), attack=0.006, release=0.6),
                 seconds(rate, 0.1 * k))
    # a soft sparkle on top of the last note
    for k in range(5):
        m = 96 + rng.choice((0, 4, 7))
        add_into(out, tone(rate, midi_hz(m), 0.02, ((1.0, 0.12, 0.08),), attack=0.005,
                           release=0.12), seconds(rate, 0.32 + 0.07 * k))
    return out


def fx_cheer(rate, rng, variant):
    pluck = ((1.0, 1.0, 0.35), (2.0, 0.3, 0.18), (3.0, 0.1, 0.1))
    if variant == 1:      # a quick rising run
        seq = [(0.0, 72, 0.06), (0.07, 76, 0.06), (0.14, 79, 0.06), (0.21, 84, 0.06),
               (0.28, 88, 0.3)]
    elif variant == 2:    # "ta-da"
        seq = [(0.0, 79, 0.08), (0.14, 84, 0.45), (0.14, 76, 0.45), (0.14, 72, 0.45)]
    else:                 # a little trill that jumps up
        seq = [(0.0, 79, 0.05), (0.06, 81, 0.05), (0.12, 79, 0.05), (0.18, 81, 0.05),
               (0.26, 86, 0.35), (0.26, 83, 0.35)]
    end = max(t + d for t, _, d in seq) + 0.45
    out = zeros(seconds(rate, end))
    for t, m, d in seq:
        add_into(out, tone(rate, midi_hz(m), d, pluck, attack=0.006, release=0.35),
                 seconds(rate, t))
    return out


def fx_lets_play(rate, rng):
    # soft brass: a few odd and even harmonics with a slow attack, then a held chord
    brass = ((1.0, 1.0, None), (2.0, 0.35, None), (3.0, 0.18, None), (4.0, 0.07, None))
    out = zeros(seconds(rate, 1.55))
    seq = [(0.0, 67, 0.11), (0.13, 72, 0.11), (0.26, 76, 0.11)]
    for t, m, d in seq:
        add_into(out, tone(rate, midi_hz(m), d, brass, attack=0.015, release=0.06),
                 seconds(rate, t))
    for m in (72, 76, 79, 84):
        add_into(out, tone(rate, midi_hz(m), 0.55, brass, attack=0.02, release=0.45,
                           decay=1.2, vibrato=(5.5, 0.003)), seconds(rate, 0.4), 0.45)
    return out


def fx_wood(rate, rng):
    dur = 0.16
    n = seconds(rate, dur)
    body = modal(rate, dur, ((320, 1.0, 0.035), (820, 0.55, 0.022), (1390, 0.3, 0.014),
                             (2100, 0.15, 0.009)))
    knock = one_pole_lowpass(noise(rng, n), rate, 1800)
    knock = mul(knock, envelope(n, rate, ((0, 0), (0.005, 0.5), (0.025, 0), (1, 0))))
    return [a + b for a, b in zip(body, knock)]


def fx_ceramic(rate, rng):
    dur = 0.45
    n = seconds(rate, dur)
    body = modal(rate, dur, ((1180, 1.0, 0.12), (2650, 0.5, 0.08), (3900, 0.25, 0.05),
                             (610, 0.35, 0.06)))
    tap = one_pole_lowpass(noise(rng, n), rate, 2500)
    tap = mul(tap, envelope(n, rate, ((0, 0), (0.005, 0.3), (0.02, 0), (1, 0))))
    return [a + b for a, b in zip(body, tap)]


def fx_soft_thud(rate, rng):
    dur = 0.22
    n = seconds(rate, dur)
    s = sweep(rate, dur, lambda t: 70 + 70 * math.exp(-t / 0.03), ((1, 1.0), (2, 0.2)))
    s = mul(s, envelope(n, rate, ((0, 0), (0.006, 1), (0.06, 0.5), (dur, 0))))
    fluff = one_pole_lowpass(one_pole_lowpass(noise(rng, n), rate, 500), rate, 500)
    fluff = mul(fluff, envelope(n, rate, ((0, 0), (0.006, 1.5), (0.07, 0), (1, 0))))
    return [a + b for a, b in zip(s, fluff)]


def fx_clink(rate, rng):
    dur = 0.5
    out = modal(rate, dur, ((1960, 1.0, 0.16), (4300, 0.45, 0.09), (5950, 0.2, 0.05),
                            (1975, 0.5, 0.15)))
    # a second, smaller touch a moment later, as glasses do
    add_into(out, modal(rate, 0.3, ((1960, 0.35, 0.1), (4300, 0.15, 0.05))), seconds(rate, 0.06))
    return out


def fx_cloth(rate, rng):
    dur = 0.42
    n = seconds(rate, dur)
    src = noise(rng, n)
    y, _ = svf(src, rate, lambda i: 1100 + 500 * math.sin(TAU * i / n), 0.8)
    bumps = ((0, 0), (0.06, 0.8), (0.12, 0.35), (0.2, 1.0), (0.3, 0.3), (dur, 0))
    return mul(y, envelope(n, rate, bumps))


def fx_boing(rate, rng):
    dur = 0.6
    f = lambda t: (180 + 260 * math.exp(-t / 0.12)) * (1 + 0.12 * math.sin(TAU * 14 * t)
                                                      * math.exp(-t / 0.35))
    s = sweep(rate, dur, f, ((1, 1.0), (2, 0.12), (3, 0.05)))
    return mul(s, envelope(len(s), rate, ((0, 0), (0.008, 1), (0.2, 0.6), (dur, 0))))


def fx_squeak(rate, rng):
    dur = 0.28
    f = lambda t: (950 + 500 * math.sin(math.pi * min(1.0, t / dur))) * (
        1 + 0.025 * math.sin(TAU * 28 * t))
    s = sweep(rate, dur, f, ((1, 1.0), (2, 0.2), (3, 0.08)))
    return mul(s, envelope(len(s), rate, ((0, 0), (0.02, 1), (0.2, 0.8), (dur, 0))))


def fx_oven_ding(rate, rng):
    return tone(rate, midi_hz(88), 0.05, bell_parts() + ((1.003, 0.4, 0.6),), attack=0.008,
                release=1.4)


def fx_lift_ding(rate, rng):
    out = zeros(seconds(rate, 1.5))
    add_into(out, tone(rate, midi_hz(81), 0.05, bell_parts(), attack=0.006, release=0.9), 0)
    add_into(out, tone(rate, midi_hz(77), 0.05, bell_parts(), attack=0.006, release=0.9),
             seconds(rate, 0.38))
    return out


def fx_switch(rate, rng):
    dur = 0.12
    out = zeros(seconds(rate, dur))
    for t, gain in ((0.0, 1.0), (0.035, 0.6)):
        add_into(out, modal(rate, 0.06, ((2400, 0.8, 0.006), (1100, 1.0, 0.009),
                                         (420, 0.5, 0.015))), seconds(rate, t), gain)
    return out


def fx_monitor_beep(rate, rng):
    # two soft square-ish blips, the second higher: a friendly computer "bip-bip"
    out = zeros(seconds(rate, 0.27))
    for t, m in ((0.012, 84), (0.132, 88)):
        add_into(out, tone(rate, midi_hz(m), 0.07, ((1.0, 1.0, None), (3.0, 0.18, None), (5.0, 0.06, None)),
                           attack=0.004, release=0.03), seconds(rate, t), 0.7)
    return out


def fx_plug(rate, rng):
    # a plug pushed into its socket: a dull push and a bright latch click
    out = zeros(seconds(rate, 0.21))
    add_into(out, modal(rate, 0.1, ((180, 1.0, 0.02), (420, 0.5, 0.012)), attack=0.012), seconds(rate, 0.006), 0.8)
    add_into(out, modal(rate, 0.06, ((2900, 0.7, 0.004), (1500, 1.0, 0.006))), seconds(rate, 0.056), 0.7)
    return out


def fx_can_drop(rate, rng):
    # a can rolling out of the vending machine: two hollow knocks and a short roll
    out = zeros(seconds(rate, 0.5))
    for t, g in ((0.0, 1.0), (0.13, 0.6)):
        add_into(out, modal(rate, 0.18, ((520, 1.0, 0.05), (1310, 0.5, 0.03), (2210, 0.2, 0.02))),
                 seconds(rate, t), g)
    roll = one_pole_lowpass(noise(rng, seconds(rate, 0.22)), rate, 900)
    roll = mul(roll, envelope(len(roll), rate, ((0, 0), (0.03, 0.5), (0.22, 0))))
    add_into(out, roll, seconds(rate, 0.25), 0.5)
    return out


def fx_detector_beep(rate, rng):
    # the metal detector's gentle three-note "found it" chime
    out = zeros(seconds(rate, 0.6))
    for k, m in enumerate((79, 83, 86)):
        add_into(out, tone(rate, midi_hz(m), 0.09, bell_parts(), attack=0.005, release=0.3),
                 seconds(rate, 0.13 * k), 0.6)
    return out


def fx_gate_clank(rate, rng):
    # a cell's barred gate rolling shut: a short soft rumble, then a muffled metal clunk
    out = zeros(seconds(rate, 0.55))
    roll = one_pole_lowpass(noise(rng, seconds(rate, 0.3)), rate, 600)
    roll = mul(roll, envelope(len(roll), rate, ((0, 0), (0.05, 0.35), (0.3, 0))))
    add_into(out, roll, 0, 0.5)
    add_into(out, modal(rate, 0.25, ((220, 1.0, 0.06), (523, 0.45, 0.05), (1180, 0.15, 0.03))),
             seconds(rate, 0.26), 0.8)
    return out


def fx_basket(rate, rng):
    # wicker creak and a soft rustle as a fruit is taken out of the basket
    out = zeros(seconds(rate, 0.3))
    r = circular_filter(noise(rng, seconds(rate, 0.25)), lambda x, st: svf(x, rate, lambda i: 2600, 1.2, "band", st))
    r = mul(r, envelope(len(r), rate, ((0, 0), (0.02, 1), (0.1, 0.5), (0.25, 0))))
    add_into(out, r, 0, 0.6)
    add_into(out, modal(rate, 0.12, ((330, 1.0, 0.03), (760, 0.4, 0.02))), seconds(rate, 0.03), 0.6)
    return out


def fx_siren(rate, rng):
    # two soft tones gliding between each other, twice, like a toy police car
    dur = 2.4
    period = 1.2

    def f(t):
        x = (t % period) / period
        hi = raised_cos(min(1.0, x * 8.0)) - raised_cos(min(1.0, max(0.0, (x - 0.5) * 8.0)))
        return 620 + 210 * hi

    s = sweep(rate, dur, f, ((1, 1.0), (3, 0.08), (2, 0.12)))
    return mul(s, envelope(len(s), rate, ((0, 0), (0.12, 1), (dur - 0.25, 1), (dur, 0))))


# ----------------------------------------------------------------------------- item loops

def loop_water(rate, rng):
    dur = 4.0
    n = seconds(rate, dur)
    src = noise(rng, n)
    hiss = circular_filter(src, lambda x, st: svf(x, rate, lambda i: 1900, 0.7, "band", st))
    low = circular_filter(src, lambda x, st: svf(x, rate, lambda i: 450, 0.9, "band", st))
    out = [0.35 * a + 0.6 * b for a, b in zip(hiss, low)]
    # small bubbles: rising chirps placed anywhere on the loop, wrapping past the seam
    for _ in range(46):
        start = rng.randrange(n)
        f0 = rng.uniform(500, 1300)
        d = rng.uniform(0.025, 0.06)
        b = sweep(rate, d, lambda t, f0=f0: f0 * (1 + 6 * t))
        b = mul(b, envelope(len(b), rate, ((0, 0), (0.005, 1), (d, 0))))
        add_into(out, b, start, rng.uniform(0.15, 0.45), wrap=True)
    return out


def loop_washer(rate, rng):
    dur = 4.0
    n = seconds(rate, dur)
    turns = 4                      # drum turns per loop: the slosh repeats every second
    src = noise(rng, n)
    rumble = circular_filter(src, lambda x, st: svf(x, rate, lambda i: 160, 1.5, "band", st))
    water = circular_filter(src, lambda x, st: svf(x, rate, lambda i: 700, 1.0, "band", st))
    out = zeros(n)
    for i in range(n):
        x = turns * i / n
        slosh = 0.5 + 0.5 * math.sin(TAU * x) ** 3
        hum = 0.12 * math.sin(TAU * 100 * i / rate) + 0.05 * math.sin(TAU * 200 * i / rate)
        out[i] = 0.8 * rumble[i] + 0.6 * slosh * water[i] + hum
    # a soft clunk as clothes fall each turn
    for k in range(turns):
        thud = fx_soft_thud(rate, rng)
        add_into(out, thud, int(n * (k + 0.55) / turns), 0.35, wrap=True)
    return out


def loop_steam(rate, rng):
    # the iron's steam: a soft hiss breathing out twice a loop
    dur = 2.0
    n = seconds(rate, dur)
    src = noise(rng, n)
    hiss = circular_filter(src, lambda x, st: svf(x, rate, lambda i: 3200, 0.6, "band", st))
    out = zeros(n)
    for i in range(n):
        puff = 0.35 + 0.65 * math.sin(math.pi * ((2 * i / n) % 1.0)) ** 2
        out[i] = hiss[i] * puff
    return out


def loop_pour(rate, rng):
    # tea pouring from a pot: a narrow stream with low glugs
    dur = 2.0
    n = seconds(rate, dur)
    src = noise(rng, n)
    stream = circular_filter(src, lambda x, st: svf(x, rate, lambda i: 1200, 1.4, "band", st))
    out = [0.6 * v for v in stream]
    for k in range(8):
        f0 = rng.uniform(280, 420)
        g = sweep(rate, 0.07, lambda t, f0=f0: f0 * (1 + 3 * t))
        g = mul(g, envelope(len(g), rate, ((0, 0), (0.01, 1), (0.07, 0))))
        add_into(out, g, int(n * k / 8) + rng.randrange(seconds(rate, 0.05)), 0.35, wrap=True)
    return out


def loop_bp_machine(rate, rng):
    # the blood-pressure machine at work: a soft pump purr and a calm beep every second
    dur = 2.0
    n = seconds(rate, dur)
    src = noise(rng, n)
    purr = circular_filter(src, lambda x, st: svf(x, rate, lambda i: 240, 2.0, "band", st))
    out = [0.5 * v * (0.6 + 0.4 * math.sin(TAU * 6 * i / n)) for i, v in enumerate(purr)]
    for k in range(2):
        add_into(out, tone(rate, midi_hz(81), 0.09, ((1.0, 1.0, None), (2.0, 0.1, None)), attack=0.006,
                           release=0.05), int(n * k / 2), 0.35, wrap=True)
    return out


def loop_rack_hum(rate, rng):
    # the server racks' fans: a low airy hum, very quiet
    dur = 3.0
    n = seconds(rate, dur)
    src = noise(rng, n)
    air = circular_filter(src, lambda x, st: svf(x, rate, lambda i: 520, 0.8, "band", st))
    return [0.6 * v + 0.15 * math.sin(TAU * 120 * i / rate) for i, v in enumerate(air)]


# ----------------------------------------------------------------------------- music

CHORDS = {
    "C": (0, 4, 7), "Dm": (2, 5, 9), "Em": (4, 7, 11), "F": (5, 9, 12), "G": (7, 11, 14),
    "Am": (9, 12, 16), "Bb": (10, 14, 17), "D": (2, 6, 9), "G7": (7, 11, 14, 17),
    "C7": (0, 4, 7, 10), "A": (9, 13, 16),
}
NOTE_INDEX = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def parse_note(s):
    """"F#5" -> MIDI number; "r" -> None."""
    if s == "r":
        return None
    pc = NOTE_INDEX[s[0]]
    rest = s[1:]
    while rest and rest[0] in "#b":
        pc += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + pc


def parse_line(text, beats_per_bar):
    """"C5:1 E5:1 | ..." -> [(start beat, length beats, midi)], checking every bar is full."""
    notes = []
    beat = 0.0
    for b, bar in enumerate(text.split("|")):
        start = beat
        for tok in bar.split():
            name, length = tok.split(":")
            m = parse_note(name)
            if m is not None:
                notes.append((beat, float(length), m))
            beat += float(length)
        if abs(beat - start - beats_per_bar) > 1e-9:
            raise ValueError("bar %d of a tune has %.2f beats, not %d"
                             % (b + 1, beat - start, beats_per_bar))
    return notes, beat


def parse_chords(text, beats_per_bar):
    """"F Bb C:2 G7:2 ..." bars split by spaces; "X:n" gives a chord n beats inside a bar."""
    out = []
    beat = 0.0
    for bar in text.split("|"):
        start = beat
        for tok in bar.split():
            name, _, length = tok.partition(":")
            length = float(length) if length else float(beats_per_bar)
            out.append((beat, length, name))
            beat += length
        if abs(beat - start - beats_per_bar) > 1e-9:
            raise ValueError("a chord bar does not fill %d beats" % beats_per_bar)
    return out, beat


MALLET = ((1.0, 1.0, 0.45), (2.0, 0.18, 0.25), (4.0, 0.10, 0.06), (3.0, 0.05, 0.15))
MUSIC_BOX = ((1.0, 1.0, 0.6), (2.0, 0.12, 0.3), (5.0, 0.06, 0.05), (3.0, 0.05, 0.2))
PAD = ((1.0, 1.0, None), (1.004, 0.7, None), (2.0, 0.10, None), (3.0, 0.05, None))
BASS = ((1.0, 1.0, 0.5), (2.0, 0.25, 0.25), (3.0, 0.05, 0.12))
PLUCK = ((1.0, 1.0, 0.22), (2.0, 0.35, 0.12), (3.0, 0.12, 0.07))


def render_tune(rate, rng, tune):
    bpb = tune["beats_per_bar"]
    spb = 60.0 / tune["bpm"]
    melody, mbeats = parse_line(tune["melody"], bpb)
    chords, cbeats = parse_chords(tune["chords"], bpb)
    if abs(mbeats - cbeats) > 1e-9:
        raise ValueError("melody and chords of a tune differ in length")
    n = seconds(rate, mbeats * spb)
    out = zeros(n)
    at = lambda beat: int(round(beat * spb * rate))

    lead = tune.get("lead", MALLET)
    for beat, length, m in melody:
        d = max(0.05, length * spb * 0.85)
        add_into(out, tone(rate, midi_hz(m), d, lead, attack=0.006, release=0.25), at(beat),
                 0.55, wrap=True)

    # bass roots between G2 and F#3: low enough to carry, high enough for small speakers
    root_of = lambda name: 36 + CHORDS[name][0] + (12 if CHORDS[name][0] < 7 else 0)
    for beat, length, name in chords:
        notes = [60 + iv for iv in CHORDS[name]]
        notes = [m - 12 if m > 71 else m for m in notes]
        for m in notes:
            add_into(out, tone(rate, midi_hz(m), length * spb, PAD, attack=0.12, release=0.2),
                     at(beat), 0.07, wrap=True)
        root = root_of(name)
        fifth = root + 7
        style = tune["style"]
        steps = int(length)
        for s in range(steps):
            b = beat + s
            pos = b % bpb
            if style == "bounce":          # root and fifth on beats 1 and 3, plucks off-beat
                if pos % 2 == 0:
                    add_into(out, tone(rate, midi_hz(root if pos == 0 else fifth), spb * 0.8,
                                       BASS, attack=0.008, release=0.1), at(b), 0.42, wrap=True)
                for m in notes:
                    add_into(out, tone(rate, midi_hz(m), spb * 0.25, PLUCK, attack=0.005,
                                       release=0.1), at(b + 0.5), 0.08, wrap=True)
            elif style == "march":         # a bass step on every beat
                add_into(out, tone(rate, midi_hz(root if pos % 2 == 0 else fifth), spb * 0.6,
                                   BASS, attack=0.008, release=0.08), at(b), 0.40, wrap=True)
            else:                          # waltz: bass on 1, chord plucks on 2 and 3
                if pos == 0:
                    add_into(out, tone(rate, midi_hz(root), spb * 0.9, BASS, attack=0.008,
                                       release=0.1), at(b), 0.42, wrap=True)
                else:
                    for m in notes:
                        add_into(out, tone(rate, midi_hz(m), spb * 0.3, PLUCK, attack=0.005,
                                           release=0.1), at(b), 0.08, wrap=True)

    if tune["style"] in ("bounce", "march"):
        total_beats = int(round(mbeats))
        for b in range(total_beats):
            if b % 2 == 0:                 # a very soft kick, felt more than heard
                kick = sweep(rate, 0.14, lambda t: 55 + 60 * math.exp(-t / 0.02))
                kick = mul(kick, envelope(len(kick), rate, ((0, 0), (0.005, 1), (0.14, 0))))
                add_into(out, kick, at(b), 0.22, wrap=True)
            for off in (0.5,) if tune["style"] == "bounce" else (0.0, 0.5):
                sh = one_pole_highpass(noise(rng, seconds(rate, 0.05)), rate, 4000)
                sh = mul(sh, envelope(len(sh), rate, ((0, 0), (0.006, 1), (0.05, 0))))
                add_into(out, sh, at(b + off), 0.05 if off else 0.03, wrap=True)

    # a gentle echo, wrapped round the loop so the seam stays continuous
    d = at(tune.get("echo_beats", 0.75))
    echo = zeros(n)
    for _ in range(6):
        for i in range(n):
            echo[i] = out[i - d] * 0.22 + echo[i - d] * 0.35
    return [a + b for a, b in zip(out, echo)]


TUNES = {
    "server": {
        "bpm": 108, "beats_per_bar": 4, "style": "bounce", "lead": MUSIC_BOX, "echo_beats": 1.5,
        "melody": "D5:0.5 F#5:0.5 A5:1 F#5:0.5 E5:0.5 D5:1 | E5:0.5 G5:0.5 B5:1 A5:2 |"
                  "F#5:0.5 A5:0.5 D5:1 E5:0.5 F#5:0.5 E5:1 | D5:2 A4:2",
        "chords": "D | Em | G:2 A:2 | D",
    },
    "laundry": {
        "bpm": 100, "beats_per_bar": 3, "style": "waltz", "lead": MUSIC_BOX, "echo_beats": 1.0,
        "melody": "G5:1 E5:1 C5:1 | D5:1 E5:1 F5:1 | E5:2 C5:1 | G4:3 |"
                  "A4:1 C5:1 F5:1 | E5:1 D5:1 C5:1 | D5:1 B4:1 G4:1 | C5:3",
        "chords": "C | G | C | G | F | C | G | C",
    },
    "guitar": {
        "bpm": 112, "beats_per_bar": 4, "style": "bounce", "lead": PLUCK,
        "melody": "G4:0.5 B4:0.5 D5:0.5 B4:0.5 G4:1 D4:1 | C5:0.5 B4:0.5 A4:0.5 G4:0.5 A4:2 |"
                  "D5:0.5 C5:0.5 B4:0.5 A4:0.5 G4:1 B4:1 | A4:1 F#4:1 G4:2",
        "chords": "G | C | G | D:2 G:2",
    },
    "baja": {
        "bpm": 96, "beats_per_bar": 3, "style": "waltz", "lead": PAD, "echo_beats": 1.0,
        "melody": "A4:1 C5:1 E5:1 | D5:2 C5:1 | B4:1 D5:1 F5:1 | E5:3 |"
                  "C5:1 E5:1 A5:1 | G5:2 F5:1 | E5:1 D5:1 B4:1 | A4:3",
        "chords": "Am | Dm | G | C | Am | Dm | G | Am",
    },
    "kitchen": {
        "bpm": 120, "beats_per_bar": 4, "style": "bounce", "lead": MALLET,
        "melody": "C5:0.5 A4:0.5 C5:0.5 F5:0.5 E5:1 C5:1 | D5:0.5 C5:0.5 Bb4:0.5 D5:0.5 F5:2 |"
                  "E5:0.5 G5:0.5 E5:0.5 C5:0.5 D5:1 E5:1 | F5:1.5 C5:0.5 A4:2 |"
                  "A4:0.5 D5:0.5 F5:0.5 A5:0.5 G5:1 F5:1 | F5:0.5 D5:0.5 Bb4:0.5 D5:0.5 F5:1 D5:1 |"
                  "C5:0.5 E5:0.5 G5:0.5 E5:0.5 C5:1 Bb4:1 | E4:1 G4:0.5 Bb4:0.5 A4:1 G4:1",
        "chords": "F | Bb | C | F | Dm | Bb | C | C7",
    },
    "station": {
        "bpm": 126, "beats_per_bar": 4, "style": "march", "lead": MALLET, "echo_beats": 1.5,
        "melody": "G4:1 B4:1 D5:1 B4:1 | E5:1.5 D5:0.5 B4:2 | C5:1 E5:1 G5:1 E5:1 |"
                  "F#5:1.5 E5:0.5 D5:2 | B4:0.5 D5:0.5 G5:1 F#5:0.5 E5:0.5 D5:1 |"
                  "G5:0.5 F#5:0.5 E5:1 B4:1 E5:1 | C5:1 A4:1 D5:1 F#4:1 | G4:2 D4:1 F#4:1",
        "chords": "G | Em | C | D | G | Em | Am:2 D:2 | G",
    },
    "menu": {
        "bpm": 144, "beats_per_bar": 3, "style": "waltz", "lead": MUSIC_BOX, "echo_beats": 1.0,
        "melody": "E5:2 G5:1 | E5:2 C5:1 | A5:2 F5:1 | D5:3 | C5:1 E5:1 G5:1 | A5:2 G5:1 |"
                  "F5:1 E5:1 D5:1 | B4:2 D5:1 | C5:1 A4:1 C5:1 | D5:1 B4:1 D5:1 | C5:3 |"
                  "B4:1 D5:1 F5:1",
        "chords": "C | Am | F | G | C | Am | Dm | G | F | G | C | G7",
    },
}


# ----------------------------------------------------------------------------- voices

CHARACTERS = {
    # espeak voice, espeak pitch (0-99), speed (wpm), our pitch shift, babble base pitch Hz
    "officer": ("en-us+m3", 55, 150, 1.00, 135.0),
    "chef": ("en-us+f2", 52, 150, 1.00, 215.0),
    "child": ("en-us+f4", 80, 160, 1.22, 330.0),
    "prisoner": ("en-us+m1", 48, 135, 1.00, 105.0),
}
PHRASES = (("Hi!", "hi"), ("Yay!", "yay"), ("Wow!", "wow"))

# vowel formants (F1, F2, F3) in Hz for the babble voices
VOWELS = {"a": (800, 1250, 2600), "e": (480, 1900, 2600), "i": (300, 2250, 3000),
          "o": (500, 900, 2500), "u": (340, 800, 2400)}
# each babble word: vowel path, pitch contour (relative), duration
BABBLE_WORDS = {
    "hi": (("a", "a", "i"), (1.0, 1.15, 1.05), 0.34, "h"),
    "yay": (("i", "e", "e", "i"), (1.0, 1.25, 1.35, 1.2), 0.42, ""),
    "wow": (("u", "a", "o", "u"), (1.0, 1.3, 1.2, 0.95), 0.46, ""),
}


def espeak_path(force_babble):
    if force_babble:
        return None
    return shutil.which("espeak-ng")


def read_wav_mono(path):
    with wave.open(path, "rb") as w:
        if w.getsampwidth() != 2:
            raise ValueError("%s: expected 16-bit samples" % path)
        ch = w.getnchannels()
        rate = w.getframerate()
        raw = w.readframes(w.getnframes())
    vals = struct.unpack("<%dh" % (len(raw) // 2), raw)
    if ch > 1:
        vals = [sum(vals[i:i + ch]) / ch for i in range(0, len(vals), ch)]
    return [v / 32768.0 for v in vals], rate


def resample(x, factor):
    """Reads x factor times faster (cubic interpolation): factor > 1 raises the pitch."""
    n = int(len(x) / factor)
    out = zeros(n)
    last = len(x) - 1
    for i in range(n):
        p = i * factor
        j = int(p)
        t = p - j
        xm1 = x[max(j - 1, 0)]
        x0 = x[min(j, last)]
        x1 = x[min(j + 1, last)]
        x2 = x[min(j + 2, last)]
        a = -0.5 * xm1 + 1.5 * x0 - 1.5 * x1 + 0.5 * x2
        b = xm1 - 2.5 * x0 + 2.0 * x1 - 0.5 * x2
        c = -0.5 * xm1 + 0.5 * x1
        out[i] = ((a * t + b) * t + c) * t + x0
    return out


def trim_silence(x, rate, threshold=0.01, pad=0.01):
    idx = [i for i, v in enumerate(x) if abs(v) > threshold]
    if not idx:
        return x
    p = seconds(rate, pad)
    return x[max(0, idx[0] - p): min(len(x), idx[-1] + p)]


def espeak_voice(exe, character, text):
    voice, pitch, speed, shift, _ = CHARACTERS[character]
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "v.wav")
        subprocess.run([exe, "-v", voice, "-p", str(pitch), "-s", str(speed), "-a", "120",
                        "-w", path, text], check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        x, rate = read_wav_mono(path)
    x = trim_silence(x, rate)
    x = one_pole_lowpass(x, rate, 5500)          # take the buzz off the synthetic voice
    x = one_pole_highpass(x, rate, 90)
    if shift != 1.0:
        x = resample(x, shift)
    if rate != LOOP_RATE:
        x = resample(x, rate / LOOP_RATE)
    return x + zeros(seconds(LOOP_RATE, 0.03))


def babble_voice(rng, character, word):
    rate = LOOP_RATE
    base = CHARACTERS[character][4]
    path, contour, dur, onset = BABBLE_WORDS[word]
    dur *= {"child": 0.9, "prisoner": 1.1}.get(character, 1.0)
    n = seconds(rate, dur)
    wobble = rng.uniform(-0.03, 0.03)
    # formant scaling: smaller speakers have higher formants
    fscale = {"child": 1.25, "chef": 1.12, "officer": 1.0, "prisoner": 0.95}[character]

    def along(values, i):
        x = min(0.999999, i / n) * (len(values) - 1)
        k = int(x)
        return values[k] + (values[k + 1] - values[k]) * raised_cos(x - k)

    src = zeros(n)
    phase = 0.0
    nharm = int(4000 / base)
    for i in range(n):
        f0 = base * (1 + wobble) * along(contour, i) * (1 + 0.01 * math.sin(TAU * 5.5 * i / rate))
        phase += TAU * f0 / rate
        v = 0.0
        for h in range(1, nharm + 1):
            v += math.sin(h * phase) / h
        src[i] = v
    out = zeros(n)
    for fi, gain, q in ((0, 1.0, 6.0), (1, 0.6, 9.0), (2, 0.25, 12.0)):
        fn = lambda i, fi=fi: fscale * along([VOWELS[v][fi] for v in path], i)
        y, _ = svf(src, rate, fn, q)
        add_into(out, y, 0, gain)
    if onset == "h":                               # a breathy "h" before the vowel
        h = noise(rng, seconds(rate, 0.07))
        h, _ = svf(h, rate, lambda i: 1500 * fscale, 1.0)
        h = mul(h, envelope(len(h), rate, ((0, 0), (0.03, 0.25), (0.07, 0))))
        out = h + out
    env = envelope(len(out), rate, ((0, 0), (0.02, 1), (len(out) / rate - 0.09, 0.9),
                                    (len(out) / rate, 0)))
    return mul(out, env) + zeros(seconds(rate, 0.03))


# ----------------------------------------------------------------------------- output and checks

def finalize(x, rate, peak_db, loop):
    """Removes DC and applies the edge ramps of one-shots (attack 5 ms, release 10 ms), or
    rotates a loop to a quiet start; scales to the peak level and returns 16-bit integers."""
    if not loop:
        mean = sum(x) / len(x)
        x = [v - mean for v in x]
        na, nr = seconds(rate, 0.005), seconds(rate, 0.010)
        x = list(x)
        for i in range(min(na, len(x))):
            x[i] *= raised_cos(i / na)
        for i in range(min(nr, len(x))):
            x[len(x) - 1 - i] *= raised_cos(i / nr)
        x[0] = 0.0
        x[-1] = 0.0
    else:
        # start the loop at the quietest sample within 3 ms of its downbeat, so a player that
        # starts from sample 0 does not step out of silence; rotating keeps the seam intact
        w = seconds(rate, 0.003)
        best = min(range(-w, w + 1), key=lambda k: (abs(x[k]) + abs(x[k + 1] - x[k]), k))
        x = x[best:] + x[:best]
    peak = max(abs(v) for v in x) or 1.0
    scale = 10.0 ** (peak_db / 20.0) * 32767.0 / peak
    return [max(-32767, min(32767, int(round(v * scale)))) for v in x]


def write_wav(path, samples, rate):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(struct.pack("<%dh" % len(samples), *samples))


def db(v):
    return 20.0 * math.log10(v) if v > 0 else -120.0


def estimate_pitch(samples, rate):
    """Median fundamental (Hz) over the voiced 40 ms frames, by normalised autocorrelation
    searching 70-700 Hz; 0 when nothing is voiced."""
    x = one_pole_lowpass([v / 32768.0 for v in samples], rate, 1200)
    w = seconds(rate, 0.04)
    lo, hi = int(rate / 700), int(rate / 70)
    loud = max(abs(v) for v in x) or 1.0
    found = []
    for s in range(0, len(x) - w - hi, w // 2):
        seg = x[s:s + w + hi]
        if max(abs(v) for v in seg[:w]) < 0.3 * loud:
            continue
        e0 = sum(v * v for v in seg[:w])
        scores = []
        for lag in range(lo, hi):
            el = sum(v * v for v in seg[lag:lag + w])
            c = sum(seg[i] * seg[i + lag] for i in range(w))
            scores.append(c / math.sqrt(e0 * el) if e0 > 0 and el > 0 else 0.0)
        peaks = [k for k in range(1, len(scores) - 1)
                 if scores[k] >= scores[k - 1] and scores[k] >= scores[k + 1]]
        if not peaks:
            continue
        top = max(scores[k] for k in peaks)
        if top < 0.6:
            continue
        k = next(k for k in peaks if scores[k] >= 0.9 * top)
        found.append(rate / (lo + k))
    if not found:
        return 0.0
    found.sort()
    return found[len(found) // 2]


def measure(samples, rate, loop):
    peak = max(abs(v) for v in samples) / 32768.0
    rms = math.sqrt(sum(v * v for v in samples) / len(samples)) / 32768.0
    m = {"peak_dbfs": round(db(peak), 2), "rms_dbfs": round(db(rms), 2),
         "duration_s": round(len(samples) / rate, 3)}
    problems = []
    if m["peak_dbfs"] > MAX_PEAK_DB:
        problems.append("peak %.2f dBFS above %.1f" % (m["peak_dbfs"], MAX_PEAK_DB))
    if loop:
        # the jump across the seam must look like any other step of the signal
        steps = sorted(abs(samples[i + 1] - samples[i]) for i in range(len(samples) - 1))
        p999 = steps[int(0.999 * (len(steps) - 1))] or 1
        seam = abs(samples[0] - samples[-1])
        w = seconds(rate, 0.005)
        head = math.sqrt(sum(v * v for v in samples[:w]) / w) / 32768.0
        tail = math.sqrt(sum(v * v for v in samples[-w:]) / w) / 32768.0
        m["seam_step_ratio"] = round(seam / p999, 3)
        m["seam_rms_head_tail_db"] = [round(db(head), 1), round(db(tail), 1)]
        if seam > p999:
            problems.append("loop seam step %d above the 99.9th percentile step %d"
                            % (seam, p999))
    else:
        edge = max(abs(samples[0]), abs(samples[-1]))
        if edge > 0:
            problems.append("does not start and end at silence")
        na = seconds(rate, 0.005)
        first = max(abs(v) for v in samples[:na]) / 32768.0
        if first > peak * 0.9 and peak > 0:
            problems.append("reaches its peak inside the first 5 ms")
    return m, problems


def build_list(voices_exe):
    """(file, description, rate, kind, render) where render(rng) returns float samples."""
    fx = lambda f: (lambda rng: f(FX_RATE, rng))
    items = [
        ("ui/click.wav", "soft click for a button tap", FX_RATE, "fx", fx(fx_click)),
        ("ui/select.wav", "two rising bell blips for choosing something", FX_RATE, "fx",
         fx(fx_select)),
        ("ui/pop.wav", "bubbly upward pop for a tap", FX_RATE, "fx", fx(fx_pop)),
        ("ui/whoosh.wav", "airy whoosh of a door or a scene change", FX_RATE, "fx",
         fx(fx_whoosh)),
        ("ui/shutter.wav", "toy camera click-clack for a photo", FX_RATE, "fx", fx(fx_shutter)),
        ("ui/door_close.wav", "wooden door knocking shut with a latch click", FX_RATE, "fx",
         fx(fx_door_close)),
        ("ui/jingle.wav", "little bell arpeggio for a success", FX_RATE, "fx", fx(fx_jingle)),
        ("ui/cheer_1.wav", "cheer: quick rising plucked run", FX_RATE, "fx",
         lambda rng: fx_cheer(FX_RATE, rng, 1)),
        ("ui/cheer_2.wav", "cheer: a plucked ta-da", FX_RATE, "fx",
         lambda rng: fx_cheer(FX_RATE, rng, 2)),
        ("ui/cheer_3.wav", "cheer: a little trill that jumps up", FX_RATE, "fx",
         lambda rng: fx_cheer(FX_RATE, rng, 3)),
        ("ui/lets_play.wav", "bright short soft-brass fanfare for the play button", FX_RATE,
         "fx", fx(fx_lets_play)),
        ("place/wood.wav", "wooden knock of an item set down", FX_RATE, "fx", fx(fx_wood)),
        ("place/ceramic.wav", "ceramic tap of a plate or pot set down", FX_RATE, "fx",
         fx(fx_ceramic)),
        ("place/soft_thud.wav", "soft low thud of something cushioned set down", FX_RATE,
         "fx", fx(fx_soft_thud)),
        ("place/clink.wav", "glass or cup clink", FX_RATE, "fx", fx(fx_clink)),
        ("place/cloth.wav", "soft rustle of clothes", FX_RATE, "fx", fx(fx_cloth)),
        ("tap/boing.wav", "springy boing", FX_RATE, "fx", fx(fx_boing)),
        ("tap/squeak.wav", "rubber-toy squeak", FX_RATE, "fx", fx(fx_squeak)),
        ("items/oven_ding.wav", "oven timer bell", FX_RATE, "fx", fx(fx_oven_ding)),
        ("items/water_loop.wav", "running tap water with bubbles, seamless loop", LOOP_RATE,
         "loop", lambda rng: loop_water(LOOP_RATE, rng)),
        ("items/washer_loop.wav", "washing machine turning and sloshing, seamless loop",
         LOOP_RATE, "loop", lambda rng: loop_washer(LOOP_RATE, rng)),
        ("items/siren.wav", "gentle two-tone toy police siren", FX_RATE, "fx", fx(fx_siren)),
        ("items/lift_ding.wav", "lift arrival ding-dong", FX_RATE, "fx", fx(fx_lift_ding)),
        ("items/switch.wav", "light switch flick", FX_RATE, "fx", fx(fx_switch)),
        ("items/monitor_beep.wav", "friendly computer bip-bip of a monitor changing picture", FX_RATE,
         "fx", fx(fx_monitor_beep)),
        ("items/plug.wav", "plug pushed into a socket: push and latch click", FX_RATE, "fx", fx(fx_plug)),
        ("items/can_drop.wav", "a can rolling out of the vending machine", FX_RATE, "fx", fx(fx_can_drop)),
        ("items/detector_beep.wav", "metal detector's gentle three-note chime", FX_RATE, "fx",
         fx(fx_detector_beep)),
        ("items/gate_clank.wav", "a cell's barred gate rolling shut with a soft clunk", FX_RATE, "fx",
         fx(fx_gate_clank)),
        ("items/basket.wav", "wicker creak and rustle of a fruit taken from the basket", FX_RATE, "fx",
         fx(fx_basket)),
        ("items/steam_loop.wav", "iron steam breathing out, seamless loop", LOOP_RATE, "loop",
         lambda rng: loop_steam(LOOP_RATE, rng)),
        ("items/pour_loop.wav", "tea pouring from a pot, seamless loop", LOOP_RATE, "loop",
         lambda rng: loop_pour(LOOP_RATE, rng)),
        ("items/bp_machine_loop.wav", "blood-pressure machine's pump purr and calm beep, seamless loop",
         LOOP_RATE, "loop", lambda rng: loop_bp_machine(LOOP_RATE, rng)),
        ("items/rack_hum_loop.wav", "server racks' quiet fan hum, seamless loop", LOOP_RATE, "loop",
         lambda rng: loop_rack_hum(LOOP_RATE, rng)),
        ("items/guitar_loop.wav", "guitar on its stand: a plucked G major tune, seamless loop", LOOP_RATE,
         "loop", lambda rng: render_tune(LOOP_RATE, rng, TUNES["guitar"])),
        ("items/baja_loop.wav", "baja on its stand: a reedy A minor waltz, seamless loop", LOOP_RATE,
         "loop", lambda rng: render_tune(LOOP_RATE, rng, TUNES["baja"])),
    ]
    for character in ("officer", "chef", "child", "prisoner"):
        for k, (text, word) in enumerate(PHRASES, 1):
            if voices_exe:
                render = (lambda rng, c=character, t=text: espeak_voice(voices_exe, c, t))
                what = '%s says "%s"' % (character, text)
            else:
                render = (lambda rng, c=character, w=word: babble_voice(rng, c, w))
                what = '%s babbles a "%s"-shaped exclamation' % (character, text)
            items.append(("voices/%s_%d.wav" % (character, k), what, LOOP_RATE, "voice", render))
    descriptions = {
        "kitchen": "kitchen tune: bouncy F major, mallet melody, seamless loop",
        "station": "station tune: friendly G major march, seamless loop",
        "menu": "menu tune: music-box waltz in C major, seamless loop",
        "server": "server room tune: calm music-box D major, seamless loop",
        "laundry": "laundry tune: swaying music-box waltz in C major, seamless loop",
    }
    for name in ("kitchen", "station", "menu", "server", "laundry"):
        items.append(("music/%s_loop.wav" % name, descriptions[name], LOOP_RATE, "music",
                      lambda rng, t=TUNES[name]: render_tune(LOOP_RATE, rng, t)))
    return items


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "assets", "sounds"))
    parser.add_argument("--babble", action="store_true",
                        help="use the synthesized babble voices even when espeak-ng is present")
    args = parser.parse_args()
    out_dir = os.path.normpath(args.out)

    exe = espeak_path(args.babble)
    voice_source = "babble"
    if exe:
        ver = subprocess.run([exe, "--version"], capture_output=True, text=True).stdout.strip()
        words = ver.replace(":", " ").split()
        number = next((w for w in words if w[:1].isdigit()), "")
        voice_source = ("espeak-ng " + number).strip()

    entries, failures, total = [], [], 0
    print("%-26s %7s %8s %8s  %s" % ("file", "dur s", "peak dB", "rms dB", "notes"))
    for rel, desc, rate, kind, render in build_list(exe):
        x = render(rng_for(rel))
        loop = kind in ("loop", "music")
        peak_db = MUSIC_PEAK_DB if kind == "music" else PEAK_OVERRIDES_DB.get(rel, FX_PEAK_DB)
        samples = finalize(x, rate, peak_db, loop)
        path = os.path.join(out_dir, rel)
        write_wav(path, samples, rate)
        total += os.path.getsize(path)
        m, problems = measure(samples, rate, loop)
        entry = {"file": rel, "description": desc, "sample_rate": rate, "loop": loop}
        entry.update(m)
        notes = ""
        if loop:
            notes = "seam step/p99.9 %.2f, head/tail rms %s dB" % (
                m["seam_step_ratio"], m["seam_rms_head_tail_db"])
        if kind == "voice":
            entry["pitch_hz"] = round(estimate_pitch(samples, rate))
            notes = "pitch ~%d Hz" % entry["pitch_hz"]
        entries.append(entry)
        print("%-26s %7.3f %8.2f %8.2f  %s" % (rel, m["duration_s"], m["peak_dbfs"],
                                               m["rms_dbfs"], notes))
        for p in problems:
            failures.append("%s: %s" % (rel, p))

    index = {"generator": "tools/make_sounds.py", "voices": voice_source,
             "format": "16-bit PCM mono WAV", "sounds": entries}
    with open(os.path.join(out_dir, "index.json"), "w", encoding="utf-8") as f:
        json.dump(index, f, indent=2, sort_keys=True)
        f.write("\n")
    print("%d files, %.2f MB, voices: %s" % (len(entries), total / 1e6, voice_source))
    for fail in failures:
        print("CHECK FAILED: " + fail, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
