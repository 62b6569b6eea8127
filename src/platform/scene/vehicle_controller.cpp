/*
 * Describes a wheeled vehicle or a boat to the physics from scene fields, and copies the wheels'
 * physical state back onto the objects that show them. Enabling hands the controller to the
 * PhysicsSystem, a friend that can reach the private methods: describe for the build, driver_input
 * for the axes and show_wheels for the display. The first showing stores each wheel's resting
 * rotation and later ones start from it, so the wheels must still be in their rest pose at that
 * moment.
 */
#include "platform/scene/vehicle_controller.hpp"

#include <string>

#include "platform/core/register.hpp"
#include "platform/core/world.hpp"
#include "platform/input/axes.hpp"
#include "platform/input/axis_name_field.hpp"
#include "platform/scene/physics_components.hpp"
#include "platform/scene/physics_system.hpp"

namespace cy {

template <>
struct EnumNames<VehicleMode> {
  static constexpr std::pair<VehicleMode, const char*> values[] = {{VehicleMode::wheeled, "Wheeled"},
                                                                   {VehicleMode::boat, "Boat"}};
};

namespace {

// A world point in the unscaled frame of `t` (the frame of its physics body).
vec3 body_frame_point(const Transform& t, vec3 world_point) {
  // Undoes position and rotation but not scale, so the result stays in world-sized metres: an axle
  // 3 m ahead of an object scaled by 2 gives z = 3, not 1.5.
  return glm::inverse(t.rotation()) * (world_point - t.position());
}

// Waterline corners of the hull's box collider, at its centre height.
std::vector<vec3> hull_corners(const GameObject& object) {
  const auto* box = object.get_component<BoxCollider>();
  if (!box) return physics::BoatDesc{}.float_points;
  // The box is given in the object's own units, so size and centre both take the world scale. A 4
  // x 2 x 10 box at scale 1 gives corners at x = ±2 and z = ±5 around its centre.
  const vec3 half = box->size * object.transform().lossy_scale() * 0.5f;
  const vec3 c = box->center * object.transform().lossy_scale();
  std::vector<vec3> corners;
  for (float x : {-half.x, half.x})
    for (float z : {-half.z, half.z}) corners.push_back(c + vec3(x, 0, z));
  return corners;
}

}  // namespace

void VehicleController::on_enable() {
  if (auto* system = PhysicsSystem::of(world())) system->track(*this);
}

void VehicleController::on_disable() {
  if (auto* system = PhysicsSystem::of(world())) system->forget(*this);
}

float VehicleController::speed() const {
  auto* system = PhysicsSystem::of(world());
  const auto id = system ? system->vehicle_of(*this) : std::nullopt;
  return id ? system->physics().vehicle(*id).forward_speed() : 0.0f;
}

physics::VehicleDesc VehicleController::describe(bool towed) const {
  physics::VehicleDesc desc;
  desc.can_control = canControl;
  // A towed vehicle gets no idle brake, as it would drag against the vehicle pulling it.
  desc.idle_brake = towed ? 0.0f : idleBrake;
  if (mode == VehicleMode::boat) {
    physics::BoatDesc boat;
    boat.water_height = waterHeight;
    boat.thrust_acceleration = push;
    boat.turn_acceleration = rudder;
    boat.float_points = floatPoints.empty() ? hull_corners(game_object()) : floatPoints;
    desc.mode = boat;
    return desc;
  }
  std::vector<vec3> centres = wheelOffsets;
  // Wheel objects, when given, replace wheelOffsets altogether; where they stand at this moment is
  // taken as the wheel centres at rest.
  if (!wheels.empty()) {
    centres.clear();
    for (const Ref<GameObject>& wheel : wheels)
      if (wheel) centres.push_back(body_frame_point(transform(), wheel->transform().position()));
  }
  physics::WheeledDesc wheeled;
  wheeled.motor_acceleration = motorAcceleration;
  wheeled.top_speed = topSpeed;
  if (reverseSpeed > 0) wheeled.reverse_top_speed = reverseSpeed;
  wheeled.brake_deceleration = brakeDeceleration;
  wheeled.release_brake = releaseBrake;
  wheeled.max_steer_angle = maxSteerAngle;
  wheeled.steer_rate = steerRate;
  wheeled.full_lock_speed = fullLockSpeed;
  wheeled.grip = grip;
  wheeled.suspension_stiffness = suspensionStiffness;
  wheeled.suspension_damping = suspensionDamping;
  wheeled.suspension_travel = suspensionTravel;
  for (const vec3& centre : centres) {
    physics::WheelDesc w;
    // The mounting point sits one rest length above the wheel centre: a centre at y = 0.5 with the
    // default 0.35 gives 0.85.
    w.position = centre + kUp * suspensionRest;
    w.radius = wheelRadius;
    w.suspension_rest = suspensionRest;
    w.steered = centre.z > 0;
    // A wheel level with the origin (z = 0) drives and does not steer. With axles at z = 2 and z =
    // -2 the front steers and the rear drives; allWheelDrive adds the front.
    w.driven = allWheelDrive || centre.z <= 0;
    wheeled.wheels.push_back(w);
  }
  desc.mode = wheeled;
  return desc;
}

physics::VehicleInput VehicleController::driver_input() const {
  // The axis names are looked up on each call, so a changed name counts from the next call on; the
  // last input is fixed at zero.
  return {axes::get(throttleAxis), axes::get(steerAxis), 0.0f};
}

void VehicleController::turn_wheel_looks(const physics::Vehicle& vehicle) {
  // Worked out again only when the number of looks changes: the rest rotation has to be read
  // before the first turn below, or spin already shown would count as rest.
  if (wheel_looks_.size() != wheelLooks.size()) {
    wheel_looks_.clear();
    for (const Ref<GameObject>& look : wheelLooks) {
      WheelLook l;
      if (look) {
        const vec3 at = body_frame_point(transform(), look->transform().position());
        // Starts from wheel 0 and moves only to a strictly nearer one, so a tie keeps the lower
        // index. With offsets at z = 2 and z = -2, a look at z = -3.3 follows the rear wheel.
        for (std::size_t i = 1; i < wheelOffsets.size(); ++i)
          if (glm::distance(at, wheelOffsets[i]) < glm::distance(at, wheelOffsets[l.wheel])) l.wheel = i;
        l.steered = at.z > 0;
        l.rest = look->transform().local_rotation();
      }
      wheel_looks_.push_back(l);
    }
  }
  for (std::size_t i = 0; i < wheelLooks.size(); ++i) {
    GameObject* look = wheelLooks[i].get();
    if (!look || wheel_looks_[i].wheel >= vehicle.wheel_count()) continue;
    const physics::WheelState state = vehicle.wheel(wheel_looks_[i].wheel);
    const float steer = wheel_looks_[i].steered ? state.steer_angle : 0.0f;
    // Read right to left: rest pose, then spin about the axle, then steering. The other order
    // would spin a steered wheel about the fixed right axis instead of its turned axle. The angles
    // replace the last rotation and do not add to it.
    look->transform().set_local_rotation(angle_axis(steer, kUp) * angle_axis(state.spin_angle, kRight) *
                                         wheel_looks_[i].rest);
  }
}

void VehicleController::show_wheels(const physics::Vehicle& vehicle) {
  turn_wheel_looks(vehicle);
  if (wheel_rest_rotations_.size() != wheels.size()) {
    wheel_rest_rotations_.clear();
    for (const Ref<GameObject>& wheel : wheels)
      wheel_rest_rotations_.push_back(wheel ? wheel->transform().local_rotation() : quat(1, 0, 0, 0));
  }
  // A vehicle on wheelOffsets has no wheel objects, so the count is 0 and only the looks turn.
  const std::size_t count = std::min(wheels.size(), vehicle.wheel_count());
  // Wheels mostly share a parent: the inverse of its world matrix is worked out once (again only
  // after a change on its way to the root), then used as set_position would use it.
  const GameObject* parent = nullptr;
  std::uint64_t parent_read_at = 0;
  mat4 to_parent(1);
  for (std::size_t i = 0; i < count; ++i) {
    GameObject* wheel = wheels[i].get();
    if (!wheel) continue;
    const physics::WheelState state = vehicle.wheel(i);
    Transform& t = wheel->transform();
    if (const GameObject* p = t.parent()) {
      if (p != parent || p->transform().changed_since(parent_read_at)) {
        parent = p;
        to_parent = glm::inverse(p->transform().world_matrix());
        // Noted together with the matrix, so the test above asks whether the parent changed since
        // this inverse was made.
        parent_read_at = Transform::clock();
      }
      t.set_local_position(vec3(to_parent * vec4(state.centre, 1)));
    } else {
      t.set_position(state.centre);
    }
    t.set_local_rotation(angle_axis(state.steer_angle, kUp) * angle_axis(state.spin_angle, kRight) *
                         wheel_rest_rotations_[i]);
  }
}

CY_COMPONENT(VehicleController, "Drives a wheeled vehicle from two rig axes while it has control.") {
  r.field("canControl", &VehicleController::canControl);
  r.field("mode", &VehicleController::mode);
  r.field("fullLockSpeed", &VehicleController::fullLockSpeed);
  r.field("throttleAxis", &VehicleController::throttleAxis);
  r.field("steerAxis", &VehicleController::steerAxis);
  r.field("idleBrake", &VehicleController::idleBrake);
  r.field("wheels", &VehicleController::wheels).optional();
  r.field("wheelOffsets", &VehicleController::wheelOffsets);
  r.field("wheelLooks", &VehicleController::wheelLooks).optional();
  r.field("allWheelDrive", &VehicleController::allWheelDrive);
  r.field("wheelRadius", &VehicleController::wheelRadius);
  r.field("motorAcceleration", &VehicleController::motorAcceleration);
  r.field("topSpeed", &VehicleController::topSpeed);
  r.field("reverseSpeed", &VehicleController::reverseSpeed);
  r.field("brakeDeceleration", &VehicleController::brakeDeceleration);
  r.field("releaseBrake", &VehicleController::releaseBrake);
  r.field("maxSteerAngle", &VehicleController::maxSteerAngle);
  r.field("steerRate", &VehicleController::steerRate);
  r.field("grip", &VehicleController::grip);
  r.field("suspensionRest", &VehicleController::suspensionRest);
  r.field("suspensionStiffness", &VehicleController::suspensionStiffness);
  r.field("suspensionDamping", &VehicleController::suspensionDamping);
  r.field("suspensionTravel", &VehicleController::suspensionTravel);
  r.field("waterHeight", &VehicleController::waterHeight);
  r.field("push", &VehicleController::push);
  r.field("rudder", &VehicleController::rudder);
  r.field("floatPoints", &VehicleController::floatPoints);
  r.field("trailer", &VehicleController::trailer).optional();
  r.op("set_can_control", &VehicleController::set_can_control);
  r.field("hitch", &VehicleController::hitch);
  r.validate([](const VehicleController& v) -> std::string {
    if (!v.game_object().get_component<Rigidbody>()) return "needs a Rigidbody on the same object";
    if (v.mode == VehicleMode::wheeled && v.wheels.empty() && v.wheelOffsets.empty())
      return "wheels: a wheeled vehicle needs wheel objects or wheelOffsets";
    // turn_wheel_looks reads the first of wheelOffsets for each look, so looks without offsets
    // must not get through.
    if (!v.wheelLooks.empty() && (!v.wheels.empty() || v.wheelOffsets.empty()))
      return "wheelLooks: only for a vehicle on wheelOffsets (wheel objects turn themselves)";
    // These negated tests refuse NaN as well, which a plain `<= 0` would let through.
    if (!(v.wheelRadius > 0)) return "wheelRadius: must be positive";
    if (!(v.topSpeed > 0)) return "topSpeed: must be positive";
    if (!(v.idleBrake >= 0 && v.idleBrake <= 1)) return "idleBrake: must be between 0 and 1";
    if (!(v.releaseBrake >= 0 && v.releaseBrake <= 1)) return "releaseBrake: must be between 0 and 1";
    if (!(v.reverseSpeed >= 0)) return "reverseSpeed: must be 0 (as topSpeed) or more";
    if (v.trailer == &v.game_object()) return "trailer: a vehicle cannot tow itself";
    return {};
  });
}

}  // namespace cy
