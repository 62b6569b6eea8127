"""Shared building blocks of the game's models, for Blender run headless.

Every size and place is written in the game's own axes, in metres: x to the right, y up, z forward
(the way a vehicle drives). `g()` turns them into Blender's axes; the glTF exporter's +Y-up
conversion and the game's reader bring them back, so a node placed at (0, 40, 0) here sits at
(0, 40, 0) in the game.

A model is a tree of Parts. Each Part is one node of the exported file: the scene object that
draws it (and the component that moves it) has the same name, so its origin is where the prefab
places that object. Geometry of a part is written relative to its origin.
"""
import math
import os
from contextlib import contextmanager

import bmesh
import bpy
from mathutils import Matrix, Vector
from mathutils.bvhtree import BVHTree


def g(x, y, z):
    """A point or direction in game axes as Blender axes."""
    return Vector((-x, -z, y))


def reset():
    bpy.ops.wm.read_factory_settings(use_empty=True)
    _materials.clear()


_materials = {}


def material(name, colour, metallic=0.0, roughness=0.6, emissive=None, alpha=1.0):
    """A metal/rough material, made once per name. Names starting with "Paint" take the scene
    object's colour in the game (one model, many liveries), so paint is modelled white or light."""
    if name in _materials:
        return _materials[name]
    m = bpy.data.materials.new(name)
    m.use_nodes = True
    bsdf = m.node_tree.nodes["Principled BSDF"]
    bsdf.inputs["Base Color"].default_value = (*colour, 1.0)
    bsdf.inputs["Metallic"].default_value = metallic
    bsdf.inputs["Roughness"].default_value = roughness
    if emissive:
        bsdf.inputs["Emission"].default_value = (*emissive, 1.0)
        bsdf.inputs["Emission Strength"].default_value = 1.0
    if alpha < 1.0:
        bsdf.inputs["Alpha"].default_value = alpha
        m.blend_method = "BLEND"
    _materials[name] = m
    return m


# The few materials nearly every model shares.
def steel():
    return material("Steel", (0.55, 0.56, 0.58), metallic=0.8, roughness=0.45)


def dark_steel():
    return material("DarkSteel", (0.16, 0.16, 0.18), metallic=0.7, roughness=0.5)


def rubber():
    return material("Rubber", (0.05, 0.05, 0.055), roughness=0.9)


def glass():
    return material("Glass", (0.18, 0.26, 0.32), metallic=0.1, roughness=0.08, alpha=0.55)


def chrome():
    return material("Chrome", (0.8, 0.8, 0.82), metallic=1.0, roughness=0.15)


def paint():
    return material("Paint", (1.0, 1.0, 1.0), metallic=0.2, roughness=0.4)


def lamp(colour=(1.0, 0.95, 0.8)):
    return material("Lamp" + "".join("%02x" % int(c * 255) for c in colour), colour, roughness=0.2, emissive=colour)


# Levels of detail: (drawn from this many metres away, leaving out the elements thinner than this
# and shorter than that, in metres). Bolts, lamps, treads and handles go first, then rails, rungs,
# braces and small boxes; long beams and plates stay, so the outline holds.
LEVELS_OF_DETAIL = ((35.0, 0.12, 1.5), (90.0, 0.4, 4.0))
# A part gets a level only from this many triangles on, and only if the level saves a quarter.
LOD_FROM_TRIANGLES = 150
LOD_SAVES = 0.25
OUTLINE = 1000.0  # the size, in metres, of an element every level keeps


def _triangles(faces):
    return sum(len(f.verts) - 2 for f in faces)


# Baked ambient occlusion: rays this long (metres) in a fixed, even spread over the hemisphere
# (cosine-weighted, so rays near the surface count less), and the darkest a corner may get.
AO_RADIUS = 0.8
AO_RAYS = 24
AO_DARKEST = 0.35


