/*
 * Drives a boat on level water and checks its height, heading and speed. SetUp drops the ship from
 * one metre above the water and lets it settle, so each test starts from a ship afloat and at
 * rest. Inputs are then held for a few seconds before the body's state is read.
 */
#include "vehicle_fixture.hpp"

namespace cy::physics::test {
namespace {

constexpr float kWater = 2.0f;

class Ship : public Driving {
 protected:
  void SetUp() override {
    ship_ = add_boat(90, {0, kWater + 1.0f, 0}, kWater);
    run(8.0f);  // drops in and stops bobbing
  }
  Machine ship_{};
};

TEST_F(Ship, FloatsLevelAtItsWaterHeight) {
  const Pose p = pose(ship_);
  EXPECT_NEAR(p.position.y, kWater, 0.02f);
  // The ship's own up axis in world space; 0.999 allows a tilt of about 2.5 degrees.
  EXPECT_GT((p.rotation * glm::vec3(0, 1, 0)).y, 0.999f);
  EXPECT_LT(glm::length(world.linear_velocity(ship_.body)), 0.02f);
}

TEST_F(Ship, PushesForwardAndTurnsWithTheRudder) {
  drive(ship_, {1, 0, 0}, 4.0f);
  EXPECT_GT(speed(ship_), 3.0f);
  EXPECT_GT(pose(ship_).position.z, 5.0f);
  EXPECT_NEAR(heading(pose(ship_)), 0.0f, 1.0f);
  drive(ship_, {1, 1, 0}, 3.0f);
  EXPECT_GT(heading(pose(ship_)), 20.0f);
  EXPECT_NEAR(pose(ship_).position.y, kWater, 0.1f);
}

TEST_F(Ship, TheRudderAloneDoesNotTurnAShipAtRest) {
  drive(ship_, {0, 1, 0}, 2.0f);
  EXPECT_NEAR(heading(pose(ship_)), 0.0f, 0.5f);
}

TEST_F(Ship, DragTwoHundredBringsItToRest) {
  drive(ship_, {1, 0, 0}, 4.0f);
  ASSERT_GT(speed(ship_), 3.0f);
  world.set_linear_drag(ship_.body, 200.0f);
  world.vehicle(ship_.vehicle).set_can_control(false);
  run(0.3f);
  EXPECT_LT(glm::length(world.linear_velocity(ship_.body)), 0.05f);
  // Taken after the stop, so the next check measures drift alone.
  const float z = pose(ship_).position.z;
  run(2.0f);
  EXPECT_NEAR(pose(ship_).position.z, z, 0.05f);
  EXPECT_NEAR(pose(ship_).position.y, kWater, 0.1f);
}

}  // namespace
}  // namespace cy::physics::test
