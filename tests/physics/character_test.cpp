#include "yard_fixture.hpp"

namespace cy::physics::test {
namespace {

class Walker : public Yard {
 protected:
  void SetUp() override {
    add_ground();
    CharacterDesc desc;
    desc.owner = 60;
    desc.position = {0, 2, 0};
    walker_ = world.add_character(desc);
  }
  CharacterController& walker() { return world.character(walker_); }
  // A second of walking at `velocity`, stepped like the game does.
  MoveResult walk(glm::vec3 velocity, float seconds) {
    MoveResult last;
    for (int i = 0; i < static_cast<int>(seconds / world.step_length()); ++i) {
      last = walker().simple_move(velocity, world.step_length());
      world.step();
    }
    return last;
  }
  CharacterId walker_{};
};

TEST_F(Walker, FallsAndStandsOnTheGround) {
  EXPECT_FALSE(walker().grounded());
  const MoveResult last = walk({0, 0, 0}, 1.5f);
  EXPECT_TRUE(last.grounded);
  EXPECT_TRUE(walker().grounded());
  // Capsule centre at half its 1.8 m height, plus the skin.
  EXPECT_NEAR(walker().position().y, 0.9f, 0.03f);
}

TEST_F(Walker, SlidesAlongAWallInsteadOfStopping) {
  // A wall across +Z at z = 3 (its face at z = 2.5).
  add_static_box(61, {0, 1, 3}, {10, 1, 0.5f});
  walk({0, 0, 0}, 1.0f);
  const MoveResult last = walk({2, 0, 2}, 3.0f);
  const glm::vec3 p = walker().position();
  EXPECT_LE(p.z, 2.5f - 0.4f + 1e-3f);  // never into the wall
  EXPECT_GT(p.z, 2.0f);                 // but right against it
  EXPECT_GT(p.x, 5.0f);                 // and slid on along X
  EXPECT_TRUE(last.hit_side);
  EXPECT_TRUE(last.grounded);
}

TEST_F(Walker, IsSeenByTriggersAndRays) {
  const ColliderId zone = add_static_box(62, {0, 1, 4}, glm::vec3(1.0f), true);
  walk({0, 0, 0}, 1.0f);
  const auto ray = world.ray_cast({0, 0.9f, -5}, {0, 0, 1});
  ASSERT_TRUE(ray.has_value());
  EXPECT_EQ(ray->hit.owner, 60u);
  bool entered = false;
  for (int i = 0; i < 100 && !entered; ++i) {
    walker().simple_move({0, 0, 3}, world.step_length());
    world.step();
    for (const Contact& c : world.contacts())
      // The walker's collider is older than the zone: it is side a.
      entered |= c.kind == ContactKind::trigger_enter && c.a.collider == walker().collider() && c.b.collider == zone;
  }
  EXPECT_TRUE(entered);
}

}  // namespace
}  // namespace cy::physics::test
