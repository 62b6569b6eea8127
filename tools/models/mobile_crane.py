"""The truck-mounted mobile crane. The carrier: frame rails, deck with mud guards, axles, steps,
tanks, bumper with lamps and plates ("Chassis"); the outrigger boxes with their beams, jacks and
pads, one node for the front and rear pair ("Outrigger"); the driver's cab with framed glass,
grille, mirrors and beacon ("Cab"); the wheel ("CraneWheel"). The superstructure on its slewing
ring with the boom foot, the operator's cab beside the boom and the engine housing ("Body"), its
counterweight slabs ("Counterweight"). The telescopic boom: the base section with the luffing
ram's head and a walkway ("BoomBase"), the inner sections that slide out of it ("Section1",
"Section2", the last with the head sheaves). Node origins are those of
assets/prefabs/machines/mobile-crane.json; the boom's sections lie along their own z, the way the
crane's controller runs them out."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))  # Blender runs the file, not the folder
import parts  # noqa: E402
from parts import (Part, cab, chrome, dark_steel, lamp, material, number_plate, paint, railing, ram,  # noqa: E402
                   rubber, steel, wheel)

WHEEL_RADIUS = 0.55
AXLES_Z = (3.2, -2.8)
# The boom's sections, outermost first: (start, end along the boom, width, height). Retracted,
# all three end near the rope point 10 m out; each runs 8 m further out of the one before it.
SECTIONS = ((-0.7, 9.3, 1.0, 1.15), (0.2, 9.55, 0.84, 0.96), (0.5, 9.8, 0.68, 0.78))


def boom_section(part, start, end, width, height, body, stripe):
    """A box section with chamfered lower corners, wear pads at its mouth and a warning stripe."""
    length = end - start
    centre = (start + end) / 2
    part.box((width, height * 0.8, length), (0, height * 0.1, centre), body, bevel=0.04)
    part.hull((width * 0.32, start, end, -height / 2), (width / 2, start, end, -height * 0.3), body)
    for sx in (-1, 1):
        part.box((0.03, height * 0.5, 0.25), (sx * (width / 2 + 0.015), 0.05, end - 0.2), dark_steel())
        part.box((0.01, 0.12, length * 0.6), (sx * (width / 2 + 0.005), height * 0.25, centre), stripe)


def make():
    body = paint()
    trim = material("Trim", (0.07, 0.07, 0.08), roughness=0.7)
    iron = dark_steel()
    stripe = material("Stripe", (0.85, 0.12, 0.08), roughness=0.5)
    grating = material("Grating", (0.3, 0.3, 0.32), metallic=0.6, roughness=0.7)
    ballast = material("Ballast", (0.42, 0.42, 0.4), metallic=0.3, roughness=0.7)

    chassis = Part("Chassis", at=(0, 0.2, 0))
    wheel_y = -0.8
    for sx in (-0.45, 0.45):
        chassis.box((0.24, 0.42, 8.6), (sx, -0.35, 0), iron)
    chassis.box((2.5, 0.32, 6.6), (0, 0.33, -1.2), body, bevel=0.04)  # the deck under the slewing ring
    chassis.box((2.5, 0.6, 1.9), (0, 0.1, 3.55), body, bevel=0.05)  # under the cab
    for z in AXLES_Z:
        chassis.cylinder(0.11, 1.8, (0, wheel_y, z), "x", iron, sides=10)
        chassis.box((0.4, 0.3, 0.35), (0, wheel_y, z), iron, bevel=0.04)  # differential
        for sx in (-1, 1):
            chassis.box((0.65, 0.06, 1.45), (sx * 1.1, -0.12, z), trim, bevel=0.02)  # mud guard
            chassis.box((0.06, 0.3, 1.45), (sx * 1.4, -0.27, z), trim)
            chassis.box((0.12, 0.35, 0.12), (sx * 0.62, -0.55, z), steel())  # spring seat
    for sx in (-1, 1):
        # Fuel and air tanks between the axles, steps up to the deck, rear lamps.
        chassis.cylinder(0.22, 1.4, (sx * 0.9, -0.35, 0.3), "z", steel(), sides=14)
        for i in range(3):
            chassis.box((0.3, 0.04, 0.35), (sx * 1.05, -0.55 + i * 0.28, -1.0), steel())
        chassis.box((0.28, 0.14, 0.05), (sx * 0.95, 0.2, -4.53), lamp((0.85, 0.05, 0.04)))
        chassis.box((0.12, 0.1, 0.05), (sx * 1.15, 0.0, -4.53), lamp((1.0, 0.55, 0.05)))
    chassis.box((2.5, 0.35, 0.18), (0, -0.2, -4.45), body, bevel=0.04)  # rear bumper
    number_plate(chassis, (0, -0.2, -4.55), facing=-1)
    # Front bumper with headlamps, indicators and plate, below the cab.
    chassis.box((2.55, 0.38, 0.2), (0, -0.35, 4.55), body, bevel=0.05)
    for sx in (-1, 1):
        chassis.box((0.34, 0.16, 0.04), (sx * 0.85, -0.3, 4.66), chrome(), bevel=0.01)
        chassis.box((0.3, 0.12, 0.02), (sx * 0.85, -0.3, 4.68), lamp())
        chassis.box((0.12, 0.1, 0.03), (sx * 1.12, -0.3, 4.66), lamp((1.0, 0.55, 0.05)))
    number_plate(chassis, (0, -0.42, 4.66), facing=1)
    # The boom rest over the cab's side.
    chassis.box((0.12, 1.0, 0.12), (-0.9, 0.9, 2.6), iron)
    chassis.box((0.7, 0.1, 0.3), (-0.9, 1.4, 2.6), rubber())

    outrigger = Part("Outrigger", at=(0, -0.05, 2.3))
    outrigger.box((2.5, 0.4, 0.5), (0, 0, 0), body, bevel=0.03)
    for sx in (-1, 1):
        # The beam run out a little, its jack, and the pad drawn up under it.
        outrigger.box((0.45, 0.3, 0.4), (sx * 1.4, 0, 0), iron)
        outrigger.cylinder(0.12, 0.8, (sx * 1.5, 0.1, 0), "y", body, sides=12)
        outrigger.cylinder(0.06, 0.3, (sx * 1.5, -0.45, 0), "y", chrome(), sides=10)
        outrigger.cylinder(0.3, 0.08, (sx * 1.5, -0.62, 0), "y", iron, sides=16)
        outrigger.box((0.02, 0.1, 0.52), (sx * 1.251, 0.05, 0), stripe)

    cab_part = Part("Cab", at=(0, 1.3, 3.6))
    cab(cab_part, (2.4, 1.4, 1.6), (0, 0, 0), body, sill=0.4, window_sides=("front", "left", "right"))
    cab_part.box((2.3, 0.8, 0.06), (0, 0.15, -0.78), body)  # back wall
    cab_part.box((1.6, 0.3, 0.04), (0, -0.45, 0.81), trim)  # grille
    for i in range(4):
        cab_part.beam((-0.75, -0.55 + i * 0.07, 0.83), (0.75, -0.55 + i * 0.07, 0.83), 0.025, chrome())
    cab_part.cylinder(0.1, 0.14, (0.8, 0.77, -0.4), "y", lamp((1.0, 0.55, 0.05)), sides=10)  # beacon
    for sx in (-1, 1):
        cab_part.beam((sx * 1.2, 0.35, 0.7), (sx * 1.42, 0.4, 0.85), 0.04, trim)
        cab_part.box((0.08, 0.4, 0.2), (sx * 1.46, 0.35, 0.85), trim, bevel=0.02)
        cab_part.box((0.02, 0.34, 0.16), (sx * 1.46, 0.35, 0.74), chrome())
        cab_part.box((0.03, 0.05, 0.2), (sx * 1.21, -0.2, 0.1), chrome())  # door handle
        cab_part.beam((sx * 0.55, 0.05, 0.82), (sx * 0.2, 0.45, 0.82), 0.025, trim)  # wiper

    crane_wheel = Part("CraneWheel")
    wheel(crane_wheel, (0, 0, 0), WHEEL_RADIUS, 0.5, treads=20)

    # The superstructure. The boom points along -x of the body, the counterweight hangs at +x.
    superstructure = Part("Body", at=(0, 1.2, -1.5))
    superstructure.cylinder(1.15, 0.25, (0, -0.42, 0), "y", iron, sides=24)  # slewing ring
    superstructure.box((2.5, 0.3, 3.3), (0.1, -0.15, 0), body, bevel=0.04)
    for sz in (-0.6, 0.6):
        superstructure.box((1.3, 1.0, 0.1), (0.1, 0.45, sz), body, bevel=0.03)  # the boom foot's side plates
    superstructure.cylinder(0.13, 1.45, (0, 0.8, 0), "z", steel(), sides=12)  # boom pin
    superstructure.box((0.6, 0.4, 0.9), (-1.0, 0.15, 0), body, bevel=0.04)  # the luffing ram's foot
    with superstructure.turned(-90, about=(-0.35, 0.45, 1.15)):
        # The operator's cab beside the boom, looking along it.
        cab(superstructure, (0.95, 1.5, 1.6), (-0.35, 0.45, 1.15), body, sill=0.3)
    # The engine housing on the other side, with its louvres and exhaust.
    superstructure.box((2.0, 0.95, 0.95), (0.2, 0.45, -1.15), body, bevel=0.05)
    for i in range(5):
        superstructure.box((0.8, 0.04, 0.02), (0.3, 0.2 + i * 0.12, -1.63), trim)
    superstructure.cylinder(0.07, 0.6, (0.8, 1.15, -1.3), "y", chrome(), sides=10)
    railing(superstructure, (1.15, 0.0, -1.6), (1.15, 0.0, 1.6), steel(), height=0.9, post_every=1.6)

    weight = Part("Counterweight", superstructure, at=(1.45, 0.1, 0))
    for i in range(3):
        weight.box((0.7, 0.28, 2.3), (0, -0.3 + i * 0.3, 0), ballast, bevel=0.03)
    weight.box((0.72, 0.06, 0.2), (0, 0.2, 0), stripe)

    base = Part("BoomBase")
    (s0, e0, w0, h0) = SECTIONS[0]
    boom_section(base, s0, e0, w0, h0, body, stripe)
    base.box((0.4, 0.06, e0 - s0 - 1.0), (0, h0 / 2 + 0.03, (s0 + e0) / 2), grating)  # walkway
    railing(base, (w0 / 2 - 0.05, h0 / 2, s0 + 0.5), (w0 / 2 - 0.05, h0 / 2, e0 - 0.5), steel(), height=0.5,
            post_every=2.5)
    base.box((0.6, 0.25, 0.5), (0, -h0 / 2 - 0.1, 2.9), iron)  # the luffing ram's head bracket
    ram(base, (0, -h0 / 2 - 0.15, 2.9), (0, -1.35, 0.35), 0.17)
    base.cylinder(0.2, w0 + 0.2, (0, 0, 0), "x", steel(), sides=12)  # foot pin boss

    section1 = Part("Section1")
    boom_section(section1, *SECTIONS[1], body, stripe)
    section2 = Part("Section2")
    boom_section(section2, *SECTIONS[2], body, stripe)
    # The head: sheaves on their pin at the rope point, cheek plates and a tip lamp.
    for sx in (-0.36, 0.36):
        section2.box((0.06, 0.9, 0.9), (sx, -0.05, 10.05), body, bevel=0.02)
    for sx in (-0.2, 0.0, 0.2):
        section2.cylinder(0.38, 0.1, (sx, 0.0, 10.1), "x", steel(), sides=16)
    section2.cylinder(0.07, 0.8, (0, 0.0, 10.1), "x", iron, sides=8)
    section2.box((0.12, 0.1, 0.1), (0, 0.45, 10.3), lamp((1.0, 0.15, 0.1)))

    return [chassis, outrigger, cab_part, crane_wheel, superstructure, weight, base, section1, section2]


parts.main(make, "mobile-crane")
