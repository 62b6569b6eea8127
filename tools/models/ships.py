"""The tug and the freighter, two models in one script since they share their fittings. The tug
(assets/models/tug.glb, nodes of assets/prefabs/machines/ship.json): a raked hull with its
waterline stripe, rubbing strake, bow fenders, bollards and bulwark ("Hull"), a deckhouse with the
wheelhouse's glass, mast, lamps and radar ("Deckhouse"), the funnel ("Funnel"). The freighter
(assets/models/freighter.glb, nodes of assets/prefabs/levels/common/freighter.json, lying along x
with its bow to -x): the hull ("Hull"), the deck with hatch coamings and railings ("Deck"), the
bridge with its window band, wings and mast ("Bridge"), the funnel ("Funnel") and the forecastle with
windlass and bollards ("Bow")."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))  # Blender runs the file, not the folder
import parts  # noqa: E402
from parts import Part, cab, dark_steel, glass, lamp, material, paint, railing, rubber, steel  # noqa: E402


def waterline():
    return material("Antifouling", (0.08, 0.08, 0.09), roughness=0.8)


def bollard(part, at, mat):
    x, y, z = at
    for dz in (-0.25, 0.25):
        part.cylinder(0.12, 0.4, (x, y + 0.2, z + dz), "y", mat, sides=10)
    part.box((0.3, 0.06, 0.8), (x, y + 0.03, z), mat)


def tug():
    body = paint()
    hull = Part("Hull", at=(0, 0.5, 0))
    hull.hull((2.2, -8.0, 6.5, -1.5), (3.0, -9.0, 9.0, 1.5), body)
    hull.hull((2.25, -8.1, 6.6, -1.52), (2.5, -8.4, 7.3, -0.6), waterline())
    for sx in (-1, 1):
        hull.beam((sx * 3.02, 1.2, -8.8), (sx * 3.02, 1.2, 8.7), 0.25, rubber())  # rubbing strake
        hull.box((0.08, 0.7, 17.0), (sx * 2.95, 1.85, 0), body)  # bulwark
        bollard(hull, (sx * 2.2, 1.5, 4.5), dark_steel())
        bollard(hull, (sx * 2.2, 1.5, -7.0), dark_steel())
    for i, x in enumerate((-1.2, 0, 1.2)):
        hull.cylinder(0.45, 0.9, (x, 0.7, 9.1 - abs(x) * 0.3), "x", rubber(), sides=14)  # bow fenders
    hull.box((1.2, 0.5, 0.8), (0, 1.75, 7.5), dark_steel(), bevel=0.05)  # towing winch

    house = Part("Deckhouse", at=(0, 3, -3))
    house.box((4, 1.2, 5), (0, -0.5, 0), body, bevel=0.05)
    cab(house, (3.2, 1.3, 3.0), (0, 0.75, 0.6), body, sill=0.3, seat=True)
    railing(house, (-2.0, 0.1, -2.5), (-2.0, 0.1, 2.5), steel(), height=0.9)
    railing(house, (2.0, 0.1, -2.5), (2.0, 0.1, 2.5), steel(), height=0.9)
    house.beam((0, 1.4, -0.5), (0, 3.4, -0.5), 0.12, steel())  # mast
    house.box((1.4, 0.08, 0.3), (0, 3.0, -0.5), dark_steel())  # radar
    house.cylinder(0.08, 0.15, (0, 3.5, -0.5), "y", lamp((1.0, 0.95, 0.8)), sides=8)
    for sx, colour in ((-1, (0.9, 0.1, 0.05)), (1, (0.1, 0.8, 0.2))):  # port red, starboard green
        house.box((0.15, 0.2, 0.3), (sx * 1.7, 1.5, 1.8), lamp(colour))

    funnel = Part("Funnel", at=(0, 4.8, -4.5))
    funnel.cylinder(0.5, 1.7, (0, -0.15, 0), "y", body, sides=16)
    funnel.cylinder(0.52, 0.3, (0, 0.85, 0), "y", waterline(), sides=16)
    return [hull, house, funnel]


def freighter():
    body = paint()
    deck_paint = material("DeckPaint", (0.35, 0.38, 0.33), roughness=0.8)
    white = material("Superstructure", (0.93, 0.93, 0.9), roughness=0.5)

    hull = Part("Hull", at=(0, 0.5, 0))
    hull.hull((4.0, -19.0, 22.0, -2.5), (4.5, -23.0, 23.0, 2.5), body, along="x")
    hull.hull((4.05, -19.1, 22.05, -2.52), (4.2, -20.6, 22.4, -1.0), waterline(), along="x")
    for sx in (-1, 1):
        hull.beam((-22.5, 2.2, sx * 4.52), (22.8, 2.2, sx * 4.52), 0.12, white)  # sheer line
    for i in range(6):  # the name and draught marks
        hull.box((0.35, 0.5, 0.02), (-17.5 + i * 0.5, 1.4, 4.51), white)

    deck = Part("Deck", at=(0, 3.02, 0))
    deck.box((44, 0.05, 8), (0, 0, 0), deck_paint)
    for x in (-12, -3, 6):
        deck.box((7.6, 0.5, 6.6), (x, 0.25, 0), body)  # hatch coamings
        deck.box((7.8, 0.08, 6.8), (x, 0.52, 0), dark_steel())
    for sx in (-1, 1):
        railing(deck, (-19, 0.02, sx * 3.9), (13.5, 0.02, sx * 3.9), steel(), height=1.0, post_every=2.0)

    bridge = Part("Bridge", at=(17, 5.5, 0))
    bridge.box((6, 3.2, 8), (0, -0.9, 0), white, bevel=0.05)
    bridge.box((5, 1.6, 7), (0.3, 1.5, 0), white, bevel=0.05)
    bridge.box((0.05, 0.9, 6.6), (-2.24, 1.6, 0), glass())  # the wheelhouse's window band
    bridge.box((0.05, 0.5, 7.4), (-3.02, -0.2, 0), glass())  # and the deck below it
    for sx in (-1, 1):
        bridge.box((1.6, 0.12, 1.6), (-1.2, 0.75, sx * 4.2), white)  # bridge wings
        railing(bridge, (-2.0, 0.8, sx * 4.95), (-0.4, 0.8, sx * 4.95), steel(), height=1.0)
    bridge.beam((1.0, 2.3, 0), (1.0, 5.2, 0), 0.15, steel())
    bridge.box((2.0, 0.1, 0.35), (1.0, 4.6, 0), dark_steel())
    bridge.cylinder(0.1, 0.2, (1.0, 5.3, 0), "y", lamp((1.0, 0.95, 0.8)), sides=8)

    funnel = Part("Funnel", at=(19, 9.5, 0))
    funnel.cylinder(0.8, 2.6, (0, -0.2, 0), "y", body, sides=20)
    funnel.cylinder(0.82, 0.4, (0, 1.3, 0), "y", waterline(), sides=20)

    bow = Part("Bow", at=(-21, 3.6, 0))
    bow.hull((3.9, -1.6, 2.0, -0.6), (4.0, -2.2, 2.0, 0.6), body, along="x")
    bow.box((1.4, 0.5, 1.8), (0.4, 0.85, 0), dark_steel(), bevel=0.05)  # windlass
    for sz in (-1, 1):
        bollard(bow, (1.2, 0.6, sz * 2.8), dark_steel())
        bow.cylinder(0.25, 0.3, (-0.8, 0.75, sz * 1.2), "y", dark_steel(), sides=10)  # hawse pipes
    bow.beam((-0.5, 0.6, 0), (-0.5, 4.0, 0), 0.12, steel())
    bow.cylinder(0.08, 0.15, (-0.5, 4.1, 0), "y", lamp((1.0, 0.95, 0.8)), sides=8)
    return [hull, deck, bridge, funnel, bow]


parts.main(tug, "tug")
parts.main(freighter, "freighter")
