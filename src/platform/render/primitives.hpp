#pragma once
// Procedural low-poly meshes, all centred on the origin unless stated, in metres, Y up.
#include "platform/render/mesh_data.hpp"

namespace cy::render {

MeshData make_box(glm::vec3 size);
// Axis along Y, from -height/2 to +height/2.
MeshData make_cylinder(float radius, float height, int segments = 16);
// Base at -height/2, apex at +height/2.
MeshData make_cone(float radius, float height, int segments = 16);
MeshData make_sphere(float radius, int segments = 16, int rings = 10);
// Total height including both caps (at least twice the radius), axis along Y.
MeshData make_capsule(float radius, float height, int segments = 16, int rings = 8);
// Lies in the XZ plane facing +Y; the texture covers it once (tile through the material's scale).
MeshData make_plane(float width, float depth);

// A lattice girder for crane masts and jibs: four corner chords, a horizontal strut ring at every
// bay boundary and one diagonal per face per bay, zig-zagging from bay to bay. It stands on the
// origin and runs up +Y for `length`; `width` is the square cross-section between chord centres.
struct GirderShape {
  float length = 10.0f;
  float width = 1.0f;
  int bays = 8;
  float chord_thickness = 0.0f;  // 0: a tenth of the width
};
MeshData make_girder(const GirderShape& shape);

// A square bar of the given thickness from `from` to `to` (the girder's members).
MeshData make_beam(glm::vec3 from, glm::vec3 to, float thickness);

}  // namespace cy::render
