// Ray casts for game code: the collider's object, point, normal and distance; triggers only when
// asked; colliders moved or switched off by code count at once.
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
