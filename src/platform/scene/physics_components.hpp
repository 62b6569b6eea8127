#pragma once
// The physics components of scene objects. Their public fields are read by the physics system
// every step, so game code changes them directly (a vehicle is stopped by `drag = 200`). An
// object with colliders and no rigid body above it is static, but still follows its transform
// when code moves it (the hook meets loads and markers). Colliders on child objects belong to the
// nearest rigid body above them. Disabling or destroying a collider ends its contacts at once.
#include "platform/core/component.hpp"

namespace cy {

class Collider : public Component {
 public:
  bool isTrigger = false;
  vec3 center{0};  // offset in the object's local space
  float friction = 0.6f;
  float restitution = 0.0f;
};

class BoxCollider : public Collider {
 public:
  vec3 size{1};  // local size, scaled by the object's scale
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;
};

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;  // along local Y, caps included
};

// Flat or gently rolling ground: a static box slab of `size` whose top lies at the object's origin.
class GroundCollider : public Collider {
 public:
  vec3 size{500, 1, 500};
};

class Rigidbody : public Component {
 public:
  float mass = 1;
  float drag = 0;  // each step velocity *= 1 / (1 + drag * step)
  float angularDrag = 0.05f;
  bool isKinematic = false;
  bool useGravity = true;
  bool freezeRotation = false;

  vec3 velocity() const;
  void set_velocity(vec3 v);
  void add_force(vec3 force);
};

}  // namespace cy
