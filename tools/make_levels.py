#!/usr/bin/env python3
"""Writes the level view templates assets/Prefabs/Level/Level-U*.json and Level-L*.json.

The views are authored here as data rather than by hand in JSON: every view shares the same
frame (walls, floor, cups, markers) and differs in its gates and obstacles, so one place
keeps the world consistent. Run it from anywhere; it rewrites every view:

    python3 tools/make_levels.py

World layout (world units; the camera shows x -3.2..3.2 and 5.7 above and below its centre):
  top view     placed at y 0. Shooting cup at local y 4.3, collecting cup at -4.2, a solid
               floor at -5.3 so balls that miss the cup come to rest there (and are collected
               by the rest check) instead of falling into the bottom view.
  bottom view  placed at y -12. The collecting cup is carried down to the marker at local y
               3.5 and poured; the count line lies at local -3.3 across the whole width, the
               bottom cup below it. Balls fall out of the world at -18.5 (BallManager at -15
               with the fall-out height -3.5), below both views.
"""

import json
import math
import pathlib

OUT = pathlib.Path(__file__).resolve().parent.parent / "assets" / "Prefabs" / "Level"

HALF_WIDTH = 3.15  # inner face of the side walls
BALL_RADIUS = 0.06  # the start scene's ball: radius 2 at scale 0.03
# The carrier's limits on where the balls come out (CupControl in the start scene): the same
# on both sides, inside the walls, so every gate between them can be reached, and close
# enough to the middle that a tipped collecting cup (its body right of its mouth) is drawn
# whole on screen at the right-hand one.
POUR_LIMIT = 2.25
COLLECT_Y, COLLECT_DEPTH = -4.2, 0.8
GATE_HEIGHT = 0.4
# Balls fall at up to about 8 units a second (the template's drag), 0.16 per physics step:
# every solid piece is at least that thick with the ball's radius added, so none is skipped.
WALL_RADIUS = 0.08

# Gate kinds as stored in templates (mType).
MULTI, DECREASE, MOVE, PORTAL, REFLECT, LOCK = range(6)

# Each kind's fill and edge. The fills stay at least 20 apart (CIEDE2000) from each other and
# from the backgrounds under deuteranopia, protanopia and tritanopia simulations as well as in
# normal vision (tests/assets/GateColoursTest.cpp checks the rendered views); lightness does
# most of the work there, so green multipliers are dark, take-away gates a light rose, sliding
# ones a pale sky blue. Each kind also carries a cue of its own shape (see Views._cue).
COLOURS = {
    MULTI: ("#119b00", "#c9f7b8"),
    MOVE: ("#99c4ff", "#e3efff"),
    DECREASE: ("#e37d98", "#ffe0e8"),
    REFLECT: ("#fbfeff", "#8fa3c4"),
    LOCK: ("#ffdc2f", "#fff3b0"),
    PORTAL: ("#9a4dfe", "#e2d0ff"),
}

# Sorting orders: background, then walls and obstacles, gates, cups, balls (10) on top.
BG, WALL, GATE, CUP = -20, 0, 2, 5


def vec(x, y, z=0.0):
    return [round(x, 4), round(y, 4), round(z, 4)]


def node(name, pos=(0, 0), components=(), children=(), tag=None, rotation=None, active=None):
    n = {"name": name, "position": vec(*pos)}
    if tag:
        n["tag"] = tag
    if rotation is not None:
        n["rotation"] = vec(0, 0, rotation)
    if active is not None:
        n["active"] = active
    if components:
        n["components"] = list(components)
    if children:
        n["children"] = list(children)
    return n


def box_look(size, colour, outline=None, order=WALL, outline_width=0.04):
    look = {"type": "ShapeRenderer", "shape": 1, "size": vec(*size), "color": colour,
            "sortingOrder": order}
    if outline:
        look.update(outlineColor=outline, outlineWidth=outline_width)
    return look


def line_look(points, colour, thickness, order=WALL, loop=False):
    return {"type": "ShapeRenderer", "shape": 3, "points": [vec(*p) for p in points],
            "thickness": thickness, "color": colour, "loop": loop, "sortingOrder": order}


def polygon_look(points, colour, order=WALL, outline=None):
    look = {"type": "ShapeRenderer", "shape": 2, "points": [vec(*p) for p in points],
            "color": colour, "sortingOrder": order}
    if outline:
        look.update(outlineColor=outline, outlineWidth=0.04)
    return look


def chain(points, radius=0.05, friction=0.6, bounciness=0.2, loop=False):
    return {"type": "SegmentChainCollider", "points": [vec(*p) for p in points],
            "radius": radius, "friction": friction, "bounciness": bounciness, "loop": loop}


def trigger_box(size, offset=(0, 0)):
    c = {"type": "BoxCollider", "isTrigger": True, "size": vec(*size)}
    if offset != (0, 0):
        c["offset"] = vec(*offset)
    return c


