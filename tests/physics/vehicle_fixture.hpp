/*
 * Builds the vehicles for the driving tests on top of the shared yard. Each one starts as a body
 * with a single box collider; wheels or float points are then described relative to that body and
 * attached as a vehicle. The returned pair of ids is what the driving and reading helpers take,
 * since motion is read from the vehicle and pose from the body.
 */
#pragma once
// A truck, a trailer and a boat for the driving tests.
#include <cmath>

#include "yard_fixture.hpp"

namespace cy::physics::test {

// Heading in degrees from +Z, positive towards +X.
inline float heading(const Pose& pose) {
  // Only the horizontal part of the forward direction counts: facing +X gives atan2(1, 0) = 90
  // degrees, facing -X gives -90.
  const glm::vec3 forward = pose.rotation * glm::vec3(0, 0, 1);
  return glm::degrees(std::atan2(forward.x, forward.z));
}

class Driving : public Yard {
 protected:
  struct Machine {
    BodyId body;
    VehicleId vehicle;
  };

  // A 1.5 t two-axle truck, 4 m long, resting on its wheels near `position`, tuned as `wheeled`
  // (whose wheels are replaced).
  Machine add_truck(OwnerId owner, glm::vec3 position, bool driven = true, WheeledDesc wheeled = {}) {
    const BodyId body = add_hull(owner, position, {1.0f, 0.5f, 2.0f}, 1500.0f);
    wheeled.wheels.clear();
    for (float x : {-0.9f, 0.9f}) {
      // Wheel order follows the loops: 0 is rear at -x, 1 front at -x, 2 rear at +x, 3 front at
      // +x. Tests that read a wheel by index depend on it.
      for (float z : {-1.4f, 1.4f}) {
        WheelDesc wheel;
        wheel.position = {x, -0.3f, z};
        // Front wheels steer and rear wheels drive; without `driven` no wheel does either, which
        // makes a trailer.
        wheel.steered = driven && z > 0.0f;
        wheel.driven = driven && z < 0.0f;
        wheeled.wheels.push_back(wheel);
      }
    }
    VehicleDesc desc;
    desc.mode = wheeled;
    if (!driven) {
      desc.can_control = false;
      desc.idle_brake = 0.0f;
    }
    return {body, world.add_vehicle(body, desc)};
  }

  Machine add_boat(OwnerId owner, glm::vec3 position, float water_height) {
    const BodyId body = add_hull(owner, position, {1.5f, 0.5f, 3.0f}, 3000.0f);
    BoatDesc boat;
    boat.water_height = water_height;
    // The corners of the hull's footprint at mid height, matching the half extents 1.5 and 3
    // above; change them together.
    boat.float_points = {{-1.5f, 0, -3}, {1.5f, 0, -3}, {-1.5f, 0, 3}, {1.5f, 0, 3}};
    VehicleDesc desc;
    desc.mode = boat;
    return {body, world.add_vehicle(body, desc)};
  }

  BodyId add_hull(OwnerId owner, glm::vec3 position, glm::vec3 half, float mass) {
    BodyDesc desc;
    desc.owner = owner;
    desc.pose = at(position);
    desc.mass = mass;
    desc.linear_drag = 0.05f;
    // The body comes first because the collider needs its id.
    const BodyId body = world.add_body(desc);
    ColliderDesc hull;
    hull.owner = owner;
    hull.body = body;
    hull.shape = BoxShape{half};
    world.add_collider(hull);
    return body;
  }

  // The input is not reset after the run, so a later run() starts with it still set.
  void drive(const Machine& m, VehicleInput input, float seconds) {
    world.vehicle(m.vehicle).set_input(input);
    run(seconds);
  }

  float speed(const Machine& m) { return world.vehicle(m.vehicle).forward_speed(); }
  Pose pose(const Machine& m) { return world.body_pose(m.body); }
};

}  // namespace cy::physics::test