def _hemisphere(count):
    """Directions about +z, cosine-weighted, on a golden-angle spiral (the same every run)."""
    out = []
    for i in range(count):
        r = math.sqrt((i + 0.5) / count)
        a = i * math.pi * (3 - math.sqrt(5))
        out.append(Vector((r * math.cos(a), r * math.sin(a), math.sqrt(max(0.0, 1 - r * r)))))
    return out


_RAYS = _hemisphere(AO_RAYS)


def _srgb(linear):
    """A byte colour layer holds sRGB: the exporter turns it back into linear COLOR_0."""
    return linear * 12.92 if linear <= 0.0031308 else 1.055 * linear ** (1 / 2.4) - 0.055


def _occlusion(tree, start, normal):
    turn = normal.to_track_quat("Z", "Y")
    blocked = 0.0
    for ray in _RAYS:
        hit, _, _, distance = tree.ray_cast(start, turn @ ray, AO_RADIUS)
        if hit is not None:
            blocked += 1 - distance / AO_RADIUS
    return max(AO_DARKEST, 1 - blocked / len(_RAYS))


class Part:
    """One node: a Blender object whose triangles are written relative to its origin `at`
    (given relative to the parent's origin)."""

    def __init__(self, name, parent=None, at=(0, 0, 0)):
        self.name = name
        self.parent = parent
        self.at = Vector(at)
        self.bm = bmesh.new()
        # Each face's element size (mm), for the levels of detail; made first, as a new layer
        # would invalidate the faces made before it.
        self.bm.faces.layers.int.new("across")
        self.bm.faces.layers.int.new("along")
        self.materials = []
        self.open_faces = set()
        self.smooth_faces = {}  # round surfaces (beams read as tubes, cylinder sides): face -> axis
        self.obj = None
        self.levels = []  # the objects of its levels of detail

    def _index(self, mat):
        if mat not in self.materials:
            self.materials.append(mat)
        return self.materials.index(mat)

    def _paint(self, geom, mat, extent):
        """Gives the faces of one element its material and its size (`extent`, three lengths in
        metres), by which the levels of detail leave small elements out."""
        index = self._index(mat)
        faces = {f for v in geom for f in v.link_faces} if geom and isinstance(geom[0], bmesh.types.BMVert) else geom
        across, along = sorted(abs(e) for e in extent)[1:]
        across_layer, along_layer = self._size_layers()
        for f in faces:
            f.material_index = index
            f[across_layer] = int(across * 1000)
            f[along_layer] = int(along * 1000)
        return faces

    def _size_layers(self):
        layers = self.bm.faces.layers.int
        return layers.get("across"), layers.get("along")

    def box(self, size, centre, mat, bevel=0.0):
        """A box of (width, height, depth) about `centre`; `bevel` rounds its edges."""
        w, h, d = size
        before = set(self.bm.faces)
        m = Matrix.Translation(g(*centre)) @ Matrix.Diagonal((w, d, h, 1.0))
        verts = bmesh.ops.create_cube(self.bm, size=1.0, matrix=m)["verts"]
        if bevel > 0:
            edges = list({e for v in verts for e in v.link_edges})
            bmesh.ops.bevel(self.bm, geom=edges, offset=min(bevel, min(size) * 0.45), segments=1,
                            affect="EDGES", profile=0.5)
        new = [f for f in self.bm.faces if f not in before]
        self._paint(new, mat, size)

    def cylinder(self, radius, length, centre, axis, mat, sides=16, radius_top=None):
        """A closed cylinder (or cone frustum) of `length` along the game axis "x", "y" or "z"."""
        rotate = {"x": Matrix.Rotation(math.pi / 2, 4, "Y"), "y": Matrix.Identity(4),
                  "z": Matrix.Rotation(math.pi / 2, 4, "X")}[axis]
        before = set(self.bm.faces)
        bmesh.ops.create_cone(self.bm, cap_ends=True, segments=sides, radius1=radius,
                              radius2=radius if radius_top is None else radius_top, depth=length,
                              matrix=Matrix.Translation(g(*centre)) @ rotate)
        new = [f for f in self.bm.faces if f not in before]
        self._paint(new, mat, (2 * radius, 2 * radius, length))
        self._smooth([f for f in new if len(f.verts) == 4 and sides > 4], (rotate.to_3x3() @ Vector((0, 0, 1))))

    def tube(self, a, b, radius, mat, sides=12):
        """A closed round bar from point a to point b at any slant: a hydraulic ram, a handrail."""
        a, b = g(*a), g(*b)
        along = b - a
        if along.length < 1e-6:
            return
        turn = along.to_track_quat("Z", "Y").to_matrix().to_4x4()
        before = set(self.bm.faces)
        bmesh.ops.create_cone(self.bm, cap_ends=True, segments=sides, radius1=radius, radius2=radius,
                              depth=along.length, matrix=Matrix.Translation((a + b) / 2) @ turn)
        new = [f for f in self.bm.faces if f not in before]
        self._paint(new, mat, (2 * radius, 2 * radius, along.length))
        self._smooth([f for f in new if len(f.verts) == 4], along.normalized())

    def slab(self, a, b, width, thickness, mat, across=(1, 0, 0)):
        """A closed plate from point a to point b, `width` wide along the game direction `across`:
        the curved back of a bucket as a few slanted plates."""
        a, b = g(*a), g(*b)
        along = b - a
        if along.length < 1e-6:
            return
        z = along.normalized()
        x = g(*across)
        x = (x - z * x.dot(z)).normalized()
        y = z.cross(x)
        frame = Matrix((x, y, z)).transposed().to_4x4()
        m = Matrix.Translation((a + b) / 2) @ frame @ Matrix.Diagonal((width, thickness, along.length, 1.0))
        before = set(self.bm.faces)
        bmesh.ops.create_cube(self.bm, size=1.0, matrix=m)
        self._paint([f for f in self.bm.faces if f not in before], mat, (width, thickness, along.length))

    def ball(self, radius, centre, mat, squash=(1, 1, 1), detail=1):
        """A faceted ball (an icosphere) stretched by `squash` along game x, y, z: a tree's crown,
        a head."""
        sx, sy, sz = squash
        m = Matrix.Translation(g(*centre)) @ Matrix.Diagonal((sx * radius, sz * radius, sy * radius, 1.0))
        before = set(self.bm.faces)
        bmesh.ops.create_icosphere(self.bm, subdivisions=detail, radius=1.0, matrix=m)
        new = [f for f in self.bm.faces if f not in before]
        self._paint(new, mat, (2 * sx * radius, 2 * sy * radius, 2 * sz * radius))

    def hull(self, bottom, top, mat, along="z"):
        """A closed solid between two level rectangles, each (half width, back, front, y) with back
        and front along the game axis `along` ("z", or "x" for a ship lying along x): a car's
        glasshouse, a tapering bonnet, a ship's hull."""
        before = set(self.bm.faces)
        rings = []
        for half, back, front, y in (bottom, top):
            corners = ((-half, back), (half, back), (half, front), (-half, front))
            if along == "x":
                corners = tuple((b, a) for a, b in corners)
            rings.append([self.bm.verts.new(g(a, y, b)) for a, b in corners])
        low, high = rings
        self.bm.faces.new(low)
        self.bm.faces.new(list(reversed(high)))
        for i in range(4):
            self.bm.faces.new((low[i], low[(i + 1) % 4], high[(i + 1) % 4], high[i]))
        corners = [v.co for ring in rings for v in ring]
        extent = [max(c[i] for c in corners) - min(c[i] for c in corners) for i in range(3)]
        self._paint([f for f in self.bm.faces if f not in before], mat, extent)

    def beam(self, a, b, thickness, mat, outline=False):
        """A square beam from point a to point b, open at its ends (they meet other beams, and
        the caps would cost a third of a lattice's triangles). An `outline` beam (a lattice's
        members) stays in every level of detail: without its braces a lattice no longer reads."""
        a, b = g(*a), g(*b)
        along = b - a
        if along.length < 1e-6:
            return
        turn = along.to_track_quat("Z", "Y").to_matrix()
        h = thickness / 2
        corners = [turn @ Vector(c) for c in ((-h, -h, 0), (h, -h, 0), (h, h, 0), (-h, h, 0))]
        ring_a = [self.bm.verts.new(a + c) for c in corners]
        ring_b = [self.bm.verts.new(b + c) for c in corners]
        # Wound counter-clockwise seen from outside (corner order above turns that way about the axis).
        faces = [self.bm.faces.new((ring_a[i], ring_a[(i + 1) % 4], ring_b[(i + 1) % 4], ring_b[i])) for i in range(4)]
        self._paint(faces, mat, (OUTLINE,) * 3 if outline else (thickness, thickness, along.length))
        self.open_faces.update(faces)
        self._smooth(faces, along.normalized())

    @contextmanager
    def turned(self, degrees, about=(0, 0, 0)):
        """Turns what is added inside the block by `degrees` about the game's vertical axis through
        `about` (+90 takes +z to +x): a cab or a ladder that faces sideways."""
        before = set(self.bm.verts)
        yield self
        turn = (Matrix.Translation(g(*about)) @ Matrix.Rotation(math.radians(-degrees), 4, "Z") @
                Matrix.Translation(-g(*about)))
        new = [v for v in self.bm.verts if v not in before]
        bmesh.ops.transform(self.bm, matrix=turn, verts=new)
        spin = turn.to_3x3()
        for f in {f for v in new for f in v.link_faces}:
            if f in self.smooth_faces:
                self.smooth_faces[f] = spin @ self.smooth_faces[f]

    def _smooth(self, faces, axis):
        for f in faces:
            self.smooth_faces[f] = axis

    def _face_outward(self):
        """Closed solids get their normals from Blender; open beams face away from their own axis."""
        closed = [f for f in self.bm.faces if f not in self.open_faces]
        bmesh.ops.recalc_face_normals(self.bm, faces=closed)

    def finish(self, collection):
        """Makes the Blender object: UVs a metre a unit by box projection; round surfaces smooth,
        the rest flat (corners split only where a surface turns)."""
        self._face_outward()
        uv = self.bm.loops.layers.uv.new("UVMap")
        occlusion = self.bm.loops.layers.color.new("Occlusion")
        for f in self.bm.faces:
            if f in self.smooth_faces:
                # Along the axis only, so that neighbouring sides share their corners.
                axis = self.smooth_faces[f]
                for loop in f.loops:
                    loop[uv].uv = (loop.vert.co.dot(axis), 0.0)
                f.smooth = True
                continue
            n = f.normal
            axis = max(range(3), key=lambda i: abs(n[i]))
            u, v = [(1, 2), (0, 2), (0, 1)][axis]
            for loop in f.loops:
                loop[uv].uv = (loop.vert.co[u], loop.vert.co[v])
            f.smooth = False
        self._bake_occlusion(occlusion)
        levels = self._levels_of_detail()
        self.obj = self._object(self.name, self.bm, collection)
        for i, (distance, bm) in enumerate(levels, 1):
            level = self._object("%s_LOD%d" % (self.name, i), bm, collection)
            level["lodDistance"] = distance  # exported as the node's extras
            self.levels.append(level)
        return self.obj

    def _bake_occlusion(self, layer):
        """Ambient occlusion into each face corner's colour (exported as COLOR_0, which multiplies
        the base colour): the share of a hemisphere of rays that the part's own solid surfaces stop
        within AO_RADIUS, nearer hits counting more. See-through faces stop no ray. The levels of
        detail are copies made after this, so they keep it."""
        self.bm.normal_update()
        clear = {i for i, m in enumerate(self.materials) if m.blend_method == "BLEND"}
        solid = [[v.index for v in f.verts] for f in self.bm.faces if f.material_index not in clear]
        self.bm.verts.index_update()
        tree = BVHTree.FromPolygons([v.co for v in self.bm.verts], solid) if solid else None
        baked = {}
        for f in self.bm.faces:
            centre = f.calc_center_median()
            for loop in f.loops:
                normal = loop.vert.normal if f.smooth else f.normal
                key = (loop.vert.index, tuple(round(c, 3) for c in normal))
                if key not in baked:
                    # From just off the surface and a little in from the corner, so that the faces
                    # meeting at the corner do not count.
                    start = loop.vert.co.lerp(centre, 0.02) + normal * 0.004
                    baked[key] = _occlusion(tree, start, normal) if tree else 1.0
                loop[layer] = (_srgb(baked[key]),) * 3 + (1.0,)

    def _object(self, name, bm, collection):
        mesh = bpy.data.meshes.new(name)
        bm.to_mesh(mesh)
        bm.free()
        if mesh.color_attributes:
            mesh.color_attributes.render_color_index = 0
        for m in self.materials:
            mesh.materials.append(m)
        obj = bpy.data.objects.new(name, mesh)
        collection.objects.link(obj)
        if self.parent is not None:
            obj.parent = self.parent.obj
        obj.location = g(*self.at)
        return obj

    def _levels_of_detail(self):
        """Copies of the finished mesh without its small elements, one per level that saves enough."""
        out = []
        last = _triangles(self.bm.faces)
        if last < LOD_FROM_TRIANGLES:
            return out
        for distance, thin, short in LEVELS_OF_DETAIL:
            copy = self.bm.copy()
            across, along = (copy.faces.layers.int.get(n) for n in ("across", "along"))
            small = [f for f in copy.faces if f[across] < thin * 1000 and f[along] < short * 1000]
            kept = len(copy.faces) - len(small)
            count = _triangles(copy.faces) - _triangles(small)
            if kept == 0 or count > (1 - LOD_SAVES) * last:
                copy.free()
                continue
            bmesh.ops.delete(copy, geom=small, context="FACES")
            out.append((distance, copy))
            last = count
        return out


