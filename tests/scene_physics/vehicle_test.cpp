// The driving kit's vehicle controller through the scene: driving on the rig's axes, steering,
// stopping by drag, the can-control switch, wheel objects, trailers and the boat.
#include "driving_fixture.hpp"

namespace cy::testing {
namespace {

TEST_F(Driving, TruckDrivesForwardOnTheVerticalAxis) {
  load(truck_scene());
  settle();
  const vec3 start = position("Truck");
  EXPECT_NEAR(start.y, 1.0f, 0.3f);  // resting on its springs
  axes::set("Vertical", 1);
  seconds(3);
  VehicleController& truck = component<VehicleController>("Truck");
  EXPECT_GT(truck.speed(), 6);
  EXPECT_GT(position("Truck").z - start.z, 9);
  EXPECT_NEAR(position("Truck").x, start.x, 0.3f);
  axes::set("Vertical", -1);  // against the motion: brakes, then reverses
  seconds(0.8f);
  EXPECT_LT(std::abs(truck.speed()), 1.5f);
  seconds(1);
  EXPECT_LT(truck.speed(), -1);
}

TEST_F(Driving, HorizontalAxisSteersTowardsPlusX) {
  load(truck_scene());
  settle();
  axes::set("Vertical", 1);
  axes::set("Horizontal", 1);
  seconds(3);
  EXPECT_GT(heading("Truck"), 30);
  EXPECT_GT(position("Truck").x, 2);
  // The front wheel objects turn their axles with the steering, the rear ones do not.
  const vec3 front = object("Truck/WheelFL").transform().right();
  const vec3 rear = object("Truck/WheelRL").transform().right();
  const vec3 body = object("Truck").transform().right();
  EXPECT_GT(glm::degrees(std::acos(std::clamp(glm::dot(front, body), -1.0f, 1.0f))), 20);
  EXPECT_GT(glm::dot(glm::cross(body, front), object("Truck").transform().up()), 0);  // turned towards +X
  EXPECT_NEAR(glm::dot(rear, body), 1.0f, 1e-3f);
}

TEST_F(Driving, WheelObjectsSpinWithSpeedAndRideOnTheGround) {
  load(truck_scene());
  settle();
  Transform& wheel = object("Truck/WheelRL").transform();
  EXPECT_NEAR(wheel.position().y, 0.45f, 0.05f);  // the wheel radius above the ground
  const quat rest = wheel.local_rotation();
  axes::set("Vertical", 1);
  steps(1);
  const quat before = wheel.local_rotation();
  steps(1);
  // Rolling forward turns the top of the wheel forward (its up vector gains +Z).
  const vec3 up_before = before * kUp, up_after = wheel.local_rotation() * kUp;
  EXPECT_NE(before, rest);
  EXPECT_GT(glm::length(up_after - up_before), 0);
  const float spin = std::atan2(up_after.z, up_after.y) - std::atan2(up_before.z, up_before.y);
  EXPECT_GT(spin, 0);
}

TEST_F(Driving, DragOf200StopsTheTruck) {
  load(truck_scene());
  settle();
  axes::set("Vertical", 1);
  seconds(3);
  ASSERT_GT(component<VehicleController>("Truck").speed(), 6);
  component<Rigidbody>("Truck").drag = 200;
  seconds(0.5f);
  const vec3 stopped = position("Truck");
  seconds(1);
  EXPECT_LT(glm::length(position("Truck") - stopped), 0.1f);
}

TEST_F(Driving, TakingControlAwayBrakesGently) {
  load(truck_scene());
  VehicleController& truck = component<VehicleController>("Truck");
  settle();
  axes::set("Vertical", 1);
  seconds(3);
  const float cruising = truck.speed();
  ASSERT_GT(cruising, 6);
  truck.canControl = false;  // the pedal is still down
  seconds(0.5f);
  EXPECT_LT(truck.speed(), cruising);
  EXPECT_GT(truck.speed(), cruising * 0.6f);  // gently: not a full stop
  seconds(5);
  EXPECT_LT(std::abs(truck.speed()), 0.2f);
}

TEST_F(Driving, TrailerOnTheHitchFollowsTheTruck) {
  load(truck_scene(true));
  // The hitch, as a point of the truck and of the trailer (3 m ahead of the trailer's centre).
  const auto hitch_gap = [&] {
    return glm::length(object("Truck").transform().transform_point({0, -0.3f, -2.5f}) -
                       object("Trailer").transform().transform_point({0, -0.3f, 3.0f}));
  };
  settle();
  EXPECT_LT(hitch_gap(), 0.05f);
  const float trailer_start = position("Trailer").z;
  axes::set("Vertical", 1);
  seconds(4);
  EXPECT_GT(position("Trailer").z - trailer_start, 10);
  EXPECT_LT(hitch_gap(), 0.05f);
  // Off the pedal the pair coasts: the towed trailer rolls without the idle brake.
  VehicleController& truck = component<VehicleController>("Truck");
  const float cruising = truck.speed();
  axes::set("Vertical", 0);
  seconds(1);
  EXPECT_GT(truck.speed(), 0.9f * cruising);
  axes::set("Vertical", 1);
  seconds(1);
  // Round a bend: the trailer swings after the truck and stays on the hitch.
  axes::set("Vertical", 0.4f);
  axes::set("Horizontal", 0.5f);
  seconds(3);
  EXPECT_GT(position("Trailer").x, 0.5f);
  EXPECT_LT(hitch_gap(), 0.05f);
}

TEST_F(Driving, BoatFloatsAtTheWaterHeightPushesForwardAndStops) {
  load(kShipScene);
  seconds(8);
  EXPECT_NEAR(position("Ship").y, 0.0f, 0.1f);
  EXPECT_LT(std::abs(component<Rigidbody>("Ship").velocity().y), 0.1f);
  axes::set("Vertical", 1);
  seconds(5);
  EXPECT_GT(position("Ship").z, 10);
  EXPECT_NEAR(position("Ship").y, 0.0f, 0.3f);
  axes::set("Horizontal", 1);
  seconds(3);
  EXPECT_GT(heading("Ship"), 15);
  component<Rigidbody>("Ship").drag = 200;
  seconds(0.5f);
  EXPECT_LT(glm::length(component<Rigidbody>("Ship").velocity()), 0.1f);
}

class NoControl : public Driving, public ::testing::WithParamInterface<std::string> {};

TEST_P(NoControl, VehicleIgnoresTheDriversInput) {
  load(GetParam());
  VehicleController& vehicle = *world.find_component<VehicleController>();
  vehicle.canControl = false;
  settle();
  const vec3 start = vehicle.transform().position();
  axes::set("Vertical", 1);
  axes::set("Horizontal", 1);
  seconds(2);
  const vec3 moved = vehicle.transform().position() - start;
  EXPECT_LT(glm::length(vec2(moved.x, moved.z)), 0.05f);
}
INSTANTIATE_TEST_SUITE_P(Vehicles, NoControl, ::testing::Values(truck_scene(), kShipScene));

}  // namespace
}  // namespace cy::testing
