#pragma once
// A walking capsule moved by code (the walking follower): `move` sweeps it through the physics
// scene and slides it along what it meets, then places the object. The capsule stands upright
// with its centre at the object's position plus `center`.
#include "platform/core/component.hpp"

namespace cy {

class CharacterController : public Component {
 public:
  float radius = 0.5f;
  float height = 2.0f;  // caps included
  vec3 center{0};
  float slopeLimit = 45.0f;  // steepest walkable slope, degrees
  float skinWidth = 0.02f;

  void on_enable() override;
  void on_disable() override;

  // Moves by `displacement` (metres), colliding and sliding; without a physics system the
  // object just moves.
  void move(vec3 displacement);
  // Whether the last move ended on walkable ground.
  bool isGrounded() const { return grounded_; }

 private:
  friend class PhysicsSystem;
  vec3 capsule_position() const;
  bool grounded_ = false;
};

}  // namespace cy