# --- Shared assemblies ---------------------------------------------------------------------------


def lattice(part, start, length, width, bays, axis, mat, chord=None, height=None):
    """A square lattice section (four chords, cross braces and zig-zag diagonals on every face) of
    `length` from `start` along the game axis "y" (a mast) or "z" (a jib)."""
    chord = chord or width * 0.09
    brace = chord * 0.6
    height = height or width
    hw, hh = width / 2, height / 2
    sx, sy, sz = start

    def at(corner, s):
        cx, cy = [(-hw, -hh), (hw, -hh), (hw, hh), (-hw, hh)][corner % 4]
        if axis == "y":
            return (sx + cx, sy + s, sz + cy)
        return (sx + cx, sy + cy, sz + s)

    for c in range(4):
        part.beam(at(c, 0), at(c, length), chord, mat, outline=True)
    bay = length / bays
    for b in range(bays + 1):
        s = b * bay
        for c in range(4):
            part.beam(at(c, s), at(c + 1, s), brace, mat, outline=True)
        if b == bays:
            break
        for c in range(4):
            rising = (b + c) % 2 == 0
            part.beam(at(c if rising else c + 1, s), at(c + 1 if rising else c, s + bay), brace, mat, outline=True)


def ram(part, a, b, radius, barrel=None, rod=None, share=0.55):
    """A hydraulic cylinder from a to b: the barrel over the first `share` of the way, the chrome
    rod the rest, with an eye at each end."""
    barrel = barrel or dark_steel()
    rod = rod or chrome()
    a, b = Vector(a), Vector(b)
    split = a.lerp(b, share)
    part.tube(tuple(a), tuple(split), radius, barrel)
    part.tube(tuple(split), tuple(b), radius * 0.55, rod)
    for end in (a, b):
        part.tube(tuple(end - (b - a).normalized() * radius * 0.3), tuple(end), radius * 1.1, barrel, sides=8)


