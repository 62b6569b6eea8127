"""The excavator on crawler tracks. The undercarriage: car body, slewing ring, track frames with
rollers, the front idlers and the track shoes round each loop ("Chassis"); the drive sprocket the
rear wheel objects turn ("Sprocket"). The house on the turntable with its engine cover, rails and
exhaust ("House"); the cab with framed glass, seat, mirror and work lights ("Cab"); the rounded
counterweight ("Counterweight"); the boom with its two lift rams ("Boom"), the stick with the
stick ram and the bucket ram ("Stick"), the bucket with side plates, wear strips and teeth
("Bucket") and the gravel heaped in it ("Gravel"). Node origins and frames are those of
assets/prefabs/machines/excavator.json."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))  # Blender runs the file, not the folder
import parts  # noqa: E402
from parts import Part, cab, chrome, dark_steel, lamp, material, paint, railing, ram, steel  # noqa: E402

TRACK_X = 1.0
TRACK_WIDTH = 0.6
END_Z = 1.4  # the idler and sprocket centres, where the prefab's wheels are
END_Y = -0.5
END_RADIUS = 0.55


def track(part, sx, shoe):
    """One crawler track: shoes along the top and bottom runs and round both ends."""
    pitch = 0.22
    length = 2 * END_Z
    for i in range(int(length / pitch) + 1):
        z = -END_Z + i * pitch
        for y in (END_Y + END_RADIUS - 0.04, END_Y - END_RADIUS + 0.04):
            part.box((TRACK_WIDTH, 0.08, pitch * 0.85), (sx, y, z), shoe)
    steps = 8
    for end in (-1, 1):
        for i in range(1, steps):
            a = math.pi * i / steps
            y = END_Y + math.cos(a) * (END_RADIUS - 0.04)
            z = end * (END_Z + math.sin(a) * (END_RADIUS - 0.04))
            # Shoes round the end, each laid along the circle.
            part.beam((sx - TRACK_WIDTH / 2, y, z), (sx + TRACK_WIDTH / 2, y, z), 0.1, shoe)


def make():
    body = paint()
    iron = dark_steel()
    shoe = material("TrackShoe", (0.2, 0.19, 0.18), metallic=0.6, roughness=0.75)
    earth = material("Gravel", (0.55, 0.5, 0.44), roughness=0.95)

    chassis = Part("Chassis")
    chassis.box((1.5, 0.5, 2.4), (0, 0.05, 0), iron, bevel=0.05)  # car body
    chassis.cylinder(1.0, 0.2, (0, 0.42, 0), "y", iron, sides=24)  # slewing ring
    for sx in (-TRACK_X, TRACK_X):
        chassis.box((0.36, 0.55, 2.0), (sx, END_Y, 0), iron, bevel=0.04)  # track frame
        for z in (-0.6, 0.0, 0.6):
            chassis.cylinder(0.14, 0.4, (sx, END_Y - 0.35, z), "x", steel(), sides=10)  # bottom rollers
        chassis.cylinder(0.1, 0.3, (sx, END_Y + 0.4, 0), "x", steel(), sides=10)  # top roller
        chassis.cylinder(END_RADIUS - 0.12, 0.4, (sx, END_Y, END_Z), "x", iron, sides=16)  # front idler
        track(chassis, sx, shoe)

    sprocket = Part("Sprocket")
    sprocket.cylinder(0.36, 0.34, (0, 0, 0), "x", iron, sides=16)
    for i in range(10):
        a = 2 * math.pi * i / 10
        sprocket.beam((-0.12, math.sin(a) * 0.36, math.cos(a) * 0.36),
                      (-0.12, math.sin(a) * 0.44, math.cos(a) * 0.44), 0.09, iron)  # teeth
        sprocket.beam((0.12, math.sin(a) * 0.36, math.cos(a) * 0.36),
                      (0.12, math.sin(a) * 0.44, math.cos(a) * 0.44), 0.09, iron)
    sprocket.cylinder(0.15, 0.42, (0, 0, 0), "x", steel(), sides=10)

    house = Part("House", at=(0, 0.35, -0.2))
    house.box((2.4, 0.7, 3.2), (0, 0, 0), body, bevel=0.06)
    house.box((1.3, 0.5, 1.5), (0.5, 0.55, -0.75), body, bevel=0.06)  # engine cover
    for i in range(5):
        house.box((1.0, 0.02, 0.06), (0.55, 0.81, -1.25 + i * 0.25), iron)  # louvres
    house.cylinder(0.06, 0.7, (0.95, 1.0, -0.4), "y", chrome(), sides=10)  # exhaust
    house.box((0.9, 0.5, 0.9), (0.65, 0.55, 0.85), body, bevel=0.04)  # tool box beside the boom
    railing(house, (1.15, 0.8, -1.4), (1.15, 0.8, 1.2), steel(), height=0.6, post_every=1.3)
    for sx in (-0.22, 0.22):
        house.box((0.1, 0.6, 0.7), (sx, 0.5, 1.1), iron)  # the boom foot's brackets

    cab_part = Part("Cab", at=(-0.65, 1.45, 0.5))
    cab(cab_part, (1.0, 1.6, 1.4), (0, 0, 0), body, sill=0.3)
    cab_part.box((0.2, 0.1, 0.08), (0.2, 0.84, 0.66), lamp())  # work light
    cab_part.beam((-0.5, 0.3, 0.6), (-0.7, 0.35, 0.75), 0.04, iron)
    cab_part.box((0.05, 0.3, 0.18), (-0.72, 0.35, 0.76), iron)  # mirror

    weight = Part("Counterweight", at=(0, 0.6, -1.9))
    weight.box((2.4, 0.9, 0.7), (0, 0, 0), iron, bevel=0.25)
    weight.box((2.0, 0.05, 0.4), (0, 0.46, 0.05), body)

    boom = Part("Boom", at=(0, 0, 2.0))
    # A bent box boom: up from its foot to the knee, then out to the stick's pin.
    foot, knee, tip = (0, -0.05, -2.05), (0, 0.4, 0.2), (0, 0.0, 2.0)
    boom.beam(foot, knee, 0.5, body)
    boom.beam(knee, tip, 0.45, body)
    boom.box((0.46, 0.46, 0.46), knee, body)
    boom.cylinder(0.12, 0.6, foot, "x", steel(), sides=10)
    boom.cylinder(0.1, 0.56, tip, "x", steel(), sides=10)
    for sx in (-0.3, 0.3):
        ram(boom, (sx, -1.15, -1.2), (sx, -0.25, 0.2), 0.1)  # lift rams from the house
    ram(boom, (0, 0.7, -0.1), (0, 0.42, 2.05), 0.09)  # the stick ram along its back

    stick = Part("Stick", at=(0, 0, 1.3))
    stick.box((0.36, 0.44, 2.9), (0, 0, -0.1), body, bevel=0.04)
    stick.cylinder(0.09, 0.46, (0, 0, 1.3), "x", steel(), sides=10)
    ram(stick, (0, 0.4, -1.0), (0, 0.35, 1.1), 0.08)  # bucket ram
    stick.beam((0, 0.35, 1.1), (0, 0.05, 1.35), 0.06, iron)  # its link

    bucket = Part("Bucket")
    for sx in (-0.58, 0.58):
        bucket.box((0.04, 0.8, 0.9), (sx, 0, 0), body)  # side plates
    # The curved shell: plates from the top of the back, round the bottom, to the cutting edge.
    shell = [(0.4, -0.45), (0.0, -0.47), (-0.3, -0.36), (-0.42, -0.05), (-0.35, 0.25), (-0.15, 0.45)]
    for (y0, z0), (y1, z1) in zip(shell, shell[1:]):
        bucket.slab((0, y0, z0), (0, y1, z1), 1.12, 0.05, body)
    bucket.box((1.16, 0.08, 0.12), (0, -0.15, 0.47), steel())  # cutting edge
    for i in range(5):
        bucket.box((0.09, 0.07, 0.22), (-0.44 + i * 0.22, -0.15, 0.6), iron)  # teeth
    for z in (-0.2, 0.15):
        bucket.box((0.08, 0.04, 0.3), (0.3, -0.44, z), steel())  # wear strips
    bucket.box((0.5, 0.15, 0.2), (0, 0.45, -0.35), iron)  # the link's bracket

    gravel = Part("Gravel")
    gravel.box((1.05, 0.25, 0.75), (0, 0, 0), earth, bevel=0.1)
    for x, z, r in ((-0.25, 0.1, 0.2), (0.2, -0.1, 0.24), (0.0, 0.15, 0.18)):
        gravel.cylinder(r, 0.1, (x, 0.15, z), "y", earth, sides=8, radius_top=r * 0.4)

    return [chassis, sprocket, house, cab_part, weight, boom, stick, bucket, gravel]


parts.main(make, "excavator")
