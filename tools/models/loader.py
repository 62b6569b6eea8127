"""The wheel loader with its tipping body: the articulated frame with axle housings, pivot, steps
and rear counterweight ("Frame"); the cab with framed glass, seat, mirrors and beacon ("Cab"); the
engine hood with vents, exhaust and air filter ("Engine"); one lift arm with its pins and hydraulic
cylinder that both arm objects draw ("Arm"); the bucket with side plates and teeth ("Bucket"); the
tipping body's floor, one side wall for both sides, front wall and tail door ("Floor", "Side",
"FrontWall", "Panel"); and the wheel with chunky treads ("LoaderWheel"). Node origins and frames are
those of assets/prefabs/machines/loader.json (the body's parts lie along their own x)."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))  # Blender runs the file, not the folder
import parts  # noqa: E402
from parts import Part, cab, chrome, dark_steel, lamp, material, paint, rubber, steel, wheel  # noqa: E402


def make():
    body = paint()
    iron = dark_steel()

    frame = Part("Frame")
    for sx in (-0.7, 0.7):
        frame.box((0.3, 0.5, 5.6), (sx, 0, 0), body)
    for z in (1.9, -1.7):
        frame.cylinder(0.17, 2.0, (0, -0.55, z), "x", iron, sides=12)
        frame.box((0.9, 0.35, 0.5), (0, -0.4, z), iron)
    frame.cylinder(0.22, 0.7, (0, 0.05, 0.1), "y", steel(), sides=12)  # the articulation pivot
    frame.box((2.1, 0.7, 0.5), (0, 0.05, -2.75), iron, bevel=0.05)  # counterweight
    for sx in (-1, 1):
        frame.box((0.3, 0.12, 0.05), (sx * 0.75, 0.2, -3.01), lamp((0.85, 0.05, 0.04)))
        # Fenders over the wheels.
        for z in (1.9, -1.7):
            frame.box((0.62, 0.06, 1.4), (sx * 1.1, 0.22, z), body, bevel=0.02)
    for i in range(3):
        frame.box((0.35, 0.04, 0.22), (-1.05, -0.15 + i * 0.32, 1.45), steel())  # steps to the cab

    cab_part = Part("Cab", at=(0, 1.2, 0.9))
    cab(cab_part, (2.0, 1.8, 1.6), (0, 0, 0), body, sill=0.3)
    cab_part.cylinder(0.1, 0.14, (0.7, 0.97, -0.5), "y", lamp((1.0, 0.55, 0.05)), sides=10)
    for sx in (-1, 1):
        cab_part.beam((sx * 1.0, 0.5, 0.7), (sx * 1.2, 0.55, 0.85), 0.04, iron)
        cab_part.box((0.06, 0.35, 0.22), (sx * 1.24, 0.55, 0.85), iron)
        cab_part.box((0.2, 0.12, 0.1), (sx * 0.7, 0.96, 0.78), lamp())  # work lights

    engine = Part("Engine", at=(0, 0.75, -0.7))
    engine.box((2.0, 1.0, 1.2), (0, 0, 0), body, bevel=0.08)
    for sx in (-1, 1):
        for i in range(5):
            engine.box((0.02, 0.05, 0.8), (sx * 1.005, 0.25 - i * 0.12, -0.05), iron)
    engine.cylinder(0.07, 0.7, (0.6, 0.85, 0.2), "y", chrome(), sides=10)
    engine.cylinder(0.16, 0.4, (-0.6, 0.7, 0.2), "y", iron, sides=12)

    arm = Part("Arm")
    arm.box((0.18, 0.3, 1.6), (0, 0, 0), body, bevel=0.03)
    for z in (-0.75, 0.75):
        arm.cylinder(0.11, 0.26, (0, 0, z), "x", steel(), sides=10)
    arm.cylinder(0.08, 0.8, (0, -0.28, -0.2), "z", iron, sides=10)  # the lift cylinder
    arm.cylinder(0.04, 0.7, (0, -0.28, 0.45), "z", chrome(), sides=8)  # and its rod

    bucket = Part("Bucket", at=(0, -0.15, 0.95))
    bucket.box((2.6, 0.06, 0.7), (0, -0.32, 0), body)
    bucket.box((2.6, 0.7, 0.06), (0, 0, -0.32), body)
    bucket.beam((-1.3, 0.32, -0.32), (1.3, 0.32, -0.32), 0.1, body)
    for sx in (-1, 1):
        bucket.box((0.06, 0.7, 0.7), (sx * 1.27, 0, 0), body)
    bucket.box((2.6, 0.04, 0.1), (0, -0.33, 0.38), steel())
    for i in range(8):
        bucket.box((0.08, 0.05, 0.16), (-1.12 + i * 0.32, -0.33, 0.48), steel())

    floor = Part("Floor")
    floor.box((3.9, 0.12, 2.3), (0, 0, 0), body)
    for i in range(6):
        floor.box((0.1, 0.14, 2.2), (-1.7 + i * 0.68, -0.13, 0), iron)

    side = Part("Side")
    side.box((3.9, 0.9, 0.1), (0, 0, 0), body)
    side.box((3.9, 0.08, 0.16), (0, 0.45, 0), body)
    for i in range(7):
        side.box((0.08, 0.86, 0.14), (-1.8 + i * 0.6, 0, 0), body)

    front = Part("FrontWall")
    front.box((0.1, 1.2, 2.3), (0, 0, 0), body)
    front.box((0.6, 0.08, 2.3), (-0.25, 0.6, 0), body)  # the lip over the cab
    for z in (-0.8, 0, 0.8):
        front.box((0.14, 1.1, 0.08), (0, 0, z), body)

    panel = Part("Panel")
    panel.box((0.1, 0.95, 2.3), (0, 0, 0), body)
    for y in (-0.3, 0.1):
        panel.box((0.14, 0.08, 2.2), (0, y, 0), body)
    for z in (-0.9, 0.9):
        panel.cylinder(0.06, 0.2, (0, 0.47, z), "z", iron, sides=8)

    loader_wheel = Part("LoaderWheel")
    wheel(loader_wheel, (0, 0, 0), 0.65, 0.55, tyre=rubber(), rim=material("RimYellow", (0.9, 0.7, 0.1), 0.3, 0.5),
          treads=16)

    return [frame, cab_part, engine, arm, bucket, floor, side, front, panel, loader_wheel]


parts.main(make, "loader")
