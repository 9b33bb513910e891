#!/usr/bin/env python3
"""Stage files from short hand-written descriptions.

Each stage of the campaign is described once in tools/stagegen/campaign/mapNN.py: its ground
profile, anchors, build areas, materials, traffic, strength limits, budget and its two bridges,
drawn with the design helpers below (decks, trusses, arches, bars). This tool turns those
descriptions into data/stages/<code>.json and checks them:

    tools/stagegen/stagegen.py write [CODE...]    write the stage files
    tools/stagegen/stagegen.py costs [CODE...]    bridge costs and the budgets that fit them
    tools/stagegen/stagegen.py check [CODE...]    write, then run `spanwright verify` on them
    tools/stagegen/stagegen.py forces [CODE...]   write, then run the bridges and show peak forces

The budget (InputScore) is set by hand in each description; `costs` shows the window of
budgets that puts the hint on two stars and the par on three, and how much room the par
leaves under the three-star line.
"""

import argparse
import importlib.util
import json
import math
import re
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
CAMPAIGN = Path(__file__).resolve().parent / "campaign"

# Star bands of the stage controller: two stars up to 1.05 x the budget, three up to 0.9463 x.
TWO_STARS = 1.05
THREE_STARS = 0.9463
CEILING = 1.45
LONGEST_DRAG = 4.0

MATERIALS = ("road", "steel1", "steel2", "cable", "hydraulic", "reversed-hydraulic")


def rate(material, map_number):
    if material == "steel2":
        return 150 if map_number <= 3 else 250
    return {"road": 100, "steel1": 100, "cable": 400, "hydraulic": 550, "reversed-hydraulic": 550}[material]


def pt(p):
    x, y = p
    if abs(x - round(x)) > 1e-9 or abs(y - round(y)) > 1e-9:
        raise ValueError(f"point {p} is not on the grid")
    return (int(round(x)), int(round(y)))


# ---------------------------------------------------------------------------------------------
# Bridges


class Bridge:
    """Beams in drawing order; the same member twice is kept once."""

    def __init__(self, beams=(), unlock=()):
        self.beams = []
        self._keys = set()
        self.unlock = list(unlock)
        for b in beams:
            self.add(*b)

    def add(self, material, a, b):
        if material not in MATERIALS:
            raise ValueError(f"unknown material {material}")
        a, b = pt(a), pt(b)
        if a == b:
            return self
        key = (min(a, b), max(a, b))
        if key in self._keys:
            return self
        self._keys.add(key)
        self.beams.append((material, a, b))
        return self

    def __add__(self, other):
        out = Bridge(self.beams, self.unlock + other.unlock)
        for b in other.beams:
            out.add(*b)
        return out

    def cost(self, map_number):
        return sum(math.dist(a, b) * rate(m, map_number) for m, a, b in self.beams)

    def materials(self):
        return {m for m, _, _ in self.beams}

    def recolour(self, material, where=lambda a, b: True):
        """The same bridge with the beams for which where(a, b) holds drawn in `material`."""
        out = Bridge()
        for m, a, b in self.beams:
            out.add(material if m != "road" and where(a, b) else m, a, b)
        out.unlock = list(self.unlock)
        return out

    def json(self):
        d = {"beams": [{"material": m, "from": list(a), "to": list(b)} for m, a, b in self.beams]}
        if self.unlock:
            d["unlock"] = [list(pt(p)) for p in self.unlock]
        return d


