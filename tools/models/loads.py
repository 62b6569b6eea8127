"""Loads on pallets: the pallet of boards on nine blocks, 1.2 m square and 0.15 m high about its
middle ("Pallet"), and the goods on it, cartons stacked under shrink wrap and two straps, 1.1 m
square and 0.75 m high about their middle ("Goods"; the wrap is paint, so a level colours it).
The ship module the cranes set on a berth, a 3 x 2 x 3 m block of a ship's deckhouse about its
middle: painted walls with a window row fore and aft, a watertight door, portholes, corner bars
and the deck seam ("ShipModule"); its roof deck with a coaming, lifting eyes at the corners, a
vent and a hatch ("ModuleRoof", painted apart). Node origins are those of
assets/prefabs/loads/pallet.json and module.json."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))  # Blender runs the file, not the folder
import parts  # noqa: E402
from parts import Part, chrome, dark_steel, glass, material, paint, steel  # noqa: E402


def make():
    wood = material("PalletWood", (0.62, 0.47, 0.3), roughness=0.85)
    strap = material("Strap", (0.1, 0.1, 0.12), roughness=0.6)
    label = material("Label", (0.95, 0.95, 0.92), roughness=0.5)

    pallet = Part("Pallet")
    for z in (-0.5, 0.0, 0.5):
        pallet.box((1.2, 0.022, 0.14), (0, -0.064, z), wood)  # bottom boards
        for x in (-0.5, 0.0, 0.5):
            pallet.box((0.14, 0.078, 0.14), (x, -0.014, z), wood)  # blocks
    for x in (-0.5, 0.0, 0.5):
        pallet.box((0.14, 0.022, 1.2), (x, 0.036, 0), wood)  # stringer boards
    for i in range(7):
        pallet.box((1.2, 0.022, 0.12), (0, 0.064, -0.54 + i * 0.18), wood)  # top deck

    goods = Part("Goods", at=(0, 0.45, 0))
    goods.box((1.1, 0.75, 1.1), (0, 0, 0), paint(), bevel=0.03)
    for y in (-0.125, 0.125):
        goods.box((1.104, 0.006, 1.104), (0, y, 0), strap)  # seams between carton layers under the wrap
    for x in (-0.3, 0.3):
        goods.box((0.04, 0.77, 1.12), (x, 0, 0), strap)  # straps over the top
    goods.box((0.3, 0.2, 0.01), (0.2, 0.15, 0.556), label)

    return [pallet, goods, ship_module(), module_roof()]


def ship_module():
    part = Part("ShipModule")
    frame = dark_steel()
    part.box((2.96, 2.0, 2.96), (0, 0, 0), paint(), bevel=0.03)
    part.box((3.0, 0.12, 3.0), (0, -0.94, 0), frame)  # the seam onto the deck below
    for sx in (-1, 1):
        for sz in (-1, 1):
            part.box((0.1, 1.9, 0.1), (sx * 1.46, 0.05, sz * 1.46), frame)
    for face in (-1, 1):
        for x in (-0.9, 0.0, 0.9):
            part.box((0.62, 0.5, 0.04), (x, 0.35, face * 1.49), frame)
            part.box((0.52, 0.4, 0.02), (x, 0.35, face * 1.505), glass())
        part.beam((-1.45, -0.35, face * 1.485), (1.45, -0.35, face * 1.485), 0.02, frame)  # weld seam
    # A watertight door with its dogs on +x, two portholes on -x.
    part.box((0.04, 1.5, 0.8), (1.49, -0.1, 0.4), frame, bevel=0.01)
    part.box((0.03, 1.38, 0.68), (1.505, -0.1, 0.4), paint())
    for y in (-0.6, -0.1, 0.4):
        part.box((0.04, 0.05, 0.12), (1.53, y, 0.1), chrome())
    for z in (-0.8, 0.0):
        part.cylinder(0.2, 0.04, (-1.49, 0.35, z), "x", frame, sides=14)
        part.cylinder(0.15, 0.03, (-1.505, 0.35, z), "x", glass(), sides=14)
    return part


def module_roof():
    part = Part("ModuleRoof", at=(0, 1.05, 0))
    part.box((3.2, 0.1, 3.2), (0, 0, 0), paint(), bevel=0.02)
    iron = dark_steel()
    for sz in (-1, 1):
        part.box((3.2, 0.08, 0.06), (0, 0.09, sz * 1.57), iron)  # coaming
        part.box((0.06, 0.08, 3.2), (sz * 1.57, 0.09, 0), iron)
    for sx in (-1, 1):
        for sz in (-1, 1):
            # A lifting eye: a plate on edge with its ring.
            part.box((0.04, 0.16, 0.22), (sx * 1.3, 0.13, sz * 1.3), steel())
            part.cylinder(0.05, 0.06, (sx * 1.3, 0.2, sz * 1.3), "x", iron, sides=8)
    part.cylinder(0.09, 0.35, (0.8, 0.22, -0.7), "y", steel(), sides=10)  # vent
    part.cylinder(0.18, 0.08, (0.8, 0.42, -0.7), "y", steel(), sides=12, radius_top=0.1)
    part.box((0.7, 0.08, 0.7), (-0.6, 0.09, 0.5), iron, bevel=0.02)  # hatch
    part.box((0.2, 0.04, 0.04), (-0.6, 0.15, 0.75), chrome())
    return part


parts.main(make, "loads")
