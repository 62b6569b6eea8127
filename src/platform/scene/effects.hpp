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
inline constexpr Kind kKinds[] = {Kind::dust, Kind::exhaust, Kind::splash, Kind::sparkle, Kind::confetti};
constexpr const char* kind_name(Kind kind) {
  switch (kind) {
    case Kind::dust:
      return "dust";
    case Kind::exhaust:
      return "exhaust";
    case Kind::splash:
      return "splash";
    case Kind::sparkle:
      return "sparkle";
    case Kind::confetti:
      return "confetti";
  }
  return "";
}

// How one kind of burst looks and moves.
struct Look {
  int count;        // particles in a burst of strength 1
  float speed;      // m/s at the start
  float upward;     // share of the start speed aimed up (the rest spreads sideways)
  float gravity;    // m/s^2 downward; negative rises (warm exhaust, light dust)
  float drag;       // 1/s: how fast the air slows them
  float life;       // seconds
  float size_from;  // metres across at birth
  float size_to;    // and at the end
  vec4 colour_a;    // each particle picks a colour between these two
  vec4 colour_b;
  bool pick_one = false;  // one of a, b and c instead of a blend (confetti's mixed papers)
  vec4 colour_c{0};
};

// The look of a kind's bursts now, and from now on (the particle showcase changes them live);
// the game's own look of each kind.
Look look(Kind kind);
void set_look(Kind kind, const Look& look);
Look default_look(Kind kind);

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
// Of one kind only.
size_t particle_count(const World& world, Kind kind);

}  // namespace cy::effects
