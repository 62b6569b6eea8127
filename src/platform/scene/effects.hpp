#pragma once
// Short-lived particle effects any component can start: dust, exhaust, a splash, a sparkle,
// confetti. A burst is a handful of particles thrown from a point; each then flies on its own
// (gravity, air drag, growth, fading) on the world's game clock, and the render system draws the
// live ones as soft sprites. Effects never touch physics, so they change no recording.
//
//   effects::burst(world, effects::Kind::dust, wheel_position);               // a wheel on gravel
//   effects::burst(world, effects::Kind::confetti, camera_point, 2.0f);       // a level won
#include <vector>

#include "platform/core/math.hpp"

namespace cy {
class World;
}

namespace cy::effects {

enum class Kind { dust, exhaust, splash, sparkle, confetti };

// Starts a burst at a world point. `strength` scales how many particles and how far they fly
// (1: the usual burst); `along` (optional) is a direction they lean towards, such as the way an
// exhaust pipe points or the way a wheel throws its dust.
void burst(World& world, Kind kind, vec3 at, float strength = 1.0f, vec3 along = vec3(0));

// Scales every burst's particle count from now on (the quality setting: 0.35 low .. 1 high).
void set_density(float share);
float density();

struct LiveParticle {
  vec3 position;
  float size;  // metres across
  vec4 colour;
};

// The particles of that world alive at its current game time.
std::vector<LiveParticle> live_particles(const World& world);
// How many particles that world holds (live or not yet pruned), for tests and the stats overlay.
size_t particle_count(const World& world);

}  // namespace cy::effects
