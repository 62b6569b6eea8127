/*
 * Places the camera once per late frame for the current view; each view has its own placing
 * function, and all of them finish in look_from. Enabling picks the first view and places the hook
 * view with a blend of 1, so it starts in position, while later frames close only part of the gap.
 * View changes go through show, which also aims the first orbit. The orbit's yaw, pitch and
 * distance stay in their fields while another view shows. Without a hook no view moves the camera.
 */
#include "machines/crane_camera.hpp"

#include <algorithm>
#include <cmath>

#include "machines/hook_rest.hpp"
#include "platform/core/register.hpp"
#include "platform/core/world.hpp"

namespace cy {
namespace {

constexpr float kHookAimBelow = 8;  // metres

// The share of the gap to close this frame, independent of the frame rate: with smoothing 6, a
// frame of 1/60 s closes about 0.095, and two half frames leave the same gap as one whole.
float follow_blend(float smoothing, float delta) { return 1.0f - std::exp(-smoothing * delta); }

void look_from(Transform& camera, vec3 position, vec3 target) {
  camera.set_position(position);
  const vec3 towards = target - position;
  // With camera and target in one place there is no direction to normalize, so the old rotation
  // stays.
  if (glm::length(towards) > 1e-4f) camera.set_rotation(look_rotation(glm::normalize(towards)));
}

// The level direction from `from` to `to`, or `fallback` when one stands over the other.
vec3 ground_direction(vec3 from, vec3 to, vec3 fallback) {
  vec3 d = to - from;
  d.y = 0;
  const float len = glm::length(d);
  return len > 0.5f ? d / len : fallback;
}

}  // namespace

void CraneCamera::on_enable() {
  show(startInCab ? View::cab : View::hook);
  if (view_ == View::hook) place_hook_view(1.0f);
}

// The 3 must match the number of views: orbit (2) wraps to hook (0).
void CraneCamera::NextView() { show(static_cast<View>((static_cast<int32_t>(view_) + 1) % 3)); }

void CraneCamera::show(View v) {
  view_ = v;
  if (v != View::orbit || orbit_aimed_ || !hook) return;
  // The first orbit turns round from where the camera stands; later ones start where the player left it.
  const vec3 back = transform().position() - hook->transform().position();
  // The orbit puts the camera behind its yaw, hence the minus signs: a camera at z -10 from the
  // hook gives atan2(0, 10), yaw 0. Straight above the hook the yaw stays as set.
  if (glm::length(vec2(back.x, back.z)) > 1e-3f) orbitYaw = glm::degrees(std::atan2(-back.x, -back.z));
  orbit_aimed_ = true;
}

void CraneCamera::on_late_frame() {
  if (view_ == View::hook) place_hook_view(follow_blend(smoothing, world().time().delta));
  else if (view_ == View::cab) place_cab_view();
  else place_orbit_view();
}

void CraneCamera::place_orbit_view() {
  const OrbitGesture::Change c = gesture_.read();
  orbitDistance = std::clamp(orbitDistance * c.wheel_zoom * c.pinch_zoom, orbitClosest, orbitFarthest);
  if (c.dragging) {
    constexpr float kDegreesPerPixel = 0.3f;
    orbitYaw = normalize_angle(orbitYaw + c.drag.x * kDegreesPerPixel);
    orbitPitch = std::clamp(orbitPitch + c.drag.y * kDegreesPerPixel, 5.0f, 85.0f);
  }
  if (!hook) return;
  const vec3 centre = hook->transform().position();
  look_from(transform(), centre + from_euler({orbitPitch, orbitYaw, 0}) * -kForward * orbitDistance, centre);
}

void CraneCamera::place_hook_view(float blend) {
  if (!hook) return;
  const vec3 at = hook->transform().position();
  const vec3 from = pivot ? pivot->transform().position() : at - transform().forward();
  const vec3 out = ground_direction(from, at, ground_direction(vec3(0), transform().forward(), kForward));
  // Off to one side as well, so that the jib or the beam above the hook does not hide it.
  const vec3 side = glm::cross(kUp, out);
  const vec3 wanted = at + kUp * hookHeight - out * hookBack + side * hookSide;
  // Aim between the hook and where it would land, never so far down that the hook leaves the frame.
  const vec3 landing = clearance_shown(world(), *hook).landing;
  // At 10 m above the landing the aim is 5 m below the hook; at 30 m the cap gives 8, not 15.
  const vec3 aim = at - kUp * std::min(0.5f * (at.y - landing.y), kHookAimBelow);
  // Only the position is blended; the rotation is aimed afresh from wherever the camera has got
  // to, so it does not lag behind the hook.
  look_from(transform(), glm::mix(transform().position(), wanted, blend), aim);
}

void CraneCamera::place_cab_view() {
  if (!hook || !cab) return;
  const vec3 seat = cab->transform().position();
  const vec3 landing = clearance_shown(world(), *hook).landing;
  look_from(transform(), seat, glm::mix(hook->transform().position(), landing, 0.3f));
}

CY_COMPONENT(CraneCamera,
             "A crane operator's views (hook, cab, orbit) on a camera that shows with the crane's panel; NextView "
             "cycles them.") {
  r.field("hook", &CraneCamera::hook);
  r.field("cab", &CraneCamera::cab);
  r.field("pivot", &CraneCamera::pivot).optional();
  r.field("startInCab", &CraneCamera::startInCab);
  r.field("hookHeight", &CraneCamera::hookHeight);
  r.field("hookBack", &CraneCamera::hookBack);
  r.field("hookSide", &CraneCamera::hookSide);
  r.field("smoothing", &CraneCamera::smoothing);
  r.field("orbitYaw", &CraneCamera::orbitYaw);
  r.field("orbitPitch", &CraneCamera::orbitPitch);
  r.field("orbitDistance", &CraneCamera::orbitDistance);
  r.field("orbitClosest", &CraneCamera::orbitClosest);
  r.field("orbitFarthest", &CraneCamera::orbitFarthest);
  r.op("NextView", &CraneCamera::NextView);
}

}  // namespace cy