def marker(name, pos):
    return node(name, pos)


# --- Pieces every view shares --------------------------------------------------------------

def mix(a, b, t):
    """The colour `t` of the way from hex colour `a` to `b` (alpha, when given, from `a`)."""
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(ca, cb)) + a[7:]


def shade(colour, k):
    """`colour` darkened (k < 1) or lightened towards white (k > 1)."""
    return mix(colour, "#000000", 1 - k) if k < 1 else mix(colour, "#ffffff", k - 1)


def light(name, pos, radius, colour, order):
    """A soft round light: a faint disc (its edge the sprite's anti-aliasing)."""
    return node(name, pos, [{"type": "ShapeRenderer", "shape": 0, "radius": radius,
                             "color": colour + "1c", "sortingOrder": order}])


# The background's decor, per view: soft lights (x, y, radius) far behind, which drift slower
# than the view as the camera slides (ParallaxLayer). Every round piece stays small (at most
# 0.7 units): the renderer draws small circles as cached sprites, large ones as triangles
# that cost far more per pixel without a GPU.
LIGHTS = [((-2.2, 3.9, 0.55), (1.9, 2.4, 0.4), (2.3, -0.6, 0.5), (-1.9, -1.9, 0.35),
           (0.8, -3.0, 0.3)),
          ((2.1, 4.1, 0.5), (-1.7, 2.8, 0.45), (-2.4, -0.2, 0.55), (1.8, -1.6, 0.35),
           (-0.7, -3.2, 0.3)),
          ((0.2, 4.4, 0.55), (-2.3, 2.1, 0.35), (2.2, 1.0, 0.45), (2.0, -2.4, 0.5),
           (-2.2, -3.3, 0.35))]


def background(colour, accent, variant=0, hills=True):
    """A full-view panel that reads as a place with depth: a vertical gradient from a lighter
    sky at the top to a deeper floor, soft lights far behind that drift with the camera, and
    (with `hills`) two rows of rounded hills along the bottom, the far row drifting too. All
    of it is drawn only; none has a collider."""
    top, bottom = shade(accent, 1.1), shade(colour, 0.86)
    steps = 16
    height = 11.6 / steps
    strips = [node(f"Strip{i}", (0, 5.8 - height * (i + 0.5)),
                   [box_look((6.6, height + 0.02), mix(top, bottom, i / (steps - 1)),
                             order=BG)]) for i in range(steps)]
    lights = [light(f"Light{i}", (x, y), r, "#fff4d6", BG + 1)
              for i, (x, y, r) in enumerate(LIGHTS[variant % len(LIGHTS)])]
    # Kept inside the view's own height, clear of the view below it.
    far = [node(f"Hill{i}", (x, -5.25), [{"type": "ShapeRenderer", "shape": 0, "radius": r,
                                           "color": mix(bottom, accent, 0.45),
                                           "sortingOrder": BG + 2}])
           for i, (x, r) in enumerate(((-2.9, 0.7), (-1.6, 0.55), (-0.2, 0.7), (1.3, 0.6),
                                       (2.8, 0.7)))]
    near = [node(f"Dune{i}", (x, -5.55), [{"type": "ShapeRenderer", "shape": 0, "radius": r,
                                           "color": shade(colour, 0.7), "sortingOrder": BG + 3}])
            for i, (x, r) in enumerate(((-3.0, 0.6), (-1.7, 0.45), (0.2, 0.6), (2.2, 0.5)))]
    return node("Background", (0, 0), [], [
        node("Gradient", (0, 0), [], strips),
        node("Lights", (0, 0), [{"type": "ParallaxLayer", "factor": 0.35, "range": 1.0}],
             lights),
        *([node("Hills", (0, 0), [{"type": "ParallaxLayer", "factor": 0.18, "range": 0.2}],
                far),
           node("Dunes", (0, 0), [], near)] if hills else []),
    ])


def side_walls(wall_colour, bottom=-5.8, top=5.8):
    x = HALF_WIDTH + 0.05
    return [
        node("WallLeft", (0, 0), [chain([(-x, top), (-x, bottom)], radius=WALL_RADIUS),
                                  line_look([(-x, top), (-x, bottom)], wall_colour, 0.1)]),
        node("WallRight", (0, 0), [chain([(x, top), (x, bottom)], radius=WALL_RADIUS),
                                   line_look([(x, top), (x, bottom)], wall_colour, 0.1)]),
    ]


def cup_outline(width, depth):
    """A U with slightly sloped sides, centred on the cup's origin, open at the top."""
    hw, hd = width / 2, depth / 2
    return [(-hw, hd), (-hw + 0.12, -hd), (hw - 0.12, -hd), (hw, hd)]


def cup_body(width, depth, fill, rim):
    pts = cup_outline(width, depth)
    return [polygon_look(pts, fill, order=CUP), line_look(pts, rim, 0.1, order=CUP + 1)]


