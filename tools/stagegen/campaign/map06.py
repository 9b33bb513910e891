"""Map 6: hydraulic rams.

A ship must pass: the player's rams lift the bridge open, the ship sails once every ram is out,
the rams close behind it and the traffic waits until they are back. A split point (the lock
tool) lets the two halves of a node part while the bridge is open and welds them again when
the rams are home. Every stage's par opens two leaves over the channel and fails with steel in
place of its rams (the ship runs into it). A ram's own end on an anchor holds only the anchor's
building limit, so rams stand on steel footings. Leaves over eight units (6A); a side channel
past a fixed span and a rock (6B); a wide barge between leaves of six (6C); footings on rocks in
the water (6D); a low barge under high ledges, short rams (6E); leaves of eight for two cars
(6F); a heavy truck on shallow ledges (6G); and the tractor over fourteen units (6H).
"""

from stagegen import Bridge, Stage, car, deck, members, ship, tractor, truck, truss


def ram(a, b, reversed=False):
    return members([(a, b)], "reversed-hydraulic" if reversed else "hydraulic")


def leaf(hinge, tip, h=1, kind="pratt", material="steel1"):
    """A deck from the bank hinge to the tip with a truss over it (a Warren truss in two-unit
    panels)."""
    a, b = sorted([hinge, tip])
    return deck(a, b) + truss(kind, a, b, h, material=material, panel=2 if kind == "warren" else 1)


def tripod(feet, top):
    """A node held by steel from two anchors: a ram's footing (a ram's own end on an anchor holds
    only the anchor's building limit)."""
    return members([(f, top) for f in feet])


def lift(hinge, tip, ram_top, feet, foot, h=1, kind="pratt"):
    """A leaf from `hinge` to `tip` and the ram that lifts it from a footing on `feet`."""
    return leaf(hinge, tip, h, kind) + tripod(feet, foot) + ram(foot, ram_top)


def split(bridge, *points):
    return Bridge(bridge.beams, list(bridge.unlock) + list(points))


def gorge(left, right, floor, ledge):
    """Banks at 0 with edges at left and right, a ledge `ledge` deep two units wide on each wall."""
    return [(-40, 0), (left, 0), (left + 1, ledge), (left + 2, ledge), (left + 3, floor), (right - 3, floor),
            (right - 2, ledge), (right - 1, ledge), (right, 0), (40, 0)]


def bascule(hinge, tip, kind, feet, radius=2, depth=4, h=1):
    """A leaf lifted by a ram `radius` from its hinge, standing `depth` below the deck on a
    footing held from `feet`."""
    d = 1 if tip[0] > hinge[0] else -1
    top = (hinge[0] + d * radius, hinge[1])
    foot = (top[0], top[1] - depth)
    return lift(hinge, tip, top, feet, foot, h=h, kind=kind)


def pair(half, ledge, kind, radius=2, depth=None, middle=0, h=1):
    """Two leaves over a channel at `middle`, hinged `half` either side of it, lifted by rams on
    footings held from ledges `ledge` deep (two anchors a side, next to the hinges)."""
    depth = depth or -ledge - 1
    l, r = middle - half, middle + half
    left = bascule((l, 0), (middle, 0), kind, [(l + 1, ledge), (l + 2, ledge)], radius, depth, h)
    right = bascule((r, 0), (middle, 0), kind, [(r - 1, ledge), (r - 2, ledge)], radius, depth, h)
    return split(left + right, (middle, 0))


def ledged(anchors_x, ledge):
    return [(x, ledge) for x in anchors_x]


_6b_fixed = deck((-7, 0), (-1, 0)) + truss("pratt", (-7, 0), (-1, 0), 1) + members([((-1, -3), (-1, 0)), ((-1, -3), (-2, 0))])

