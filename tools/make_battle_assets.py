#!/usr/bin/env python3
"""Writes the battle's assets: the map textures (bases, overlays, cores), the backgrounds, a few battle
sprites, the skeleton data of the effects and skills, the sound clips the game plays (music loops, shots, explosions, coins, clicks), and the map, cannon ring, shot,
effect and skill templates.

Everything comes from fixed seeds and plain Python (zlib, struct, random), so a rerun writes the same bytes.
The level table (tools/make_dataset.py) names the textures and the map template written here.

    python3 tools/make_battle_assets.py            # writes under assets/
    python3 tools/make_battle_assets.py --check    # exit 1 when a committed file differs or is missing
    python3 tools/make_battle_assets.py --out DIR  # writes under DIR instead
"""
import json
import math
import os
import random
import struct
import sys
import tempfile
import zlib

sys.dont_write_bytecode = True  # no caches left in tools/
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import generated_files  # noqa: E402
import make_dataset  # noqa: E402

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
SEED = 20240101

BALL_KINDS = ["general", "shot", "laser", "ice", "energy", "flame", "rocket", "light", "turn"]
BASE_SIZES = [520, 560, 600, 640, 680, 720, 760, 800]
CORE_SIZES = [80, 90, 100, 110, 120]
CLEAR = (0, 0, 0, 0)


# ---------------------------------------------------------------- images


class Image:
    """RGBA rows, row 0 at the top as the file stores them; drawn with horizontal spans."""

    def __init__(self, width, height=None, fill=CLEAR):
        self.width = width
        self.height = width if height is None else height
        self.rows = [bytearray(bytes(fill) * width) for _ in range(self.height)]

    def span(self, y, x0, x1, color):
        x0 = max(0, x0)
        x1 = min(self.width, x1)
        if 0 <= y < self.height and x1 > x0:
            self.rows[y][4 * x0:4 * x1] = bytes(color) * (x1 - x0)

    def disc(self, cx, cy, radius, color):
        """Pixels whose centres lie within the radius of (cx, cy)."""
        for y in range(max(0, int(cy - radius) - 1), min(self.height, int(cy + radius) + 2)):
            dy = y + 0.5 - cy
            if dy * dy > radius * radius:
                continue
            half = math.sqrt(radius * radius - dy * dy)
            self.span(y, math.ceil(cx - half - 0.5), math.floor(cx + half - 0.5) + 1, color)

    def ring(self, cx, cy, inner, outer, color):
        for y in range(self.height):
            dy = y + 0.5 - cy
            if dy * dy > outer * outer:
                continue
            out = math.sqrt(outer * outer - dy * dy)
            left, right = math.ceil(cx - out - 0.5), math.floor(cx + out - 0.5) + 1
            if dy * dy < inner * inner:
                inn = math.sqrt(inner * inner - dy * dy)
                self.span(y, left, math.ceil(cx - inn - 0.5), color)
                self.span(y, math.floor(cx + inn - 0.5) + 1, right, color)
            else:
                self.span(y, left, right, color)

    def png(self):
        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        raw = b"".join(b"\x00" + bytes(row) for row in self.rows)
        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
                chunk(b"IEND", b""))


def shade(color, factor):
    return tuple(min(255, int(c * factor)) for c in color[:3]) + (color[3],)


def base_disc(size, rng, holes=0):
    """The erasable target: concentric bands of two colours inside a darker rim."""
    a = (rng.randrange(120, 230), rng.randrange(60, 200), rng.randrange(60, 200), 255)
    b = shade(a, 0.75)
    img = Image(size, size)
    c = size / 2
    img.disc(c, c, c, shade(a, 0.5))
    band = 40
    r = c - 12
    i = 0
    while r > 0:
        img.disc(c, c, r, a if i % 2 == 0 else b)
        r -= band
        i += 1
    for k in range(holes):
        angle = 2 * math.pi * (k + rng.random() * 0.5) / holes
        img.disc(c + 250 * math.cos(angle), c + 250 * math.sin(angle), 40, CLEAR)
    return img


def ring_overlay(size, width):
    img = Image(size, size)
    c = size / 2
    img.ring(c, c, c - width, c, (235, 235, 235, 255))
    return img


def covered(size, color, cover):
    """A square image of `color` whose alpha is scaled by cover(d), the share of the pixel at distance d from
    the centre that the shape covers."""
    img = Image(size)
    c = size / 2
    for y in range(size):
        row = img.rows[y]
        for x in range(size):
            share = cover(math.hypot(x + 0.5 - c, y + 0.5 - c))
            if share > 0:
                row[4 * x:4 * x + 4] = bytes(color[:3]) + bytes([int(round(color[3] * share))])
    return img


def clamp01(v):
    return min(1.0, max(0.0, v))


def smooth_ring(size, width, color):
    """A ring whose edges fade over a pixel by the share of each pixel it covers, so that it stays smooth when
    drawn several times its size (the halos)."""
    outer = size / 2 - 1
    inner = outer - width
    return covered(size, color, lambda d: clamp01(outer + 0.5 - d) * clamp01(d - inner + 0.5))


def dots_overlay(size, count, radius, rng):
    img = Image(size, size)
    c = size / 2
    orbit = c - radius - 6
    start = rng.random() * 2 * math.pi
    for k in range(count):
        angle = start + 2 * math.pi * k / count
        img.disc(c + orbit * math.cos(angle), c + orbit * math.sin(angle), radius, (240, 240, 240, 255))
    return img


def spokes_overlay(size, count, width, inner):
    """Straight spokes through the centre at equal angles, between the inner radius and the edge."""
    img = Image(size, size)
    c = size / 2
    outer = c - 5
    color = (225, 225, 225, 255)
    for y in range(size):
        dy = y + 0.5 - c
        if dy * dy >= outer * outer:
            continue
        reach = math.sqrt(outer * outer - dy * dy)
        hole = math.sqrt(max(0.0, inner * inner - dy * dy))
        for k in range(count):
            angle = math.pi * k / count
            ux, uy = math.cos(angle), math.sin(angle)
            # The strip of points within width / 2 of the line along (ux, uy), on this row.
            if abs(uy) < 1e-9:
                if abs(dy) > width / 2:
                    continue
                x0, x1 = -reach, reach
            else:
                a, b = (ux * dy - width / 2) / uy, (ux * dy + width / 2) / uy
                x0, x1 = min(a, b), max(a, b)
            for lo, hi in ((max(x0, -reach), min(x1, -hole)), (max(x0, hole), min(x1, reach))):
                if hi > lo:
                    img.span(y, math.ceil(c + lo - 0.5), math.floor(c + hi - 0.5) + 1, color)
    return img


