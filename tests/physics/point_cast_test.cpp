// The wheels' point cast against Bullet's own convex cast of a point: the same hits to the last bit.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include <BulletCollision/NarrowPhaseCollision/btSubSimplexConvexCast.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include "platform/physics/point_cast.hpp"

namespace cy::physics::test {
namespace {

// What Bullet's ray test does for one convex shape: a point without margin cast onto it.
struct BulletPoint : btSphereShape {
  // Radius and margin are both zero, so the cast adds no thickness and measures to the surface of
  // the other shape.
  BulletPoint() : btSphereShape(0) { setMargin(0); }
  // The farthest point in every direction is the origin, which is what makes this shape a single
  // point to the solver.
  btVector3 localGetSupportingVertex(const btVector3&) const override { return {0, 0, 0}; }
  btVector3 localGetSupportingVertexWithoutMargin(const btVector3&) const override { return {0, 0, 0}; }
};

// Reference answer: sweeps the point from one end of the segment to the other without rotation.
// The fraction is the share of the segment covered at impact, and no impact gives nullopt.
std::optional<PointCastHit> bullet_cast(const btConvexShape& shape, const btTransform& pose, const btVector3& from,
                                        const btVector3& to) {
  const BulletPoint point;
  btVoronoiSimplexSolver simplex;
  btSubsimplexConvexCast caster(&point, &shape, &simplex);
  btConvexCast::CastResult result;
  const btTransform start(btMatrix3x3::getIdentity(), from), end(btMatrix3x3::getIdentity(), to);
  // The same pose at start and end keeps the target still, so only the point moves.
  if (!caster.calcTimeOfImpact(start, end, pose, pose, result)) return std::nullopt;
  return PointCastHit{result.m_fraction, result.m_normal};
}

// Compares the x, y and z bits and leaves out the fourth float, which carries no meaning for a
// direction. Stricter than ==: 0.0 and -0.0 count as different.
bool same_bits(const btVector3& a, const btVector3& b) { return std::memcmp(a.m_floats, b.m_floats, 3 * sizeof(btScalar)) == 0; }

// Compares one cast; returns whether it hit.
bool expect_same(const btConvexShape& shape, const btTransform& pose, const btVector3& from, const btVector3& to,
                 const std::string& what) {
  // A disagreement about hitting is recorded without stopping, and the details are compared only
  // when both sides have a hit to read.
  const auto ours = cast_point(shape, pose, from, to);
  const auto theirs = bullet_cast(shape, pose, from, to);
  EXPECT_EQ(ours.has_value(), theirs.has_value()) << what;
  if (ours && theirs) {
    EXPECT_EQ(std::memcmp(&ours->fraction, &theirs->fraction, sizeof(btScalar)), 0)
        << what << ": fraction " << ours->fraction << " against " << theirs->fraction;
    EXPECT_TRUE(same_bits(ours->normal, theirs->normal)) << what << ": normal";
  }
  // Reports Bullet's outcome, so a caller comparing it with an expected value checks the reference
  // as well.
  return theirs.has_value();
}

// The axis may have any length except zero, because it is normalized here. The defaults give a
// pose without rotation.
btTransform pose_at(btVector3 origin, btVector3 axis = {0, 1, 0}, btScalar angle = 0) {
  return btTransform(btQuaternion(axis.normalized(), angle), origin);
}

// One ray in world space and whether it should reach the surface.
struct Case {
  const char* what;
  btVector3 from, to;
  bool hits;
};

TEST(PointCast, WheelRaysOntoALargeGroundBox) {
  // A ground slab like the yards' one: wheels rest on it, where the cast keeps repeating itself.
  const btBoxShape ground(btVector3(150, 0.5f, 150));
  // Centre at -0.5 and half height 0.5 put the top at height 0. The first ray drops from 0.9 to
  // -0.3 and so meets it at fraction 0.9 / 1.2 = 0.75.
  const btTransform pose = pose_at({0, -0.5f, 0});
  const Case cases[] = {
      {"straight down onto the top", {3.2f, 0.9f, -7.1f}, {3.2f, -0.3f, -7.1f}, true},
      {"a resting wheel, barely reaching", {12.5f, 0.41f, 40}, {12.5f, -0.002f, 40}, true},
      {"slanted, near an edge", {149.8f, 1.0f, 20}, {149.0f, -1.0f, 20.5f}, true},
      {"short of the surface", {0, 2.0f, 0}, {0, 0.5f, 0}, false},
      {"past the edge", {151, 1.0f, 0}, {151, -1.0f, 0}, false},
      {"upwards from below", {0, -3.0f, 0}, {0, -0.2f, 0}, true},
      {"away from the top", {0, 0.5f, 0}, {0, 2.0f, 0}, false},
      {"along the surface", {-5, 0.0f, 0}, {5, 0.0f, 0}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(expect_same(ground, pose, c.from, c.to, c.what), c.hits) << c.what;
}

TEST(PointCast, AgreesWithBulletOnRandomRaysAndShapes) {
  std::vector<std::unique_ptr<btConvexShape>> shapes;
  shapes.push_back(std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f)));
  shapes.push_back(std::make_unique<btBoxShape>(btVector3(100, 0.5f, 100)));
  shapes.push_back(std::make_unique<btBoxShape>(btVector3(2, 0.3f, 6)));
  shapes.push_back(std::make_unique<btSphereShape>(0.8f));
  shapes.push_back(std::make_unique<btCapsuleShape>(0.4f, 1.6f));
  // The fixed seed makes repeated runs of one build cast the same rays, so a ray number in a
  // failure message can be found again.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> spread(-4, 4), unit(-1, 1), angle(0, 6.2831853f);
  int hits = 0, misses = 0;
  for (int i = 0; i < 6000; ++i) {
    // Takes the shapes in turn: ray 7 uses shape 7 % 5 = 2, and each shape gets 1200 of the 6000
    // rays.
    const btConvexShape& shape = *shapes[static_cast<std::size_t>(i) % shapes.size()];
    // The added 1.5 keeps the axis' y between 0.5 and 2.5, so it can't be zero when pose_at
    // normalizes it.
    const btTransform pose = pose_at({spread(random), spread(random), spread(random)},
                                     {unit(random), unit(random) + 1.5f, unit(random)}, angle(random));
    const btVector3 from(spread(random), spread(random) + 3, spread(random));
    // Aims through the shape's centre and beyond it by 0.2 to 1.2 times the distance from the
    // start, then shifts the end by up to 2.4 per axis. The overshoot gives enough hits, the shift
    // enough misses.
    const btVector3 to = pose.getOrigin() + btVector3(spread(random), spread(random), spread(random)) * 0.6f +
                         (pose.getOrigin() - from) * (0.2f + 0.5f * (unit(random) + 1));
    (expect_same(shape, pose, from, to, "ray " + std::to_string(i)) ? hits : misses) += 1;
    // One differing ray is enough to report; going on could flood the output with thousands of
    // similar failures.
    if (::testing::Test::HasFailure()) return;
  }
  // Both outcomes must be well represented for the comparison to mean something.
  EXPECT_GT(hits, 1000);
  EXPECT_GT(misses, 1000);
}

}  // namespace
}  // namespace cy::physics::test
