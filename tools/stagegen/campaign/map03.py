"""Map 3: strong steel, and banks at different heights.

Steel grade 2 costs half again as much as grade 1 and holds far more: each stage's par puts it
where the truss carries most, and fails with grade 1 there. 3A brings it in under low headroom;
then the road climbs (3B) and falls (3C) between uneven banks, an arch in a gorge needs it
(3D), two cars climb past a rock that meets the road (3E), a heavy truck gets two units of
headroom over sixteen (3F), two cars come down a cliff onto ledge struts (3G), and a truck
comes down eighteen units past a rock tower (3H).
"""

from stagegen import Stage, braced_arch, camel, car, deck, members, strong, truck, truss


def valley(left, right, floor, bank=0):
    return [(-40, bank), (left, bank), (left + 1, floor), (right - 1, floor), (right, bank), (40, bank)]


def fan(foot, tops, material="steel1"):
    return members([(foot, t) for t in tops], material)


def sloped(a, b, h, **kw):
    """A road deck on the straight line from a to b with a joint every three units, and a Pratt
    truss over it."""
    road = deck(a, b, step=3)
    return road, truss("pratt", a, b, h, panel=3, **kw)


def ring(p, q):
    """The arch itself: members below the road that are not verticals."""
    return p[1] < 0 and q[1] < 0 and p[0] != q[0]


_3b_road, _3b = sloped((-6, 0), (6, 4), 2)
_3c_road, _3c = sloped((-6, 4), (6, 0), [2, 3, 2])
_3e_road = deck((-9, 0), (9, 6), step=3)
_3g_road = deck((-9, 6), (9, 0), step=3)
_3g_struts = fan((-8, 2), [(-6, 5)], "steel2") + fan((8, -3), [(6, 1)], "steel2")
_3h_road = deck((-9, 6), (9, 0), step=3)


def halves(a, m, b, material=None):
    """Pratt trusses two units deep from a to m and from m to b, chords and end posts strong
    (or all in `material`)."""
    out = deck(a, b, step=3)
    for p, q in ((a, m), (m, b)):
        t = truss("pratt", p, q, 2, panel=3, material=material or "steel1")
        out += t if material else strong(t, deck(p, q, step=3))
    return out


