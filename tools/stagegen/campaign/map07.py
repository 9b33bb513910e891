"""Map 7: ships and opening bridges.

Reversed rams shorten on their first stroke: hung from towers they pull leaves up from above
where there is no footing below. One-beam leaves pulled open (7A); a tall mast that needs the
leaves nearly upright (7B); a tall ship that passes under a truss with nothing below the road
(7C); towers on fixed spans out to rocks (7D); an arch over a low barge (7E); a channel by the
near bank with a fixed span to the far one (7F); one leaf pushed up and one pulled (7G); and the
tractor on pulled leaves (7H). Where nothing has to open, the ship sails at once and the
traffic waits for it.
"""

from stagegen import Bridge, Stage, braced_arch, car, deck, members, ship, tractor, truck, truss

from map06 import bascule, gorge, ledged, leaf, pair, ram, split, tripod


def pulled(half, height, back=1):
    """Two one-beam leaves from the banks at +-half meeting at 0, each hung from a reversed ram
    on a tower `height` over its hinge, the tower tied back `back` units behind it."""
    out = Bridge()
    for s in (-1, 1):
        hinge, top = (s * half, 0), (s * half, height)
        out += members([(hinge, (0, 0))], "road")
        out += members([(hinge, top), (top, (s * (half + back), 0))])
        out += ram(top, (0, 0), reversed=True)
    return split(out, (0, 0))


def approach(a, b, pier_foot, h=1, kind="pratt"):
    """A fixed span from a to b with a strut from `pier_foot` to its inner end."""
    lo, hi = sorted([a, b])
    return deck(lo, hi) + truss(kind, lo, hi, h) + members([(pier_foot, b)])


def rocks(bank, inner, outer, top, floor=-9):
    """Banks at +-bank, a rock on each side with its top flat from +-inner to +-outer."""
    return [(-40, 0), (-bank, 0), (-outer - 1, floor), (-outer, top), (-inner, top), (-inner + 1, floor),
            (inner - 1, floor), (inner, top), (outer, top), (outer + 1, floor), (bank, 0), (40, 0)]


_7c_road = deck((-5, 0), (5, 0))


def _7d(extra):
    """Fixed spans from the banks to the rock tops' posts at +-3, towers on them and one-beam
    leaves from +-3 to the middle."""
    out = Bridge()
    for sgn in (-1, 1):
        bank, pier = (sgn * 7, 0), (sgn * 3, 0)
        lo, hi = sorted([bank, pier])
        out += deck(lo, hi) + truss("pratt", lo, hi, 1)
        out += members([((sgn * 3, -3), pier), ((sgn * 4, -3), pier)])
        if extra:
            out += members([((sgn * 4, -3), (sgn * 4, 0))])
        top = (sgn * 3, 2)
        out += members([(pier, top), (top, (sgn * 4, 1))])
        out += members([(pier, (0, 0))], "road") + ram(top, (0, 0), reversed=True)
    return split(out, (0, 0))


def _7f(extra):
    """A channel at x = -3: pulled leaves from the bank at -6 and from a tower on a rock post at 0,
    and a fixed span from the post to the far bank."""
    out = Bridge()
    out += members([((-6, 0), (-3, 0)), ((0, 0), (-3, 0))], "road")
    out += members([((-6, 0), (-6, 2)), ((-6, 2), (-7, 0))]) + ram((-6, 2), (-3, 0), reversed=True)
    out += members([((0, -3), (0, 0)), ((1, -3), (0, 0)), ((0, 0), (0, 2)), ((0, 2), (1, 1))])
    out += ram((0, 2), (-3, 0), reversed=True)
    out += deck((0, 0), (6, 0)) + truss("pratt", (0, 0), (6, 0), 1)
    out += members([((1, -3), (1, 0))])
    if extra:
        out += members([((-6, 2), (-8, 0))])
    return split(out, (-3, 0))