STAGES = [
    # Two leaves meet over the channel; a ram under each lifts it for the ship.
    Stage(
        "6A", "Bascule",
        ground=gorge(-4, 4, -9, -5),
        anchors=[(-5, 0), (-4, 0)] + ledged([-3, -2, 2, 3], -5) + [(4, 0), (5, 0)],
        areas=[(-5.5, -5.5, 5.5, 1.5)],
        offer=["hydraulic"], needs=["hydraulic"], introduces=["hydraulic", "split-point", "ship"],
        traffic=[car(-9)],
        camera=dict(test_top=4.5),
        ship=ship(0, -1.5, (2, 5)),
        limits=dict(road=41000, steel1=44000, hydraulic=52000),
        budget=7855,
        hint=pair(4, -5, "pratt"),
        par=pair(4, -5, "pratt", radius=1, depth=3),
    ),
    # The channel runs near the far bank: a fixed span to a rock, then the leaves.
    Stage(
        "6B", "Side Channel",
        ground=[(-40, 0), (-7, 0), (-6, -9), (-2, -9), (-1, -3), (0, -5), (1, -5), (2, -9), (4, -9), (5, -5),
                (6, -5), (7, 0), (40, 0)],
        anchors=[(-8, 0), (-7, 0), (-1, -3), (0, -5), (1, -5), (5, -5), (6, -5), (7, 0), (8, 0)],
        areas=[(-8.5, -5.5, 8.5, 1.5)],
        offer=["hydraulic"], needs=["hydraulic"],
        traffic=[car(-12)],
        camera=dict(test_top=4.5),
        ship=ship(3, -1.5, (2, 5)),
        limits=dict(road=41000, steel1=44000, hydraulic=52000),
        budget=11091,
        hint=_6b_fixed + pair(4, -5, "pratt", middle=3),
        par=_6b_fixed + pair(4, -5, "pratt", middle=3, radius=1, depth=3),
    ),
    # A broad barge: longer leaves lift clear of four units.
    Stage(
        "6C", "Wide Ship",
        ground=gorge(-6, 6, -9, -5),
        anchors=[(-7, 0), (-6, 0)] + ledged([-5, -4, 4, 5], -5) + [(6, 0), (7, 0)],
        areas=[(-7.5, -5.5, 7.5, 1.5)],
        offer=["hydraulic"], needs=["hydraulic"],
        traffic=[car(-11), car(-14)],
        camera=dict(test_top=6.5),
        ship=ship(0, -1.5, (4, 5)),
        limits=dict(road=38000, steel1=51000, hydraulic=49000),
        budget=10089,
        hint=pair(6, -5, "pratt"),
        par=pair(6, -5, "warren"),
    ),
    # No ledges: the rams' footings stand on two rocks in the water, twelve units apart.
    Stage(
        "6D", "Rock Footings",
        ground=[(-40, 0), (-6, 0), (-5, -9), (-4, -5), (-3, -5), (-2, -9), (2, -9), (3, -5), (4, -5), (5, -9),
                (6, 0), (40, 0)],
        anchors=[(-7, 0), (-6, 0), (-4, -5), (-3, -5), (3, -5), (4, -5), (6, 0), (7, 0)],
        areas=[(-7.5, -5.5, 7.5, 1.5)],
        offer=["hydraulic"], needs=["hydraulic"],
        traffic=[truck(-11)],
        camera=dict(test_top=6.5),
        ship=ship(0, -1.5, (2, 5)),
        limits=dict(road=38000, steel1=44000, hydraulic=42000),
        budget=10041,
        hint=split(bascule((-6, 0), (0, 0), "pratt", [(-4, -5), (-3, -5)])
                   + bascule((6, 0), (0, 0), "pratt", [(4, -5), (3, -5)]), (0, 0)),
        par=split(bascule((-6, 0), (0, 0), "warren", [(-4, -5), (-3, -5)])
                  + bascule((6, 0), (0, 0), "warren", [(4, -5), (3, -5)]), (0, 0)),
    ),
    # A low barge under high ledges: short rams lift the leaves far enough.
    Stage(
        "6E", "Low Barge",
        ground=gorge(-4, 4, -9, -3),
        anchors=[(-5, 0), (-4, 0)] + ledged([-3, -2, 2, 3], -3) + [(4, 0), (5, 0)],
        areas=[(-5.5, -3.5, 5.5, 1.5)],
        offer=["hydraulic"], needs=["hydraulic"],
        traffic=[car(-9), car(-12)],
        camera=dict(test_top=2.5),
        ship=ship(0, -1.25, (3, 3)),
        limits=dict(road=72000, steel1=38000, hydraulic=37000),
        budget=5894,
        hint=pair(4, -3, "pratt", radius=1, depth=2),
        par=pair(4, -3, "warren", radius=1, depth=2),
    ),
    # Sixteen units and two cars: leaves of eight.
    Stage(
        "6F", "Long Leaves",
        ground=gorge(-8, 8, -9, -5),
        anchors=[(-9, 0), (-8, 0)] + ledged([-7, -6, 6, 7], -5) + [(8, 0), (9, 0)],
        areas=[(-9.5, -5.5, 9.5, 1.5)],
        offer=["hydraulic"], needs=["hydraulic"],
        traffic=[car(-13), car(-16)],
        camera=dict(test_top=8.5),
        ship=ship(0, -1.5, (2.5, 5)),
        limits=dict(road=63000, steel1=85000, hydraulic=66000),
        budget=11640,
        hint=pair(8, -5, "pratt"),
        par=pair(8, -5, "warren"),
    ),
    # A heavy truck, shallow ledges: short rams far from the hinges lift the leaves a little,
    # enough for a low ship.
    Stage(
        "6G", "Heavy Bascule",
        ground=gorge(-6, 6, -9, -4),
        anchors=[(-7, 0), (-6, 0)] + ledged([-5, -4, 4, 5], -4) + [(6, 0), (7, 0)],
        areas=[(-7.5, -4.5, 7.5, 1.5)],
        offer=["hydraulic"], needs=["hydraulic"],
        traffic=[truck(-11, mass=1600)],
        camera=dict(test_top=4.5),
        ship=ship(0, -1.5, (2, 4)),
        limits=dict(road=34000, steel1=46000, hydraulic=43000),
        budget=8710,
        hint=pair(6, -4, "pratt", depth=3),
        par=pair(6, -4, "warren", depth=3),
    ),
    # The tractor and its trailer over fourteen units.
    Stage(
        "6H", "Tractor Bascule",
        ground=gorge(-7, 7, -9, -5),
        anchors=[(-8, 0), (-7, 0)] + ledged([-6, -5, 5, 6], -5) + [(7, 0), (8, 0)],
        areas=[(-8.5, -5.5, 8.5, 2.5)],
        offer=["hydraulic"], needs=["hydraulic"],
        traffic=[tractor(-12)],
        camera=dict(test_top=7.5),
        ship=ship(0, -1.5, (2, 5)),
        limits=dict(road=68000, steel1=97000, hydraulic=81000),
        budget=11223,
        hint=pair(7, -5, "pratt", h=[1, 1, 2, 2, 1, 1]),
        par=pair(7, -5, "pratt"),
    ),
]
