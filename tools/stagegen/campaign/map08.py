"""Map 8: trains.

A locomotive with its wagons is long and heavy and never climbs: level banks, and bridges that
carry several tonnes at once along their whole length. One wagon over eight units (8A); three
over ten (8B); an arch in a gorge (8C); a viaduct of twenty units on two rock piers (8D); a
cable chord where nothing may stand over the rails (8E); wagons of three tonnes on strong
steel chords, failing with grade 1 (8F); an island between two gaps for six wagons (8G); and
five wagons over sixteen units (8H).
"""

from stagegen import Stage, braced_arch, camel, deck, members, strong, train, truss

from map04 import under


def valley(left, right, floor, bank=0):
    return [(-40, bank), (left, bank), (left + 1, floor), (right - 1, floor), (right, bank), (40, bank)]


def fan(foot, tops, material="steel1"):
    return members([(foot, t) for t in tops], material)


def ring(p, q):
    return p[1] < 0 and q[1] < 0 and p[0] != q[0]


_8a = deck((-4, 0), (4, 0))
_8b = deck((-5, 0), (5, 0))
_8c = deck((-7, 0), (7, 0))
_8d = deck((-10, 0), (10, 0))
_8d_piers = fan((-4, -3), [(-4, 0), (-5, 0), (-3, 0)]) + fan((4, -3), [(4, 0), (5, 0), (3, 0)])
_8e = deck((-5, 0), (5, 0))
_8f = deck((-5, 0), (5, 0))
_8g = deck((-9, 0), (-3, 0)) + deck((3, 0), (9, 0))
_8h = deck((-8, 0), (8, 0))