def shooting_cup(x, count, width=0.8, depth=0.6):
    """Drawn only: it fires from its mouth after tipping and needs no shape of its own.

    The fired balls appear at mBallCreatPos, just beyond the rim: the tip of 90 degrees turns
    it to the cup's left, POUR_OFFSET from its centre. The carrier bounds that point, so the
    cup is small enough to stay on screen when its pour reaches the right-hand limit."""
    return node("ShootCup", (x, 4.3), [
        {"type": "CupShoot", "ShootCount": count, "mBallCreatPos": "ShootCup/CreatPos",
         "mBallCountPos": "ShootCup/CountPos"},
        *cup_body(width, depth, "#f7f3e8", "#c96b3b"),
    ], [
        marker("CreatPos", (0, depth / 2 + BALL_RADIUS + 0.02)),
        # Markers turn with the cup: tipped (a quarter turn, mouth left) the counter stays on
        # the cup, clear of the top bar at either limit, and the guide ring sits under the
        # mouth, where the stream starts (the pour point is always inside the limits).
        marker("CountPos", (0, 0)),
        marker("mGuidePos", (-0.62, depth / 2 + BALL_RADIUS + 0.02)),
        node("Stripe", (0, 0), [box_look((width - 0.3, 0.12), "#c96b3b", order=CUP + 2)]),
    ])


def collecting_cup(x, width):
    """Catches with its trigger while collecting; carried down, its solid shell pours.

    The shell is a child so the trigger and the CupTop component share the cup's object (the
    trigger reports to the components of its own object)."""
    depth = COLLECT_DEPTH
    return node("TopCup", (x, COLLECT_Y), [
        {"type": "CupTop", "mCollectedCollider": "TopCup", "mShootCollider": "TopCup/Shell",
         "mBallCreatPos": "TopCup/CreatPos", "mBallCountPos": "TopCup/CountPos"},
        trigger_box((width - 0.3, depth - 0.15), (0, -0.05)),
        *cup_body(width, depth, "#e9f2ff", "#3f7fd8"),
    ], [
        node("Shell", (0, 0), [chain(cup_outline(width, depth), radius=WALL_RADIUS,
                                     friction=0.4)]),
        # Just beyond the rim, so the poured balls clear the tipped cup's solid shell.
        marker("CreatPos", (0, depth / 2 + BALL_RADIUS + 0.04)),
        # On the cup: below the top bar while it collects, on its tipped body when carried.
        marker("CountPos", (0, 0.35)),
        # Tipped, under the mouth's pour point, around the stream.
        marker("mGuidePos", (-0.65, depth / 2 + BALL_RADIUS + 0.04)),
        node("Stripe", (0, -0.1), [box_look((width - 0.5, 0.14), "#3f7fd8", order=CUP + 2)]),
    ])


HOPPER_SLOPE = 35  # degrees: steep enough that a ball rolls into the cup within a second


def hopper(colour, cup_x, cup_width, thickness=0.5):
    """Two thick slabs sloping from the walls down into the collecting cup's mouth, so the
    balls the cup misses roll in within a second or two instead of trickling along a floor
    until they rest; a flat slab below is the last safety (no top ball may reach the bottom
    view). The inner ends sit inside the cup's catching trigger, hidden behind the cup."""
    end_y = COLLECT_Y + COLLECT_DEPTH / 2 - 0.2
    slope = math.radians(HOPPER_SLOPE)
    slabs = []
    for name, side in (("HopperLeft", -1), ("HopperRight", 1)):
        inner = cup_x + side * (cup_width / 2 - 0.25)
        outer = side * (HALF_WIDTH + 0.3)  # under the wall, so no ball slips past the end
        run = abs(outer - inner)
        top = [(inner, end_y), (outer, end_y + run * math.tan(slope))]
        mid = ((top[0][0] + top[1][0]) / 2, (top[0][1] + top[1][1]) / 2)
        angle = side * HOPPER_SLOPE
        normal = (-math.sin(math.radians(angle)), math.cos(math.radians(angle)))
        centre = (mid[0] - normal[0] * thickness / 2, mid[1] - normal[1] * thickness / 2)
        length = run / math.cos(slope)
        slabs.append(node(name, centre, [
            {"type": "BoxCollider", "size": vec(length, thickness), "friction": 0.1,
             "bounciness": 0.1},
            box_look((length, thickness), colour)], rotation=angle))
    slabs.append(node("Floor", (0, -5.55), [
        {"type": "BoxCollider", "size": vec(2 * HALF_WIDTH + 0.4, 0.5), "friction": 0.6},
        box_look((2 * HALF_WIDTH + 0.4, 0.5), colour)]))
    return node("Hopper", (0, 0), [], slabs)


# --- Gates and obstacles -------------------------------------------------------------------

