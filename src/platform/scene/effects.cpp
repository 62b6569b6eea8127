/*
 * Stores the particles of each world under its serial and works out their motion on demand. burst
 * fixes the random speed, colour and life of each particle at birth; live_particles then computes
 * position, size and fade from its age alone, so nothing has to be stepped per frame. Expired
 * particles are pruned only when a burst runs in their world, so particle_count can include them.
 * Looks and density are shared by all worlds and read at burst time: a change leaves particles
 * already in flight as they are.
 */
#include "platform/scene/effects.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "platform/core/world.hpp"

namespace cy::effects {
namespace {

// The values are positional and must follow the field order of Look: dust throws 6 particles at
// 1.2 m/s, half aimed up, and its gravity of -0.15 lets them rise.
constexpr Look game_look(Kind kind) {
  switch (kind) {
    case Kind::dust:
      return {6, 1.2f, 0.5f, -0.15f, 1.5f, 1.8f, 0.35f, 1.6f, {0.62f, 0.52f, 0.4f, 0.55f}, {0.75f, 0.66f, 0.52f, 0.4f}};
    case Kind::exhaust:
      return {3, 0.8f, 0.8f, -0.6f, 1.2f, 1.6f, 0.15f, 0.9f, {0.25f, 0.25f, 0.26f, 0.5f}, {0.4f, 0.4f, 0.42f, 0.35f}};
    case Kind::splash:
      return {40, 5.0f, 0.85f, 9.81f, 0.4f, 1.1f, 0.25f, 0.45f, {0.85f, 0.92f, 0.97f, 0.85f}, {1, 1, 1, 0.7f}};
    case Kind::sparkle:
      return {24, 2.5f, 0.6f, 1.0f, 2.5f, 0.9f, 0.18f, 0.04f, {1.0f, 0.92f, 0.55f, 1}, {1, 1, 1, 1}};
    case Kind::confetti:
      return {120,
              7.0f,
              0.9f,
              3.0f,
              1.6f,
              3.5f,
              0.12f,
              0.12f,
              {1.0f, 0.25f, 0.3f, 1},
              {0.2f, 0.6f, 1.0f, 1},
              true,
              {1.0f, 0.85f, 0.2f, 1}};
  }
  return {};
}

using Looks = std::array<Look, std::size(kKinds)>;

// Enum values serve as indices here, so kKinds must list each Kind and the enumerators must run
// from 0 without gaps.
Looks default_looks() {
  Looks all{};
  for (Kind kind : kKinds) all[static_cast<size_t>(kind)] = game_look(kind);
  return all;
}

Looks& looks() {
  static Looks all = default_looks();
  return all;
}

struct Particle {
  Kind kind;
  double birth;
  float life;
  vec3 from;
  vec3 velocity;
  float gravity;
  float drag;
  float size_from, size_to;
  vec4 colour;
};

struct Store {
  std::vector<Particle> particles;
  std::uint32_t serial = 0;  // of the next random draw: bursts are repeatable run to run
};

std::unordered_map<std::uint64_t, Store>& stores() {
  static std::unordered_map<std::uint64_t, Store> all;
  return all;
}

float share = 1.0f;

// Hashes a per-world counter, so the same sequence of bursts gives the same numbers; an extra draw
// anywhere shifts the ones after it. Keeping the top 24 bits makes the float exact and the result
// at least 0 and always below 1.
float random01(Store& store) {
  std::uint32_t x = store.serial++ * 0x9e3779b9u + 0x7f4a7c15u;
  x ^= x >> 16;
  x *= 0x85ebca6bu;
  x ^= x >> 13;
  x *= 0xc2b2ae35u;
  x ^= x >> 16;
  return static_cast<float>(x >> 8) / static_cast<float>(1u << 24);
}

// Where a particle is `age` seconds after its birth: thrown, slowed by drag, pulled by gravity.
vec3 position_at(const Particle& p, float age) {
  // The floor keeps a drag of 0 from dividing by zero.
  const float k = std::max(p.drag, 1e-3f);
  // The integral of the decaying speed, as seconds of undragged flight. With drag 2.5 and age 0.4
  // it is (1 - e^-1) / 2.5, about 0.253, so the particle has covered what it would in 0.253 s
  // without air.
  const float slowed = (1.0f - std::exp(-k * age)) / k;
  return p.from + p.velocity * slowed + vec3(0, -p.gravity, 0) * ((age - slowed) / k);
}

// Prunes this world's particles and also drops the stores of worlds that no longer exist, which
// nothing else here does.
void forget_the_dead(double now, Store& store) {
  std::erase_if(store.particles, [now](const Particle& p) { return now - p.birth >= p.life; });
  std::erase_if(stores(), [](const auto& entry) { return World::alive(entry.first) == nullptr; });
}

}  // namespace

void set_density(float s) { share = std::clamp(s, 0.0f, 1.0f); }

Look look(Kind kind) { return looks()[static_cast<size_t>(kind)]; }
void set_look(Kind kind, const Look& look) { looks()[static_cast<size_t>(kind)] = look; }
Look default_look(Kind kind) { return game_look(kind); }
float density() { return share; }

void burst(World& world, Kind kind, vec3 at, float strength, vec3 along) {
  if (!(strength > 0)) return;
  const Look& r = looks()[static_cast<size_t>(kind)];
  const double now = world.time().time;
  Store& store = stores()[world.serial()];
  forget_the_dead(now, store);  // erasing other worlds' entries leaves this one in place
  // Dust at strength 1 and density 0.35 gives 6 * 0.35 = 2.1, so 2 particles. Even density 0
  // leaves one.
  const int count = std::max(1, static_cast<int>(std::lround(static_cast<float>(r.count) * strength * share)));
  // Normalizing a zero vector would give NaN, so no direction means no lean.
  const vec3 lean = glm::length(along) > 0 ? glm::normalize(along) : vec3(0);
  for (int i = 0; i < count; ++i) {
    const float angle = random01(store) * 6.2831853f;
    // Completes a unit vector: upward 0.6 leaves 0.8 sideways. A look's upward must stay within -1
    // to 1, or the root is NaN.
    const float sideways = std::sqrt(1.0f - r.upward * r.upward);
    vec3 direction = vec3(std::cos(angle) * sideways, r.upward, std::sin(angle) * sideways) + lean;
    direction = glm::normalize(direction + (vec3(random01(store), random01(store), random01(store)) - 0.5f) * 0.4f);
    // Strength 4 throws four times the particles but only twice as fast, each varied by a factor
    // of 0.6 to 1.4.
    const float speed = r.speed * std::sqrt(strength) * (0.6f + 0.8f * random01(store));
    const float pick = random01(store);
    const vec4 colour = !r.pick_one    ? glm::mix(r.colour_a, r.colour_b, pick)
                        : pick < 0.34f ? r.colour_a
                        : pick < 0.67f ? r.colour_b
                                       : r.colour_c;
    store.particles.push_back({kind, now, r.life * (0.7f + 0.6f * random01(store)), at, direction * speed, r.gravity,
                               r.drag, r.size_from, r.size_to, colour});
  }
}

std::vector<LiveParticle> live_particles(const World& world) {
  std::vector<LiveParticle> out;
  const auto it = stores().find(world.serial());
  if (it == stores().end()) return out;
  const double now = world.time().time;
  for (const Particle& p : it->second.particles) {
    const auto age = static_cast<float>(now - p.birth);
    // Skips particles that expired but were not pruned yet, and those born later than the clock
    // now reads.
    if (age < 0 || age >= p.life) continue;
    const float t = age / p.life;
    vec4 colour = p.colour;
    // Fades in over the first 0.06 s to avoid a pop, then out: at three quarters of its life the
    // factor is 0.25^1.5 = 0.125.
    colour.a *= std::min(age / 0.06f, 1.0f) * std::pow(1.0f - t, 1.5f);
    out.push_back({position_at(p, age), p.size_from + (p.size_to - p.size_from) * t, colour});
  }
  return out;
}

size_t particle_count(const World& world) {
  // Uses find, since indexing the map would create an empty store for a world that never had a
  // burst.
  const auto it = stores().find(world.serial());
  return it == stores().end() ? 0 : it->second.particles.size();
}

size_t particle_count(const World& world, Kind kind) {
  const auto it = stores().find(world.serial());
  if (it == stores().end()) return 0;
  return static_cast<size_t>(std::count_if(it->second.particles.begin(), it->second.particles.end(),
                                           [kind](const Particle& p) { return p.kind == kind; }));
}

}  // namespace cy::effects
