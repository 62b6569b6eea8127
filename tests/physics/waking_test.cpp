// A box asleep on its support wakes and falls when the support goes away by code: removed,
// switched off, or moved somewhere else at once.
#include <functional>
#include <optional>
#include <string>

#include "yard_fixture.hpp"

namespace cy::physics::test {
namespace {

// The box rests with its bottom on y = 1; nothing is below the support.
constexpr float kTop = 1.0f;

struct Support {
  std::optional<ColliderId> block;  // the collider the box lies on
  std::optional<BodyId> body;       // the body it belongs to, if any
};

struct WakeCase {
  const char* name;
  std::function<Support(PhysicsWorld&)> build;
  std::function<void(PhysicsWorld&, const Support&)> take_away;
};
void PrintTo(const WakeCase& c, std::ostream* os) { *os << c.name; }

Support static_block(PhysicsWorld& world) {
  ColliderDesc block;
  block.shape = BoxShape{{1, 0.5f, 1}};
  block.pose = at({0, kTop - 0.5f, 0});
  return {world.add_collider(block), std::nullopt};
}

// A slab lying on a ledge with a post standing on it; the box lies on the post.
Support post_on_a_slab(PhysicsWorld& world) {
  ColliderDesc ledge;
  ledge.shape = BoxShape{{2, 0.5f, 2}};
  ledge.pose = at({0, -1.5f, 0});
  world.add_collider(ledge);
  BodyDesc desc;
  desc.pose = at({0, -0.75f, 0});
  desc.mass = 50;
  const BodyId body = world.add_body(desc);
  ColliderDesc slab;
  slab.body = body;
  slab.shape = BoxShape{{2, 0.25f, 2}};
  world.add_collider(slab);
  ColliderDesc post;
  post.body = body;
  post.shape = BoxShape{{0.5f, 0.75f, 0.5f}};
  post.pose = at({0, 1.0f, 0});
  return {world.add_collider(post), body};
}

// A heavy crate lying on a ledge; the box lies on the crate.
Support crate_on_a_ledge(PhysicsWorld& world) {
  ColliderDesc ledge;
  ledge.shape = BoxShape{{2, 0.5f, 2}};
  ledge.pose = at({0, -1.5f, 0});
  world.add_collider(ledge);
  BodyDesc desc;
  desc.pose = at({0, 0, 0});
  desc.mass = 50;
  const BodyId body = world.add_body(desc);
  ColliderDesc crate;
  crate.body = body;
  crate.shape = BoxShape{{1, 1, 1}};
  return {world.add_collider(crate), body};
}

const Pose kFarAway = at({40, kTop - 0.5f, 0});

const WakeCase kCases[] = {
    {"static_block_removed", static_block, [](PhysicsWorld& w, const Support& s) { w.remove_collider(*s.block); }},
    {"static_block_disabled", static_block,
     [](PhysicsWorld& w, const Support& s) { w.set_collider_enabled(*s.block, false); }},
    {"static_block_moved_away", static_block,
     [](PhysicsWorld& w, const Support& s) { w.set_collider_pose(*s.block, kFarAway); }},
    {"post_of_a_body_removed", post_on_a_slab, [](PhysicsWorld& w, const Support& s) { w.remove_collider(*s.block); }},
    {"post_of_a_body_disabled", post_on_a_slab,
     [](PhysicsWorld& w, const Support& s) { w.set_collider_enabled(*s.block, false); }},
    {"crate_removed", crate_on_a_ledge, [](PhysicsWorld& w, const Support& s) { w.remove_body(*s.body); }},
    {"crate_placed_elsewhere", crate_on_a_ledge,
     [](PhysicsWorld& w, const Support& s) { w.set_body_pose(*s.body, kFarAway); }},
};

class SupportTakenAway : public Yard, public ::testing::WithParamInterface<WakeCase> {};

TEST_P(SupportTakenAway, WakesTheBoxAsleepOnItAndItFalls) {
  const WakeCase& c = GetParam();
  const Support support = c.build(world);
  const Box box = add_box(2, {0, kTop + 0.5f, 0});
  run(4.0f);
  ASSERT_TRUE(world.is_sleeping(box.body)) << "the box should have fallen asleep on its support";
  ASSERT_NEAR(world.body_pose(box.body).position.y, kTop + 0.5f, 0.02f);

  c.take_away(world, support);
  run(1.0f);

  EXPECT_FALSE(world.is_sleeping(box.body));
  EXPECT_LT(world.body_pose(box.body).position.y, kTop - 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Ways, SupportTakenAway, ::testing::ValuesIn(kCases),
                         [](const auto& test_case) { return std::string(test_case.param.name); });

// A box that never touched what is removed sleeps on.
TEST_F(Yard, RemovingAColliderElsewhereLeavesASleepingBoxAsleep) {
  add_ground();
  const Box box = add_box(2, {0, 0.5f, 0});
  const ColliderId elsewhere = add_static_box(3, {10, 0.5f, 0}, glm::vec3(0.5f));
  run(4.0f);
  ASSERT_TRUE(world.is_sleeping(box.body));
  world.remove_collider(elsewhere);
  run(0.1f);
  EXPECT_TRUE(world.is_sleeping(box.body));
}

}  // namespace
}  // namespace cy::physics::test
