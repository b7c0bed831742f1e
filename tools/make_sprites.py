#!/usr/bin/env python3
"""Draws every sprite of the screens and effects into assets/Sprites/ as PNG.

All art is drawn here from signed distance functions: a shape is a function giving, for a
point, its distance to the outline (negative inside). A pixel's coverage is that distance
clamped to half a pixel either side, which anti-aliases every edge without supersampling.
Only the standard library is used (zlib for the PNG stream). Run it from anywhere; it
rewrites every sprite and the index assets/Sprites/sprites.json:

    python3 tools/make_sprites.py [--only NAME ...]

The index lists each sprite with its size and, for the stretchable frames (buttons, panel,
rows, bars), the border in pixels that must keep its size when the sprite is drawn larger
or smaller (nine-slice drawing).
"""

import json
import math
import pathlib
import struct
import sys
import zlib

OUT = pathlib.Path(__file__).resolve().parent.parent / "assets" / "Sprites"

# The game's palette: (face colour, darker lip colour).
PALETTE = {
    "green": ((0x5c, 0xd6, 0x5c), (0x2f, 0x9a, 0x3c)),
    "blue": ((0x3d, 0xa9, 0xff), (0x1f, 0x6f, 0xc9)),
    "orange": ((0xff, 0x9f, 0x2e), (0xd0, 0x64, 0x12)),
    "pink": ((0xff, 0x5f, 0x93), (0xc5, 0x2e, 0x63)),
    "purple": ((0xa0, 0x72, 0xff), (0x6a, 0x43, 0xcc)),
    "grey": ((0xa9, 0xb2, 0xbd), (0x73, 0x7c, 0x88)),
}
GOLD = (0xff, 0xd2, 0x3f)
GOLD_DEEP = (0xff, 0x9e, 0x1b)
OUTLINE = (0x5a, 0x2e, 0x0c)
INK = (0x2b, 0x2d, 0x42)
WHITE = (255, 255, 255)


# --- canvas -------------------------------------------------------------------------------


