"""Map 13: long cable spans.

Sixteen to twenty-six units with cables where the bridge pulls hardest; every par fails with
steel for its cables: a chord two deep for two cars (13A); low towers with flat stays at the
ends and a chord between them (13B); a rock in the middle and a chord each side for three cars
(13C); a heavy truck over eighteen, strong steel on offer (13D); a train on a chord over
eighteen (13E); a rope between ledges for two trucks (13F); a wide rope for three cars (13G);
and the tractor over twenty-six units (13H).
"""

from stagegen import Bridge, Stage, car, deck, hung, members, tractor, train, truck, truss

from map04 import cables, tower, under


def valley(left, right, floor, bank=0):
    return [(-40, bank), (left, bank), (left + 1, floor), (right - 1, floor), (right, bank), (40, bank)]


def ledges(bank, ledge_x, ledge_y, floor=-10):
    return [(-40, 0), (-bank, 0), (-ledge_x, ledge_y), (-ledge_x + 1, floor), (ledge_x - 1, floor), (ledge_x, ledge_y),
            (bank, 0), (40, 0)]


def flat(n, h):
    return [1] + [h] * (n - 3) + [1]


STAGES = [
    # Sixteen units, two cars, nothing above the road.
    Stage(
        "13A", "Long Chord",
        ground=valley(-8, 8, -9),
        anchors=[(-9, 0), (-8, 0), (8, 0), (9, 0)],
        areas=[(-9.5, -3.5, 9.5, 0.5)],
        offer=["cable"], needs=["cable"],
        traffic=[car(-12), car(-15)],
        limits=dict(road=39000, steel1=41000, cable=63000),
        budget=16011,
        hint=deck((-8, 0), (8, 0)) + under((-8, 0), (8, 0), [1, 2] + [3] * 11 + [2, 1]),
        par=deck((-8, 0), (8, 0)) + under((-8, 0), (8, 0), flat(16, 2)),
    ),
    # Low towers with flat stays carry the ends; a shallow chord the middle.
    Stage(
        "13B", "Stays and Chord",
        ground=valley(-8, 8, -9),
        anchors=[(-12, 0), (-11, 0), (-10, 0), (-9, 0), (-8, 0), (8, 0), (9, 0), (10, 0), (11, 0), (12, 0)],
        areas=[(-12.5, -0.5, 12.5, 0.5), (-12.5, -0.5, -7.5, 1.5), (7.5, -0.5, 12.5, 1.5), (-5.5, -2.5, 5.5, 0.5)],
        offer=["cable"], needs=["cable"],
        traffic=[car(-15), truck(-18)],
        limits=dict(road=74000, steel1=67000, cable=86000),
        budget=17827,
        hint=deck((-8, 0), (8, 0)) + tower((-8, 0), (-8, 1), (-11, 0)) + tower((8, 0), (8, 1), (11, 0))
        + cables((-8, 1), [(-7, 0), (-6, 0), (-5, 0)]) + cables((8, 1), [(7, 0), (6, 0), (5, 0)])
        + under((-5, 0), (5, 0), [1, 2, 2, 2, 2, 2, 2, 2, 1]),
        par=deck((-8, 0), (8, 0)) + tower((-8, 0), (-8, 1), (-11, 0)) + tower((8, 0), (8, 1), (11, 0))
        + cables((-8, 1), [(-7, 0), (-6, 0), (-5, 0)]) + cables((8, 1), [(7, 0), (6, 0), (5, 0)])
        + under((-5, 0), (5, 0), 1),
    ),
    # Twenty units, a rock three under the middle: a post and a chord each side.
    Stage(
        "13C", "Twin Chords",
        ground=[(-40, 0), (-10, 0), (-9, -9), (-1, -9), (0, -3), (1, -9), (9, -9), (10, 0), (40, 0)],
        anchors=[(-11, 0), (-10, 0), (0, -3), (10, 0), (11, 0)],
        areas=[(-11.5, -3.5, 11.5, 0.5)],
        offer=["cable"], needs=["cable"],
        traffic=[car(-14), car(-17), car(-20)],
        limits=dict(road=55000, steel1=60000, cable=80000),
        budget=16514,
        hint=deck((-10, 0), (10, 0)) + members([((0, -3), (0, 0))]) + under((-10, 0), (0, 0), flat(10, 2))
        + under((0, 0), (10, 0), 1),
        par=deck((-10, 0), (10, 0)) + members([((0, -3), (0, 0))]) + under((-10, 0), (0, 0), 1)
        + under((0, 0), (10, 0), 1),
    ),
    # A heavy truck over eighteen; strong steel on offer, no stand-in for the cable.
    Stage(
        "13D", "Heavy Span",
        ground=valley(-9, 9, -9),
        anchors=[(-10, 0), (-9, 0), (9, 0), (10, 0)],
        areas=[(-10.5, -3.5, 10.5, 0.5)],
        offer=["cable", "steel2"], needs=["cable"],
        traffic=[truck(-13, mass=1800)],
        limits=dict(road=63000, steel1=44000, steel2=52000, cable=66000),
        budget=17802,
        hint=deck((-9, 0), (9, 0)) + under((-9, 0), (9, 0), [1, 2, 2, 2] + [3] * 9 + [2, 2, 2, 1]),
        par=deck((-9, 0), (9, 0)) + under((-9, 0), (9, 0), flat(18, 2)),
    ),
    # A train over sixteen units on a chord.
    Stage(
        "13E", "Rail Chord",
        ground=valley(-9, 9, -9),
        anchors=[(-10, 0), (-9, 0), (9, 0), (10, 0)],
        areas=[(-10.5, -3.5, 10.5, 0.5)],
        offer=["cable"], needs=["cable"],
        traffic=[train(-14, carriages=2)],
        limits=dict(road=68000, steel1=74000, cable=102000),
        budget=19863,
        hint=deck((-9, 0), (9, 0)) + under((-9, 0), (9, 0), [1, 2] + [3] * 13 + [2, 1]),
        par=deck((-9, 0), (9, 0)) + under((-9, 0), (9, 0), [1, 2, 2, 2] + [3] * 9 + [2, 2, 2, 1]),
    ),
    # Ledges two down the walls eighteen apart: a rope hung between them, two trucks.
    Stage(
        "13F", "Long Rope",
        ground=ledges(10, 9, -1),
        anchors=[(-11, 0), (-10, 0), (-9, -1), (9, -1), (10, 0), (11, 0)],
        areas=[(-11.5, -5.5, 11.5, 0.5)],
        offer=["cable"], needs=["cable"],
        traffic=[truck(-14), truck(-18)],
        limits=dict(road=71000, steel1=57000, cable=78000),
        budget=20436,
        hint=deck((-10, 0), (10, 0)) + hung((-9, -1), (9, -1), 2.4, 0) + members([((-9, -1), (-10, 0)), ((9, -1), (10, 0)),
                                                                             ((-9, -1), (-11, 0)), ((9, -1), (11, 0))]),
        par=deck((-10, 0), (10, 0)) + hung((-9, -1), (9, -1), 2.4, 0),
    ),
    # A rope over twenty-two units for three cars.
    Stage(
        "13G", "Wide Rope",
        ground=ledges(12, 11, -1),
        anchors=[(-13, 0), (-12, 0), (-11, -1), (11, -1), (12, 0), (13, 0)],
        areas=[(-13.5, -5.5, 13.5, 0.5)],
        offer=["cable"], needs=["cable"],
        traffic=[car(-16), car(-19), car(-22)],
        limits=dict(road=69000, steel1=65000, cable=81000),
        budget=28143,
        hint=deck((-12, 0), (12, 0)) + hung((-11, -1), (11, -1), 3.4, 0) + members([((-11, -1), (-12, 0)), ((11, -1), (12, 0))])
        + members([((-13, 0), (-11, -1)), ((13, 0), (11, -1))]),
        par=deck((-12, 0), (12, 0)) + hung((-11, -1), (11, -1), 3.4, 0),
    ),
    # Twenty-four units for the tractor: a rope from ledges and a chord for the middle.
    Stage(
        "13H", "Longest Span",
        ground=ledges(13, 12, -1),
        anchors=[(-14, 0), (-13, 0), (-12, -1), (12, -1), (13, 0), (14, 0)],
        areas=[(-14.5, -5.5, 14.5, 0.5)],
        offer=["cable", "steel2"], needs=["cable"],
        traffic=[tractor(-18)],
        limits=dict(road=79000, steel1=68000, steel2=81000, cable=100000),
        budget=30407,
        hint=deck((-13, 0), (13, 0)) + hung((-12, -1), (12, -1), 3.4, 0) + members([((-14, 0), (-12, -1)), ((14, 0), (12, -1)),
                                                                               ((-12, -1), (-13, 0)), ((12, -1), (13, 0))]),
        par=deck((-13, 0), (13, 0)) + hung((-12, -1), (12, -1), 3.4, 0),
    ),
]
