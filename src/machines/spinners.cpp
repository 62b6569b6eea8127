/*
 * Three independent per-frame effects that share no state: one writes an absolute rotation, one
 * adds to the current rotation, one derives a texture offset from total time.
 */
#include "machines/spinners.hpp"

#include "platform/core/register.hpp"
#include "platform/core/world.hpp"

namespace cy {

void Rotate::on_frame() {
  // The angle is kept here and written whole, so a rotation set elsewhere is overwritten on the
  // next frame.
  angle.y += kDegreesPerSecond * world().time().delta;
  transform().set_euler(angle);
}

void WheelMover::on_frame() {
  const float turn = turnSpeed * direction;
  if (X) transform().rotate(vec3(turn, 0, 0));
  if (Y) transform().rotate(vec3(0, turn, 0));
  if (Z) transform().rotate(vec3(0, 0, turn));
}

void MoveOfset::on_frame() {
  // Computed from total time, not summed: at speed 0.5 the offset after 3 s is 1.5.
  if (rend) rend->set_texture_offset("_MainTex", vec2(static_cast<float>(world().time().time) * scrollSpeed, 0));
}

CY_COMPONENT(Rotate, "Turns its object about the world vertical (a beacon).") {}

CY_COMPONENT(WheelMover, "Turns a wheel a fixed angle every frame.") {
  r.field("turnSpeed", &WheelMover::turnSpeed);
  r.field("X", &WheelMover::X);
  r.field("Y", &WheelMover::Y);
  r.field("Z", &WheelMover::Z);
  r.field("direction", &WheelMover::direction);
}

CY_COMPONENT(MoveOfset, "Scrolls its renderer's texture with game time.") {
  r.field("scrollSpeed", &MoveOfset::scrollSpeed);
  r.field("rend", &MoveOfset::rend).optional();
}

}  // namespace cy
