#pragma once
// A ray against a single convex shape, hitting exactly where Bullet's own ray test hits it: the
// same conservative advancement of a point onto the shape, step for step, on Bullet's simplex
// solver. It stops as soon as an advance leaves everything as it was, where Bullet repeats that
// advance until its iteration cap (a wheel resting on a large box does so on nearly every step).
#include <optional>

#include <btBulletCollisionCommon.h>

namespace cy::physics {

struct PointCastHit {
  btScalar fraction = 0;  // of the way from `from` to `to`
  btVector3 normal;       // unit length, against the ray
};

std::optional<PointCastHit> cast_point(const btConvexShape& shape, const btTransform& pose, const btVector3& from,
                                       const btVector3& to);

}  // namespace cy::physics
