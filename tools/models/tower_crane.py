"""The tower crane: a lattice mast on its footing, the slewing unit with the jib and its walkway,
the counter-jib with its weights, the tower head with its ties, the trolley with its sheaves, the
operator's cab and the hook block. Node names and origins are those of
assets/prefabs/machines/tower-crane.json: the crane's controller slews "Slewing", runs "Trolley"
along the jib, and moves "Cabin" and "Hook" itself."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))  # Blender runs the file, not the folder
import parts  # noqa: E402
from parts import Part, lattice, ladder, railing, material, paint, steel, dark_steel, cab

MAST_HEIGHT = 39.0
JIB_LENGTH = 60.0
COUNTER_JIB_LENGTH = 16.0


def concrete():
    return material("Concrete", (0.62, 0.61, 0.58), roughness=0.9)


def make():
    yellow = paint()
    grating = material("Grating", (0.3, 0.3, 0.32), metallic=0.6, roughness=0.7)

    footing = Part("Footing", at=(0, 0.5, 0))
    footing.box((7, 1, 7), (0, 0, 0), concrete(), bevel=0.08)
    for sx in (-1, 1):
        for sz in (-1, 1):
            footing.box((0.6, 0.3, 0.6), (sx * 1.1, 0.65, sz * 1.1), dark_steel(), bevel=0.03)

    mast = Part("Mast", at=(0, 1, 0))
    lattice(mast, (0, 0, 0), MAST_HEIGHT, 2.2, 18, "y", yellow, chord=0.16)
    ladder(mast, (0, 0, 1.0), MAST_HEIGHT - 0.2, steel())
    for level in (13.0, 26.0):
        mast.box((2.0, 0.06, 2.0), (0, level, 0), grating)

    slewing = Part("Slewing", at=(0, 40, 0))
    slewing.cylinder(1.35, 0.35, (0, -0.45, 0), "y", dark_steel(), sides=24)
    slewing.box((2.6, 0.85, 2.6), (0, 0.15, 0), yellow, bevel=0.05)
    railing(slewing, (-1.3, 0.6, -1.3), (1.3, 0.6, -1.3), steel(), height=1.0)

    jib = Part("Jib", slewing, at=(0, 0.2, 1.3))
    lattice(jib, (0, 0, 0), JIB_LENGTH, 1.6, 24, "z", yellow, chord=0.12)
    jib.box((0.6, 0.04, JIB_LENGTH - 0.4), (0, 0.84, JIB_LENGTH / 2), grating)
    railing(jib, (0.45, 0.84, 0.2), (0.45, 0.84, JIB_LENGTH - 0.4), steel(), height=0.9, post_every=3.0)
    # The trolley's rails: the bottom chords carry it, with a buffer at the tip.
    jib.box((1.8, 0.5, 0.3), (0, -0.55, JIB_LENGTH - 0.2), dark_steel())

    counter = Part("CounterJib", slewing, at=(0, 0.2, -1.3))
    lattice(counter, (0, 0, 0), -COUNTER_JIB_LENGTH, 1.6, 7, "z", yellow, chord=0.12)
    counter.box((1.8, 0.05, COUNTER_JIB_LENGTH - 0.3), (0, 0.83, -COUNTER_JIB_LENGTH / 2), grating)
    for sx in (-0.9, 0.9):
        railing(counter, (sx, 0.85, -0.2), (sx, 0.85, -COUNTER_JIB_LENGTH + 0.3), steel(), height=1.0, post_every=2.0)
    # The hoist winch and its motor at the back of the deck.
    counter.cylinder(0.45, 1.3, (0, 1.35, -9.5), "x", dark_steel(), sides=16)
    counter.box((0.7, 0.6, 0.8), (0.95, 1.2, -9.5), material("Motor", (0.15, 0.3, 0.55), metallic=0.4, roughness=0.5),
                bevel=0.05)

    weights = Part("Counterweight", slewing, at=(0, -1.2, -14))
    for i in range(4):
        weights.box((3.0, 0.68, 2.4), (0, -1.12 + i * 0.74, 0), concrete(), bevel=0.05)
    weights.box((0.2, 3.2, 2.6), (-1.55, 0, 0), dark_steel())
    weights.box((0.2, 3.2, 2.6), (1.55, 0, 0), dark_steel())

    peak = Part("Peak", slewing, at=(0, 0.6, 0))
    lattice(peak, (0, 0, 0), 7.0, 1.2, 5, "y", yellow, chord=0.1)
    peak.cylinder(0.18, 0.3, (0, 7.2, 0), "y", material("Beacon", (1.0, 0.15, 0.1), emissive=(1.0, 0.1, 0.05)), sides=8)
    # Ties from the head to the jib and the counter-jib (a pair each).
    for sx in (-0.5, 0.5):
        peak.beam((sx, 7.0, 0.2), (sx * 1.4, 0.4, 31.3), 0.06, steel())
        peak.beam((sx, 7.0, -0.2), (sx * 1.4, 0.4, -13.3), 0.06, steel())

    trolley = Part("Trolley", slewing, at=(0, -0.6, 20))
    trolley.box((2.0, 0.2, 2.2), (0, 0.25, 0), yellow, bevel=0.03)
    for sx in (-0.95, 0.95):
        trolley.box((0.1, 0.7, 2.2), (sx, -0.05, 0), yellow)
        for sz in (-0.8, 0.8):
            trolley.cylinder(0.16, 0.12, (sx * 0.84, 0.42, sz), "x", dark_steel(), sides=12)
    for sz in (-0.35, 0.35):
        trolley.cylinder(0.32, 0.14, (0, -0.2, sz), "x", steel(), sides=16)
        trolley.cylinder(0.08, 1.9, (0, -0.2, sz), "x", dark_steel(), sides=8)

    cabin = Part("Cabin", at=(1.9, 39.4, 1.2))
    cab(cabin, (1.8, 2.0, 2.4), (0, 0, 0), yellow, sill=0.35)
    cabin.box((1.6, 0.1, 0.5), (0, -0.95, 1.45), grating)

    hook = Part("Hook", at=(0, 33, 20))
    for sx in (-0.42, 0.42):
        hook.box((0.08, 0.75, 0.9), (sx, 0, 0), yellow, bevel=0.02)
    for sz in (-0.2, 0.2):
        hook.cylinder(0.3, 0.7, (0, 0.1, sz), "x", steel(), sides=16)
    hook.box((0.76, 0.15, 0.5), (0, -0.33, 0), dark_steel())
    hook.box((0.9, 0.12, 0.9), (0, 0.4, 0), yellow, bevel=0.02)

    block = Part("Block", hook, at=(0, -0.55, 0))
    forged = dark_steel()
    block.cylinder(0.12, 0.35, (0, 0.05, 0), "y", forged, sides=10)
    # The hook itself: a shank and a J bent from five straight pieces.
    points = [(0, -0.1, 0), (0, -0.45, 0), (0.08, -0.62, 0), (0.24, -0.66, 0), (0.36, -0.55, 0), (0.38, -0.42, 0)]
    for a, b in zip(points, points[1:]):
        block.beam(a, b, 0.09, forged)

    return [footing, mast, slewing, jib, counter, weights, peak, trolley, cabin, hook, block]


parts.main(make, "tower-crane")
