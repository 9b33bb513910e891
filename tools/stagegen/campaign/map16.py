"""Map 16: everything together.

The last map asks for two or three things in one crossing: approach spans of five to posts on
ledges and leaves over a channel of ten for a car and a truck (16A); a cable chord to an island
and leaves beyond it (16B); a train on trusses to two rocks and a cable chord between them (16C); a
truss over a gap of six, an island and a chord over twelve for a truck and the tractor (16D);
leaves pulled up from towers on rocks for a car and a truck (16E); two ropes from a rock in the
middle to ledges for two trucks (16F); three crossings, the middle one a channel with leaves
(16G); and a descent of three from a high bank to an island and leaves over the channel past it
(16H). These stages are also built from templates in the shared scene.
"""

from stagegen import Bridge, Stage, camel, car, deck, hung, members, ship, tractor, train, truck, truss

from map04 import under
from map06 import pair, ram, split
from map09 import fan, rock_ground
from map10 import over
from map11 import flanked
from map12 import panels


def pulled_from_rocks(bank, pier):
    """Fixed spans from the banks at +-bank to posts on rocks at +-pier, towers two high on the
    posts and one-beam leaves from the posts to the middle, each pulled up by a reversed ram."""
    out = Bridge()
    for sgn in (-1, 1):
        b, p = (sgn * bank, 0), (sgn * pier, 0)
        lo, hi = sorted([b, p])
        out += deck(lo, hi) + truss("pratt", lo, hi, 1)
        out += members([((sgn * pier, -3), p), ((sgn * (pier + 1), -3), p)])
        top = (sgn * pier, 2)
        out += members([(p, top), (top, (sgn * (pier + 1), 1))])
        out += members([(p, (0, 0))], "road") + ram(top, (0, 0), reversed=True)
    return split(out, (0, 0))


_16c_piers = fan((-4, -3), [(-4, 0), (-5, 0)]) + fan((4, -3), [(4, 0), (5, 0)])
_16f_rock = fan((0, -1), [(-1, 0), (0, 0), (1, 0)])