STAGES = [
    # A locomotive and one wagon: a train is long and heavy, and never climbs.
    Stage(
        "8A", "First Train",
        ground=valley(-4, 4, -7),
        anchors=[(-5, 0), (-4, 0), (4, 0), (5, 0)],
        areas=[(-5.5, -0.5, 5.5, 2.5)],
        offer=["steel2"], introduces=["train"],
        traffic=[train(-10, carriages=1)],
        limits=dict(road=40000, steel1=87000),
        budget=3253,
        hint=_8a + truss("pratt", (-4, 0), (4, 0), 1),
        par=_8a + truss("warren", (-4, 0), (4, 0), 1, panel=2),
    ),
    # Three wagons over ten units.
    Stage(
        "8B", "Freight",
        ground=valley(-5, 5, -7),
        anchors=[(-6, 0), (-5, 0), (5, 0), (6, 0)],
        areas=[(-6.5, -0.5, 6.5, 3.5)],
        offer=["steel2"],
        traffic=[train(-11, carriages=3)],
        limits=dict(road=39000, steel1=77000),
        budget=5953,
        hint=_8b + truss("pratt", (-5, 0), (5, 0), 2),
        par=_8b + truss("pratt", (-5, 0), (5, 0), camel(10, 2)),
    ),
    # A gorge with footings down both walls: the rails on an arch.
    Stage(
        "8C", "Rail Arch",
        ground=[(-40, 0), (-7, 0), (-6, -3), (-5, -9), (5, -9), (6, -3), (7, 0), (40, 0)],
        anchors=[(-8, 0), (-7, 0), (-6, -3), (6, -3), (7, 0), (8, 0)],
        areas=[(-8.5, -3.5, 8.5, 0.5)],
        offer=["steel2"],
        traffic=[train(-13, carriages=2)],
        limits=dict(road=47000, steel1=73000),
        fall=-3,
        budget=7959,
        hint=_8c + braced_arch((-6, -3), (6, -3), 2.4, 0) + members([((-6, -3), (-7, 0)), ((6, -3), (7, 0))]),
        par=_8c + braced_arch((-6, -3), (6, -3), 2.4, 0),
    ),
    # Twenty units on two rock piers for four wagons.
    Stage(
        "8D", "Viaduct",
        ground=[(-40, 0), (-10, 0), (-9, -7), (-5, -7), (-4, -3), (-3, -7), (3, -7), (4, -3), (5, -7), (9, -7),
                (10, 0), (40, 0)],
        anchors=[(-11, 0), (-10, 0), (-4, -3), (4, -3), (10, 0), (11, 0)],
        areas=[(-11.5, -3.5, 11.5, 2.5)],
        offer=["steel2"],
        traffic=[train(-16, carriages=4)],
        limits=dict(road=38000, steel1=45000),
        budget=9817,
        hint=_8d + _8d_piers + truss("pratt", (-10, 0), (-5, 0), camel(5, 2)) + truss("pratt", (-3, 0), (3, 0), camel(6, 2))
        + truss("pratt", (5, 0), (10, 0), camel(5, 2)),
        par=_8d + _8d_piers + truss("pratt", (-10, 0), (-5, 0), 1) + truss("pratt", (-3, 0), (3, 0), camel(6, 2))
        + truss("pratt", (5, 0), (10, 0), 1),
    ),
    # No room above the rails: a cable chord under them.
    Stage(
        "8E", "Cable Rail",
        ground=valley(-5, 5, -8),
        anchors=[(-6, 0), (-5, 0), (5, 0), (6, 0)],
        areas=[(-6.5, -2.5, 6.5, 0.5)],
        offer=["cable"], needs=["cable"],
        traffic=[train(-11, carriages=2)],
        limits=dict(road=51000, steel1=55000, cable=72000),
        budget=9277,
        hint=_8e + under((-5, 0), (5, 0), [1, 2, 2, 2, 2, 2, 2, 2, 1]),
        par=_8e + under((-5, 0), (5, 0), [1, 1, 2, 2, 2, 2, 2, 1, 1]),
    ),
    # Wagons of three tonnes: strong steel in the chords.
    Stage(
        "8F", "Heavy Wagons",
        ground=valley(-5, 5, -7),
        anchors=[(-6, 0), (-5, 0), (5, 0), (6, 0)],
        areas=[(-6.5, -0.5, 6.5, 3.5)],
        offer=["steel2"], needs=["steel2"],
        traffic=[train(-11, carriages=2, carriageMass=3000)],
        limits=dict(road=48000, steel1=72000, steel2=105000),
        budget=8348,
        hint=_8f + strong(truss("pratt", (-5, 0), (5, 0), camel(10, 3)), _8f),
        par=_8f + strong(truss("pratt", (-5, 0), (5, 0), 2), _8f),
    ),
    # An island between two gaps of six; six wagons.
    Stage(
        "8G", "Island Line",
        ground=[(-40, 0), (-9, 0), (-8, -6), (-4, -6), (-3, 0), (3, 0), (4, -6), (8, -6), (9, 0), (40, 0)],
        anchors=[(-10, 0), (-9, 0), (-3, 0), (3, 0), (9, 0), (10, 0)],
        areas=[(-10.5, -0.5, 10.5, 0.5), (-10.5, -0.5, -2.5, 2.5), (2.5, -0.5, 10.5, 2.5)],
        offer=["steel2"],
        traffic=[train(-14, carriages=6)],
        limits=dict(road=35000, steel1=46000),
        budget=6243,
        hint=_8g + truss("pratt", (-9, 0), (-3, 0), 2) + truss("pratt", (3, 0), (9, 0), camel(6, 2)),
        par=_8g + truss("pratt", (-9, 0), (-3, 0), camel(6, 2)) + truss("pratt", (3, 0), (9, 0), camel(6, 2)),
    ),
    # Sixteen units for a long train: a tall truss, strong steel where it carries most.
    Stage(
        "8H", "Express",
        ground=valley(-8, 8, -8),
        anchors=[(-9, 0), (-8, 0), (8, 0), (9, 0)],
        areas=[(-9.5, -0.5, 9.5, 4.5)],
        offer=["steel2"],
        traffic=[train(-14, carriages=5)],
        limits=dict(road=47000, steel1=107000),
        budget=12057,
        hint=_8h + truss("pratt", (-8, 0), (8, 0), camel(16, 3, low=2)),
        par=_8h + truss("pratt", (-8, 0), (8, 0), camel(16, 3)),
    ),
]
