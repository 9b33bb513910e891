"""Map 10: several gaps.

The road crosses two, three or four gaps, each asking for its own bridge: two gaps of five and
seven (10A); three that grow from three to seven (10B); a narrow gap and a deep gorge for an
arch (10C); a gap with no room above the road and one with none below (10D); a train over
three gaps (10E); an island rock just under the road between two gaps (10F); four gaps of five
between stepping stones for the tractor (10G); and a strait whose far channel takes a ship
through two leaves (10H).
"""

from stagegen import Stage, braced_arch, camel, car, deck, members, ship, tractor, train, truck, truss

from map04 import under
from map06 import pair
from map09 import fan, spans


def gaps(*cuts, floor=-7, bank=0):
    """Ground at `bank` with gaps between the (left, right) edges given, each with walls one
    unit wide and a flat floor."""
    pts = [(-40, bank)]
    for l, r in cuts:
        pts += [(l, bank), (l + 1, floor), (r - 1, floor), (r, bank)]
    pts.append((40, bank))
    return pts


def over(a, b, h, kind="pratt"):
    return deck(a, b) + truss(kind, a, b, h, panel=2 if kind == "warren" else 1)


STAGES = [
    # An island splits the crossing into gaps of five and seven.
    Stage(
        "10A", "Two Gaps",
        ground=gaps((-8, -3), (0, 7)),
        anchors=[(-9, 0), (-8, 0), (-3, 0), (0, 0), (7, 0), (8, 0)],
        areas=[(-9.5, -0.5, 8.5, 0.5), (-9.5, -0.5, -2.5, 1.5), (-0.5, -0.5, 8.5, 2.5)],
        traffic=[car(-12), car(-15)],
        limits=dict(road=53000, steel1=33000),
        budget=6354,
        hint=over((-8, 0), (-3, 0), 1) + deck((-3, 0), (0, 0)) + over((0, 0), (7, 0), 2),
        par=over((-8, 0), (-3, 0), 1) + deck((-3, 0), (0, 0)) + over((0, 0), (7, 0), camel(7, 2)),
    ),
    # Three gaps of three, five and seven.
    Stage(
        "10B", "Growing Gaps",
        ground=gaps((-10, -7), (-5, 0), (2, 9)),
        anchors=[(-11, 0), (-10, 0), (-7, 0), (-5, 0), (0, 0), (2, 0), (9, 0), (10, 0)],
        areas=[(-11.5, -0.5, 10.5, 0.5), (-11.5, -0.5, 10.5, 2.5)],
        traffic=[truck(-15)],
        limits=dict(road=57000, steel1=32000),
        budget=6766,
        hint=over((-10, 0), (-7, 0), 1) + deck((-7, 0), (-5, 0)) + over((-5, 0), (0, 0), 1) + deck((0, 0), (2, 0))
        + over((2, 0), (9, 0), camel(7, 2)),
        par=members([((-10, 0), (-7, 0))], "road") + deck((-7, 0), (-5, 0)) + over((-5, 0), (0, 0), 1)
        + deck((0, 0), (2, 0)) + over((2, 0), (9, 0), camel(7, 2)),
    ),
    # A narrow gap, then a deep gorge with footings down its walls.
    Stage(
        "10C", "Gap and Gorge",
        ground=[(-40, 0), (-9, 0), (-8, -6), (-6, -6), (-5, 0), (-3, 0), (-2, -3), (-1, -10), (7, -10), (8, -3), (9, 0),
                (40, 0)],
        anchors=[(-10, 0), (-9, 0), (-5, 0), (-3, 0), (-2, -3), (8, -3), (9, 0), (10, 0)],
        areas=[(-10.5, -0.5, -2.5, 1.5), (-3.5, -3.5, 10.5, 0.5)],
        traffic=[truck(-14)],
        limits=dict(road=47000, steel1=31000),
        fall=-3,
        budget=8309,
        hint=over((-9, 0), (-5, 0), 1) + deck((-5, 0), (-3, 0)) + deck((-3, 0), (9, 0))
        + braced_arch((-2, -3), (8, -3), 2.4, 0) + members([((-2, -3), (-3, 0)), ((8, -3), (9, 0))]),
        par=over((-9, 0), (-5, 0), 1, "warren") + deck((-5, 0), (-3, 0)) + deck((-3, 0), (9, 0))
        + braced_arch((-2, -3), (8, -3), 2.4, 0),
    ),
    # Low headroom over the first gap, no room under the second: a cable chord and a truss.
    Stage(
        "10D", "Over and Under",
        ground=gaps((-10, -2), (1, 8)),
        anchors=[(-11, 0), (-10, 0), (-2, 0), (1, 0), (8, 0), (9, 0)],
        areas=[(-11.5, -2.5, -1.5, 0.5), (-2.5, -0.5, 9.5, 0.5), (0.5, -0.5, 9.5, 2.5)],
        offer=["cable"], needs=["cable"],
        traffic=[car(-14), car(-17)],
        limits=dict(road=54000, steel1=35000, cable=48000),
        budget=10609,
        hint=deck((-10, 0), (-2, 0)) + under((-10, 0), (-2, 0), [1, 1, 2, 2, 2, 1, 1]) + deck((-2, 0), (1, 0))
        + over((1, 0), (8, 0), 2),
        par=deck((-10, 0), (-2, 0)) + under((-10, 0), (-2, 0), 1) + deck((-2, 0), (1, 0)) + over((1, 0), (8, 0), camel(7, 2)),
    ),
    # A train over three gaps of five.
    Stage(
        "10E", "Rail Islands",
        ground=gaps((-10, -5), (-2, 3), (6, 11)),
        anchors=[(-11, 0), (-10, 0), (-5, 0), (-2, 0), (3, 0), (6, 0), (11, 0), (12, 0)],
        areas=[(-11.5, -0.5, 12.5, 0.5), (-11.5, -0.5, 12.5, 2.5)],
        offer=["steel2"],
        traffic=[train(-15, carriages=3)],
        limits=dict(road=36000, steel1=39000),
        budget=6881,
        hint=over((-10, 0), (-5, 0), 2) + deck((-5, 0), (-2, 0)) + over((-2, 0), (3, 0), 1) + deck((3, 0), (6, 0))
        + over((6, 0), (11, 0), 1),
        par=over((-10, 0), (-5, 0), 1) + deck((-5, 0), (-2, 0)) + over((-2, 0), (3, 0), 1) + deck((3, 0), (6, 0))
        + over((6, 0), (11, 0), 1),
    ),
    # Between two gaps a rock one under the road: one long bridge with a pier on it.
    Stage(
        "10F", "Sunken Island",
        ground=[(-40, 0), (-9, 0), (-8, -7), (-3, -7), (-2, -1), (1, -1), (2, -7), (8, -7), (9, 0), (40, 0)],
        anchors=[(-10, 0), (-9, 0), (-2, -1), (1, -1), (9, 0), (10, 0)],
        areas=[(-10.5, -1.5, 10.5, 2.5)],
        offer=["steel2"],
        traffic=[truck(-14), car(-18)],
        limits=dict(road=36000, steel1=55000),
        budget=7727,
        hint=deck((-9, 0), (9, 0)) + fan((-2, -1), [(-2, 0), (-3, 0), (-1, 0)]) + fan((1, -1), [(1, 0), (2, 0), (0, 0)])
        + truss("pratt", (-9, 0), (-3, 0), camel(6, 2)) + truss("pratt", (2, 0), (9, 0), camel(7, 2)),
        par=deck((-9, 0), (9, 0)) + fan((-2, -1), [(-2, 0), (-3, 0), (-1, 0)]) + fan((1, -1), [(1, 0), (2, 0), (0, 0)])
        + truss("pratt", (-9, 0), (-3, 0), 1) + truss("pratt", (2, 0), (9, 0), camel(7, 2)),
    ),
    # Four gaps of five between stepping stones for the tractor.
    Stage(
        "10G", "Stepping Stones",
        ground=gaps((-12, -7), (-6, -1), (0, 5), (6, 11)),
        anchors=[(-13, 0), (-12, 0), (-7, 0), (-6, 0), (-1, 0), (0, 0), (5, 0), (6, 0), (11, 0), (12, 0)],
        areas=[(-13.5, -1.5, 12.5, 1.5)],
        traffic=[tractor(-17)],
        limits=dict(road=31000, steel1=48000),
        budget=8546,
        hint=over((-12, 0), (-7, 0), -1) + deck((-7, 0), (-6, 0)) + over((-6, 0), (-1, 0), 1) + deck((-1, 0), (0, 0))
        + over((0, 0), (5, 0), 1) + deck((5, 0), (6, 0)) + over((6, 0), (11, 0), -1)
        + members([((-13, 0), (-11, -1)), ((12, 0), (10, -1))]),
        par=over((-12, 0), (-7, 0), -1) + deck((-7, 0), (-6, 0)) + over((-6, 0), (-1, 0), 1) + deck((-1, 0), (0, 0))
        + over((0, 0), (5, 0), 1) + deck((5, 0), (6, 0)) + over((6, 0), (11, 0), -1),
    ),
    # A strait: a fixed span over the near gap, two leaves over the channel beyond the island.
    Stage(
        "10H", "Strait",
        ground=[(-40, 0), (-10, 0), (-9, -7), (-5, -7), (-4, 0), (0, 0), (1, -5), (2, -5), (3, -9), (5, -9), (6, -5),
                (7, -5), (8, 0), (40, 0)],
        anchors=[(-11, 0), (-10, 0), (-4, 0), (0, 0), (1, -5), (2, -5), (6, -5), (7, -5), (8, 0), (9, 0)],
        areas=[(-11.5, -0.5, 0.5, 2.5), (-0.5, -5.5, 9.5, 1.5)],
        offer=["hydraulic"], needs=["hydraulic"],
        traffic=[car(-14)],
        camera=dict(test_top=5),
        ship=ship(4, -1.5, (2, 5)),
        limits=dict(road=25000, steel1=30000, hydraulic=30000),
        budget=11703,
        hint=over((-10, 0), (-4, 0), 2) + deck((-4, 0), (0, 0)) + pair(4, -5, "pratt", middle=4),
        par=over((-10, 0), (-4, 0), camel(6, 2)) + deck((-4, 0), (0, 0)) + pair(4, -5, "warren", middle=4),
    ),
]
