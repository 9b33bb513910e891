"""Map 11: split points and rams together with fixed spans.

Opening bridges as parts of longer crossings: leaves between fixed approach spans for a truck
(11A); pulled leaves from towers on approach spans for a truck (11B); a truss to an island and
two leaves over the channel beyond it for two cars (11C); one leaf pushed and one pulled for a
truck (11D); short rams on high ledges for a low barge and a truck (11E); leaves from rocks in
the water between approach spans (11F); a broad ship between leaves of seven (11G); and the
tractor over a strait with approach spans (11H).
"""

from stagegen import Bridge, Stage, camel, car, deck, members, ship, tractor, truck, truss

from map06 import bascule, gorge, ledged, pair, ram, split, tripod
from map07 import _7d, _7g, approach, pulled, rocks
from map10 import over


def flanked(half, channel, ledge, kind="pratt", h=1, radius=2, depth=None):
    """Approach spans from the banks at +-half to posts on ledges at +-channel, and two leaves
    from the posts over the channel."""
    out = Bridge()
    for sgn in (-1, 1):
        bank, post = (sgn * half, 0), (sgn * channel, 0)
        lo, hi = sorted([bank, post])
        out += deck(lo, hi) + truss("pratt", lo, hi, h)
        out += members([((sgn * channel, ledge), post)])
    return out + pair(channel, ledge, kind, radius=radius, depth=depth)


