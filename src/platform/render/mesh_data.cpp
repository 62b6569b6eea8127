/*
 * Builds and edits indexed triangle meshes and measures their bounds. Quads go through
 * add_triangle, which gives each triangle three vertices of its own, so neighbouring faces never
 * share a normal.
 */
#include "platform/render/mesh_data.hpp"

#include <algorithm>
#include <limits>

namespace cy::render {

void MeshData::add_triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec2 uv_a, glm::vec2 uv_b, glm::vec2 uv_c) {
  const glm::vec3 cross = glm::cross(b - a, c - a);
  const float length = glm::length(cross);
  // Also guards the division below; a skipped triangle adds neither vertices nor indices.
  if (length <= std::numeric_limits<float>::epsilon()) return;  // degenerate: nothing to see
  const glm::vec3 normal = cross / length;
  const auto first = static_cast<std::uint32_t>(vertices.size());
  vertices.push_back({a, normal, uv_a});
  vertices.push_back({b, normal, uv_b});
  vertices.push_back({c, normal, uv_c});
  indices.insert(indices.end(), {first, first + 1, first + 2});
}

void MeshData::add_quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec2 uv_low, glm::vec2 uv_high) {
  const glm::vec2 uv_b{uv_low.x, uv_high.y};
  const glm::vec2 uv_d{uv_high.x, uv_low.y};
  add_triangle(a, b, c, uv_low, uv_b, uv_high);
  // Both halves start at a and share the diagonal a-c, which keeps their winding the same.
  add_triangle(a, c, d, uv_low, uv_high, uv_d);
}

glm::mat3 normal_matrix(const glm::mat4& matrix) { return glm::transpose(glm::inverse(glm::mat3(matrix))); }

void MeshData::transform(const glm::mat4& matrix) {
  // Needs an invertible matrix: a zero scale on one axis has no inverse.
  const glm::mat3 normals = normal_matrix(matrix);
  for (Vertex& v : vertices) {
    v.position = glm::vec3(matrix * glm::vec4(v.position, 1.0f));
    v.normal = glm::normalize(normals * v.normal);
  }
  // A negative determinant means mirroring, which reverses the winding; swapping two corners, 0 1
  // 2 to 0 2 1, turns it back.
  if (glm::determinant(glm::mat3(matrix)) < 0.0f) {
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) std::swap(indices[i + 1], indices[i + 2]);
  }
}

void MeshData::append(const MeshData& other) {
  // Read before the insert: appended to 3 vertices, the other mesh's index 0 becomes 3.
  const auto offset = static_cast<std::uint32_t>(vertices.size());
  vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
  for (std::uint32_t index : other.indices) indices.push_back(index + offset);
}

BoundingSphere MeshData::bounds() const {
  if (vertices.empty()) return {};
  glm::vec3 low(std::numeric_limits<float>::max());
  glm::vec3 high(std::numeric_limits<float>::lowest());
  for (const Vertex& v : vertices) {
    low = glm::min(low, v.position);
    high = glm::max(high, v.position);
  }
  // The centre is the bounding box's middle, so the sphere holds every vertex but need not be the
  // smallest one.
  BoundingSphere sphere{(low + high) * 0.5f, 0.0f};
  for (const Vertex& v : vertices) sphere.radius = std::max(sphere.radius, glm::distance(sphere.centre, v.position));
  return sphere;
}

}  // namespace cy::render
