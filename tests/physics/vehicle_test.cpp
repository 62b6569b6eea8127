#include "vehicle_fixture.hpp"

namespace cy::physics::test {
namespace {

class Truck : public Driving {
 protected:
  void SetUp() override {
    add_ground();
    truck_ = add_truck(80, {0, 1.0f, 0});
    run(1.0f);  // settle on the springs
  }
  Machine truck_{};
};

TEST_F(Truck, SettlesOnItsWheels) {
  const Vehicle& v = world.vehicle(truck_.vehicle);
  ASSERT_EQ(v.wheel_count(), 4u);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_TRUE(v.wheel(i).in_contact) << i;
  EXPECT_NEAR(pose(truck_).position.y, 0.95f, 0.06f);
  EXPECT_LT(std::abs(speed(truck_)), 0.05f);
  EXPECT_THROW(v.wheel(4), PhysicsError);
}

TEST_F(Truck, ThrottleDrivesItForwardAlongZAndSpinsTheWheels) {
  drive(truck_, {1, 0, 0}, 3.0f);
  const Pose p = pose(truck_);
  EXPECT_GT(speed(truck_), 5.0f);
  EXPECT_LT(speed(truck_), 12.5f);  // top speed
  EXPECT_GT(p.position.z, 6.0f);
  EXPECT_NEAR(p.position.x, 0.0f, 0.1f);
  EXPECT_NEAR(heading(p), 0.0f, 1.0f);
  const WheelState rear = world.vehicle(truck_.vehicle).wheel(0);
  // Rolled about p.z / radius radians.
  EXPECT_NEAR(glm::radians(rear.spin_angle), p.position.z / 0.4f, 0.15f * p.position.z / 0.4f);
}

TEST_F(Truck, ReverseThrottleFromRestBacksUp) {
  drive(truck_, {-1, 0, 0}, 2.0f);
  EXPECT_LT(speed(truck_), -2.0f);
  EXPECT_LT(pose(truck_).position.z, -1.0f);
}

TEST_F(Truck, SteeringRightTurnsTheNoseTowardsPlusX) {
  drive(truck_, {0.6f, 1, 0}, 3.0f);
  const WheelState front = world.vehicle(truck_.vehicle).wheel(1);
  EXPECT_NEAR(front.steer_angle, 30.0f, 0.01f);
  EXPECT_GT(heading(pose(truck_)), 30.0f);
  EXPECT_GT(pose(truck_).position.x, 1.0f);
  // And left is the mirror image.
  Machine other = add_truck(81, {20, 1.0f, 0});
  run(1.0f);
  drive(other, {0.6f, -1, 0}, 3.0f);
  EXPECT_LT(heading(pose(other)), -30.0f);
}

// A second and a half of full steering at speed: above its full-lock speed a truck's lock shrinks as
// 1/speed, so it turns far less than one that keeps the full lock, and full lock is back at rest.
TEST_F(Truck, SteeringLockShrinksWithSpeed) {
  constexpr float kFullLockSpeed = 4.0f;
  WheeledDesc tuning;
  tuning.full_lock_speed = kFullLockSpeed;
  Machine gentle = add_truck(81, {20, 1.0f, 0}, true, tuning);
  run(1.0f);
  drive(truck_, {1, 0, 0}, 0);
  drive(gentle, {1, 0, 0}, 3.0f);
  const float v = speed(gentle);
  ASSERT_GT(v, 2 * kFullLockSpeed);
  const float sharp_start = heading(pose(truck_)), gentle_start = heading(pose(gentle));
  drive(truck_, {1, 1, 0}, 0);
  drive(gentle, {1, 1, 0}, 1.5f);
  const float sharp_turn = heading(pose(truck_)) - sharp_start, gentle_turn = heading(pose(gentle)) - gentle_start;
  EXPECT_GT(gentle_turn, 1.0f);
  EXPECT_LT(gentle_turn, 0.7f * sharp_turn);
  EXPECT_NEAR(world.vehicle(gentle.vehicle).wheel(1).steer_angle, 30.0f * kFullLockSpeed / speed(gentle), 1.5f);

  drive(gentle, {0, 1, 1}, 4.0f);  // brakes to a stop, still steering
  EXPECT_LT(std::abs(speed(gentle)), 0.1f);
  EXPECT_NEAR(world.vehicle(gentle.vehicle).wheel(1).steer_angle, 30.0f, 0.01f);
}

TEST_F(Truck, BrakeStopsIt) {
  drive(truck_, {1, 0, 0}, 2.0f);
  ASSERT_GT(speed(truck_), 4.0f);
  drive(truck_, {0, 0, 1}, 1.5f);
  EXPECT_LT(std::abs(speed(truck_)), 0.1f);
}

// Letting go of the throttle: by default the truck rolls on; with a release brake it brakes to a
// stop and stays there. A stick resting near its centre counts as let go.
TEST_F(Truck, ReleaseBrakeStopsItWhenNoThrottleIsHeld) {
  WheeledDesc tuning;
  tuning.release_brake = 0.5f;
  Machine braking = add_truck(81, {20, 1.0f, 0}, true, tuning);
  run(1.0f);
  drive(truck_, {1, 0, 0}, 0);
  drive(braking, {1, 0, 0}, 2.0f);
  ASSERT_GT(speed(truck_), 4.0f);
  ASSERT_GT(speed(braking), 4.0f);
  drive(truck_, {0, 0, 0}, 0);
  drive(braking, {0.02f, 0.5f, 0}, 2.5f);
  EXPECT_GT(speed(truck_), 3.0f) << "no release brake: it rolls on";
  EXPECT_LT(std::abs(speed(braking)), 0.1f);
  const Pose stopped = pose(braking);
  run(2.0f);
  EXPECT_NEAR(pose(braking).position.z, stopped.position.z, 0.05f);
  drive(braking, {1, 0, 0}, 1.0f);
  EXPECT_GT(speed(braking), 2.0f) << "the throttle lets the brake off";
}

TEST_F(Truck, ReverseTopSpeedCapsBackingUpOnly) {
  WheeledDesc tuning;
  tuning.reverse_top_speed = 2.0f;
  Machine capped = add_truck(81, {20, 1.0f, 0}, true, tuning);
  run(1.0f);
  drive(truck_, {-1, 0, 0}, 0);
  drive(capped, {-1, 0, 0}, 5.0f);
  EXPECT_LT(speed(truck_), -6.0f) << "uncapped, it backs up as fast as it drives";
  EXPECT_LT(speed(capped), -1.6f);
  EXPECT_GT(speed(capped), -2.05f);
  drive(capped, {1, 0, 0}, 4.0f);
  EXPECT_GT(speed(capped), 6.0f) << "forwards it keeps its top speed";
}

TEST_F(Truck, ThrottleAgainstTheMotionBrakesBeforeReversing) {
  drive(truck_, {1, 0, 0}, 2.0f);
  const float z_before = pose(truck_).position.z;
  drive(truck_, {-1, 0, 0}, 0.3f);
  EXPECT_GT(speed(truck_), 0.5f);  // still rolling forward, slowing
  EXPECT_GT(pose(truck_).position.z, z_before);
}

TEST_F(Truck, WithoutControlItIgnoresTheDriverAndBrakesGently) {
  Vehicle& v = world.vehicle(truck_.vehicle);
  drive(truck_, {1, 0, 0}, 2.0f);
  const float cruising = speed(truck_);
  v.set_can_control(false);
  run(0.5f);
  const float after_half_second = speed(truck_);
  EXPECT_LT(after_half_second, cruising);
  EXPECT_GT(after_half_second, cruising - 4.0f);  // gently: not a full stop at once
  run(4.0f);
  EXPECT_LT(std::abs(speed(truck_)), 0.1f);
  // Full throttle and steering are ignored while control is off.
  const Pose parked = pose(truck_);
  drive(truck_, {1, 1, 0}, 1.0f);
  EXPECT_NEAR(pose(truck_).position.z, parked.position.z, 0.05f);
  EXPECT_NEAR(world.vehicle(truck_.vehicle).wheel(1).steer_angle, 0.0f, 0.01f);
  v.set_can_control(true);
  run(1.0f);
  EXPECT_GT(speed(truck_), 1.0f);
}

TEST_F(Truck, DragTwoHundredStopsItAndDragPointZeroFiveReleasesIt) {
  drive(truck_, {1, 0, 0}, 2.0f);
  world.set_linear_drag(truck_.body, 200.0f);
  world.vehicle(truck_.vehicle).set_can_control(false);
  run(0.5f);
  EXPECT_LT(std::abs(speed(truck_)), 0.05f);
  world.set_linear_drag(truck_.body, 0.05f);
  world.vehicle(truck_.vehicle).set_can_control(true);
  run(1.0f);
  EXPECT_GT(speed(truck_), 1.0f);
}

TEST_F(Truck, ALongParkedTruckStillAnswersItsDriver) {
  // Resting bodies fall asleep after a couple of seconds; a vehicle's body must not, even after
  // its mass or colliders change.
  run(5.0f);
  world.set_mass(truck_.body, 1600.0f);
  run(5.0f);
  drive(truck_, {1, 0, 0}, 1.0f);
  EXPECT_GT(speed(truck_), 1.0f);
}

TEST_F(Truck, CollidesWithABoxInItsWay) {
  const Box crate = add_box(82, {0, 0.5f, 8}, glm::vec3(0.5f), 50.0f);
  drive(truck_, {1, 0, 0}, 4.0f);
  // The crate was shoved ahead, not driven through.
  EXPECT_GT(world.body_pose(crate.body).position.z, pose(truck_).position.z + 2.0f);
}

TEST_F(Truck, ATrailerOnAHitchFollows) {
  Machine trailer = add_truck(83, {0, 1.0f, -5.5f}, /*driven=*/false);
  world.add_point_joint(truck_.body, trailer.body, {0, 0.9f, -2.75f});
  // The hitch as seen from each body: behind the truck, in front of the trailer.
  const auto hitch_of = [&](const Machine& m, glm::vec3 local) {
    const Pose p = pose(m);
    return p.position + p.rotation * local;
  };
  const glm::vec3 truck_end{0, -0.1f, -2.75f};
  const glm::vec3 trailer_end{0, -0.1f, 2.75f};
  drive(truck_, {1, 0.3f, 0}, 4.0f);
  EXPECT_GT(pose(trailer).position.z, 3.0f);
  EXPECT_LT(glm::distance(hitch_of(truck_, truck_end), hitch_of(trailer, trailer_end)), 0.1f);
  // It swung after the truck into the turn.
  EXPECT_GT(heading(pose(trailer)), 5.0f);
  // Both still upright on their wheels.
  for (const Machine& m : {truck_, trailer}) EXPECT_GT((pose(m).rotation * glm::vec3(0, 1, 0)).y, 0.95f);
}

}  // namespace
}  // namespace cy::physics::test
