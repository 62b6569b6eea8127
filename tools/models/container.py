"""A twenty-foot box container (2.4 x 2.6 x 6 m, as its prefab's collider): corrugated side walls
and ends, corner posts with their castings, top and bottom rails, a corrugated roof, the double
doors at the back with locking bars, handles and hinges, and the owner's marking and number. The
paint takes the prefab's colour, so one model serves every livery."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))  # Blender runs the file, not the folder
import parts  # noqa: E402
from parts import Part, material, paint, steel  # noqa: E402

W, H, L = 2.4, 2.6, 6.0


def make():
    body = paint()
    marking = material("Marking", (0.95, 0.95, 0.93), roughness=0.5)
    seal = material("DoorSeal", (0.08, 0.08, 0.09), roughness=0.8)
    box = Part("Container")
    hw, hh, hl = W / 2, H / 2, L / 2
    # The shell just inside the frame, and the frame: posts, rails, castings.
    box.box((W - 0.08, H - 0.1, L - 0.08), (0, 0, 0), body)
    for sx in (-1, 1):
        for sz in (-1, 1):
            box.box((0.12, H, 0.12), (sx * (hw - 0.06), 0, sz * (hl - 0.06)), body)
            for sy in (-1, 1):
                box.box((0.16, 0.12, 0.18), (sx * (hw - 0.07), sy * (hh - 0.06), sz * (hl - 0.08)), body)
        for sy in (-1, 1):
            box.box((0.1, 0.16, L), (sx * (hw - 0.05), sy * (hh - 0.08), 0), body)
    for sz in (-1, 1):
        for sy in (-1, 1):
            box.box((W, 0.16, 0.1), (0, sy * (hh - 0.08), sz * (hl - 0.05)), body)
    # Corrugation: ribs standing proud of the side walls, the front end and the roof.
    ribs = 20
    for i in range(ribs):
        z = -hl + 0.25 + i * (L - 0.5) / (ribs - 1)
        for sx in (-1, 1):
            box.box((0.05, H - 0.36, 0.13), (sx * (hw - 0.02), 0, z), body)
        box.box((W - 0.3, 0.03, 0.13), (0, hh - 0.03, z), body)
    for i in range(7):
        box.box((0.13, H - 0.36, 0.05), (-hw + 0.3 + i * (W - 0.6) / 6, 0, hl - 0.02), body)
    # The doors at the back: the seam, four locking bars with cams and handles, hinges.
    box.box((0.03, H - 0.34, 0.03), (0, 0, -hl - 0.01), seal)
    for x in (-0.85, -0.3, 0.3, 0.85):
        box.beam((x, -hh + 0.2, -hl - 0.05), (x, hh - 0.2, -hl - 0.05), 0.05, steel())
        for y in (-hh + 0.24, hh - 0.24):
            box.box((0.1, 0.08, 0.06), (x, y, -hl - 0.05), steel())
        box.box((0.05, 0.3, 0.05), (x + 0.1, -0.2, -hl - 0.08), steel())
    for sx in (-1, 1):
        for y in (-0.9, -0.3, 0.3, 0.9):
            box.box((0.08, 0.12, 0.06), (sx * (hw - 0.12), y, -hl - 0.04), steel())
    # The owner's stripe and number on both sides, and the number on the doors.
    for sx in (-1, 1):
        box.box((0.01, 0.35, 2.2), (sx * (hw + 0.01), 0.7, -1.2), marking)
        for i in range(7):
            box.box((0.01, 0.16, 0.12), (sx * (hw + 0.01), 0.95, 1.0 + i * 0.2), marking)
    for i in range(7):
        box.box((0.08, 0.1, 0.01), (-0.25 + i * 0.1 - 0.5, 0.95, -hl - 0.04), marking)
    return [box]


parts.main(make, "container")
