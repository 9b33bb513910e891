"""Map 2: longer spans with road and steel.

The spans grow from 12 to 20 units: a truss has to grow taller toward the middle (2A), rocks in
the gap carry short spans (2B), footings deep in a gorge carry an arch (2C), three cars load a
span at once (2D), an island splits the crossing in two (2E), a truck needs a tall truss (2F),
headroom is too low for one and the arch must do the work (2G), and two rock towers carry the
tractor and its trailer over twenty units (2H).
"""

from stagegen import Stage, braced_arch, camel, car, deck, members, tractor, truck, truss


def valley(left, right, floor, bank=0):
    return [(-40, bank), (left, bank), (left + 1, floor), (right - 1, floor), (right, bank), (40, bank)]


def fan(foot, tops):
    return members([(foot, t) for t in tops])


STAGES = [
    # A one-unit truss sags too far over fourteen units.
    Stage(
        "2A", "Long Span",
        ground=valley(-7, 7, -7),
        anchors=[(-8, 0), (-7, 0), (7, 0), (8, 0)],
        areas=[(-8.5, -0.5, 8.5, 3.5)],
        traffic=[car(-12)],
        limits=dict(road=45000, steel1=40000),
        budget=8748,
        hint=deck((-7, 0), (7, 0)) + truss("pratt", (-7, 0), (7, 0), 2),
        par=deck((-7, 0), (7, 0)) + truss("pratt", (-7, 0), (7, 0), camel(14, 2)),
    ),
    # Two rocks reach up to a unit under the road.
    Stage(
        "2B", "Twin Rocks",
        ground=[(-40, 0), (-8, 0), (-7, -7), (-4, -7), (-3, -1), (-2, -7), (2, -7), (3, -1), (4, -7), (7, -7),
                (8, 0), (40, 0)],
        anchors=[(-9, 0), (-8, 0), (-3, -1), (3, -1), (8, 0), (9, 0)],
        areas=[(-9.5, -1.5, 9.5, 3.5)],
        traffic=[truck(-13, mass=1400)],
        limits=dict(road=65000, steel1=33000),
        budget=5811,
        hint=deck((-8, 0), (8, 0)) + fan((-3, -1), [(-3, 0), (-4, 0), (-2, 0)]) + fan((3, -1), [(3, 0), (4, 0), (2, 0)])
        + truss("pratt", (-8, 0), (-4, 0), 1) + truss("pratt", (-2, 0), (2, 0), 1) + truss("pratt", (4, 0), (8, 0), 1),
        par=deck((-8, 0), (8, 0)) + fan((-3, -1), [(-3, 0), (-4, 0), (-2, 0)]) + fan((3, -1), [(3, 0), (4, 0), (2, 0)])
        + truss("warren", (-8, 0), (-4, 0), 1, panel=2) + truss("warren", (-2, 0), (2, 0), 1, panel=2)
        + truss("warren", (4, 0), (8, 0), 1, panel=2),
    ),
    # Footings four units down the gorge's walls.
    Stage(
        "2C", "Deep Gorge",
        ground=[(-40, 0), (-8, 0), (-7, -4), (-6, -9), (6, -9), (7, -4), (8, 0), (40, 0)],
        anchors=[(-9, 0), (-8, 0), (-7, -4), (7, -4), (8, 0), (9, 0)],
        areas=[(-9.5, -4.5, 9.5, 2.5)],
        traffic=[car(-13)],
        limits=dict(road=45000, steel1=35000),
        fall=-4,
        budget=10274,
        hint=deck((-8, 0), (8, 0)) + braced_arch((-7, -4), (7, -4), 3, 0),
        par=deck((-8, 0), (8, 0)) + braced_arch((-7, -4), (7, -4), 3.4, 0),
    ),
    # Three cars nose to tail.
    Stage(
        "2D", "Convoy",
        ground=valley(-6, 6, -6),
        anchors=[(-7, 0), (-6, 0), (6, 0), (7, 0)],
        areas=[(-7.5, -0.5, 7.5, 3.5)],
        traffic=[car(-11), car(-14), car(-17)],
        limits=dict(road=50000, steel1=60000),
        budget=6654,
        hint=deck((-6, 0), (6, 0)) + truss("pratt", (-6, 0), (6, 0), camel(12, 2)),
        par=deck((-6, 0), (6, 0)) + truss("warren", (-6, 0), (6, 0), 2, panel=2),
    ),
    # An island splits the crossing: two gaps of seven, the road over the island is the ground.
    Stage(
        "2E", "Island Hop",
        ground=[(-40, 0), (-9, 0), (-8, -6), (-3, -6), (-2, 0), (2, 0), (3, -6), (8, -6), (9, 0), (40, 0)],
        anchors=[(-10, 0), (-9, 0), (-2, 0), (2, 0), (9, 0), (10, 0)],
        areas=[(-10.5, -0.5, -1.5, 2.5), (1.5, -0.5, 10.5, 2.5)],
        traffic=[truck(-14)],
        limits=dict(road=70000, steel1=33000),
        budget=7661,
        hint=deck((-9, 0), (-2, 0)) + deck((2, 0), (9, 0))
        + truss("howe", (-9, 0), (-2, 0), camel(7, 2)) + truss("howe", (2, 0), (9, 0), camel(7, 2)),
        par=deck((-9, 0), (-2, 0)) + deck((2, 0), (9, 0))
        + truss("pratt", (-9, 0), (-2, 0), camel(7, 2)) + truss("pratt", (2, 0), (9, 0), camel(7, 2)),
    ),
    # A truck over sixteen units: three units of truss, not two.
    Stage(
        "2F", "Tall Order",
        ground=valley(-8, 8, -7),
        anchors=[(-9, 0), (-8, 0), (8, 0), (9, 0)],
        areas=[(-9.5, -0.5, 9.5, 4.5)],
        traffic=[truck(-13)],
        limits=dict(road=70000, steel1=45000),
        budget=11329,
        hint=deck((-8, 0), (8, 0)) + truss("pratt", (-8, 0), (8, 0), camel(16, 3)),
        par=deck((-8, 0), (8, 0)) + truss("warren", (-8, 0), (8, 0), 3, panel=2),
    ),
    # One unit of headroom: the arch from the footings carries the truck.
    Stage(
        "2G", "Low Headroom",
        ground=[(-40, 0), (-8, 0), (-7, -3), (-6, -8), (6, -8), (7, -3), (8, 0), (40, 0)],
        anchors=[(-9, 0), (-8, 0), (-7, -3), (7, -3), (8, 0), (9, 0)],
        areas=[(-9.5, -3.5, 9.5, 1.5)],
        traffic=[truck(-13, mass=1400)],
        limits=dict(road=65000, steel1=46000),
        budget=8756,
        hint=deck((-8, 0), (8, 0)) + braced_arch((-7, -3), (7, -3), 2.4, 0)
        + members([((-7, -3), (-8, 0)), ((7, -3), (8, 0))]),
        par=deck((-8, 0), (8, 0)) + braced_arch((-7, -3), (7, -3), 2.4, 0),
    ),
    # Twenty units and the articulated truck; two rock towers stand in the gap.
    Stage(
        "2H", "Long Haul",
        ground=[(-40, 0), (-10, 0), (-9, -7), (-5, -7), (-4, -3), (-3, -7), (3, -7), (4, -3), (5, -7), (9, -7),
                (10, 0), (40, 0)],
        anchors=[(-11, 0), (-10, 0), (-4, -3), (4, -3), (10, 0), (11, 0)],
        areas=[(-11.5, -3.5, 11.5, 2.5)],
        traffic=[tractor(-16)],
        limits=dict(road=80000, steel1=50000),
        budget=8825,
        hint=deck((-10, 0), (10, 0)) + fan((-4, -3), [(-4, 0), (-5, 0), (-3, 0)]) + fan((4, -3), [(4, 0), (5, 0), (3, 0)])
        + truss("pratt", (-10, 0), (-5, 0), 1) + truss("pratt", (-3, 0), (3, 0), camel(6, 2))
        + truss("pratt", (5, 0), (10, 0), 1),
        par=deck((-10, 0), (10, 0)) + fan((-4, -3), [(-4, 0), (-5, 0), (-3, 0)]) + fan((4, -3), [(4, 0), (5, 0), (3, 0)])
        + truss("pratt", (-10, 0), (-5, 0), 1) + truss("warren", (-3, 0), (3, 0), 1, panel=2)
        + truss("pratt", (5, 0), (10, 0), 1),
    ),
]
