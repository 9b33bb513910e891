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


def truss(kind, a, b, h, panel=1, material="steel1", chord=None, posts=None, diagonals=None, verticals=True):
    """A truss on the deck line from a to b (the deck itself is drawn by deck()).

    kind: "pratt" (diagonals fall toward the middle), "howe" (they rise toward it), "warren"
    (top joints over the middle of each panel; `panel` even), "k" (K panels; `h` even).
    h > 0 builds above the deck, h < 0 hangs the truss below it; for Pratt and Howe trusses h may
    list one height per inner joint (a polygonal top chord). The end posts slope from the
    ends of the deck to the first top joint. chord/posts/diagonals: materials of the top chord,
    the verticals and the diagonals (default `material`).
    """
    a, b = pt(a), pt(b)
    chord = chord or material
    posts = posts or material
    diagonals = diagonals or material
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
    out += bar(low(0), high(1), diagonals)
    out += bar(low(n), high(n - 1), diagonals)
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


# ---------------------------------------------------------------------------------------------
# Stages


class Stage:
    def __init__(self, code, title, *, ground, anchors, hint, par, budget, traffic, limits, areas=None,
                 forbidden=(), offer=(), needs=(), finish=None, fall=None, settings=None, camera=None,
                 note=""):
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
        xs = [abs(v["x"]) for v in self.traffic] + [abs(a[0]) for a in self.anchors]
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
            "RevMaxPowerHydro": lim.get("hydraulic", lim["steel1"]),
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
            "HydraulicMap": "hydraulic" in self.offer,
            "isMap1": False,
        }
        s.update(self.settings)
        return s

    def camera_json(self):
        # The game frames both views from the stage's geometry; a description gives figures of
        # its own only where that framing does not suit it.
        return self.camera or {"fieldOfView": 60}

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
            "camera": self.camera_json(),
            "vehicles": vehicles,
            "finish": [fx, self.height(fx)],
            "stopMarker": [fx + 2, self.height(fx + 2)],
            "fallDepth": fall,
            "hint": self.hint.json(),
            "par": self.par.json(),
        })
        if self.needs:
            d["needs"] = list(self.needs)
        return d

    # Faults the editor would refuse the bridge for, found before any run.
    def problems(self):
        out = []
        offered = {"road", "steel1"} | self.offer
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
                         (("road", "MaxPowerRoad"), ("steel1", "MaxPowerBeam1"), ("steel2", "MaxPowerBeam2"))
                         if f.get(k))
        print(f"{s.code:4} {what:12} {j.get('outcome', '?'):8} stars {j.get('stars', '-')} cost {j.get('cost', '-'):>6}"
              f" refused {j.get('refused', '-')} broken {j.get('broken', '-'):>2} t {j.get('sim_seconds', '-'):>5}  {peak}")


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("command", choices=("write", "costs", "check", "forces"))
    ap.add_argument("codes", nargs="*")
    ap.add_argument("--out", type=Path, default=ROOT / "data" / "stages")
    ap.add_argument("--program", type=Path, default=ROOT / "build" / "src" / "app" / "spanwright")
    ap.add_argument("--jobs", type=int, default=4)
    args = ap.parse_args()
    stages = pick(load_campaign(), args.codes)
    if args.command == "costs":
        costs(stages)
        return 0
    args.out.mkdir(parents=True, exist_ok=True)
    ok = write(stages, args.out)
    if args.command == "write":
        return 0 if ok else 1
    if args.command == "forces":
        forces(stages, args.program, args.out, args.jobs)
        return 0 if ok else 1
    costs(stages)
    files = [str(args.out / f"{s.code}.json") for s in stages]
    r = subprocess.run([str(args.program), "verify", "--jobs", str(args.jobs)] + files)
    return 0 if ok and r.returncode == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