class Views:
    """Collects the gates of one view and gives each a unique name."""

    def __init__(self, squeeze=1.0, shift=0.0):
        # Bottom views draw their gates into a shorter band (the poured cup hangs above it).
        self.nodes = []
        self.counts = {}
        self.squeeze, self.shift = squeeze, shift

    def y(self, y):
        return y * self.squeeze + self.shift

    def point(self, p):
        return (p[0], self.y(p[1]))

    def _name(self, base):
        self.counts[base] = self.counts.get(base, 0) + 1
        return f"{base}{self.counts[base]}"

    def _gate(self, base, kind, x, y, width, number, fields=None, multi_tag=False, name=None):
        name = name or self._name(base)
        fill, edge = COLOURS[kind]
        y = self.y(y)
        component = {"type": {MULTI: "StratagemMulti", MOVE: "StratagemMove",
                              DECREASE: "StratagemDecrease"}[kind],
                     "mType": kind, "mDestination": number, **(fields or {})}
        tag = "Multi" if multi_tag and kind in (MULTI, MOVE) else None
        self.nodes.append(node(name, (x, y), [
            trigger_box((width, GATE_HEIGHT)),
            component,
            box_look((width, GATE_HEIGHT), fill, edge, order=GATE, outline_width=0.05),
            {"type": "GateBurst",
             "effectName": "effect_gate_take" if kind == DECREASE else "effect_gate_burst"},
        ], [
            *self._cue(kind, width, edge),
            *self._depth(width, fill),
            # The middle strip is left light: the floating label sits there.
            node("LabelBand", (0, 0), [box_look((min(0.8, width * 0.5), GATE_HEIGHT * 0.55),
                                                edge + "66", order=GATE + 1)]),
        ], tag=tag))
        return name

    @staticmethod
    def _depth(width, fill):
        """A gate drawn as a raised bar: its darker side below it, a shadow along its lower
        half and a shine across its upper half (clear of the middle of the top edge's fill,
        which stays the kind's own colour)."""
        return [
            node("Side", (0.03, -0.07), [box_look((width, GATE_HEIGHT), shade(fill, 0.55),
                                                  order=GATE - 1)]),
            node("Shadow", (0, -0.12), [box_look((width - 0.06, 0.1), "#00000030",
                                                 order=GATE + 1)]),
            node("Shine", (0, 0.085), [box_look((width - 0.12, 0.05), "#ffffff44",
                                                order=GATE + 1)]),
        ]

    @staticmethod
    def _cue(kind, width, colour):
        """A shape each kind has of its own, at both ends of the gate (the label takes the
        middle), so the kinds differ without colour: plus signs multiply, arrows slide,
        hatching takes away."""
        inset = width / 2 - 0.17
        order = GATE + 1
        cue = []
        for i, side in enumerate((-1, 1)):
            x = side * inset
            if kind == MULTI:
                cue.append(node(f"CuePlus{i}", (x, 0), [box_look((0.2, 0.06), colour, order=order)],
                                [node("Bar", (0, 0), [box_look((0.06, 0.2), colour, order=order)])]))
            elif kind == MOVE:
                tip = side * 0.1
                cue.append(node(f"CueArrow{i}", (x, 0), [polygon_look(
                    [(-tip, -0.1), (tip, 0), (-tip, 0.1)] if side > 0 else
                    [(tip, 0.1), (-tip, 0), (tip, -0.1)], colour, order=order)]))
            else:
                cue.append(node(f"CueHatch{i}", (x, 0), [], [
                    node(f"Stripe{j}", (dx, 0), [box_look((0.04, 0.3), colour, order=order)],
                         rotation=35)
                    for j, dx in enumerate((-0.08, 0, 0.08))]))
        return cue

    def multi(self, x, y, width, number, multi_tag=False):
        """A multiplier. Balls it makes can be multiplied again only after they have left a
        volume tagged "Multi": this gate itself when `multi_tag`, or a charger."""
        return self._gate("Multi", MULTI, x, y, width, number, multi_tag=multi_tag)

    def charger(self, x, y, width):
        """A faint band tagged "Multi": balls made by a gate that pass it may be multiplied
        again by the next gate, which makes the path through it worth steering for."""
        name = self._name("Charger")
        y = self.y(y)
        self.nodes.append(node(name, (x, y), [
            trigger_box((width, 0.25)),
            box_look((width, 0.25), "#2fbf7133", "#2fbf7188", order=GATE - 1,
                     outline_width=0.03),
        ], [
            node(f"Chevron{i}", (-width / 2 + 0.2 + i * 0.4, 0), [
                box_look((0.16, 0.08), "#b8f5d099", order=GATE - 1)])
            for i in range(int((width - 0.2) / 0.4))
        ], tag="Multi"))

    def decrease(self, x, y, width, number):
        return self._gate("Decrease", DECREASE, x, y, width, number)

    def move(self, left, right, y, width, number, seconds=1.5):
        name = self._name("Move")
        markers = (f"{name}Left", f"{name}Right")
        at = self.y(y)
        # The slide's ends are siblings of the gate so they stay put while it moves.
        self.nodes.append(marker(markers[0], (left, at)))
        self.nodes.append(marker(markers[1], (right, at)))
        return self._gate("Move", MOVE, left, y, width, number, {
            "mLeftMaxPos": markers[0], "mRightMaxPos": markers[1], "mMoveTime": seconds},
            name=name)

    def _board(self, base, kind, x, y, size, angle, friction, bounciness, children=()):
        """A solid turned box carrying a gate component of `kind` that only marks it."""
        fill, edge = COLOURS[kind]
        self.nodes.append(node(self._name(base), (x, self.y(y)), [
            {"type": "Stratagem" + base, "mType": kind},
            {"type": "BoxCollider", "size": vec(*size), "friction": friction,
             "bounciness": bounciness},
            box_look(size, fill, edge, order=WALL),
        ], rotation=angle, children=children))

    def reflect(self, x, y, length, angle):
        """An angled board that turns the stream aside; never flatter than 30 degrees, so the
        balls roll off it at once instead of holding the phase up."""
        angle = math.copysign(max(abs(angle), 30), angle)
        # Its cue: a rivet at each end.
        self._board("Reflect", REFLECT, x, y, (length, 0.16), angle, 0.2, 0.4, children=[
            node(f"CueRivet{i}", (side * (length / 2 - 0.14), 0), [
                {"type": "ShapeRenderer", "shape": 0, "radius": 0.05,
                 "color": COLOURS[REFLECT][1], "sortingOrder": WALL + 1}])
            for i, side in enumerate((-1, 1))])

    def lock(self, x, y, width, tilt=24):
        """A solid bar that closes part of the way; tilted so the balls roll off one end."""
        fill, edge = COLOURS[LOCK]
        self._board("Lock", LOCK, x, y, (width, 0.2), tilt, 0.3, 0.2, children=[
            node("Padlock", (0, 0.22), [
                {"type": "ShapeRenderer", "shape": 4, "radius": 0.16, "thickness": 0.06,
                 "color": edge, "sortingOrder": WALL + 1}]),
            node("PadlockBody", (0, 0.12), [box_look((0.34, 0.22), fill, edge, order=WALL + 2)]),
        ])

    def portal(self, entry, exit_, mouth=0.6, gap=0.36):
        """A sloping tube: balls that fall into its mouth at `entry` slide down inside it and
        drop out of its open end at `exit_`, somewhere the stream would not have gone."""
        name = self._name("Portal")
        fill, edge = COLOURS[PORTAL]
        (ex, ey), (ox, oy) = self.point(entry), self.point(exit_)
        side = 1 if ox > ex else -1
        back = ex - side * mouth / 2  # the mouth's far edge, where the tube's floor starts
        slope = (oy - ey) / (ox - back)

        def roof_y(x):
            return ey + gap + (x - back) * slope

        front = ex + side * mouth / 2
        floor = [(back, ey + 0.45), (back, ey), (ox, oy)]
        roof = [(front, roof_y(front)), (ox, oy + gap)]
        tube = [(back, ey), (ox, oy), (ox, oy + gap), (back, ey + gap)]
        self.nodes.append(node(name, (0, 0), [
            {"type": "StratagemPortal", "mType": PORTAL},
            polygon_look(tube, fill, order=WALL),
        ], [
            node("Floor", (0, 0), [chain(floor, radius=WALL_RADIUS, friction=0.05),
                                   line_look(floor, edge, 0.1, order=WALL + 1)]),
            node("Roof", (0, 0), [chain(roof, radius=WALL_RADIUS, friction=0.05),
                                  line_look(roof, edge, 0.1, order=WALL + 1)]),
            node("Mouth", (ex, ey + 0.2), [{"type": "ShapeRenderer", "shape": 4,
                                             "radius": mouth / 2, "thickness": 0.07,
                                             "color": edge, "sortingOrder": WALL + 2}]),
        ]))

    def peg(self, x, y, radius=0.09):
        name = self._name("Peg")
        y = self.y(y)
        self.nodes.append(node(name, (x, y), [
            {"type": "CircleCollider", "radius": radius, "friction": 0.2, "bounciness": 0.5},
            {"type": "ShapeRenderer", "shape": 0, "radius": radius, "color": "#dfe6f2",
             "outlineColor": "#8fa3c4", "outlineWidth": 0.03, "sortingOrder": WALL},
        ]))

    def pegs(self, rows, y0, spacing=0.7, row_gap=0.55, span=2.8):
        for r in range(rows):
            shift = spacing / 2 if r % 2 else 0
            x = -span + shift
            while x <= span + 1e-6:
                self.peg(x, y0 - r * row_gap / self.squeeze)
                x += spacing

    def ramp(self, points, colour="#8fa3c4"):
        """A plain solid slope or shelf (no gate)."""
        name = self._name("Ramp")
        points = [self.point(p) for p in points]
        self.nodes.append(node(name, (0, 0), [chain(points, radius=WALL_RADIUS, friction=0.15,
                                                    bounciness=0.1),
                                              line_look(points, colour, 0.12)]))


