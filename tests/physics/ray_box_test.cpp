// The wheels' closed-form ray against a box, against known hits and a step-by-step walk along the ray.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "platform/physics/ray_box.hpp"

namespace cy::physics::test {
namespace {

btTransform pose_at(btVector3 origin, btVector3 axis = {0, 1, 0}, btScalar angle = 0) {
  return btTransform(btQuaternion(axis.normalized(), angle), origin);
}

struct Case {
  const char* what;
  btVector3 from, to;
  std::optional<btScalar> fraction;
  btVector3 normal;
};

TEST(RayBox, WheelRaysOntoAGroundBox) {
  // A ground slab like the yards' one, its top at height 0.
  const btVector3 half(150, 0.5f, 150);
  const btTransform pose = pose_at({0, -0.5f, 0});
  const Case cases[] = {
      {"straight down onto the top", {3.2f, 1.0f, -7.1f}, {3.2f, -1.0f, -7.1f}, 0.5f, {0, 1, 0}},
      {"a resting wheel, barely reaching", {12.5f, 0.4f, 40}, {12.5f, -0.1f, 40}, 0.8f, {0, 1, 0}},
      {"slanted, through the side", {151, 0.5f, 20}, {149, -1.5f, 20}, 0.5f, {1, 0, 0}},
      {"upwards from below", {0, -3.0f, 0}, {0, -0.5f, 0}, 0.8f, {0, -1, 0}},
      {"short of the surface", {0, 2.0f, 0}, {0, 0.5f, 0}, std::nullopt, {}},
      {"past the edge", {151, 1.0f, 0}, {151, -1.0f, 0}, std::nullopt, {}},
      {"away from the top", {0, 0.5f, 0}, {0, 2.0f, 0}, std::nullopt, {}},
      {"along the surface", {-5, 0.0f, 0}, {5, 0.0f, 0}, std::nullopt, {}},
      {"starting inside", {0, -0.2f, 0}, {0, -2.0f, 0}, std::nullopt, {}},
  };
  for (const Case& c : cases) {
    const auto hit = cast_ray_box(half, pose, c.from, c.to);
    ASSERT_EQ(hit.has_value(), c.fraction.has_value()) << c.what;
    if (!hit) continue;
    EXPECT_NEAR(hit->fraction, *c.fraction, 1e-5f) << c.what;
    EXPECT_LT(hit->normal.distance(c.normal), 1e-6f) << c.what;
  }
}

TEST(RayBox, TurnedBoxHitsTheTurnedFace) {
  // A deck turned 90 degrees about Y: its long side now runs along X.
  const btVector3 half(1, 0.25f, 4);
  const btTransform pose = pose_at({10, 2, 0}, {0, 1, 0}, SIMD_HALF_PI);
  const auto side = cast_ray_box(half, pose, {10, 2, -3}, {10, 2, 1});
  ASSERT_TRUE(side);
  EXPECT_NEAR(side->fraction, 0.5f, 1e-5f);  // enters at z = -1, the box's half width after the turn
  EXPECT_LT(side->normal.distance(btVector3(0, 0, -1)), 1e-6f);
  EXPECT_TRUE(cast_ray_box(half, pose, {13.5f, 3, 0}, {13.5f, 1, 0}));   // within the turned length
  EXPECT_FALSE(cast_ray_box(half, pose, {10, 3, 1.5f}, {10, 1, 1.5f}));  // beyond the turned width
}

// An independent answer: walk the segment in small steps until a point is inside the box, then
// halve the last step down to nothing; the face entered is the one the point is closest to.
std::optional<RayBoxHit> walked_ray(const btVector3& half, const btTransform& pose, const btVector3& from,
                                    const btVector3& to) {
  const auto local_at = [&](btScalar t) { return pose.invXform(from.lerp(to, t)); };
  const auto inside = [&](btScalar t) {
    const btVector3 p = local_at(t).absolute();
    return p.x() < half.x() && p.y() < half.y() && p.z() < half.z();
  };
  if (inside(0)) return std::nullopt;
  constexpr int kSteps = 20000;
  for (int step = 1; step <= kSteps; ++step) {
    btScalar after = btScalar(step) / kSteps;
    if (!inside(after)) continue;
    btScalar before = btScalar(step - 1) / kSteps;
    for (int i = 0; i < 40; ++i) (inside((before + after) / 2) ? after : before) = (before + after) / 2;
    const btVector3 p = local_at(after);
    const btVector3 gap = (p.absolute() - half).absolute();
    const int axis = gap.minAxis();
    btVector3 normal(0, 0, 0);
    normal[axis] = p[axis] < 0 ? -1 : 1;
    return RayBoxHit{after, pose.getBasis() * normal};
  }
  return std::nullopt;
}

TEST(RayBox, AgreesWithAWalkAlongRandomRays) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> spread(-4, 4), unit(-1, 1), angle(0, 6.2831853f), size(0.2f, 6);
  int hits = 0, misses = 0, grazes = 0;
  for (int i = 0; i < 3000; ++i) {
    const btVector3 half(size(random), size(random) * 0.3f, size(random));
    const btTransform pose = pose_at({spread(random), spread(random), spread(random)},
                                     {unit(random), unit(random) + 1.5f, unit(random)}, angle(random));
    const btVector3 from(spread(random), spread(random) + 3, spread(random));
    const btVector3 to = pose.getOrigin() + btVector3(spread(random), spread(random), spread(random)) * 0.6f +
                         (pose.getOrigin() - from) * (0.2f + 0.5f * (unit(random) + 1));
    const std::string what = "ray " + std::to_string(i);
    const auto ours = cast_ray_box(half, pose, from, to);
    const auto walked = walked_ray(half, pose, from, to);
    if (ours.has_value() != walked.has_value()) {
      // Only a ray through a sliver of the box may slip between the walk's steps.
      EXPECT_TRUE(ours) << what << ": the walk found the box entered";
      ++grazes;
      continue;
    }
    if (!ours) {
      ++misses;
      continue;
    }
    ++hits;
    EXPECT_NEAR(ours->fraction, walked->fraction, 1e-5f) << what;
    EXPECT_LT(ours->normal.distance(walked->normal), 1e-5f) << what;
  }
  EXPECT_LT(grazes, 10);
  // Both outcomes must be well represented for the comparison to mean something.
  EXPECT_GT(hits, 500);
  EXPECT_GT(misses, 500);
}

}  // namespace
}  // namespace cy::physics::test