def _7g(kind):
    """A leaf pushed up from a ledge on the near side, one pulled up from a tower on the far."""
    out = bascule((-4, 0), (0, 0), kind, [(-3, -4), (-2, -4)], 1, 3)
    out += members([((4, 0), (0, 0))], "road")
    out += members([((4, 0), (4, 2)), ((4, 2), (5, 0))]) + ram((4, 2), (0, 0), reversed=True)
    return split(out, (0, 0))


_7c_road = deck((-5, 0), (5, 0))
_7e_road = deck((-6, 0), (6, 0))

STAGES = [
    # One beam a side, hung from a reversed ram on a tower: the ram shortens and pulls it up.
    Stage(
        "7A", "Pulled Open",
        ground=[(-40, 0), (-3, 0), (-2, -8), (2, -8), (3, 0), (40, 0)],
        anchors=[(-5, 0), (-4, 0), (-3, 0), (3, 0), (4, 0), (5, 0)],
        areas=[(-5.5, -0.5, 5.5, 2.5)],
        offer=["hydraulic"], needs=["reversed-hydraulic"], introduces=["reversed-hydraulic"],
        traffic=[car(-9)],
        camera=dict(test_top=3.5),
        ship=ship(0, -1.5, (1.6, 4.5)),
        limits=dict(road=40000, steel1=56000, reversed=32000),
        budget=6007,
        hint=pulled(3, 2) + members([((-3, 2), (-5, 0)), ((3, 2), (5, 0))]),
        par=pulled(3, 2),
    ),
    # A tall, narrow sailing ship: the leaves must stand up steeply, rams close to the hinges.
    Stage(
        "7B", "Tall Mast",
        ground=gorge(-4, 4, -9, -4),
        anchors=[(-5, 0), (-4, 0)] + ledged([-3, -2, 2, 3], -4) + [(4, 0), (5, 0)],
        areas=[(-5.5, -4.5, 5.5, 1.5)],
        offer=["hydraulic"], needs=["hydraulic"],
        traffic=[car(-9), car(-12)],
        camera=dict(test_top=5),
        ship=ship(0, 0, (1.2, 8)),
        limits=dict(road=46000, steel1=65000, hydraulic=71000),
        budget=7194,
        hint=pair(4, -4, "pratt", radius=1, depth=3) + members([((-3, -3), (-5, 0)), ((3, -3), (5, 0))]),
        par=pair(4, -4, "warren", radius=1, depth=3),
    ),
    # A tall ship sails under the road: nothing may hang below the deck over the channel.
    Stage(
        "7C", "Clearance",
        ground=[(-40, 0), (-5, 0), (-4, -3), (-3, -10), (3, -10), (4, -3), (5, 0), (40, 0)],
        anchors=[(-6, 0), (-5, 0), (-4, -3), (4, -3), (5, 0), (6, 0)],
        areas=[(-6.5, -3.5, 6.5, 3.5)],
        offer=["hydraulic"],
        traffic=[truck(-10)],
        ship=ship(0, -5, (5, 7)),
        limits=dict(road=46000, steel1=36000),
        budget=5924,
        hint=_7c_road + truss("pratt", (-5, 0), (5, 0), 2),
        par=_7c_road + truss("pratt", (-5, 0), (5, 0), [1, 2, 2, 2, 2, 2, 2, 2, 1]),
    ),
    # Rocks in the gap carry fixed spans out to towers; one-beam leaves hang from them.
    Stage(
        "7D", "Pier Towers",
        ground=rocks(7, 3, 4, -3),
        anchors=[(-8, 0), (-7, 0), (-4, -3), (-3, -3), (3, -3), (4, -3), (7, 0), (8, 0)],
        areas=[(-8.5, -3.5, 8.5, 2.5)],
        offer=["hydraulic"], needs=["reversed-hydraulic"],
        traffic=[car(-12)],
        camera=dict(test_top=3.5),
        ship=ship(0, -1.5, (1.6, 4.5)),
        limits=dict(road=26000, steel1=35000, reversed=28000),
        budget=10296,
        hint=_7d(1),
        par=_7d(0),
    ),
    # A low barge under a deep gorge: an arch from footings on the walls clears it.
    Stage(
        "7E", "Arch over the Barge",
        ground=[(-40, 0), (-6, 0), (-5, -3), (-4, -10), (4, -10), (5, -3), (6, 0), (40, 0)],
        anchors=[(-7, 0), (-6, 0), (-5, -3), (5, -3), (6, 0), (7, 0)],
        areas=[(-7.5, -3.5, 7.5, 0.5)],
        offer=["hydraulic"],
        traffic=[truck(-11)],
        ship=ship(0, -4.5, (4, 5.5)),
        limits=dict(road=47000, steel1=29000),
        budget=6525,
        hint=_7e_road + braced_arch((-5, -3), (5, -3), 2.4, 0) + members([((-5, -3), (-6, 0)), ((5, -3), (6, 0))]),
        par=_7e_road + braced_arch((-5, -3), (5, -3), 2.4, 0),
    ),
    # The channel runs past the near bank: pulled leaves over it, a fixed span to the far bank.
    Stage(
        "7F", "Near Channel",
        ground=[(-40, 0), (-6, 0), (-5, -9), (-1, -9), (0, -3), (1, -3), (2, -9), (5, -9), (6, 0), (40, 0)],
        anchors=[(-8, 0), (-7, 0), (-6, 0), (0, -3), (1, -3), (6, 0), (7, 0)],
        areas=[(-8.5, -3.5, 7.5, 2.5)],
        offer=["hydraulic"], needs=["reversed-hydraulic"],
        traffic=[car(-12)],
        camera=dict(test_top=3.5),
        ship=ship(-3, -1.5, (1.6, 4.5)),
        limits=dict(road=42000, steel1=61000, reversed=33000),
        budget=9311,
        hint=_7f(1),
        par=_7f(0),
    ),
    # A ledge under the near bank, none under the far: one leaf pushed up, the other pulled.
    Stage(
        "7G", "Push and Pull",
        ground=[(-40, 0), (-4, 0), (-3, -4), (-2, -4), (-1, -9), (3, -9), (4, 0), (40, 0)],
        anchors=[(-5, 0), (-4, 0), (-3, -4), (-2, -4), (4, 0), (5, 0), (6, 0)],
        areas=[(-5.5, -4.5, 6.5, 2.5)],
        offer=["hydraulic"], needs=["hydraulic", "reversed-hydraulic"],
        traffic=[car(-9)],
        camera=dict(test_top=4.5),
        ship=ship(0.5, -1.5, (1.4, 4.5)),
        limits=dict(road=79000, steel1=85000, hydraulic=66000, reversed=47000),
        budget=7050,
        hint=_7g("pratt") + members([((4, 2), (6, 0))]),
        par=_7g("warren"),
    ),
    # The tractor and its trailer span both pulled leaves at once.
    Stage(
        "7H", "Heavy Pull",
        ground=[(-40, 0), (-3, 0), (-2, -8), (2, -8), (3, 0), (40, 0)],
        anchors=[(-6, 0), (-5, 0), (-4, 0), (-3, 0), (3, 0), (4, 0), (5, 0), (6, 0)],
        areas=[(-6.5, -0.5, 6.5, 2.5)],
        offer=["hydraulic"], needs=["reversed-hydraulic"],
        traffic=[tractor(-10)],
        camera=dict(test_top=3.5),
        ship=ship(0, -1.5, (1.6, 4.5)),
        limits=dict(road=54000, steel1=46000, reversed=32000),
        budget=5934,
        hint=pulled(3, 2) + members([((-3, 2), (-5, 0)), ((3, 2), (5, 0))]),
        par=pulled(3, 2, back=2),
    ),
]
