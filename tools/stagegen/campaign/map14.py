"""Map 14: trains with ships and cables.

The heaviest traffic on the moving and hanging bridges: a train over leaves of five from shallow
ledges for a ship (14A); a train under which a tall ship sails, on a truss (14B); heavy wagons on an arch from
footings down the walls (14C); a train on a rope between ledges (14D); a train on a cable chord
over twenty units (14E); a train over a span on a rock pier
to an island and two leaves (14F); a train on a long
and a short approach span and leaves (14G); and a long train over a gap, an island and a channel (14H).
"""

from stagegen import Stage, braced_arch, camel, deck, hung, members, ship, train, truss

from map04 import under
from map06 import gorge, ledged, pair
from map10 import over
from map11 import flanked


def ring(p, q):
    return p[1] < 0 and q[1] < 0 and p[0] != q[0]


_14f_pier = members([((-7, -3), (-7, 0)), ((-7, -3), (-8, 0)), ((-7, -3), (-6, 0))])
_14g_posts = members([((-4, -4), (-4, 0)), ((4, -4), (4, 0))]) + over((4, 0), (6, 0), 1)

STAGES = [
    # A locomotive and a wagon over leaves of five from shallow ledges that open for a ship.
    Stage(
        "14A", "Rail Bascule",
        ground=gorge(-5, 5, -9, -4),
        anchors=[(-6, 0), (-5, 0)] + ledged([-4, -3, 3, 4], -4) + [(5, 0), (6, 0)],
        areas=[(-6.5, -4.5, 6.5, 2.5)],
        offer=["hydraulic", "steel2"], needs=["hydraulic"],
        traffic=[train(-11, carriages=1)],
        camera=dict(test_top=5),
        ship=ship(0, -1.5, (2, 5)),
        limits=dict(road=52000, steel1=59000, hydraulic=58000),
        budget=8430,
        hint=pair(5, -4, "pratt", h=[1, 2, 2, 1]),
        par=pair(5, -4, "pratt"),
    ),
    # A tall ship sails under the rails: a truss over them, nothing below.
    Stage(
        "14B", "High Line",
        ground=[(-40, 0), (-6, 0), (-5, -3), (-4, -10), (4, -10), (5, -3), (6, 0), (40, 0)],
        anchors=[(-7, 0), (-6, 0), (-5, -3), (5, -3), (6, 0), (7, 0)],
        areas=[(-7.5, -3.5, 7.5, 3.5)],
        offer=["hydraulic", "steel2"],
        traffic=[train(-11, carriages=2)],
        ship=ship(0, -5, (6, 7)),
        limits=dict(road=41000, steel1=83000),
        budget=8808,
        hint=deck((-6, 0), (6, 0)) + truss("pratt", (-6, 0), (6, 0), camel(12, 3, low=2)),
        par=deck((-6, 0), (6, 0)) + truss("pratt", (-6, 0), (6, 0), camel(12, 3)),
    ),
    # Wagons of two and a half tonnes on an arch.
    Stage(
        "14C", "Heavy Rail Arch",
        ground=[(-40, 0), (-7, 0), (-6, -4), (-5, -10), (5, -10), (6, -4), (7, 0), (40, 0)],
        anchors=[(-8, 0), (-7, 0), (-6, -4), (6, -4), (7, 0), (8, 0)],
        areas=[(-8.5, -4.5, 8.5, 0.5)],
        offer=["steel2"],
        traffic=[train(-12, carriages=2, carriageMass=2500)],
        limits=dict(road=49000, steel1=70000, steel2=105000),
        fall=-4,
        budget=10548,
        hint=deck((-7, 0), (7, 0)) + braced_arch((-6, -4), (6, -4), 2.4, 0).recolour(
            "steel2", lambda p, q: ring(p, q) and abs(p[0]) + abs(q[0]) <= 7),
        par=deck((-7, 0), (7, 0)) + braced_arch((-6, -4), (6, -4), 2.4, 0),
    ),
    # Ledges a unit down the walls sixteen apart: the rails on a rope.
    Stage(
        "14D", "Rail Rope",
        ground=[(-40, 0), (-9, 0), (-8, -1), (-7, -10), (7, -10), (8, -1), (9, 0), (40, 0)],
        anchors=[(-10, 0), (-9, 0), (-8, -1), (8, -1), (9, 0), (10, 0)],
        areas=[(-10.5, -3.5, 10.5, 0.5)],
        offer=["cable", "steel2"], needs=["cable"],
        traffic=[train(-14, carriages=2)],
        limits=dict(road=90000, steel1=63000, steel2=84000, cable=104000),
        budget=18194,
        hint=deck((-9, 0), (9, 0)) + hung((-8, -1), (8, -1), 2.4, 0) + members([((-8, -1), (-9, 0)), ((8, -1), (9, 0)),
                                                                           ((-8, -1), (-10, 0)), ((8, -1), (10, 0))]),
        par=deck((-9, 0), (9, 0)) + hung((-8, -1), (8, -1), 2.4, 0),
    ),
    # Twenty units with nothing over the rails: a cable chord two deep.
    Stage(
        "14E", "Rail Chord",
        ground=[(-40, 0), (-10, 0), (-9, -9), (9, -9), (10, 0), (40, 0)],
        anchors=[(-11, 0), (-10, 0), (10, 0), (11, 0)],
        areas=[(-11.5, -3.5, 11.5, 1.5)],
        offer=["cable"], needs=["cable"],
        traffic=[train(-14, carriages=3)],
        limits=dict(road=104000, steel1=81000, cable=111000),
        budget=22712,
        hint=deck((-10, 0), (10, 0)) + under((-10, 0), (10, 0), [2, 3, 3] + [3] * 13 + [3, 3, 2]),
        par=deck((-10, 0), (10, 0)) + under((-10, 0), (10, 0), [1, 2, 2] + [3] * 13 + [2, 2, 1]),
    ),
    # A span on a rock pier to an island, then two leaves over the channel, for a train.
    Stage(
        "14F", "Rail Strait",
        ground=[(-40, 0), (-10, 0), (-9, -7), (-8, -7), (-7, -3), (-6, -7), (-5, -7), (-4, 0), (0, 0), (1, -5), (2, -5),
                (3, -9), (5, -9), (6, -5), (7, -5), (8, 0), (40, 0)],
        anchors=[(-11, 0), (-10, 0), (-7, -3), (-4, 0), (0, 0), (1, -5), (2, -5), (6, -5), (7, -5), (8, 0), (9, 0)],
        areas=[(-11.5, -3.5, 0.5, 2.5), (-0.5, -5.5, 9.5, 1.5)],
        offer=["hydraulic", "steel2"], needs=["hydraulic"],
        traffic=[train(-15, carriages=2)],
        camera=dict(test_top=5),
        ship=ship(4, -1.5, (2, 5)),
        limits=dict(road=44000, steel1=43000, hydraulic=42000),
        budget=12452,
        hint=over((-10, 0), (-4, 0), camel(6, 2)) + _14f_pier + deck((-4, 0), (0, 0)) + pair(4, -5, "pratt", middle=4),
        par=over((-10, 0), (-4, 0), 1) + _14f_pier + deck((-4, 0), (0, 0)) + pair(4, -5, "pratt", middle=4),
    ),
    # A long approach span to a ledge post on the near side, a short one on the far side, and
    # leaves over the channel between the posts for a train.
    Stage(
        "14G", "Long Approach",
        ground=[(-40, 0), (-10, 0), (-9, -9), (-5, -9), (-4, -4), (-2, -4), (-1, -9), (1, -9), (2, -4), (4, -4), (5, -9),
                (6, 0), (40, 0)],
        anchors=[(-11, 0), (-10, 0), (-4, -4), (-3, -4), (-2, -4), (2, -4), (3, -4), (4, -4), (6, 0), (7, 0)],
        areas=[(-11.5, -4.5, 7.5, 2.5)],
        offer=["hydraulic", "steel2"], needs=["hydraulic"],
        traffic=[train(-14, carriages=2)],
        camera=dict(test_top=4.5),
        ship=ship(0, -1.5, (2, 5)),
        limits=dict(road=81000, steel1=80000, hydraulic=79000),
        budget=11849,
        hint=over((-10, 0), (-4, 0), 2) + _14g_posts + pair(4, -4, "pratt", radius=1, depth=3),
        par=over((-10, 0), (-4, 0), camel(6, 2)) + _14g_posts + pair(4, -4, "pratt", radius=1, depth=3),
    ),
    # A long train over a gap, an island and a channel with leaves.
    Stage(
        "14H", "Freight Channel",
        ground=[(-40, 0), (-12, 0), (-11, -7), (-7, -7), (-6, 0), (0, 0), (1, -5), (2, -5), (3, -9), (5, -9), (6, -5),
                (7, -5), (8, 0), (40, 0)],
        anchors=[(-13, 0), (-12, 0), (-6, 0), (0, 0), (1, -5), (2, -5), (6, -5), (7, -5), (8, 0), (9, 0)],
        areas=[(-13.5, -0.5, 0.5, 2.5), (-0.5, -5.5, 9.5, 1.5)],
        offer=["hydraulic", "steel2"], needs=["hydraulic"],
        traffic=[train(-16, carriages=5)],
        camera=dict(test_top=5),
        ship=ship(4, -1.5, (2, 5)),
        limits=dict(road=48000, steel1=45000, hydraulic=44000),
        budget=12395,
        hint=over((-12, 0), (-6, 0), 2) + deck((-6, 0), (0, 0)) + pair(4, -5, "pratt", middle=4),
        par=over((-12, 0), (-6, 0), 2) + deck((-6, 0), (0, 0)) + pair(4, -5, "warren", middle=4),
    ),
]