def core_disc(size):
    img = Image(size, size)
    c = size / 2
    img.disc(c, c, c, (220, 220, 220, 255))
    img.disc(c, c, c / 2, (255, 255, 255, 255))
    return img


def background(rng, width=1080, height=1920):
    top = (rng.randrange(10, 60), rng.randrange(10, 60), rng.randrange(40, 110), 255)
    bottom = (rng.randrange(0, 30), rng.randrange(0, 30), rng.randrange(10, 50), 255)
    img = Image(width, height)
    for y in range(height):
        t = y / (height - 1)
        color = tuple(int(round(top[i] + (bottom[i] - top[i]) * t)) for i in range(3)) + (255,)
        img.span(y, 0, width, color)
    return img


def sprite_disc(size):
    """A white disc a pixel inside the image, its edge faded by coverage: drawn larger than its size (the
    cannons) it stays round, and the quad's edge never cuts its blur."""
    radius = size / 2 - 1
    return covered(size, (255, 255, 255, 255), lambda d: clamp01(radius + 0.5 - d))


# The map's three halo rings: each texture is made at the size the ring is shown (the template draws it at
# scale 1), so its edges stay sharp and smooth.
HALO_SCALES = [3.4 + 0.5 * i for i in range(3)]
HALO_SIDE = 256
HALO_WIDTH = 6


def touch_aim(size):
    """The tap marker: a thin ring with four inward ticks, unlike any shot; made at the size of its pulse's
    peak (twice its rest size), so it is only ever drawn at or below its size."""
    outer = size / 2 - 1
    width = size / 30
    tick = size / 6

    def share(x, y):
        d = math.hypot(x, y)
        ring = clamp01(outer + 0.5 - d) * clamp01(d - (outer - width) + 0.5)
        along = max(abs(x), abs(y))
        across = min(abs(x), abs(y))
        on_tick = clamp01(width / 2 + 0.5 - across) * clamp01(along - (outer - tick) + 0.5) * clamp01(outer + 0.5 - d)
        return max(ring, on_tick)

    img = Image(size, size)
    c = size / 2
    for y in range(size):
        row = img.rows[y]
        for x in range(size):
            a = share(x + 0.5 - c, y + 0.5 - c)
            if a > 0:
                row[4 * x:4 * x + 4] = bytes((255, 255, 255, int(round(255 * a))))
    return img


def textures():
    rng = random.Random(SEED)
    out = {}
    for size in BASE_SIZES:
        out[f"Textures/cell/disc{size}"] = base_disc(size, rng)
    out["Textures/cell/disc800holes"] = base_disc(800, rng, holes=6)
    out["Textures/cell/ring640"] = ring_overlay(640, 30)
    out["Textures/cell/dots760"] = dots_overlay(760, 24, 14, rng)
    out["Textures/cell/spokes800"] = spokes_overlay(800, 4, 16, 130)
    for size in CORE_SIZES:
        out[f"Textures/cell/core{size}"] = core_disc(size)
    for n in (1, 2, 3):
        out[f"Textures/Skin_Bg/bg_{n}"] = background(rng)
    out["Textures/Battle/halo"] = smooth_ring(HALO_SIDE, HALO_WIDTH, (235, 235, 235, 255))
    for i, scale in enumerate(HALO_SCALES):
        out[f"Textures/Battle/halo{i}"] = smooth_ring(int(round(HALO_SIDE * scale)), HALO_WIDTH * scale,
                                                      (235, 235, 235, 255))
    out["Textures/Battle/touchAim"] = touch_aim(240)
    out["Textures/Battle/ball"] = sprite_disc(32)
    out["Textures/Battle/deck"] = sprite_disc(96)
    out["Textures/Battle/line"] = Image(8, 64, (255, 255, 255, 255))
    out.update(boss_textures())
    out.update(effect_textures())
    return out


def boss_textures():
    """Boss parts at 100 px per unit; their alpha is what shots hit."""
    def disc(size, color):
        img = Image(size, size)
        img.disc(size / 2, size / 2, size / 2, color)
        return img

    stone = {"stone": (150, 140, 130, 255), "stone_2": (120, 110, 100, 255), "stone_3": (90, 80, 70, 255)}
    out = {f"Textures/BossSkills/{name}": disc(56, color) for name, color in stone.items()}
    out["Textures/BossSkills/shield"] = Image(90, 24, (120, 200, 255, 220))
    out["Textures/BossSkills/guang"] = Image(96, 30, (200, 240, 255, 255))
    out["Textures/BossSkills/nohurt"] = disc(40, (230, 230, 230, 255))
    out["Textures/BossSkills/slow"] = disc(120, (90, 160, 255, 90))
    out["Textures/BossSkills/turret"] = disc(44, (200, 60, 60, 255))
    out["Textures/BossSkills/block"] = Image(60, 60, (255, 255, 255, 255))
    out["Textures/BossSkills/bomb"] = disc(36, (40, 40, 40, 255))
    return out


def radial(size, stops):
    """A disc whose colour runs through `stops` [(share of the radius, RGBA)] from the centre outwards, linearly
    between them; clear outside the last stop."""
    img = Image(size)
    c = size / 2
    for y in range(size):
        row = img.rows[y]
        for x in range(size):
            t = math.hypot(x + 0.5 - c, y + 0.5 - c) / c
            if t >= stops[-1][0]:
                continue
            k = 0
            while t > stops[k + 1][0]:
                k += 1
            (t0, a), (t1, b) = stops[k], stops[k + 1]
            f = (t - t0) / (t1 - t0) if t1 > t0 else 0.0
            row[4 * x:4 * x + 4] = bytes(int(round(a[i] + (b[i] - a[i]) * f)) for i in range(4))
    return img


def polygon(size, points, color):
    """The pixels whose centres lie inside the polygon (even-odd), points in pixels from the top left."""
    img = Image(size)
    edges = list(zip(points, points[1:] + points[:1]))
    for y in range(size):
        py = y + 0.5
        xs = sorted(x0 + (py - y0) * (x1 - x0) / (y1 - y0) for (x0, y0), (x1, y1) in edges
                    if (y0 <= py) != (y1 <= py))
        for a, b in zip(xs[::2], xs[1::2]):
            img.span(y, math.ceil(a - 0.5), math.floor(b - 0.5) + 1, color)
    return img