STAGES = [
    # Approach spans of five to posts on ledges, leaves over a channel of ten.
    Stage(
        "16A", "Grand Approach",
        ground=[(-40, 0), (-10, 0), (-9, -9), (-6, -9), (-5, -4), (-3, -4), (-2, -9), (2, -9), (3, -4), (5, -4), (6, -9),
                (9, -9), (10, 0), (40, 0)],
        anchors=[(-11, 0), (-10, 0), (-5, -4), (-4, -4), (-3, -4), (3, -4), (4, -4), (5, -4), (10, 0), (11, 0)],
        areas=[(-11.5, -4.5, 11.5, 2.5)],
        offer=["hydraulic", "steel2", "cable"], needs=["hydraulic"],
        traffic=[car(-14), truck(-17)],
        camera=dict(test_top=5.5),
        ship=ship(0, -1.5, (2, 5)),
        limits=dict(road=27000, steel1=33000, hydraulic=33000),
        budget=13550,
        hint=flanked(10, 5, -4, h=2),
        par=flanked(10, 5, -4),
    ),
    # A cable chord over eight to an island, then leaves over the channel beyond it.
    Stage(
        "16B", "Chord and Channel",
        ground=[(-40, 0), (-12, 0), (-11, -7), (-5, -7), (-4, 0), (0, 0), (1, -5), (2, -5), (3, -9), (5, -9), (6, -5),
                (7, -5), (8, 0), (40, 0)],
        anchors=[(-13, 0), (-12, 0), (-4, 0), (0, 0), (1, -5), (2, -5), (6, -5), (7, -5), (8, 0), (9, 0)],
        areas=[(-13.5, -2.5, 0.5, 0.5), (-0.5, -5.5, 9.5, 1.5)],
        offer=["hydraulic", "cable"], needs=["cable", "hydraulic"],
        traffic=[truck(-16), car(-19)],
        camera=dict(test_top=5),
        ship=ship(4, -1.5, (2, 5)),
        limits=dict(road=39000, steel1=46000, cable=70000, hydraulic=38000),
        budget=15565,
        hint=deck((-12, 0), (-4, 0)) + under((-12, 0), (-4, 0), [1, 2, 2, 2, 2, 2, 1]) + deck((-4, 0), (0, 0))
        + pair(4, -5, "pratt", middle=4),
        par=deck((-12, 0), (-4, 0)) + under((-12, 0), (-4, 0), 1) + deck((-4, 0), (0, 0))
        + pair(4, -5, "pratt", middle=4),
    ),
    # Twenty units of rails on two rocks: trusses to them, a cable chord between.
    Stage(
        "16C", "Rail Piers and Chord",
        ground=rock_ground(10, [(-4, -3), (4, -3)]),
        anchors=[(-11, 0), (-10, 0), (-4, -3), (4, -3), (10, 0), (11, 0)],
        areas=[(-11.5, -3.5, 11.5, 2.5)],
        offer=["cable"], needs=["cable"],
        traffic=[train(-14, carriages=2)],
        limits=dict(road=44000, steel1=58000, cable=78000),
        budget=14182,
        hint=over((-10, 0), (-4, 0), 2) + over((4, 0), (10, 0), camel(6, 2)) + _16c_piers + deck((-4, 0), (4, 0))
        + under((-4, 0), (4, 0), [1, 2, 2, 2, 2, 2, 1]),
        par=over((-10, 0), (-4, 0), camel(6, 2)) + over((4, 0), (10, 0), camel(6, 2)) + _16c_piers
        + deck((-4, 0), (4, 0)) + under((-4, 0), (4, 0), 1),
    ),
    # A gap of six, an island, and twelve units with nothing above the road.
    Stage(
        "16D", "Gap and Chord",
        ground=[(-40, 0), (-11, 0), (-10, -7), (-6, -7), (-5, 0), (-2, 0), (-1, -8), (9, -8), (10, 0), (40, 0)],
        anchors=[(-12, 0), (-11, 0), (-5, 0), (-2, 0), (10, 0), (11, 0)],
        areas=[(-12.5, -0.5, -4.5, 2.5), (-5.5, -3.5, 11.5, 0.5)],
        offer=["cable", "steel2"], needs=["cable"],
        traffic=[truck(-15), tractor(-19)],
        limits=dict(road=31000, steel1=46000, steel2=47000, cable=68000),
        budget=15236,
        hint=over((-11, 0), (-5, 0), 2) + deck((-5, 0), (-2, 0)) + deck((-2, 0), (10, 0))
        + under((-2, 0), (10, 0), [1, 2, 3, 3, 3, 3, 3, 3, 3, 2, 1]),
        par=over((-11, 0), (-5, 0), camel(6, 2)) + deck((-5, 0), (-2, 0)) + deck((-2, 0), (10, 0))
        + under((-2, 0), (10, 0), [1] + [2] * 9 + [1]),
    ),
    # Rocks four and five out: towers on them pull one-beam leaves up for the ship.
    Stage(
        "16E", "Pulled Pair",
        ground=[(-40, 0), (-9, 0), (-8, -9), (-6, -9), (-5, -3), (-4, -3), (-3, -9), (3, -9), (4, -3), (5, -3),
                (6, -9), (8, -9), (9, 0), (40, 0)],
        anchors=[(-10, 0), (-9, 0), (-5, -3), (-4, -3), (4, -3), (5, -3), (9, 0), (10, 0)],
        areas=[(-10.5, -3.5, 10.5, 2.5)],
        offer=["hydraulic", "cable"], needs=["reversed-hydraulic"],
        traffic=[car(-13), truck(-16)],
        camera=dict(test_top=3.5),
        ship=ship(0, -1.5, (1.6, 4.5)),
        limits=dict(road=31000, steel1=48000, reversed=39000),
        budget=12462,
        hint=pulled_from_rocks(9, 4) + members([((-5, -3), (-5, 0)), ((5, -3), (5, 0))]),
        par=pulled_from_rocks(9, 4),
    ),
    # A rock one under the middle, ledges one down the walls: two ropes.
    Stage(
        "16F", "Twin Ropes",
        ground=[(-40, 0), (-10, 0), (-9, -1), (-8, -10), (-2, -10), (0, -1), (2, -10), (8, -10), (9, -1), (10, 0),
                (40, 0)],
        anchors=[(-11, 0), (-10, 0), (-9, -1), (0, -1), (9, -1), (10, 0), (11, 0)],
        areas=[(-11.5, -3.5, 11.5, 0.5)],
        offer=["cable"], needs=["cable"],
        traffic=[truck(-14), truck(-18)],
        limits=dict(road=95000, steel1=80000, cable=79000),
        budget=17472,
        hint=deck((-10, 0), (10, 0)) + hung((-9, -1), (0, -1), 1.4, 0) + hung((0, -1), (9, -1), 1.4, 0) + _16f_rock
        + members([((-9, -1), (-10, 0)), ((9, -1), (10, 0)), ((-9, -1), (-11, 0)), ((9, -1), (11, 0))]),
        par=deck((-10, 0), (10, 0)) + hung((-9, -1), (0, -1), 1, 0) + hung((0, -1), (9, -1), 1, 0) + _16f_rock
        + members([((-9, -1), (-10, 0)), ((9, -1), (10, 0))]),
    ),
    # A gap, an island, a channel with leaves, an island and a gap.
    Stage(
        "16G", "Three Crossings",
        ground=[(-40, 0), (-12, 0), (-11, -7), (-7, -7), (-6, 0), (-3, 0), (-2, -5), (-1, -5), (0, -9), (2, -9), (3, -5),
                (4, -5), (5, 0), (8, 0), (9, -7), (12, -7), (13, 0), (40, 0)],
        anchors=[(-13, 0), (-12, 0), (-6, 0), (-3, 0), (-2, -5), (-1, -5), (3, -5), (4, -5), (5, 0), (8, 0), (13, 0),
                 (14, 0)],
        areas=[(-13.5, -0.5, -2.5, 2.5), (-3.5, -5.5, 5.5, 1.5), (4.5, -0.5, 14.5, 2.5)],
        offer=["hydraulic", "cable"], needs=["hydraulic"],
        traffic=[car(-16), truck(-19)],
        camera=dict(test_top=5),
        ship=ship(1, -1.5, (2, 5)),
        limits=dict(road=25000, steel1=30000, hydraulic=30000),
        budget=14247,
        hint=over((-12, 0), (-6, 0), 2) + deck((-6, 0), (-3, 0)) + pair(4, -5, "pratt", middle=1)
        + deck((5, 0), (8, 0)) + over((8, 0), (13, 0), 2),
        par=over((-12, 0), (-6, 0), camel(6, 2)) + deck((-6, 0), (-3, 0)) + pair(4, -5, "pratt", middle=1)
        + deck((5, 0), (8, 0)) + over((8, 0), (13, 0), 1),
    ),
    # Down three from a high bank to an island, then leaves over the channel past it.
    Stage(
        "16H", "Last Bridge",
        ground=[(-40, 3), (-12, 3), (-11, -7), (-4, -7), (-3, 0), (0, 0), (1, -5), (2, -5), (3, -9), (5, -9), (6, -5),
                (7, -5), (8, 0), (40, 0)],
        anchors=[(-13, 3), (-12, 3), (-3, 0), (0, 0), (1, -5), (2, -5), (6, -5), (7, -5), (8, 0), (9, 0)],
        areas=[(-13.5, -0.5, 0.5, 5.5), (-0.5, -5.5, 9.5, 1.5)],
        offer=["hydraulic", "steel2", "cable"], needs=["hydraulic"],
        traffic=[truck(-16), car(-19)],
        camera=dict(test_top=5.5),
        ship=ship(4, -1.5, (2, 5)),
        limits=dict(road=56000, steel1=79000, hydraulic=31000),
        budget=11370,
        hint=panels((-12, 3), (-3, 0), 2) + deck((-3, 0), (0, 0)) + pair(4, -5, "pratt", middle=4),
        par=panels((-12, 3), (-3, 0), 1) + deck((-3, 0), (0, 0)) + pair(4, -5, "pratt", middle=4),
    ),
]
