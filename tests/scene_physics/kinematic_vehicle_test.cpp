// A vehicle whose body is made kinematic (the trailer at its hand-over) stops driving without an
// error, and drives again once its body is dynamic.
#include "driving_fixture.hpp"
#include "platform/scene/physics_components.hpp"

namespace cy::testing {
namespace {

TEST_F(Driving, KinematicBodySuspendsTheVehicleWithoutAnError) {
  std::vector<std::string> errors;
  log::set_sink([&](log::Level l, std::string_view m) {
    if (l == log::Level::error) errors.emplace_back(m);
  });
  load(truck_scene(true));
  settle();
  // The hand-over: the truck and its trailer both become kinematic.
  auto& body = component<Rigidbody>("Truck");
  auto& trailer = component<Rigidbody>("Trailer");
  body.isKinematic = true;
  trailer.isKinematic = true;
  axes::set("Vertical", 1);
  const vec3 parked = position("Truck");
  seconds(1);
  EXPECT_NEAR(glm::length(position("Truck") - parked), 0.0f, 1e-3f);
  body.isKinematic = false;
  trailer.isKinematic = false;
  seconds(2);
  EXPECT_GT(position("Truck").z - parked.z, 2);
  log::set_sink(nullptr);
  axes::set("Vertical", 0);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace cy::testing
