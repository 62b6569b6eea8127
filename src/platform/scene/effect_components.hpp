#pragma once
// Scene components that start effects (effects.hpp) where things happen: an emitter (exhaust from
// an engine, a steady trickle of dust), dust behind wheels on loose ground, a splash where
// something falls into the water.
#include <unordered_map>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/scene/effects.hpp"

namespace cy {

// Bursts of `kind` from this object, `rate` a second while active (0: only when Play is called),
// leaning along the object's own `direction`.
class EffectEmitter : public Component {
 public:
  effects::Kind kind = effects::Kind::exhaust;
  float rate = 6;
  float strength = 1;
  vec3 direction{0, 1, 0};

  void Play();
  void on_frame() override;

 private:
  float due_ = 0;  // bursts owed since the last one
};

// Dust behind each wheel (or this object) while it moves faster than `minSpeed` over dirt,
// gravel or sand of the terrain; none on grass, concrete or asphalt.
class WheelDust : public Component {
 public:
  std::vector<Ref<GameObject>> wheels;  // empty: the object itself
  float minSpeed = 2;                   // m/s
  float interval = 0.1f;                // seconds between bursts per wheel

  void on_start() override;
  void on_frame() override;

 private:
  vec3 last_position_{0};
  float since_ = 0;
};

// A splash where a body falls into this trigger (put it on the water): at the water's surface,
// once a second per body at most.
class WaterSplash : public Component {
 public:
  float strength = 1;

  void on_trigger_enter(const Contact& contact) override;

 private:
  std::unordered_map<const GameObject*, double> last_splash_;
};

}  // namespace cy
