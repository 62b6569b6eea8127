/*
 * Connects the particle component to the world's physics system, which holds the emitter and its
 * particles. Enabling registers the component, disabling removes it, and particle_positions looks
 * the emitter up again on each call, so the component keeps no handle of its own.
 */
#include "platform/scene/particle_system.hpp"

#include "platform/core/register.hpp"
#include "platform/core/world.hpp"
#include "platform/scene/physics_system.hpp"

namespace cy {

void ParticleSystem::on_enable() {
  // A world may have no physics system; the component then does nothing.
  if (auto* system = PhysicsSystem::of(world())) system->track(*this);
}

void ParticleSystem::on_disable() {
  if (auto* system = PhysicsSystem::of(world())) system->forget(*this);
}

std::vector<vec3> ParticleSystem::particle_positions() const {
  std::vector<vec3> positions;
  auto* system = PhysicsSystem::of(world());
  // A missing system and a component without an emitter both end as an empty optional, so one
  // check covers them and the result is an empty list.
  const auto id = system ? system->emitter_of(*this) : std::nullopt;
  if (!id) return positions;
  for (const physics::Particle& p : system->physics().emitter(*id).particles()) positions.push_back(p.position);
  return positions;
}

CY_COMPONENT(ParticleSystem, "Emits particles (sand, gravel, dust) that collide with the world.") {
  r.field("rate", &ParticleSystem::rate);
  r.field("speed", &ParticleSystem::speed);
  r.field("spread", &ParticleSystem::spread);
  r.field("gravity", &ParticleSystem::gravity);
  r.field("lifetime", &ParticleSystem::lifetime);
  r.field("maxCount", &ParticleSystem::maxCount);
  r.field("size", &ParticleSystem::size);
  r.field("color", &ParticleSystem::color);
  r.field("hitTriggers", &ParticleSystem::hitTriggers);
  r.validate([](const ParticleSystem& p) -> std::string {
    // The float checks are negated comparisons so that NaN fails too, since every comparison with
    // it is false. maxCount is an integer and needs no such form.
    if (!(p.rate >= 0)) return "rate: must be 0 or more";
    if (!(p.speed >= 0)) return "speed: must be 0 or more";
    // The spread is a half-angle, so 180 already covers every direction.
    if (!(p.spread >= 0 && p.spread <= 180)) return "spread: must be from 0 to 180 degrees";
    if (!(p.lifetime > 0)) return "lifetime: must be positive";
    if (p.maxCount < 0) return "maxCount: must be 0 or more";
    if (!(p.size > 0)) return "size: must be positive";
    return {};
  });
}

}  // namespace cy
