#pragma once
// A ray against a box, solved in closed form. Wheel rays meet the ground box and the machines'
// decks on every step; Bullet's general convex cast would iterate its simplex solver for each.
#include <optional>

#include <btBulletCollisionCommon.h>

namespace cy::physics {

struct RayBoxHit {
  btScalar fraction = 0;  // of the way from `from` to `to`
  btVector3 normal;       // the face entered, unit length, against the ray
};

// Where the segment from `from` to `to` enters the box of `half_extents` placed at `pose`. Like
// Bullet's ray test it reports nothing for a segment that starts inside or on the box, misses it,
// or only runs along a face.
std::optional<RayBoxHit> cast_ray_box(const btVector3& half_extents, const btTransform& pose, const btVector3& from,
                                      const btVector3& to);

}  // namespace cy::physics
