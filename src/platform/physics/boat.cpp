#include "platform/physics/boat.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/constants.hpp>

#include "platform/physics/bullet_math.hpp"
#include "platform/physics/world_core.hpp"

namespace cy::physics {
namespace {

void check_desc(const BoatDesc& d) {
  const auto refuse = [](const char* problem) { throw PhysicsError(std::string("add boat: ") + problem); };
  if (d.float_points.empty()) refuse("needs at least one float point");
  if (!std::isfinite(d.water_height)) refuse("water height is not finite");
  if (!(d.bob_frequency > 0.0f) || !(d.bob_damping >= 0.0f))
    refuse("bob frequency must be positive, damping 0 or more");
  if (!(d.rudder_speed > 0.0f)) refuse("rudder speed must be positive");
  if (!(d.thrust_acceleration >= 0.0f) || !(d.forward_water_drag >= 0.0f) || !(d.side_water_drag >= 0.0f) ||
      !(d.turn_water_drag >= 0.0f))
    refuse("thrust and water drags must be 0 or more");
}

}  // namespace

Boat::Boat(WorldCore& core, BodyId body, const VehicleDesc& desc, const BoatDesc& boat)
    : Vehicle(core, body, desc), desc_(boat) {
  check_desc(desc_);
}

void Boat::before_step(float /*step*/) {
  const VehicleInput input = effective_input();
  float_on_water(-core_.world.getGravity().y());
  resist_water(input);
  drive(input);
}

// Each float point carries its share of the weight plus a damped spring towards the surface,
// so that the points rest exactly on the water: sum of forces is the weight when the mean depth
// is zero. A point far above the water feels nothing.
void Boat::float_on_water(float gravity) {
  btRigidBody& body = rigid();
  const float share = core_.bodies.at(this->body()).mass / static_cast<float>(desc_.float_points.size());
  const float omega = glm::two_pi<float>() * desc_.bob_frequency;
  const btTransform& pose = body.getWorldTransform();
  for (const glm::vec3& local : desc_.float_points) {
    const btVector3 point = pose * to_bt(local);
    const btVector3 offset = point - body.getCenterOfMassPosition();
    const float depth = desc_.water_height - point.y();
    const float rise = body.getVelocityInLocalPoint(offset).y();
    const float lift = share * (gravity + omega * omega * depth - 2.0f * desc_.bob_damping * omega * rise);
    if (lift > 0.0f) body.applyForce(btVector3(0, lift, 0), offset);
  }
}

void Boat::resist_water(const VehicleInput& input) {
  btRigidBody& body = rigid();
  const float mass = core_.bodies.at(this->body()).mass;
  const btMatrix3x3& basis = body.getWorldTransform().getBasis();
  const btVector3 forward = basis.getColumn(2);
  const btVector3 side = basis.getColumn(0);
  const btVector3 up = basis.getColumn(1);
  const btVector3 velocity = body.getLinearVelocity();
  // A boat without control idles with its engine braking against the water.
  const float along = desc_.forward_water_drag + input.brake;
  body.applyCentralForce(-mass *
                         (along * velocity.dot(forward) * forward + desc_.side_water_drag * velocity.dot(side) * side));
  const float yaw_inertia = body.getLocalInertia().y();
  body.applyTorque(-yaw_inertia * desc_.turn_water_drag * body.getAngularVelocity().dot(up) * up);
}

void Boat::drive(const VehicleInput& input) {
  btRigidBody& body = rigid();
  const float mass = core_.bodies.at(this->body()).mass;
  const btMatrix3x3& basis = body.getWorldTransform().getBasis();
  const btVector3 forward = basis.getColumn(2);
  const btVector3 up = basis.getColumn(1);
  body.applyCentralForce(forward * (mass * desc_.thrust_acceleration * input.throttle));
  // The rudder works in the water flowing past it: no way on, no turn; astern it turns back.
  const float flow = std::clamp(forward_speed() / desc_.rudder_speed, -1.0f, 1.0f);
  body.applyTorque(up * (body.getLocalInertia().y() * desc_.turn_acceleration * input.steer * flow));
}

}  // namespace cy::physics
