#!/usr/bin/env python3
"""Synthesises Veggie Sling's sound effects and music loops into assets/audio/.

Standard library only. Every sound draws from its own fixed random seed, so the output is
byte-for-byte reproducible and adding or retuning one sound never changes the others.

    python3 tools/sfx/make_sounds.py [--out DIR] [name ...]
"""
import argparse
import math
import os
import random
import struct
import sys
import wave

SR = 22050
TAU = 2.0 * math.pi

# ---------------------------------------------------------------------------------------------
# Building blocks. A signal is a plain list of floats in [-1, 1] at SR.
# ---------------------------------------------------------------------------------------------


def n_of(seconds):
    return max(1, int(round(seconds * SR)))


def silence(seconds):
    return [0.0] * n_of(seconds)


def midi_hz(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def _as_fn(value):
    return value if callable(value) else (lambda t, v=value: v)


def _poly_blep(t, dt):
    # Smooths the saw/square discontinuities so high notes do not alias into a harsh buzz.
    if t < dt:
        t /= dt
        return t + t - t * t - 1.0
    if t > 1.0 - dt:
        t = (t - 1.0) / dt
        return t * t + t + t + 1.0
    return 0.0


def osc(freq, seconds, shape="sine", phase=0.0):
    """Oscillator whose frequency may be a function of time (seconds -> Hz)."""
    f = _as_fn(freq)
    out = []
    p = phase
    for i in range(n_of(seconds)):
        hz = f(i / SR)
        dt = hz / SR
        if shape == "sine":
            v = math.sin(TAU * p)
        elif shape == "tri":
            v = 4.0 * abs(p - 0.5) - 1.0
        elif shape == "saw":
            v = 2.0 * p - 1.0 - _poly_blep(p, dt)
        elif shape == "square":
            v = (1.0 if p < 0.5 else -1.0) + _poly_blep(p, dt) - _poly_blep((p + 0.5) % 1.0, dt)
        else:
            raise ValueError(shape)
        out.append(v)
        p += dt
        p -= math.floor(p)
    return out


def noise(seconds, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(n_of(seconds))]


def svf(sig, cutoff, q=0.707, mode="low"):
    """Zero-delay state-variable filter; cutoff may vary with time (seconds -> Hz)."""
    fc = _as_fn(cutoff)
    k = 1.0 / q
    ic1 = ic2 = 0.0
    out = []
    for i, x in enumerate(sig):
        g = math.tan(math.pi * min(fc(i / SR), SR * 0.45) / SR)
        a1 = 1.0 / (1.0 + g * (g + k))
        a2 = g * a1
        a3 = g * a2
        v3 = x - ic2
        v1 = a1 * ic1 + a2 * v3
        v2 = ic2 + a2 * ic1 + a3 * v3
        ic1 = 2.0 * v1 - ic1
        ic2 = 2.0 * v2 - ic2
        if mode == "low":
            out.append(v2)
        elif mode == "band":
            out.append(v1 * k)  # unity gain at the centre
        elif mode == "high":
            out.append(x - k * v1 - v2)
        else:
            raise ValueError(mode)
    return out


def env_adsr(sig, attack=0.005, decay=0.1, sustain=0.0, release=0.05, hold=None):
    """Linear attack, exponential-ish decay to sustain, release at the end (or after hold)."""
    n = len(sig)
    rel_start = n - n_of(release) if hold is None else min(n, n_of(attack + decay + hold))
    out = []
    for i, x in enumerate(sig):
        t = i / SR
        if t < attack:
            a = t / attack
        else:
            a = sustain + (1.0 - sustain) * math.exp(-(t - attack) / max(decay, 1e-4) * 3.0)
        if i >= rel_start:
            a *= max(0.0, 1.0 - (i - rel_start) / max(1, n_of(release)))
        out.append(x * a)
    return out


def env_exp(sig, tau, attack=0.002):
    """Percussive envelope: short linear attack, then e^(-t/tau)."""
    out = []
    for i, x in enumerate(sig):
        t = i / SR
        a = t / attack if t < attack else math.exp(-(t - attack) / tau)
        out.append(x * a)
    return out


def env_fn(sig, fn):
    return [x * fn(i / SR) for i, x in enumerate(sig)]


def gain(sig, g):
    return [x * g for x in sig]


def mix(*parts, length=None):
    """Sum signals; each part is a list or (list, offset_seconds, gain).

    Every part is tapered over its first millisecond and last few: voices are often cut while
    still ringing, or start mid-cycle, and either would click.
    """
    items = []
    for p in parts:
        if isinstance(p, tuple):
            sig, off, g = (p + (1.0,))[:3] if len(p) == 2 else p
        else:
            sig, off, g = p, 0.0, 1.0
        items.append((sig, n_of(off) if off else 0, g))
    total = length if length is not None else max(o + len(s) for s, o, _ in items)
    out = [0.0] * total
    fade_in, fade_out = n_of(0.001), n_of(0.006)
    for sig, off, g in items:
        n = len(sig)
        a, b = min(fade_in, n // 2), min(fade_out, n // 2)
        for i, x in enumerate(sig):
            j = off + i
            if j >= total:
                break
            w = g
            if i < a:
                w *= i / a
            elif i >= n - b:
                w *= (n - 1 - i) / b
            out[j] += x * w
    return out


def soft_clip(sig, drive=1.0):
    return [math.tanh(x * drive) / math.tanh(drive) for x in sig]


def pluck(freq, seconds, rng, damping=0.996, brightness=0.5):
    """Karplus-Strong string: a short noise burst fed through a tuned, lossy delay line."""
    period = SR / freq
    length = max(2, int(period))
    frac = period - length
    buf = [rng.uniform(-1.0, 1.0) for _ in range(length)]
    # Pre-filter the excitation: less bright strings start from smoother noise.
    for i in range(1, length):
        buf[i] = buf[i] * brightness + buf[i - 1] * (1.0 - brightness)
    out = []
    idx = 0
    prev = 0.0
    for _ in range(n_of(seconds)):
        cur = buf[idx]
        nxt = buf[(idx + 1) % length]
        v = cur + (nxt - cur) * frac
        new = damping * 0.5 * (v + prev)
        prev = v
        buf[idx] = new
        out.append(cur)
        idx = (idx + 1) % length
    return out


def modal(partials, seconds, rng=None, strike=0.0):
    """Struck object: a sum of damped sine modes (freq, amp, decay_tau), plus an optional click."""
    n = n_of(seconds)
    out = [0.0] * n
    for f, a, tau in partials:
        ph = rng.random() if rng else 0.0
        for i in range(n):
            t = i / SR
            out[i] += a * math.sin(TAU * (f * t + ph)) * math.exp(-t / tau)
    if strike and rng:
        for i in range(min(n, n_of(0.004))):
            out[i] += strike * rng.uniform(-1, 1) * (1 - i / n_of(0.004))
    return out


def fade_edges(sig, fade_in=0.003, fade_out=0.010):
    """Ramps both ends so no sound starts or stops on a click."""
    n = len(sig)
    a, b = min(n // 2, n_of(fade_in)), min(n // 2, n_of(fade_out))
    out = list(sig)
    for i in range(a):
        out[i] *= i / a
    for i in range(b):
        out[n - 1 - i] *= i / b
    return out


def loop_crossfade(sig, seconds):
    """Folds the last `seconds` over the start with an equal-power fade, for seamless looping."""
    x = n_of(seconds)
    body = list(sig[:-x])
    tail = sig[-x:]
    for i in range(x):
        w = i / x
        body[i] = body[i] * math.sin(w * math.pi / 2) + tail[i] * math.cos(w * math.pi / 2)
    return body


def wrap_into(sig, length):
    """Adds everything past `length` back onto the start: ringing tails carry across the loop."""
    out = list(sig[:length]) + [0.0] * max(0, length - len(sig))
    for i in range(length, len(sig)):
        out[i % length] += sig[i]
    return out


def normalise(sig, peak):
    m = max(1e-9, max(abs(x) for x in sig))
    return [x * peak / m for x in sig]


def remove_dc(sig):
    # A gentle high-pass at 20 Hz: keeps speakers centred after asymmetric thumps.
    return svf(sig, 20.0, mode="high")


# ---------------------------------------------------------------------------------------------
# Voices reused by several sounds.
# ---------------------------------------------------------------------------------------------


def whoosh(seconds, rng, f_from, f_to, peak_at=0.35, q=1.2):
    sweep = lambda t: f_from * (f_to / f_from) ** (t / seconds)
    body = svf(noise(seconds, rng), sweep, q=q, mode="band")
    shape = lambda t: (t / (seconds * peak_at)) ** 1.5 if t < seconds * peak_at else \
        max(0.0, (seconds - t) / (seconds * (1 - peak_at))) ** 2
    return env_fn(body, shape)


def pig_voice(seconds, rng, pitch, formants=((650, 5.0, 1.0), (1250, 6.0, 0.6), (2500, 8.0, 0.25)),
              grit=0.45, grit_hz=32.0):
    """Buzzy source through formant filters: reads as a snort when low, a squeal when high."""
    p = _as_fn(pitch)
    jitter = [rng.uniform(-1, 1) for _ in range(64)]
    src = osc(lambda t: p(t) * (1.0 + 0.02 * jitter[int(t * 200) % 64]), seconds, "saw")
    voiced = mix(*[(svf(src, f, q=q, mode="band"), 0.0, g) for f, q, g in formants])
    voiced = svf(voiced, 4000.0)  # keeps the buzz from turning into fizz
    return env_fn(voiced, lambda t: 1.0 - grit + grit * (0.5 + 0.5 * math.sin(TAU * grit_hz * t)))


def bell(freq, seconds, rng, tau=0.35):
    return modal([(freq, 1.0, tau), (freq * 2.0, 0.35, tau * 0.6), (freq * 3.01, 0.15, tau * 0.35),
                  (freq * 4.2, 0.06, tau * 0.2)], seconds, rng)


def brass(freq, seconds, bright=2600.0, vibrato=0.0, rng=None):
    """Saw through an envelope-opened low-pass: a friendly cartoon horn."""
    vib = lambda t: freq * (1.0 + vibrato * math.sin(TAU * 5.5 * t) * min(1.0, t / 0.25))
    tone = mix((osc(vib, seconds, "saw"), 0.0, 0.7), (osc(lambda t: vib(t) * 1.003, seconds, "saw"), 0.0, 0.5))
    opened = svf(tone, lambda t: 500.0 + bright * min(1.0, t / 0.05) * math.exp(-t * 1.5), q=1.1)
    return env_adsr(opened, attack=0.02, decay=0.15, sustain=0.7, release=min(0.08, seconds * 0.3))


def kick(rng, seconds=0.28):
    body = osc(lambda t: 45.0 + 110.0 * math.exp(-t * 30.0), seconds, "sine")
    return env_exp(body, 0.09, attack=0.001)


def snare(rng, seconds=0.16):
    rattle = svf(noise(seconds, rng), 3200.0, q=0.8, mode="band")
    tone = osc(lambda t: 190.0 - 40.0 * t, seconds, "tri")
    return mix((env_exp(rattle, 0.05), 0.0, 0.7), (env_exp(tone, 0.03), 0.0, 0.4))


def hat(rng, seconds=0.05):
    return env_exp(svf(noise(seconds, rng), 6500.0, mode="high"), 0.012, attack=0.0005)


def marimba(freq, seconds, rng):
    return modal([(freq, 1.0, 0.35), (freq * 3.93, 0.22, 0.06), (freq * 9.2, 0.05, 0.02)], seconds, rng)


# ---------------------------------------------------------------------------------------------
# The sounds. Each returns (signal, peak, is_loop).
# ---------------------------------------------------------------------------------------------


def s_sling_stretch(rng):
    # Held while the player pulls, so it loops: a creaking rubber band with a slow tightening hum.
    total = 1.2
    creak = svf(noise(total, rng), 900.0, q=3.0, mode="band")
    creak = env_fn(creak, lambda t: 0.3 + 0.7 * max(0.0, math.sin(TAU * 11.0 * t)) ** 3)
    hum = osc(lambda t: 150.0 + 6.0 * math.sin(TAU * 2.5 * t), total, "saw")
    hum = svf(hum, 700.0, q=1.5)
    return loop_crossfade(mix((creak, 0.0, 0.8), (hum, 0.0, 0.25)), 0.2), 0.45, True


def s_sling_release(rng):
    twang = env_exp(pluck(98.0, 0.6, rng, damping=0.994, brightness=0.8), 0.18)
    air = whoosh(0.45, rng, 500.0, 2400.0, peak_at=0.25)
    snap = env_exp(svf(noise(0.03, rng), 2000.0, mode="high"), 0.006)
    return mix((twang, 0.0, 0.8), (air, 0.02, 0.9), (snap, 0.0, 0.4)), 0.8, False


def s_throw(rng):
    return whoosh(0.35, rng, 1400.0, 600.0, peak_at=0.3, q=1.6), 0.6, False


def s_bird_death(rng):
    pop = env_exp(osc(lambda t: 180.0 + 520.0 * math.exp(-t * 40.0), 0.18, "sine"), 0.05)
    puff = env_exp(svf(noise(0.12, rng), 1200.0, q=0.8), 0.03)
    return mix((pop, 0.0, 1.0), (puff, 0.0, 0.35)), 0.55, False


def s_pig_hit(rng):
    thud = env_exp(osc(lambda t: 60.0 + 90.0 * math.exp(-t * 25.0), 0.25, "sine"), 0.07)
    grunt = env_adsr(pig_voice(0.22, rng, lambda t: 190.0 - 120.0 * t), attack=0.01, decay=0.08, release=0.05)
    return mix((thud, 0.0, 1.0), (grunt, 0.03, 0.8)), 0.75, False


def s_pig_idle(rng):
    # Two lazy snorts, quiet: it plays whenever a pig settles.
    snort = lambda d, p: env_adsr(pig_voice(d, rng, lambda t: p * (1.0 + 0.25 * math.sin(math.pi * t / d))),
                                  attack=0.02, decay=0.1, sustain=0.3, release=0.06)
    return mix((snort(0.22, 105.0), 0.0, 1.0), (snort(0.28, 95.0), 0.34, 0.9)), 0.5, False


def s_pig_scared(rng):
    contour = lambda t: 700.0 + 450.0 * math.sin(math.pi * min(1.0, t / 0.5)) + 40.0 * math.sin(TAU * 9.0 * t)
    squeal = pig_voice(0.55, rng, contour, formants=((1300, 5.0, 1.0), (2600, 7.0, 0.5)), grit=0.2, grit_hz=45.0)
    return env_adsr(squeal, attack=0.03, decay=0.3, sustain=0.5, release=0.12), 0.55, False


def s_pig_fall(rng):
    contour = lambda t: 950.0 * (0.42 ** (t / 0.8)) + 25.0 * math.sin(TAU * 7.0 * t)
    whee = pig_voice(0.8, rng, contour, formants=((1100, 4.0, 1.0), (2300, 6.0, 0.4)), grit=0.15)
    return env_adsr(whee, attack=0.05, decay=0.4, sustain=0.6, release=0.2), 0.5, False


def s_pig_death(rng):
    pop = env_exp(osc(lambda t: 140.0 + 700.0 * math.exp(-t * 35.0), 0.2, "sine"), 0.06)
    burst = env_exp(svf(noise(0.1, rng), 1800.0, q=0.9), 0.025)
    squeak = env_adsr(osc(lambda t: 1250.0 + 600.0 * min(1.0, t / 0.12), 0.16, "tri"),
                      attack=0.01, decay=0.06, sustain=0.4, release=0.05)
    return mix((pop, 0.0, 1.0), (burst, 0.0, 0.5), (squeak, 0.08, 0.35)), 0.8, False


def s_wood_hit(rng):
    knock = modal([(210, 1.0, 0.06), (470, 0.6, 0.04), (760, 0.35, 0.03), (1180, 0.2, 0.02)], 0.3, rng, strike=0.4)
    return svf(knock, 3000.0), 0.75, False


def s_wood_break(rng):
    parts = [(s_wood_hit(rng)[0], 0.0, 0.8)]
    t = 0.02
    while t < 0.45:
        crack = env_exp(svf(noise(0.05, rng), rng.uniform(1500, 4000), q=2.0, mode="band"), rng.uniform(0.005, 0.015))
        parts.append((crack, t, rng.uniform(0.4, 1.0) * (1.0 - t)))
        t += rng.uniform(0.015, 0.06)
    creak = env_adsr(svf(osc(lambda x: 110 + 60 * x, 0.35, "saw"), 600.0, q=3.0), attack=0.02, decay=0.2, release=0.1)
    parts.append((creak, 0.03, 0.35))
    return mix(*parts), 0.85, False


def s_stone_hit(rng):
    thump = env_exp(osc(lambda t: 55.0 + 60.0 * math.exp(-t * 30.0), 0.3, "sine"), 0.07)
    grit = env_exp(svf(noise(0.25, rng), 900.0, q=0.7), 0.05)
    chip = modal([(1850, 0.3, 0.015), (2900, 0.2, 0.01)], 0.06, rng)
    return mix((thump, 0.0, 1.0), (grit, 0.0, 0.6), (chip, 0.0, 0.5)), 0.8, False


def clang(freq, seconds, rng, tau=0.5):
    # Inharmonic ratios are what make a bucket sound like metal rather than a bell.
    return modal([(freq, 1.0, tau), (freq * 2.76, 0.6, tau * 0.7), (freq * 5.40, 0.35, tau * 0.45),
                  (freq * 8.93, 0.2, tau * 0.3)], seconds, rng, strike=0.5)


def s_metal_hit(rng):
    return svf(clang(420.0, 0.9, rng, tau=0.28), 5000.0), 0.65, False


def s_cage_break(rng):
    parts = [(clang(360.0, 1.0, rng, tau=0.3), 0.0, 1.0),
             (env_exp(svf(noise(0.08, rng), 2500.0, q=1.0, mode="band"), 0.02), 0.0, 0.6)]
    t = 0.12
    for _ in range(7):
        parts.append((clang(rng.uniform(700, 1400), 0.35, rng, tau=0.08), t, rng.uniform(0.2, 0.45)))
        t += rng.uniform(0.05, 0.12)
    return svf(mix(*parts), 5500.0), 0.75, False


def s_straw_hit(rng):
    rustle = svf(noise(0.35, rng), 3000.0, q=0.9, mode="band")
    crinkle = [1.0 if rng.random() < 0.25 else 0.35 for _ in range(64)]
    rustle = env_fn(rustle, lambda t: crinkle[int(t * 180) % 64])
    soft = env_exp(osc(lambda t: 90.0, 0.12, "sine"), 0.04)
    return mix((env_adsr(rustle, attack=0.01, decay=0.12, release=0.1), 0.0, 1.0), (soft, 0.0, 0.4)), 0.55, False


def s_explosion(rng):
    boom = env_exp(osc(lambda t: 30.0 + 70.0 * math.exp(-t * 6.0), 1.3, "sine"), 0.35)
    rumble = env_exp(svf(noise(1.3, rng), lambda t: 200.0 + 2200.0 * math.exp(-t * 5.0), q=0.8), 0.3)
    crack = env_exp(svf(noise(0.06, rng), 1500.0, mode="high"), 0.01)
    return soft_clip(mix((boom, 0.0, 1.0), (rumble, 0.0, 0.9), (crack, 0.0, 0.6)), 1.6), 0.9, False


def s_jump(rng):
    boing = osc(lambda t: 220.0 + 480.0 * min(1.0, t / 0.12) + 35.0 * math.sin(TAU * 14 * t) * math.exp(-t * 6), 0.4, "tri")
    return env_adsr(boing, attack=0.005, decay=0.18, sustain=0.2, release=0.1), 0.6, False


def s_speed_boost(rng):
    zoom = svf(osc(lambda t: 180.0 * 4.0 ** (t / 0.5), 0.5, "saw"), lambda t: 800.0 + 3000.0 * t / 0.5, q=2.0)
    air = whoosh(0.5, rng, 600.0, 3500.0, peak_at=0.7)
    return env_adsr(mix((zoom, 0.0, 0.6), (air, 0.0, 1.0)), attack=0.03, decay=0.3, sustain=0.7, release=0.12), 0.7, False


def s_pop(rng):
    # A wet pop: a short falling blip over a puff of filtered noise.
    blip = env_exp(osc(lambda t: 900.0 * (1.0 - 0.6 * min(1.0, t / 0.06)), 0.18, "sine"), 0.05)
    puff = env_exp(svf(noise(0.18, rng), 1800.0, q=1.5), 0.03)
    return mix((blip, 0.0, 0.9), (puff, 0.0, 0.5)), 0.6, False


def s_bounce(rng):
    # A dull thump that springs back up: the potato kicking off the air.
    thump = env_exp(osc(lambda t: 90.0 + 60.0 * math.exp(-t * 30), 0.25, "sine"), 0.08)
    spring = env_adsr(osc(lambda t: 160.0 + 320.0 * min(1.0, t / 0.2), 0.3, "tri"), attack=0.01, decay=0.15,
                      sustain=0.15, release=0.08)
    return mix((thump, 0.0, 1.0), (spring, 0.03, 0.45)), 0.65, False


def s_seeds(rng):
    parts = [(whoosh(0.3, rng, 2000.0, 900.0, peak_at=0.15), 0.0, 0.4)]
    for _ in range(18):
        f = rng.uniform(1800, 3600)
        tick = env_exp(osc(lambda t, f=f: f * (1.0 - 0.3 * t / 0.03), 0.03, "sine"), 0.008)
        parts.append((tick, rng.uniform(0.0, 0.4), rng.uniform(0.3, 0.8)))
    return mix(*parts), 0.6, False


def s_coin(rng):
    return mix((bell(988.0, 0.25, rng, tau=0.08), 0.0, 0.8), (bell(1319.0, 0.5, rng, tau=0.2), 0.07, 1.0)), 0.6, False


def s_coins_many(rng):
    parts = []
    t = 0.0
    while t < 1.0:
        f = rng.choice([988.0, 1175.0, 1319.0, 1568.0])
        parts.append((bell(f, 0.35, rng, tau=0.12), t, rng.uniform(0.4, 0.9)))
        t += rng.uniform(0.03, 0.09)
    return mix(*parts), 0.65, False


def fanfare(notes, rng, bpm, vib=0.006):
    beat = 60.0 / bpm
    parts = []
    for start, length, midi in notes:
        seconds = length * beat
        parts.append((brass(midi_hz(midi), seconds + 0.05, vibrato=vib), start * beat, 1.0))
    return mix(*parts)


def s_bonus_fanfare(rng):
    notes = [(0, 0.5, 72), (0.5, 0.5, 76), (1.0, 0.5, 79), (1.5, 1.5, 84), (1.5, 1.5, 76), (1.5, 1.5, 79)]
    sparkle = [(bell(midi_hz(96 + i * 2), 0.3, rng, tau=0.1), 0.9 + i * 0.06, 0.25) for i in range(4)]
    return mix((fanfare(notes, rng, 200), 0.0, 1.0), *sparkle), 0.75, False


def s_level_win(rng):
    bpm = 150
    lead = [(0, 0.5, 67), (0.5, 0.5, 72), (1, 0.5, 76), (1.5, 1, 79), (2.5, 0.5, 76), (3, 2.5, 84)]
    harmony = [(3, 2.5, 76), (3, 2.5, 79), (3, 2.5, 72)]
    drum_beat = 60.0 / bpm
    drums = [(kick(rng), 0.0, 0.6), (snare(rng), 1.5 * drum_beat, 0.4), (kick(rng), 3 * drum_beat, 0.7),
             (env_exp(svf(noise(1.2, rng), 7000.0, mode="high"), 0.4), 3 * drum_beat, 0.25)]
    bells = [(bell(midi_hz(n), 0.8, rng, tau=0.25), 3 * drum_beat + i * 0.08, 0.35)
             for i, n in enumerate((84, 88, 91, 96))]
    return mix((fanfare(lead, rng, bpm), 0.0, 1.0), (fanfare(harmony, rng, bpm), 0.0, 0.5), *drums, *bells), 0.8, False


def s_level_lose(rng):
    # The sad trombone: four falling "wah"s, the last one wobbling.
    beat = 0.42
    parts = []
    for i, midi in enumerate((58, 57, 56, 55)):
        last = i == 3
        seconds = beat * (2.6 if last else 0.9)
        f = midi_hz(midi - 12)
        tone = osc(lambda t, f=f, last=last: f * (1.0 + (0.03 * math.sin(TAU * 6.0 * t) if last else 0.0)), seconds, "saw")
        if last:
            # Opens once, then closes slowly while the note wobbles.
            cutoff = lambda t: 400.0 + 1000.0 * (math.sin(math.pi / 2 * t / 0.35) ** 2 if t < 0.35
                                                 else math.exp(-(t - 0.35) / 0.6))
        else:
            cutoff = lambda t: 350.0 + 1100.0 * math.sin(math.pi * min(1.0, t / 0.5)) ** 2
        wah = svf(tone, cutoff, q=2.5)
        parts.append((env_adsr(wah, attack=0.03, decay=0.2, sustain=0.8, release=0.12 if not last else 0.6), i * beat, 1.0))
    return soft_clip(mix(*parts), 1.3), 0.7, False


def s_countdown_tick(rng):
    tick = modal([(1600, 1.0, 0.02), (3700, 0.4, 0.01)], 0.08, rng, strike=0.3)
    return tick, 0.5, False


def s_button_click(rng):
    blip = env_exp(osc(lambda t: 900.0 - 2500.0 * t, 0.07, "sine"), 0.018)
    tap = env_exp(svf(noise(0.01, rng), 3000.0, mode="high"), 0.002)
    return mix((blip, 0.0, 1.0), (tap, 0.0, 0.3)), 0.5, False


def s_star_pickup(rng):
    parts = [(bell(midi_hz(n), 0.5, rng, tau=0.15), i * 0.055, 0.8) for i, n in enumerate((84, 88, 91, 96, 100))]
    shimmer = env_adsr(svf(noise(0.6, rng), 8000.0, mode="high"), attack=0.05, decay=0.3, release=0.2)
    return mix(*parts, (shimmer, 0.0, 0.12)), 0.6, False


def s_portal(rng):
    warble = osc(lambda t: 300.0 + 500.0 * t + 120.0 * math.sin(TAU * 9.0 * t), 0.9, "sine")
    ring = osc(lambda t: 2.0 * (300.0 + 500.0 * t) * (1.0 + 0.01 * math.sin(TAU * 3.0 * t)), 0.9, "tri")
    air = svf(noise(0.9, rng), lambda t: 900.0 + 2500.0 * t, q=4.0, mode="band")
    body = mix((warble, 0.0, 0.6), (ring, 0.0, 0.2), (air, 0.0, 0.5))
    return env_adsr(body, attack=0.12, decay=0.4, sustain=0.6, release=0.3), 0.6, False


def s_boss_hit(rng):
    thud = env_exp(osc(lambda t: 45.0 + 80.0 * math.exp(-t * 20.0), 0.4, "sine"), 0.12)
    roar = env_adsr(pig_voice(0.45, rng, lambda t: 95.0 - 40.0 * t, grit=0.6, grit_hz=24.0,
                              formants=((500, 4.0, 1.0), (1000, 5.0, 0.7), (2200, 7.0, 0.2))),
                    attack=0.02, decay=0.2, sustain=0.4, release=0.12)
    return soft_clip(mix((thud, 0.0, 1.0), (roar, 0.03, 0.9)), 1.4), 0.85, False


# ---------------------------------------------------------------------------------------------
# Music: short loops rendered onto a circular timeline so ringing notes carry over the seam.
# ---------------------------------------------------------------------------------------------

NOTE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def note_midi(name):
    """'C5', 'F#4', 'Bb3' -> MIDI number."""
    base = NOTE[name[0]]
    rest = name[1:]
    if rest[0] == "#":
        base, rest = base + 1, rest[1:]
    elif rest[0] == "b":
        base, rest = base - 1, rest[1:]
    return base + 12 * (int(rest) + 1)


def parse_line(text):
    """'C5:.5 r:.5 E5:1' -> [(start_beat, length_beats, midi)], rests advance time only."""
    events, beat = [], 0.0
    for tok in text.split():
        name, length = tok.split(":")
        length = float(length)
        if name != "r":
            events.append((beat, length, note_midi(name)))
        beat += length
    return events, beat


def render_song(bpm, bars, melody, chords, bass, rng, lead="marimba", drums="straight"):
    beat = 60.0 / bpm
    beats = bars * 4
    length = n_of(beats * beat)
    tail = n_of(1.5)
    parts = []
    events, got = parse_line(melody)
    assert abs(got - beats) < 1e-6, f"melody covers {got} beats, not {beats}"
    for start, dur, midi in events:
        f = midi_hz(midi)
        if lead == "marimba":
            voice = marimba(f, dur * beat + 0.4, rng)
        else:
            voice = env_adsr(pluck(f, dur * beat + 0.3, rng, damping=0.997, brightness=0.6),
                             attack=0.002, decay=0.5, sustain=0.4, release=0.08)
        parts.append((voice, start * beat, 0.55))
    # Off-beat strums of the bar's chord keep it bouncy without crowding the tune.
    for bar, chord in enumerate(chords):
        for sub, notes in chord:
            for off in (1.0, 3.0) if sub is None else (sub,):
                for k, name in enumerate(notes):
                    f = midi_hz(note_midi(name))
                    strum = env_exp(pluck(f, 0.5, rng, damping=0.995, brightness=0.35), 0.18)
                    parts.append((strum, (bar * 4 + off) * beat + k * 0.012, 0.18))
    b_events, got = parse_line(bass)
    assert abs(got - beats) < 1e-6, f"bass covers {got} beats, not {beats}"
    for start, dur, midi in b_events:
        f = midi_hz(midi)
        tone = mix((osc(f, dur * beat, "tri"), 0.0, 1.0), (osc(f * 2, dur * beat, "sine"), 0.0, 0.25))
        parts.append((env_adsr(tone, attack=0.008, decay=0.25, sustain=0.5, release=0.05), start * beat, 0.5))
    for b in range(beats):
        t = b * beat
        if drums == "straight":
            if b % 2 == 0:
                parts.append((kick(rng), t, 0.55))
            else:
                parts.append((snare(rng), t, 0.22))
        else:  # gentle: kick on 1, clap-ish snare on 3
            if b % 4 == 0:
                parts.append((kick(rng), t, 0.45))
            if b % 4 == 2:
                parts.append((snare(rng), t, 0.16))
        for h in (0.0, 0.5):
            parts.append((hat(rng), t + h * beat, 0.12 if h else 0.07))
    song = mix(*parts, length=length + tail)
    return wrap_into(remove_dc(song), length)


# Each piece is composed from its world's character (key, tempo, instruments, grooves) by a seeded
# random walk, in the form A A' B A'': the A' and A'' sections vary the tune and add a counter-line, B
# moves to other chords and a higher register, and A'' ends on the dominant, so the loop back to A is a
# resolution rather than a restart.

SCALES = {"major": (0, 2, 4, 5, 7, 9, 11), "minor": (0, 2, 3, 5, 7, 8, 10),
          "dorian": (0, 2, 3, 5, 7, 9, 10), "mixolydian": (0, 2, 4, 5, 7, 9, 10)}

RHYTHMS = {
    "busy": [(1, .5, .5, 1, 1), (.5, .5, .5, .5, 1, 1), (1, 1, .5, .5, 1), (.5, .5, 1, .5, .5, 1), (1.5, .5, 1, 1)],
    "lilting": [(1.5, .5, 1, 1), (1, 1, 2), (1, .5, .5, 2), (.5, .5, 1, 1, 1), (2, 1, 1)],
    "slow": [(2, 2), (3, 1), (1, 1, 2), (2, 1, 1), (1.5, .5, 2)],
}
CADENCES = [(1, 1, 2), (2, 2), (1.5, .5, 2), (4,)]

WORLD_MUSIC = {
    # bpm, key, scale, lead, counter, comp, bass, drums, rhythm of A, rhythm of B, swing, chords
    # (A's first phrase, A's close, B's first phrase, B's close, the turnaround: scale degrees, 0 = tonic)
    "menu": dict(bpm=124, tonic="C5", scale="major", lead="marimba", counter="bell", comp="strum", bass="bounce",
                 drums="gentle", ra="busy", rb="lilting", swing=0.0,
                 chords=([0, 5, 3, 4], [0, 5, 4, 0], [3, 4, 2, 5], [3, 1, 3, 4], [0, 5, 3, 4])),
    "meadow": dict(bpm=126, tonic="G4", scale="major", lead="pluck", counter="flute", comp="strum", bass="eighths",
                   drums="straight", ra="busy", rb="busy", swing=0.0,
                   chords=([0, 3, 4, 0], [0, 3, 4, 0], [5, 3, 0, 4], [5, 3, 1, 4], [0, 3, 1, 4])),
    "orchard": dict(bpm=120, tonic="F4", scale="major", lead="flute", counter="marimba", comp="arp", bass="walk",
                    drums="shuffle", ra="lilting", rb="busy", swing=0.16,
                    chords=([0, 1, 4, 0], [0, 1, 4, 0], [3, 0, 3, 4], [5, 2, 1, 4], [0, 5, 1, 4])),
    "sunset": dict(bpm=120, tonic="D4", scale="dorian", lead="horn", counter="flute", comp="pad", bass="long",
                   drums="halftime", ra="slow", rb="lilting", swing=0.0,
                   chords=([0, 3, 0, 3], [0, 3, 6, 0], [2, 3, 4, 3], [2, 6, 3, 4], [0, 3, 6, 4])),
    "night": dict(bpm=124, tonic="E4", scale="minor", lead="bell", counter="flute", comp="pad", bass="long",
                  drums="minimal", ra="slow", rb="slow", swing=0.0,
                  chords=([0, 5, 2, 6], [0, 5, 3, 0], [5, 2, 3, 6], [5, 3, 6, 4], [0, 5, 3, 4])),
    "snow": dict(bpm=122, tonic="A4", scale="major", lead="bell", counter="flute", comp="arp", bass="long",
                 drums="jingle", ra="lilting", rb="slow", swing=0.0,
                 chords=([0, 3, 0, 4], [0, 3, 4, 0], [3, 4, 5, 3], [1, 4, 5, 4], [0, 3, 1, 4])),
}


class Key:
    def __init__(self, tonic, scale):
        self.tonic, self.steps = note_midi(tonic), SCALES[scale]

    def midi(self, degree):
        octave, step = divmod(degree, 7)
        return self.tonic + 12 * octave + self.steps[step]


def nearest(pos, classes):
    """The degree closest to `pos` whose scale step is one of `classes` (ties go up)."""
    return min((d for d in range(pos - 7, pos + 8) if d % 7 in classes), key=lambda d: (abs(d - pos), -d))


def compose_phrase(rng, chords, rhythms, pos, lo, hi, end_on, motif=None):
    """Four bars of tune over four chords: chord tones on strong beats, steps between, the bar-one rhythm
    again in bar three, and a cadence landing on `end_on`. Returns ([(beat, beats, degree)], pos)."""
    r1 = motif or rng.choice(rhythms)
    bar_rhythms = [r1, rng.choice(rhythms), r1, rng.choice(CADENCES)]
    notes = []
    for bar, (chord, rhythm) in enumerate(zip(chords, bar_rhythms)):
        tones = {chord % 7, (chord + 2) % 7, (chord + 4) % 7}
        beat = 0.0
        for i, length in enumerate(rhythm):
            last = bar == 3 and i == len(rhythm) - 1
            prev = pos
            if last:
                pos = nearest(pos, {end_on % 7})
            elif beat in (0.0, 2.0):
                pos = nearest(pos + rng.choice((-2, -1, 0, 1, 2)), tones)
            else:
                pos += rng.choice((-1, 1, -1, 1, 2, -2, 3))
            if pos > hi or pos < lo:
                # Turn back at the edge of the range rather than leap an octave.
                pos = nearest(min(hi, max(lo, 2 * prev - pos)), {end_on % 7} if last else tones)
            if last or beat == 0.0 or rng.random() > 0.07:
                notes.append((bar * 4 + beat, length, pos))
            beat += length
    return notes, pos


def vary(notes, rng, amount):
    """Ornaments a tune: long notes split into a note and its neighbour, some short ones moved a step."""
    out = []
    for k, (beat, length, deg) in enumerate(notes):
        final = k == len(notes) - 1
        if not final and length >= 1.0 and rng.random() < amount:
            half = length / 2
            out += [(beat, half, deg), (beat + half, half, deg + rng.choice((-1, 1, 2)))]
        elif not final and length <= 0.5 and beat % 1 and rng.random() < amount * 0.6:
            out.append((beat, length, deg + rng.choice((-1, 1))))
        else:
            out.append((beat, length, deg))
    return out


def shift(notes, beats, degrees=0):
    return [(b + beats, l, d + degrees) for b, l, d in notes]


def compose_piece(rng, style):
    ra, rb = RHYTHMS[style["ra"]], RHYTHMS[style["rb"]]
    pa, ca, pb, cb, turn = style["chords"]
    a1, pos = compose_phrase(rng, pa, ra, 2, -1, 9, rng.choice((4, 1)))
    a2, _ = compose_phrase(rng, ca, ra, pos, -1, 9, 0)
    a2 = [n for n in a1 if n[0] < 8] + [n for n in a2 if n[0] >= 8]  # the answer starts like the question
    b1, pos = compose_phrase(rng, pb, rb, 6, 3, 12, rng.choice((2, 4)))
    b2, _ = compose_phrase(rng, cb, rb, pos, 2, 11, 4)
    turn_phrase, _ = compose_phrase(rng, turn, ra, 4, 0, 10, 1, motif=ra[0])
    a_tune = a1 + shift(a2, 16)
    sections = [  # (tune, chords, counter-line?, intensity)
        (a_tune, pa + ca, False, 1),
        (vary(a_tune, rng, 0.3), pa + ca, True, 2),
        (b1 + shift(b2, 16), pb + cb, False, 1),
        (vary(a1, rng, 0.45) + shift(vary(turn_phrase, rng, 0.3), 16), pa + turn, True, 2),
    ]
    melody, chords, counter, levels = [], [], [], []
    for s, (tune, progression, with_counter, level) in enumerate(sections):
        melody += shift(tune, s * 32)
        chords += progression
        levels += [level] * 8
        if with_counter:
            for bar, chord in enumerate(progression):
                # Long chord tones under the tune: the third, then the fifth or the root.
                t = (s * 8 + bar) * 4
                counter += [(t, 2, nearest(-2, {(chord + 2) % 7})), (t + 2, 2, nearest(-1, {(chord + rng.choice((0, 4))) % 7}))]
    # A pickup a step under the tune's first note carries the end of the loop into its start.
    first, end = a_tune[0][2], len(chords) * 4 - 1.0
    melody = [(b, min(l, end - b), d) for b, l, d in melody if b < end]
    melody += [(len(chords) * 4 - 1.0, 0.5, first + 2), (len(chords) * 4 - 0.5, 0.5, first - 1)]
    return melody, chords, counter, levels


def flute(freq, seconds):
    vib = lambda t: freq * (1.0 + 0.005 * math.sin(TAU * 5.0 * t) * min(1.0, t / 0.3))
    tone = mix((osc(vib, seconds, "sine"), 0.0, 1.0), (osc(lambda t: 2 * vib(t), seconds, "tri"), 0.0, 0.12))
    return env_adsr(tone, attack=0.05, decay=0.2, sustain=0.75, release=min(0.12, seconds * 0.3))


def instrument(name, freq, seconds, rng):
    if name == "marimba":
        return marimba(freq, seconds + 0.4, rng)
    if name == "pluck":
        return env_adsr(pluck(freq, seconds + 0.3, rng, damping=0.997, brightness=0.6),
                        attack=0.002, decay=0.5, sustain=0.4, release=0.08)
    if name == "bell":
        return bell(freq, seconds + 0.8, rng, tau=0.45)
    if name == "flute":
        return flute(freq, seconds)
    if name == "horn":
        return brass(freq, seconds, bright=900.0, vibrato=0.004)
    raise ValueError(name)


LEAD_GAIN = {"marimba": 0.55, "pluck": 0.55, "bell": 0.45, "flute": 0.4, "horn": 0.32}


def pad(freqs, seconds):
    tone = mix(*[(osc(f * d, seconds, "saw"), 0.0, 0.3) for f in freqs for d in (1.0, 1.004)])
    return env_adsr(svf(tone, 1100.0, q=0.6), attack=0.35, decay=0.5, sustain=0.8, release=0.4)


def jingle(rng):
    return env_exp(svf(noise(0.12, rng), 9000.0, q=2.0, mode="band"), 0.04, attack=0.004)


def drum_bar(style, level, fill, t, beat, rng, parts):
    def at(b, sig, g):
        parts.append((sig, t + b * beat, g))
    if style == "straight":
        for b in (0, 2) + ((2.5,) if level > 1 else ()):
            at(b, kick(rng), 0.55)
        for b in (1, 3):
            at(b, snare(rng), 0.22)
        for h in range(8):
            at(h / 2, hat(rng), 0.12 if h % 2 else 0.07)
    elif style == "gentle":
        at(0, kick(rng), 0.45)
        if level > 1:
            at(2.5, kick(rng), 0.3)
        at(2, snare(rng), 0.16)
        for h in range(8):
            at(h / 2, hat(rng), 0.1 if h % 2 else 0.06)
    elif style == "shuffle":
        for b in (0, 2.5 if level > 1 else 2):
            at(b, kick(rng), 0.5)
        for b in (1, 3):
            at(b, snare(rng), 0.18)
        for h in range(8):
            at(h / 2, hat(rng), 0.11 if h % 2 else 0.07)
    elif style == "halftime":
        at(0, kick(rng), 0.5)
        if level > 1:
            at(1.5, kick(rng), 0.3)
        at(2, snare(rng), 0.2)
        for h in range(4 * level):
            at(h * 4 / (4 * level), hat(rng), 0.06)
    elif style == "minimal":
        at(0, kick(rng), 0.4)
        at(2, snare(rng, 0.08), 0.08)
        for h in range(8 if level > 1 else 4):
            at(h * (0.5 if level > 1 else 1), hat(rng), 0.05)
    elif style == "jingle":
        at(0, kick(rng), 0.35)
        if level > 1:
            at(2, kick(rng), 0.25)
        for h in range(8):
            at(h / 2, jingle(rng), 0.1 if h % 2 else 0.16)
    if fill:
        for b in (3.0, 3.5) + ((3.25, 3.75) if style in ("straight", "shuffle") else ()):
            at(b, snare(rng), 0.2)
        at(3.5, kick(rng), 0.3)


def render_piece(style, melody, chords, counter, levels, rng):
    bpm, key = style["bpm"], Key(style["tonic"], style["scale"])
    beat = 60.0 / bpm
    beats = len(chords) * 4
    swing = style["swing"]
    # Swung eighths: the off-beat eighth lands late, as in a shuffle.
    when = lambda b: (b + swing if (b * 2) % 2 == 1 else b) * beat
    parts = []
    lead = style["lead"]
    for start, dur, deg in melody:
        f = midi_hz(key.midi(deg))
        parts.append((instrument(lead, f, dur * beat, rng), when(start), LEAD_GAIN[lead]))
    for start, dur, deg in counter:
        f = midi_hz(key.midi(deg))
        parts.append((instrument(style["counter"], f, dur * beat, rng), when(start), 0.2))
    for bar, chord in enumerate(chords):
        t = bar * 4 * beat
        triad = [midi_hz(key.midi(chord + k - 7)) for k in (0, 2, 4)]
        root = midi_hz(key.midi(chord % 7 - 14))
        comp = style["comp"]
        if comp == "strum":
            for off in (1.0, 3.0) + ((1.5, 3.5) if levels[bar] > 1 else ()):
                for k, f in enumerate(triad):
                    strum = env_exp(pluck(f, 0.5, rng, damping=0.995, brightness=0.35), 0.18)
                    parts.append((strum, t + when(off) + k * 0.012, 0.16))
        elif comp == "arp":
            order = [0, 1, 2, 1, 0, 1, 2, 1] if levels[bar] > 1 else [0, 1, 2, 1]
            step = 4.0 / len(order)
            for i, k in enumerate(order):
                note = marimba(triad[k] * 2, step * beat + 0.3, rng)
                parts.append((note, t + when(i * step), 0.14))
        elif comp == "pad":
            parts.append((pad(triad, 4 * beat + 0.3), t, 0.32))
        bass = style["bass"]
        if bass == "bounce":
            line = [(0, 1, 1), (1, 1, 1.5), (2, 1, 2), (3, 1, 1.5)]
        elif bass == "eighths":
            line = [(h / 2, 0.5, 2 if h % 2 else 1) for h in range(8)]
        elif bass == "walk":
            nxt = chords[(bar + 1) % len(chords)]
            line = [(0, 1, 1), (1, 1, key.midi(chord % 7 + 2) / 1.0), (2, 1, 1.5), (3, 1, key.midi(nxt % 7 - 1))]
        else:  # long
            line = [(0, 2.5, 1), (2.5, 1.5, 1.5)] if levels[bar] > 1 else [(0, 4, 1)]
        for start, dur, what in line:
            if what > 8:  # a scale note of the walk, in the bass octave
                f = midi_hz(what - 24)
            else:
                f = root * what
            tone = mix((osc(f, dur * beat, "tri"), 0.0, 1.0), (osc(f * 2, dur * beat, "sine"), 0.0, 0.25))
            parts.append((env_adsr(tone, attack=0.008, decay=0.25, sustain=0.5, release=0.05), t + when(start), 0.45))
        # A fill ends every section, the last one too: it leads into the downbeat the loop returns to.
        last_of_section = bar % 8 == 7
        drum_bar(style["drums"], levels[bar], last_of_section, t, beat, rng, parts)
    length = n_of(beats * beat)
    song = mix(*parts, length=length + n_of(2.0))
    return wrap_into(remove_dc(song), length)


def s_music(rng, world):
    style = WORLD_MUSIC[world]
    melody, chords, counter, levels = compose_piece(rng, style)
    return render_piece(style, melody, chords, counter, levels, rng), 0.6, True

SOUNDS = {
    "sling_stretch": s_sling_stretch,
    "sling_release": s_sling_release,
    "throw": s_throw,
    "bird_death": s_bird_death,
    "pig_hit": s_pig_hit,
    "pig_idle": s_pig_idle,
    "pig_scared": s_pig_scared,
    "pig_fall": s_pig_fall,
    "pig_death": s_pig_death,
    "wood_hit": s_wood_hit,
    "wood_break": s_wood_break,
    "stone_hit": s_stone_hit,
    "metal_hit": s_metal_hit,
    "cage_break": s_cage_break,
    "straw_hit": s_straw_hit,
    "explosion": s_explosion,
    "jump": s_jump,
    "speed_boost": s_speed_boost,
    "seeds": s_seeds,
    "pop": s_pop,
    "bounce": s_bounce,
    "coin": s_coin,
    "coins_many": s_coins_many,
    "bonus_fanfare": s_bonus_fanfare,
    "level_win": s_level_win,
    "level_lose": s_level_lose,
    "countdown_tick": s_countdown_tick,
    "button_click": s_button_click,
    "star_pickup": s_star_pickup,
    "portal": s_portal,
    "boss_hit": s_boss_hit,
    "music_menu": lambda rng: s_music(rng, "menu"),
    "music_meadow": lambda rng: s_music(rng, "meadow"),
    "music_orchard": lambda rng: s_music(rng, "orchard"),
    "music_sunset": lambda rng: s_music(rng, "sunset"),
    "music_night": lambda rng: s_music(rng, "night"),
    "music_snow": lambda rng: s_music(rng, "snow"),
}


def finish(sig, peak, is_loop):
    if not is_loop:
        sig = fade_edges(remove_dc(sig))
    sig = normalise(sig, peak)
    # Quantise once here so the checks below see exactly what goes into the file.
    return [max(-32767, min(32767, int(round(x * 32767.0)))) for x in sig]


def check(name, pcm, is_loop):
    """Rejects output that would click or clip in the game."""
    problems = []
    if max(abs(v) for v in pcm) >= 32767:
        problems.append("clips")
    if is_loop:
        # The seam (last sample back to the first) may carry a drum onset, but never a jump larger
        # than anything the loop already does inside itself.
        seam = abs(pcm[0] - pcm[-1])
        largest = max(abs(pcm[i] - pcm[i - 1]) for i in range(1, len(pcm)))
        if seam > largest:
            problems.append(f"loop seam jumps {seam}, more than any step inside ({largest})")
    elif abs(pcm[0]) > 64 or abs(pcm[-1]) > 64:
        problems.append("does not start and end at silence")
    if problems:
        raise SystemExit(f"{name}: " + ", ".join(problems))


def write_wav(path, pcm):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(struct.pack("<%dh" % len(pcm), *pcm))


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(here, "..", "..", "assets", "audio"))
    ap.add_argument("names", nargs="*", help="only these sounds (default: all)")
    args = ap.parse_args(argv)
    unknown = [n for n in args.names if n not in SOUNDS]
    if unknown:
        raise SystemExit("unknown sound(s): " + ", ".join(unknown))
    os.makedirs(args.out, exist_ok=True)
    total = 0
    for name, fn in SOUNDS.items():
        if args.names and name not in args.names:
            continue
        # Seeded from the name, not the table position, so reordering the table changes nothing.
        seed = sum((i + 1) * ord(c) for i, c in enumerate(name))
        sig, peak, is_loop = fn(random.Random(seed))
        pcm = finish(sig, peak, is_loop)
        check(name, pcm, is_loop)
        path = os.path.join(args.out, name + ".wav")
        write_wav(path, pcm)
        size = os.path.getsize(path)
        total += size
        print(f"{name + '.wav':22s} {len(pcm) / SR:5.2f} s {size / 1024:7.1f} KiB{'  loop' if is_loop else ''}")
    print(f"total {total / 1024:.1f} KiB")


if __name__ == "__main__":
    main(sys.argv[1:])
