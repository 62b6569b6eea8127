#include "platform/input/orbit_gesture.hpp"

#include "platform/input/axes.hpp"
#include "platform/input/rig.hpp"

namespace cy {

OrbitGesture::Change OrbitGesture::read() {
  Change c;
  c.wheel_zoom = 1.0f - 0.1f * axes::get(axes::kScrollWheel);
  if (rig::touch_count() >= 2) {
    const float spread = glm::distance(rig::touch(0)->position, rig::touch(1)->position);
    if (last_pinch_spread_ > 0 && spread > 0) c.pinch_zoom = last_pinch_spread_ / spread;
    last_pinch_spread_ = spread;
    dragging_ = false;
    return c;
  }
  last_pinch_spread_ = 0;
  const vec2 at = rig::pointer_position();
  if (rig::pointer_went_down()) {
    dragging_ = !rig::pointer_over_ui();
  } else if (!rig::pointer_held()) {
    dragging_ = false;
  } else if (dragging_) {
    c.dragging = true;
    c.drag = at - last_pointer_;
  }
  last_pointer_ = at;
  return c;
}

}  // namespace cy
