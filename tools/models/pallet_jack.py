"""The powered pallet stacker: the drive unit with its tiller, grip, control panel, beacon, bumper
and drive wheel ("Body"); the mast with two uprights, ties, chains and the load backrest ("Mast");
one fork tine with its tapered tip and load roller, drawn by both tines ("Tine"). Node origins are
those of assets/prefabs/machines/pallet-jack.json (the mast rises from its origin)."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))  # Blender runs the file, not the folder
import parts  # noqa: E402
from parts import Part, dark_steel, lamp, material, paint, rubber, steel  # noqa: E402


def make():
    body = paint()
    trim = material("Trim", (0.07, 0.07, 0.08), roughness=0.7)

    unit = Part("Body", at=(0, 0.1, -0.5))
    unit.box((1.0, 1.1, 1.0), (0, 0.05, 0), body, bevel=0.1)
    unit.box((1.04, 0.16, 1.04), (0, -0.5, 0), trim, bevel=0.03)  # the bumper skirt
    for x in (-0.25, 0.25):
        unit.box((0.02, 0.7, 0.6), (x, 0.1, -0.505), trim)  # battery cover seams
    unit.box((0.5, 0.16, 0.3), (0, 0.66, -0.2), trim, bevel=0.03)  # control panel
    unit.cylinder(0.06, 0.12, (0.35, 0.68, -0.35), "y", lamp((1.0, 0.55, 0.05)), sides=10)
    # The tiller: an arm rising back from the unit with a cross grip.
    unit.beam((0, 0.6, -0.3), (0, 1.05, -0.75), 0.08, dark_steel())
    unit.beam((-0.25, 1.07, -0.78), (0.25, 1.07, -0.78), 0.07, rubber())
    unit.cylinder(0.22, 0.14, (0, -0.55, -0.1), "x", rubber(), sides=16)  # drive wheel
    unit.cylinder(0.12, 0.16, (0, -0.55, -0.1), "x", steel(), sides=10)

    mast = Part("Mast", at=(0, 0.9, -0.1))
    for sx in (-1, 1):
        mast.box((0.08, 1.2, 0.14), (sx * 0.4, 0.6, 0), dark_steel())
        mast.beam((sx * 0.25, 0.05, 0.08), (sx * 0.25, 1.15, 0.08), 0.025, steel())  # lift chain
    for y in (0.04, 1.16):
        mast.box((0.88, 0.08, 0.12), (0, y, 0), dark_steel())
    # The load backrest: a frame with bars the pallet rests against.
    mast.box((0.86, 0.05, 0.04), (0, 0.95, 0.12), body)
    for i in range(5):
        mast.beam((-0.36 + i * 0.18, 0.1, 0.12), (-0.36 + i * 0.18, 0.95, 0.12), 0.03, body)

    tine = Part("Tine")
    tine.box((0.18, 0.08, 1.2), (0, 0, -0.1), steel())
    tine.hull((0.09, 0.5, 0.7, -0.04), (0.07, 0.5, 0.7, 0.01), steel())  # the tapered tip
    tine.cylinder(0.035, 0.12, (0, -0.045, 0.55), "x", material("Roller", (0.85, 0.55, 0.1), roughness=0.5),
                  sides=10)
    return [unit, mast, tine]


parts.main(make, "pallet-jack")
