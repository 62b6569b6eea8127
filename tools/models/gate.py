"""The parts of level 10's gate, each the size of the box its object collides with, about its
centre: a pillar with plinth, bands, cap and hinge pins, standing along y ("GatePillar"); the
two leaves, framed steel with bars, a brace, hinges on the pillar's side and a latch where they
meet ("LeafLeft", "LeafRight"); the beam across the pillar tops, a plate girder with stiffeners
and end plates, lying along x ("GateBeam"); a lantern for each end of the beam ("GateLamp"); the
sign on the beam with its frame and letters on both faces ("GateSign"); and the bundle of parts
the loader brings in its body ("GateBundle", along the body's x). Node origins are the objects of
assets/prefabs/levels/level10.json and the loader's cargo in assets/prefabs/machines/loader.json."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))  # Blender runs the file, not the folder
import parts  # noqa: E402
from parts import Part, chrome, dark_steel, glass, lamp, material, paint, steel  # noqa: E402

# Block letters on a grid of three columns and five rows: each stroke is (column, row) to
# (column, row), rows counted from the top.
LETTERS = {
    "C": (((0, 0), (2, 0)), ((0, 0), (0, 4)), ((0, 4), (2, 4))),
    "R": (((0, 0), (0, 4)), ((0, 0), (2, 0)), ((2, 0), (2, 2)), ((0, 2), (2, 2)), ((1, 2), (2, 4))),
    "A": (((0, 0), (0, 4)), ((2, 0), (2, 4)), ((0, 0), (2, 0)), ((0, 2), (2, 2))),
    "N": (((0, 0), (0, 4)), ((2, 0), (2, 4)), ((0, 0), (2, 4))),
    "E": (((0, 0), (0, 4)), ((0, 0), (2, 0)), ((0, 2), (1.6, 2)), ((0, 4), (2, 4))),
    "Y": (((0, 0), (1, 2)), ((2, 0), (1, 2)), ((1, 2), (1, 4))),
    "D": (((0, 0), (0, 4)), ((0, 0), (1.4, 0)), ((0, 4), (1.4, 4)), ((1.4, 0), (2, 1)), ((2, 1), (2, 3)),
          ((2, 3), (1.4, 4))),
}


def concrete():
    return material("Concrete", (0.62, 0.61, 0.58), roughness=0.9)


def letters(part, text, centre, height, face_z, mat):
    """`text` in block letters `height` high, centred on `centre`, standing proud of the face at z
    and reading from the side that face looks to (from +z, the reader's right is -x)."""
    cell = height / 4
    stroke = cell * 0.55
    advance = cell * 3
    cx, cy, _ = centre
    right = -1 if face_z > 0 else 1
    left = -(len(text) * advance - cell) / 2
    for i, ch in enumerate(text):
        for (c0, r0), (c1, r1) in LETTERS.get(ch, ()):
            x0 = cx + right * (left + i * advance + c0 * cell)
            x1 = cx + right * (left + i * advance + c1 * cell)
            y0, y1 = cy + height / 2 - r0 * cell, cy + height / 2 - r1 * cell
            part.beam((x0, y0, face_z), (x1, y1, face_z), stroke, mat)


def pillar():
    """1.2 x 7 x 1.2 m: a concrete plinth and cap on a painted steel shaft."""
    part = Part("GatePillar")
    part.box((1.2, 0.6, 1.2), (0, -3.2, 0), concrete(), bevel=0.04)
    part.box((1.0, 5.9, 1.0), (0, 0.05, 0), paint(), bevel=0.05)
    for y in (-1.6, 1.0, 2.6):
        part.box((1.06, 0.12, 1.06), (0, y, 0), dark_steel())
    part.box((1.2, 0.5, 1.2), (0, 3.25, 0), concrete(), bevel=0.04)
    for sx in (-1, 1):
        for y in (-2.0, 1.6):
            # Hinge pins on both sides: one pillar shape stands either side of the road.
            part.cylinder(0.05, 0.3, (sx * 0.56, y, 0), "y", chrome(), sides=8)
            part.box((0.12, 0.06, 0.16), (sx * 0.53, y - 0.18, 0), steel())
    return part


def leaf(name, hinge):
    """6.7 x 4 x 0.2 m: a frame of box tubes with bars; `hinge` -1 or +1 is the side by the pillar.
    The leaves overlap 0.6 m where they meet, so the frame stops 0.3 m short of its free end."""
    body = paint()
    part = Part(name)
    near, far = hinge * 3.35, -hinge * 3.05
    lo, hi = min(near, far), max(near, far)
    span = hi - lo
    mid = (lo + hi) / 2
    for y in (-1.9, 1.9, -0.6):
        part.box((span, 0.16, 0.16), (mid, y, 0), body)
    for x in (lo + 0.08, hi - 0.08):
        part.box((0.16, 4.0, 0.16), (x, 0, 0), body)
    bars = int(span / 0.28)
    for i in range(1, bars):
        x = lo + i * span / bars
        part.beam((x, -1.82, 0), (x, 1.82, 0), 0.05, body)
    part.box((span - 0.2, 1.1, 0.02), (mid, -1.25, 0), body)  # the kick plate along the foot
    part.beam((near - hinge * 0.2, -1.8, 0.05), (far + hinge * 0.2, 1.8, 0.05), 0.1, body)  # brace
    for y in (-1.6, 1.6):
        part.box((0.35, 0.1, 0.2), (near - hinge * 0.15, y, 0), dark_steel())
    part.box((0.06, 0.3, 0.24), (far + hinge * 0.15, 0.2, 0), chrome())  # latch
    return part


def beam():
    """16 x 1 x 1.2 m: a plate girder with flanges, web stiffeners and end plates."""
    body = paint()
    part = Part("GateBeam")
    for y in (-0.44, 0.44):
        part.box((16.0, 0.12, 1.2), (0, y, 0), body, bevel=0.02)
    part.box((16.0, 0.76, 0.3), (0, 0, 0), body)
    for i in range(17):
        x = -8 + i
        for sz in (-1, 1):
            part.box((0.05, 0.76, 0.42), (x, 0, sz * 0.36), body)
    for x in (-7.96, 7.96):
        part.box((0.08, 1.0, 1.2), (x, 0, 0), dark_steel())
    for x in (-7.0, 7.0):
        for sz in (-1, 1):
            for dy in (-0.25, 0.25):
                part.cylinder(0.04, 0.05, (x, dy, sz * 0.58), "z", steel(), sides=6)  # bolt heads
    return part


def lantern():
    """0.8 m a side: a lit lantern on a base, posts at its corners, a roof and a finial."""
    part = Part("GateLamp")
    iron = dark_steel()
    part.box((0.8, 0.12, 0.8), (0, -0.34, 0), iron, bevel=0.02)
    part.box((0.5, 0.46, 0.5), (0, -0.05, 0), glass())
    part.box((0.3, 0.3, 0.3), (0, -0.05, 0), lamp((1.0, 0.85, 0.45)))
    for sx in (-1, 1):
        for sz in (-1, 1):
            part.box((0.06, 0.5, 0.06), (sx * 0.27, -0.05, sz * 0.27), iron)
    part.hull((0.36, -0.36, 0.36, 0.2), (0.08, -0.08, 0.08, 0.34), iron)
    part.cylinder(0.04, 0.06, (0, 0.37, 0), "y", chrome(), sides=8)
    return part


def sign():
    """6 x 1.6 x 0.3 m: the board in a frame, the yard's name on both faces."""
    part = Part("GateSign")
    frame = dark_steel()
    part.box((5.8, 1.4, 0.2), (0, 0, 0), paint(), bevel=0.03)
    for y in (-0.75, 0.75):
        part.box((6.0, 0.1, 0.3), (0, y, 0), frame)
    for x in (-2.95, 2.95):
        part.box((0.1, 1.6, 0.3), (x, 0, 0), frame)
    ink = material("SignInk", (0.96, 0.94, 0.86), roughness=0.5)
    for face in (-1, 1):
        letters(part, "CRANE YARD", (0, 0, 0), 0.8, face * 0.11, ink)
    return part


def bundle():
    """The gate parts on the loader's body, 3.4 x 0.4 x 1.8 m along the body's x: a leaf's frame
    lying flat, two pillar shafts on top of it and the straps round them."""
    part = Part("GateBundle")
    red = material("GateRed", (0.78, 0.2, 0.14), metallic=0.2, roughness=0.45)
    grey = material("GateGrey", (0.55, 0.58, 0.62), metallic=0.2, roughness=0.5)
    for z in (-0.82, 0.82):
        part.box((3.4, 0.1, 0.12), (0, -0.15, z), red)
    for x in (-1.64, 1.64):
        part.box((0.12, 0.1, 1.8), (x, -0.15, 0), red)
    for i in range(1, 12):
        part.beam((-1.64 + i * 0.273, -0.15, -0.8), (-1.64 + i * 0.273, -0.15, 0.8), 0.04, red)
    for z in (-0.45, 0.45):
        part.box((3.3, 0.3, 0.6), (0, 0.05, z), grey, bevel=0.03)
    for x in (-1.0, 1.0):
        part.box((0.06, 0.32, 1.84), (x, 0.05, 0), material("Strap", (0.9, 0.55, 0.1), roughness=0.6))
    return part


def make():
    return [pillar(), leaf("LeafLeft", -1), leaf("LeafRight", 1), beam(), lantern(), sign(), bundle()]


parts.main(make, "gate")
