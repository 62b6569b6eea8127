"""Three kinds of car on one set of wheels and lamps. The hatchback ("Shell", "Cabin"), the saloon
with its boot ("SaloonShell", "SaloonCabin") and the small van with its cargo box ("VanShell",
"VanCabin"). Each shell is the painted body with bumpers, grille, lamps, mirrors, door lines and
number plates; each cabin the glass with its pillars, and the seats and steering wheel seen
through it. One wheel (tyre with treads, rim, hub) that every wheel object draws; one headlamp
that both lamp objects draw. Node origins are those of assets/prefabs/machines/car.json (and
traffic-car.json): the body at (0, 0.05, 0), the cabin at (0, 0.65, -0.3)."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))  # Blender runs the file, not the folder
import parts  # noqa: E402
from parts import Part, material, paint, glass, chrome, rubber, lamp, wheel, number_plate  # noqa: E402

WHEELS_Z = (1.25, -1.2)


def trim():
    return material("Trim", (0.07, 0.07, 0.08), roughness=0.7)


def upholstery():
    return material("Upholstery", (0.12, 0.12, 0.14), roughness=0.9)


def shell(name, length, doors_z):
    """The painted lower body of `length`, its door lines at `doors_z`, mirrors at the front doors."""
    body = paint()
    part = Part(name, at=(0, 0.05, 0))
    front, back = length / 2, -length / 2
    part.box((1.7, 0.48, length), (0, 0.04, 0), body, bevel=0.09)
    part.box((1.5, 0.1, length - 0.4), (0, -0.24, 0), trim())
    for z in (front - 0.01, back + 0.01):
        part.box((1.74, 0.2, 0.16), (0, -0.16, z), trim(), bevel=0.04)
    for sx in (-1, 1):
        for z in WHEELS_Z:
            part.box((0.03, 0.16, 0.86), (sx * 0.855, -0.2, z), trim())  # wheel-arch trim
        for z in doors_z:
            part.beam((sx * 0.853, -0.18, z), (sx * 0.853, 0.27, z), 0.012, trim())
        for z in doors_z[:-1]:
            part.box((0.03, 0.03, 0.14), (sx * 0.86, 0.18, z - 0.3), chrome())  # door handles
        part.beam((sx * 0.8, 0.3, 0.6), (sx * 0.95, 0.34, 0.6), 0.03, trim())
        part.box((0.1, 0.12, 0.18), (sx * 0.99, 0.36, 0.58), body, bevel=0.02)
        part.box((0.08, 0.1, 0.01), (sx * 0.99, 0.36, 0.485), chrome())
        part.box((0.32, 0.12, 0.03), (sx * 0.6, 0.16, back - 0.01), lamp((0.85, 0.05, 0.04)))
        part.box((0.1, 0.06, 0.03), (sx * 0.72, -0.02, front + 0.02), lamp((1.0, 0.55, 0.05)))
    part.box((0.72, 0.16, 0.03), (0, 0.1, front + 0.01), trim())  # grille
    for y in (0.05, 0.1, 0.15):
        part.beam((-0.34, y, front + 0.03), (0.34, y, front + 0.03), 0.015, chrome())
    number_plate(part, (0, -0.16, front + 0.1), facing=1)
    number_plate(part, (0, 0.0, back - 0.03), facing=-1)
    return part


def glasshouse(name, bottom, top, b_pillar_z=-0.1):
    """Glass between a belt-line rectangle and a roof rectangle (half width, back, front, y, in the
    cabin's frame), with pillars, a roof panel, front seats, a rear bench, dashboard and wheel."""
    body = paint()
    part = Part(name, at=(0, 0.65, -0.3))
    part.hull(bottom, top, glass())
    half_b, back_b, front_b, y_b = bottom
    half_t, back_t, front_t, y_t = top
    part.box((half_t * 2 + 0.02, 0.05, front_t - back_t + 0.04), (0, y_t + 0.02, (front_t + back_t) / 2), body, bevel=0.02)
    for sx in (-1, 1):
        part.beam((sx * half_b, y_b, front_b), (sx * half_t, y_t, front_t), 0.06, body)  # A pillar
        part.beam((sx * half_b, y_b, back_b), (sx * half_t, y_t, back_t), 0.08, body)  # C pillar
        part.beam((sx * (half_b - 0.04), y_b, b_pillar_z), (sx * half_t, y_t, b_pillar_z), 0.06, body)
        part.beam((sx * (half_b + 0.01), y_b + 0.01, back_b), (sx * (half_b + 0.01), y_b + 0.01, front_b), 0.04, body)
        part.beam((sx * (half_t + 0.01), y_t, back_t), (sx * (half_t + 0.01), y_t, front_t), 0.04, body)
        part.box((0.46, 0.1, 0.45), (sx * 0.36, -0.25, b_pillar_z + 0.15), upholstery(), bevel=0.03)
        part.box((0.46, 0.5, 0.1), (sx * 0.36, -0.02, b_pillar_z - 0.1), upholstery(), bevel=0.03)
    part.box((1.4, 0.14, 0.3), (0, -0.22, front_b - 0.2), trim())  # dashboard
    part.beam((-0.36, -0.18, front_b - 0.28), (-0.36, -0.05, front_b - 0.4), 0.04, trim())
    part.cylinder(0.17, 0.03, (-0.36, -0.04, front_b - 0.42), "z", rubber(), sides=12)
    return part


def rear_bench(part, z):
    part.box((1.2, 0.1, 0.45), (0, -0.25, z), upholstery(), bevel=0.03)
    part.box((1.2, 0.42, 0.1), (0, -0.05, z - 0.22), upholstery(), bevel=0.03)


def make():
    hatchback = shell("Shell", 3.7, (0.55, -0.55, -1.45))
    hatch_cabin = glasshouse("Cabin", (0.76, -1.0, 1.0, -0.3), (0.64, -0.62, 0.42, 0.27))
    rear_bench(hatch_cabin, -0.7)
    hatch_cabin.box((0.5, 0.06, 0.02), (0, 0.2, 0.36), trim())  # rear-view mirror

    saloon = shell("SaloonShell", 3.9, (0.55, -0.6, -1.25))
    # The boot lid and its lip behind the rear window.
    saloon.box((1.5, 0.04, 0.75), (0, 0.3, -1.55), paint(), bevel=0.02)
    saloon.box((1.5, 0.05, 0.05), (0, 0.31, -1.9), trim())
    saloon_cabin = glasshouse("SaloonCabin", (0.76, -0.95, 1.05, -0.3), (0.64, -0.5, 0.45, 0.25))
    rear_bench(saloon_cabin, -0.65)

    van = shell("VanShell", 3.9, (0.55, -0.4, -1.9))
    van_cabin = glasshouse("VanCabin", (0.8, 0.35, 1.2, -0.3), (0.78, 0.4, 0.7, 0.55), b_pillar_z=0.38)
    # The cargo box behind the cab: painted sides and roof, a ladder rack, rear doors.
    body = paint()
    van_cabin.box((1.7, 0.95, 2.0), (0, 0.13, -0.65), body, bevel=0.05)
    for sx in (-1, 1):
        van_cabin.beam((sx * 0.6, 0.66, -1.55), (sx * 0.6, 0.66, 0.2), 0.03, chrome())
    for z in (-1.45, -0.6, 0.1):
        van_cabin.beam((-0.6, 0.66, z), (0.6, 0.66, z), 0.03, chrome())
    van_cabin.beam((0, -0.3, -1.655), (0, 0.55, -1.655), 0.015, trim())  # the rear doors' seam
    for sx in (-0.1, 0.1):
        van_cabin.box((0.03, 0.16, 0.03), (sx, 0.05, -1.67), chrome())

    headlamp = Part("Headlamp")
    headlamp.box((0.3, 0.15, 0.05), (0, 0, 0), chrome(), bevel=0.015)
    headlamp.box((0.26, 0.11, 0.02), (0, 0, 0.03), lamp())

    wheel_part = Part("Wheel")
    wheel(wheel_part, (0, 0, 0), 0.33, 0.25)

    return [hatchback, hatch_cabin, saloon, saloon_cabin, van, van_cabin, headlamp, wheel_part]


parts.main(make, "car")
