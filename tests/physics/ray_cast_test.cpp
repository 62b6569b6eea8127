/*
 * Casts rays through a world holding a near solid box, a very distant one and a trigger in front
 * of both, all on the +Z axis. Each test removes, disables or filters some of them, so the
 * collider that answers shows which ones the ray considered. The last test adds a body with two
 * child colliders to check that a hit names the child and also the owner of its body.
 */
#include "yard_fixture.hpp"

namespace cy::physics::test {
namespace {

class RayCast : public Yard {
 protected:
  void SetUp() override {
    // With half extents of 1 the faces towards the origin lie at z = 9, 4999 and 4; the expected
    // distances follow from these.
    near_ = add_static_box(2, {0, 0, 10}, glm::vec3(1.0f));
    far_ = add_static_box(3, {0, 0, 5000}, glm::vec3(1.0f));
    trigger_ = add_static_box(4, {0, 0, 5}, glm::vec3(1.0f), true);
  }
  ColliderId near_{}, far_{}, trigger_{};
};

TEST_F(RayCast, HitsTheNearestSolidColliderWhenTriggersAreIgnored) {
  // The direction has length 3 while the expected distance is still 9: distances are in world
  // units, not multiples of the direction.
  const auto hit = world.ray_cast({0, 0, 0}, {0, 0, 3}, RayOptions{.hit_triggers = false});
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->hit.collider, near_);
  EXPECT_EQ(hit->hit.owner, 2u);
  EXPECT_NEAR(hit->distance, 9.0f, 1e-3f);
  EXPECT_NEAR(hit->point.z, 9.0f, 1e-3f);
  EXPECT_NEAR(hit->normal.z, -1.0f, 1e-4f);
}

TEST_F(RayCast, HitsATriggerUnlessAsked) {
  const auto hit = world.ray_cast({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->hit.collider, trigger_);
  EXPECT_NEAR(hit->distance, 4.0f, 1e-3f);
}

TEST_F(RayCast, ReachesFarAndMissesWhatIsNotOnTheRay) {
  world.remove_collider(near_);
  const auto far_hit = world.ray_cast({0, 0, 0}, {0, 0, 1}, RayOptions{.hit_triggers = false});
  ASSERT_TRUE(far_hit.has_value());
  EXPECT_EQ(far_hit->hit.collider, far_);
  // The tolerance is wider than for the near box because floats around 5000 are only about 0.0005
  // apart.
  EXPECT_NEAR(far_hit->distance, 4999.0f, 0.05f);
  EXPECT_FALSE(world.ray_cast({0, 0, 0}, {0, 1, 0}).has_value());
  EXPECT_FALSE(world.ray_cast({0, 0, 0}, {0, 0, 1}, RayOptions{.hit_triggers = false, .max_distance = 100.0f}));
}

TEST_F(RayCast, ADisabledColliderIsNotHit) {
  world.set_collider_enabled(trigger_, false);
  // Both nearer boxes have to go: triggers count by default, so either one would answer before the
  // far box.
  world.set_collider_enabled(near_, false);
  const auto hit = world.ray_cast({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->hit.collider, far_);
}

TEST_F(RayCast, NamesTheChildColliderOfABodyItHits) {
  BodyDesc desc;
  desc.owner = 50;
  desc.use_gravity = false;
  desc.pose = at({0, 10, 0});
  const BodyId body = world.add_body(desc);
  ColliderId children[2];
  for (int i = 0; i < 2; ++i) {
    ColliderDesc child;
    child.owner = 51 + static_cast<OwnerId>(i);
    child.body = body;
    child.shape = BoxShape{glm::vec3(0.5f)};
    // Child poses are relative to the body at height 10, so the second box is centred at (2, 10,
    // 0) and its top is at 10.5.
    child.pose = at({i == 0 ? -2.0f : 2.0f, 0, 0});
    children[i] = world.add_collider(child);
  }
  const auto hit = world.ray_cast({2, 20, 0}, {0, -1, 0});
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->hit.collider, children[1]);
  EXPECT_EQ(hit->hit.owner, 52u);
  EXPECT_EQ(hit->hit.body_owner, 50u);
  EXPECT_NEAR(hit->point.y, 10.5f, 1e-3f);
  // The child order survives disabling the other child.
  world.set_collider_enabled(children[0], false);
  EXPECT_EQ(world.ray_cast({2, 20, 0}, {0, -1, 0})->hit.collider, children[1]);
  EXPECT_FALSE(world.ray_cast({-2, 20, 0}, {0, -1, 0}, RayOptions{.hit_triggers = false}).has_value());
}

}  // namespace
}  // namespace cy::physics::test