def ladder(part, bottom, height, mat, width=0.45, facing="z"):
    """Two rails and a rung every 0.3 m, rising from `bottom`, across the game axis `facing`'s side."""
    x, y, z = bottom
    offset = (width / 2, 0, 0) if facing == "z" else (0, 0, width / 2)
    for sign in (-1, 1):
        a = (x + sign * offset[0], y, z + sign * offset[2])
        part.beam(a, (a[0], y + height, a[2]), 0.05, mat)
    rungs = int(height / 0.3)
    for i in range(1, rungs + 1):
        h = y + i * 0.3
        part.beam((x - offset[0], h, z - offset[2]), (x + offset[0], h, z + offset[2]), 0.03, mat)


def railing(part, a, b, mat, height=1.1, post_every=1.5):
    """Posts with a hand rail and a knee rail along the floor line from a to b."""
    a, b = Vector(a), Vector(b)
    span = (b - a).length
    posts = max(1, int(math.ceil(span / post_every)))
    for i in range(posts + 1):
        p = a.lerp(b, i / posts)
        part.beam(tuple(p), (p.x, p.y + height, p.z), 0.05, mat)
    for h in (height, height * 0.5):
        part.beam((a.x, a.y + h, a.z), (b.x, b.y + h, b.z), 0.04, mat)


