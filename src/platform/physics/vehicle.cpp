/*
 * Holds what both kinds of vehicle share: the driver's input, the control switch and the body's
 * sleep state. The body is kept as an id and looked up in the core on each use. Derived vehicles
 * read effective_input in before_step to get their commands.
 */
#include "platform/physics/vehicle.hpp"

#include <algorithm>
#include <string>

#include "platform/physics/boat.hpp"
#include "platform/physics/bullet_math.hpp"
#include "platform/physics/wheeled_vehicle.hpp"
#include "platform/physics/world_core.hpp"

namespace cy::physics {

Vehicle::Vehicle(WorldCore& core, BodyId body, const VehicleDesc& desc)
    : core_(core), body_(body), can_control_(desc.can_control), idle_brake_(std::clamp(desc.idle_brake, 0.0f, 1.0f)) {
  // A driven body must never fall asleep under its driver.
  core_.bodies.at(body_).never_sleeps = true;
  rigid().forceActivationState(DISABLE_DEACTIVATION);
}

Vehicle::~Vehicle() {
  const auto it = core_.bodies.find(body_);
  // The body may have been removed before its vehicle, which leaves nothing to restore.
  if (it == core_.bodies.end()) return;
  it->second.never_sleeps = false;
  // Forced because Bullet's plain setActivationState does not leave DISABLE_DEACTIVATION. A
  // kinematic body keeps its state.
  if (!it->second.kinematic) it->second.rigid->forceActivationState(ACTIVE_TAG);
}

void Vehicle::set_input(const VehicleInput& input) {
  const auto unit = [](float v) { return std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f; };
  // NaN and infinity become 0, and a negative brake such as -0.4 also ends at 0.
  input_ = {unit(input.throttle), unit(input.steer), std::max(0.0f, unit(input.brake))};
}

float Vehicle::forward_speed() const {
  const btRigidBody& body = rigid();
  // Column 2 is the body's Z axis in world space, so reversing gives a negative speed.
  return body.getLinearVelocity().dot(body.getWorldTransform().getBasis().getColumn(2));
}

WheelState Vehicle::wheel(std::size_t index) const {
  throw PhysicsError("vehicle wheel: index " + std::to_string(index) + " past the " + std::to_string(wheel_count()) +
                     " wheels");
}

VehicleInput Vehicle::effective_input() const {
  if (can_control_) return input_;
  return {0.0f, 0.0f, idle_brake_};
}

btRigidBody& Vehicle::rigid() const { return *core_.bodies.at(body_).rigid; }

std::unique_ptr<Vehicle> make_vehicle(WorldCore& core, BodyId body, const VehicleDesc& desc) {
  if (const auto* wheeled = std::get_if<WheeledDesc>(&desc.mode))
    return std::make_unique<WheeledVehicle>(core, body, desc, *wheeled);
  return std::make_unique<Boat>(core, body, desc, std::get<BoatDesc>(desc.mode));
}

}  // namespace cy::physics
