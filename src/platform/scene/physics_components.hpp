#pragma once
// The physics components of scene objects. Their public fields are read by the physics system
// every step, so game code changes them directly (a vehicle is stopped by `drag = 200`). An
// object with colliders and no rigid body above it is static, but still follows its transform
// when code moves it (the hook meets loads and markers). Colliders on child objects belong to the
// nearest rigid body above them. Disabling or destroying a collider ends its contacts at once.
#include <optional>

#include "platform/core/component.hpp"
#include "platform/physics/physics_types.hpp"

namespace cy {

class Collider : public Component {
 public:
  bool isTrigger = false;
  vec3 center{0};  // offset in the object's local space
  float friction = 0.6f;
  float restitution = 0.0f;

  // Joining and leaving the world's physics system: a disabled collider is gone at once.
  void on_enable() override;
  void on_disable() override;

  // The shape at the object's world scale (`scale`, its lossy scale).
  virtual physics::Shape shape(vec3 scale) const = 0;
  // The shape's centre in the object's local, unscaled-by-world space.
  virtual vec3 shape_center() const { return center; }
};

class BoxCollider : public Collider {
 public:
  vec3 size{1};  // local size, scaled by the object's scale
  physics::Shape shape(vec3 scale) const override;
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;  // scaled by the largest of the object's scale factors
  physics::Shape shape(vec3 scale) const override;
};

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;  // along local Y, caps included
  physics::Shape shape(vec3 scale) const override;
};

// Flat or gently rolling ground: a static box slab of `size` whose top lies at the object's origin.
class GroundCollider : public Collider {
 public:
  vec3 size{500, 1, 500};
  physics::Shape shape(vec3 scale) const override;
  vec3 shape_center() const override;
};

class Rigidbody : public Component {
 public:
  float mass = 1;
  float drag = 0;  // each step velocity *= 1 / (1 + drag * step)
  float angularDrag = 0.05f;
  bool isKinematic = false;
  bool useGravity = true;
  bool freezeRotation = false;

  void on_enable() override;
  void on_disable() override;

  // Before the body exists (its first physics step), velocity and forces wait for it.
  vec3 velocity() const;
  void set_velocity(vec3 v);
  void add_force(vec3 force);  // newtons, for the next physics step

 private:
  friend class PhysicsSystem;
  std::optional<vec3> pending_velocity_;
  vec3 pending_force_{0};
};

}  // namespace cy
