/*
 * Answers questions about a world's physics scene: each function finds the world's physics system,
 * syncs it with the components, then asks the physics world, so even a query can add, move or
 * rebuild bodies and colliders.
 */
#include "platform/scene/physics_query.hpp"

#include <string>

#include "platform/core/log.hpp"
#include "platform/scene/physics_system.hpp"

namespace cy {

std::optional<RayHit> ray_cast(World& world, vec3 origin, vec3 direction, bool hit_triggers) {
  PhysicsSystem* system = PhysicsSystem::of(world);
  if (!system) return std::nullopt;
  // Colliders moved or created since the last step count.
  system->sync();
  std::optional<physics::RayHit> hit;
  try {
    hit = system->physics().ray_cast(origin, direction, {hit_triggers, std::nullopt});
  } catch (const physics::PhysicsError& e) {
    // A refused ray is logged on each call and then looks like a miss to the caller.
    log::error(std::string("ray cast: ") + e.what());
    return std::nullopt;
  }
  if (!hit) return std::nullopt;
  // The owner holds the object's slot in its high 32 bits and its generation in the low 32: slot
  // 5, generation 2 is 0x500000002.
  GameObject* object = system->object_of(hit->hit.owner);
  // With no game object behind the owner the whole cast is a miss; colliders further along the ray
  // are not tried.
  if (!object) return std::nullopt;
  return RayHit{object, hit->point, hit->normal, hit->distance};
}

physics::RegionPrint region_print(World& world, vec3 low, vec3 high) {
  PhysicsSystem* system = PhysicsSystem::of(world);
  if (!system) return {};
  system->sync();
  return system->physics().region_print(low, high);
}

}  // namespace cy