def wheel(part, centre, radius, width, tyre=None, rim=None, treads=18, outward=1):
    """A tyre with tread blocks round its face, a rim and a hub, its axle along the game x axis;
    `outward` (+1 or -1) is the side the rim's face shows."""
    tyre = tyre or rubber()
    rim = rim or steel()
    x, y, z = centre
    part.cylinder(radius * 0.94, width, centre, "x", tyre, sides=24)
    for i in range(treads):
        a = 2 * math.pi * i / treads
        cy, cz = math.sin(a), math.cos(a)
        depth = radius * 0.08
        r = radius - depth / 2
        # A tread block: a thin slab on the tyre's face, turned with its place on the circle.
        part.beam((x - width * 0.46, y + cy * r, z + cz * r), (x + width * 0.46, y + cy * r, z + cz * r),
                  depth * 1.6, tyre)
    part.cylinder(radius * 0.6, width * 1.02, centre, "x", rim, sides=16)
    part.cylinder(radius * 0.22, width * 1.12, (x + outward * width * 0.02, y, z), "x", dark_steel(), sides=8)


def mud_guard(part, centre, radius, width, mat, segments=6, thickness=0.03):
    """A curved guard over a wheel whose axle runs along the game x axis: `segments` plates on a
    half circle of `radius` about the wheel's centre, from its front round over the top to its back."""
    x, y, z = centre
    points = [(x, y + radius * math.sin(math.pi * i / segments), z + radius * math.cos(math.pi * i / segments))
              for i in range(segments + 1)]
    for a, b in zip(points, points[1:]):
        part.slab(a, b, width, thickness, mat)


