"""Map 9: piers and anchors in the middle of the span.

Rocks stand in the gap at every depth: a shallow one carries a trestle (9A); two deep ones carry
tall braced piers (9B); a pylon on a rock holds the road on stays from both sides (9C); three
rocks carry a train (9D); a pier springs two arches to footings on the walls (9E); a rock off
the middle leaves one long span for a cable chord (9F); a shallow and a deep rock share the
tractor (9G); and twenty-four units on three piers carry a tractor and a truck (9H).
"""

from stagegen import Bridge, Stage, braced_arch, camel, car, deck, members, tractor, train, truck, truss

from map04 import under


def fan(foot, tops, material="steel1"):
    return members([(foot, t) for t in tops], material)


def rock_ground(bank, rocks, floor=-8):
    """Banks at +-bank and rocks (x, top) one unit wide at the top standing on the floor."""
    pts = [(-40, 0), (-bank, 0), (-bank + 1, floor)]
    for x, top in sorted(rocks):
        pts += [(x - 1, floor), (x, top), (x + 1, floor)]
    pts += [(bank - 1, floor), (bank, 0), (40, 0)]
    return pts


def spans(points, heights, kind="pratt"):
    """Trusses over the deck between consecutive points, heights one per span (a number or a
    list of inner heights)."""
    out = deck(points[0], points[-1])
    for (a, b), h in zip(zip(points, points[1:]), heights):
        if h:
            out += truss(kind, a, b, h, panel=2 if kind == "warren" else 1)
    return out


def tower(foot, top, width=1):
    """A braced pier from a rock's anchor `foot` and a second anchor `width` to its right up to
    the deck node `top` and the one beside it: two posts in one-unit pieces, a diagonal in every
    panel."""
    fx, fy = foot
    ty = top[1]
    out = Bridge()
    for y in range(fy, ty):
        out += members([((fx, y), (fx, y + 1)), ((fx + width, y), (fx + width, y + 1)), ((fx, y), (fx + width, y + 1))])
        if y > fy:
            out += members([((fx, y), (fx + width, y))])
    return out


_9a = spans([(-6, 0), (-1, 0), (1, 0), (6, 0)], [1, 0, 1]) + fan((-1, -2), [(-1, 0), (-2, 0)]) + fan((1, -2), [(1, 0), (2, 0)])
_9a_hint = spans([(-6, 0), (-1, 0), (1, 0), (6, 0)], [[1, 2, 2, 1], 0, [1, 2, 2, 1]]) + fan((-1, -2), [(-1, 0), (-2, 0)]) \
    + fan((1, -2), [(1, 0), (2, 0)])
_9b_piers = tower((-4, -5), (-4, 0)) + tower((3, -5), (3, 0))
_9c_road = deck((-6, 0), (6, 0)) + truss("pratt", (-6, 0), (-3, 0), 1) + truss("pratt", (3, 0), (6, 0), 1)
_9c_pylon = members([((-1, -3), (0, 0)), ((1, -3), (0, 0)), ((0, 0), (0, 2)), ((-1, 0), (0, 2)), ((1, 0), (0, 2))])
_9c_stays = members([((0, 2), (-2, 0)), ((0, 2), (2, 0)), ((0, 2), (-3, 0)), ((0, 2), (3, 0))], "cable")
_9d_rocks = fan((-5, -2), [(-5, 0), (-6, 0), (-4, 0)]) + fan((0, -2), [(0, 0), (-1, 0), (1, 0)]) \
    + fan((5, -2), [(5, 0), (4, 0), (6, 0)])
_9e_road = deck((-8, 0), (8, 0))
_9e_pier = members([((0, -3), (0, 0))])
_9f_left = fan((-3, -3), [(-3, 0), (-4, 0)])
_9g_piers = fan((-4, -1), [(-4, 0), (-5, 0), (-3, 0)]) + tower((3, -6), (3, 0))
_9h_piers = fan((-6, -3), [(-6, 0), (-7, 0), (-5, 0)]) + fan((0, -3), [(0, 0), (-1, 0), (1, 0)]) \
    + fan((6, -3), [(6, 0), (5, 0), (7, 0)])