# --- Views ---------------------------------------------------------------------------------

def top_view(n, count, shoot_x, cup_x, cup_width, build, bg=("#22304f", "#263760")):
    v = Views()
    build(v)
    root = node(f"Level-U{n}", (0, 0), [
        {"type": "LevelTopBase", "mShootCup": "ShootCup", "mTopCup": "TopCup"},
    ], [
        background(*bg, variant=n),
        *side_walls("#5b6f99"),
        hopper("#5b6f99", cup_x, cup_width),
        *v.nodes,
        shooting_cup(shoot_x, count),
        collecting_cup(cup_x, cup_width),
    ])
    return root


def bottom_view(n, build, bg=("#1f2a44", "#24345a"), cup_width=5.6):
    v = Views(squeeze=0.8, shift=-0.3)
    build(v)
    line_y = -3.3
    cup_y = -4.45
    hw = cup_width / 2
    # The jar's floor rises to a ridge off the centre, so no stream lands on a level spot
    # and stacks into a tower.
    jar = [(-hw, 0.75), (-hw + 0.15, -0.75), (0.37, -0.5), (hw - 0.15, -0.75), (hw, 0.75)]
    return node(f"Level-L{n}", (0, 0), [
        {"type": "LevelBottomBase", "mCupPos": "CupPos", "mCanHiddenView": "BottomCup/Lid",
         "mBottomCup": "BottomCup"},
    ], [
        # No hills: the jar fills the bottom of the view, and the pour is drawn over it.
        background(*bg, variant=n + 1, hills=False),
        *side_walls("#5b6f99"),
        marker("CupPos", (0, 3.5)),
        *v.nodes,
        node("CountLine", (0, line_y), [
            {"type": "LevelBottomCheck", "mCanHiddenView": "BottomCup/Lid"},
            line_look([(-HALF_WIDTH, 0), (HALF_WIDTH, 0)], "#ffd166", 0.06, order=GATE),
        ], [
            node(f"Tick{i}", (-2.8 + i * 0.8, 0), [box_look((0.3, 0.14), "#ffd166", order=GATE)])
            for i in range(8)
        ]),
        node("BottomCup", (0, cup_y), [
            {"type": "CupBottom", "mBallCreatPos": "BottomCup/CreatPos",
             "mBallCountPos": "BottomCup/CountPos", "mStarPos": "BottomCup/StarPos"},
            trigger_box((cup_width - 0.4, 1.3)),
            polygon_look([jar[0], jar[1], jar[3], jar[4]], "#2d3b63", order=WALL - 1),
            line_look(jar, "#ffd166", 0.12, order=CUP),
        ], [
            node("Shell", (0, 0), [chain(jar, radius=0.1, friction=0.8, bounciness=0.1)]),
            marker("CreatPos", (0, 0.5)),
            # The star bar rides over the jar, below the count line and every gate; the
            # counter sits under it, at the lowest place the HUD allows.
            marker("CountPos", (0, -0.75)),
            marker("StarPos", (0, 0.2)),
            marker("mGuidePos", (0, 1.2)),
            # The jar's hatch: it opens once the three-star score is passed, and the balls
            # counted beyond it pile up in the jar instead of vanishing at the line.
            node("Lid", (0, 0.62), [box_look((cup_width - 0.2, 0.22), "#ffd166", "#e09f3e",
                                             order=CUP + 2, outline_width=0.05)], [
                node("Star", (0, -0.55), [{"type": "ShapeRenderer", "shape": 4,
                                           "radius": 0.32, "thickness": 0.1,
                                           "color": "#ffd16699", "sortingOrder": CUP + 3}]),
            ]),
        ]),
    ])


