/*
 * Takes a view volume's planes out of its matrix and tests spheres against them; near a corner, a
 * sphere outside may still pass.
 */
#include "platform/render/frustum.hpp"

#include <algorithm>

namespace cy::render {

Frustum::Frustum(const glm::mat4& m) {
  const glm::mat4 t = glm::transpose(m);  // rows of m as columns
  // Clip space keeps -w <= x <= w, so row 3 plus row 0 is the left plane and row 3 minus row 0 the
  // right.
  planes_ = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
  // Unit normals make a plane's value a distance, comparable with a radius.
  for (glm::vec4& plane : planes_) plane /= glm::length(glm::vec3(plane));
}

bool Frustum::intersects(const BoundingSphere& sphere) const {
  return std::all_of(planes_.begin(), planes_.end(), [&](const glm::vec4& plane) {
    return glm::dot(glm::vec3(plane), sphere.centre) + plane.w >= -sphere.radius;
  });
}

BoundingSphere transform_sphere(const BoundingSphere& sphere, const glm::mat4& transform) {
  const float scale = std::max({glm::length(glm::vec3(transform[0])), glm::length(glm::vec3(transform[1])),
                                glm::length(glm::vec3(transform[2]))});
  return {glm::vec3(transform * glm::vec4(sphere.centre, 1.0f)), sphere.radius * scale};
}

}  // namespace cy::render
