/*
 * Moves textures and objects as a function of the world clock. Each component notes its starting
 * state in on_start, and on_frame works out the new state from that and the time, so nothing adds
 * up from frame to frame and the frame rate does not change the path.
 */
#include "platform/scene/motion_effects.hpp"

#include <cmath>

#include "platform/core/register.hpp"
#include "platform/core/world.hpp"
#include "platform/scene/render_components.hpp"

namespace cy {

void TextureScroller::on_start() {
  if (const MeshRenderer* r = game_object().get_component<MeshRenderer>())
    start_ = property == "_NormalMap" ? r->material.normalOffset : r->material.textureOffset;
}

void TextureScroller::on_frame() {
  MeshRenderer* r = game_object().get_component<MeshRenderer>();
  if (!r) return;
  const auto t = static_cast<float>(world().time().time);
  // Whole turns dropped: the offset stays small, and the texture repeats anyway.
  r->set_texture_offset(property, glm::fract(start_ + speed * t));
}

void Floating::on_start() {
  rest_position_ = transform().local_position();
  rest_rotation_ = transform().local_rotation();
  started_ = world().time().time;
}

void Floating::on_frame() {
  // The floor of 0.1 keeps a zero period from dividing by zero. With period 3.5 and phase 0, 0.875
  // seconds make a quarter turn, the top of the bob.
  const double turns = (world().time().time - started_) / std::max(period, 0.1f) + phase;
  const auto angle = static_cast<float>(turns * 6.283185307179586);
  transform().set_local_position(rest_position_ + vec3(0, height * std::sin(angle), 0));
  // Rolling and pitching at other rates than the bob: the motion never looks like a loop.
  const vec3 tilt(roll * 0.6f * std::sin(angle * 0.77f + 1.3f), 0, roll * std::sin(angle * 1.13f));
  // The tilt is applied on top of the placed rotation, not the current one, so it cannot build up.
  transform().set_local_rotation(rest_rotation_ * from_euler(tilt));
}

CY_COMPONENT(TextureScroller, "Scrolls a material texture by a speed per axis (a conveyor, a flag, water).") {
  r.field("property", &TextureScroller::property);
  r.field("speed", &TextureScroller::speed);
  r.validate([](const TextureScroller& s) -> std::string {
    if (s.property != "_MainTex" && s.property != "_NormalMap") return "property must be _MainTex or _NormalMap";
    return {};
  });
}

CY_COMPONENT(Floating, "Bobs and rolls the object as if it floated on the water.") {
  r.field("height", &Floating::height);
  r.field("period", &Floating::period);
  r.field("roll", &Floating::roll);
  r.field("phase", &Floating::phase);
}

}  // namespace cy