TOPS = {
    # 1-3 teach: wide multipliers straight under the cup, then a first choice of side.
    1: dict(count=20, shoot_x=0.0, cup_x=0.0, cup_width=2.8,
            build=lambda v: v.multi(-0.3, 0.8, 2.6, 2)),
    2: dict(count=12, shoot_x=0.0, cup_x=0.0, cup_width=2.8,
            build=lambda v: (v.multi(-0.3, 1.8, 2.2, 2), v.multi(-0.3, -1.6, 2.2, 2))),
    3: dict(count=21, shoot_x=0.0, cup_x=0.0, cup_width=2.6,
            build=lambda v: (v.multi(-1.7, 1.4, 1.4, 2), v.decrease(1.3, 1.4, 1.6, 8),
                             v.multi(-0.3, -1.8, 2.6, 2))),
    # From here on the cup starts off the best line: steering pays.
    4: dict(count=13, shoot_x=-1.5, cup_x=0.0, cup_width=2.6,
            build=lambda v: (v.move(-2.2, 0.2, 1.8, 1.3, 3, 1.0), v.multi(0, -1.4, 2.0, 2))),
    5: dict(count=18, shoot_x=1.8, cup_x=0.0, cup_width=2.2,
            build=lambda v: (v.reflect(-1.9, 2.1, 1.6, -30), v.reflect(1.9, 2.1, 1.6, 30),
                             v.multi(0, 0.4, 1.4, 2), v.decrease(-1.0, -1.6, 1.2, 10),
                             v.multi(0.6, -1.9, 2.0, 1))),
    6: dict(count=23, shoot_x=0.0, cup_x=0.0, cup_width=2.4,
            build=lambda v: (v.decrease(0, 2.2, 2.0, 15), v.multi(-2.1, 2.2, 1.8, 2),
                             v.multi(2.1, 2.2, 1.8, 2), v.reflect(-2.0, 0.6, 1.8, 30),
                             v.reflect(2.0, 0.6, 1.8, -30), v.multi(0, -1.6, 1.4, 3))),
    # The portal's back wall stays left of the right-hand pour limit, so a pour there can
    # still pass it and reach the take-away gate.
    7: dict(count=14, shoot_x=0.9, cup_x=-0.6, cup_width=2.4,
            build=lambda v: (v.portal((1.7, 2.7), (-0.6, 1.6)), v.multi(-2.2, -0.4, 1.4, 4),
                             v.multi(-0.6, 0.4, 1.4, 2), v.decrease(1.7, -1.4, 1.8, 8))),
    8: dict(count=15, shoot_x=0.0, cup_x=0.0, cup_width=2.4,
            build=lambda v: (v.lock(0, 2.0, 2.0), v.multi(-2.0, 1.2, 1.6, 2),
                             v.multi(2.0, 1.2, 1.6, 2), v.move(-1.8, 1.8, -1.4, 1.4, 2, 1.2))),
    9: dict(count=14, shoot_x=-2.0, cup_x=0.0, cup_width=2.4,
            build=lambda v: (v.move(-2.2, 0.4, 2.2, 1.2, 3, 1.0),
                             v.move(2.2, -1.0, 0.2, 1.2, 2, 1.1),
                             v.decrease(1.5, -1.8, 1.4, 20))),
    10: dict(count=11, shoot_x=-1.5, cup_x=0.0, cup_width=2.2,
             build=lambda v: (v.reflect(-1.1, 2.7, 2.2, -36), v.multi(0.9, 1.6, 1.2, 1),
                              v.charger(0.9, 1.0, 1.2),
                              v.reflect(1.1, 0.4, 2.2, 36), v.multi(-0.9, -0.6, 1.2, 1),
                              v.reflect(-1.1, -1.5, 2.2, -36), v.multi(1.2, -2.6, 1.4, 2))),
    11: dict(count=24, shoot_x=0.0, cup_x=0.0, cup_width=2.4,
             build=lambda v: (v.reflect(0, 2.5, 1.6, 16), v.multi(-1.6, 1.6, 1.2, 2),
                              v.multi(1.6, 1.6, 1.2, 2), v.decrease(-2.3, 0.0, 1.2, 10),
                              v.decrease(2.3, 0.0, 1.2, 10), v.multi(0, -0.6, 1.8, 2),
                              v.lock(0, -2.2, 1.0))),
    12: dict(count=17, shoot_x=2.0, cup_x=0.0, cup_width=2.2,
             build=lambda v: (v.portal((-2.2, 2.7), (0.2, 1.4)), v.decrease(1.2, 2.0, 1.2, 6),
                              v.multi(2.3, -0.3, 1.4, 3), v.multi(0.6, -0.9, 1.6, 2))),
    13: dict(count=15, shoot_x=2.6, cup_x=0.0, cup_width=2.2,
             build=lambda v: (v.decrease(0, 1.8, 3.0, 30), v.multi(-2.5, 1.8, 1.1, 3),
                              v.multi(2.5, 1.8, 1.1, 2), v.charger(-2.4, 1.1, 1.2),
                              v.reflect(-1.5, 0.2, 1.6, -20), v.multi(0, -1.8, 1.6, 1))),
    14: dict(count=14, shoot_x=0.0, cup_x=0.0, cup_width=2.4,
             build=lambda v: (v.move(-0.9, 0.9, 2.4, 1.5, 1, 1.0),
                              v.move(0.9, -0.9, 0.8, 1.5, 2, 1.3),
                              v.move(-0.9, 0.9, -0.8, 1.5, 1, 0.9),
                              v.decrease(1.9, -2.3, 1.0, 10))),
    15: dict(count=18, shoot_x=-1.0, cup_x=0.3, cup_width=2.2,
             build=lambda v: (v.portal((-2.3, 2.8), (-0.2, 1.6)), v.multi(0.5, 0.9, 1.8, 2),
                              v.reflect(1.9, 2.2, 1.8, 20), v.move(-2.0, -0.4, -0.6, 1.3, 2, 1.0),
                              v.lock(-1.6, -1.8, 1.2), v.decrease(1.6, -1.8, 1.4, 15),
                              v.multi(0.2, -2.6, 1.6, 1))),
}

