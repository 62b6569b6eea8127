// The walking capsule: it stands on the ground, stops at walls and slides along them.
#include "platform/scene/character_component.hpp"
#include "scene_fixture.hpp"

namespace cy::testing {
namespace {

constexpr char kCourt[] = R"({"objects": [
  {"name": "Ground", "components": [{"type": "GroundCollider", "size": [40, 1, 40]}]},
  {"name": "Wall", "position": [0, 1, 5], "components": [{"type": "BoxCollider", "size": [20, 2, 1]}]},
  {"name": "Walker", "position": [0, 1.5, 0], "components": [{"type": "CharacterController", "radius": 0.4, "height": 1.8}]}]})";

using Walking = PhysicsScene;

TEST_F(Walking, FallsOntoTheGroundAndReportsIt) {
  load(kCourt);
  CharacterController& walker = component<CharacterController>("Walker");
  walker.move({0, -0.2f, 0});
  EXPECT_FALSE(walker.isGrounded());
  for (int i = 0; i < 10; ++i) walker.move({0, -0.2f, 0});
  EXPECT_TRUE(walker.isGrounded());
  EXPECT_NEAR(position("Walker").y, 0.9f, 0.05f);  // the capsule's centre, half its height up
}

TEST_F(Walking, StopsAtAWallAndSlidesAlongIt) {
  load(kCourt);
  CharacterController& walker = component<CharacterController>("Walker");
  for (int i = 0; i < 20; ++i) walker.move({0.1f, -0.1f, 0.5f});
  // Wall face at z 4.5, capsule radius 0.4.
  EXPECT_NEAR(position("Walker").z, 4.1f, 0.05f);
  EXPECT_GT(position("Walker").x, 1.5f);
}

TEST_F(Walking, StartsFromWhereCodePlacedIt) {
  load(kCourt);
  CharacterController& walker = component<CharacterController>("Walker");
  walker.move({0, -1, 0});
  object("Walker").transform().set_position({-10, 3, -10});
  walker.move({0, -0.1f, 0});
  EXPECT_NEAR(position("Walker").x, -10, 1e-4f);
  EXPECT_NEAR(position("Walker").y, 2.9f, 1e-3f);
}

}  // namespace
}  // namespace cy::testing
