"""Map 4: cables.

A cable holds only when pulled, costs four times as much as steel and holds far more: each par
puts cables where the bridge pulls hardest and fails with steel in their place. Strong steel
costs 250 a unit from this map on. A cable under the road turns a one-unit truss into one that
holds (4A); low towers with flat backstays carry a deck with no room below it (4B); two cars
over twelve units on a chord one unit deep (4C); a rope from ledge to ledge hangs under the
road (4D); stays from the near bank meet struts from a ledge under the far one (4E); a heavy
truck comes down four units on a sloping chord (4F); two gaps ask for stays over
the first and a chord under the second (4G); and the tractor crosses fourteen units on a chord
two deep (4H).
"""

from stagegen import Stage, car, deck, hung, members, tractor, truck, truss


def valley(left, right, floor, bank=0):
    return [(-40, bank), (left, bank), (left + 1, floor), (right - 1, floor), (right, bank), (40, bank)]


def cables(top, feet):
    return members([(top, f) for f in feet], "cable")


def struts(foot, tops, material="steel1"):
    return members([(foot, t) for t in tops], material)


def under(a, b, depth, kind="pratt", panel=1, web="steel1"):
    """A truss hung under the deck with a cable for its bottom chord and end posts."""
    neg = [-d for d in depth] if isinstance(depth, (list, tuple)) else -depth
    return truss(kind, a, b, neg, panel=panel, material=web, chord="cable", ends="cable")


def tower(foot, top, back):
    """A steel post from a bank anchor to `top`, tied back to the anchor `back` by a cable."""
    return members([(foot, top)]) + cables(top, [back])


_4a_road = deck((-4, 0), (4, 0))
_4b_road = deck((-3, 0), (3, 0))
_4b_towers = tower((-3, 0), (-3, 1), (-6, 0)) + tower((3, 0), (3, 1), (6, 0))
_4c_road = deck((-6, 0), (6, 0))
_4d_road = deck((-6, 0), (6, 0))
_4e_road = deck((-4, 0), (-1, 0)) + deck((-1, 0), (1, 0), step=2) + deck((1, 0), (4, 0))
_4e_left = tower((-4, 0), (-4, 1), (-7, 0)) + cables((-4, 1), [(-3, 0), (-2, 0), (-1, 0)])
# The far joint of the stays' span is held by a knee off a short strut: a long flat strut to it
# would carry more than the stays do, and steel stays would then hold as well as cables.
_4e_right = struts((4, -2), [(3, 0), (2, 0), (2, -1)]) + members([((2, -1), (1, 0))])
_4f_road = deck((-6, 4), (6, 0), step=3)
_4g_left = deck((-8, 0), (-3, 0))
_4g_right = deck((1, 0), (9, 0))
_4h_road = deck((-7, 0), (7, 0))

