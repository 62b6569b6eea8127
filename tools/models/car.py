"""A small hatchback: the painted body with bumpers, grille, lamps, mirrors, door lines and number
plates; the glasshouse with its pillars and the seats and steering wheel seen through the glass;
one wheel (tyre with treads, rim, hub) that every wheel object draws; one headlamp that both lamp
objects draw. Node origins are those of assets/prefabs/machines/car.json (and traffic-car.json):
the body "Shell" at (0, 0.05, 0), the "Cabin" at (0, 0.65, -0.3)."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))  # Blender runs the file, not the folder
import parts  # noqa: E402
from parts import Part, material, paint, glass, chrome, rubber, dark_steel, lamp, wheel, number_plate  # noqa: E402


def make():
    body = paint()
    trim = material("Trim", (0.07, 0.07, 0.08), roughness=0.7)
    seat = material("Upholstery", (0.12, 0.12, 0.14), roughness=0.9)

    shell = Part("Shell", at=(0, 0.05, 0))
    shell.box((1.7, 0.48, 3.7), (0, 0.04, 0), body, bevel=0.09)
    shell.box((1.5, 0.1, 3.3), (0, -0.24, 0), trim)
    for z in (1.86, -1.86):
        shell.box((1.74, 0.2, 0.16), (0, -0.16, z), trim, bevel=0.04)
    for sx in (-1, 1):
        for z in (1.25, -1.2):
            shell.box((0.03, 0.16, 0.86), (sx * 0.855, -0.2, z), trim)  # wheel-arch trim
        # Door lines and handles.
        for z in (0.55, -0.55, -1.45):
            shell.beam((sx * 0.853, -0.18, z), (sx * 0.853, 0.27, z), 0.012, trim)
        for z in (0.25, -0.85):
            shell.box((0.03, 0.03, 0.14), (sx * 0.86, 0.18, z), chrome())
        # A mirror on its arm at the front of each door.
        shell.beam((sx * 0.8, 0.3, 0.6), (sx * 0.95, 0.34, 0.6), 0.03, trim)
        shell.box((0.1, 0.12, 0.18), (sx * 0.99, 0.36, 0.58), body, bevel=0.02)
        shell.box((0.08, 0.1, 0.01), (sx * 0.99, 0.36, 0.485), chrome())
        # Tail lamps and indicators.
        shell.box((0.32, 0.12, 0.03), (sx * 0.6, 0.16, -1.86), lamp((0.85, 0.05, 0.04)))
        shell.box((0.1, 0.06, 0.03), (sx * 0.72, -0.02, 1.87), lamp((1.0, 0.55, 0.05)))
    # The grille with its slats, between the headlamps.
    shell.box((0.72, 0.16, 0.03), (0, 0.1, 1.86), trim)
    for y in (0.05, 0.1, 0.15):
        shell.beam((-0.34, y, 1.88), (0.34, y, 1.88), 0.015, chrome())
    number_plate(shell, (0, -0.16, 1.95), facing=1)
    number_plate(shell, (0, 0.0, -1.88), facing=-1)

    cabin = Part("Cabin", at=(0, 0.65, -0.3))
    # Glass from the belt line up, the windscreen and the rear window raked.
    bottom = (0.76, -1.0, 1.0, -0.3)
    top = (0.64, -0.62, 0.42, 0.27)
    cabin.hull(bottom, top, glass())
    cabin.box((1.3, 0.05, 1.06), (0, 0.29, -0.1), body, bevel=0.02)
    for sx in (-1, 1):
        cabin.beam((sx * 0.76, -0.3, 1.0), (sx * 0.64, 0.28, 0.42), 0.06, body)  # A pillar
        cabin.beam((sx * 0.76, -0.3, -1.0), (sx * 0.64, 0.28, -0.62), 0.08, body)  # C pillar
        cabin.beam((sx * 0.72, -0.3, -0.1), (sx * 0.64, 0.28, -0.1), 0.06, body)  # B pillar
        cabin.beam((sx * 0.77, -0.29, -1.0), (sx * 0.77, -0.29, 1.0), 0.04, body)  # belt line
        cabin.beam((sx * 0.65, 0.27, -0.62), (sx * 0.65, 0.27, 0.42), 0.04, body)  # roof rail
        # The front seats: cushion and back.
        cabin.box((0.46, 0.1, 0.45), (sx * 0.36, -0.25, 0.05), seat, bevel=0.03)
        cabin.box((0.46, 0.5, 0.1), (sx * 0.36, -0.02, -0.2), seat, bevel=0.03)
    cabin.box((1.2, 0.1, 0.45), (0, -0.25, -0.7), seat, bevel=0.03)
    cabin.box((1.2, 0.42, 0.1), (0, -0.05, -0.92), seat, bevel=0.03)
    cabin.box((1.4, 0.14, 0.3), (0, -0.22, 0.8), trim)  # dashboard
    cabin.beam((-0.36, -0.18, 0.72), (-0.36, -0.05, 0.6), 0.04, trim)
    cabin.cylinder(0.17, 0.03, (-0.36, -0.04, 0.58), "z", rubber(), sides=12)
    cabin.box((0.5, 0.06, 0.02), (0, 0.2, 0.36), trim)  # rear-view mirror

    headlamp = Part("Headlamp")
    headlamp.box((0.3, 0.15, 0.05), (0, 0, 0), chrome(), bevel=0.015)
    headlamp.box((0.26, 0.11, 0.02), (0, 0, 0.03), lamp())

    wheel_part = Part("Wheel")
    wheel(wheel_part, (0, 0, 0), 0.33, 0.25)

    return [shell, cabin, headlamp, wheel_part]


parts.main(make, "car")
