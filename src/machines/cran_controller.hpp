#pragma once
// The tower crane: slews its upper part, runs the trolley along the jib, pays the rope out or
// hauls it in, and keeps the hook and the base object on their marker points, every physics step.
#include <cstdint>

#include "machines/hook_rest.hpp"
#include "platform/core/component.hpp"

namespace cy {

class CranController : public Component {
 public:
  Ref<GameObject> rotatPart;
  Ref<GameObject> scrollPart;
  float minRotatePart = -180;
  float maxRotatePart = 180;
  int32_t StateRotatPart = 0;
  int32_t StateScroll = 0;
  Ref<GameObject> controls;
  Ref<GameObject> rope;
  Ref<GameObject> hook;
  Ref<GameObject> hookPosition;
  Ref<GameObject> base1;
  Ref<GameObject> basePoint;
  bool stop = false;
  int32_t DownUpStat = 0;

  // Trolley travel on its local Z and the rope's range; fixed by the crane's geometry.
  static constexpr float kTrolleyInner = 4.0f;
  static constexpr float kTrolleyOuter = 55.86f;
  static constexpr float kTrolleySpeed = 5.0f;
  static constexpr float kTurnPerStep = 0.4f;

  void DownPointerDown() { DownUpStat = 1; }
  void DownPointerUp() { DownUpStat = 0; }
  void UpPointerDown() { DownUpStat = -1; }
  void UpPointerUp() { DownUpStat = 0; }
  Routine WaitToTrue();

  float rope_value() const { return yAxis; }
  float slew_angle() const { return angle; }
  bool hook_resting() const { return rest.resting(); }

  void on_start() override;
  void on_step() override;

 private:
  float angle = 0;
  float yAxis = 1;  // the rope's length: the first frame takes it from the scene
  HookRest rest;
};

}  // namespace cy
