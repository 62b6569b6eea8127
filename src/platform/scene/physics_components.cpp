/*
 * Describes colliders and rigid bodies to the world's physics system. Components register when
 * enabled and leave when disabled. Colliders turn their fields and the object's scale into a
 * physics shape, while Rigidbody passes velocity and force to its body, or keeps them in pending
 * fields while it has none. The validators check the unscaled fields, so the shape methods deal
 * with negative and uneven scales themselves.
 */
#include "platform/scene/physics_components.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/register.hpp"
#include "platform/core/world.hpp"
#include "platform/scene/physics_system.hpp"

namespace cy {
namespace {

// Per-axis absolute value, not a length: a mirrored object has a negative scale, but its box still
// needs positive sides.
vec3 magnitude(vec3 v) { return glm::abs(v); }
float largest(float a, float b) { return std::max(std::abs(a), std::abs(b)); }

bool positive(vec3 v) { return v.x > 0 && v.y > 0 && v.z > 0; }

// Checks shared by every collider type: "" or the problem, naming the field.
std::string check_collider(const Collider& c) {
  if (!(c.friction >= 0)) return "friction: must be 0 or more";
  if (!(c.restitution >= 0)) return "restitution: must be 0 or more";
  return {};
}

// Registers the fields that every collider type shares, so the names stay the same across them;
// each type adds its own after this call.
template <class C>
void describe_collider(TypeBuilder<C>& r) {
  r.field("isTrigger", &C::isTrigger);
  r.field("center", &C::center);
  r.field("friction", &C::friction);
  r.field("restitution", &C::restitution);
}

}  // namespace

// --- Colliders -------------------------------------------------------------------------------

void Collider::on_enable() {
  if (auto* system = PhysicsSystem::of(world())) system->track(*this);
}

void Collider::on_disable() {
  if (auto* system = PhysicsSystem::of(world())) system->forget(*this);
}

// BoxShape takes half sides: size (2, 1, 4) under scale (1, -3, 1) gives (1, 1.5, 2).
physics::Shape BoxCollider::shape(vec3 scale) const { return physics::BoxShape{magnitude(size * scale) * 0.5f}; }

physics::Shape SphereCollider::shape(vec3 scale) const {
  // A sphere cannot be stretched, so the largest axis counts: radius 0.5 under scale (1, 2, -3)
  // becomes 1.5, which covers the scaled object.
  return physics::SphereShape{radius * std::max(largest(scale.x, scale.y), std::abs(scale.z))};
}

physics::Shape CapsuleCollider::shape(vec3 scale) const {
  const float r = radius * largest(scale.x, scale.z);
  // Uneven scale can make the capsule wider than it is tall, so the height is raised to two radii.
  // Radius 0.5 and height 2 under scale (3, 1, 1) give radius 1.5 and height 3, which is a sphere.
  return physics::CapsuleShape{r, std::max(height * std::abs(scale.y), 2 * r)};
}

physics::Shape GroundCollider::shape(vec3 scale) const { return physics::BoxShape{magnitude(size * scale) * 0.5f}; }

// Lowers the box by half its height so that its top face, not its middle, lies at center: with
// size.y 2 the box centre sits 1 below. No scale is applied here.
vec3 GroundCollider::shape_center() const { return center - vec3(0, size.y * 0.5f, 0); }

CY_COMPONENT(BoxCollider, "A box-shaped collider or trigger volume.") {
  describe_collider(r);
  r.field("size", &BoxCollider::size);
  r.validate([](const BoxCollider& c) -> std::string {
    if (!positive(c.size)) return "size: every side must be positive";
    return check_collider(c);
  });
}

CY_COMPONENT(SphereCollider, "A sphere-shaped collider or trigger volume.") {
  describe_collider(r);
  r.field("radius", &SphereCollider::radius);
  r.validate([](const SphereCollider& c) -> std::string {
    if (!(c.radius > 0)) return "radius: must be positive";
    return check_collider(c);
  });
}

CY_COMPONENT(CapsuleCollider, "A capsule-shaped collider or trigger volume.") {
  describe_collider(r);
  r.field("radius", &CapsuleCollider::radius);
  r.field("height", &CapsuleCollider::height);
  r.validate([](const CapsuleCollider& c) -> std::string {
    if (!(c.radius > 0)) return "radius: must be positive";
    // Below this the two round ends would overlap. shape() repeats the limit because scaling can
    // break it again.
    if (!(c.height >= 2 * c.radius)) return "height: must be at least twice the radius";
    return check_collider(c);
  });
}

CY_COMPONENT(GroundCollider, "A flat ground collider.") {
  describe_collider(r);
  r.field("size", &GroundCollider::size);
  r.validate([](const GroundCollider& c) -> std::string {
    if (!positive(c.size)) return "size: every side must be positive";
    return check_collider(c);
  });
}

// --- Rigid bodies ----------------------------------------------------------------------------

void Rigidbody::on_enable() {
  if (auto* system = PhysicsSystem::of(world())) system->track(*this);
}

void Rigidbody::on_disable() {
  if (auto* system = PhysicsSystem::of(world())) system->forget(*this);
}

// Asks the physics body when there is one. Before that it returns the velocity waiting in
// pending_velocity_, or zero if none was set, so a value just set can be read back.
vec3 Rigidbody::velocity() const {
  if (auto* system = PhysicsSystem::of(world()))
    if (const auto body = system->body_of(*this)) return system->physics().linear_velocity(*body);
  return pending_velocity_.value_or(vec3(0));
}

void Rigidbody::set_velocity(vec3 v) {
  if (auto* system = PhysicsSystem::of(world()))
    if (const auto body = system->body_of(*this)) return system->physics().set_linear_velocity(*body, v);
  // A later call replaces the waiting velocity, unlike add_force, where waiting forces add up.
  pending_velocity_ = v;
}

void Rigidbody::add_force(vec3 force) {
  if (auto* system = PhysicsSystem::of(world()))
    if (const auto body = system->body_of(*this)) return system->physics().add_force(*body, force);
  // Forces given before the body exists are summed: two calls of (0, 5, 0) leave (0, 10, 0)
  // waiting.
  pending_force_ += force;
}

CY_COMPONENT(Rigidbody, "Makes its object a moving physics body: mass, drag, kinematic.") {
  r.field("mass", &Rigidbody::mass);
  r.field("drag", &Rigidbody::drag);
  r.field("angularDrag", &Rigidbody::angularDrag);
  r.field("isKinematic", &Rigidbody::isKinematic);
  r.field("useGravity", &Rigidbody::useGravity);
  r.field("freezeRotation", &Rigidbody::freezeRotation);
  r.validate([](const Rigidbody& b) -> std::string {
    // Mass must be above zero, while both drags may be zero, which means no damping.
    if (!(b.mass > 0)) return "mass: must be positive";
    if (!(b.drag >= 0)) return "drag: must be 0 or more";
    if (!(b.angularDrag >= 0)) return "angularDrag: must be 0 or more";
    return {};
  });
}

}  // namespace cy
