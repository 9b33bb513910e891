"""Map 15: tight budgets.

Every material has been met; now the money is short. Each par leaves only one or two hundredths
of the budget under the three-star line, less on every stage: an odd span of eleven for a car
and a truck (15A); an arch from ledges three down for two trucks (15B); a pylon on a low rock
with stays for a truck (15C); leaves over a channel of ten for two cars (15D);
a train over a gap, a rock and a second gap (15E); two cars climbing two over twelve past a
rock (15F); a shallow rope between ledges two down for a car and a truck (15G); and the tractor
over eighteen units on two rocks (15H).
"""

from stagegen import Stage, braced_arch, camel, car, deck, hung, members, ship, tractor, train, truck, truss

from map06 import gorge, ledged, pair
from map09 import fan, rock_ground, spans, tower
from map10 import over
from map12 import panels


_15c = deck((-7, 0), (7, 0)) + truss("pratt", (-7, 0), (-4, 0), 1) + truss("pratt", (4, 0), (7, 0), 1) \
    + tower((-1, -4), (-1, 0), width=2) + members([((0, 0), (0, 2)), ((-1, 0), (0, 2)), ((1, 0), (0, 2))]) \
    + members([((0, 2), (-2, 0)), ((0, 2), (2, 0)), ((0, 2), (-3, 0)), ((0, 2), (3, 0))], "cable")

