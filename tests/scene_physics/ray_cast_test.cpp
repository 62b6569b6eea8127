// Ray casts for game code: the collider's object, point, normal and distance; triggers only when
// asked; colliders moved or switched off by code count at once.
#include <functional>

#include "platform/scene/physics_query.hpp"
#include "scene_fixture.hpp"

namespace cy::testing {
namespace {

constexpr char kYard[] = R"({"objects": [
  {"name": "Ground", "components": [{"type": "GroundCollider", "size": [100, 1, 100]}]},
  {"name": "Marker", "position": [0, 1, 5], "components": [{"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]}]},
  {"name": "Crate", "position": [0, 1, 10], "scale": 2, "components": [{"type": "BoxCollider"}]}]})";

using RayCast = PhysicsScene;

TEST_F(RayCast, HitsTheFirstSolidColliderInWorldScale) {
  load(kYard);
  const auto hit = ray_cast(world, {0, 1, 0}, {0, 0, 3});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, &object("Crate"));
  EXPECT_NEAR(hit->distance, 9.0f, 1e-3f);  // the crate is 2 m wide
  EXPECT_NEAR(hit->point.z, 9.0f, 1e-3f);
  EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
}

TEST_F(RayCast, HitsTriggersOnlyWhenAsked) {
  load(kYard);
  const auto hit = ray_cast(world, {0, 1, 0}, {0, 0, 1}, true);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, &object("Marker"));
  EXPECT_NEAR(hit->distance, 4.0f, 1e-3f);
}

TEST_F(RayCast, SeesCodeChangesBeforeTheNextStep) {
  load(kYard);
  steps(1);
  object("Crate").transform().set_position({0, 1, 20});
  auto hit = ray_cast(world, {0, 1, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 19.0f, 1e-3f);
  component<BoxCollider>("Crate").set_enabled(false);
  EXPECT_FALSE(ray_cast(world, {0, 1, 0}, {0, 0, 1}));
  // Straight down it meets the ground's top at y 0, however far away.
  hit = ray_cast(world, {0, 500, 0}, {0, -1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, &object("Ground"));
  EXPECT_NEAR(hit->distance, 500.0f, 1e-2f);
}

// Static colliders are read again only when something changed; each kind of change must count.
// The changes add up: each distance is along +z from (0, 1, 0) to the beam's near face.
TEST_F(RayCast, StaticCollidersFollowEveryChangeMadeAfterTheFirstSteps) {
  load(R"({"objects": [
    {"name": "Gantry", "position": [0, 1, 10], "children": [{"name": "Beam", "components": [{"type": "BoxCollider"}]}]},
    {"name": "Elsewhere", "position": [-2, 1, 40]}]})");
  Transform& gantry = object("Gantry").transform();
  Transform& beam = object("Gantry/Beam").transform();
  auto& box = component<BoxCollider>("Gantry/Beam");
  struct Change {
    const char* what;
    std::function<void()> apply;
    float distance;
  };
  const Change changes[] = {
      {"nothing", [] {}, 9.5f},
      {"its parent moved",
       [&] {
         gantry.set_local_position({0, 1, 20});
       },
       19.5f},
      {"its size",
       [&] {
         box.size = {1, 1, 3};
       },
       18.5f},
      {"its parent turned",
       [&] {
         gantry.set_local_euler({0, 90, 0});
       },
       19.5f},
      {"its parent scaled", [&] { gantry.set_local_scale(vec3(3)); }, 18.5f},
      {"moved itself",
       [&] {
         beam.set_local_position({1, 0, 0});
       },
       15.5f},
      {"its centre",
       [&] {
         box.center = {1, 0, 0};
       },
       12.5f},
      {"re-parented", [&] { beam.set_parent(&object("Elsewhere"), false); }, 38.5f},
  };
  for (const Change& c : changes) {
    steps(2);
    c.apply();
    steps(1);
    const auto hit = ray_cast(world, {0, 1, 0}, {0, 0, 1});
    ASSERT_TRUE(hit) << c.what;
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f) << c.what;
  }
}

TEST_F(RayCast, MissesAndBadRaysGiveNothing) {
  load(kYard);
  EXPECT_FALSE(ray_cast(world, {0, 1, 0}, {0, 1, 0}));
  EXPECT_FALSE(ray_cast(world, {0, 1, 0}, {0, 0, 0}));
  EXPECT_FALSE(ray_cast(world, {0, NAN, 0}, {0, 0, 1}));
  World bare;
  EXPECT_FALSE(ray_cast(bare, {0, 1, 0}, {0, -1, 0}));
}

}  // namespace
}  // namespace cy::testing