def star(size, tips, inner, color):
    c = size / 2
    points = []
    for k in range(2 * tips):
        r = (c - 1) if k % 2 == 0 else (c - 1) * inner
        angle = math.pi * k / tips - math.pi / 2
        points.append((c + r * math.cos(angle), c + r * math.sin(angle)))
    return polygon(size, points, color)


def vertical_beam(width, height, color):
    """A strip brightest along its middle column, fading to clear at both sides."""
    img = Image(width, height)
    for x in range(width):
        t = abs(x + 0.5 - width / 2) / (width / 2)
        alpha = int(round(color[3] * (1 - t * t)))
        for y in range(height):
            img.rows[y][4 * x:4 * x + 4] = bytes(color[:3]) + bytes([alpha])
    return img


def effect_textures():
    """Placeholder images of the skeletal effects: bursts, blasts, glows and beams. White ones are tinted by
    the skeleton's colour (a cannon's hit takes its cannon's colour)."""
    rng = random.Random(SEED + 7)
    out = {}
    out["Textures/Effect/burst"] = star(128, 8, 0.45, (255, 255, 255, 255))
    out["Textures/Effect/burst"].disc(64, 64, 26, (255, 255, 255, 255))
    out["Textures/Effect/blast"] = radial(160, [(0.0, (255, 250, 220, 255)), (0.35, (255, 210, 80, 250)),
                                                (0.7, (240, 110, 30, 200)), (1.0, (200, 40, 10, 0))])
    shards = Image(128)
    for _ in range(9):
        angle, reach = rng.random() * 2 * math.pi, 20 + rng.random() * 38
        shards.disc(64 + reach * math.cos(angle), 64 + reach * math.sin(angle), 6 + rng.random() * 6,
                    (170, 160, 150, 255))
    out["Textures/Effect/shards"] = shards
    out["Textures/Effect/recover"] = radial(128, [(0.0, (120, 255, 160, 40)), (0.75, (120, 255, 160, 120)),
                                                  (0.88, (200, 255, 210, 255)), (1.0, (120, 255, 160, 0))])
    out["Textures/Effect/star"] = star(192, 5, 0.45, (255, 230, 90, 255))
    out["Textures/Effect/star2"] = star(192, 6, 0.5, (200, 130, 255, 255))
    out["Textures/Effect/upgrade"] = polygon(96, [(48, 6), (90, 50), (66, 50), (66, 90), (30, 90), (30, 50), (6, 50)],
                                             (90, 230, 255, 255))
    out["Textures/Effect/glow"] = radial(96, [(0.0, (255, 255, 255, 255)), (0.3, (255, 255, 255, 200)),
                                              (1.0, (255, 255, 255, 0))])
    out["Textures/Effect/beam"] = vertical_beam(16, 64, (150, 220, 255, 255))
    out["Textures/Effect/volcano"] = polygon(128, [(64, 8), (120, 120), (8, 120)], (200, 70, 30, 255))
    out["Textures/Effect/volcano"].disc(64, 30, 18, (255, 190, 60, 255))
    out["Textures/Effect/hole"] = radial(160, [(0.0, (0, 0, 0, 255)), (0.55, (20, 0, 40, 255)),
                                               (0.8, (130, 60, 220, 200)), (1.0, (60, 20, 120, 0))])
    out["Textures/Effect/impact"] = radial(192, [(0.0, (220, 230, 255, 0)), (0.6, (220, 230, 255, 60)),
                                                 (0.85, (255, 255, 255, 255)), (1.0, (200, 210, 255, 0))])
    return out


# ---------------------------------------------------------------- skeleton data and templates

# Clips: name -> [(animation, seconds)].
SKELETONS = {
    "fx_boom": [("hit", 0.5)],
    "fx_generalboom": [("hit", 0.4)],
    "fx_Boss_Recover": [("start", 0.6)],
    "fx_starBoom_1": [("start", 1.2)],
    "fx_starBoom_2": [("start", 1.2)],
    "fx_spine_upBattery": [("start", 0.8)],
    "fx_spine_bossCome": [("start", 2.0)],
    # The main page rows' upgrade burst, on the canvas.
    "fx_spine_upBattery_xia": [("start", 0.6)],
    # The energy shot's flight: it starts, flies ("attack" looping) and bursts ("hit").
    "energy": [("idle", 0.5), ("start", 0.2), ("attack", 0.5), ("hit", 0.3)],
    "fx_boom_stone": [("hit", 0.5)],
    "boss_line": [("start", 0.5)],
}

# The ring's cannon models by kind.
CANNON_MODELS = {"general": "GeneralBallDeckModel", "shot": "ShotBallDeckModel", "laser": "LaserBallDeckModel",
                 "ice": "IceBallDeckModel", "energy": "EnergyBallDeckModel", "flame": "FlameBallDeckModel",
                 "rocket": "RocketBallDeckModel", "light": "LightBallDeckModel", "turn": "TurnBallDeckModel"}


# Skill clips with several animations; the volcano's "start" must end within its 0.5 s eruption step, or
# no eruption completes and it throws nothing.
# The main page's buff tip: its content shows at the "show" event and everything hides at the end.
UI_SKELETONS = {
    "buffTip": {"events": {"show": {}},
                "animations": {"start": {"duration": 1.8, "events": [{"name": "show", "time": 0.25}]}}},
}

SKILL_SKELETONS = {
    "skill_volcano": {"animations": {"start": {"duration": 0.4}}},
    "skill_hole": {"animations": {"start": {"duration": 0.5}, "attack": {"duration": 1.0},
                                  "finish": {"duration": 0.5}}},
    "skill_oneHit": {"events": {"event1": {}},
                     "animations": {"start": {"duration": 1.0, "events": [{"name": "event1", "time": 0.45}]}}},
    "skill_flash": {"animations": {"start": {"duration": 0.6}}},
    "skill_front": {"animations": {"idle": {"duration": 0.5}}},
}


# ---------------------------------------------------------------- sound clips

