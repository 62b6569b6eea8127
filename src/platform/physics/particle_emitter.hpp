#pragma once
// A stream of small particles (poured sand, sparks) stepped in the world: emitted in a cone,
// pulled by gravity, dying at the end of their life or when they hit a collider, which is
// reported.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/physics/physics_types.hpp"

namespace cy::physics {

struct WorldCore;

struct EmitterDesc {
  OwnerId owner = 0;
  glm::vec3 position{0.0f};
  glm::vec3 direction{0.0f, 1.0f, 0.0f};  // axis of the emission cone
  float rate = 10.0f;                     // particles per second
  float speed = 5.0f;                     // start speed, m/s
  float spread = 15.0f;                   // half-angle of the cone, degrees
  float gravity_factor = 1.0f;            // share of the world's gravity
  float lifetime = 2.0f;                  // seconds
  std::size_t max_count = 500;            // emission pauses while this many live
  float radius = 0.0f;                    // 0: particles are points (ray tests), else sphere sweeps
  bool hit_triggers = false;
  bool emitting = true;
  std::uint64_t seed = 1;  // same seed, same stream
};

struct Particle {
  glm::vec3 position{0.0f};
  glm::vec3 velocity{0.0f};
  float age = 0.0f;
};

struct ParticleHit {
  EmitterId emitter{};
  OwnerId emitter_owner = 0;
  ContactSide hit;
  glm::vec3 point{0.0f};
};

class ParticleEmitter {
 public:
  ParticleEmitter(WorldCore& core, EmitterId id, const EmitterDesc& desc);

  void set_position(glm::vec3 position) { desc_.position = position; }
  void set_direction(glm::vec3 direction);
  void set_emitting(bool emitting) { desc_.emitting = emitting; }
  void set_rate(float rate);
  bool emitting() const { return desc_.emitting; }
  const EmitterDesc& desc() const { return desc_; }

  // The live particles, for drawing.
  std::span<const Particle> particles() const { return particles_; }

  // Called by the world after each solver step.
  void step(float step, glm::vec3 gravity, std::vector<ParticleHit>& hits);

 private:
  void emit_one();
  float random01();

  WorldCore& core_;
  EmitterId id_;
  EmitterDesc desc_;
  std::vector<Particle> particles_;
  float emit_credit_ = 0.0f;
  std::uint64_t rng_state_;
};

}  // namespace cy::physics
