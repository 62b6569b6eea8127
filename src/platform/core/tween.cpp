/*
 * Animates values over time: the functions in namespace tween build a begin and an apply callback,
 * Tweens stores them with a target, and Tweens::update moves each one on by game or real time. The
 * start value is read by begin when the delay is over, and apply then receives an eased fraction.
 * Callbacks may add or kill tweens during an update, so the list is walked by index and emptied
 * slots are erased only after the pass.
 */
#include "platform/core/tween.hpp"

#include <cmath>
#include <random>
#include <utility>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"

namespace cy {

// Maps progress t, expected in 0 to 1, to an eased fraction that starts at 0 and ends at 1. In
// between, out_back goes past 1: at t = 0.5 it gives about 1.088.
float apply_ease(Ease e, float t) {
  constexpr float pi = 3.14159265358979f;
  switch (e) {
    case Ease::linear:
      return t;
    case Ease::in_quad:
      return t * t;
    case Ease::out_quad:
      return t * (2 - t);
    case Ease::in_out_quad:
      // The two halves meet at t = 0.5, where both give 0.5.
      return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::in_cubic:
      return t * t * t;
    case Ease::out_cubic: {
      float u = t - 1;
      return u * u * u + 1;
    }
    case Ease::in_out_cubic:
      return t < 0.5f ? 4 * t * t * t : (t - 1) * (2 * t - 2) * (2 * t - 2) + 1;
    case Ease::in_sine:
      return 1 - std::cos(t * pi / 2);
    case Ease::out_sine:
      return std::sin(t * pi / 2);
    case Ease::in_out_sine:
      return -(std::cos(pi * t) - 1) / 2;
    case Ease::in_expo:
      // The formula alone gives about 0.001 at t = 0, so the start is pinned to exactly 0;
      // out_expo pins its end in the same way.
      return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10);
    case Ease::out_expo:
      return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
    case Ease::out_back: {
      const float c1 = 1.70158f, c3 = c1 + 1, u = t - 1;
      return 1 + c3 * u * u * u + c1 * u * u;
    }
    case Ease::out_bounce: {
      const float n1 = 7.5625f, d1 = 2.75f;
      // Four parabolas joined where they touch 1. The later ones shift t to the middle of their
      // arc and dip to 0.75, 0.9375 and 0.984375, so each bounce is smaller than the last.
      if (t < 1 / d1) return n1 * t * t;
      if (t < 2 / d1) {
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
      }
      if (t < 2.5f / d1) {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
      }
      t -= 2.625f / d1;
      return n1 * t * t + 0.984375f;
    }
  }
  return t;
}

// The match is exact, including case. An ease missing from this table cannot be reached by name,
// even if apply_ease handles it.
std::optional<Ease> ease_from_name(std::string_view name) {
  static constexpr std::pair<const char*, Ease> names[] = {{"linear", Ease::linear},
                                                           {"in_quad", Ease::in_quad},
                                                           {"out_quad", Ease::out_quad},
                                                           {"in_out_quad", Ease::in_out_quad},
                                                           {"in_cubic", Ease::in_cubic},
                                                           {"out_cubic", Ease::out_cubic},
                                                           {"in_out_cubic", Ease::in_out_cubic},
                                                           {"in_sine", Ease::in_sine},
                                                           {"out_sine", Ease::out_sine},
                                                           {"in_out_sine", Ease::in_out_sine},
                                                           {"in_expo", Ease::in_expo},
                                                           {"out_expo", Ease::out_expo},
                                                           {"out_back", Ease::out_back},
                                                           {"out_bounce", Ease::out_bounce}};
  for (auto& [n, e] : names)
    if (name == n) return e;
  return std::nullopt;
}

Tween::Tween(Ref<Object> target, float duration, std::function<void()> begin, std::function<void(float)> apply)
    : target_(target), duration_(duration), begin_(std::move(begin)), apply_(std::move(apply)) {}

bool Tween::advance(float dt) {
  if (!target_) return false;            // the target is gone: drop silently
  constexpr double kTimeEpsilon = 1e-6;  // as the world's timed waits
  if (delay_ > 0) {
    // The part of the frame left after the delay goes into the animation. With a delay of 0.05 and
    // frames of 0.02, the third frame ends the delay and animates for 0.01.
    delay_ -= dt;
    if (delay_ > kTimeEpsilon) return true;
    dt = static_cast<float>(std::max(0.0, -delay_));
    delay_ = 0;
  }
  if (!started_) {
    // begin_ runs once, after the delay, so changes made to the value while waiting are part of
    // the start.
    started_ = true;
    if (begin_) begin_();
  }
  elapsed_ += dt;
  // A duration of 0 finishes on the first frame that gets here, and the test on duration_ below
  // keeps it from dividing by 0.
  const bool finished = elapsed_ + kTimeEpsilon >= duration_;
  const float t = finished || duration_ <= 0 ? 1.0f : static_cast<float>(elapsed_ / duration_);
  // The last call passes exactly 1 and skips the ease, so the value lands on its end without
  // rounding from the curve.
  apply_(finished ? 1.0f : apply_ease(ease_, t));
  if (on_update_) on_update_();
  // The target is tested again because apply_ or on_update_ may have killed this tween, and a
  // killed tween must not report completion.
  if (finished && on_complete_ && target_) on_complete_();
  return !finished;
}

