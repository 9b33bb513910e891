"""Map 5: trucks and trailers on heavier decks.

Strong steel now costs 250 a unit, so the stages reward depth and supports over grade 2, and
cables are on offer where they help: columns from a shallow valley's rocks (5A), two gaps of
different widths for the tractor (5B), three rocks under a twenty-unit road (5C), two trucks at
over eighteen units with nothing above the road, on a cable chord (5D), three gaps between
two islands (5E), a heavy truck over a gorge arch that needs a ring of strong steel (5F), a
truck coming down onto a rock in the gap (5G), and a tractor and a truck over twenty-two units
between two towers (5H).
"""

from stagegen import Stage, braced_arch, camel, deck, members, tractor, truck, truss

from map04 import under


def valley(left, right, floor, bank=0):
    return [(-40, bank), (left, bank), (left + 1, floor), (right - 1, floor), (right, bank), (40, bank)]


def fan(foot, tops, material="steel1"):
    return members([(foot, t) for t in tops], material)


def ring(p, q):
    return p[1] < 0 and q[1] < 0 and p[0] != q[0]


_5a_road = deck((-8, 0), (8, 0))
_5a_columns = members([((x, -3), (x, 0)) for x in (-4, 0, 4)])
_5c_road = deck((-10, 0), (10, 0))
_5c_legs = fan((-5, -1), [(-5, 0), (-6, 0), (-4, 0)]) + fan((0, -1), [(0, 0), (-1, 0), (1, 0)]) \
    + fan((5, -1), [(5, 0), (4, 0), (6, 0)])
_5e_road = deck((-11, 0), (-7, 0)) + deck((-4, 0), (4, 0)) + deck((7, 0), (11, 0))
_5g_road = deck((-6, 4), (6, 0), step=3)
_5g_rock = fan((0, 0), [(0, 2), (-3, 3), (3, 1)])
_5h_road = deck((-11, 0), (11, 0))
_5h_towers = fan((-5, -3), [(-5, 0), (-6, 0), (-4, 0)]) + fan((5, -3), [(5, 0), (6, 0), (4, 0)])

