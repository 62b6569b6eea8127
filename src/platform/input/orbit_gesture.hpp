#pragma once
// The player's orbit gesture over the world, read once a frame: a drag of the mouse or one finger
// that does not start on the overlay turns a view, the wheel (the axis "Mouse ScrollWheel", +1 a
// notch closer) or a two-finger pinch zooms it. The player's sensitivity scales the drag and the
// wheel's step.
#include "platform/core/math.hpp"

namespace cy {

class OrbitGesture {
 public:
  struct Change {
    bool dragging = false;  // a drag is on: `drag` holds its pixels since the last frame
    vec2 drag{0};
    float wheel_zoom = 1;  // factors on the view's distance: above 1 moves out
    float pinch_zoom = 1;
  };
  Change read();

  // 1 as the views are tuned; 0.25 to 4 (values outside are clamped). For every view at once.
  static void set_sensitivity(float factor);
  static float sensitivity();

 private:
  vec2 last_pointer_{0};
  float last_pinch_spread_ = 0;
  bool dragging_ = false;
};

}  // namespace cy
