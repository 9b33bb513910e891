"""Map 1: road decks and steel over level banks.

Each stage asks one new thing of the player: a truss over the road (1A), supports from the
ledges under it (1B), a taller truss for two cars (1C), a rock pier in the gap (1D), an arch
springing from low on the walls (1E), a heavy truck under low headroom (1F), a tower from the
valley floor (1G), and the long, heavy tractor with its trailer (1H).
"""

from stagegen import Stage, braced_arch, car, deck, members, tractor, truck, truss


def valley(left, right, floor, bank=0):
    """Level banks at `bank`, walls one unit wide, a flat floor."""
    return [(-40, bank), (left, bank), (left + 1, floor), (right - 1, floor), (right, bank), (40, bank)]


def fan(foot, tops):
    return members([(foot, t) for t in tops])


# The first stage's tutorial: a new player is led through deck, truss, test and traffic.
GUIDE_1A = [
    {
        "text": "Welcome, engineer! A car has to cross this gap. Build it a bridge: a road deck to drive on, held up by a steel truss.",
        "next": True
    },
    {
        "text": "Tap Materials to see what you can build with.",
        "control": "Materials"
    },
    {
        "text": "Choose Road: the deck that the car drives on.",
        "control": "Material_road"
    },
    {
        "text": "Draw the deck: press on the left anchor, drag one square to the right and let go. Go on, square by square, to the anchor on the right bank.",
        "draw": [
            {
                "material": "road",
                "from": [
                    -4,
                    0
                ],
                "to": [
                    -3,
                    0
                ]
            },
            {
                "material": "road",
                "from": [
                    -3,
                    0
                ],
                "to": [
                    -2,
                    0
                ]
            },
            {
                "material": "road",
                "from": [
                    -2,
                    0
                ],
                "to": [
                    -1,
                    0
                ]
            },
            {
                "material": "road",
                "from": [
                    -1,
                    0
                ],
                "to": [
                    0,
                    0
                ]
            },
            {
                "material": "road",
                "from": [
                    0,
                    0
                ],
                "to": [
                    1,
                    0
                ]
            },
            {
                "material": "road",
                "from": [
                    1,
                    0
                ],
                "to": [
                    2,
                    0
                ]
            },
            {
                "material": "road",
                "from": [
                    2,
                    0
                ],
                "to": [
                    3,
                    0
                ]
            },
            {
                "material": "road",
                "from": [
                    3,
                    0
                ],
                "to": [
                    4,
                    0
                ]
            }
        ]
    },
    {
        "text": "A deck alone sags under a car. Open the materials again.",
        "control": "Materials"
    },
    {
        "text": "Choose Steel: it makes the truss that holds the deck up.",
        "control": "Material_steel1"
    },
    {
        "text": "Add a truss: draw the steel beams shown, from the deck up to the points above it. Triangles keep their shape under a load.",
        "draw": [
            {
                "material": "steel1",
                "from": [
                    -4,
                    0
                ],
                "to": [
                    -3,
                    1
                ]
            },
            {
                "material": "steel1",
                "from": [
                    -3,
                    0
                ],
                "to": [
                    -3,
                    1
                ]
            },
            {
                "material": "steel1",
                "from": [
                    -3,
                    1
                ],
                "to": [
                    -2,
                    0
                ]
            },
            {
                "material": "steel1",
                "from": [
                    -2,
                    0
                ],
                "to": [
                    -1,
                    1
                ]
            },
            {
                "material": "steel1",
                "from": [
                    -1,
                    0
                ],
                "to": [
                    -1,
                    1
                ]
            },
            {
                "material": "steel1",
                "from": [
                    -1,
                    1
                ],
                "to": [
                    0,
                    0
                ]
            },
            {
                "material": "steel1",
                "from": [
                    0,
                    0
                ],
                "to": [
                    1,
                    1
                ]
            },
            {
                "material": "steel1",
                "from": [
                    1,
                    0
                ],
                "to": [
                    1,
                    1
                ]
            },
            {
                "material": "steel1",
                "from": [
                    1,
                    1
                ],
                "to": [
                    2,
                    0
                ]
            },
            {
                "material": "steel1",
                "from": [
                    2,
                    0
                ],
                "to": [
                    3,
                    1
                ]
            },
            {
                "material": "steel1",
                "from": [
                    3,
                    0
                ],
                "to": [
                    3,
                    1
                ]
            },
            {
                "material": "steel1",
                "from": [
                    3,
                    1
                ],
                "to": [
                    4,
                    0
                ]
            }
        ]
    },
    {
        "text": "Join the tops of the triangles with the long beams shown.",
        "draw": [
            {
                "material": "steel1",
                "from": [
                    -3,
                    1
                ],
                "to": [
                    -1,
                    1
                ]
            },
            {
                "material": "steel1",
                "from": [
                    -1,
                    1
                ],
                "to": [
                    1,
                    1
                ]
            },
            {
                "material": "steel1",
                "from": [
                    1,
                    1
                ],
                "to": [
                    3,
                    1
                ]
            }
        ]
    },
    {
        "text": "The bridge is ready. Tap Test bridge: the camera moves back to watch.",
        "control": "Play"
    },
    {
        "text": "Tap Start traffic to send the car across.",
        "control": "Run"
    }
]