Tween& Tweens::add(Ref<Object> target, float duration, std::function<void()> begin, std::function<void(float)> apply) {
  // Each tween has its own heap allocation, so the returned reference survives growth of the list,
  // though not the removal of the tween.
  tweens_.push_back(std::make_unique<Tween>(target, duration, std::move(begin), std::move(apply)));
  return *tweens_.back();
}

void Tweens::update(float game_dt, float real_dt) {
  updating_ = true;
  const size_t n = tweens_.size();  // tweens created during the pass start next frame
  for (size_t i = 0; i < n; ++i) {
    Tween* t = tweens_[i].get();  // by index: a callback that adds a tween may move the list
    // Only the slot is emptied here; erasing it would shift the indexes of tweens still to be
    // visited.
    if (t && !t->advance(t->real_time_ ? real_dt : game_dt)) tweens_[i].reset();
  }
  updating_ = false;
  std::erase_if(tweens_, [](auto& t) { return !t; });
}

// Compares the id of the exact target. Tweens made by value() or vector() belong to a component,
// so killing its object does not match them.
void Tweens::kill(const Object& target) {
  for (auto& t : tweens_) {
    if (!t || t->target_.id() != target.id()) continue;
    if (updating_) t->target_.reset();  // it may be the tween running this callback: dropped when it returns
    else t.reset();
  }
  if (!updating_) std::erase_if(tweens_, [](auto& t) { return !t; });
}

