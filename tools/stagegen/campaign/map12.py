"""Map 12: high and low banks.

The road climbs or falls a unit in every three between banks at different heights, in
three-unit panels: a car climbs three over nine with a strut from a ledge (12A); a truck comes
down six over eighteen on two rocks (12B); two cars climb four over twelve with a strut from a low
footing (12C); a truck at full power climbs three (12D); a heavy truck comes down
four on strong steel (12E); a level gap, a terrace and a climbing gap
(12F); a car climbs six over eighteen on two rocks (12G); and a truck and a car come down four
over twelve (12H).
"""

from stagegen import Stage, braced_arch, car, deck, members, strong, tractor, truck, truss

from map04 import under
from map09 import fan


def panels(a, b, h, kind="pratt"):
    """A road in three-unit panels from a to b with a truss over it (under it for h < 0)."""
    return deck(a, b, step=3) + truss(kind, a, b, h, panel=3)


STAGES = [
    # Up three over nine; a ledge under the high bank.
    Stage(
        "12A", "Climb",
        ground=[(-40, 0), (-5, 0), (-4, -7), (2, -7), (3, 0), (4, 3), (40, 3)],
        anchors=[(-6, 0), (-5, 0), (3, 0), (4, 3), (5, 3)],
        areas=[(-6.5, -0.5, 5.5, 5.5)],
        traffic=[car(-10)],
        limits=dict(road=64000, steel1=31000),
        budget=3006,
        hint=panels((-5, 0), (4, 3), 2) + members([((3, 0), (1, 2))]),
        par=panels((-5, 0), (4, 3), 1) + members([((3, 0), (1, 2))]),
    ),
    # Down six over eighteen; two rocks under the road.
    Stage(
        "12B", "Long Descent",
        ground=[(-40, 6), (-9, 6), (-8, -6), (-4, -6), (-3, 2), (-2, -6), (2, -6), (3, 0), (4, -6), (8, -6), (9, 0),
                (40, 0)],
        anchors=[(-10, 6), (-9, 6), (-3, 2), (3, 0), (9, 0), (10, 0)],
        areas=[(-10.5, -0.5, 10.5, 8.5)],
        traffic=[truck(-14)],
        limits=dict(road=63000, steel1=59000),
        budget=6675,
        hint=panels((-9, 6), (9, 0), 2) + fan((-3, 2), [(-3, 4)]) + fan((3, 0), [(3, 2)]),
        par=panels((-9, 6), (9, 0), 1) + fan((-3, 2), [(-3, 4)]) + fan((3, 0), [(3, 2)]),
    ),
    # Up four over twelve for two cars, a strut from a footing low on the near wall.
    Stage(
        "12C", "Rising Pair",
        ground=[(-40, 0), (-6, 0), (-5, -3), (-4, -8), (5, -8), (6, 4), (40, 4)],
        anchors=[(-7, 0), (-6, 0), (-5, -3), (6, 4), (7, 4)],
        areas=[(-7.5, -3.5, 7.5, 6.5)],
        traffic=[car(-11), car(-14)],
        limits=dict(road=79000, steel1=63000),
        budget=4500,
        hint=panels((-6, 0), (6, 4), 2) + members([((-5, -3), (-3, 1))]),
        par=panels((-6, 0), (6, 4), [1, 2, 1]) + members([((-5, -3), (-3, 1))]),
    ),
    # A truck at full power climbs three over nine.
    Stage(
        "12D", "Hill Start",
        ground=[(-40, 0), (-5, 0), (-4, -7), (3, -7), (4, 3), (40, 3)],
        anchors=[(-6, 0), (-5, 0), (4, 3), (5, 3)],
        areas=[(-6.5, -0.5, 5.5, 6.5)],
        traffic=[truck(-10, powerLevel1=6, powerLevel2=10)],
        limits=dict(road=114000, steel1=64000),
        budget=2653,
        hint=panels((-5, 0), (4, 3), 2),
        par=panels((-5, 0), (4, 3), 1),
    ),
    # A heavy truck comes down four over twelve: strong steel in the chords.
    Stage(
        "12E", "Heavy Descent",
        ground=[(-40, 4), (-6, 4), (-5, -6), (5, -6), (6, 0), (40, 0)],
        anchors=[(-7, 4), (-6, 4), (6, 0), (7, 0)],
        areas=[(-7.5, -0.5, 7.5, 7.5)],
        offer=["steel2"], needs=["steel2"],
        traffic=[truck(-11, mass=1800)],
        limits=dict(road=62000, steel1=47000, steel2=70000),
        budget=6572,
        hint=(deck((-6, 4), (6, 0), step=3) + strong(truss("pratt", (-6, 4), (6, 0), 2, panel=3),
                                                     deck((-6, 4), (6, 0), step=3))).recolour(
            "steel2", lambda p, q: p[0] == q[0] == -3),
        par=deck((-6, 4), (6, 0), step=3) + strong(truss("pratt", (-6, 4), (6, 0), 2, panel=3), deck((-6, 4), (6, 0), step=3)),
    ),
    # A level gap, a terrace, then a gap that climbs.
    Stage(
        "12F", "Terrace",
        ground=[(-40, 0), (-9, 0), (-8, -6), (-5, -6), (-4, 0), (-2, 0), (-1, -6), (3, -6), (4, 2), (40, 2)],
        anchors=[(-10, 0), (-9, 0), (-4, 0), (-2, 0), (4, 2), (5, 2)],
        areas=[(-10.5, -0.5, 5.5, 4.5)],
        traffic=[car(-13), truck(-16)],
        limits=dict(road=79000, steel1=46000),
        budget=3792,
        hint=deck((-9, 0), (-4, 0)) + truss("pratt", (-9, 0), (-4, 0), [1, 2, 2, 1]) + deck((-4, 0), (-2, 0))
        + panels((-2, 0), (4, 2), 1),
        par=deck((-9, 0), (-4, 0)) + truss("pratt", (-9, 0), (-4, 0), 1) + deck((-4, 0), (-2, 0))
        + panels((-2, 0), (4, 2), 1),
    ),
    # Up six over eighteen on two rocks.
    Stage(
        "12G", "Long Climb",
        ground=[(-40, 0), (-9, 0), (-8, -8), (-4, -8), (-3, 0), (-2, -8), (2, -8), (3, 2), (4, -8), (8, -8), (9, 6),
                (40, 6)],
        anchors=[(-10, 0), (-9, 0), (-3, 0), (3, 2), (9, 6), (10, 6)],
        areas=[(-10.5, -0.5, 10.5, 8.5)],
        traffic=[car(-13)],
        limits=dict(road=61000, steel1=30000),
        budget=6515,
        hint=panels((-9, 0), (9, 6), 2) + fan((-3, 0), [(-3, 2)]) + fan((3, 2), [(3, 4)]),
        par=panels((-9, 0), (9, 6), 1) + fan((-3, 0), [(-3, 2)]) + fan((3, 2), [(3, 4)]),
    ),
    # A truck and a car come down four over twelve.
    Stage(
        "12H", "Convoy Descent",
        ground=[(-40, 4), (-6, 4), (-5, -6), (5, -6), (6, 0), (40, 0)],
        anchors=[(-7, 4), (-6, 4), (6, 0), (7, 0)],
        areas=[(-7.5, -0.5, 7.5, 7.5)],
        offer=["steel2"],
        traffic=[truck(-12), car(-16)],
        limits=dict(road=67000, steel1=108000),
        budget=3912,
        hint=panels((-6, 4), (6, 0), 2),
        par=panels((-6, 4), (6, 0), [1, 2, 1]),
    ),
]