STAGES = [
    # A truss one unit deep under the road holds only with a cable for its bottom chord.
    Stage(
        "4A", "Cable Chord",
        ground=valley(-4, 4, -7),
        anchors=[(-5, 0), (-4, 0), (4, 0), (5, 0)],
        areas=[(-5.5, -2.5, 5.5, 0.5)],
        offer=["cable"], needs=["cable"], introduces=["cable"],
        traffic=[car(-9)],
        limits=dict(road=42000, steel1=25000, cable=35000),
        budget=6525,
        hint=_4a_road + under((-4, 0), (4, 0), [1, 1, 2, 2, 2, 1, 1]),
        par=_4a_road + under((-4, 0), (4, 0), 1),
    ),
    # Nothing below the road: low towers on the banks, flat stays and flat backstays.
    Stage(
        "4B", "Low Stays",
        ground=valley(-3, 3, -7),
        anchors=[(-7, 0), (-6, 0), (-5, 0), (-4, 0), (-3, 0), (3, 0), (4, 0), (5, 0), (6, 0), (7, 0)],
        areas=[(-7.5, -0.5, 7.5, 0.5), (-7.5, -0.5, -2.5, 1.5), (2.5, -0.5, 7.5, 1.5)],
        offer=["cable"], needs=["cable"],
        traffic=[car(-11)],
        limits=dict(road=47000, steel1=34000, cable=43000),
        budget=8299,
        hint=_4b_road + _4b_towers + cables((-3, 1), [(-2, 0), (-1, 0), (0, 0), (-5, 0)]) + cables((3, 1), [(2, 0), (1, 0)]),
        par=_4b_road + _4b_towers + cables((-3, 1), [(-2, 0), (-1, 0), (0, 0)]) + cables((3, 1), [(2, 0), (1, 0)]),
    ),
    # Twelve units and two cars: the chord can stay one unit deep if it is a cable.
    Stage(
        "4C", "Wide Chord",
        ground=valley(-6, 6, -8),
        anchors=[(-7, 0), (-6, 0), (6, 0), (7, 0)],
        areas=[(-7.5, -2.5, 7.5, 0.5)],
        offer=["cable"], needs=["cable"],
        traffic=[car(-11), car(-14)],
        limits=dict(road=69000, steel1=54000, cable=68000),
        budget=9722,
        hint=_4c_road + under((-6, 0), (6, 0), [1, 1, 1, 2, 2, 2, 2, 2, 1, 1, 1]),
        par=_4c_road + under((-6, 0), (6, 0), 1),
    ),
    # Ledges two units down both walls: a rope between them carries posts up to the road.
    Stage(
        "4D", "Ledge Rope",
        ground=[(-40, 0), (-6, 0), (-5, -2), (-4, -8), (4, -8), (5, -2), (6, 0), (40, 0)],
        anchors=[(-7, 0), (-6, 0), (-5, -2), (5, -2), (6, 0), (7, 0)],
        areas=[(-7.5, -4.5, 7.5, 0.5)],
        offer=["cable"], needs=["cable"],
        traffic=[car(-11), car(-14)],
        limits=dict(road=56000, steel1=31000, cable=43000),
        budget=13100,
        hint=_4d_road + hung((-5, -2), (5, -2), 2.4, 0) + members([((-5, -2), (-6, 0)), ((5, -2), (6, 0))]),
        par=_4d_road + hung((-5, -2), (5, -2), 2, 0),
    ),
    # Room for a tower on the near bank and a ledge under the far one.
    Stage(
        "4E", "Stays and Struts",
        ground=[(-40, 0), (-4, 0), (-3, -8), (3, -8), (4, -2), (5, 0), (40, 0)],
        anchors=[(-8, 0), (-7, 0), (-6, 0), (-5, 0), (-4, 0), (4, -2), (4, 0), (5, 0)],
        areas=[(-8.5, -0.5, 1.5, 0.5), (-8.5, -0.5, -3.5, 1.5), (-0.5, -2.5, 5.5, 0.5)],
        offer=["cable"], needs=["cable"],
        traffic=[car(-12), truck(-15)],
        limits=dict(road=81000, steel1=45000, cable=55000),
        budget=6272,
        hint=_4e_road + _4e_left + _4e_right + struts((4, -2), [(4, 0)]),
        par=_4e_road + _4e_left + _4e_right,
    ),
    # A heavy truck comes down four units over twelve: a sloping chord, panels three wide.
    Stage(
        "4F", "Downhill Chord",
        ground=[(-40, 4), (-6, 4), (-5, -6), (5, -6), (6, 0), (40, 0)],
        anchors=[(-7, 4), (-6, 4), (6, 0), (7, 0)],
        areas=[(-7.5, -3.5, 7.5, 4.5)],
        offer=["cable", "steel2"], needs=["cable"],
        traffic=[truck(-11, mass=1600)],
        limits=dict(road=51000, steel1=30000, steel2=35000, cable=47000),
        budget=8771,
        hint=_4f_road + under((-6, 4), (6, 0), [2, 3, 2], panel=3),
        par=_4f_road + under((-6, 4), (6, 0), 2, panel=3),
    ),
    # Two gaps: towers over the first, a chord under the second.
    Stage(
        "4G", "Two Ways",
        ground=[(-40, 0), (-8, 0), (-7, -7), (-4, -7), (-3, 0), (1, 0), (2, -7), (8, -7), (9, 0), (40, 0)],
        anchors=[(-11, 0), (-10, 0), (-9, 0), (-8, 0), (-3, 0), (-2, 0), (-1, 0), (0, 0), (1, 0), (9, 0), (10, 0)],
        areas=[(-11.5, -0.5, 1.5, 0.5), (-11.5, -0.5, -7.5, 1.5), (-3.5, -0.5, 1.5, 1.5),
               (0.5, -2.5, 10.5, 0.5)],
        offer=["cable"], needs=["cable"],
        traffic=[car(-14), car(-17)],
        limits=dict(road=50000, steel1=34000, cable=51000),
        budget=12967,
        hint=_4g_left + tower((-8, 0), (-8, 1), (-11, 0)) + tower((-3, 0), (-3, 1), (0, 0))
        + cables((-8, 1), [(-7, 0), (-6, 0)]) + cables((-3, 1), [(-4, 0), (-5, 0)])
        + _4g_right + under((1, 0), (9, 0), [1, 1, 2, 2, 2, 1, 1]),
        par=_4g_left + tower((-8, 0), (-8, 1), (-11, 0)) + tower((-3, 0), (-3, 1), (0, 0))
        + cables((-8, 1), [(-7, 0), (-6, 0)]) + cables((-3, 1), [(-4, 0), (-5, 0)])
        + _4g_right + under((1, 0), (9, 0), 1),
    ),
    # The tractor and its trailer over fourteen units: a chord two deep (room for towers too).
    Stage(
        "4H", "Long Chord",
        ground=valley(-7, 7, -9),
        anchors=[(-10, 0), (-9, 0), (-8, 0), (-7, 0), (7, 0), (8, 0), (9, 0), (10, 0)],
        areas=[(-10.5, -3.5, 10.5, 0.5), (-10.5, -0.5, -6.5, 1.5), (6.5, -0.5, 10.5, 1.5)],
        offer=["cable"], needs=["cable"],
        traffic=[tractor(-15)],
        limits=dict(road=39000, steel1=56000, cable=72000),
        budget=13496,
        hint=_4h_road + under((-7, 0), (7, 0), [1, 2, 2, 2, 3, 3, 3, 3, 3, 2, 2, 2, 1]),
        par=_4h_road + under((-7, 0), (7, 0), [1] + [2] * 11 + [1]),
    ),
]