class Canvas:
    """Straight-alpha RGBA pixels as floats in 0..1, composited with "over"."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(w * h)]

    def fill(self, sdf, colour, alpha=1.0, box=None, soft=0.5):
        """Draws the shape sdf. colour is an (r, g, b) triple or a function (x, y) -> triple;
        soft widens the anti-aliasing ramp (in pixels) for glows and soft dots."""
        x0, y0, x1, y1 = box if box else (0, 0, self.w, self.h)
        x0, y0 = max(0, int(x0)), max(0, int(y0))
        x1, y1 = min(self.w, int(math.ceil(x1))), min(self.h, int(math.ceil(y1)))
        flat = None if callable(colour) else tuple(c / 255 for c in colour)
        for y in range(y0, y1):
            py = y + 0.5
            row = y * self.w
            for x in range(x0, x1):
                px = x + 0.5
                d = sdf(px, py)
                if d >= soft:
                    continue
                cov = 1.0 if d <= -soft else (soft - d) / (2 * soft)
                a = cov * alpha
                if a <= 0:
                    continue
                c = flat if flat else tuple(v / 255 for v in colour(px, py))
                if len(c) == 4:
                    a *= c[3]
                p = self.px[row + x]
                da = p[3] * (1 - a)
                oa = a + da
                if oa <= 0:
                    continue
                p[0] = (c[0] * a + p[0] * da) / oa
                p[1] = (c[1] * a + p[1] * da) / oa
                p[2] = (c[2] * a + p[2] * da) / oa
                p[3] = oa

    def save(self, name):
        raw = bytearray()
        for y in range(self.h):
            raw.append(0)  # filter type: none
            for p in self.px[y * self.w : (y + 1) * self.w]:
                raw.extend(min(255, max(0, round(v * 255))) for v in p)

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

        png = b"\x89PNG\r\n\x1a\n"
        png += chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
        png += chunk(b"IEND", b"")
        (OUT / (name + ".png")).write_bytes(png)


# --- shapes (signed distance functions) ---------------------------------------------------


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def rbox(cx, cy, hw, hh, r):
    """Rounded box centred at (cx, cy) with half sizes hw, hh and corner radius r."""

    def d(x, y):
        qx = abs(x - cx) - hw + r
        qy = abs(y - cy) - hh + r
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r

    return d


def capsule(ax, ay, bx, by, r):
    dx, dy = bx - ax, by - ay
    ll = dx * dx + dy * dy

    def d(x, y):
        t = 0.0 if ll == 0 else max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / ll))
        return math.hypot(x - ax - t * dx, y - ay - t * dy) - r

    return d


def polygon(points):
    n = len(points)

    def d(x, y):
        best = float("inf")
        inside = False
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            ex, ey = bx - ax, by - ay
            wx, wy = x - ax, y - ay
            t = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey)))
            best = min(best, math.hypot(wx - t * ex, wy - t * ey))
            if (ay > y) != (by > y) and x < ax + (y - ay) * ex / ey:
                inside = not inside
        return -best if inside else best

    return d


def arc(cx, cy, radius, width, a0, a1):
    """A stroke of half width `width` along the circle from angle a0 to a1 (radians,
    counter-clockwise on screen, y down), with round ends."""
    e0 = (cx + radius * math.cos(a0), cy - radius * math.sin(a0))
    e1 = (cx + radius * math.cos(a1), cy - radius * math.sin(a1))
    span = (a1 - a0) % (2 * math.pi)

    def d(x, y):
        ang = (math.atan2(-(y - cy), x - cx) - a0) % (2 * math.pi)
        if ang <= span:
            return abs(math.hypot(x - cx, y - cy) - radius) - width
        return min(math.hypot(x - e0[0], y - e0[1]), math.hypot(x - e1[0], y - e1[1])) - width

    return d


def star_points(cx, cy, outer, inner, n=5, rot=-math.pi / 2):
    pts = []
    for i in range(2 * n):
        r = outer if i % 2 == 0 else inner
        a = rot + i * math.pi / n
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def subtract(a, b):
    return lambda x, y: max(a(x, y), -b(x, y))


def grow(s, by):
    return lambda x, y: s(x, y) - by


def vgrad(top, bottom, y0, y1):
    def c(x, y):
        t = max(0.0, min(1.0, (y - y0) / (y1 - y0)))
        return tuple(top[i] + (bottom[i] - top[i]) * t for i in range(3))

    return c


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


# --- sprites ------------------------------------------------------------------------------

SPRITES = {}
INDEX = {}


def sprite(name, w, h, border=None):
    def register(fn):
        SPRITES[name] = (w, h, fn)
        INDEX[name] = {"size": [w, h]}
        if border:
            INDEX[name]["border"] = border
        return fn

    return register


def star_shape(c, s):
    # Rounded five-point star: a sharp star shrunk, then grown back by the rounding.
    return grow(polygon(star_points(c, c * 1.04, s * 0.95, s * 0.42)), s * 0.06)


@sprite("star_lit", 160, 160)
def _(cv):
    c, s = 80, 66
    cv.fill(grow(star_shape(c, s), 7), OUTLINE)
    cv.fill(star_shape(c, s), vgrad((0xff, 0xf0, 0x7a), GOLD_DEEP, 20, 140))
    cv.fill(grow(star_shape(c, s * 0.62), 0), vgrad((0xff, 0xe8, 0x5c), GOLD, 40, 120), 0.6)
    # Shine on the upper left arm.
    cv.fill(capsule(54, 62, 68, 46, 6), WHITE, 0.85)
    cv.fill(circle(46, 72, 4), WHITE, 0.7)


@sprite("star_unlit", 160, 160)
def _(cv):
    c, s = 80, 66
    cv.fill(grow(star_shape(c, s), 7), (0x8a, 0x6a, 0x3a))
    cv.fill(star_shape(c, s), vgrad((0xff, 0xec, 0xb0), (0xe8, 0xc0, 0x70), 20, 140))


@sprite("star_slot", 160, 160)
def _(cv):
    c, s = 80, 66
    cv.fill(grow(star_shape(c, s), 7), (0x1c, 0x1f, 0x3a), 0.85)
    cv.fill(star_shape(c, s), (0x3b, 0x40, 0x6b), 0.9)
    cv.fill(subtract(star_shape(c, s), grow(star_shape(c, s), -6)), (0x55, 0x5c, 0x90), 0.6)


# The rank screen's stars sit on a white panel: an empty star is a pale socket, and the part
# of a star the score has filled is a cool silver-blue, never gold, so only an earned star
# (star_lit) reads as gold at a glance.
@sprite("star_socket", 160, 160)
def _(cv):
    c, s = 80, 66
    cv.fill(grow(star_shape(c, s), 7), (0xb4, 0xbd, 0xd9))
    cv.fill(star_shape(c, s), (0xe4, 0xe9, 0xf5))
    # A darker inner rim: the socket is pressed into the panel.
    cv.fill(subtract(star_shape(c, s), grow(star_shape(c, s), -5)), (0xc8, 0xcf, 0xe6), 0.8)


@sprite("star_progress", 160, 160)
def _(cv):
    c, s = 80, 66
    cv.fill(grow(star_shape(c, s), 7), (0x5d, 0x6c, 0xa8))
    cv.fill(star_shape(c, s), vgrad((0xb9, 0xc8, 0xf0), (0x7f, 0x93, 0xd0), 20, 140))


@sprite("starbar_frame", 640, 120, border=[60, 60, 60, 60])
def _(cv):
    cv.fill(rbox(320, 64, 316, 54, 54), (0, 0, 0), 0.25)  # drop shadow
    cv.fill(rbox(320, 58, 314, 54, 54), (0xff, 0xff, 0xff), 0.9)
    cv.fill(rbox(320, 58, 304, 44, 44), vgrad((0x2a, 0x2f, 0x5c), (0x3e, 0x45, 0x80), 14, 102))


@sprite("starbar_fill", 600, 80, border=[40, 40, 40, 40])
def _(cv):
    cv.fill(rbox(300, 40, 296, 36, 36), vgrad(GOLD, GOLD_DEEP, 4, 76))
    cv.fill(rbox(300, 26, 276, 10, 10), WHITE, 0.45)


def button(cv, w, h, colour, lip=14):
    face, deep = PALETTE[colour]
    r = (h - lip) / 2 - 2
    hw, hh = w / 2 - 4, (h - lip) / 2 - 2
    cy = hh + 2
    cv.fill(rbox(w / 2, cy + lip, hw, hh, r), (0, 0, 0), 0.18, soft=2)
    cv.fill(rbox(w / 2, cy + lip - 4, hw, hh, r), deep)
    light = mix(face, WHITE, 0.35)
    cv.fill(rbox(w / 2, cy, hw, hh, r), vgrad(light, face, 4, h - lip))
    cv.fill(rbox(w / 2, cy - hh * 0.45, hw - r * 0.55, hh * 0.32, hh * 0.32), WHITE, 0.28)


for _colour in PALETTE:

    @sprite("button_" + _colour, 420, 160, border=[70, 70, 70, 80])
    def _(cv, colour=_colour):
        button(cv, 420, 160, colour)

    @sprite("button_round_" + _colour, 160, 172)
    def _(cv, colour=_colour):
        face, deep = PALETTE[colour]
        cv.fill(circle(80, 94, 76), (0, 0, 0), 0.18, soft=2)
        cv.fill(circle(80, 88, 76), deep)
        cv.fill(circle(80, 78, 76), vgrad(mix(face, WHITE, 0.35), face, 4, 154))
        cv.fill(rbox(80, 38, 44, 18, 18), WHITE, 0.28)


@sprite("panel", 960, 1280, border=[80, 80, 80, 80])
def _(cv):
    cv.fill(rbox(480, 652, 472, 622, 72), (0, 0, 0), 0.22, soft=6)
    cv.fill(rbox(480, 640, 472, 632, 72), (0xc9, 0xd6, 0xee))
    cv.fill(rbox(480, 634, 462, 622, 64), vgrad((0xff, 0xff, 0xff), (0xee, 0xf3, 0xfb), 20, 1240))


@sprite("panel_header", 760, 170)
def _(cv):
    # A ribbon: two folded tails behind a wide band.
    red, deep = (0xff, 0x5a, 0x6e), (0xc2, 0x2c, 0x45)
    for side in (-1, 1):
        tail = polygon(
            [
                (380 + side * 300, 60),
                (380 + side * 376, 60),
                (380 + side * 340, 104),
                (380 + side * 376, 150),
                (380 + side * 300, 150),
            ]
        )
        cv.fill(tail, deep)
    cv.fill(rbox(380, 96, 318, 58, 20), (0, 0, 0), 0.2, soft=3)
    cv.fill(rbox(380, 88, 318, 58, 20), vgrad((0xff, 0x84, 0x8f), red, 30, 146))
    cv.fill(rbox(380, 52, 290, 12, 12), WHITE, 0.3)


@sprite("mask", 8, 8)
def _(cv):
    cv.fill(lambda x, y: -1, (0x0b, 0x0d, 0x1c), 0.7)


@sprite("white", 8, 8)
def _(cv):
    cv.fill(lambda x, y: -1, WHITE)


def row(cv, face, edge):
    cv.fill(rbox(450, 54, 444, 46, 28), (0, 0, 0), 0.15, soft=2)
    cv.fill(rbox(450, 50, 444, 46, 28), edge)
    cv.fill(rbox(450, 47, 438, 40, 24), face)


@sprite("rank_row", 900, 104, border=[40, 40, 40, 40])
def _(cv):
    row(cv, (0xff, 0xff, 0xff), (0xc8, 0xd4, 0xea))


@sprite("rank_row_self", 900, 104, border=[40, 40, 40, 40])
def _(cv):
    row(cv, (0xff, 0xf1, 0xb8), GOLD_DEEP)


# Rival icons: round portraits of little animals, each on its own colour.
def face_base(cv, bg, head, ears):
    cv.fill(circle(64, 64, 62), WHITE)
    cv.fill(circle(64, 64, 56), bg)
    for e in ears:
        cv.fill(e, mix(head, INK, 0.15))
    cv.fill(circle(64, 72, 36), head)


def eyes(cv, dx=14, y=68, r=5.5):
    for sx in (-1, 1):
        cv.fill(circle(64 + sx * dx, y, r), INK)
        cv.fill(circle(64 + sx * dx + 1.8, y - 2, 1.8), WHITE)


def cheeks(cv, y=82):
    for sx in (-1, 1):
        cv.fill(circle(64 + sx * 24, y, 6), (0xff, 0x8f, 0xa6), 0.55)


def smile(cv, y=80, r=8):
    cv.fill(arc(64, y, r, 1.8, math.pi * 1.15, math.pi * 1.85), INK)


AVATARS = [
    # (background, head, ear shapes)
    ("cat", (0x7e, 0xc8, 0xff), (0xff, 0xb2, 0x5c),
     [polygon([(30, 52), (38, 22), (58, 42)]), polygon([(98, 52), (90, 22), (70, 42)])]),
    ("bear", (0xb6, 0xe3, 0x88), (0xc0, 0x8a, 0x5a),
     [circle(36, 44, 13), circle(92, 44, 13)]),
    ("bunny", (0xff, 0xb8, 0xd2), (0xf6, 0xf1, 0xf4),
     [capsule(50, 22, 52, 46, 9), capsule(78, 22, 76, 46, 9)]),
    ("frog", (0xff, 0xe0, 0x7a), (0x6c, 0xcf, 0x6e),
     [circle(44, 48, 15), circle(84, 48, 15)]),
    ("panda", (0xa8, 0xd8, 0xf0), (0xfa, 0xfa, 0xfa),
     [circle(36, 44, 13), circle(92, 44, 13)]),
    ("fox", (0xc7, 0xb5, 0xff), (0xff, 0x85, 0x3c),
     [polygon([(28, 60), (34, 22), (60, 44)]), polygon([(100, 60), (94, 22), (68, 44)])]),
    ("chick", (0xff, 0xc4, 0x9b), (0xff, 0xe1, 0x4d),
     [capsule(64, 30, 60, 40, 4), capsule(64, 30, 70, 38, 4)]),
    ("robot", (0x9d, 0xe8, 0xd8), (0xc9, 0xd2, 0xde),
     [capsule(64, 26, 64, 40, 3), circle(64, 24, 6)]),
]

for _i, (_animal, _bg, _head, _ears) in enumerate(AVATARS):

    @sprite("avatar_%d" % _i, 128, 128)
    def _(cv, animal=_animal, bg=_bg, head=_head, ears=_ears):
        face_base(cv, bg, head, ears)
        if animal == "panda":
            for sx in (-1, 1):
                cv.fill(circle(64 + sx * 14, 68, 10), INK, 0.85)
            cv.fill(circle(36, 44, 13), INK)
            cv.fill(circle(92, 44, 13), INK)
            for sx in (-1, 1):
                cv.fill(circle(64 + sx * 14, 67, 3.5), WHITE)
            cv.fill(circle(64, 80, 3.5), INK)
            smile(cv, 82, 6)
            return
        if animal == "robot":
            cv.fill(rbox(64, 72, 34, 30, 10), (0xb0, 0xba, 0xc8))
            cv.fill(rbox(64, 70, 28, 22, 8), (0x3b, 0x48, 0x66))
            for sx in (-1, 1):
                cv.fill(circle(64 + sx * 12, 66, 5), (0x6f, 0xf2, 0xff))
            cv.fill(rbox(64, 82, 10, 2.5, 2.5), (0x6f, 0xf2, 0xff))
            return
        if animal == "frog":
            for sx in (-1, 1):
                cv.fill(circle(64 + sx * 20, 48, 9), WHITE)
                cv.fill(circle(64 + sx * 20, 49, 5), INK)
            cheeks(cv)
            cv.fill(arc(64, 74, 16, 2.2, math.pi * 1.15, math.pi * 1.85), INK)
            return
        if animal == "fox":
            cv.fill(polygon([(40, 78), (64, 104), (88, 78), (64, 86)]), WHITE)
        if animal == "chick":
            cv.fill(polygon([(56, 80), (72, 80), (64, 90)]), (0xff, 0x8a, 0x1f))
            eyes(cv, 13, 68, 5)
            cheeks(cv, 80)
            return
        if animal in ("bear", "cat", "fox", "bunny"):
            cv.fill(circle(64, 82, 5 if animal != "bear" else 9), mix(head, WHITE, 0.45))
            cv.fill(circle(64, 79, 3.2), INK)
        eyes(cv)
        cheeks(cv)
        smile(cv, 84, 7)


@sprite("hand", 200, 240)
def _(cv):
    # A pointing glove: index finger up, three curled fingers, thumb at the side, cuff below.
    finger = capsule(86, 36, 86, 120, 20)
    curled = union(
        capsule(112, 108, 116, 132, 17), capsule(140, 116, 142, 140, 16),
        capsule(164, 126, 162, 148, 14)
    )
    palm = rbox(122, 156, 52, 44, 30)
    thumb = capsule(70, 170, 44, 138, 17)
    hand = union(finger, curled, palm, thumb)
    cuff = rbox(126, 214, 44, 20, 8)
    cv.fill(grow(union(hand, cuff), 6), INK)
    cv.fill(hand, vgrad(WHITE, (0xe6, 0xea, 0xf2), 20, 200))
    cv.fill(cuff, vgrad((0x5f, 0xb0, 0xff), (0x2f, 0x7d, 0xd6), 196, 232))
    # Creases between the curled fingers and a nail on the pointing finger.
    cv.fill(capsule(100, 124, 100, 140, 2), (0xb8, 0xc0, 0xd0))
    cv.fill(capsule(128, 132, 128, 148, 2), (0xb8, 0xc0, 0xd0))
    cv.fill(capsule(154, 140, 154, 154, 2), (0xb8, 0xc0, 0xd0))
    cv.fill(rbox(86, 40, 9, 10, 8), (0xd9, 0xdf, 0xea))


# Icons: white glyphs with a soft dark shadow, drawn on 128 x 128 for the round buttons.
def icon(cv, shape, shadow=True):
    if shadow:
        cv.fill(lambda x, y: shape(x, y - 4), (0, 0, 0), 0.25, soft=1.5)
    cv.fill(shape, WHITE)


def gear():
    def d(x, y):
        dx, dy = x - 64, y - 64
        r = math.hypot(dx, dy)
        a = math.atan2(dy, dx)
        # Eight teeth: a radius that steps up where cos(8a) is high.
        t = max(0.0, min(1.0, (math.cos(8 * a) + 0.1) * 2.5))
        return r - (40 + 12 * t)

    return subtract(d, circle(64, 64, 17))


def restart():
    # A circular arrow turning clockwise, its head at the upper left end.
    a0 = math.radians(115)
    ring = arc(64, 66, 34, 8, a0, math.radians(115 + 290))
    px, py = 64 + 34 * math.cos(a0), 66 - 34 * math.sin(a0)
    tx, ty = math.sin(a0), math.cos(a0)  # clockwise tangent on screen
    nx, ny = math.cos(a0), -math.sin(a0)  # outward normal
    head = polygon(
        [
            (px + tx * 26, py + ty * 26),
            (px - tx * 6 + nx * 22, py - ty * 6 + ny * 22),
            (px - tx * 6 - nx * 22, py - ty * 6 - ny * 22),
        ]
    )
    return union(ring, head)


def speaker():
    body = union(rbox(34, 64, 12, 16, 4), polygon([(40, 50), (66, 28), (66, 100), (40, 78)]))
    return body


def sound():
    w1 = arc(58, 64, 26, 5.5, -math.radians(45), math.radians(45))
    w2 = arc(58, 64, 44, 5.5, -math.radians(45), math.radians(45))
    return union(speaker(), w1, w2)


def music():
    return union(
        grow(rbox(44, 92, 14, 10, 10), 0), grow(rbox(92, 82, 14, 10, 10), 0),
        capsule(54, 92, 54, 30, 5), capsule(102, 82, 102, 22, 5),
        polygon([(49, 26), (107, 14), (107, 32), (49, 44)])
    )


def vibration():
    phone = subtract(rbox(64, 64, 22, 38, 8), rbox(64, 60, 14, 26, 3))
    button_dot = circle(64, 94, 3.5)

    def zig(cx, sign):
        pts = [(cx, 34), (cx + sign * 8, 46), (cx, 58), (cx + sign * 8, 70), (cx, 82),
               (cx + sign * 8, 94)]
        return union(*(capsule(*pts[i], *pts[i + 1], 3.5) for i in range(len(pts) - 1)))

    return union(phone, button_dot, zig(28, -1), zig(100, 1))


def close():
    return union(capsule(36, 36, 92, 92, 11), capsule(92, 36, 36, 92, 11))


def plus():
    return union(capsule(64, 28, 64, 100, 12), capsule(28, 64, 100, 64, 12))


def video():
    cam = rbox(52, 64, 38, 28, 10)
    lens = polygon([(92, 56), (120, 38), (120, 90), (92, 72)])
    play = polygon([(42, 48), (70, 64), (42, 80)])
    return subtract(union(cam, grow(lens, 2)), grow(play, 1))


def slash():
    return capsule(26, 26, 102, 102, 8)


def next_arrow():
    return union(capsule(28, 64, 84, 64, 11), polygon([(70, 30), (108, 64), (70, 98)]))


ICONS = {
    "settings": gear,
    "restart": restart,
    "sound": sound,
    "music": music,
    "vibration": vibration,
    "close": close,
    "plus": plus,
    "video": video,
    "slash": slash,
    "next": next_arrow,
}

for _name, _shape in ICONS.items():

    @sprite("icon_" + _name, 128, 128)
    def _(cv, shape=_shape):
        icon(cv, shape())


@sprite("badge_video", 96, 96)
def _(cv):
    # The "watch a video" badge on offer buttons: a red disc with a white play mark.
    cv.fill(circle(48, 50, 44), (0, 0, 0), 0.2, soft=2)
    cv.fill(circle(48, 46, 44), WHITE)
    cv.fill(circle(48, 46, 38), vgrad((0xff, 0x6b, 0x6b), (0xe0, 0x2f, 0x45), 8, 84))
    cv.fill(grow(polygon([(38, 28), (66, 46), (38, 64)]), 3), WHITE)


# Particles: white, tinted by the emitters.
@sprite("particle_dot", 64, 64)
def _(cv):
    cv.fill(circle(32, 32, 20), WHITE, soft=12)


@sprite("particle_star", 64, 64)
def _(cv):
    cv.fill(grow(polygon(star_points(32, 33, 28, 12)), 1), WHITE, soft=1.5)


@sprite("particle_sparkle", 64, 64)
def _(cv):
    cv.fill(circle(32, 32, 0), WHITE, 0.5, soft=14)
    cv.fill(polygon(star_points(32, 32, 31, 5, n=4)), WHITE, soft=1.2)


@sprite("particle_ring", 128, 128)
def _(cv):
    cv.fill(lambda x, y: abs(math.hypot(x - 64, y - 64) - 54) - 5, WHITE, soft=2.5)


@sprite("particle_confetti", 32, 20)
def _(cv):
    cv.fill(rbox(16, 10, 14, 8, 3), WHITE)


def main(argv):
    only = set(argv[argv.index("--only") + 1 :]) if "--only" in argv else None
    OUT.mkdir(parents=True, exist_ok=True)
    for name, (w, h, draw) in SPRITES.items():
        if only and name not in only:
            continue
        cv = Canvas(w, h)
        draw(cv)
        cv.save(name)
        print("wrote", name, "%dx%d" % (w, h))
    if not only:
        lines = ['  "%s": %s' % (k, json.dumps(INDEX[k])) for k in sorted(INDEX)]
        (OUT / "sprites.json").write_text("{\n" + ",\n".join(lines) + "\n}\n")


if __name__ == "__main__":
    main(sys.argv[1:])