def _pieces(a, b):
    """Grid points from a to b along the straight line: as few pieces as one drag each can reach."""
    a, b = pt(a), pt(b)
    if _dragged_end(a, b) == b:
        return [a, b]
    dx, dy = b[0] - a[0], b[1] - a[1]
    g = math.gcd(abs(dx), abs(dy)) or 1
    step = (dx // g, dy // g)
    pts = [a]
    k = 0
    while k < g:
        # The farthest grid point on the line that one drag from the last one reaches.
        reach = k + 1
        while reach + 1 <= g:
            here = (a[0] + step[0] * k, a[1] + step[1] * k)
            there = (a[0] + step[0] * (reach + 1), a[1] + step[1] * (reach + 1))
            if _dragged_end(here, there) != there:
                break
            reach += 1
        k = reach
        pts.append((a[0] + step[0] * k, a[1] + step[1] * k))
    return pts


def bar(a, b, material="steel1"):
    """One member from a to b, split at grid points where it is longer than a drag."""
    out = Bridge()
    pts = _pieces(a, b)
    for p, q in zip(pts, pts[1:]):
        out.add(material, p, q)
    return out


def path(points, material="steel1"):
    out = Bridge()
    for p, q in zip(points, points[1:]):
        out += bar(p, q, material)
    return out


def deck(a, b, material="road", step=1):
    """A road deck from a to b with a joint every `step` units of x, on the nearest grid points."""
    a, b = pt(a), pt(b)
    n = max(1, abs(b[0] - a[0]) // step)
    pts = [a]
    for k in range(1, n):
        t = k / n
        pts.append((round(a[0] + (b[0] - a[0]) * t), round(a[1] + (b[1] - a[1]) * t)))
    pts.append(b)
    out = Bridge()
    for p, q in zip(pts, pts[1:]):
        out.add(material, p, q)
    return out


def _line_y(a, b, x):
    if b[0] == a[0]:
        return a[1]
    return a[1] + (b[1] - a[1]) * (x - a[0]) / (b[0] - a[0])


def truss(kind, a, b, h, panel=1, material="steel1", chord=None, posts=None, diagonals=None, verticals=True,
          ends=None):
    """A truss on the deck line from a to b (the deck itself is drawn by deck()).

    kind: "pratt" (diagonals fall toward the middle), "howe" (they rise toward it), "warren"
    (top joints over the middle of each panel; `panel` even), "k" (K panels; `h` even).
    h > 0 builds above the deck, h < 0 hangs the truss below it; for Pratt and Howe trusses h may
    list one height per inner joint (a polygonal top chord). The end posts slope from the
    ends of the deck to the first top joint. chord/posts/diagonals: materials of the top chord,
    the verticals and the diagonals (default `material`); ends: the end posts' (default the
    diagonals').
    """
    a, b = pt(a), pt(b)
    chord = chord or material
    posts = posts or material
    diagonals = diagonals or material
    ends = ends or diagonals
    span = b[0] - a[0]
    if span % panel:
        raise ValueError(f"span {span} is not a whole number of {panel}-unit panels")
    n = span // panel
    xs = [a[0] + i * panel for i in range(n + 1)]

    # h: one height for every top joint, or one per inner joint (a polygonal top chord).
    heights = list(h) if isinstance(h, (list, tuple)) else [h] * (n - 1)
    if len(heights) != n - 1:
        raise ValueError(f"{n - 1} inner joints but {len(heights)} heights")

    def low(i):
        return (xs[i], round(_line_y(a, b, xs[i])))

    def high(i):
        return (xs[i], round(_line_y(a, b, xs[i])) + heights[i - 1])

    out = Bridge()
    if kind == "warren":
        h = heights[0]
        if panel % 2:
            raise ValueError("a Warren truss needs even panels")
        tops = [(xs[i] + panel // 2, round(_line_y(a, b, xs[i] + panel // 2)) + h) for i in range(n)]
        for i in range(n):
            out += bar(low(i), tops[i], diagonals)
            out += bar(tops[i], low(i + 1), diagonals)
            if verticals:
                out += bar((tops[i][0], tops[i][1] - h), tops[i], posts)
        for p, q in zip(tops, tops[1:]):
            out += bar(p, q, chord)
        return out

    # Sloping end posts, then the top chord over the inner joints.
    out += bar(low(0), high(1), ends)
    out += bar(low(n), high(n - 1), ends)
    for i in range(1, n - 1):
        out += bar(high(i), high(i + 1), chord)
    if kind == "k":
        h = heights[0]
        if h % 2 or n % 2:
            raise ValueError("a K truss needs an even height and an even number of panels")

        def mid(i):
            return (xs[i], round(_line_y(a, b, xs[i])) + h // 2)

        for i in range(1, n):
            out += bar(low(i), mid(i), posts)
            out += bar(mid(i), high(i), posts)
        for i in range(1, n // 2):
            out += bar(mid(i + 1), high(i), diagonals)
            out += bar(mid(i + 1), low(i), diagonals)
            out += bar(mid(n - i - 1), high(n - i), diagonals)
            out += bar(mid(n - i - 1), low(n - i), diagonals)
        return out
    if verticals:
        for i in range(1, n):
            out += bar(low(i), high(i), posts)
    half = n / 2
    for i in range(1, n - 1):
        centre = i + 1 <= half  # panel i..i+1 lies in the left half
        if i + 0.5 == half:
            centre = True
        if kind == "pratt":
            out += bar(high(i), low(i + 1), diagonals) if centre else bar(high(i + 1), low(i), diagonals)
        elif kind == "howe":
            out += bar(low(i), high(i + 1), diagonals) if centre else bar(high(i), low(i + 1), diagonals)
        else:
            raise ValueError(f"unknown truss kind {kind}")
    return out


def camel(panels, top, low=1):
    """Heights of the inner joints of a polygonal top chord: rising a unit a panel from `low` at
    the ends to `top`, level between."""
    return [min(top, low + min(i, panels - i) - 1) for i in range(1, panels)]


def braced_arch(a, b, rise, deck_y, material="steel1", step=1):
    """An arch from a to b under (or over) a deck at deck_y, braced into a truss with it: a
    vertical from every arch joint to the deck and a diagonal in every panel, falling toward the
    middle as in a Pratt truss."""
    a, b = pt(a), pt(b)
    span = b[0] - a[0]
    xs = list(range(a[0], b[0] + 1, step))
    if xs[-1] != b[0]:
        xs.append(b[0])
    pts = []
    for x in xs:
        t = (x - a[0]) / span
        pts.append((x, round(a[1] + (b[1] - a[1]) * t + 4 * rise * t * (1 - t))))
    pts[0], pts[-1] = a, b
    out = path(pts, material)
    mid = (a[0] + b[0]) / 2
    for p in pts:
        if p[1] != deck_y:
            out += bar(p, (p[0], deck_y), material)
    for p, q in zip(pts, pts[1:]):
        if q[0] <= mid:
            out += bar(p, (q[0], deck_y), material) if p[1] != deck_y else Bridge()
        else:
            out += bar((p[0], deck_y), q, material) if q[1] != deck_y else Bridge()
    return out


def hung(a, b, sag, deck_y, rope="cable", web="steel1", step=1, diagonals=True):
    """A rope from a to b sagging `sag` below the straight line between them (a parabola on the
    grid), with a post from every rope joint up to the deck at deck_y and, if asked, a diagonal
    in every panel rising toward the middle: an inverted suspension under the road."""
    a, b = pt(a), pt(b)
    span = b[0] - a[0]
    xs = list(range(a[0], b[0] + 1, step))
    if xs[-1] != b[0]:
        xs.append(b[0])
    pts = []
    for x in xs:
        t = (x - a[0]) / span
        pts.append((x, round(a[1] + (b[1] - a[1]) * t - 4 * sag * t * (1 - t))))
    pts[0], pts[-1] = a, b
    out = path(pts, rope)
    mid = (a[0] + b[0]) / 2
    for p in pts[1:-1]:
        if p[1] != deck_y:
            out += bar(p, (p[0], deck_y), web)
    if diagonals:
        for p, q in zip(pts[1:-1], pts[2:-1]):
            if q[0] <= mid:
                out += bar(p, (q[0], deck_y), web)
            else:
                out += bar((p[0], deck_y), q, web)
    return out


def strong(bridge, road):
    """`bridge` with its chords (members clear of the road deck `road`) and its end posts in
    steel grade 2: where a truss carries most."""
    nodes = {p for _, a, b in road.beams for p in (a, b)}
    ends = {min(nodes), max(nodes)}

    def chord_or_end(p, q):
        if p not in nodes and q not in nodes:
            return True
        return bool(ends & {p, q}) and not (p in nodes and q in nodes)

    return bridge.recolour("steel2", chord_or_end)


def members(pairs, material="steel1"):
    out = Bridge()
    for p, q in pairs:
        out += bar(p, q, material)
    return out


# ---------------------------------------------------------------------------------------------
# Traffic


def car(x, mass=1000, **kw):
    return dict(kind="car", x=x, mass=mass, **kw)


def truck(x, mass=1500, **kw):
    return dict(kind="truck", x=x, mass=mass, **kw)


def tractor(x, mass=1400, **kw):
    return dict(kind="tractor", x=x, mass=mass, **kw)


def train(x, mass=2000, carriages=2, carriageMass=1500, torque=900, **kw):
    """A locomotive waiting at x with its wagons behind it (3.4 units each)."""
    return dict(kind="train", x=x, mass=mass, carriages=carriages, carriageMass=carriageMass, torque=torque, **kw)


def ship(x=0, y=-2, size=(2, 4.5), z=12, end=-6, speed=2, passage=False):
    """The ship's course along z through the gap at x; y is the middle of its outline."""
    d = {"position": [x, y, z], "courseEnd": end, "speed": speed, "size": list(size)}
    if passage:
        d["passage"] = True
    return d


# ---------------------------------------------------------------------------------------------
# Stages


# The guided introduction of a stage that is the first to bring a mechanic: a card on what is
# new, and for a new material the way to it (open the materials, choose it). The texts are looked
# up in the player's language like every other text.
INTRO_CARDS = {
    "steel2": "Strong steel is new here: it costs more than steel but carries far more load. Use it where a steel beam would break.",
    "cable": "Cables are new here: they hold a deck up from above. A cable only pulls: pushed, it goes slack.",
    "hydraulic": "Rams are new here: in the run they push out, hold while the ship passes, and pull back again.",
    "reversed-hydraulic": "Reversed rams are new here: they pull in first, and push back out once the ship has passed.",
    "split-point": "The lock tool splits a point of the bridge: it opens there while the rams are out and joins again when they are back.",
    "ship": "A ship must pass under this bridge. The traffic waits until it is through, and any beam in its way stops it.",
    "train": "A train crosses here: the locomotive and its wagons are heavy and leave together, so the whole span must hold them at once.",
}
INTRO_CHOOSE = {
    "steel2": "Choose Strong steel, and draw with it where the load is greatest.",
    "cable": "Choose Cable, and hang the deck from points above it.",
    "hydraulic": "Choose Hydraulic, and draw the ram where a part of the bridge has to lift.",
    "reversed-hydraulic": "Choose Reversed hydraulic, and draw it where a part has to be pulled in.",
}


def intro_guide(introduces):
    steps = [{"text": INTRO_CARDS[m], "next": True} for m in introduces]
    materials = [m for m in introduces if m in INTRO_CHOOSE]
    if materials:
        steps.append({"text": "Open the materials to find what is new.", "control": "Materials"})
        for m in materials:
            steps.append({"text": INTRO_CHOOSE[m], "control": "Material_" + m})
    return steps


class Stage:
    def __init__(self, code, title, *, ground, anchors, hint, par, budget, traffic, limits, areas=None,
                 forbidden=(), offer=(), needs=(), finish=None, fall=None, settings=None, camera=None,
                 ship=None, introduces=(), guide=None, room=None, note=""):
        self.code = code
        self.title = title
        m = re.fullmatch(r"([1-9]|1[0-6])([A-H])", code)
        if not m:
            raise ValueError(f"bad stage code {code}")
        self.map = int(m.group(1))
        self.ground = [(float(x), float(h)) for x, h in ground]
        self.anchors = [pt(p) for p in anchors]
        self.hint = hint
        self.par = par
        self.budget = budget
        self.traffic = traffic
        self.limits = limits
        self.areas = areas
        self.forbidden = list(forbidden)
        self.offer = set(offer)
        self.needs = list(needs)
        self.finish = finish
        self.fall = fall
        self.settings = settings or {}
        self.camera = camera
        self.ship = ship
        self.introduces = list(introduces)
        # The guided introduction: given by hand, or made from what the stage introduces.
        self.guide = guide if guide is not None else intro_guide(self.introduces)
        self.room = room
        self.note = note

    # The ground line: straight between the breakpoints, level beyond the outer ones.
    def height(self, x):
        g = self.ground
        if x <= g[0][0]:
            return g[0][1]
        for (x0, h0), (x1, h1) in zip(g, g[1:]):
            if x0 <= x <= x1:
                return h0 if x1 == x0 else h0 + (h1 - h0) * (x - x0) / (x1 - x0)
        return g[-1][1]

    def half_width(self):
        # A train's wagons wait behind its locomotive.
        xs = [abs(v["x"]) + 3.4 * v.get("carriages", 0) for v in self.traffic] + [abs(a[0]) for a in self.anchors]
        return max(30, int(math.ceil(max(xs))) + 12)

    def deck_anchors(self):
        """The anchors the traffic's road meets at the two ends of the gap."""
        start = self.traffic[0]["x"]
        end = self.ground[-1][0]
        y0, y1 = self.height(start), self.height(end)
        low = min(y0, y1) - 0.5
        gap = [x / 4 for x in range(int(start * 4), int(end * 4) + 1) if self.height(x / 4) < low]
        left = max((a for a in self.anchors if abs(a[1] - y0) < 0.01 and a[0] <= gap[0]), key=lambda a: a[0])
        right = min((a for a in self.anchors if abs(a[1] - y1) < 0.01 and a[0] >= gap[-1]), key=lambda a: a[0])
        return left, right

    def finish_x(self):
        if self.finish is not None:
            return self.finish
        return self.deck_anchors()[1][0] + 4

    def build_areas(self):
        if self.areas is not None:
            return [((x0, y0), (x1, y1)) for x0, y0, x1, y1 in self.areas]
        xs = [a[0] for a in self.anchors]
        ys = [a[1] for a in self.anchors]
        return [((min(xs) - 0.5, min(ys) - 0.5), (max(xs) + 0.5, max(ys) + 4.5))]

    def settings_json(self):
        lim = self.limits
        s = {
            "MaxPowerRoad": lim["road"],
            "MaxPowerBeam1": lim["steel1"],
            "MaxPowerBeam2": lim.get("steel2", round(lim["steel1"] * 1.5)),
            "MaxPowerCable": lim.get("cable", round(lim["steel1"] * 0.7)),
            "MaxPowerHydro": lim.get("hydraulic", lim["steel1"]),
            "RevMaxPowerHydro": lim.get("reversed", lim.get("hydraulic", lim["steel1"])),
            "EDIT_MultiplierBeam": 1,
            "MassPoint_OnJointBeams": 2,
            "Mass_SnapPoints": 10,
            "MassVehicle": self.traffic[0]["mass"],
            "ColorMultiSteel1": 0.02,
            "ColorMultiSteel2": 0.015,
            "ColorMultiCable": 0.02,
            "AutoScore": True,
            "InputScore": self.budget,
            "Beam2Map": "steel2" in self.offer,
            "CableMap": "cable" in self.offer,
            "HydraulicMap": bool({"hydraulic", "reversed-hydraulic"} & self.offer),
            "isMap1": False,
        }
        s.update(self.settings)
        return s

    def default_views(self, d):
        """The views the game frames from the stage file `d` when it gives none (as the game
        works them out): (build, test) rectangles as (x0, y0, x1, y1)."""
        xs = [p for a in d["buildAreas"] for p in (a["min"][0], a["max"][0])] + [a[0] for a in d["anchors"]]
        ys = [p for a in d["buildAreas"] for p in (a["min"][1], a["max"][1])] + [a[1] for a in d["anchors"]]
        x0, x1, y0, y1 = min(xs), max(xs), min(ys), max(ys)
        heights = d["terrain"]["heights"]
        n = len(heights)
        ground = [h for i, h in enumerate(heights) if x0 <= i - n / 2 <= x1]
        floor = min([d["fallDepth"], y0] + ground)
        work = (x0 - 1, min(y0, floor) - 0.5, x1 + 1, y1 + 0.5)
        bx0, by0, bx1, by1 = work
        for v in d["vehicles"]:
            px, py = v["position"]
            bx0, bx1 = min(bx0, px), max(bx1, px)
            by0, by1 = min(by0, py), max(by1, py + 2)
        tx1 = max(bx1, max(d["finish"][0], d["stopMarker"][0]) + 2)
        bx1 = max(bx1, d["finish"][0] + 1.5)
        return (bx0, by0, bx1, by1), (bx0, by0, tx1, by1)

    def camera_json(self, d):
        # The game frames both views from the stage's geometry; a description gives figures of
        # its own only where that framing does not suit it. A bridge that opens rises above its
        # build areas: the test view then reaches up to `test_top`.
        cam = dict(self.camera or {"fieldOfView": 60})
        top = cam.pop("test_top", None)
        if top is not None:
            _, (x0, y0, x1, y1) = self.default_views(d)
            cam["testView"] = {"min": [x0, y0], "max": [x1, max(y1, top)]}
        return cam

    def json(self):
        W = self.half_width()
        heights = [round(self.height(i - W), 3) for i in range(2 * W)]
        fx = self.finish_x()
        fall = self.fall
        if fall is None:
            left, right = self.deck_anchors()
            fall = min(left[1], right[1]) - 3
        vehicles = []
        for i, v in enumerate(self.traffic):
            e = {"kind": v["kind"], "position": [v["x"], self.height(v["x"])], "mass": v["mass"]}
            e["front"] = v.get("front", i == 0)
            for k, val in v.items():
                if k not in ("kind", "x", "mass", "front"):
                    e[k] = val
            vehicles.append(e)
        areas = self.build_areas()
        # Nodes outside the build areas are trimmed away: the grid need only reach them.
        gw = int(math.floor(max(max(abs(p[0]), abs(q[0])) for p, q in areas) + 1e-9))
        gh = int(math.floor(max(max(abs(p[1]), abs(q[1])) for p, q in areas) + 1e-9))
        d = {
            "code": self.code,
            "title": self.title,
            "settings": self.settings_json(),
            "grid": {"width": gw, "height": gh},
            "anchors": [list(a) for a in self.anchors],
            "buildAreas": [{"min": list(p), "max": list(q)} for p, q in areas],
        }
        if self.forbidden:
            d["forbidden"] = [{"min": [x0, y0], "max": [x1, y1]} for x0, y0, x1, y1 in self.forbidden]
        d.update({
            # Deep enough that a high bank's strip still reaches below the valley floor.
            "terrain": {"heights": heights, "separation": [1, -max(10, max(heights) - min(heights) + 4), 2]},
            "camera": None,
            "vehicles": vehicles,
            "finish": [fx, self.height(fx)],
            "stopMarker": [fx + 2, self.height(fx + 2)],
            "fallDepth": fall,
            "hint": self.hint.json(),
            "par": self.par.json(),
        })
        d["camera"] = self.camera_json(d)
        if self.ship:
            d["ship"] = self.ship
        if self.needs:
            d["needs"] = list(self.needs)
        if self.introduces:
            d["introduces"] = list(self.introduces)
        if self.guide:
            d["guide"] = self.guide
        return d

    # Faults the editor would refuse the bridge for, found before any run.
    def problems(self):
        out = []
        offered = {"road", "steel1"} | self.offer
        if {"hydraulic", "reversed-hydraulic"} & self.offer:
            offered |= {"hydraulic", "reversed-hydraulic"}
        areas = self.build_areas()
        inside = lambda p: any(a[0] <= p[0] <= b[0] and a[1] <= p[1] <= b[1] for a, b in areas)
        barred = lambda p: any(x0 <= p[0] <= x1 and y0 <= p[1] <= y1 for x0, y0, x1, y1 in self.forbidden)
        for name, bridge in (("hint", self.hint), ("par", self.par)):
            for m, a, b in bridge.beams:
                if m not in offered:
                    out.append(f"{name}: {m} is not offered")
                for p in (a, b):
                    if not inside(p):
                        out.append(f"{name}: {m} {a}-{b} ends outside the build areas at {p}")
                    if barred(p):
                        out.append(f"{name}: {m} {a}-{b} ends in a forbidden area at {p}")
                if _dragged_end(a, b) != b:
                    out.append(f"{name}: {m} {a}-{b} is longer than a drag")
            for i, (m1, a1, b1) in enumerate(bridge.beams):
                for m2, a2, b2 in bridge.beams[:i]:
                    if _cross(a1, b1, a2, b2):
                        out.append(f"{name}: {m1} {a1}-{b1} crosses {m2} {a2}-{b2}")
        for m in self.needs:
            if m not in self.par.materials():
                out.append(f"needs {m}, but the par bridge has none")
        return out


def _round_even(v):
    return float(round(v))  # Python rounds halves to even, as the grid does


def _dragged_end(a, b):
    dx, dy = b[0] - a[0], b[1] - a[1]
    d = math.hypot(dx, dy)
    if d > LONGEST_DRAG:
        dx, dy = dx / d * LONGEST_DRAG, dy / d * LONGEST_DRAG
    return (int(_round_even(a[0] + dx)), int(_round_even(a[1] + dy)))


def _cross(a, b, c, d):
    """Whether two beams meet anywhere but at a shared end."""

    def orient(p, q, r):
        v = (q[0] - p[0]) * (r[1] - p[1]) - (q[1] - p[1]) * (r[0] - p[0])
        return (v > 0) - (v < 0)

    def on(p, q, r):  # r on segment pq, collinear
        return min(p[0], q[0]) <= r[0] <= max(p[0], q[0]) and min(p[1], q[1]) <= r[1] <= max(p[1], q[1])

    shared = {a, b} & {c, d}
    o1, o2, o3, o4 = orient(a, b, c), orient(a, b, d), orient(c, d, a), orient(c, d, b)
    if o1 == o2 == o3 == o4 == 0:
        # Collinear: they overlap if more than an end point is shared.
        if a[0] == b[0]:
            lo1, hi1, lo2, hi2 = sorted((a[1], b[1])) + sorted((c[1], d[1]))
        else:
            lo1, hi1, lo2, hi2 = sorted((a[0], b[0])) + sorted((c[0], d[0]))
        return min(hi1, hi2) - max(lo1, lo2) > 0
    if shared:
        return False
    if o1 != o2 and o3 != o4:
        return True
    return (o1 == 0 and on(a, b, c)) or (o2 == 0 and on(a, b, d)) or (o3 == 0 and on(c, d, a)) or (
        o4 == 0 and on(c, d, b))


# ---------------------------------------------------------------------------------------------
# Output


def _inline(v):
    return json.dumps(v, separators=(", ", ": "))


def _flat(v):
    """Numbers, points and beams read best on one line."""
    if isinstance(v, list):
        return all(not isinstance(e, (list, dict)) for e in v) and len(v) <= 3
    if isinstance(v, dict):
        return all(not isinstance(e, dict) and (not isinstance(e, list) or _flat(e)) for e in v.values()) and len(v) <= 3
    return True


def _tidy(v):
    if isinstance(v, float) and v.is_integer():
        return int(v)
    if isinstance(v, list):
        return [_tidy(e) for e in v]
    if isinstance(v, dict):
        return {k: _tidy(e) for k, e in v.items()}
    return v


def dump(v, indent=0):
    if indent == 0:
        v = _tidy(v)
    pad = " " * indent
    if _flat(v):
        return _inline(v)
    if isinstance(v, list):
        if all(isinstance(e, (int, float)) for e in v):
            rows = [", ".join(_inline(e) for e in v[i:i + 20]) for i in range(0, len(v), 20)]
            return "[\n" + ",\n".join(pad + "  " + r for r in rows) + "\n" + pad + "]"
        return "[\n" + ",\n".join(pad + "  " + dump(e, indent + 2) for e in v) + "\n" + pad + "]"
    items = [pad + "  " + json.dumps(k) + ": " + dump(e, indent + 2) for k, e in v.items()]
    return "{\n" + ",\n".join(items) + "\n" + pad + "}"


def load_campaign():
    # The descriptions import this module by name: let them share the running copy.
    sys.modules.setdefault("stagegen", sys.modules[__name__])
    sys.dont_write_bytecode = True
    stages = []
    for f in sorted(CAMPAIGN.glob("map*.py")):
        found = importlib.util.spec_from_file_location(f.stem, f)
        mod = importlib.util.module_from_spec(found)
        sys.modules[f.stem] = mod
        found.loader.exec_module(mod)
        stages += mod.STAGES
    return stages


def pick(stages, codes):
    if not codes:
        return stages
    by = {s.code: s for s in stages}
    missing = [c for c in codes if c not in by]
    if missing:
        sys.exit(f"stagegen: no description for {', '.join(missing)}")
    return [by[c] for c in codes]


def write(stages, out_dir):
    ok = True
    for s in stages:
        for p in s.problems():
            print(f"{s.code}: {p}", file=sys.stderr)
            ok = False
        (out_dir / f"{s.code}.json").write_text(dump(s.json()) + "\n")
    return ok


def costs(stages):
    print(f"{'stage':6} {'budget':>7} {'hint':>7} {'par':>7} {'deck':>6}  {'budget window':>15}  par room  hint in band")
    for s in stages:
        h = int(s.hint.cost(s.map))
        p = int(s.par.cost(s.map))
        left, right = s.deck_anchors()
        dk = int(deck(left, right).cost(s.map))
        lo = max(h / TWO_STARS, p / THREE_STARS)
        hi = h / THREE_STARS
        window = f"{math.ceil(lo)}-{math.ceil(hi) - 1}" if lo < hi else "none"
        I = s.budget
        room = THREE_STARS * I / p - 1
        band = (h - THREE_STARS * I) / ((TWO_STARS - THREE_STARS) * I)
        flag = ""
        if not (p <= THREE_STARS * I and THREE_STARS * I < h <= TWO_STARS * I):
            flag = "  <-- outside"
        print(f"{s.code:6} {I:7} {h:7} {p:7} {dk:6}  {window:>15}  {room:7.1%}  {band:6.0%}{flag}")


def forces(stages, program, out_dir, jobs):
    """Each stage's bridges run headless, with the peak joint forces against the stage's limits."""
    from concurrent.futures import ThreadPoolExecutor

    def one(job):
        s, what, extra = job
        cmd = [str(program), "--headless", "--data-dir", str(out_dir / ".data"), "--stage",
               str(out_dir / f"{s.code}.json"), "--run"] + extra
        r = subprocess.run(cmd, capture_output=True, text=True)
        line = [l for l in r.stdout.splitlines() if l.startswith("{")]
        return s, what, json.loads(line[-1]) if line else {"outcome": r.stderr.strip()[:80]}

    jobs_list = []
    for s in stages:
        jobs_list += [(s, "hint", ["--hint"]), (s, "par", ["--par"]), (s, "deck", ["--plain-deck"])]
        jobs_list += [(s, "w/o " + m, ["--par", "--without", m]) for m in s.needs]
    with ThreadPoolExecutor(jobs) as pool:
        results = list(pool.map(one, jobs_list))
    for s, what, j in results:
        lim = s.settings_json()
        f = j.get("max_force", {})
        peak = "  ".join(f"{k} {int(f[k] / 1000)}k/{int(lim[key] / 1000)}k" for k, key in
                         (("road", "MaxPowerRoad"), ("steel1", "MaxPowerBeam1"), ("steel2", "MaxPowerBeam2"),
                          ("cable", "MaxPowerCable"), ("hydraulic", "MaxPowerHydro"),
                          ("reversed-hydraulic", "RevMaxPowerHydro"))
                         if f.get(k))
        ship = j.get("ship", "none")
        ship = "" if ship == "none" else f"  ship {ship}"
        print(f"{s.code:4} {what:12} {j.get('outcome', '?'):8} stars {j.get('stars', '-')} cost {j.get('cost', '-'):>6}"
              f" refused {j.get('refused', '-')} broken {j.get('broken', '-'):>2} t {j.get('sim_seconds', '-'):>5}  {peak}{ship}")


# ---------------------------------------------------------------------------------------------
# Tuning: strength limits from the bridges' own forces, budgets from their costs

HOLD = 1.2    # a limit this far above the largest force the hint or the par puts on its material
BREAK = 1.1   # ... and this far below the force that must break it (plain deck, missing material)
ROOM = {"A": 0.05, "B": 0.045, "C": 0.04, "D": 0.035, "E": 0.03, "F": 0.025, "G": 0.02, "H": 0.015}
LIMIT_KEYS = {"road": "MaxPowerRoad", "steel1": "MaxPowerBeam1", "steel2": "MaxPowerBeam2", "cable": "MaxPowerCable",
              "hydraulic": "MaxPowerHydro", "reversed-hydraulic": "RevMaxPowerHydro"}
LIMIT_NAMES = {"road": "road", "steel1": "steel1", "steel2": "steel2", "cable": "cable", "hydraulic": "hydraulic",
               "reversed-hydraulic": "reversed"}


def stand_in(stage, material):
    """The material verify draws in place of `material` when it checks the par without it."""
    if material == "steel2":
        return "steel1"
    return "steel2" if "steel2" in stage.offer else "steel1"


def _headless(program, stage_file, data_dir, extra):
    cmd = [str(program), "--headless", "--data-dir", str(data_dir), "--stage", str(stage_file), "--run"] + extra
    r = subprocess.run(cmd, capture_output=True, text=True)
    line = [l for l in r.stdout.splitlines() if l.startswith("{")]
    return json.loads(line[-1]) if line else {"outcome": "error: " + r.stderr.strip()[:100]}


def _strong_runs(stages, program, out_dir, jobs):
    """Each stage's hint, par, plain deck and par-without-material runs with every limit out of
    reach: the forces the bridges meet when nothing gives way."""
    from concurrent.futures import ThreadPoolExecutor
    strong = out_dir / ".strong"
    strong.mkdir(parents=True, exist_ok=True)
    jobs_list = []
    for s in stages:
        d = s.json()
        for key in LIMIT_KEYS.values():
            d["settings"][key] = 1e8
        # Nor may the cost ceiling refuse a beam.
        d["settings"]["InputScore"] = 1e6
        f = strong / f"{s.code}.json"
        f.write_text(json.dumps(d))
        jobs_list += [(s, "hint", f, ["--hint"]), (s, "par", f, ["--par"]), (s, "deck", f, ["--plain-deck"])]
        jobs_list += [(s, "w/o " + m, f, ["--par", "--without", m]) for m in s.needs]
    with ThreadPoolExecutor(jobs) as pool:
        got = list(pool.map(lambda j: (j[0], j[1], _headless(program, j[2], out_dir / ".data", j[3])), jobs_list))
    runs = {}
    for s, what, j in got:
        runs.setdefault(s.code, {})[what] = j
    return runs


def suggest_limits(stage, runs):
    """Limits that hold the hint and the par with HOLD to spare and still break the plain deck
    and the par without each material it needs; (limits, problems)."""
    peak = lambda what, m: runs.get(what, {}).get("max_force", {}).get(m, 0) or 0
    lo, hi = {}, {}
    for m in LIMIT_KEYS:
        need = max(peak("hint", m), peak("par", m))
        if need > 0:
            lo[m] = need * HOLD
    d = peak("deck", "road")
    # A plain deck that fails with every limit out of reach (a ship it stops) needs no weak road.
    if d > 0 and runs.get("deck", {}).get("outcome") == "passed":
        hi["road"] = d / BREAK
    problems = []
    for m in stage.needs:
        if m in ("hydraulic", "reversed-hydraulic"):
            # Without rams nothing opens: the ship's course decides, not a force.
            j = runs.get("w/o " + m, {})
            if j.get("outcome") == "passed":
                problems.append(f"the par passes without {m} (ship {j.get('ship')})")
            continue
        r = stand_in(stage, m)
        w = peak("w/o " + m, r)
        hi[r] = min(hi.get(r, math.inf), w / BREAK) if w > 0 else 0
    for what in ("hint", "par"):
        j = runs.get(what, {})
        if j.get("outcome") != "passed" or j.get("broken", 0):
            problems.append(f"{what} {j.get('outcome')} with {j.get('broken')} broken even with every limit out of reach")
    out = {}
    for m in set(lo) | set(hi):
        a, b = lo.get(m, 0), hi.get(m, math.inf)
        if a > b:
            problems.append(f"{LIMIT_NAMES[m]}: must hold {a / HOLD / 1000:.1f}k but break at {b * BREAK / 1000:.1f}k")
            v = (a + b) / 2
        elif b == math.inf:
            v = a
        elif a == 0:
            v = b * 0.9
        else:
            v = math.sqrt(a * b)
        out[m] = int(math.ceil(v / 1000.0)) * 1000
    # Strong steel is never the weaker of the two: where nothing caps it, it is half again as
    # strong as grade 1.
    if "steel2" in out and out["steel2"] < out.get("steel1", 0):
        if "steel2" in hi:
            problems.append(f"steel2 {out['steel2']} would be weaker than steel1 {out['steel1']}")
        else:
            out["steel2"] = int(math.ceil(out["steel1"] * 1.5 / 1000.0)) * 1000
    # Steel grade 1 is always given; a stage whose bridges use none keeps it below grade 2.
    if "steel1" not in out:
        out["steel1"] = min(out.get("steel2", 30000), 30000)
    return out, problems


def _stage_block(code):
    """(file, start, end) of the Stage(...) call that describes `code`."""
    for f in sorted(CAMPAIGN.glob("map*.py")):
        text = f.read_text()
        m = re.search(r'Stage\(\s*"' + re.escape(code) + r'"', text)
        if not m:
            continue
        depth, i = 0, m.start() + len("Stage")
        for j in range(i, len(text)):
            if text[j] == "(":
                depth += 1
            elif text[j] == ")":
                depth -= 1
                if depth == 0:
                    return f, m.start(), j + 1
    raise SystemExit(f"stagegen: no Stage(...) for {code}")


def _replace_arg(code, key, value_text):
    f, a, b = _stage_block(code)
    text = f.read_text()
    block = text[a:b]
    m = re.search(r"\b" + key + r"=", block)
    if not m:
        raise SystemExit(f"stagegen: {code} has no {key}=")
    i = m.end()
    depth, j = 0, i
    while j < len(block):
        c = block[j]
        if c in "([{":
            depth += 1
        elif c in ")]}":
            if depth == 0:
                break
            depth -= 1
        elif c == "," and depth == 0:
            break
        j += 1
    block = block[:i] + value_text + block[j:]
    f.write_text(text[:a] + block + text[b:])


def _limits_text(limits):
    order = ["road", "steel1", "steel2", "cable", "hydraulic", "reversed-hydraulic"]
    return "dict(" + ", ".join(f"{LIMIT_NAMES[m]}={limits[m]}" for m in order if m in limits) + ")"


def tune(stages, program, out_dir, jobs, apply):
    runs = _strong_runs(stages, program, out_dir, jobs)
    ok = True
    for s in stages:
        r = runs.get(s.code, {})
        limits, problems = suggest_limits(s, r)
        peaks = []
        for what in ["hint", "par", "deck"] + ["w/o " + m for m in s.needs]:
            j = r.get(what, {})
            f = j.get("max_force", {})
            text = " ".join(f"{LIMIT_NAMES[m]} {f[m] / 1000:.0f}k" for m in LIMIT_KEYS if f.get(m))
            ref = f" REFUSED {j['refused']}" if j.get('refused') else ''
            peaks.append(f"{what}: {j.get('outcome')} {j.get('sim_seconds', '')}s {text}{ref}")
        print(f"{s.code}: {_limits_text(limits)}")
        for p in peaks:
            print(f"    {p}")
        for p in problems:
            print(f"    PROBLEM {p}")
            ok = False
        if apply and not problems:
            _replace_arg(s.code, "limits", _limits_text(limits))
    return ok


def budgets(stages, apply):
    """The budget that leaves the par its map's room under the three-star line, and whether the
    hint then lands on two stars."""
    ok = True
    for s in stages:
        room = s.room if s.room is not None else ROOM[s.code[-1]]
        h, p = s.hint.cost(s.map), s.par.cost(s.map)
        I = int(math.ceil(p * (1 + room) / THREE_STARS))
        good = THREE_STARS * I < h <= TWO_STARS * I
        lo, hi = (1 + room), (1 + room) * TWO_STARS / THREE_STARS
        flag = "" if good else f"  <-- the hint should cost {lo * p:.0f} to {hi * p:.0f}"
        print(f"{s.code}: budget {I} (par {p:.0f}, hint {h:.0f}, hint/par {h / p:.3f}){flag}")
        ok &= good
        if apply and good:
            _replace_arg(s.code, "budget", str(I))
    return ok


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("command", choices=("write", "costs", "check", "forces", "tune", "budget"))
    ap.add_argument("--apply", action="store_true", help="tune/budget: write the figures into the descriptions")
    ap.add_argument("codes", nargs="*")
    ap.add_argument("--out", type=Path, default=ROOT / "data" / "stages")
    ap.add_argument("--program", type=Path, default=ROOT / "build" / "src" / "app" / "spanwright")
    ap.add_argument("--jobs", type=int, default=4)
    args = ap.parse_intermixed_args()
    stages = pick(load_campaign(), args.codes)
    if args.command == "costs":
        costs(stages)
        return 0
    if args.command == "budget":
        return 0 if budgets(stages, args.apply) else 1
    args.out.mkdir(parents=True, exist_ok=True)
    ok = write(stages, args.out)
    if args.command == "write":
        return 0 if ok else 1
    if args.command == "forces":
        forces(stages, args.program, args.out, args.jobs)
        return 0 if ok else 1
    if args.command == "tune":
        return 0 if tune(stages, args.program, args.out, args.jobs, args.apply) and ok else 1
    costs(stages)
    files = [str(args.out / f"{s.code}.json") for s in stages]
    r = subprocess.run([str(args.program), "verify", "--jobs", str(args.jobs)] + files)
    return 0 if ok and r.returncode == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
