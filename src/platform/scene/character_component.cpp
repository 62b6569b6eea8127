/*
 * Moves an object by sweeping its capsule in the physics system and copying the result back to the
 * transform. Enabling and disabling the component registers it with that system and removes it
 * again. The transform is the authority between moves: if it no longer matches the capsule, the
 * capsule is put there first.
 */
#include "platform/scene/character_component.hpp"

#include "platform/core/log.hpp"
#include "platform/core/register.hpp"
#include "platform/core/world.hpp"
#include "platform/scene/physics_system.hpp"

namespace cy {

void CharacterController::on_enable() {
  if (auto* system = PhysicsSystem::of(world())) system->track(*this);
}

void CharacterController::on_disable() {
  if (auto* system = PhysicsSystem::of(world())) system->forget(*this);
}

vec3 CharacterController::capsule_position() const { return transform().position() + center; }

void CharacterController::move(vec3 displacement) {
  auto* system = PhysicsSystem::of(world());
  // Must come before the lookup, so that a controller enabled just now can be found in its first
  // move.
  if (system) system->sync_newcomers();
  const auto id = system ? system->character_of(*this) : std::nullopt;
  if (!id) {
    // Without a character nothing collides, and grounded_ keeps its previous value.
    transform().set_position(transform().position() + displacement);
    return;
  }
  physics::CharacterController& character = system->physics().character(*id);
  // Placed by code since the last move: start from there.
  if (glm::length(character.position() - capsule_position()) > 1e-4f) character.teleport(capsule_position());
  // If the move throws, both the object's position and grounded_ stay as they were.
  try {
    grounded_ = character.move(displacement).grounded;
  } catch (const physics::PhysicsError& e) {
    log::error(game_object().path() + ": CharacterController: " + e.what());
    return;
  }
  // Undoes the offset of capsule_position(): with center (0, 1, 0), a capsule at height 1.5 puts
  // the object at 0.5.
  transform().set_position(character.position() - center);
}

CY_COMPONENT(CharacterController, "Moves a walker over the ground without a rigid body.") {
  r.field("radius", &CharacterController::radius);
  r.field("height", &CharacterController::height);
  r.field("center", &CharacterController::center);
  r.field("slopeLimit", &CharacterController::slopeLimit);
  r.field("skinWidth", &CharacterController::skinWidth);
  // The checks are written as negated conditions so that NaN fails them too. A height of exactly
  // twice the radius passes, which makes the capsule a sphere.
  r.validate([](const CharacterController& c) -> std::string {
    if (!(c.radius > 0)) return "radius: must be positive";
    if (!(c.height >= 2 * c.radius)) return "height: must be at least twice the radius";
    if (!(c.slopeLimit >= 0 && c.slopeLimit < 90)) return "slopeLimit: must be from 0 up to (not including) 90 degrees";
    if (!(c.skinWidth > 0 && c.skinWidth < c.radius)) return "skinWidth: must be positive and below the radius";
    return {};
  });
}

}  // namespace cy
