"""The tractor unit and its flatbed trailer. The tractor: frame rails with cross members, mud
guards, steps, exhaust stack and air tanks ("Chassis"); the cab with framed glass, grille, mirrors,
door handles and a seat behind the glass ("Cab"); the roof fairing with marker lamps ("Roof"); the
bumper with headlamps, indicators and number plate ("Bumper"); the coupling ("FifthWheel"); the fuel
tank with its straps ("Tank"). The trailer: the deck with planks, rails, stake pockets, landing legs
and rear lamps ("Deck"), the king pin and the headboard. One wheel ("TruckWheel") for all twelve
wheel objects. Node origins are those of assets/prefabs/machines/truck-trailer.json."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))  # Blender runs the file, not the folder
import parts  # noqa: E402
from parts import (Part, cab, chrome, dark_steel, lamp, material, number_plate, paint, railing,  # noqa: E402
                   rubber, steel, wheel)


def make():
    body = paint()
    trim = material("Trim", (0.07, 0.07, 0.08), roughness=0.7)
    wood = material("Planks", (0.45, 0.32, 0.2), roughness=0.85)

    chassis = Part("Chassis", at=(0, -0.15, 0))
    for sx in (-0.45, 0.45):
        chassis.box((0.2, 0.32, 5.6), (sx, 0, 0), body)
    for z in (2.2, 0.6, -0.8, -2.4):
        chassis.box((0.7, 0.18, 0.15), (0, 0, z), body)
    for sx in (-1, 1):
        # Mud guards over the rear axle, a step under each door, and the rear lamp bar's ends.
        chassis.box((0.55, 0.06, 1.3), (sx * 1.05, 0.5, -1.6), trim, bevel=0.02)
        chassis.box((0.08, 0.35, 1.3), (sx * 1.3, 0.3, -1.6), trim)
        chassis.box((0.45, 0.05, 0.5), (sx * 1.05, -0.1, 1.7 + 0.0), steel())
        chassis.box((0.25, 0.12, 0.06), (sx * 0.8, -0.05, -2.82), lamp((0.85, 0.05, 0.04)))
        chassis.box((0.4, 0.45, 0.03), (sx * 1.05, 0.0, -2.35), rubber())  # mud flap
    chassis.box((1.8, 0.1, 0.08), (0, -0.05, -2.8), dark_steel())
    number_plate(chassis, (0, -0.22, -2.85), facing=-1)
    # The exhaust stack behind the cab on the right, and the air tanks on the left.
    chassis.cylinder(0.09, 2.4, (1.05, 1.8, 0.65), "y", chrome(), sides=12)
    chassis.cylinder(0.13, 0.5, (1.05, 1.0, 0.65), "y", dark_steel(), sides=12)
    chassis.cylinder(0.16, 0.9, (-0.75, -0.05, -0.5), "z", steel(), sides=12)

    cab_part = Part("Cab", at=(0, 1.2, 1.75))
    cab(cab_part, (2.4, 2.1, 1.9), (0, 0, 0), body, sill=0.5, window_sides=("front", "left", "right"))
    cab_part.box((2.3, 0.98, 0.06), (0, 0.55, -0.93), body)  # the back wall behind the seats
    # Grille and badge on the nose, below the windscreen.
    cab_part.box((1.5, 0.7, 0.04), (0, -0.5, 0.96), trim)
    for i in range(6):
        cab_part.beam((-0.72, -0.8 + i * 0.12, 0.99), (0.72, -0.8 + i * 0.12, 0.99), 0.03, chrome())
    cab_part.box((0.3, 0.08, 0.02), (0, -0.08, 0.99), chrome())
    for sx in (-1, 1):
        # Mirrors on their arms, door handles, a sun visor over the glass.
        cab_part.beam((sx * 1.2, 0.6, 0.85), (sx * 1.45, 0.6, 1.0), 0.04, trim)
        cab_part.beam((sx * 1.2, 0.0, 0.85), (sx * 1.45, 0.15, 1.0), 0.04, trim)
        cab_part.box((0.1, 0.55, 0.22), (sx * 1.5, 0.35, 1.0), trim, bevel=0.03)
        cab_part.box((0.02, 0.48, 0.18), (sx * 1.5, 0.35, 0.88), chrome())
        cab_part.box((0.04, 0.05, 0.22), (sx * 1.22, -0.2, 0.2), chrome())
        cab_part.box((0.04, 0.06, 0.8), (sx * 1.22, -0.95, 0.45), steel())  # step
    cab_part.box((2.3, 0.06, 0.25), (0, 0.97, 1.05), trim)

    roof = Part("Roof", cab_part, at=(0, 1.2, -0.3))
    roof.hull((1.1, -0.7, 0.7, -0.2), (1.0, -0.7, 0.1, 0.2), body)
    for sx in (-0.6, -0.2, 0.2, 0.6):
        roof.box((0.12, 0.06, 0.06), (sx, -0.17, 0.75), lamp((1.0, 0.6, 0.1)))

    bumper = Part("Bumper", at=(0, -0.1, 2.85))
    bumper.box((2.4, 0.35, 0.2), (0, 0, 0), body, bevel=0.05)
    for sx in (-1, 1):
        bumper.box((0.34, 0.16, 0.04), (sx * 0.85, 0.03, 0.1), chrome(), bevel=0.01)
        bumper.box((0.3, 0.12, 0.02), (sx * 0.85, 0.03, 0.125), lamp())
        bumper.box((0.12, 0.1, 0.03), (sx * 1.12, 0.03, 0.1), lamp((1.0, 0.55, 0.05)))
    number_plate(bumper, (0, -0.06, 0.11), facing=1)

    fifth = Part("FifthWheel", at=(0, 0.17, -1.6))
    fifth.cylinder(0.55, 0.1, (0, 0, 0), "y", dark_steel(), sides=20)
    fifth.box((0.12, 0.04, 0.5), (0, 0.06, -0.3), trim)
    fifth.box((1.0, 0.14, 0.4), (0, -0.1, 0), steel())

    tank = Part("Tank", at=(-1.1, 0.05, 0.2))
    tank.cylinder(0.25, 1.2, (0, 0, 0), "z", chrome(), sides=16)
    for z in (-0.35, 0.35):
        tank.cylinder(0.26, 0.05, (0, 0, z), "z", dark_steel(), sides=16)
    tank.cylinder(0.06, 0.05, (0, 0.25, 0.45), "y", dark_steel(), sides=8)

    truck_wheel = Part("TruckWheel")
    wheel(truck_wheel, (0, 0, 0), 0.5, 0.45, treads=22)

    deck = Part("Deck", at=(0, 0.05, 0))
    deck.box((2.5, 0.1, 9.2), (0, 0.12, 0), wood)
    for sx in (-1, 1):
        deck.box((0.12, 0.3, 9.2), (sx * 1.19, 0, 0), body)
        for i in range(8):
            deck.box((0.1, 0.16, 0.08), (sx * 1.26, 0.05, -4.2 + i * 1.2), dark_steel())  # stake pockets
        deck.box((0.2, 0.45, 0.2), (sx * 0.9, -0.5, 2.6), dark_steel())  # landing legs
        deck.box((0.3, 0.06, 0.3), (sx * 0.9, -0.75, 2.6), dark_steel())
        deck.box((0.28, 0.12, 0.05), (sx * 0.95, -0.05, -4.62), lamp((0.85, 0.05, 0.04)))
        deck.box((0.5, 0.45, 0.03), (sx * 1.05, -0.45, -4.4), rubber())
    for sx in (-0.5, 0.5):
        deck.box((0.22, 0.3, 9.0), (sx, -0.28, 0), body)
    for i in range(23):
        deck.beam((-1.2, 0.175, -4.4 + i * 0.4), (1.2, 0.175, -4.4 + i * 0.4), 0.015, trim)  # plank joints
    deck.box((2.4, 0.1, 0.12), (0, -0.1, -4.62), dark_steel())
    number_plate(deck, (0, -0.2, -4.68), facing=-1)

    king = Part("KingPin", at=(0, -0.3, 4.3))
    king.cylinder(0.08, 0.4, (0, 0, 0), "y", dark_steel(), sides=10)
    king.box((1.2, 0.06, 1.2), (0, 0.19, 0), steel())

    head = Part("HeadBoard", at=(0, 0.7, 4.5))
    for sx in (-1.2, 1.2):
        head.box((0.1, 1.0, 0.15), (sx, 0, 0), body)
    head.box((2.5, 0.1, 0.15), (0, 0.45, 0), body)
    head.box((2.5, 0.1, 0.15), (0, -0.45, 0), body)
    for i in range(1, 12):
        head.beam((-1.2 + i * 0.2, -0.45, 0), (-1.2 + i * 0.2, 0.45, 0), 0.03, body)
    railing(head, (-1.15, -0.45, 0.0), (1.15, -0.45, 0.0), body, height=0.9, post_every=2.3)

    return [chassis, cab_part, roof, bumper, fifth, tank, truck_wheel, deck, king, head]


parts.main(make, "truck")