# Short synthesised placeholders for every clip the game plays (GameAudio), 16-bit mono WAVE files. The skill
# clips keep their lengths: a skill's sound is as long as its effect. Noise comes from one fixed seed per clip.
CLIP_RATE = 22050


def tone(freq, t, shape="sine"):
    phase = (freq * t) % 1.0
    if shape == "square":
        return 1.0 if phase < 0.5 else -1.0
    if shape == "triangle":
        return 4.0 * abs(phase - 0.5) - 1.0
    return math.sin(2.0 * math.pi * phase)


def note(midi):
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


def music(seconds, notes, bass, step):
    """A loop of an arpeggio over a bass line; `step` seconds a note, fading in and out within each note."""
    def sample(t, rng):
        i = int(t / step)
        within = (t - i * step) / step
        envelope = min(1.0, within * 20.0) * (1.0 - within) ** 0.5
        lead = tone(note(notes[i % len(notes)]), t, "triangle") * envelope
        low = tone(note(bass[(i // len(notes)) % len(bass)]), t) * 0.6
        return 0.35 * lead + 0.25 * low
    return seconds, sample


def burst(seconds, decay, low_pass, thump):
    """Noise through a one-pole low-pass, decaying, over a falling low tone: explosions and shots."""
    state = {"y": 0.0}

    def sample(t, rng):
        state["y"] += low_pass * (rng.uniform(-1.0, 1.0) - state["y"])
        envelope = math.exp(-t / decay)
        return envelope * (0.7 * state["y"] + 0.5 * tone(thump * (1.0 - 0.5 * t / seconds), t))
    return seconds, sample


def chime(seconds, midis, step):
    """Bell-like notes one after another: coins and props."""
    def sample(t, rng):
        total = 0.0
        for i, midi in enumerate(midis):
            start = i * step
            if t >= start:
                age = t - start
                total += math.exp(-age * 9.0) * (tone(note(midi), age) + 0.3 * tone(note(midi) * 2.0, age))
        return 0.4 * total
    return seconds, sample


def sweep(seconds, start, end, wobble):
    """A tone gliding from `start` to `end` Hz with a vibrato of `wobble` Hz: lasers and shots."""
    def sample(t, rng):
        frac = t / seconds
        envelope = min(1.0, t * 80.0) * (1.0 - frac)
        # The phase of a glide is the integral of its frequency.
        k = math.log(end / start) / seconds
        phase = start * (math.exp(k * t) - 1.0) / k + wobble * math.sin(2.0 * math.pi * 7.0 * t) / (2.0 * math.pi * 7.0)
        return 0.45 * envelope * math.sin(2.0 * math.pi * (phase % 1.0))
    return seconds, sample


def click(seconds, freq):
    def sample(t, rng):
        return 0.6 * math.exp(-t * 90.0) * tone(freq, t)
    return seconds, sample


def pops(seconds, count, freq):
    """`count` small bursts, evenly spread: the cluster's bombs."""
    each = seconds / count

    def sample(t, rng):
        age = t - int(t / each) * each
        return 0.5 * math.exp(-age * 25.0) * (0.6 * rng.uniform(-1.0, 1.0) + tone(freq, age))
    return seconds, sample


SOUNDS = {
    "bg_general_music": (1, music(4.0, [60, 64, 67, 72, 67, 64, 62, 65], [48, 53], 0.25)),
    "bg_boss_music": (2, music(4.0, [57, 60, 64, 60, 56, 59, 64, 59], [45, 44], 0.125)),
    "generalboom": (3, burst(0.5, 0.12, 0.25, 90.0)),
    "gatherCoin": (4, chime(0.3, [83, 88], 0.07)),
    "sound_button_click": (5, click(0.06, 1200.0)),
    "buttonStereo": (6, click(0.1, 800.0)),
    "PlusBallStereo": (7, sweep(0.3, 400.0, 1200.0, 0.0)),
    "skillfire": (8, burst(0.6, 0.2, 0.08, 160.0)),
    "laserStar": (9, sweep(1.2, 1800.0, 300.0, 40.0)),
    "cluster": (10, pops(0.8, 4, 220.0)),
    "mulmateProp": (11, chime(0.9, [72, 76, 79, 84], 0.15)),
}


def wav(seed, clip):
    seconds, sample = clip
    rng = random.Random(seed)
    count = int(round(seconds * CLIP_RATE))
    pcm = bytearray()
    for i in range(count):
        value = max(-1.0, min(1.0, sample(i / CLIP_RATE, rng)))
        pcm += struct.pack("<h", int(round(value * 32767.0)))
    fmt = struct.pack("<HHIIHH", 1, 1, CLIP_RATE, CLIP_RATE * 2, 2, 16)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(pcm)) + bytes(pcm)
    return b"RIFF" + struct.pack("<I", len(body)) + body


# What each skeleton shows: its slots in drawing order, each with one region, (slot, texture under
# "Textures/Effect/", width, height, x, y) in the skeleton's units. Nothing is posed, so a region shows for
# as long as its skeleton is drawn.
SKELETON_LOOKS = {
    "fx_boom": [("blast", "blast", 1.4, 1.4, 0, 0), ("sparks", "burst", 0.9, 0.9, 0, 0)],
    "fx_generalboom": [("burst", "burst", 0.9, 0.9, 0, 0)],
    "fx_Boss_Recover": [("ring", "recover", 0.8, 0.8, 0, 0)],
    "fx_starBoom_1": [("glow", "glow", 3.6, 3.6, 0, 0), ("star", "star", 2.6, 2.6, 0, 0)],
    "fx_starBoom_2": [("glow", "glow", 3.6, 3.6, 0, 0), ("star", "star2", 2.6, 2.6, 0, 0)],
    "fx_spine_bossCome": [("glow", "glow", 6.0, 6.0, 0, 0), ("star", "star2", 3.0, 3.0, 0, 0)],
    "buffTip": [("glow", "glow", 8.0, 1.6, 0, 0)],
    # On the canvas the units are design pixels; the cannon slot's burst is as large as it looks over the
    # ring (a world unit shows 100 pixels tall).
    "fx_spine_upBattery": [("arrow", "upgrade", 90, 90, 0, 60)],
    "fx_spine_upBattery_xia": [("arrow", "upgrade", 240, 240, 0, 60)],
    "energy": [("glow", "glow", 1.2, 1.2, 0, 0)],
    "fx_boom_stone": [("shards", "shards", 1.0, 1.0, 0, 0)],
    "boss_line": [("beam", "beam", 0.16, 0.9, 0, 0)],
    "skill_volcano": [("cone", "volcano", 1.0, 1.0, 0, 0.3)],
    "skill_hole": [("hole", "hole", 1.6, 1.6, 0, 0)],
    "skill_oneHit": [("impact", "impact", 3.0, 3.0, 0, 0)],
    "skill_front": [("glow", "glow", 0.8, 0.8, 0, 0)],
    # skill_flash has none: its white flash over the whole view would stay, unposed, for as long as the
    # one-hit skill does (to the level's end).
}


# Skeletal effects on the UI layer, in canvas pixels: the cannon-unlock fly-in (its picture takes slot
# "paotai") and the two bursts that report a "hit" event midway.
def ui_skeleton(slots, duration, event_at=None):
    data = {"slots": [{"name": slot, "attachment": slot} for slot, *_ in slots],
            "regions": [{"slot": slot, "name": slot, "sprite": f"Textures/Effect/{texture}", "x": 0, "y": 0,
                         "width": size, "height": size} for slot, texture, size in slots],
            "animations": {"start": {"duration": duration}}}
    if event_at is not None:
        data["events"] = {"hit": {}}
        data["animations"]["start"]["events"] = [{"name": "hit", "time": event_at}]
    return data


UI_SKELETONS = {
    "fx_UI_BallUnlock": ui_skeleton([("glow", "glow", 360), ("paotai", "star", 220)], 0.6),
    "Fx_UI_UnlockSkill": ui_skeleton([("glow", "glow", 300), ("burst", "burst", 220)], 0.8, event_at=0.3),
    "Fx_UI_GainTaskReward": ui_skeleton([("glow", "glow", 260), ("burst", "star", 160)], 0.7, event_at=0.25),
}


def ui_skeleton_graphic(name, data):
    return {"name": name, "layer": "UI", "rect": {"sizeDelta": [400, 400]},
            "components": [{"type": "UISkeletonPlayer", "fields": {"data": data, "raycastTarget": False}}]}


def ui_effect_templates():
    """The UI effect facade's templates: the unlock fly-in, the skeletal bursts, the short-of-diamonds text
    and the reward icon."""
    out = {}
    out["Prefabs/Effect/fx_UI_BallUnlock"] = template({
        "name": "fx_UI_BallUnlock", "layer": "UI", "rect": {"sizeDelta": [400, 400]},
        "components": [{"type": "BallUnLockModel"}],
        "children": [ui_skeleton_graphic("skeletonGraphic", "Spine/fx_UI_BallUnlock")]})
    for name in ("Fx_UI_UnlockSkill", "Fx_UI_GainTaskReward"):
        graphic = ui_skeleton_graphic(name, f"Spine/{name}")
        graphic["components"].append({"type": "UIFxSpineModel", "fields": {
            "_defaultAnimName": "start", "_eventName": "hit",
            "_skeletonGraphic": {"ref": "", "component": "UISkeletonPlayer"}}})
        out[f"Prefabs/Effect/{name}"] = template(graphic)
    text = {"name": "txt", "layer": "UI", "rect": {"sizeDelta": [420, 80]},
            "components": [{"type": "Text", "fields": {"fontSize": 44, "alignment": "MiddleCenter",
                                                       "font": "Fonts/Alibaba", "color": "#FF5A5AFF",
                                                       "raycastTarget": False}}],
            "children": [{"name": "icon", "layer": "UI", "rect": {"anchoredPosition": [-240, 0],
                                                                  "sizeDelta": [64, 64]},
                          "components": [{"type": "Image", "fields": {"raycastTarget": False,
                                                                      "preserveAspect": True}}]}]}
    out["Prefabs/Effect/FX_NotEnoughDiamond"] = template({
        "name": "FX_NotEnoughDiamond", "layer": "UI", "rect": {"sizeDelta": [520, 100]},
        "components": [{"type": "UIMoneyFxModel"}],
        "children": [{"name": "bg", "layer": "UI", "rect": {"sizeDelta": [520, 100]},
                      "components": [{"type": "Image", "fields": {"color": "#00000099", "raycastTarget": False}}],
                      "children": [text]}]})
    out["Prefabs/Effect/fx_feiTitleUnlockPrize"] = template({
        "name": "fx_feiTitleUnlockPrize", "layer": "UI", "rect": {"sizeDelta": [160, 160]},
        "children": [{"name": "Image", "layer": "UI", "rect": {"sizeDelta": [128, 128]},
                      "components": [{"type": "Image", "fields": {"raycastTarget": False}}]}]})
    return out


def with_looks(name, data):
    looks = SKELETON_LOOKS.get(name, [])
    if looks:
        data["slots"] = [{"name": slot, "attachment": slot} for slot, *_ in looks]
        data["regions"] = [{"slot": slot, "name": slot, "sprite": f"Textures/Effect/{texture}", "x": x, "y": y,
                            "width": width, "height": height}
                           for slot, texture, width, height, x, y in looks]
    return data


def skeleton(clips):
    return {"animations": {animation: {"duration": seconds} for animation, seconds in clips}}


def template(root):
    return {"format": 1, "root": root}


def sprite(name, texture, color="#FFFFFFFF", order=0, scale=None, children=None, extra=None):
    node = {"name": name}
    if scale is not None:
        node["transform"] = {"scale": [scale, scale, 1]}
    fields = {"sprite": texture, "color": color}
    if order:
        fields["sortingOrder"] = order
    node["components"] = [{"type": "SpriteRenderer", "fields": fields}] + (extra or [])
    if children:
        node["children"] = children
    return node


def skeleton_player(data, initial="", loop=False, order=0):
    fields = {"data": data}
    if order:
        fields["sortingOrder"] = order
    if initial:
        fields["initialAnimation"] = initial
        fields["initialLoop"] = loop
    return {"type": "SkeletonPlayer", "fields": fields}


def map_template():
    halos = [sprite(f"halo{i}", f"Textures/Battle/halo{i}", "#FFFFFF80", order=1 + i) for i in range(3)]
    return template({
        "name": "MapBase", "tag": "Map",
        "components": [{"type": "MapModel"}],
        "children": [
            {"name": "bg", "children": halos},
            {"name": "function", "children": [
                {"name": "cells", "components": [{"type": "SpriteRenderer", "fields": {"sortingOrder": 5}}]}]},
            {"name": "skills"},
        ],
    })


def deck_template():
    """The cannon ring's objects: one cannon per kind on a circle of 4.6 units, its up axis pointing at the
    target in the middle, with its parts."""
    cannons = []
    for i, kind in enumerate(BALL_KINDS):
        angle = 360.0 * i / len(BALL_KINDS)
        rad = math.radians(angle)
        parts = [sprite("ball", "Textures/Battle/deck", order=20), {"name": "fire"},
                 sprite("energy", "Textures/Battle/deck", "#FFFFFF00", order=21)]
        if kind == "turn":
            # The eraser's line is drawn sliced so that its length can change; the head is out only when fired.
            line = sprite("line", "Textures/Battle/line", order=19)
            line["components"][0]["fields"].update({"drawMode": "Sliced", "size": [0.12, 0]})
            head = sprite("head", "Textures/Battle/ball", order=22)
            head["active"] = False
            parts += [line, head]
        cannons.append({"name": kind,
                        "transform": {"position": [round(-4.6 * math.sin(rad), 4), round(4.6 * math.cos(rad), 4), 0],
                                      "rotation": [0, 0, (angle + 180.0) % 360.0]},
                        "components": [{"type": CANNON_MODELS[kind]}],
                        "children": parts})
    # The unlock-progress ring starts around the first cannon, the one a new player unlocks first; the
    # ring's controller moves it to the next cannon to buy. The controller holds the ring at -90 degrees
    # (its fill starts at the top), so the label turns back by +90 to read upright.
    progress = sprite("progress", "Textures/Battle/halo", "#FFFFFFFF", order=18, scale=0.5, children=[
        {"name": "text", "transform": {"rotation": [0, 0, 90.0]},
         "components": [{"type": "SceneText", "fields": {"text": "", "fontSize": 32}}]}])
    progress["transform"]["position"] = cannons[0]["transform"]["position"]
    return template({"name": "balldeck", "tag": "Deck", "components": [{"type": "DeckModel"}],
                     "children": cannons + [progress]})


SHOT_COLORS = {"general": "#ED3B3BFF", "shot": "#D4FF14FF", "laser": "#40C0FFFF", "ice": "#A0E8FFFF",
               "energy": "#C060FFFF", "flame": "#FF8020FF", "rocket": "#FFD040FF", "light": "#FFFF80FF",
               "turn": "#80FF80FF", "auto": "#FF4040FF", "magnetic": "#60FFC0FF", "magneticBall": "#60FFC0FF",
               "mulmate": "#FF6060FF"}


def shot_template(name, kind=None):
    kind = kind or name
    children = []
    if kind == "energy":
        children.append({"name": "skeleton", "components": [skeleton_player("Spine/energy", "idle", True, order=31)]})
    elif kind == "ice":
        children += [sprite("attack", "Textures/Battle/ball", order=31), sprite("hit", "Textures/Battle/ball", order=32)]
    elif kind in ("laser", "flame", "light"):
        children += [sprite(part, "Textures/Battle/line", order=31) for part in ("guang", "shouji", "zhu")]
    # Shots a pick-up collects: the "Ball" tag (the boss turrets aim at it too) and a trigger the size of
    # the ball sprite (32 px at 100 px a unit). The bodies are on the pick-ups, the few against the many.
    collected = kind in BALL_KINDS or kind in ("auto", "magneticBall")
    trigger = [{"type": "CircleCollider2D", "fields": {"radius": 0.16, "isTrigger": True}}] if collected else None
    root = sprite(name, "Textures/Battle/ball", SHOT_COLORS[kind], order=30, scale=0.5,
                  children=children or None, extra=trigger)
    if collected:
        root = {"name": root.pop("name"), "tag": "Ball", **root}
    return template(root)


SKILL_COLORS = {"split": "#FF9040FF", "bigSplit": "#FF6020FF", "cluster": "#FFD040FF", "through": "#40E0FFFF",
                "timing": "#FF4080FF", "volley": "#A0FF60FF", "random": "#C080FFFF", "laserStar": "#FFFF80FF",
                "ufo": "#80FFC0FF", "volcano": "#C04020FF", "littleStar": "#FFFFC0FF", "hole": "#202020FF",
                "lava": "#FF5000FF", "oneHit": "#E0E0FFFF"}
SKILL_MODELS = {"split": "SplitSkillModel", "bigSplit": "SplitSkillModel", "cluster": "ClusterSkillModel",
                "through": "ThroughSkillModel", "timing": "TimingSkillModel", "volley": "VolleySkillModel",
                "random": "RandomSkillModel", "laserStar": "LaserStarSkillModel", "ufo": "UfoSkillModel",
                "volcano": "VolcanoSkillModel", "littleStar": "LittleStarSkillModel", "hole": "HoleSkillModel",
                "lava": "LavaSkillModel", "oneHit": "OneHitSkillModel"}


def skill_template(kind):
    """A special shot: its model on a sprite, with the child nodes the model looks up."""
    model = {"type": SKILL_MODELS[kind]}
    children = []
    if kind == "bigSplit":
        model["fields"] = {"_isBigSplit": True}
    elif kind == "cluster":
        children = [sprite(f"child{i}", "Textures/Battle/ball", SKILL_COLORS[kind], order=41, scale=0.5,
                           extra=None) for i in range(3)]
        for i, child in enumerate(children):
            child["transform"]["position"] = [round(0.25 * (i - 1), 2), 0, 0]
    elif kind == "timing":
        children = [sprite("trail", "Textures/Battle/line", order=39),
                    {"name": "front", "components": [skeleton_player("Spine/skill_front", "idle", True, order=41)]}]
    elif kind == "random":
        children = [{"name": "txt", "components": [{"type": "SceneText", "fields": {"text": "", "fontSize": 40}}]},
                    {"name": "front", "components": [skeleton_player("Spine/skill_front", "idle", True, order=41)]}]
        model["fields"] = {"_txtTmp": {"ref": "txt", "component": "SceneText"}}
    elif kind == "lava":
        children = [sprite("fire", "Textures/Battle/deck", "#FF4000C0", order=39)]
    elif kind == "laserStar":
        children = [sprite("line", "Textures/Battle/line", order=39)]
        model["fields"] = {"_lineTrans": {"ref": "line"}}
    elif kind == "volcano":
        children = [{"name": "fire", "transform": {"position": [0, 0.3, 0]}},
                    {"name": "skeleton", "components": [skeleton_player("Spine/skill_volcano", order=41)]}]
    elif kind == "hole":
        children = [{"name": "skeleton", "components": [skeleton_player("Spine/skill_hole", order=41)]}]
    elif kind == "oneHit":
        children = [{"name": "skeleton", "components": [skeleton_player("Spine/skill_oneHit", order=41)]},
                    {"name": "shanbai", "components": [skeleton_player("Spine/skill_flash", order=60)]}]
    root = sprite(kind, "Textures/Battle/ball", SKILL_COLORS[kind], order=40, children=children or None,
                  extra=[model])
    return template(root)


def effect_template(name, data, model, order):
    return template({"name": name,
                     "components": [skeleton_player(data, order=order)] + ([{"type": model}] if model else [])})


def battle_scene_template():
    """What the battle places in the scene at start-up: the background behind the map, fitted to the view."""
    background = {"name": "GameBg", "transform": {"position": [0, 0, 5]},
                  "components": [{"type": "SpriteRenderer", "fields": {"sortingOrder": -100}},
                                 {"type": "GameBgCtrl", "fields": {"_bg": {"ref": "GameBg", "component": "SpriteRenderer"}}},
                                 {"type": "BgAdapter"}]}
    return template({"name": "BattleScene", "children": [background]})


def ring(count, radius, first=0.0):
    """(x, y, degrees) of count points on a circle, the first at `first` degrees from up."""
    out = []
    for i in range(count):
        deg = first + 360.0 * i / count
        rad = math.radians(deg)
        out.append((round(-radius * math.sin(rad), 4), round(radius * math.cos(rad), 4), deg))
    return out


def placed(node, x, y, deg=0.0):
    node["transform"] = dict(node.get("transform", {}), position=[x, y, 0], rotation=[0, 0, deg])
    return node


def sprite_part(name, texture, part, fields=None, order=40, children=None):
    own = {"_sp": {"ref": name, "component": "SpriteRenderer"}}
    own.update(fields or {})
    return sprite(name, texture, order=order, children=children, extra=[{"type": part, "fields": own}])


def boss_templates():
    """The boss skills of the level table: their parts stand off the core so that shots still reach it."""
    def skill(name, component, children):
        return template({"name": f"boss_{name}", "components": [{"type": component}], "children": children})

    out = {}
    shield = []
    for i, (x, y, deg) in enumerate(ring(4, 1.5, 45)):
        piece = sprite_part(f"piece{i}", "Textures/BossSkills/shield", "BossShieldChild")
        piece["children"] = [sprite("guang", "Textures/BossSkills/guang", "#FFFFFF00", order=41)]
        shield.append(placed(piece, x, y, deg))
    out["shield"] = skill("shield", "BossShieldSkill", shield)

    out["recover"] = skill("recover", "BossRecoverSkill", [])

    blockers = [placed(sprite_part(f"nohurt_{i}", "Textures/BossSkills/nohurt", "BossNohurtChild"), x, y)
                for i, (x, y, _) in enumerate(ring(8, 1.1, 22.5))]
    out["nohurt"] = skill("nohurt", "BossNohurtSkill", blockers)

    line = []
    for i, (x, y, deg) in enumerate(ring(3, 2.0)):
        lx, ly, _ = ring(1, 1.35, deg)[0]
        model = {"name": f"line{i}", "components": [
            skeleton_player("Spine/boss_line", order=46),
            {"type": "BoxCollider2D", "fields": {"size": [0.08, 0.9]}},
            {"type": "BossLineModel", "fields": {"_skeletonAnimation": {"ref": f"line{i}", "component": "SkeletonPlayer"}}}]}
        line.append(placed(model, lx, ly, deg))
        stone = sprite_part(f"stone{i}", "Textures/BossSkills/stone", "BossLineStone", {
            "_sprite2": "Textures/BossSkills/stone_2", "_sprite3": "Textures/BossSkills/stone_3",
            "_lineModels": [{"ref": f"line{i}", "component": "BossLineModel"}]})
        line.append(placed(stone, x, y, deg))
    out["line"] = skill("line", "BossLineSkill", line)

    turrets = []
    for i, (x, y, deg) in enumerate(ring(2, 2.6, 90)):
        fire = sprite("fire", "Textures/Battle/line", "#FF4040FF", order=44)
        fire["active"] = False
        turret = sprite(f"turret{i}", "Textures/BossSkills/turret", order=45, children=[fire],
                        extra=[{"type": "BossAttackBlock"}])
        turrets.append(placed(turret, x, y, deg))
    out["attack"] = skill("attack", "BossAttackSkill", turrets)

    bombs = [placed(sprite_part(f"bomb{i}", "Textures/BossSkills/bomb", "BossBombTabSkill"), x, y)
             for i, (x, y, _) in enumerate(ring(4, 1.7, 45))]
    out["bossBomb"] = skill("bossBomb", "BossBombSkill", bombs)

    blocks = [placed(sprite_part(f"block{i}", "Textures/BossSkills/block", "BossDefensesBlock"), x, y, deg)
              for i, (x, y, deg) in enumerate(ring(5, 0.9))]
    out["defenses"] = skill("defenses", "BossDefensesKill", blocks)

    zones = [placed(sprite_part(f"zone{i}", "Textures/BossSkills/slow", "BossSlowBlock", order=35), x, y)
             for i, (x, y, _) in enumerate(ring(3, 2.4, 60))]
    out["slow"] = skill("slow", "BossSlowSKill", zones)
    return {f"Prefabs/BossSkills/boss_{name}": tpl for name, tpl in out.items()}


def with_model(tpl, model):
    tpl["root"].setdefault("components", []).append({"type": model})
    return tpl


def auto_templates():
    """The launcher's bomb (and its skinned form), the satellite with its "fire" child, the satellite
    shot and the bomb prop's shot, each with its model."""
    out = {}
    for name in ("auto", "auto_300"):
        out[f"Prefabs/Basics/{name}"] = with_model(shot_template(name, "auto"), "AutoModel")
    satellite = sprite("magnetic", "Textures/Battle/ball", SHOT_COLORS["magnetic"], order=3, scale=0.5,
                       children=[{"name": "fire", "transform": {"position": [0, 0.3, 0]}}])
    out["Prefabs/Basics/magnetic"] = with_model(template(satellite), "MagneticModel")
    out["Prefabs/Basics/magneticBall"] = with_model(shot_template("magneticBall"), "MagneticBallModel")
    out["Prefabs/Props/mulmate"] = with_model(shot_template("mulmate"), "MulmatePropModel")
    return out


def templates():
    out = {"Prefabs/Maps/MapBase": map_template(), "Prefabs/balldeck": deck_template(),
           "Prefabs/Battle/BattleScene": battle_scene_template()}
    for kind in BALL_KINDS:
        out[f"Prefabs/Basics/{kind}"] = shot_template(kind)
    out["Prefabs/Basics/general_1"] = shot_template("general_1", "general")  # the general cannon's skin 1
    out.update(auto_templates())
    # Over the target (5), the shots (30) and the skills and boss parts (40-46); the level's last blast on top.
    effects = {
        "fx_boom": ("Spine/fx_boom", "BoomFxModel", 50),
        "fx_generalboom": ("Spine/fx_generalboom", "BoomFxModel", 50),
        "fx_generalboom_1": ("Spine/fx_generalboom", "BoomFxModel", 50),
        "fx_Boss_Recover": ("Spine/fx_Boss_Recover", "BossRecoverFxModel", 50),
        "fx_starBoom_spine_1": ("Spine/fx_starBoom_1", "FxStartBoomModel", 55),
        "fx_starBoom_spine_2": ("Spine/fx_starBoom_2", "FxStartBoomModel", 55),
        "fx_spine_bossCome": ("Spine/fx_spine_bossCome", None, 60),
        "fx_boom_stone": ("Spine/fx_boom_stone", "BoomFxModel", 50),
    }
    for name, (data, model, order) in effects.items():
        out[f"Prefabs/Effect/{name}"] = effect_template(name, data, model, order)
    for kind in SKILL_MODELS:
        out[f"Prefabs/Skills/{kind}"] = skill_template(kind)
    for bomb in ("split_child", "volcano_child"):  # the bomb component is added when a bomb is taken
        out[f"Prefabs/Skills/{bomb}"] = template(sprite(bomb, "Textures/Battle/ball", "#FFB040FF", order=42, scale=0.5))
    out["Prefabs/Skills/chip"] = template({"name": "chip", "components": [
        {"type": "SpriteRenderer", "fields": {"sortingOrder": 43}}, {"type": "ChipModel"}]})
    # Effects on the UI layer: the cannon fly-in and the tap marker.
    for name, model, size, look in (("Fx_UI_Deck", "UIFxDeckModel", 160, "ball"),
                                    ("FxUI_TouchAim", "UIFxTouchAimModel", 120, "touchAim")):
        out[f"Prefabs/Effect/{name}"] = template({
            "name": name, "layer": "UI", "rect": {"sizeDelta": [size, size]},
            "components": [{"type": "Image", "fields": {"sprite": f"Textures/Battle/{look}", "raycastTarget": False}},
                           {"type": model}]})
    # The upgrade bursts over the screens: the main page rows' one at the button, and the cannon slot's, which
    # follows its slot on the effect layer; then the particle burst of an upgrade the skill rows play.
    for name, size in (("fx_spine_upBattery_xia", 240), ("fx_spine_upBattery", 90)):
        out[f"Prefabs/Effect/{name}"] = template({
            "name": name, "layer": "UI", "rect": {"sizeDelta": [size, size]},
            "components": [{"type": "UISkeletonPlayer", "fields": {"data": f"Spine/{name}",
                                                                   "raycastTarget": False}}]})
    out["Prefabs/Effect/fx_upgrade"] = template({"name": "fx_upgrade", "layer": "UI",
                                                 "components": [{"type": "ParticleSystem"}]})
    out.update(boss_templates())
    out.update(ui_effect_templates())
    out.update(build_map_templates())
    return out


def build_map_templates():
    """Each air vehicle's piece slots ("BuildMaps/map_<id>"): one child per piece, in filling order, laid in
    rows over the vehicle's picture; the build window shows the filled ones."""
    out = {}
    columns, step, size = 6, 80, 64
    for vehicle in make_dataset.air_vehicles():
        count = vehicle["pieceCount"]
        rows = (count + columns - 1) // columns
        pieces = []
        for i in range(count):
            col, row = i % columns, i // columns
            at = [(col - (columns - 1) / 2) * step, ((rows - 1) / 2 - row) * step]
            pieces.append({"name": f"piece{i}", "layer": "UI", "active": False,
                           "rect": {"anchoredPosition": at, "sizeDelta": [size, size]},
                           "components": [{"type": "Image", "fields": {"sprite": "Textures/coins/pieceIcon",
                                                                       "raycastTarget": False}}]})
        name = f"map_{vehicle['id']}"
        out[f"BuildMaps/{name}"] = template({"name": name, "layer": "UI",
                                             "rect": {"sizeDelta": [columns * step, rows * step]},
                                             "children": pieces})
    return out


# ---------------------------------------------------------------- output


def skeleton_file(name, data):
    return (json.dumps(with_looks(name, data), indent=2) + "\n").encode()


def files():
    """Every file as (path under the assets folder, bytes), in a fixed order."""
    out = []
    for path, img in textures().items():
        out.append((path + ".png", img.png()))
    for name, clips in SKELETONS.items():
        out.append((f"Spine/{name}.skel.json", skeleton_file(name, skeleton(clips))))
    for name, (seed, clip) in SOUNDS.items():
        out.append((f"Audio/{name}.wav", wav(seed, clip)))
    for name, data in UI_SKELETONS.items():
        out.append((f"Spine/{name}.skel.json", skeleton_file(name, dict(data))))
    for name, data in SKILL_SKELETONS.items():
        out.append((f"Spine/{name}.skel.json", skeleton_file(name, dict(data))))
    for name, data in UI_SKELETONS.items():
        out.append((f"Spine/{name}.skel.json", (json.dumps(data, indent=2) + "\n").encode()))
    for path, tpl in templates().items():
        out.append((path + ".template.json", (json.dumps(tpl, indent=2) + "\n").encode()))
    return out


def main():
    return generated_files.main(__doc__.split("\n")[0], ASSETS, files, label="battle assets")


if __name__ == "__main__":
    sys.exit(main())