namespace tween {
namespace {
Tween& add(GameObject& o, float seconds, std::function<void()> begin, std::function<void(float)> apply) {
  return o.world().tweens().add(Ref<Object>(static_cast<Object*>(&o)), seconds, std::move(begin), std::move(apply));
}

// A tween of one vec3 property of an object's transform.
template <class Get, class Set>
Tween& vec3_tween(GameObject& o, vec3 end, float seconds, Get get, Set set) {
  // Shared between the two callbacks: begin writes the start value and apply reads it. A plain
  // captured copy would leave apply with its own unset value. advance tests the target first, so
  // neither callback tests `ref`.
  auto start = std::make_shared<vec3>();
  Ref<GameObject> ref(o);
  return add(
      o, seconds, [=] { *start = get(ref->transform()); },
      [=](float t) { set(ref->transform(), glm::mix(*start, end, t)); });
}
}  // namespace

Tween& move(GameObject& o, vec3 end, float seconds) {
  return vec3_tween(
      o, end, seconds, [](Transform& t) { return t.position(); }, [](Transform& t, vec3 v) { t.set_position(v); });
}
Tween& move_local(GameObject& o, vec3 end, float seconds) {
  return vec3_tween(
      o, end, seconds, [](Transform& t) { return t.local_position(); },
      [](Transform& t, vec3 v) { t.set_local_position(v); });
}
Tween& scale(GameObject& o, vec3 end, float seconds) {
  return vec3_tween(
      o, end, seconds, [](Transform& t) { return t.local_scale(); },
      [](Transform& t, vec3 v) { t.set_local_scale(v); });
}

namespace {
// Like vec3_tween but for one component of the vector; axis must be 0, 1 or 2.
template <class Get, class Set>
Tween& axis_tween(GameObject& o, int axis, float end, float seconds, Get get, Set set) {
  auto start = std::make_shared<float>();
  Ref<GameObject> ref(o);
  return add(
      o, seconds, [=] { *start = get(ref->transform())[axis]; },
      [=](float t) {
        // The whole vector is read afresh and only one axis replaced, so tweens on different axes
        // of one object can run together. From 2 to 10 at t = 0.25, the axis gets 4.
        vec3 v = get(ref->transform());
        v[axis] = *start + (end - *start) * t;
        set(ref->transform(), v);
      });
}
}  // namespace

Tween& move_axis(GameObject& o, int axis, float end, float seconds) {
  return axis_tween(
      o, axis, end, seconds, [](Transform& t) { return t.position(); },
      [](Transform& t, vec3 v) { t.set_position(v); });
}
Tween& move_local_axis(GameObject& o, int axis, float end, float seconds) {
  return axis_tween(
      o, axis, end, seconds, [](Transform& t) { return t.local_position(); },
      [](Transform& t, vec3 v) { t.set_local_position(v); });
}
Tween& scale_axis(GameObject& o, int axis, float end, float seconds) {
  return axis_tween(
      o, axis, end, seconds, [](Transform& t) { return t.local_scale(); },
      [](Transform& t, vec3 v) { t.set_local_scale(v); });
}

namespace {
Tween& rotation_tween(GameObject& o, vec3 euler_end, float seconds, bool local) {
  auto start = std::make_shared<quat>();
  // The end becomes a quaternion once, at creation, so whole turns in the Euler angles are lost:
  // the tween only knows the final orientation.
  const quat end = from_euler(euler_end);
  Ref<GameObject> ref(o);
  return add(
      o, seconds, [=] { *start = local ? ref->transform().local_rotation() : ref->transform().rotation(); },
      [=](float t) {
        const quat q = slerp(*start, end, t);
        if (local) ref->transform().set_local_rotation(q);
        else ref->transform().set_rotation(q);
      });
}
}  // namespace

Tween& rotate(GameObject& o, vec3 euler_end, float seconds) { return rotation_tween(o, euler_end, seconds, false); }
Tween& rotate_local(GameObject& o, vec3 euler_end, float seconds) {
  return rotation_tween(o, euler_end, seconds, true);
}

Tween& value(Component& c, std::function<float()> get, std::function<void(float)> set, float end, float seconds) {
  auto start = std::make_shared<float>();
  // The component is the target, so the tween is dropped with it even if its object lives on.
  return c.world().tweens().add(
      Ref<Object>(static_cast<Object*>(&c)), seconds, [=] { *start = get(); },
      [=](float t) { set(*start + (end - *start) * t); });
}

Tween& vector(Component& c, std::function<vec2()> get, std::function<void(vec2)> set, vec2 end, float seconds) {
  auto start = std::make_shared<vec2>();
  return c.world().tweens().add(
      Ref<Object>(static_cast<Object*>(&c)), seconds, [=] { *start = get(); },
      [=](float t) { set(glm::mix(*start, end, t)); });
}

Tween& shake_rotation(GameObject& o, float seconds, vec3 strength, int vibrato, float randomness) {
  // Precomputed jolts: each one points away from the last by up to `randomness` degrees, and they
  // fade out so the shake ends exactly on the start rotation.
  struct State {
    quat start;
    std::vector<vec3> offsets;
  };
  auto state = std::make_shared<State>();
  // At least two jolts, however short the shake. With vibrato 10 over 0.5 seconds there are 5,
  // with fades of 1, 0.8, 0.6, 0.4 and 0.2.
  const int shakes = std::max(2, static_cast<int>(std::round(vibrato * seconds)));
  // Seeded from the object's slot, so the same call on the same slot gives the same shake again.
  std::mt19937 rng(static_cast<unsigned>(o.id().slot) * 2654435761u + 12345u);
  std::uniform_real_distribution<float> spread(-randomness, randomness);
  float angle = std::uniform_real_distribution<float>(0, 360)(rng);
  for (int i = 0; i < shakes; ++i) {
    const float fade = 1.0f - static_cast<float>(i) / static_cast<float>(shakes);
    // Half a turn away from the last direction, give or take the random spread.
    angle += 180.0f + spread(rng);
    const float a = glm::radians(angle);
    vec3 dir{std::cos(a), std::sin(a), std::cos(a * 0.5f)};
    state->offsets.push_back(dir * strength * fade);
  }
  // The closing zero offset is what brings the rotation back to its start.
  state->offsets.push_back(vec3(0));
  Ref<GameObject> ref(o);
  // Set to linear because the default out_quad would crowd the jolts into the first part of the
  // shake.
  return add(
             o, seconds, [=] { state->start = ref->transform().local_rotation(); },
             [=](float t) {
               const float pos = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(state->offsets.size() - 1);
               // Picks the pair of offsets to blend. With 6 offsets, t = 0.5 gives position 2.5,
               // halfway between offsets 2 and 3. At t = 1 the index is held at 4, so that i + 1
               // stays inside the list and the blend lands on the zero offset.
               const size_t i = std::min(static_cast<size_t>(pos), state->offsets.size() - 2);
               const vec3 off = glm::mix(state->offsets[i], state->offsets[i + 1], pos - static_cast<float>(i));
               ref->transform().set_local_rotation(state->start * from_euler(off));
             })
      .ease(Ease::linear);
}

}  // namespace tween
}  // namespace cy
