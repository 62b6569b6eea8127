"""Loads on pallets: the pallet of boards on nine blocks, 1.2 m square and 0.15 m high about its
middle ("Pallet"), and the goods on it, cartons stacked under shrink wrap and two straps, 1.1 m
square and 0.75 m high about their middle ("Goods"; the wrap is paint, so a level colours it).
Node origins are those of assets/prefabs/loads/pallet.json."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))  # Blender runs the file, not the folder
import parts  # noqa: E402
from parts import Part, material, paint  # noqa: E402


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

    return [pallet, goods]


parts.main(make, "loads")