STAGES = [
    Stage(
        "1A", "First Crossing",
        guide=GUIDE_1A,
        settings={"isMap1": True},
        ground=valley(-4, 4, -5),
        anchors=[(-5, 0), (-4, 0), (4, 0), (5, 0)],
        traffic=[car(-9, canFinish=True)],
        limits=dict(road=60000, steel1=60000),
        budget=3231,
        hint=deck((-4, 0), (4, 0)) + truss("pratt", (-4, 0), (4, 0), 1),
        par=deck((-4, 0), (4, 0)) + truss("warren", (-4, 0), (4, 0), 1, panel=2),
    ),
    # Nothing may stand above the road; two ledges under it carry struts.
    Stage(
        "1B", "Under the Road",
        ground=[(-40, 0), (-3, 0), (-2, -2), (-1, -6), (1, -6), (2, -2), (3, 0), (40, 0)],
        anchors=[(-4, 0), (-3, 0), (-2, -2), (2, -2), (3, 0), (4, 0)],
        areas=[(-4.5, -2.5, 4.5, 0.5)],
        traffic=[car(-8)],
        limits=dict(road=45000, steel1=40000),
        budget=2237,
        hint=deck((-3, 0), (3, 0)) + truss("pratt", (-3, 0), (3, 0), -1),
        par=deck((-3, 0), (3, 0)) + fan((-2, -2), [(-2, 0), (-1, 0), (0, 0)]) + fan((2, -2), [(2, 0), (1, 0), (0, 0)]),
    ),
    # Two cars at once: a one-unit truss bends too far; a taller one need not be tall everywhere.
    Stage(
        "1C", "Two Cars",
        ground=valley(-5, 5, -6),
        anchors=[(-6, 0), (-5, 0), (5, 0), (6, 0)],
        areas=[(-6.5, -0.5, 6.5, 3.5)],
        traffic=[car(-10), car(-13)],
        limits=dict(road=50000, steel1=55000),
        budget=5523,
        hint=deck((-5, 0), (5, 0)) + truss("pratt", (-5, 0), (5, 0), [1, 2, 2, 2, 2, 2, 2, 2, 1]),
        par=deck((-5, 0), (5, 0)) + truss("pratt", (-5, 0), (5, 0), [1, 1, 2, 2, 2, 2, 2, 1, 1]),
    ),
    # A rock in the middle of the gap, its top a unit under the road.
    Stage(
        "1D", "Stepping Stone",
        ground=[(-40, 0), (-4, 0), (-3, -6), (-1, -6), (0, -1), (1, -6), (3, -6), (4, 0), (40, 0)],
        anchors=[(-5, 0), (-4, 0), (0, -1), (4, 0), (5, 0)],
        areas=[(-5.5, -1.5, 5.5, 2.5)],
        traffic=[truck(-10, mass=1400)],
        limits=dict(road=65000, steel1=30000),
        budget=2878,
        hint=deck((-4, 0), (4, 0)) + members([((0, -1), (0, 0))])
        + truss("warren", (-4, 0), (0, 0), 1, panel=2) + truss("warren", (0, 0), (4, 0), 1, panel=2),
        par=deck((-4, 0), (4, 0)) + fan((0, -1), [(0, 0), (-1, 0), (1, 0)])
        + truss("pratt", (-4, 0), (-1, 0), 1) + truss("pratt", (1, 0), (4, 0), 1),
    ),
    # Footings low on both walls: an arch under the road beats a truss over it.
    Stage(
        "1E", "Low Footings",
        ground=[(-40, 0), (-6, 0), (-5, -3), (-4, -7), (4, -7), (5, -3), (6, 0), (40, 0)],
        anchors=[(-7, 0), (-6, 0), (-5, -3), (5, -3), (6, 0), (7, 0)],
        areas=[(-7.5, -3.5, 7.5, 2.5)],
        traffic=[car(-11)],
        limits=dict(road=45000, steel1=40000),
        budget=6523,
        hint=deck((-6, 0), (6, 0)) + truss("pratt", (-6, 0), (6, 0), [1] + [2] * 9 + [1]),
        par=deck((-6, 0), (6, 0)) + braced_arch((-5, -3), (5, -3), 2.4, 0),
    ),
    # A heavy truck, little room over the road, ledges under it.
    Stage(
        "1F", "Heavy Load",
        ground=[(-40, 0), (-4, 0), (-3, -2), (-2, -6), (2, -6), (3, -2), (4, 0), (40, 0)],
        anchors=[(-5, 0), (-4, 0), (-3, -2), (3, -2), (4, 0), (5, 0)],
        areas=[(-5.5, -2.5, 5.5, 1.5)],
        traffic=[truck(-10, mass=1600)],
        limits=dict(road=75000, steel1=30000),
        budget=2811,
        hint=deck((-4, 0), (4, 0)) + fan((-3, -2), [(-3, 0), (-2, 0), (-1, 0), (0, 0)])
        + fan((3, -2), [(3, 0), (2, 0), (1, 0), (0, 0)]),
        par=deck((-4, 0), (4, 0)) + fan((-3, -2), [(-3, 0), (-2, 0), (-1, 0)]) + fan((3, -2), [(3, 0), (2, 0), (1, 0)])
        + members([((-1, 0), (0, -1)), ((0, -1), (1, 0)), ((0, -1), (0, 0))]),
    ),
    # A wide valley with a rock on its floor: a tower halves the span.
    Stage(
        "1G", "Valley Tower",
        ground=[(-40, 0), (-7, 0), (-6, -5), (-1, -5), (0, -4), (1, -5), (6, -5), (7, 0), (40, 0)],
        anchors=[(-8, 0), (-7, 0), (0, -4), (7, 0), (8, 0)],
        areas=[(-8.5, -4.5, 8.5, 2.5)],
        traffic=[truck(-12)],
        limits=dict(road=70000, steel1=40000),
        budget=6167,
        hint=deck((-7, 0), (7, 0)) + fan((0, -4), [(0, 0), (-1, 0), (1, 0)])
        + truss("pratt", (-7, 0), (-1, 0), 1) + truss("pratt", (1, 0), (7, 0), 1),
        par=deck((-7, 0), (7, 0)) + fan((0, -4), [(0, 0), (-1, 0), (1, 0)])
        + truss("warren", (-7, 0), (-1, 0), 1, panel=2) + truss("warren", (1, 0), (7, 0), 1, panel=2),
    ),
    # The tractor and its trailer load the whole span at once.
    Stage(
        "1H", "Articulated",
        ground=[(-40, 0), (-6, 0), (-5, -2), (-4, -7), (4, -7), (5, -2), (6, 0), (40, 0)],
        anchors=[(-7, 0), (-6, 0), (-5, -2), (5, -2), (6, 0), (7, 0)],
        areas=[(-7.5, -2.5, 7.5, 2.5)],
        traffic=[tractor(-13)],
        limits=dict(road=80000, steel1=60000),
        budget=5897,
        hint=deck((-6, 0), (6, 0)) + braced_arch((-5, -2), (5, -2), 1, 0) + members([((-5, -2), (-6, 0)), ((5, -2), (6, 0))]),
        par=deck((-6, 0), (6, 0)) + braced_arch((-5, -2), (5, -2), 1, 0),
    ),
]