STAGES = [
    # Grade 1 steel one unit deep cannot carry a car over ten units; grade 2 in the chords can.
    Stage(
        "3A", "Strong Steel",
        ground=valley(-5, 5, -6),
        anchors=[(-6, 0), (-5, 0), (5, 0), (6, 0)],
        areas=[(-6.5, -0.5, 6.5, 1.5)],
        offer=["steel2"], needs=["steel2"], introduces=["steel2"],
        traffic=[car(-10)],
        limits=dict(road=45000, steel1=25000, steel2=50000),
        budget=4722,
        hint=deck((-5, 0), (5, 0)) + strong(truss("pratt", (-5, 0), (5, 0), 1), deck((-5, 0), (5, 0))),
        par=deck((-5, 0), (5, 0)) + strong(truss("warren", (-5, 0), (5, 0), 1, panel=2), deck((-5, 0), (5, 0))),
    ),
    # The far bank four units higher: the road climbs a unit every three.
    Stage(
        "3B", "Uphill",
        ground=[(-40, 0), (-6, 0), (-5, -6), (5, -6), (6, 4), (40, 4)],
        anchors=[(-7, 0), (-6, 0), (6, 4), (7, 4)],
        areas=[(-7.5, -0.5, 7.5, 7.5)],
        offer=["steel2"], needs=["steel2"],
        traffic=[car(-11)],
        limits=dict(road=45000, steel1=20000, steel2=40000),
        budget=5151,
        hint=_3b_road + truss("pratt", (-6, 0), (6, 4), 2, panel=3, material="steel2"),
        par=_3b_road + strong(_3b, _3b_road),
    ),
    # Down again, with a truck.
    Stage(
        "3C", "Downhill",
        ground=[(-40, 4), (-6, 4), (-5, -5), (5, -5), (6, 0), (40, 0)],
        anchors=[(-7, 4), (-6, 4), (6, 0), (7, 0)],
        areas=[(-7.5, -0.5, 7.5, 7.5)],
        offer=["steel2"], needs=["steel2"],
        traffic=[truck(-12)],
        limits=dict(road=70000, steel1=25000, steel2=45000),
        budget=5282,
        hint=_3c_road + truss("pratt", (-6, 4), (6, 0), [2, 3, 2], panel=3, material="steel2"),
        par=_3c_road + strong(_3c, _3c_road),
    ),
    # The gorge's arch carries a truck only with a ring of strong steel.
    Stage(
        "3D", "Strong Arch",
        ground=[(-40, 0), (-8, 0), (-7, -4), (-6, -9), (6, -9), (7, -4), (8, 0), (40, 0)],
        anchors=[(-9, 0), (-8, 0), (-7, -4), (7, -4), (8, 0), (9, 0)],
        areas=[(-9.5, -4.5, 9.5, 1.5)],
        offer=["steel2"], needs=["steel2"],
        traffic=[truck(-13)],
        limits=dict(road=70000, steel1=30000, steel2=50000),
        fall=-4,
        budget=11126,
        hint=deck((-8, 0), (8, 0)) + braced_arch((-7, -4), (7, -4), 3, 0).recolour("steel2", ring),
        par=deck((-8, 0), (8, 0)) + braced_arch((-7, -4), (7, -4), 3.4, 0).recolour("steel2", ring),
    ),
    # Two cars climb six units over eighteen; a rock meets the road halfway.
    Stage(
        "3E", "Rising Rock",
        ground=[(-40, 0), (-9, 0), (-8, -6), (-2, -6), (0, 3), (2, -6), (8, -6), (9, 6), (40, 6)],
        anchors=[(-10, 0), (-9, 0), (0, 3), (9, 6), (10, 6)],
        areas=[(-10.5, -0.5, 10.5, 9.5)],
        offer=["steel2"], needs=["steel2"],
        traffic=[car(-14), car(-17)],
        limits=dict(road=50000, steel1=25000, steel2=45000),
        budget=7074,
        hint=halves((-9, 0), (0, 3), (9, 6), material="steel2"),
        par=halves((-9, 0), (0, 3), (9, 6)),
    ),
    # A heavy truck, sixteen units, two units of headroom.
    Stage(
        "3F", "Heavy Steel",
        ground=valley(-8, 8, -7),
        anchors=[(-9, 0), (-8, 0), (8, 0), (9, 0)],
        areas=[(-9.5, -0.5, 9.5, 2.5)],
        offer=["steel2"], needs=["steel2"],
        traffic=[truck(-13, mass=1600)],
        limits=dict(road=75000, steel1=35000, steel2=65000),
        budget=9859,
        hint=deck((-8, 0), (8, 0)) + strong(truss("pratt", (-8, 0), (8, 0), camel(16, 2)), deck((-8, 0), (8, 0))),
        par=deck((-8, 0), (8, 0)) + strong(truss("warren", (-8, 0), (8, 0), 2, panel=2), deck((-8, 0), (8, 0))),
    ),
    # Down a six-unit cliff onto ledges that carry struts.
    Stage(
        "3G", "High Cliff",
        ground=[(-40, 6), (-9, 6), (-8, 2), (-7, -8), (7, -8), (8, -3), (9, 0), (40, 0)],
        anchors=[(-10, 6), (-9, 6), (-8, 2), (8, -3), (9, 0), (10, 0)],
        areas=[(-10.5, -3.5, 10.5, 9.5)],
        offer=["steel2"], needs=["steel2"],
        traffic=[car(-14), car(-17)],
        limits=dict(road=50000, steel1=25000, steel2=45000),
        budget=7015,
        hint=_3g_road + _3g_struts + truss("pratt", (-6, 5), (6, 1), 2, panel=3, material="steel2"),
        par=_3g_road + _3g_struts + strong(truss("pratt", (-6, 5), (6, 1), 2, panel=3), deck((-6, 5), (6, 1), step=3)),
    ),
    # A truck comes down eighteen units; a rock tower stands two units under the road.
    Stage(
        "3H", "Tower Descent",
        ground=[(-40, 6), (-9, 6), (-8, -6), (-2, -6), (0, 1), (2, -6), (8, -6), (9, 0), (40, 0)],
        anchors=[(-10, 6), (-9, 6), (0, 1), (9, 0), (10, 0)],
        areas=[(-10.5, -0.5, 10.5, 9.5)],
        offer=["steel2"], needs=["steel2"],
        traffic=[truck(-14)],
        limits=dict(road=70000, steel1=25000, steel2=45000),
        budget=7526,
        hint=halves((-9, 6), (0, 3), (9, 0), material="steel2") + fan((0, 1), [(0, 3)], "steel2"),
        par=halves((-9, 6), (0, 3), (9, 0)) + fan((0, 1), [(0, 3)], "steel2"),
    ),
]