STAGES = [
    # Approach spans to posts on ledges, leaves over the channel between them; a truck.
    Stage(
        "11A", "Approaches",
        ground=[(-40, 0), (-8, 0), (-7, -9), (-5, -9), (-4, -4), (-2, -4), (-1, -9), (1, -9), (2, -4), (4, -4), (5, -9),
                (7, -9), (8, 0), (40, 0)],
        anchors=[(-9, 0), (-8, 0), (-4, -4), (-3, -4), (-2, -4), (2, -4), (3, -4), (4, -4), (8, 0), (9, 0)],
        areas=[(-9.5, -4.5, 9.5, 1.5)],
        offer=["hydraulic"], needs=["hydraulic"],
        traffic=[truck(-13)],
        camera=dict(test_top=4.5),
        ship=ship(0, -1.5, (2, 5)),
        limits=dict(road=40000, steel1=59000, hydraulic=64000),
        budget=11369,
        hint=flanked(8, 4, -4, radius=1, depth=3) + members([((-9, 0), (-7, 1)), ((9, 0), (7, 1))]),
        par=flanked(8, 4, -4, kind="warren", radius=1, depth=3),
    ),
    # Towers on fixed spans out to rocks pull one-beam leaves; a truck.
    Stage(
        "11B", "Towers for a Truck",
        ground=rocks(7, 3, 4, -3),
        anchors=[(-8, 0), (-7, 0), (-4, -3), (-3, -3), (3, -3), (4, -3), (7, 0), (8, 0)],
        areas=[(-8.5, -3.5, 8.5, 2.5)],
        offer=["hydraulic"], needs=["reversed-hydraulic"],
        traffic=[truck(-12)],
        camera=dict(test_top=3.5),
        ship=ship(0, -1.5, (1.6, 4.5)),
        limits=dict(road=28000, steel1=35000, reversed=28000),
        budget=10395,
        hint=_7d(1),
        par=_7d(0),
    ),
    # Past an island: a truss to it, two leaves over the channel beyond; two cars.
    Stage(
        "11C", "Island Channel",
        ground=[(-40, 0), (-9, 0), (-8, -7), (-5, -7), (-4, 0), (-1, 0), (0, -4), (1, -4), (2, -9), (6, -9), (7, -4),
                (8, -4), (9, 0), (40, 0)],
        anchors=[(-10, 0), (-9, 0), (-4, 0), (-1, 0), (0, -4), (1, -4), (7, -4), (8, -4), (9, 0), (10, 0)],
        areas=[(-10.5, -0.5, -0.5, 2.5), (-1.5, -4.5, 10.5, 1.5)],
        offer=["hydraulic"], needs=["hydraulic"],
        traffic=[car(-13), car(-16)],
        camera=dict(test_top=5),
        ship=ship(4, -1.5, (2, 5)),
        limits=dict(road=32000, steel1=38000, hydraulic=37000),
        budget=11177,
        hint=over((-9, 0), (-4, 0), 2) + deck((-4, 0), (-1, 0)) + pair(5, -4, "pratt", middle=4, depth=3),
        par=over((-9, 0), (-4, 0), camel(5, 2)) + deck((-4, 0), (-1, 0)) + pair(5, -4, "pratt", middle=4, depth=3),
    ),
    # A ledge under one bank only: one leaf pushed, one pulled, and a truck.
    Stage(
        "11D", "Push and Pull Freight",
        ground=[(-40, 0), (-4, 0), (-3, -4), (-2, -4), (-1, -9), (3, -9), (4, 0), (40, 0)],
        anchors=[(-5, 0), (-4, 0), (-3, -4), (-2, -4), (4, 0), (5, 0), (6, 0)],
        areas=[(-5.5, -4.5, 6.5, 2.5)],
        offer=["hydraulic"], needs=["hydraulic", "reversed-hydraulic"],
        traffic=[truck(-9)],
        camera=dict(test_top=4.5),
        ship=ship(0.5, -1.5, (1.4, 4.5)),
        limits=dict(road=74000, steel1=72000, hydraulic=66000, reversed=50000),
        budget=7463,
        hint=_7g("pratt") + members([((4, 2), (6, 0)), ((-3, -3), (-4, 0))]),
        par=_7g("warren") + members([((4, 2), (6, 0))]),
    ),
    # High ledges and a low barge: short rams lift leaves of six a little; a truck.
    Stage(
        "11E", "Low Barge Freight",
        ground=gorge(-6, 6, -9, -3),
        anchors=[(-7, 0), (-6, 0)] + ledged([-5, -4, 4, 5], -3) + [(6, 0), (7, 0)],
        areas=[(-7.5, -3.5, 7.5, 1.5)],
        offer=["hydraulic"], needs=["hydraulic"],
        traffic=[truck(-11)],
        camera=dict(test_top=3.5),
        ship=ship(0, -1.25, (3, 3)),
        limits=dict(road=101000, steel1=51000, hydraulic=50000),
        budget=7598,
        hint=pair(6, -3, "pratt", radius=1, depth=2),
        par=pair(6, -3, "warren", radius=1, depth=2),
    ),
    # Rocks in the water carry the leaves' rams and posts for approach spans.
    Stage(
        "11F", "Rock Channel",
        ground=[(-40, 0), (-9, 0), (-8, -9), (-6, -9), (-5, -4), (-2, -4), (-1, -9), (1, -9), (2, -4), (5, -4), (6, -9),
                (8, -9), (9, 0), (40, 0)],
        anchors=[(-10, 0), (-9, 0), (-5, -4), (-4, -4), (-3, -4), (3, -4), (4, -4), (5, -4), (9, 0), (10, 0)],
        areas=[(-10.5, -4.5, 10.5, 1.5)],
        offer=["hydraulic"], needs=["hydraulic"],
        traffic=[car(-14), truck(-17)],
        camera=dict(test_top=5),
        ship=ship(0, -1.5, (2, 5)),
        limits=dict(road=29000, steel1=33000, hydraulic=33000),
        budget=12271,
        hint=flanked(9, 5, -4, radius=2, depth=3) + members([((-10, 0), (-8, 1)), ((10, 0), (8, 1))]),
        par=flanked(9, 5, -4, radius=2, depth=3),
    ),
    # A wide ship between leaves of seven; two cars.
    Stage(
        "11G", "Broad Beam",
        ground=gorge(-7, 7, -9, -5),
        anchors=[(-8, 0), (-7, 0)] + ledged([-6, -5, 5, 6], -5) + [(7, 0), (8, 0)],
        areas=[(-8.5, -5.5, 8.5, 1.5)],
        offer=["hydraulic"], needs=["hydraulic"],
        traffic=[car(-12), car(-15)],
        camera=dict(test_top=7.5),
        ship=ship(0, -1.5, (5, 5)),
        limits=dict(road=51000, steel1=69000, hydraulic=58000),
        budget=11278,
        hint=pair(7, -5, "pratt") + members([((-6, -5), (-5, -5)), ((6, -5), (5, -5)), ((-8, 0), (-7, 0)), ((8, 0), (7, 0))]),
        par=pair(7, -5, "pratt"),
    ),
    # The tractor over a strait: approach spans of six and leaves of four.
    Stage(
        "11H", "Tractor Strait",
        ground=[(-40, 0), (-10, 0), (-9, -9), (-5, -9), (-4, -4), (-2, -4), (-1, -9), (1, -9), (2, -4), (4, -4), (5, -9),
                (9, -9), (10, 0), (40, 0)],
        anchors=[(-11, 0), (-10, 0), (-4, -4), (-3, -4), (-2, -4), (2, -4), (3, -4), (4, -4), (10, 0), (11, 0)],
        areas=[(-11.5, -4.5, 11.5, 2.5)],
        offer=["hydraulic"], needs=["hydraulic"],
        traffic=[tractor(-14)],
        camera=dict(test_top=4.5),
        ship=ship(0, -1.5, (2, 5)),
        limits=dict(road=66000, steel1=76000, hydraulic=75000),
        budget=13098,
        hint=flanked(10, 4, -4, h=camel(6, 2), radius=1, depth=3),
        par=flanked(10, 4, -4, radius=1, depth=3),
    ),
]
