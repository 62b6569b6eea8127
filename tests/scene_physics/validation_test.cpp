// Bad physics values in a scene stop the load with a message naming the object, the component,
// the field and the problem.
#include "scene_fixture.hpp"

namespace cy::testing {
namespace {

// components is a whole JSON array, brackets included, because the test pastes it unquoted into
// the scene text.
struct BadScene {
  const char* components;
  const char* expected;  // part of the message
};

class BadPhysicsScene : public PhysicsScene, public ::testing::WithParamInterface<BadScene> {};

TEST_P(BadPhysicsScene, IsRefusedWithAClearMessage) {
  const std::string scene =
      std::string(R"({"objects": [{"name": "Thing", "components": )") + GetParam().components + "}]}";
  const std::string message = load_error(scene);
  // The place and the problem are looked for separately, so a case may give just the tail of a
  // message, such as "slopeLimit".
  EXPECT_NE(message.find("test scene: object Thing"), std::string::npos) << message;
  EXPECT_NE(message.find(GetParam().expected), std::string::npos) << message;
}

// Each row aims at one refusal and fills in what an earlier check might otherwise refuse. The
// capsule's height of 1 is less than twice its radius of 1. The row with wheelOffsets but no
// Rigidbody must fail on the missing body, and the next has the body but no wheels. The
// releaseBrake and reverseSpeed rows supply both, so only the bad number is left to report.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadPhysicsScene,
    ::testing::Values(BadScene{R"([{"type": "Rigidbody", "mass": 0}])", "component Rigidbody: mass: must be positive"},
                      BadScene{R"([{"type": "Rigidbody", "drag": -1}])",
                               "component Rigidbody: drag: must be 0 or more"},
                      BadScene{R"([{"type": "BoxCollider", "size": [1, 0, 1]}])",
                               "component BoxCollider: size: every side must be positive"},
                      BadScene{R"([{"type": "CapsuleCollider", "radius": 1, "height": 1}])",
                               "height: must be at least twice the radius"},
                      BadScene{R"([{"type": "SphereCollider", "friction": -0.1}])", "friction: must be 0 or more"},
                      BadScene{R"([{"type": "VehicleController", "wheelOffsets": [[0, 0, 1]]}])",
                               "component VehicleController: needs a Rigidbody on the same object"},
                      BadScene{R"([{"type": "Rigidbody"}, {"type": "VehicleController"}])",
                               "wheels: a wheeled vehicle needs wheel objects or wheelOffsets"},
                      BadScene{R"([{"type": "Rigidbody"},
                                     {"type": "VehicleController", "wheelOffsets": [[0, 0, 1]], "releaseBrake": 1.5}])",
                               "releaseBrake: must be between 0 and 1"},
                      BadScene{R"([{"type": "Rigidbody"},
                                     {"type": "VehicleController", "wheelOffsets": [[0, 0, 1]], "reverseSpeed": -2}])",
                               "reverseSpeed: must be 0 (as topSpeed) or more"},
                      BadScene{R"([{"type": "Rigidbody"}, {"type": "VehicleController", "mode": "Hovercraft"}])",
                               "field mode: expected one of Wheeled, Boat"},
                      BadScene{R"([{"type": "ParticleSystem", "lifetime": 0}])", "lifetime: must be positive"},
                      BadScene{R"([{"type": "CharacterController", "slopeLimit": 90}])", "slopeLimit"}));

// A value set by code that the physics refuses is logged, and the scene keeps running.
TEST_F(PhysicsScene, RefusedValueFromCodeIsLoggedOnceAndKeepsTheOldOne) {
  load(
      R"({"objects": [{"name": "Crate", "components": [{"type": "Rigidbody", "mass": 2}, {"type": "BoxCollider"}]}]})");
  std::vector<std::string> errors;
  log::set_quiet(true);
  // The sink holds a reference to the local errors vector, so it must be removed before this test
  // returns.
  log::set_sink([&](log::Level level, std::string_view line) {
    if (level == log::Level::error) errors.emplace_back(line);
  });
  // One step runs with the valid mass of 2 first, so the later value arrives as a change to a
  // running scene.
  steps(1);
  component<Rigidbody>("Crate").mass = -5;
  // Ten steps with the bad value still in the field: a report on every step would give ten errors
  // instead of one.
  steps(10);
  // Sink and quiet mode are restored before the ASSERT below, which returns from the test when it
  // fails and would skip any cleanup after it.
  log::set_sink(nullptr);
  log::set_quiet(false);
  // Must be an ASSERT, because the next line reads errors[0].
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Crate: rigid body: set mass: mass must be positive"), std::string::npos) << errors[0];
  EXPECT_LT(position("Crate").y, -0.1f);  // still falling with its old mass
}

}  // namespace
}  // namespace cy::testing
