"""Level 1's car carrier: a cab-over truck with a low deck and a lifting top deck for two cars.
The cab with framed glass, seat, grille, headlamps, wheel arches, steps, mirrors, wipers, sun visor
and marker lamps ("CarrierCab"); the bumper with fog lamps, plate and tow eye ("CarrierBumper");
the frame rails, front axle and exhaust stack ("CarrierChassis"); the low deck with its tread bars,
wheel wells and mud guards, side marker lamps and rear lamps ("LowerDeck"); one corner post with
its lifting ram and locking holes for all four posts ("CarrierPost"); the top deck that rides up
the posts ("UpperDeck") with its kerb rails ("DeckKerb"); the loading ramp with tread bars and
hinges ("CarrierRamp") and its guide rails ("RampKerb"); the wheel ("CarrierWheel"). Node origins
are the objects of assets/prefabs/machines/car-carrier.json and of the carrier in
assets/prefabs/levels/level01.json (its ramp, top deck and kerbs carry the colliders), so each
node fills the box its object collides with."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))  # Blender runs the file, not the folder
import parts  # noqa: E402
from parts import (Part, cab, chrome, dark_steel, lamp, material, mud_guard, number_plate, paint, ram,  # noqa: E402
                   rubber, steel, wheel)

WHEEL_RADIUS = 0.45
WHEEL_X = 1.25
RED, AMBER = (0.85, 0.05, 0.04), (1.0, 0.55, 0.05)


def trim():
    return material("Trim", (0.07, 0.07, 0.08), roughness=0.7)


def hazard():
    return material("Hazard", (0.95, 0.72, 0.08), roughness=0.5)


def tread_bars(part, half_width, length, top, every, mat):
    """Anti-slip bars across a deck's top face, `every` metres along its `length`."""
    bars = int(length / every)
    for i in range(bars):
        z = -length / 2 + (i + 0.5) * length / bars
        part.beam((-half_width, top + 0.012, z), (half_width, top + 0.012, z), 0.025, mat)


def carrier_cab():
    """The cab, 2.6 m wide, 2.3 m high and 2.5 m deep about its centre; the front wheel (0.6 m back
    of the centre, 1.3 m down) turns in an arch cut from its lower corners."""
    body = paint()
    part = Part("CarrierCab")
    cab(part, (2.5, 1.5, 2.5), (0, 0.4, 0), body, sill=0.4, window_sides=("front", "left", "right"))
    part.box((2.4, 0.8, 0.05), (0, 0.64, -1.22), body)  # the back wall behind the seat
    # The lower body: a core between the front wheels, the sides above and ahead of the arches.
    part.box((2.04, 0.8, 2.5), (0, -0.75, 0), body, bevel=0.04)
    arch_z, arch_y = -0.6, -1.3
    for sx in (-1, 1):
        part.box((0.26, 0.42, 2.5), (sx * 1.15, -0.56, 0), body, bevel=0.03)
        part.box((0.26, 0.38, 1.3), (sx * 1.15, -0.96, 0.6), body, bevel=0.03)
        mud_guard(part, (sx * WHEEL_X, arch_y, arch_z), 0.55, 0.42, trim())
        part.beam((sx * 1.29, -0.95, 0.75), (sx * 1.29, 0.2, 0.75), 0.012, trim())  # the door's front line
        part.beam((sx * 1.29, -0.75, -0.3), (sx * 1.29, 0.2, -0.3), 0.012, trim())  # and its back line
        part.box((0.04, 0.05, 0.24), (sx * 1.3, -0.05, -0.1), chrome())  # door handle
        part.beam((sx * 1.31, 0.3, 0.85), (sx * 1.31, 0.95, 0.85), 0.035, chrome())  # grab handle
        for y in (-1.05, -0.78):
            part.box((0.28, 0.04, 0.45), (sx * 1.2, y, 0.3), steel())  # steps into the cab
        # A mirror on two arms ahead of the door, and a small kerb mirror under it.
        part.beam((sx * 1.25, 0.7, 1.1), (sx * 1.5, 0.75, 1.3), 0.035, trim())
        part.beam((sx * 1.25, 0.3, 1.1), (sx * 1.5, 0.45, 1.3), 0.035, trim())
        part.box((0.1, 0.55, 0.22), (sx * 1.55, 0.55, 1.3), trim(), bevel=0.03)
        part.box((0.02, 0.48, 0.18), (sx * 1.55, 0.55, 1.19), chrome())
        part.box((0.08, 0.2, 0.2), (sx * 1.5, 0.05, 1.3), trim(), bevel=0.02)
        # Headlamps and indicators in the lower corners of the nose, a wiper on the windscreen.
        part.box((0.46, 0.22, 0.05), (sx * 0.88, -0.95, 1.26), chrome(), bevel=0.015)
        part.box((0.4, 0.16, 0.02), (sx * 0.88, -0.95, 1.29), lamp())
        part.box((0.14, 0.12, 0.03), (sx * 1.2, -0.95, 1.27), lamp(AMBER))
        part.beam((sx * 0.15, 0.33, 1.25), (sx * 0.75, 0.7, 1.25), 0.025, trim())
    # The grille with its bars and badge, the sun visor and the marker lamps over the windscreen.
    part.box((1.3, 0.55, 0.04), (0, -0.62, 1.26), trim())
    for i in range(5):
        part.beam((-0.62, -0.84 + i * 0.11, 1.29), (0.62, -0.84 + i * 0.11, 1.29), 0.03, chrome())
    part.box((0.36, 0.1, 0.02), (0, -0.25, 1.27), chrome())
    part.box((2.5, 0.05, 0.3), (0, 1.1, 1.35), trim())
    for sx in (-0.75, -0.25, 0.25, 0.75):
        part.box((0.14, 0.06, 0.06), (sx, 1.2, 1.2), lamp(AMBER))
    part.cylinder(0.05, 0.5, (0.6, 1.22, 0.2), "z", chrome(), sides=8)  # air horn
    return part


