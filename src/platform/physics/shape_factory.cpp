/*
 * Turns a shape description into a Bullet collision shape and throws before returning anything if
 * its numbers are unusable. make_shape visits the variant, which picks the build overload for the
 * alternative it holds. Meshes and heightfields first copy their data into the OwnedShape and then
 * give Bullet pointers into those copies. The vectors must therefore not be resized afterwards and
 * must live as long as the shape; moving the OwnedShape is fine, since a moved vector keeps its
 * buffer.
 */
#include "platform/physics/shape_factory.hpp"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/physics/bullet_math.hpp"

namespace cy::physics {
namespace {

[[noreturn]] void refuse(const char* where, const std::string& problem) {
  throw PhysicsError(std::string(where) + ": " + problem);
}

// The finite test also turns away infinity, which would pass the comparison alone.
bool positive(float v) { return std::isfinite(v) && v > 0.0f; }

OwnedShape build(const BoxShape& box, const char* where) {
  const glm::vec3 h = box.half_extents;
  if (!positive(h.x) || !positive(h.y) || !positive(h.z)) refuse(where, "box half extents must be positive");
  OwnedShape out;
  out.shape = std::make_unique<btBoxShape>(to_bt(h));
  return out;
}

OwnedShape build(const SphereShape& sphere, const char* where) {
  if (!positive(sphere.radius)) refuse(where, "sphere radius must be positive");
  OwnedShape out;
  out.shape = std::make_unique<btSphereShape>(sphere.radius);
  return out;
}

OwnedShape build(const CapsuleShape& capsule, const char* where) {
  if (!positive(capsule.radius)) refuse(where, "capsule radius must be positive");
  if (!std::isfinite(capsule.height) || capsule.height < 2.0f * capsule.radius)
    refuse(where, "capsule height must be at least twice its radius");
  OwnedShape out;
  // Bullet wants the distance between the two cap centres, not the full height: height 1.8 with
  // radius 0.3 gives 1.2. A height of exactly twice the radius gives 0, a plain sphere.
  out.shape = std::make_unique<btCapsuleShape>(capsule.radius, capsule.height - 2.0f * capsule.radius);
  return out;
}

OwnedShape build(const MeshShape& mesh, const char* where) {
  if (mesh.indices.empty() || mesh.indices.size() % 3 != 0)
    refuse(where, "mesh needs a non-empty index list whose length is a multiple of 3");
  OwnedShape out;
  for (const glm::vec3& v : mesh.vertices) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) refuse(where, "mesh vertex is not finite");
    out.vertices.insert(out.vertices.end(), {v.x, v.y, v.z});
  }
  for (std::size_t i = 0; i < mesh.indices.size(); ++i) {
    // With 4 vertices the last valid index is 3. An empty vertex list is refused here too, because
    // the index list has at least three entries.
    if (mesh.indices[i] >= mesh.vertices.size())
      refuse(where, "mesh index " + std::to_string(i) + " points past the " + std::to_string(mesh.vertices.size()) +
                        " vertices");
    out.indices.push_back(static_cast<int>(mesh.indices[i]));
  }
  // The raw pointers are taken only once both vectors are full, since a later push_back could
  // reallocate them. The strides are three ints per triangle and three scalars per vertex.
  out.mesh = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(out.indices.size() / 3), out.indices.data(), static_cast<int>(3 * sizeof(int)),
      static_cast<int>(mesh.vertices.size()), out.vertices.data(), static_cast<int>(3 * sizeof(btScalar)));
  out.shape = std::make_unique<btBvhTriangleMeshShape>(out.mesh.get(), true);
  return out;
}

OwnedShape build(const HeightfieldShape& field, const char* where) {
  if (field.columns < 2 || field.rows < 2) refuse(where, "heightfield needs at least 2 columns and 2 rows");
  if (!positive(field.cell_size)) refuse(where, "heightfield cell size must be positive");
  // Widened before multiplying, so a large grid does not overflow in a narrower type.
  const auto samples = static_cast<std::size_t>(field.columns) * static_cast<std::size_t>(field.rows);
  if (field.heights.size() != samples)
    refuse(where,
           "heightfield has " + std::to_string(field.heights.size()) + " heights, expected " + std::to_string(samples));
  if (!std::all_of(field.heights.begin(), field.heights.end(), [](float h) { return std::isfinite(h); }))
    refuse(where, "heightfield height is not finite");
  OwnedShape out;
  out.heights = field.heights;
  const auto [lowest, highest] = std::minmax_element(out.heights.begin(), out.heights.end());
  auto terrain = std::make_unique<btHeightfieldTerrainShape>(field.columns, field.rows, out.heights.data(), *lowest,
                                                             *highest, 1, false);
  // Bullet spaces the samples one unit apart: 5 columns with a cell size of 2 span 8 units, from
  // -4 to 4. Heights keep their scale.
  terrain->setLocalScaling(btVector3(field.cell_size, 1.0f, field.cell_size));
  out.shape = std::move(terrain);
  // Bullet centres the field on the middle of its height range; put heights back at their values.
  out.offset.setOrigin(btVector3(0.0f, 0.5f * (*lowest + *highest), 0.0f));
  return out;
}

}  // namespace

bool is_static_only(const Shape& shape) {
  return std::holds_alternative<MeshShape>(shape) || std::holds_alternative<HeightfieldShape>(shape);
}

OwnedShape make_shape(const Shape& shape, const char* where) {
  return std::visit([where](const auto& s) { return build(s, where); }, shape);
}

}  // namespace cy::physics
