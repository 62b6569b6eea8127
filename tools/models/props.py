"""The site's furniture and planting, one node each, standing on their origin (y = 0 is the
ground): two trees and a bush ("Conifer", "Broadleaf", "Bush"); a run of ten mesh fence panels,
30 m along x on their feet ("FenceRun"); a concrete road barrier 2 m long along x ("Barrier"); a traffic
cone ("Cone"); a lamp post with its arm and lit lamp reaching along +z ("LampPost"); the quay's
mooring bollard ("Bollard") and a rubber fender hung on the quay edge, lying along x
("Fender"). A worker in overalls, vest and boots ("Worker"), with the head ("WorkerHead") and the
hard hat ("HardHat"), placed as assets/prefabs/machines/worker.json places them. They are kept
light: the site shows dozens of each."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))  # Blender runs the file, not the folder
import parts  # noqa: E402
from parts import Part, dark_steel, lamp, material, paint, rubber, steel  # noqa: E402


def concrete():
    return material("Concrete", (0.62, 0.61, 0.58), roughness=0.9)


FENCE_PANELS = 10  # a run of ten 3 m panels, 30 m along x about its middle


def fence_run(part, panels, metal, mesh):
    """Fence panels 3 m long in a row along x about the middle: posts on concrete feet, top and
    bottom rails round a see-through mesh."""
    start = -panels * 1.5
    for i in range(panels + 1):
        x = start + i * 3.0
        part.box((0.6, 0.15, 0.25), (x, 0.075, 0), concrete())
        part.cylinder(0.03, 2.0, (x, 1.1, 0), "y", metal, sides=6)
    for y in (0.2, 2.05):
        part.beam((start, y, 0), (-start, y, 0), 0.04, metal)
    for i in range(panels):
        part.box((2.94, 1.81, 0.01), (start + 1.5 + i * 3.0, 1.125, 0), mesh)


def make():
    bark = material("Bark", (0.3, 0.22, 0.15), roughness=0.95)
    needles = material("Needles", (0.13, 0.3, 0.16), roughness=0.9)
    leaves = material("Leaves", (0.24, 0.42, 0.16), roughness=0.85)
    shrub = material("Shrub", (0.2, 0.36, 0.14), roughness=0.9)
    galvanised = material("Galvanised", (0.62, 0.64, 0.64), metallic=0.7, roughness=0.45)
    orange = material("ConeOrange", (0.95, 0.35, 0.05), roughness=0.5)
    white = material("Reflective", (0.95, 0.95, 0.92), roughness=0.3)
    pole = material("PoleGrey", (0.4, 0.42, 0.44), metallic=0.6, roughness=0.5)
    iron = dark_steel()
    wire = material("WireMesh", (0.55, 0.57, 0.57), metallic=0.6, roughness=0.5, alpha=0.35)

    conifer = Part("Conifer")
    conifer.cylinder(0.18, 2.0, (0, 1.0, 0), "y", bark, sides=6)
    for radius, bottom, height in ((2.2, 1.2, 3.2), (1.7, 3.0, 2.8), (1.1, 4.8, 2.6)):
        conifer.cylinder(radius, height, (0, bottom + height / 2, 0), "y", needles, sides=9, radius_top=0.05)

    broadleaf = Part("Broadleaf")
    broadleaf.cylinder(0.22, 3.0, (0, 1.5, 0), "y", bark, sides=6)
    broadleaf.beam((0, 2.4, 0), (0.8, 3.4, 0.3), 0.14, bark)
    for (x, y, z, r) in ((0, 4.4, 0, 2.0), (1.1, 3.8, 0.4, 1.4), (-0.9, 3.9, -0.5, 1.5), (0.2, 5.3, -0.3, 1.3)):
        broadleaf.ball(r, (x, y, z), leaves, squash=(1, 0.85, 1))

    bush = Part("Bush")
    for (x, z, r) in ((0, 0, 0.8), (0.6, 0.3, 0.6), (-0.5, -0.2, 0.55)):
        bush.ball(r, (x, r * 0.6, z), shrub, squash=(1, 0.8, 1))

    fence = Part("FenceRun")
    fence_run(fence, FENCE_PANELS, galvanised, wire)

    barrier = Part("Barrier")
    # The safety-shape profile: a wide foot, a steep upper face.
    barrier.hull((0.3, -1.0, 1.0, 0.0), (0.3, -1.0, 1.0, 0.25), concrete(), along="x")
    barrier.hull((0.3, -1.0, 1.0, 0.25), (0.1, -1.0, 1.0, 0.8), concrete(), along="x")
    for sx in (-0.6, 0.6):
        barrier.box((0.3, 0.12, 0.02), (sx, 0.6, 0.16), white)

    cone = Part("Cone")
    cone.box((0.4, 0.04, 0.4), (0, 0.02, 0), rubber())
    cone.cylinder(0.15, 0.66, (0, 0.37, 0), "y", orange, sides=12, radius_top=0.03)
    cone.cylinder(0.1, 0.12, (0, 0.45, 0), "y", white, sides=12, radius_top=0.08)

    post = Part("LampPost")
    post.cylinder(0.25, 0.6, (0, 0.3, 0), "y", concrete(), sides=8)
    post.cylinder(0.1, 7.6, (0, 4.4, 0), "y", pole, sides=8, radius_top=0.07)
    post.beam((0, 8.0, 0), (0, 8.3, 1.4), 0.08, pole)
    post.box((0.35, 0.14, 0.7), (0, 8.3, 1.7), pole, bevel=0.04)
    post.box((0.28, 0.02, 0.56), (0, 8.22, 1.7), lamp((1.0, 0.9, 0.7)))

    bollard = Part("Bollard")
    bollard.box((0.8, 0.12, 0.8), (0, 0.06, 0), iron, bevel=0.03)
    bollard.cylinder(0.2, 0.6, (0, 0.42, 0), "y", iron, sides=12, radius_top=0.17)
    bollard.cylinder(0.3, 0.1, (0, 0.75, 0), "y", iron, sides=12)

    fender = Part("Fender")
    fender.cylinder(0.45, 1.8, (0, 0, 0), "x", rubber(), sides=12)
    for sx in (-0.6, 0.6):
        fender.beam((sx, 0.4, -0.1), (sx, 1.0, -0.3), 0.05, steel())  # its chains to the quay

    # A worker 1.8 m tall, the body's origin at the hips (0.95 m).
    worker = Part("Worker", at=(0, 0.95, 0))
    overall = material("Overall", (0.16, 0.22, 0.38), roughness=0.85)
    vest = material("HiVis", (1.0, 0.55, 0.05), roughness=0.6, emissive=(0.12, 0.06, 0.0))
    boots = material("Boots", (0.12, 0.09, 0.06), roughness=0.8)
    skin = material("Skin", (0.85, 0.64, 0.5), roughness=0.7)
    for sx in (-0.11, 0.11):
        worker.box((0.15, 0.82, 0.18), (sx, -0.45, 0), overall, bevel=0.04)  # legs
        worker.box((0.15, 0.1, 0.28), (sx, -0.9, 0.04), boots, bevel=0.03)
        worker.box((0.11, 0.6, 0.12), (sx * 2.6, 0.3, 0), overall, bevel=0.04)  # arms
        worker.box((0.09, 0.1, 0.1), (sx * 2.6, -0.05, 0), skin, bevel=0.03)  # hands
    worker.box((0.44, 0.62, 0.24), (0, 0.3, 0), overall, bevel=0.06)
    worker.box((0.46, 0.5, 0.26), (0, 0.36, 0), vest, bevel=0.06)
    for y in (0.22, 0.42):
        worker.box((0.47, 0.04, 0.27), (0, y, 0), white)  # the vest's stripes
    head = Part("WorkerHead", at=(0, 1.72, 0))
    head.ball(0.13, (0, 0, 0), skin, squash=(0.9, 1.1, 1.0))
    head.cylinder(0.05, 0.12, (0, -0.15, 0), "y", skin, sides=6)
    hat = Part("HardHat", at=(0, 1.84, 0))
    hat.ball(0.15, (0, 0, 0), paint(), squash=(1, 0.6, 1.1))
    hat.cylinder(0.17, 0.02, (0, -0.06, 0.02), "y", paint(), sides=12)

    return [conifer, broadleaf, bush, fence, barrier, cone, post, bollard, fender, worker, head, hat]


parts.main(make, "props")