STAGES = [
    # A rock two under the road in the middle of twelve units: a trestle on it.
    Stage(
        "9A", "Rock Trestle",
        ground=[(-40, 0), (-6, 0), (-5, -8), (-2, -8), (-1, -2), (1, -2), (2, -8), (5, -8), (6, 0), (40, 0)],
        anchors=[(-7, 0), (-6, 0), (-1, -2), (1, -2), (6, 0), (7, 0)],
        areas=[(-7.5, -2.5, 7.5, 2.5)],
        offer=["steel2", "cable"],
        traffic=[car(-10), truck(-13)],
        limits=dict(road=65000, steel1=48000),
        budget=5395,
        hint=_9a_hint,
        par=_9a,
    ),
    # Two rocks five under the road: braced piers up to it.
    Stage(
        "9B", "Tall Piers",
        ground=rock_ground(9, [(-4, -5), (-3, -5), (3, -5), (4, -5)], -10),
        anchors=[(-10, 0), (-9, 0), (-4, -5), (-3, -5), (3, -5), (4, -5), (9, 0), (10, 0)],
        areas=[(-10.5, -5.5, 10.5, 2.5)],
        offer=["steel2", "cable"],
        traffic=[truck(-14)],
        limits=dict(road=47000, steel1=28000),
        budget=12285,
        hint=spans([(-9, 0), (-4, 0), (-3, 0), (3, 0), (4, 0), (9, 0)], [2, 0, [1, 2, 2, 2, 1], 0, 2]) + _9b_piers,
        par=spans([(-9, 0), (-4, 0), (-3, 0), (3, 0), (4, 0), (9, 0)], [1, 0, [1, 2, 2, 2, 1], 0, 1]) + _9b_piers,
    ),
    # A pylon on a rock in the middle holds the road on stays to both sides.
    Stage(
        "9C", "Pylon",
        ground=[(-40, 0), (-6, 0), (-5, -8), (-2, -8), (-1, -3), (1, -3), (2, -8), (5, -8), (6, 0), (40, 0)],
        anchors=[(-7, 0), (-6, 0), (-1, -3), (1, -3), (6, 0), (7, 0)],
        areas=[(-7.5, -3.5, 7.5, 3.5)],
        offer=["steel2", "cable"],
        traffic=[truck(-10)],
        limits=dict(road=74000, steel1=79000, cable=29000),
        budget=9974,
        hint=_9c_road + _9c_pylon + _9c_stays + members([((-6, 0), (-5, 1)), ((6, 0), (5, 1))]).recolour("steel2")
        + members([((-7, 0), (-5, 1)), ((7, 0), (5, 1))]),
        par=_9c_road + _9c_pylon + _9c_stays,
    ),
    # Three rocks two under twenty units of rails.
    Stage(
        "9D", "Rail Piers",
        ground=rock_ground(10, [(-5, -2), (0, -2), (5, -2)]),
        anchors=[(-11, 0), (-10, 0), (-5, -2), (0, -2), (5, -2), (10, 0), (11, 0)],
        areas=[(-11.5, -2.5, 11.5, 2.5)],
        offer=["steel2"],
        traffic=[train(-15, carriages=3)],
        limits=dict(road=35000, steel1=39000),
        budget=8227,
        hint=spans([(-10, 0), (-6, 0), (-4, 0), (-1, 0), (1, 0), (4, 0), (6, 0), (10, 0)], [2, 0, 1, 0, 1, 0, 1]) + _9d_rocks,
        par=spans([(-10, 0), (-6, 0), (-4, 0), (-1, 0), (1, 0), (4, 0), (6, 0), (10, 0)], [1, 0, 1, 0, 1, 0, 1]) + _9d_rocks,
    ),
    # A pier three under the road in a deep gorge: an arch each side of it to the walls.
    Stage(
        "9E", "Twin Arches",
        ground=[(-40, 0), (-8, 0), (-7, -3), (-6, -10), (-1, -10), (0, -3), (1, -10), (6, -10), (7, -3), (8, 0),
                (40, 0)],
        anchors=[(-9, 0), (-8, 0), (-7, -3), (0, -3), (7, -3), (8, 0), (9, 0)],
        areas=[(-9.5, -3.5, 9.5, 0.5)],
        offer=["steel2", "cable"],
        traffic=[truck(-13)],
        limits=dict(road=47000, steel1=23000),
        fall=-3,
        budget=9622,
        hint=_9e_road + _9e_pier + braced_arch((-7, -3), (0, -3), 2, 0) + braced_arch((0, -3), (7, -3), 2, 0)
        + members([((-7, -3), (-8, 0)), ((7, -3), (8, 0))]),
        par=_9e_road + _9e_pier + braced_arch((-7, -3), (0, -3), 2, 0) + braced_arch((0, -3), (7, -3), 2, 0),
    ),
    # A rock near the near bank: a short span, then twelve units on a cable chord.
    Stage(
        "9F", "Off the Middle",
        ground=[(-40, 0), (-7, 0), (-6, -8), (-4, -8), (-3, -3), (-2, -8), (8, -8), (9, 0), (40, 0)],
        anchors=[(-8, 0), (-7, 0), (-3, -3), (9, 0), (10, 0)],
        areas=[(-8.5, -3.5, 10.5, 1.5)],
        offer=["steel2", "cable"], needs=["cable"],
        traffic=[car(-11), car(-14)],
        limits=dict(road=62000, steel1=42000, steel2=42000, cable=70000),
        budget=11709,
        hint=deck((-7, 0), (9, 0)) + _9f_left + truss("pratt", (-7, 0), (-4, 0), 1) + under((-3, 0), (9, 0), [1, 1, 1] + [2] * 5 + [1, 1, 1])
        + members([((-3, -3), (-2, -1))]),
        par=deck((-7, 0), (9, 0)) + _9f_left + truss("pratt", (-7, 0), (-4, 0), 1) + under((-3, 0), (9, 0), 1)
        + members([((-3, -3), (-2, -1))]),
    ),
    # A shallow rock and a deep one share the tractor.
    Stage(
        "9G", "Uneven Piers",
        ground=[(-40, 0), (-9, 0), (-8, -9), (-5, -9), (-4, -1), (-3, -9), (2, -9), (3, -6), (4, -6), (5, -9), (8, -9),
                (9, 0), (40, 0)],
        anchors=[(-10, 0), (-9, 0), (-4, -1), (3, -6), (4, -6), (9, 0), (10, 0)],
        areas=[(-10.5, -6.5, 10.5, 2.5)],
        offer=["steel2", "cable"],
        traffic=[tractor(-15)],
        limits=dict(road=34000, steel1=49000),
        budget=10240,
        hint=spans([(-9, 0), (-5, 0), (-3, 0), (3, 0), (4, 0), (9, 0)], [2, 0, camel(6, 2), 0, 1]) + _9g_piers,
        par=spans([(-9, 0), (-5, 0), (-3, 0), (3, 0), (4, 0), (9, 0)], [1, 0, camel(6, 2), 0, 1]) + _9g_piers,
    ),
    # Twenty-four units on three rocks: a tractor and a truck.
    Stage(
        "9H", "Long Viaduct",
        ground=rock_ground(12, [(-6, -3), (0, -3), (6, -3)]),
        anchors=[(-13, 0), (-12, 0), (-6, -3), (0, -3), (6, -3), (12, 0), (13, 0)],
        areas=[(-13.5, -3.5, 13.5, 2.5)],
        offer=["steel2", "cable"],
        traffic=[tractor(-17), truck(-23)],
        limits=dict(road=54000, steel1=78000),
        budget=11663,
        hint=spans([(-12, 0), (-7, 0), (-5, 0), (-1, 0), (1, 0), (5, 0), (7, 0), (12, 0)], [2, 0, 1, 0, 1, 0, 2]) + _9h_piers,
        par=spans([(-12, 0), (-7, 0), (-5, 0), (-1, 0), (1, 0), (5, 0), (7, 0), (12, 0)], [camel(5, 2), 0, 1, 0, 1, 0, camel(5, 2)])
        + _9h_piers,
    ),
]
