// The game's linear drag, through Rigidbody.drag: each step velocity *= 1 / (1 + drag * step).
#include <cmath>

#include "scene_fixture.hpp"

namespace cy::testing {
namespace {

// Gravity is off and nothing else is in the scene, so drag alone can change the crate's velocity.
constexpr char kFloatingCrate[] = R"({"objects": [
  {"name": "Crate", "components": [{"type": "Rigidbody", "useGravity": false}, {"type": "BoxCollider"}]}]})";

struct DragCase {
  float drag;
  int steps;
};

class Drag : public PhysicsScene, public ::testing::WithParamInterface<DragCase> {};

TEST_P(Drag, ScalesVelocityEveryStep) {
  const auto [drag, n] = GetParam();
  load(kFloatingCrate);
  Rigidbody& crate = component<Rigidbody>("Crate");
  crate.drag = drag;
  crate.set_velocity({10, 0, 0});
  steps(n);
  // The 0.02 has to equal the world's step, since steps(n) runs one step per frame. With drag 200
  // the factor is 1 / (1 + 200 * 0.02) = 0.2, so one step takes 10 to 2 and five take it to
  // 0.0032.
  const float expected = 10.0f * std::pow(1.0f / (1.0f + drag * 0.02f), static_cast<float>(n));
  EXPECT_NEAR(crate.velocity().x, expected, 1e-3f * 10.0f);
}
// Drag 0 gives a factor of exactly 1, so that case checks that the speed stays at 10 for all 50
// steps.
INSTANTIATE_TEST_SUITE_P(Values, Drag,
                         ::testing::Values(DragCase{0, 50}, DragCase{0.05f, 50}, DragCase{1, 25}, DragCase{200, 1},
                                           DragCase{200, 5}));

TEST_F(PhysicsScene, DragSetByCodeMidRunStopsTheBodyWithinAMoment) {
  load(kFloatingCrate);
  Rigidbody& crate = component<Rigidbody>("Crate");
  crate.set_velocity({10, 0, 0});
  seconds(1);
  EXPECT_NEAR(crate.velocity().x, 10.0f, 1e-3f);
  crate.drag = 200;
  seconds(0.2f);
  // 0.2 s is ten steps at a factor of 0.2 each, which leaves about 1e-6 of the original 10.
  EXPECT_LT(crate.velocity().x, 0.01f);
  const float stopped_at = position("Crate").x;
  crate.drag = 0.05f;  // released: it keeps the little speed it has, no jump
  seconds(1);
  EXPECT_NEAR(position("Crate").x, stopped_at, 0.01f);
}

TEST_F(PhysicsScene, KinematicBodyFollowsItsTransformAndIgnoresGravity) {
  load(
      R"({"objects": [{"name": "Lift", "components": [{"type": "Rigidbody", "isKinematic": true}, {"type": "BoxCollider"}]}]})");
  // The scene leaves useGravity at its default, so an unmoved Lift shows that being kinematic
  // holds it up.
  seconds(1);
  EXPECT_EQ(position("Lift"), vec3(0));
  object("Lift").transform().set_position({0, 2, 0});
  steps(1);
  EXPECT_EQ(position("Lift"), vec3(0, 2, 0));
  component<Rigidbody>("Lift").isKinematic = false;
  seconds(0.5f);
  EXPECT_LT(position("Lift").y, 1.0f);
}

}  // namespace
}  // namespace cy::testing
