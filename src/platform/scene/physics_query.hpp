#pragma once
// Ray casts into the physics scene for game code (the world drag picks objects with it).
#include <optional>

#include "platform/core/world.hpp"
#include "platform/physics/physics_types.hpp"

namespace cy {

struct RayHit {
  GameObject* object = nullptr;  // the object of the collider hit
  vec3 point{0};
  vec3 normal{0};
  float distance = 0;
};

// First collider along the ray, at any distance; triggers only when asked. Empty without a
// physics system or when nothing is hit. `direction` need not be unit length.
std::optional<RayHit> ray_cast(World& world, vec3 origin, vec3 direction, bool hit_triggers = false);

// What lies in the box from `low` to `high` (colliders moved or made since the last step count),
// to tell later whether ray casts inside it would answer as now: equal prints, equal answers.
// Empty without a physics system.
physics::RegionPrint region_print(World& world, vec3 low, vec3 high);

}  // namespace cy
