#pragma once
// A walking capsule moved by code: each move sweeps the capsule through the world and slides it
// along what it meets. Other bodies and triggers see it as a kinematic collider.
#include "platform/physics/physics_types.hpp"

namespace cy::physics {

struct WorldCore;

struct CharacterDesc {
  OwnerId owner = 0;
  glm::vec3 position{0.0f};  // centre of the capsule
  float radius = 0.4f;
  float height = 1.8f;        // whole length including the caps
  float slope_limit = 45.0f;  // steepest walkable slope, degrees
  float skin = 0.02f;         // gap kept to surfaces so that sweeps never start inside them
};

struct MoveResult {
  bool grounded = false;   // touched walkable ground
  bool hit_side = false;   // touched a wall or too steep a slope
  bool hit_above = false;  // touched a ceiling
};

class CharacterController {
 public:
  CharacterController(WorldCore& core, const CharacterDesc& desc, ColliderId collider);

  // Moves by `displacement`, sliding along surfaces (a few slides at most).
  MoveResult move(glm::vec3 displacement);
  // Walks with `velocity` for `step` seconds while the world's gravity pulls it down; the fall
  // speed builds up while airborne and resets on the ground.
  MoveResult simple_move(glm::vec3 velocity, float step);

  bool grounded() const { return grounded_; }
  glm::vec3 position() const { return position_; }
  void teleport(glm::vec3 position);
  ColliderId collider() const { return collider_; }

 private:
  void place(glm::vec3 position);

  WorldCore& core_;
  CharacterDesc desc_;
  ColliderId collider_;
  glm::vec3 position_;
  float fall_speed_ = 0.0f;
  bool grounded_ = false;
};

}  // namespace cy::physics
