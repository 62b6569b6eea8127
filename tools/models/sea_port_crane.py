"""The sea-port gantry crane. One box-section leg with its travelling bogie and a ladder, drawn by
all four leg objects ("Leg"); the portal and sill beams, braces and the quay rails between the legs
("Portal"); the twin box girders of the boom and back-reach with walkways, railings, the A-frame
and its stays, lamps at the tip ("Beam"); the machinery house at the back ("Machinery"); the
trolley with its wheels, sheaves and the operator's cab hung beside it ("Trolley"); the headblock
("Headblock") and the spreader with its corner guides ("Spreader"). Node origins are those of
assets/prefabs/machines/sea-port-crane.json: the boom runs along z, the legs stand at x = +-8 and
z = +-6, and the crane's controller runs the trolley along the boom."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))  # Blender runs the file, not the folder
import parts  # noqa: E402
from parts import Part, cab, dark_steel, ladder, lamp, material, paint, railing, steel  # noqa: E402

LEG_HEIGHT = 31.0
LEGS_X, LEGS_Z = 8.0, 6.0
BOOM_BACK, BOOM_TIP = -26.0, 26.0
GIRDER_X = 1.2


def make():
    body = paint()
    iron = dark_steel()
    grating = material("Grating", (0.3, 0.3, 0.32), metallic=0.6, roughness=0.7)
    white = material("HouseWhite", (0.86, 0.87, 0.88), roughness=0.5)

    leg = Part("Leg")
    leg.box((1.2, LEG_HEIGHT - 1.2, 1.2), (0, LEG_HEIGHT / 2 + 0.6, 0), body, bevel=0.05)
    leg.box((1.4, 0.4, 1.4), (0, LEG_HEIGHT - 0.2, 0), body, bevel=0.03)  # head plate under the portal
    # The bogie: a beam along the rail (x) with four wheels, buffers at its ends.
    leg.box((3.2, 0.7, 0.9), (0, 0.8, 0), iron, bevel=0.04)
    for sx in (-1.2, -0.4, 0.4, 1.2):
        leg.cylinder(0.38, 0.3, (sx, 0.4, 0), "z", steel(), sides=16)
    for sx in (-1, 1):
        leg.box((0.25, 0.3, 0.5), (sx * 1.72, 0.8, 0), material("Buffer", (0.85, 0.12, 0.08), roughness=0.5))
    ladder(leg, (0, 1.2, 0.68), LEG_HEIGHT - 2.0, steel())

    portal = Part("Portal")
    for sz in (-LEGS_Z, LEGS_Z):
        # Portal beams across the rails at the top, under the boom.
        portal.box((2 * LEGS_X - 1.2, 2.0, 1.2), (0, LEG_HEIGHT - 1.4, sz), body, bevel=0.04)
    for sx in (-LEGS_X, LEGS_X):
        # Sill beams and their braces between the land and sea legs.
        portal.box((1.0, 1.4, 2 * LEGS_Z - 1.2), (sx, 11.0, 0), body, bevel=0.04)
        for sz in (-1, 1):
            portal.beam((sx, 11.7, sz * 0.8), (sx, LEG_HEIGHT - 2.4, sz * (LEGS_Z - 0.6)), 0.45, body)
    for sz in (-LEGS_Z, LEGS_Z):
        portal.box((60.0, 0.14, 0.16), (0, 0.07, sz), steel())  # the quay rail under the bogies

    beam = Part("Beam", at=(0, 32, 0))
    length = BOOM_TIP - BOOM_BACK
    middle = (BOOM_TIP + BOOM_BACK) / 2
    for sx in (-GIRDER_X, GIRDER_X):
        beam.box((0.6, 1.6, length), (sx, 0, middle), body, bevel=0.04)
        beam.box((0.9, 0.05, length - 0.4), (sx * 1.9, 0.0, middle), grating)  # walkway outside
        railing(beam, (sx * 2.3, 0.0, BOOM_BACK + 0.3), (sx * 2.3, 0.0, BOOM_TIP - 0.3), steel(), height=1.0,
                post_every=4.0)
        for z in (BOOM_TIP - 0.2, BOOM_BACK + 0.2):
            beam.box((0.2, 0.2, 0.1), (sx, 0.9, z), lamp())
    for i in range(14):
        z = BOOM_BACK + 1.0 + i * 3.85
        beam.box((2.4, 0.3, 0.4), (0, 0.65, z), body)  # cross ties over the trolley's path
    # The A-frame over the legs and the stays to the boom's ends.
    for sx in (-1.4, 1.4):
        for sz in (-LEGS_Z, LEGS_Z):
            beam.beam((sx, 0.8, sz), (sx * 0.8, 14.0, 0), 0.7, body)
        beam.beam((sx * 0.8, 14.0, 0), (sx * 0.9, 0.8, BOOM_TIP - 3.0), 0.14, steel())
        beam.beam((sx * 0.8, 14.0, 0), (sx * 0.9, 0.8, BOOM_BACK + 2.0), 0.14, steel())
    beam.box((2.6, 0.8, 0.9), (0, 14.2, 0), body, bevel=0.04)
    beam.cylinder(0.18, 0.3, (0, 14.75, 0), "y", material("Beacon", (1.0, 0.15, 0.1), emissive=(1.0, 0.1, 0.05)),
                  sides=8)

    house = Part("Machinery", beam, at=(0, 1.4, -22))
    house.box((5.0, 2.4, 6.0), (0, 0, 0), white, bevel=0.06)
    house.box((5.2, 0.15, 6.2), (0, 1.25, 0), body)
    for sx in (-1, 1):
        house.box((0.02, 1.8, 0.9), (sx * 2.505, -0.25, 1.8), iron)  # doors
        for i in range(4):
            house.box((0.02, 0.06, 1.6), (sx * 2.505, 0.7 - i * 0.18, -1.2), iron)  # louvres
    railing(house, (-2.5, 1.32, -3.0), (2.5, 1.32, -3.0), steel(), height=0.9)

    trolley = Part("Trolley", beam, at=(0, -1.2, 0))
    trolley.box((3.4, 0.35, 3.0), (0, 0.05, 0), body, bevel=0.04)
    for sx in (-GIRDER_X, GIRDER_X):
        for sz in (-1.1, 1.1):
            trolley.cylinder(0.28, 0.2, (sx, 0.45, sz), "x", iron, sides=14)
    for sz in (-0.4, 0.4):
        trolley.cylinder(0.35, 1.6, (0, -0.3, sz), "x", steel(), sides=16)
    # The operator's cab under the trolley's side, its glass floor looking down on the load.
    trolley.box((0.15, 1.0, 0.15), (2.0, -0.4, 0), iron)
    cab(trolley, (1.6, 1.8, 2.2), (2.5, -1.5, 0), white, sill=0.25)

    headblock = Part("Headblock")
    headblock.box((0.9, 0.5, 1.2), (0, 0.1, 0), body, bevel=0.03)
    for sz in (-0.3, 0.3):
        headblock.cylinder(0.3, 0.12, (0, 0.3, sz), "x", steel(), sides=14)

    spreader = Part("Spreader", at=(0, -0.55, 0))
    spreader.box((1.4, 0.35, 4.6), (0, 0, 0), body, bevel=0.03)
    spreader.box((1.0, 0.4, 1.0), (0, 0.3, 0), iron)
    for sz in (-2.4, 2.4):
        spreader.box((2.3, 0.3, 0.3), (0, 0, sz), body, bevel=0.03)
        for sx in (-1.1, 1.1):
            spreader.box((0.22, 0.5, 0.22), (sx, -0.2, sz), material("Buffer", (0.85, 0.12, 0.08), roughness=0.5))  # corner guide

    return [leg, portal, beam, house, trolley, headblock, spreader]


parts.main(make, "sea-port-crane")