def carrier_bumper():
    part = Part("CarrierBumper")
    part.box((2.7, 0.35, 0.22), (0, 0, 0), paint(), bevel=0.05)
    part.box((2.5, 0.1, 0.12), (0, -0.22, -0.02), trim())
    for sx in (-1, 1):
        part.cylinder(0.08, 0.04, (sx * 0.95, 0.02, 0.11), "z", lamp(), sides=10)  # fog lamps
        part.cylinder(0.1, 0.03, (sx * 0.95, 0.02, 0.1), "z", chrome(), sides=10)
    part.box((0.16, 0.08, 0.1), (0.45, -0.08, 0.14), dark_steel())  # tow eye
    number_plate(part, (0, 0.0, 0.115), facing=1)
    return part


def carrier_chassis():
    """Under the cab and the low deck: frame rails, the front axle, the exhaust stack behind the cab."""
    iron = dark_steel()
    part = Part("CarrierChassis")
    for sx in (-0.45, 0.45):
        part.box((0.2, 0.28, 1.6), (sx, 0, 0.45), iron)
        part.box((0.2, 0.13, 12.0), (sx, -0.22, -4.6), iron)  # under the low deck
    for z in (1.0, -0.1, -3.0, -6.0, -8.5):
        part.box((0.7, 0.1, 0.12), (0, -0.22, z), iron)
    part.cylinder(0.09, 2.1, (0, 0, -0.6), "x", iron, sides=10)  # front axle
    part.box((0.5, 0.22, 0.3), (0, 0.05, -0.6), iron, bevel=0.03)
    # The exhaust stack between the cab and the front post, with its heat shield.
    part.cylinder(0.08, 2.6, (1.2, 1.55, -1.34), "y", chrome(), sides=12)
    part.cylinder(0.11, 0.7, (1.2, 0.9, -1.34), "y", dark_steel(), sides=12)
    part.cylinder(0.08, 0.45, (-1.1, 0.4, -1.33), "x", steel(), sides=12)  # air tank
    return part


def lower_deck():
    """The low deck, 3.0 x 0.3 x 9.4 m about its centre, at the rear axles' height: the wheels
    (0.75 and 3.55 m behind its centre) turn in wells under mud guards."""
    body = paint()
    part = Part("LowerDeck")
    part.box((2.0, 0.3, 9.4), (0, 0, 0), body, bevel=0.03)
    tread_bars(part, 0.98, 9.4, 0.15, 0.4, steel())
    wells = (-0.75, -3.55)
    for sx in (-1, 1):
        for start, end in ((-4.7, -4.1), (-3.0, -1.3), (-0.2, 4.7)):
            part.box((0.5, 0.3, end - start), (sx * 1.25, 0, (start + end) / 2), body, bevel=0.03)
        for z in wells:
            mud_guard(part, (sx * WHEEL_X, 0, z), 0.54, 0.46, trim())
        for z in (-2.15, 1.2, 3.5):
            part.box((0.03, 0.08, 0.14), (sx * 1.505, 0.02, z), lamp(AMBER))  # side markers
        # The rear lamp cluster: tail and brake, indicator, reversing lamp.
        part.box((0.46, 0.16, 0.04), (sx * 1.14, 0, -4.7), trim())
        part.box((0.16, 0.12, 0.02), (sx * 1.25, 0, -4.725), lamp(RED))
        part.box((0.1, 0.12, 0.02), (sx * 1.06, 0, -4.725), lamp(AMBER))
        part.box((0.08, 0.12, 0.02), (sx * 0.97, 0, -4.725), lamp())
    number_plate(part, (0, -0.02, -4.71), facing=-1)
    return part


