#pragma once
// A camera for showcases and menu backgrounds: it circles a point (or a target) slowly by itself,
// and the player drags to turn it and uses the wheel or a pinch to zoom. A while after the last
// drag or zoom it takes up its slow circling again.
#include "platform/core/component.hpp"
#include "platform/input/orbit_gesture.hpp"

namespace cy {

class OrbitCamera : public Component {
 public:
  Ref<GameObject> target;  // empty: `centre` (a world point)
  vec3 centre{0};
  float yaw = 0;  // degrees: 0 looks along +z
  float pitch = 25;
  float distance = 60;
  float minDistance = 10;
  float maxDistance = 200;
  float minPitch = 5;
  float maxPitch = 80;
  float turnSpeed = 1.5f;  // degrees per 5 dragged pixels
  float autoOrbit = 4;     // degrees a second while idle
  float idleSeconds = 3;   // after the player's last drag or zoom

  // Turns the view as a drag of that many window pixels does (right: yaw, down: pitch).
  void orbit(vec2 drag_pixels);
  // Moves out (factor > 1) or in, within minDistance and maxDistance.
  void zoom(float factor);

  void on_late_frame() override;

 private:
  OrbitGesture gesture_;
  float idle_ = 1e9f;  // seconds since the player last moved it
};

}  // namespace cy
