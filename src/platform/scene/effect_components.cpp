/*
 * Turns elapsed time, movement and trigger contacts into effects::burst calls, and registers the
 * three components with their fields. The emitter adds up owed bursts, the wheel dust derives a
 * velocity from successive positions, and the splash remembers when each body last made one.
 * Timing runs on the world's clock, and the particles themselves are held behind effects::burst,
 * not here.
 */
#include "platform/scene/effect_components.hpp"

#include <array>
#include <iterator>
#include <utility>

#include "platform/core/register.hpp"
#include "platform/core/world.hpp"
#include "platform/scene/terrain.hpp"

namespace cy {

void EffectEmitter::Play() {
  effects::burst(world(), kind, transform().position(), strength, transform().rotation() * direction);
}

void EffectEmitter::on_frame() {
  if (!(rate > 0)) return;
  due_ += world().time().delta * rate;
  // At rate 6 and 0.05 s frames, due_ gains 0.3 a frame: the fourth frame reaches 1.2, fires once
  // and carries 0.2 over. A long frame fires several bursts at once.
  for (; due_ >= 0.9999f; due_ -= 1) Play();  // a whole second of frames adds up to just under `rate`
}

// Without this, the first frame would measure its velocity from the world origin.
void WheelDust::on_start() { last_position_ = transform().position(); }

void WheelDust::on_frame() {
  const float delta = world().time().delta;
  if (!(delta > 0)) return;
  const vec3 position = transform().position();
  const vec3 velocity = (position - last_position_) / delta;
  last_position_ = position;
  since_ += delta;
  const float speed = glm::length(vec2(velocity.x, velocity.z));
  // since_ keeps growing while the vehicle is slow, so the first fast enough frame can raise dust
  // at once.
  if (speed < minSpeed || since_ < interval) return;
  since_ = 0;
  auto dust_at = [&](vec3 at) {
    const Surface under = surface_at(world(), at).strongest();
    if (under != Surface::dirt && under != Surface::gravel && under != Surface::sand) return;
    // Strength is 1 at 8 m/s and stops growing at 12 m/s.
    effects::burst(world(), effects::Kind::dust, at, std::min(speed / 8.0f, 1.5f), -velocity / speed * 0.4f);
  };
  if (wheels.empty()) dust_at(position);
  for (const Ref<GameObject>& wheel : wheels)
    if (wheel) dust_at(wheel->transform().position());
}

void WaterSplash::on_trigger_enter(const Contact& contact) {
  const GameObject* body = contact.other_body ? contact.other_body : contact.other;
  if (!body) return;
  const double now = world().time().time;
  // A suppressed contact does not renew the stamp, so the second counts from the last splash
  // shown.
  if (auto it = last_splash_.find(body); it != last_splash_.end() && now - it->second < 1.0) return;
  last_splash_[body] = now;
  vec3 at = body->transform().position();
  at.y = transform().position().y;
  effects::burst(world(), effects::Kind::splash, at, strength);
}

template <>
struct EnumNames<effects::Kind> {
  static constexpr auto values = [] {
    std::array<std::pair<effects::Kind, const char*>, std::size(effects::kKinds)> all{};
    for (size_t i = 0; i < all.size(); ++i) all[i] = {effects::kKinds[i], effects::kind_name(effects::kKinds[i])};
    return all;
  }();
};

CY_COMPONENT(EffectEmitter,
             "bursts of dust, exhaust, splash, sparkle or confetti from this object, at a rate or on Play") {
  r.field("kind", &EffectEmitter::kind);
  r.field("rate", &EffectEmitter::rate);
  r.field("strength", &EffectEmitter::strength);
  r.field("direction", &EffectEmitter::direction);
  r.op("Play", &EffectEmitter::Play);
}

CY_COMPONENT(WheelDust, "dust behind the wheels while the vehicle moves over dirt, gravel or sand") {
  r.field("wheels", &WheelDust::wheels).optional();
  r.field("minSpeed", &WheelDust::minSpeed);
  r.field("interval", &WheelDust::interval);
}

CY_COMPONENT(WaterSplash, "a splash where a body falls into this water trigger") {
  r.field("strength", &WaterSplash::strength);
}

}  // namespace cy
