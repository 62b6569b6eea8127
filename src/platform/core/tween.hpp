#pragma once
// Tweens: a value animated from its start (read when the tween starts) to an end fixed at
// creation, over a duration in game time or real time, with an ease. A tween whose target has
// been destroyed is dropped silently.
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/core/object.hpp"

namespace cy {

class GameObject;
class Component;

enum class Ease {
  linear,
  in_quad,
  out_quad,
  in_out_quad,
  in_cubic,
  out_cubic,
  in_out_cubic,
  in_sine,
  out_sine,
  in_out_sine,
  in_expo,
  out_expo,
  out_back,
  out_bounce
};
float apply_ease(Ease ease, float t);
std::optional<Ease> ease_from_name(std::string_view name);

class Tween {
 public:
  Tween& ease(Ease e) {
    ease_ = e;
    return *this;
  }
  Tween& real_time(bool independent_of_time_scale = true) {
    real_time_ = independent_of_time_scale;
    return *this;
  }
  Tween& on_update(std::function<void()> f) {
    on_update_ = std::move(f);
    return *this;
  }
  Tween& on_complete(std::function<void()> f) {
    on_complete_ = std::move(f);
    return *this;
  }
  Tween& delay(float seconds) {
    delay_ = seconds;
    return *this;
  }

  // Builds a tween from parts; the kinds below use it. `begin` reads the start value, `apply` sets
  // the value at an eased fraction in [0, 1] (outside for overshooting eases).
  Tween(Ref<Object> target, float duration, std::function<void()> begin, std::function<void(float)> apply);

 private:
  friend class Tweens;
  bool advance(float dt);  // false once finished or dropped
  Ref<Object> target_;
  float duration_;
  double elapsed_ = 0;  // summed in double: 60 float frames of 1/60 add up to just under 1 in float
  double delay_ = 0;
  Ease ease_ = Ease::out_quad;
  bool real_time_ = false;
  bool started_ = false;
  std::function<void()> begin_;
  std::function<void(float)> apply_;
  std::function<void()> on_update_, on_complete_;
};

class Tweens {
 public:
  // The reference is for configuring the tween right away; do not keep it.
  Tween& add(Ref<Object> target, float duration, std::function<void()> begin, std::function<void(float)> apply);
  void update(float game_dt, float real_dt);
  void kill(const Object& target);  // drops every tween of that target, without completion calls
  size_t count() const { return tweens_.size(); }
  void clear() { tweens_.clear(); }

 private:
  std::vector<std::unique_ptr<Tween>> tweens_;
  bool updating_ = false;  // callbacks may add and kill tweens while the list is walked
};

// The kinds of tween the game uses.
namespace tween {
Tween& move(GameObject& o, vec3 world_end, float seconds);
Tween& move_local(GameObject& o, vec3 local_end, float seconds);
Tween& move_axis(GameObject& o, int axis, float world_end, float seconds);
Tween& move_local_axis(GameObject& o, int axis, float local_end, float seconds);
Tween& rotate(GameObject& o, vec3 world_euler_end, float seconds);  // the shortest way
Tween& rotate_local(GameObject& o, vec3 local_euler_end, float seconds);
Tween& scale(GameObject& o, vec3 local_end, float seconds);
inline Tween& scale(GameObject& o, float uniform_end, float seconds) { return scale(o, vec3(uniform_end), seconds); }
Tween& scale_axis(GameObject& o, int axis, float end, float seconds);
// Any float of a component: the getter is read when the tween starts.
Tween& value(Component& c, std::function<float()> get, std::function<void(float)> set, float end, float seconds);
Tween& vector(Component& c, std::function<vec2()> get, std::function<void(vec2)> set, vec2 end, float seconds);
// Shakes the local rotation about its start and ends there; randomness in degrees (0 to 180).
Tween& shake_rotation(GameObject& o, float seconds, vec3 strength, int vibrato = 10, float randomness = 90);
}  // namespace tween

}  // namespace cy