STAGES = [
    # Eleven units, odd: no middle joint to put the highest post on.
    Stage(
        "15A", "Odd Span",
        ground=[(-40, 0), (-6, 0), (-5, -8), (4, -8), (5, 0), (40, 0)],
        anchors=[(-7, 0), (-6, 0), (5, 0), (6, 0)],
        areas=[(-7.5, -0.5, 6.5, 2.5)],
        traffic=[car(-10), truck(-13)],
        limits=dict(road=45000, steel1=38000),
        room=0.025,
        budget=6514,
        hint=over((-6, 0), (5, 0), 2),
        par=over((-6, 0), (5, 0), camel(11, 2)),
    ),
    # Ledges three down each wall: an arch from them carries the road.
    Stage(
        "15B", "Ledge Arch",
        ground=gorge(-7, 7, -10, -3),
        anchors=[(-8, 0), (-7, 0), (-6, -3), (-5, -3), (5, -3), (6, -3), (7, 0), (8, 0)],
        areas=[(-8.5, -3.5, 8.5, 0.5)],
        offer=["steel2"],
        traffic=[truck(-11), truck(-15)],
        limits=dict(road=60000, steel1=59000),
        room=0.022,
        budget=7373,
        hint=deck((-7, 0), (7, 0)) + braced_arch((-5, -3), (5, -3), 2.4, 0)
        + members([((-6, -3), (-7, 0)), ((6, -3), (7, 0)), ((-6, -3), (-6, 0)), ((6, -3), (6, 0))]),
        par=deck((-7, 0), (7, 0)) + braced_arch((-5, -3), (5, -3), 2.4, 0)
        + members([((-6, -3), (-7, 0)), ((6, -3), (7, 0))]),
    ),
    # A low rock in the middle: a pylon on it, stays both ways.
    Stage(
        "15C", "Thrifty Pylon",
        ground=[(-40, 0), (-7, 0), (-6, -8), (-2, -8), (-1, -4), (1, -4), (2, -8), (6, -8), (7, 0), (40, 0)],
        anchors=[(-8, 0), (-7, 0), (-1, -4), (1, -4), (7, 0), (8, 0)],
        areas=[(-8.5, -4.5, 8.5, 3.5)],
        offer=["cable"],
        traffic=[truck(-11)],
        limits=dict(road=76000, steel1=76000, cable=47000),
        room=0.02,
        budget=11790,
        hint=_15c + members([((-5, 1), (-3, 0)), ((5, 1), (3, 0))]),
        par=_15c,
    ),
    # Leaves over a channel of ten; two cars.
    Stage(
        "15D", "Lean Leaves",
        ground=gorge(-5, 5, -9, -5),
        anchors=[(-6, 0), (-5, 0)] + ledged([-4, -3, 3, 4], -5) + [(5, 0), (6, 0)],
        areas=[(-6.5, -5.5, 6.5, 1.5)],
        offer=["hydraulic"], needs=["hydraulic"],
        traffic=[car(-9), car(-12)],
        camera=dict(test_top=5),
        ship=ship(0, -1.5, (2, 5)),
        limits=dict(road=32000, steel1=38000, hydraulic=37000),
        room=0.017,
        budget=8557,
        hint=pair(5, -5, "pratt"),
        par=pair(5, -5, "pratt", radius=2, depth=3),
    ),
    # Rails over a gap of five, a rock at road level and a gap of seven.
    Stage(
        "15E", "Frugal Rails",
        ground=[(-40, 0), (-8, 0), (-7, -7), (-4, -7), (-3, 0), (-1, 0), (0, -7), (6, -7), (7, 0), (40, 0)],
        anchors=[(-9, 0), (-8, 0), (-3, 0), (-1, 0), (7, 0), (8, 0)],
        areas=[(-9.5, -0.5, 8.5, 2.5)],
        traffic=[train(-12, carriages=2)],
        limits=dict(road=40000, steel1=56000),
        room=0.015,
        budget=6704,
        hint=over((-8, 0), (-3, 0), 1) + deck((-3, 0), (-1, 0)) + over((-1, 0), (7, 0), 2),
        par=over((-8, 0), (-3, 0), 1) + deck((-3, 0), (-1, 0)) + over((-1, 0), (7, 0), camel(8, 2)),
    ),
    # Up two over twelve; a rock three under the road's middle.
    Stage(
        "15F", "Cheap Climb",
        ground=[(-40, 0), (-6, 0), (-5, -8), (-1, -8), (0, -2), (1, -8), (5, -8), (6, 2), (40, 2)],
        anchors=[(-7, 0), (-6, 0), (0, -2), (6, 2), (7, 2)],
        areas=[(-7.5, -2.5, 7.5, 4.5)],
        traffic=[car(-10), car(-13)],
        limits=dict(road=70000, steel1=63000),
        room=0.012,
        budget=3236,
        hint=panels((-6, 0), (0, 1), 2) + panels((0, 1), (6, 2), 2) + members([((0, -2), (0, 1))]),
        par=panels((-6, 0), (0, 1), 1) + panels((0, 1), (6, 2), 1) + members([((0, -2), (0, 1))]),
    ),
    # Ledges two down fourteen apart: a shallow rope under the road.
    Stage(
        "15G", "Shallow Rope",
        ground=[(-40, 0), (-8, 0), (-7, -2), (-6, -10), (6, -10), (7, -2), (8, 0), (40, 0)],
        anchors=[(-9, 0), (-8, 0), (-7, -2), (7, -2), (8, 0), (9, 0)],
        areas=[(-9.5, -4.5, 9.5, 0.5)],
        offer=["cable"], needs=["cable"],
        traffic=[car(-12), truck(-15)],
        limits=dict(road=86000, steel1=62000, cable=55000),
        room=0.01,
        budget=17197,
        hint=deck((-8, 0), (8, 0)) + hung((-7, -2), (7, -2), 1.6, 0) + members([((-7, -2), (-8, 0)), ((7, -2), (8, 0)),
                                                                           ((-7, -2), (-9, 0)), ((7, -2), (9, 0))]),
        par=deck((-8, 0), (8, 0)) + hung((-7, -2), (7, -2), 1.6, 0) + members([((-7, -2), (-8, 0)), ((7, -2), (8, 0))]),
    ),
    # Eighteen units, two rocks two under the road, the tractor.
    Stage(
        "15H", "Last Coin",
        ground=rock_ground(9, [(-3, -2), (3, -2)]),
        anchors=[(-10, 0), (-9, 0), (-3, -2), (3, -2), (9, 0), (10, 0)],
        areas=[(-10.5, -2.5, 10.5, 2.5)],
        offer=["steel2"],
        traffic=[tractor(-13)],
        limits=dict(road=31000, steel1=42000),
        room=0.008,
        budget=8207,
        hint=spans([(-9, 0), (-4, 0), (-2, 0), (2, 0), (4, 0), (9, 0)], [2, 0, 1, 0, 2])
        + fan((-3, -2), [(-3, 0), (-4, 0), (-2, 0)]) + fan((3, -2), [(3, 0), (2, 0), (4, 0)]),
        par=spans([(-9, 0), (-4, 0), (-2, 0), (2, 0), (4, 0), (9, 0)], [camel(5, 2), 0, 1, 0, camel(5, 2)])
        + fan((-3, -2), [(-3, 0), (-4, 0), (-2, 0)]) + fan((3, -2), [(3, 0), (2, 0), (4, 0)]),
    ),
]