STAGES = [
    # A shallow valley with three rocks on its floor: a trestle of columns.
    Stage(
        "5A", "Trestle",
        ground=[(-40, 0), (-8, 0), (-7, -4), (-5, -4), (-4, -3), (-3, -4), (-1, -4), (0, -3), (1, -4), (3, -4),
                (4, -3), (5, -4), (7, -4), (8, 0), (40, 0)],
        anchors=[(-9, 0), (-8, 0), (-4, -3), (0, -3), (4, -3), (8, 0), (9, 0)],
        areas=[(-9.5, -3.5, 9.5, 2.5)],
        offer=["steel2"],
        traffic=[truck(-13, mass=1800)],
        limits=dict(road=85000, steel1=30000, steel2=50000),
        fall=-2.5,
        budget=7060,
        hint=_5a_road + _5a_columns + truss("pratt", (-8, 0), (-4, 0), 1) + truss("pratt", (-4, 0), (0, 0), 1)
        + truss("pratt", (0, 0), (4, 0), 1) + truss("pratt", (4, 0), (8, 0), 1),
        par=_5a_road + _5a_columns + truss("warren", (-8, 0), (-4, 0), 1, panel=2)
        + truss("warren", (-4, 0), (0, 0), 1, panel=2) + truss("warren", (0, 0), (4, 0), 1, panel=2)
        + truss("warren", (4, 0), (8, 0), 1, panel=2),
    ),
    # Two gaps of five and nine units for the tractor and its trailer.
    Stage(
        "5B", "Uneven Gaps",
        ground=[(-40, 0), (-8, 0), (-7, -6), (-4, -6), (-3, 0), (1, 0), (2, -6), (9, -6), (10, 0), (40, 0)],
        anchors=[(-9, 0), (-8, 0), (-3, 0), (1, 0), (10, 0), (11, 0)],
        areas=[(-9.5, -0.5, -2.5, 2.5), (0.5, -0.5, 11.5, 3.5)],
        offer=["steel2", "cable"],
        traffic=[tractor(-14, mass=1500)],
        limits=dict(road=85000, steel1=55000, steel2=85000),
        budget=7370,
        hint=deck((-8, 0), (-3, 0)) + deck((1, 0), (10, 0)) + truss("pratt", (-8, 0), (-3, 0), 1)
        + truss("pratt", (1, 0), (10, 0), 2),
        par=deck((-8, 0), (-3, 0)) + deck((1, 0), (10, 0)) + truss("pratt", (-8, 0), (-3, 0), 1)
        + truss("pratt", (1, 0), (10, 0), camel(9, 2)),
    ),
    # Twenty units with three rocks a unit under the road.
    Stage(
        "5C", "Three Rocks",
        ground=[(-40, 0), (-10, 0), (-9, -7), (-6, -7), (-5, -1), (-4, -7), (-1, -7), (0, -1), (1, -7), (4, -7),
                (5, -1), (6, -7), (9, -7), (10, 0), (40, 0)],
        anchors=[(-11, 0), (-10, 0), (-5, -1), (0, -1), (5, -1), (10, 0), (11, 0)],
        areas=[(-11.5, -1.5, 11.5, 2.5)],
        offer=["steel2"],
        traffic=[truck(-15, mass=1800)],
        limits=dict(road=85000, steel1=35000, steel2=60000),
        budget=7099,
        hint=_5c_road + _5c_legs + truss("pratt", (-10, 0), (-6, 0), 1) + truss("pratt", (-4, 0), (-1, 0), 1)
        + truss("pratt", (1, 0), (4, 0), 1) + truss("pratt", (6, 0), (10, 0), 1),
        par=_5c_road + _5c_legs + truss("warren", (-10, 0), (-6, 0), 1, panel=2) + truss("pratt", (-4, 0), (-1, 0), 1)
        + truss("pratt", (1, 0), (4, 0), 1) + truss("warren", (6, 0), (10, 0), 1, panel=2),
    ),
    # Two trucks on eighteen units at once, nothing over the road: a cable chord two deep.
    Stage(
        "5D", "Truck Convoy",
        ground=valley(-9, 9, -9),
        anchors=[(-10, 0), (-9, 0), (9, 0), (10, 0)],
        areas=[(-10.5, -3.5, 10.5, 0.5)],
        offer=["steel2", "cable"], needs=["cable"],
        traffic=[truck(-14), truck(-18)],
        limits=dict(road=68000, steel1=44000, steel2=71000, cable=84000),
        budget=17802,
        hint=deck((-9, 0), (9, 0)) + under((-9, 0), (9, 0), [1, 2, 2] + [3] * 11 + [2, 2, 1]),
        par=deck((-9, 0), (9, 0)) + under((-9, 0), (9, 0), [1] + [2] * 15 + [1]),
    ),
    # Three gaps between two islands: four, eight and four units.
    Stage(
        "5E", "Three Gaps",
        ground=[(-40, 0), (-11, 0), (-10, -5), (-8, -5), (-7, 0), (-4, 0), (-3, -6), (3, -6), (4, 0), (7, 0),
                (8, -5), (10, -5), (11, 0), (40, 0)],
        anchors=[(-12, 0), (-11, 0), (-7, 0), (-4, 0), (4, 0), (7, 0), (11, 0), (12, 0)],
        areas=[(-12.5, -0.5, -6.5, 2.5), (-4.5, -0.5, 4.5, 3.5), (6.5, -0.5, 12.5, 2.5)],
        offer=["steel2"],
        traffic=[truck(-16, mass=1600)],
        limits=dict(road=80000, steel1=33000, steel2=55000),
        budget=7279,
        hint=_5e_road + truss("pratt", (-11, 0), (-7, 0), 1) + truss("pratt", (7, 0), (11, 0), 1)
        + truss("pratt", (-4, 0), (4, 0), camel(8, 2)),
        par=_5e_road + truss("warren", (-11, 0), (-7, 0), 1, panel=2) + truss("warren", (7, 0), (11, 0), 1, panel=2)
        + truss("warren", (-4, 0), (4, 0), 2, panel=2),
    ),
    # A heavy truck over a gorge: the arch holds only with a ring of strong steel.
    Stage(
        "5F", "Heavy Arch",
        ground=[(-40, 0), (-9, 0), (-8, -4), (-7, -10), (7, -10), (8, -4), (9, 0), (40, 0)],
        anchors=[(-10, 0), (-9, 0), (-8, -4), (8, -4), (9, 0), (10, 0)],
        areas=[(-10.5, -4.5, 10.5, 1.5)],
        offer=["steel2"], needs=["steel2"],
        traffic=[truck(-14, mass=1800)],
        limits=dict(road=85000, steel1=40000, steel2=60000),
        fall=-4,
        budget=14432,
        hint=deck((-9, 0), (9, 0)) + braced_arch((-8, -4), (8, -4), 3, 0).recolour("steel2", ring),
        par=deck((-9, 0), (9, 0)) + braced_arch((-8, -4), (8, -4), 3.4, 0).recolour("steel2", ring),
    ),
    # Down four units onto a rock two under the road.
    Stage(
        "5G", "Rock Landing",
        ground=[(-40, 4), (-6, 4), (-5, -6), (-1, -6), (0, 0), (1, -6), (5, -6), (6, 0), (40, 0)],
        anchors=[(-7, 4), (-6, 4), (0, 0), (6, 0), (7, 0)],
        areas=[(-7.5, -0.5, 7.5, 7.5)],
        offer=["steel2"],
        traffic=[truck(-12, mass=1800)],
        limits=dict(road=85000, steel1=36000, steel2=60000),
        budget=4009,
        hint=_5g_road + _5g_rock + truss("pratt", (-6, 4), (0, 2), 2, panel=3) + truss("pratt", (0, 2), (6, 0), 2, panel=3),
        par=_5g_road + _5g_rock + truss("pratt", (-6, 4), (0, 2), 1, panel=3) + truss("pratt", (0, 2), (6, 0), 1, panel=3),
    ),
    # A tractor and a truck over twenty-two units between two towers.
    Stage(
        "5H", "Freight Line",
        ground=[(-40, 0), (-11, 0), (-10, -7), (-6, -7), (-5, -3), (-4, -7), (4, -7), (5, -3), (6, -7), (10, -7),
                (11, 0), (40, 0)],
        anchors=[(-12, 0), (-11, 0), (-5, -3), (5, -3), (11, 0), (12, 0)],
        areas=[(-12.5, -3.5, 12.5, 3.5)],
        offer=["steel2", "cable"],
        traffic=[tractor(-17, mass=1500), truck(-23, mass=1500)],
        limits=dict(road=73000, steel1=77000),
        budget=10965,
        hint=_5h_road + _5h_towers + truss("pratt", (-11, 0), (-6, 0), camel(5, 2))
        + truss("pratt", (-4, 0), (4, 0), camel(8, 2)) + truss("pratt", (6, 0), (11, 0), camel(5, 2)),
        par=_5h_road + _5h_towers + truss("pratt", (-11, 0), (-6, 0), 1) + truss("pratt", (-4, 0), (4, 0), camel(8, 2))
        + truss("pratt", (6, 0), (11, 0), 1),
    ),
]