def post():
    """A corner post, 2.9 m high about its centre: the column with locking holes on both sides,
    a collar, a cap with the lifting chain's sheave, and the lifting ram beside it."""
    body = paint()
    part = Part("CarrierPost")
    part.box((0.18, 2.9, 0.18), (0, 0, 0), body, bevel=0.02)
    part.box((0.24, 0.12, 0.24), (0, -1.2, 0), dark_steel())
    part.box((0.24, 0.08, 0.24), (0, 1.46, 0), dark_steel())
    part.cylinder(0.07, 0.2, (0, 1.38, 0.12), "x", steel(), sides=10)
    for i in range(10):
        for sx in (-1, 1):
            part.box((0.01, 0.08, 0.05), (sx * 0.09, -1.0 + i * 0.24, 0), trim())
    ram(part, (0, -1.35, 0.15), (0, 1.2, 0.15), 0.05)
    return part


def upper_deck():
    """The top deck, 3.0 x 0.2 x 9.4 m about its centre: the plate with tread bars, its edges, the
    lugs the posts lift it by and a lip at each end."""
    body = paint()
    part = Part("UpperDeck")
    part.box((2.7, 0.2, 9.4), (0, 0, 0), body, bevel=0.02)
    tread_bars(part, 1.3, 9.4, 0.1, 0.4, dark_steel())
    for sx in (-1, 1):
        part.box((0.15, 0.2, 9.4), (sx * 1.425, 0, 0), dark_steel())
        for z in (-4.55, 4.55):
            part.box((0.1, 0.26, 0.32), (sx * 1.46, 0, z), steel())
    for z in (-4.68, 4.68):
        part.box((2.7, 0.04, 0.06), (0, 0.09, z), hazard())
    return part


def deck_kerb():
    """A kerb rail, 0.12 x 0.24 x 9.4 m: a low plate with a rail on posts, yellow against the deck."""
    part = Part("DeckKerb")
    part.box((0.1, 0.08, 9.4), (0, -0.08, 0), hazard())
    for i in range(9):
        part.box((0.06, 0.16, 0.06), (0, 0.0, -4.5 + i * 1.125), dark_steel())
    part.beam((0, 0.09, -4.7), (0, 0.09, 4.7), 0.07, hazard())
    return part


def carrier_ramp():
    """The loading ramp, 4.6 x 0.2 x 4.72 m about its centre, its top end (+z) on the low deck:
    a plate with tread bars and side beams, hinge knuckles at the top, a toe plate at the foot."""
    body = paint()
    part = Part("CarrierRamp")
    part.box((4.3, 0.16, 4.72), (0, 0, 0), body, bevel=0.02)
    tread_bars(part, 2.1, 4.5, 0.08, 0.3, steel())
    for sx in (-1, 1):
        part.box((0.15, 0.2, 4.72), (sx * 2.225, 0, 0), dark_steel())
    for sx in (-1.2, -0.4, 0.4, 1.2):
        part.cylinder(0.07, 0.3, (sx, -0.1, 2.3), "x", steel(), sides=10)
    part.slab((0, -0.02, -2.36), (0, -0.08, -2.6), 4.3, 0.03, steel())
    return part


def ramp_kerb():
    """A guide rail along the ramp, 0.12 x 0.55 x 4.58 m: posts with a hand-high rail and a knee
    rail, striped ends."""
    part = Part("RampKerb")
    part.box((0.12, 0.12, 4.58), (0, -0.21, 0), hazard())
    for z in (-2.2, -0.75, 0.75, 2.2):
        part.box((0.07, 0.5, 0.07), (0, 0.0, z), dark_steel())
    for y in (0.22, 0.02):
        part.beam((0, y, -2.29), (0, y, 2.29), 0.06, hazard())
    for z in (-2.25, 2.25):
        part.box((0.13, 0.1, 0.1), (0, 0.22, z), trim())
    return part


def make():
    carrier_wheel = Part("CarrierWheel")
    wheel(carrier_wheel, (0, 0, 0), WHEEL_RADIUS, 0.36, treads=20)
    return [carrier_cab(), carrier_bumper(), carrier_chassis(), lower_deck(), post(), upper_deck(), deck_kerb(),
            carrier_ramp(), ramp_kerb(), carrier_wheel]


parts.main(make, "car-carrier")