def cab(part, size, centre, body, sill=0.45, roof=0.12, pillar=0.08, seat=True, window_sides=("front", "back", "left", "right")):
    """A cab to sit in: a solid lower body up to the sill (a fraction of the height), glass above
    it between corner pillars, a roof, and a seat with a steering column seen through the glass."""
    w, h, d = size
    cx, cy, cz = centre
    bottom = cy - h / 2
    lower = h * sill
    part.box((w, lower, d), (cx, bottom + lower / 2, cz), body, bevel=0.04)
    top = cy + h / 2
    part.box((w + 0.04, roof, d + 0.04), (cx, top - roof / 2, cz), body, bevel=0.03)
    glass_bottom, glass_top = bottom + lower, top - roof
    gh = glass_top - glass_bottom
    gy = (glass_bottom + glass_top) / 2
    for sx in (-1, 1):
        for sz in (-1, 1):
            part.box((pillar, gh, pillar), (cx + sx * (w / 2 - pillar / 2), gy, cz + sz * (d / 2 - pillar / 2)), body)
    pane = 0.02
    frame = dark_steel()
    sides = {
        "front": ((w - 2 * pillar, gh, pane), (cx, gy, cz + d / 2 - pane)),
        "back": ((w - 2 * pillar, gh, pane), (cx, gy, cz - d / 2 + pane)),
        "left": ((pane, gh, d - 2 * pillar), (cx - w / 2 + pane, gy, cz)),
        "right": ((pane, gh, d - 2 * pillar), (cx + w / 2 - pane, gy, cz)),
    }
    for side in window_sides:
        (sw, sh, sd), at = sides[side]
        part.box((sw, sh, sd), at, glass())
        # A rubber frame round the pane, proud of the glass.
        fx, fy, fz = at
        across_x = sd < sw
        half = (sw if across_x else sd) / 2
        for s in (-1, 1):
            if across_x:
                part.beam((fx - half, fy + s * sh / 2, fz), (fx + half, fy + s * sh / 2, fz), 0.04, frame)
            else:
                part.beam((fx, fy + s * sh / 2, fz - half), (fx, fy + s * sh / 2, fz + half), 0.04, frame)
    if seat:
        floor = bottom + lower
        part.box((w * 0.4, 0.12, d * 0.3), (cx, floor + 0.06, cz - d * 0.1), dark_steel())
        part.box((w * 0.4, 0.5, 0.1), (cx, floor + 0.3, cz - d * 0.25), dark_steel())
        part.beam((cx, floor, cz + d * 0.3), (cx, floor + 0.35, cz + d * 0.2), 0.05, dark_steel())
        part.cylinder(0.16, 0.03, (cx, floor + 0.37, cz + d * 0.19), "z", rubber(), sides=12)


