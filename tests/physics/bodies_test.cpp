/*
 * Checks how rigid bodies slow down, rest, collide and disappear. Tests place bodies and colliders
 * in the fixture's world, step it and compare poses, velocities and ray hits with the expected
 * values. A body gets its shape from colliders attached through its id, so the removal tests look
 * at both kinds of id. The ground's top is at y = 0 and a default box is one metre high, so a
 * centre at y = 0.5 means that it rests on the ground.
 */
#include <cmath>
#include <string>
#include <vector>

#include "yard_fixture.hpp"

namespace cy::physics::test {
namespace {

struct DragCase {
  float drag;
  int steps;
};

class LinearDrag : public Yard, public ::testing::WithParamInterface<DragCase> {};

// The game stops vehicles with drag 200 and releases them with 0.05: the velocity must shrink by
// exactly 1 / (1 + drag * step) per step, not by Bullet's own damping law.
TEST_P(LinearDrag, ShrinksVelocityByOneOverOnePlusDragTimesStep) {
  const auto [drag, steps] = GetParam();
  // Without gravity and with nothing to touch, drag is the only thing that changes the velocity.
  const Box box = add_box(2, {0, 10, 0}, glm::vec3(0.5f), 1.0f, /*gravity=*/false);
  world.set_linear_drag(box.body, drag);
  const glm::vec3 v0{4.0f, 0.0f, -3.0f};
  world.set_linear_velocity(box.body, v0);
  for (int i = 0; i < steps; ++i) world.step();
  // The closed form of applying the law `steps` times. With a step of 0.02 s, for example, drag
  // 200 divides the velocity by 1 + 4 = 5 per step: 4 becomes 0.8, then 0.16.
  const double factor = std::pow(1.0 + static_cast<double>(drag) * world.step_length(), -steps);
  // Float noise: a couple of rounding errors per step.
  const double noise = 2.5e-7 * steps + 1e-7;
  const glm::vec3 v = world.linear_velocity(box.body);
  EXPECT_NEAR(v.x, v0.x * factor, noise * std::abs(v0.x * factor));
  EXPECT_NEAR(v.z, v0.z * factor, noise * std::abs(v0.z * factor));
  EXPECT_EQ(v.y, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(GameDrags, LinearDrag,
                         ::testing::Values(DragCase{0.05f, 1}, DragCase{0.05f, 50}, DragCase{0.05f, 500},
                                           DragCase{200.0f, 1}, DragCase{200.0f, 5}, DragCase{200.0f, 20}));

TEST_F(Yard, DragTwoHundredBringsAFallingBoxToRestWithinAMoment) {
  add_ground();
  const Box box = add_box(2, {0, 0.5f, 0});
  world.set_linear_drag(box.body, 200.0f);
  world.set_linear_velocity(box.body, {10, 0, 0});
  run(0.2f);
  EXPECT_LT(glm::length(world.linear_velocity(box.body)), 0.01f);
  // If each step moves the box by its already slowed velocity, the drag law adds up to v / drag =
  // 10 / 200 = 0.05 m of travel, well below this limit.
  EXPECT_LT(world.body_pose(box.body).position.x, 0.5f);
}

struct GroundCase {
  const char* name;
  Shape shape;
  Pose pose;
};

class Ground : public Yard, public ::testing::WithParamInterface<GroundCase> {};

TEST_P(Ground, ABoxFallsAndRestsOnIt) {
  ColliderDesc ground;
  ground.shape = GetParam().shape;
  ground.pose = GetParam().pose;
  world.add_collider(ground);
  const Box box = add_box(2, {0.3f, 3.0f, -0.2f});
  run(3.0f);
  const Pose pose = world.body_pose(box.body);
  EXPECT_NEAR(pose.position.y, 0.5f, 0.03f);
  EXPECT_LT(glm::length(world.linear_velocity(box.body)), 0.05f);
  // It came straight down and did not tip.
  EXPECT_NEAR(pose.position.x, 0.3f, 0.05f);
  // w is the cosine of half the turning angle, so 0.999 allows about 5 degrees. The absolute value
  // is needed because q and -q are the same rotation.
  EXPECT_GT(std::abs(pose.rotation.w), 0.999f);
}

// Each shape is paired with the pose that brings its top to y = 0, so one expected height serves
// them all: the slab has half height 0.5 and sits at -0.5, the height samples are 2 and sit at -2.
// Both mesh triangles are wound so that their normals point up.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Ground,
    ::testing::Values(
        GroundCase{"slab", BoxShape{{20, 0.5f, 20}}, at({0, -0.5f, 0})},
        GroundCase{"mesh", MeshShape{{{-20, 0, -20}, {20, 0, -20}, {20, 0, 20}, {-20, 0, 20}}, {0, 2, 1, 0, 3, 2}},
                   at({0, 0, 0})},
        GroundCase{"heightfield", HeightfieldShape{3, 3, 10.0f, std::vector<float>(9, 2.0f)}, at({0, -2.0f, 0})}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

TEST_F(Yard, FrozenRotationKeepsAnOffCentreHitFromSpinningTheBody) {
  add_ground();
  const Box free_box = add_box(2, {-3, 0.5f, 0});
  const Box locked_box = add_box(3, {3, 0.5f, 0});
  // The first triple leaves all three directions of movement free, the second locks all three
  // rotation axes.
  world.set_constraints(locked_box.body, Constraints{{false, false, false}, {true, true, true}});
  for (const Box& b : {free_box, locked_box}) {
    // The offset from the centre gives the push a torque of (120, -150, 0), so an unlocked box
    // both tips and turns.
    world.add_force_at(b.body, {0, 0, 300}, world.body_pose(b.body).position + glm::vec3(0.5f, 0.4f, 0));
  }
  run(0.5f);
  EXPECT_LT(std::abs(world.body_pose(free_box.body).rotation.w), 0.999f);
  EXPECT_GT(std::abs(world.body_pose(locked_box.body).rotation.w), 0.99999f);
  // The locked box must still be pushed along: the lock stops turning, not movement.
  EXPECT_GT(world.body_pose(locked_box.body).position.z, 0.1f);
}

TEST_F(Yard, KinematicBodyIgnoresGravityAndPushesABox) {
  add_ground();
  BodyDesc desc;
  desc.kinematic = true;
  desc.pose = at({-2, 0.5f, 0});
  const BodyId pusher = world.add_body(desc);
  ColliderDesc shape;
  shape.body = pusher;
  world.add_collider(shape);
  const Box box = add_box(3, {0, 0.5f, 0});
  for (int i = 1; i <= 100; ++i) {
    // One target per step, 0.03 m apart, takes the pusher from x = -2 to x = 1, through the place
    // where the box starts.
    world.move_kinematic(pusher, at({-2.0f + 0.03f * static_cast<float>(i), 0.5f, 0}));
    world.step();
  }
  EXPECT_NEAR(world.body_pose(pusher).position.y, 0.5f, 1e-5f);
  EXPECT_GT(world.body_pose(box.body).position.x, 0.8f);
}

TEST_F(Yard, CollidersOnOneBodyMoveTogetherAsACompound) {
  add_ground();
  BodyDesc desc;
  desc.pose = at({0, 2, 0});
  const BodyId body = world.add_body(desc);
  for (float x : {-1.0f, 1.0f}) {
    ColliderDesc leg;
    leg.body = body;
    leg.shape = BoxShape{{0.2f, 0.5f, 0.2f}};
    // A collider's pose is relative to its body, so the legs start at the body's height of 2 m,
    // one metre to either side.
    leg.pose = at({x, 0, 0});
    world.add_collider(leg);
  }
  run(2.0f);
  // Two legs standing 2 m apart hold the body level, at leg half height.
  const Pose pose = world.body_pose(body);
  EXPECT_NEAR(pose.position.y, 0.5f, 0.03f);
  EXPECT_GT(std::abs(pose.rotation.w), 0.999f);
}

TEST_F(Yard, RemovingABodyTakesItsCollidersAlong) {
  const Box box = add_box(2, {0, 1, 0});
  world.remove_body(box.body);
  EXPECT_FALSE(world.has_body(box.body));
  EXPECT_FALSE(world.has_collider(box.collider));
  // This test has no ground, so a hit could come only from a leftover of the box.
  EXPECT_FALSE(world.ray_cast({0, 5, 0}, {0, -1, 0}).has_value());
  world.remove_body(box.body);  // twice is harmless
  run(0.1f);
}

// What a body is made of: solid parts, triggers riding on it, and parts switched off.
struct Makeup {
  const char* name;
  int solid;
  int triggers;
  // Counted from the first part on. It must not exceed the number of parts, since it is used to
  // index the list of them.
  int disabled;
};
// GoogleTest finds this by argument-dependent lookup and prints the name in place of the struct's
// raw bytes.
void PrintTo(const Makeup& m, std::ostream* os) { *os << m.name; }

class RemovingABodyMadeOf : public Yard, public ::testing::WithParamInterface<Makeup> {};

// Every part goes with the body, whatever mix of parts it has, and the world steps on.
TEST_P(RemovingABodyMadeOf, TakesEveryPartAlong) {
  const Makeup makeup = GetParam();
  add_ground();
  BodyDesc desc;
  desc.pose = at({0, 3, 0});
  const BodyId body = world.add_body(desc);
  std::vector<ColliderId> parts;
  const auto add_part = [&](bool trigger) {
    ColliderDesc part;
    part.body = body;
    part.trigger = trigger;
    part.shape = BoxShape{glm::vec3(0.25f)};
    // The list's size is the index of the new part. Parts 0.5 m wide at 0, 0.6 and 1.2 leave gaps
    // of 0.1 m.
    part.pose = at({0.6f * static_cast<float>(parts.size()), 0, 0});
    parts.push_back(world.add_collider(part));
  };
  for (int i = 0; i < makeup.solid; ++i) add_part(false);
  for (int i = 0; i < makeup.triggers; ++i) add_part(true);
  // Solid parts were added first, so "three_solid_first_off" switches off a solid part, not a
  // trigger.
  for (int i = 0; i < makeup.disabled; ++i) world.set_collider_enabled(parts[static_cast<std::size_t>(i)], false);
  const Box other = add_box(2, {5, 0.5f, 0});
  run(0.5f);

  world.remove_body(body);

  EXPECT_FALSE(world.has_body(body));
  for (ColliderId part : parts) EXPECT_FALSE(world.has_collider(part));
  // Cast straight down through the removed body's place; a part left behind above the ground would
  // be hit first.
  const auto hit = world.ray_cast({0, 10, 0}, {0, -1, 0});
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->hit.owner, kGroundOwner);
  // Stepping on after the removal shows that the world still works and that the other box is still
  // held up.
  run(0.5f);
  EXPECT_NEAR(world.body_pose(other.body).position.y, 0.5f, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Parts, RemovingABodyMadeOf,
                         ::testing::Values(Makeup{"one_solid", 1, 0, 0}, Makeup{"two_solid", 2, 0, 0},
                                           Makeup{"three_solid", 3, 0, 0}, Makeup{"two_solid_one_trigger", 2, 1, 0},
                                           Makeup{"three_solid_first_off", 3, 0, 1}, Makeup{"triggers_only", 0, 2, 0}),
                         [](const auto& test_case) { return std::string(test_case.param.name); });

}  // namespace
}  // namespace cy::physics::test
