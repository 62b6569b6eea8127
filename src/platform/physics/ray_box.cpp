#include "platform/physics/ray_box.hpp"

#include <algorithm>
#include <utility>

namespace cy::physics {

// The slab method in the box's own frame: the segment is inside the box while it is between
// both faces of every axis, and it enters at the latest of the three entries.
std::optional<RayBoxHit> cast_ray_box(const btVector3& half_extents, const btTransform& pose, const btVector3& from,
                                      const btVector3& to) {
  const btVector3 start = pose.invXform(from);
  const btVector3 along = pose.invXform(to) - start;
  btScalar enter = 0, leave = 1;
  int face_axis = -1;
  btScalar face_side = 0;
  for (int axis = 0; axis < 3; ++axis) {
    const btScalar h = half_extents[axis], s = start[axis], d = along[axis];
    if (d == btScalar(0)) {
      if (s <= -h || s >= h) return std::nullopt;  // parallel to this slab and not strictly inside it
      continue;
    }
    btScalar near = (-h - s) / d, far = (h - s) / d;
    btScalar side = -1;  // moving up the axis, it enters through the lower face
    if (near > far) {
      std::swap(near, far);
      side = 1;
    }
    if (near > enter) {
      enter = near;
      face_axis = axis;
      face_side = side;
    }
    leave = std::min(leave, far);
    if (enter >= leave) return std::nullopt;
  }
  if (face_axis < 0) return std::nullopt;  // it starts inside (or on) the box
  return RayBoxHit{enter, pose.getBasis().getColumn(face_axis) * face_side};
}

}  // namespace cy::physics