def number_plate(part, centre, facing=1, width=0.52, height=0.12):
    """A plate with a border and six characters, on the face looking along game z (`facing` +1
    forward, -1 back)."""
    x, y, z = centre
    part.box((width, height, 0.015), centre, material("Plate", (0.92, 0.9, 0.82), roughness=0.4))
    ink = material("PlateInk", (0.05, 0.05, 0.08), roughness=0.5)
    for i in range(6):
        cx = x - width * 0.36 + i * width * 0.144
        part.box((width * 0.09, height * 0.6, 0.006), (cx, y, z + facing * 0.009), ink)


def build(parts, path):
    """Makes every part's object and writes the model as binary glTF."""
    collection = bpy.context.scene.collection
    for p in parts:
        p.finish(collection)
    bpy.ops.object.select_all(action="SELECT")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    bpy.ops.export_scene.gltf(filepath=path, export_format="GLB", export_apply=True, export_yup=True,
                              export_texcoords=True, export_normals=True, export_materials="EXPORT",
                              export_colors=True, export_cameras=False, export_lights=False,
                              export_animations=False, export_extras=True)

    def triangles(objects):
        return sum(len(poly.vertices) - 2 for o in objects for poly in o.data.polygons)

    shown = os.path.relpath(path, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
    levels = [level for p in parts for level in p.levels]
    print("model %s: %d parts, %d triangles, %d levels of detail (%d triangles), %d bytes" %
          (shown, len(parts), triangles([p.obj for p in parts]), len(levels), triangles(levels),
           os.path.getsize(path)))


def output_path(name):
    """assets/models/NAME.glb of the repository this script lives in."""
    here = os.path.dirname(os.path.abspath(__file__))
    return os.path.join(here, "..", "..", "assets", "models", name + ".glb")


def main(make, name):
    """Runs `make()` (which returns the parts) in an empty scene and exports them."""
    reset()
    build(make(), os.path.normpath(output_path(name)))

