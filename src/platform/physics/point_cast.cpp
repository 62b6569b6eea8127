#include "platform/physics/point_cast.hpp"

#include <cstring>

#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

namespace cy::physics {
namespace {

// Bullet's cap on the advances of one cast, and the squared distance that counts as touching.
constexpr int kMaxAdvances = 32;
constexpr btScalar kTouching = btScalar(0.0001);

bool same_bits(const btVector3& a, const btVector3& b) { return std::memcmp(a.m_floats, b.m_floats, 3 * sizeof(btScalar)) == 0; }
bool same_bits(btScalar a, btScalar b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Where the moving point is: Bullet transforms the point's only supporting vertex, the origin, by
// the identity turn and the position, which comes down to adding zero (a -0 becomes +0 in both).
btVector3 point_at(const btVector3& position) { return position + btVector3(0, 0, 0); }

// The shape's supporting vertex; a box's without the virtual call (its inline code is Bullet's own).
btVector3 support_of(const btConvexShape& shape, const btVector3& direction) {
  if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE)
    return static_cast<const btBoxShape&>(shape).btBoxShape::localGetSupportingVertex(direction);
  return shape.localGetSupportingVertex(direction);
}

}  // namespace

// Every vector below is computed with the same Bullet operations, in the same order, as in its
// ray test (the ray is a point moving along it, the shape stands still), so the hits agree to the
// last bit; only the final repeats and the hit point, which nobody reads, are left out.
std::optional<PointCastHit> cast_point(const btConvexShape& shape, const btTransform& pose, const btVector3& from,
                                       const btVector3& to) {
  const btVector3 motion = (to - from) - (pose.getOrigin() - pose.getOrigin());

  btVector3 ray_at = from;
  btTransform shape_at = pose;
  btScalar lambda = 0;
  btVector3 point = point_at(ray_at);
  btVector3 support = pose(support_of(shape, motion * pose.getBasis()));
  btVector3 v = point - support;
  btVector3 normal(0, 0, 0);
  btScalar distance2 = v.length2();
  btVoronoiSimplexSolver simplex;
  simplex.reset();

  for (int advance = 0; advance < kMaxAdvances && distance2 > kTouching; ++advance) {
    point = point_at(ray_at);
    support = shape_at(support_of(shape, v * shape_at.getBasis()));
    const btVector3 w = point - support;
    const btScalar v_dot_w = v.dot(w);
    if (lambda > btScalar(1)) return std::nullopt;
    const btScalar lambda_was = lambda;
    const btVector3 normal_was = normal, ray_at_was = ray_at, shape_at_was = shape_at.getOrigin();
    if (v_dot_w > btScalar(0)) {
      const btScalar v_dot_motion = v.dot(motion);
      if (v_dot_motion >= -(SIMD_EPSILON * SIMD_EPSILON)) return std::nullopt;  // moving away
      lambda = lambda - v_dot_w / v_dot_motion;
      ray_at.setInterpolate3(from, to, lambda);
      shape_at.getOrigin().setInterpolate3(pose.getOrigin(), pose.getOrigin(), lambda);
      normal = v;
    }
    const bool added = !simplex.inSimplex(w);
    if (added) simplex.addVertex(w, point, support);
    const btVector3 v_was = v;
    distance2 = simplex.closest(v) ? v.length2() : btScalar(0);
    // Nothing moved: every further advance would repeat this one.
    if (!added && same_bits(lambda, lambda_was) && same_bits(normal, normal_was) && same_bits(v, v_was) &&
        same_bits(ray_at, ray_at_was) && same_bits(shape_at.getOrigin(), shape_at_was))
      break;
  }

  const btVector3 unit = normal.length2() >= SIMD_EPSILON * SIMD_EPSILON ? normal.normalized() : btVector3(0, 0, 0);
  if (unit.dot(motion) >= btScalar(0)) return std::nullopt;  // along the surface or leaving it
  return PointCastHit{lambda, unit};
}

}  // namespace cy::physics
