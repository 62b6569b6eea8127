#pragma once
// The six planes of a view volume, for culling objects by their bounding spheres.
#include "platform/render/mesh_data.hpp"

#include <array>

namespace cy::render {

class Frustum {
 public:
  // From a view-projection matrix with clip depth -w..w (the camera's or the sun's).
  explicit Frustum(const glm::mat4& view_projection);
  bool intersects(const BoundingSphere& sphere) const;

 private:
  std::array<glm::vec4, 6> planes_;  // xyz inward normal, w offset
};

// The bounding sphere of a mesh after the object's transform (scaled by its largest axis).
BoundingSphere transform_sphere(const BoundingSphere& sphere, const glm::mat4& transform);

}  // namespace cy::render
