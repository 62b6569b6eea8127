#pragma once
// A stream of small particles (poured sand, gravel): emitted along the object's forward axis in
// a cone, pulled down by gravity, dying at the end of their life or on the first collider they
// hit. Plays while active. Each physics step, the components of this object get
// `on_particle_hit` once for every object its particles hit.
#include <vector>

#include "platform/core/component.hpp"

namespace cy {

class ParticleSystem : public Component {
 public:
  float rate = 50;     // particles per second
  float speed = 3;     // start speed, m/s
  float spread = 10;   // half-angle of the emission cone, degrees
  float gravity = 1;   // share of the world's gravity
  float lifetime = 2;  // seconds
  int maxCount = 500;  // emission pauses while this many live
  float size = 0.08f;  // edge of the quad each particle is drawn as, m
  vec4 color{0.78f, 0.65f, 0.42f, 1};
  bool hitTriggers = false;

  void on_enable() override;
  void on_disable() override;

  // The live particles' world positions, for drawing.
  std::vector<vec3> particle_positions() const;
};

}  // namespace cy