BOTTOMS = {
    # 1-3 teach. From 4 on, several views put a take-away gate where the carried cup pours
    # if it is left where it arrives (about x -0.5) or lined up by its body instead of its
    # mouth, and the best multipliers elsewhere: a careless pour costs, a steered one doesn't.
    1: lambda v: v.multi(-0.6, 1.0, 2.8, 2),
    2: lambda v: (v.multi(-0.6, 1.8, 2.2, 1), v.multi(-0.6, -1.0, 2.2, 1)),
    3: lambda v: (v.reflect(-2.0, 2.3, 2.2, -22), v.reflect(2.0, 2.3, 2.2, 22),
                  v.multi(-0.4, 0.6, 1.6, 2), v.decrease(-2.2, -1.2, 1.6, 10)),
    4: lambda v: (v.move(-0.2, 2.2, 1.6, 1.0, 1, 1.0), v.decrease(-0.9, 2.5, 1.2, 20),
                  v.pegs(3, 0.2),
                  v.multi(0, -2.2, 2.0, 1)),
    5: lambda v: (v.pegs(4, 2.6), v.multi(-1.6, -0.6, 1.8, 2), v.multi(1.6, -0.6, 1.8, 1),
                  v.decrease(0, -2.2, 1.2, 10)),
    6: lambda v: (v.portal((2.3, 2.8), (-1.9, 0.6)), v.multi(-2.35, -0.4, 1.5, 1),
                  v.decrease(1.4, 0.4, 1.8, 20), v.multi(0.8, -2.0, 2.0, 1)),
    7: lambda v: (v.decrease(-1.35, 1.6, 1.0, 15), v.decrease(1.35, 1.6, 1.0, 15),
                  v.multi(-2.45, 1.6, 1.2, 2), v.multi(2.45, 1.6, 1.2, 2),
                  v.reflect(0, -0.4, 2.0, 12), v.multi(0, -2.2, 2.4, 1)),
    8: lambda v: (v.lock(-1.5, 2.0, 2.0, tilt=22), v.lock(1.5, 0.6, 2.0, tilt=-22),
                  v.lock(-1.0, -0.8, 1.6, tilt=22), v.multi(1.6, 2.0, 1.4, 1),
                  v.multi(-1.8, 0.6, 1.2, 1), v.multi(2.2, -2.0, 1.8, 1)),
    9: lambda v: (v.move(0.2, 2.2, 1.8, 1.2, 1, 1.2), v.move(2.2, -0.6, 0.0, 1.2, 1, 1.0),
                  v.decrease(-1.0, 0.9, 1.6, 20), v.decrease(1.2, -1.9, 1.2, 15)),
    10: lambda v: (v.ramp([(-3.1, 2.6), (0.0, 0.2)]), v.multi(2.35, 0.6, 1.4, 1),
                   v.ramp([(3.1, 0.3), (0.2, -2.2)]), v.decrease(0.55, -0.3, 1.0, 30),
                   v.multi(0.6, -2.3, 1.6, 1)),
    11: lambda v: (v.reflect(-1.8, 2.0, 2.0, -20), v.decrease(-0.8, 2.4, 1.0, 20),
                   v.multi(0.6, 1.6, 1.6, 1), v.charger(0.6, 1.0, 1.6), v.pegs(2, 0.6, span=2.8),
                   v.move(2.0, -2.0, -1.0, 1.6, 1, 1.1),
                   v.decrease(0, -2.3, 1.4, 12), v.lock(-2.4, -2.3, 1.0)),
}

TOP_BACKGROUNDS = [("#22304f", "#263760"), ("#2b2446", "#342a57"), ("#1e3a3f", "#22474d"),
                   ("#3a2a2a", "#463232"), ("#25344a", "#2c3f5a")]
BOTTOM_BACKGROUNDS = [("#1c2640", "#22304f"), ("#261f3a", "#2e2548"), ("#1a3234", "#1f3d40"),
                      ("#32262a", "#3d2e33")]


def write(view):
    OUT.mkdir(parents=True, exist_ok=True)
    path = OUT / f"{view['name']}.json"
    path.write_text(json.dumps(view, ensure_ascii=False, indent=1) + "\n", encoding="utf-8")


def main():
    for n, layout in TOPS.items():
        write(top_view(n, bg=TOP_BACKGROUNDS[(n - 1) % len(TOP_BACKGROUNDS)], **layout))
    for n, build in BOTTOMS.items():
        write(bottom_view(n, build, bg=BOTTOM_BACKGROUNDS[(n - 1) % len(BOTTOM_BACKGROUNDS)]))
    print(f"wrote {len(TOPS)} top and {len(BOTTOMS)} bottom views to {OUT}")


if __name__ == "__main__":
    main()
