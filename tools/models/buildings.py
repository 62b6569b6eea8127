"""The site's buildings, each about its collider's centre as assets/prefabs/site/site.json places
it: the warehouse (24 x 8 x 14 m) with ribbed cladding, a pitched roof, gutters, a window band,
a personnel door and lamps ("Warehouse"), and its roller door, drawn once per doorway so that it
can be opened ("WarehouseDoor"); the site office of four stacked cabins with windows, doors, an
outside stair with railings and a sign board ("Office"); the cement silo on its legs with a cone,
a caged ladder and a roof railing ("Silo")."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))  # Blender runs the file, not the folder
import parts  # noqa: E402
from parts import Part, dark_steel, glass, lamp, ladder, material, paint, railing, steel  # noqa: E402

WAREHOUSE = (24.0, 8.0, 14.0)
OFFICE = (10.0, 5.0, 8.0)
SILO = (6.0, 14.0, 6.0)


def window(part, centre, width, height, facing, frame):
    """A framed pane on a wall facing +z or -z (facing = +-1), or +x or -x (facing = "+x"/"-x")."""
    x, y, z = centre
    if facing in (1, -1):
        part.box((width, height, 0.04), (x, y, z + facing * 0.02), glass())
        part.box((width + 0.12, 0.08, 0.08), (x, y - height / 2, z + facing * 0.04), frame)
        part.box((width + 0.12, 0.08, 0.08), (x, y + height / 2, z + facing * 0.04), frame)
    else:
        sign = 1 if facing == "+x" else -1
        part.box((0.04, height, width), (x + sign * 0.02, y, z), glass())
        part.box((0.08, 0.08, width + 0.12), (x + sign * 0.04, y - height / 2, z), frame)
        part.box((0.08, 0.08, width + 0.12), (x + sign * 0.04, y + height / 2, z), frame)


def make():
    cladding = paint()
    trim = material("Trim", (0.25, 0.27, 0.3), metallic=0.5, roughness=0.5)
    roof = material("RoofSheet", (0.45, 0.47, 0.5), metallic=0.6, roughness=0.5)
    door_steel = material("DoorSteel", (0.7, 0.72, 0.74), metallic=0.6, roughness=0.45)
    cabin = material("CabinWhite", (0.9, 0.9, 0.87), roughness=0.6)
    board = material("SignBoard", (0.1, 0.3, 0.6), roughness=0.5)
    concrete = material("Concrete", (0.62, 0.61, 0.58), roughness=0.9)

    w, h, d = WAREHOUSE
    house = Part("Warehouse")
    bottom = -h / 2
    house.box((w, h, d), (0, 0, 0), cladding)
    house.box((w + 0.2, 0.5, d + 0.2), (0, bottom + 0.25, 0), concrete)  # plinth
    # Vertical ribs of the cladding on the long walls, fewer on the gables.
    for i in range(1, int(w)):
        x = -w / 2 + i
        for sz in (-1, 1):
            house.box((0.08, h - 0.6, 0.06), (x, 0.3, sz * (d / 2 + 0.03)), cladding)
    # The pitched roof with its eaves and gutters.
    house.hull((w / 2 + 0.4, -d / 2 - 0.4, d / 2 + 0.4, h / 2), (w / 2 + 0.4, -0.2, 0.2, h / 2 + 2.2), roof, along="x")
    for sz in (-1, 1):
        house.box((w + 0.8, 0.15, 0.2), (0, h / 2, sz * (d / 2 + 0.45)), trim)
        for sx in (-1, 1):
            house.box((0.12, h, 0.12), (sx * (w / 2 - 0.3), 0, sz * (d / 2 + 0.45)), trim)  # downpipes
    for sx in (-1, 1):
        for i in range(3):
            window(house, (sx * (w / 2), 2.4, -4 + i * 4), 2.4, 0.9, "+x" if sx > 0 else "-x", trim)
    # The front (+z): two door frames, a personnel door and lamps over the doors.
    front = d / 2 + 0.06
    for x in (-6.0, 6.0):
        house.box((5.6, 0.3, 0.2), (x, bottom + 5.6, front), trim)
        for s in (-1, 1):
            house.box((0.3, 5.4, 0.2), (x + s * 2.65, bottom + 2.8, front), trim)
        house.box((1.6, 0.3, 0.25), (x, bottom + 6.0, front + 0.05), trim)
        house.box((1.2, 0.12, 0.2), (x, bottom + 5.9, front + 0.08), lamp((1.0, 0.9, 0.7)))
    house.box((1.0, 2.1, 0.08), (0, bottom + 1.05, front), door_steel)
    house.box((0.1, 0.05, 0.05), (0.35, bottom + 1.0, front + 0.06), dark_steel())
    for i in range(6):
        x = -10 + i * 4
        window(house, (x, 2.9, -d / 2), 2.0, 0.6, -1, trim)
        if abs(abs(x) - 6) > 1:  # not over the doorways
            window(house, (x, 2.9, d / 2), 2.0, 0.6, 1, trim)

    door = Part("WarehouseDoor")
    # A roller door 5 m wide and 5.2 m high, its origin at its foot, with its slats and the drum box.
    for i in range(13):
        door.box((5.0, 0.38, 0.06), (0, 0.2 + i * 0.4, 0), door_steel, bevel=0.01)
    door.box((5.2, 0.5, 0.5), (0, 5.45, -0.1), trim)
    door.box((0.6, 0.1, 0.1), (1.5, 0.9, 0.05), dark_steel())

    ow, oh, od = OFFICE
    office = Part("Office")
    storey = oh / 2
    for level in range(2):
        y = -oh / 2 + storey * (level + 0.5)
        for sz in (-1, 1):
            z = sz * od / 4
            office.box((ow, storey - 0.08, od / 2 - 0.08), (0, y, z), cabin, bevel=0.05)
            office.box((ow + 0.05, 0.12, od / 2), (0, y - storey / 2 + 0.06, z), trim)  # the cabin's frame
            office.box((ow + 0.05, 0.12, od / 2), (0, y + storey / 2 - 0.06, z), trim)
        for i in range(4):
            x = -ow / 2 + 1.3 + i * 2.4
            window(office, (x, y + 0.15, od / 2), 1.3, 0.9, 1, trim)
            window(office, (x, y + 0.15, -od / 2), 1.3, 0.9, -1, trim)
        office.box((0.9, 2.0, 0.05), (ow / 2 - 0.9, y - 0.2, od / 2 + 0.02), door_steel)
    # The stair up the front to the upper door, its landing and rails.
    top = 0.0
    for i in range(12):
        office.box((0.28, 0.05, 1.0), (ow / 2 - 2.0 - (11 - i) * 0.28, -oh / 2 + 0.2 + i * 0.2, od / 2 + 0.6), steel())
    office.box((1.8, 0.08, 1.1), (ow / 2 - 1.0, top, od / 2 + 0.6), steel())
    railing(office, (ow / 2 - 5.1, -oh / 2 + 0.2, od / 2 + 1.1), (ow / 2 - 1.9, top, od / 2 + 1.1), steel(), height=1.0,
            post_every=1.2)
    railing(office, (ow / 2 - 1.9, top, od / 2 + 1.15), (ow / 2 - 0.1, top, od / 2 + 1.15), steel(), height=1.0)
    office.box((4.0, 0.8, 0.08), (-1.5, oh / 2 + 0.5, od / 2 - 0.3), board)
    for sx in (-3.0, 0.0):
        office.box((0.08, 0.8, 0.08), (sx, oh / 2 + 0.1, od / 2 - 0.35), trim)

    sw, sh, sd = SILO
    silo = Part("Silo")
    radius = sw / 2 - 0.2
    barrel_bottom = -sh / 2 + 4.0
    silo.cylinder(radius, 8.0, (0, barrel_bottom + 4.0, 0), "y", cladding, sides=20)
    silo.cylinder(radius, 2.2, (0, barrel_bottom - 1.1, 0), "y", cladding, sides=20, radius_top=radius)
    silo.cylinder(0.4, 1.6, (0, barrel_bottom - 1.1, 0), "y", cladding, sides=20, radius_top=radius)
    silo.cylinder(radius, 1.0, (0, barrel_bottom + 8.5, 0), "y", cladding, sides=20, radius_top=0.8)
    for sx in (-1, 1):
        for sz in (-1, 1):
            silo.box((0.25, 4.2, 0.25), (sx * 1.9, -sh / 2 + 2.1, sz * 1.9), dark_steel())
    silo.beam((-1.9, -sh / 2 + 2.0, -1.9), (1.9, -sh / 2 + 0.2, 1.9), 0.12, dark_steel())
    silo.beam((1.9, -sh / 2 + 2.0, -1.9), (-1.9, -sh / 2 + 0.2, 1.9), 0.12, dark_steel())
    ladder(silo, (0, -sh / 2 + 2.0, radius + 0.25), 11.0, steel())
    for i in range(8):
        silo.beam((-0.35, -sh / 2 + 5.0 + i * 1.0, radius + 0.25), (0, -sh / 2 + 5.0 + i * 1.0, radius + 0.6), 0.03,
                  steel())  # the ladder's cage
    for i in range(8):
        silo.beam((0.35, -sh / 2 + 5.0 + i * 1.0, radius + 0.25), (0, -sh / 2 + 5.0 + i * 1.0, radius + 0.6), 0.03,
                  steel())
    railing(silo, (-1.0, sh / 2 - 0.5, -0.4), (1.0, sh / 2 - 0.5, -0.4), steel(), height=0.9)
    silo.box((2.4, 0.6, 0.4), (0, -sh / 2 + 0.3, radius + 0.8), concrete)

    return [house, door, office, silo]


parts.main(make, "buildings")
