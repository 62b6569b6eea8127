/*
 * Turns the wheel, a two-finger pinch and a pointer drag into one change per call, measured from
 * the spread and position kept from the call before, so read belongs once in each frame.
 */
#include "platform/input/orbit_gesture.hpp"

#include <algorithm>

#include "platform/input/axes.hpp"
#include "platform/input/rig.hpp"

namespace cy {
namespace {
float g_sensitivity = 1;
}

void OrbitGesture::set_sensitivity(float factor) { g_sensitivity = std::clamp(factor, 0.25f, 4.0f); }
float OrbitGesture::sensitivity() { return g_sensitivity; }

OrbitGesture::Change OrbitGesture::read() {
  Change c;
  // The floor keeps the factor positive: sensitivity 4 with a wheel value of 3 would give -0.2.
  c.wheel_zoom = std::max(0.2f, 1.0f - 0.1f * g_sensitivity * axes::get(axes::kScrollWheel));
  if (rig::touch_count() >= 2) {
    const float spread = glm::distance(rig::touch(0)->position, rig::touch(1)->position);
    // Fingers moving from 100 to 200 apart give 0.5; the first pinch frame has nothing to compare
    // with.
    if (last_pinch_spread_ > 0 && spread > 0) c.pinch_zoom = last_pinch_spread_ / spread;
    last_pinch_spread_ = spread;
    // The finger left after a pinch cannot drag until a new press.
    dragging_ = false;
    return c;
  }
  last_pinch_spread_ = 0;
  const vec2 at = rig::pointer_position();
  if (rig::pointer_went_down()) {
    // A press that starts on the overlay never becomes a drag.
    dragging_ = !rig::pointer_over_ui();
  } else if (!rig::pointer_held()) {
    dragging_ = false;
  } else if (dragging_) {
    c.dragging = true;
    c.drag = (at - last_pointer_) * g_sensitivity;
  }
  last_pointer_ = at;
  return c;
}

}  // namespace cy
