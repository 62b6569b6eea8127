/*
 * Places a camera on a sphere around a target or a fixed point. Each late frame reads the gesture,
 * applies zoom and drag to distance, yaw and pitch, adds the idle turn, and only then sets
 * position and rotation. orbit and zoom both reset idle_, which holds the automatic turn back
 * until idleSeconds have passed.
 */
#include "platform/scene/orbit_camera.hpp"

#include <algorithm>

#include "platform/core/register.hpp"
#include "platform/core/world.hpp"

namespace cy {

void OrbitCamera::orbit(vec2 drag_pixels) {
  // At the default turnSpeed of 1.5 this is 0.3 degrees a pixel, so a drag of 100 pixels turns 30
  // degrees.
  const float degrees_per_pixel = turnSpeed / 5.0f;
  yaw = normalize_angle(yaw + drag_pixels.x * degrees_per_pixel);
  pitch = std::clamp(pitch + drag_pixels.y * degrees_per_pixel, minPitch, maxPitch);
  idle_ = 0;
}

void OrbitCamera::zoom(float factor) {
  // Written as a negation so that NaN is refused along with zero and negatives. A factor of 1
  // returns before idle_ is reset, so the calls made every frame do not hold back the idle turn.
  if (!(factor > 0) || factor == 1) return;
  distance = std::clamp(distance * factor, minDistance, maxDistance);
  idle_ = 0;
}

void OrbitCamera::on_late_frame() {
  const OrbitGesture::Change c = gesture_.read();
  zoom(c.wheel_zoom);
  zoom(c.pinch_zoom);
  if (c.dragging) orbit(c.drag);
  // Real time: a menu or a paused showcase still turns, and a drag is timed as the player sees it.
  const float dt = world().time().unscaled_delta;
  // A held drag stops the count even when the pointer rests.
  if (!c.dragging) idle_ += dt;
  if (idle_ >= idleSeconds) yaw = normalize_angle(yaw + autoOrbit * dt);
  const vec3 at = target ? target->transform().position() : centre;
  // Points from the centre out to the camera. Pitch and distance are clamped again here because
  // both are public fields and may be set without orbit or zoom.
  const vec3 back = from_euler({std::clamp(pitch, minPitch, maxPitch), yaw, 0}) * -kForward;
  transform().set_position(at + back * std::clamp(distance, minDistance, maxDistance));
  transform().set_rotation(look_rotation(-back));
}

CY_COMPONENT(OrbitCamera,
             "An orbit camera for showcases and menu backgrounds: circles slowly by itself, drag to turn, wheel or "
             "pinch to zoom.") {
  r.field("target", &OrbitCamera::target).optional();
  r.field("centre", &OrbitCamera::centre);
  r.field("yaw", &OrbitCamera::yaw);
  r.field("pitch", &OrbitCamera::pitch);
  r.field("distance", &OrbitCamera::distance);
  r.field("minDistance", &OrbitCamera::minDistance);
  r.field("maxDistance", &OrbitCamera::maxDistance);
  r.field("minPitch", &OrbitCamera::minPitch);
  r.field("maxPitch", &OrbitCamera::maxPitch);
  r.field("turnSpeed", &OrbitCamera::turnSpeed);
  r.field("autoOrbit", &OrbitCamera::autoOrbit);
  r.field("idleSeconds", &OrbitCamera::idleSeconds);
  r.validate([](const OrbitCamera& o) -> std::string {
    if (!(o.minDistance > 0 && o.maxDistance >= o.minDistance))
      return "minDistance must be above zero and maxDistance at least that";
    // Staying short of 90 degrees keeps the view off the vertical, where a look direction alone no
    // longer fixes the heading.
    if (!(o.minPitch >= -89 && o.maxPitch <= 89 && o.maxPitch >= o.minPitch))
      return "minPitch and maxPitch must lie between -89 and 89 degrees, maxPitch at least minPitch";
    return {};
  });
}

}  // namespace cy
