#pragma once
// A mesh on the CPU side, ready for upload: flat-shaded triangles, every corner with its face's normal.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace cy::render {

struct Vertex {
  glm::vec3 position{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  glm::vec2 uv{0.0f};
  glm::vec3 colour{1.0f};  // multiplies the material's colour: a model's baked occlusion
};

struct BoundingSphere {
  glm::vec3 centre{0.0f};
  float radius = 0.0f;
};

// Triangles are wound so that cross(b - a, c - a) points out of the solid (clockwise seen from
// outside in our left-handed world); the renderer culls the other side.
struct MeshData {
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;

  // Appends one triangle with its own face normal.
  void add_triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec2 uv_a, glm::vec2 uv_b, glm::vec2 uv_c);
  // Appends the quad a-b-c-d as two triangles: seen from outside, a is bottom-left, b top-left,
  // c top-right, d bottom-right; the texture runs from uv_low at a to uv_high at c.
  void add_quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec2 uv_low = {0, 0},
                glm::vec2 uv_high = {1, 1});
  void append(const MeshData& other);
  // Moves every vertex by the matrix; normals follow, and a mirroring matrix keeps faces outward.
  void transform(const glm::mat4& matrix);

  std::size_t triangle_count() const { return indices.size() / 3; }
  BoundingSphere bounds() const;
};

// What turns normals under `matrix`: the inverse transpose of its rotation and scale, so that a
// stretched shape's normals stay square to its surfaces.
glm::mat3 normal_matrix(const glm::mat4& matrix);

}  // namespace cy::render
