#pragma once
// The port's gantry crane: a trolley on a straight track and a rope, read from two on-screen
// sliders every physics step.
#include <cstdint>

#include "machines/hook_rest.hpp"
#include "platform/core/component.hpp"
#include "platform/ui/widgets.hpp"

namespace cy {

class SeaPortCrane : public Component {
 public:
  Ref<GameObject> hook;
  Ref<GameObject> hookPosition;
  Ref<GameObject> scrollPart;
  Ref<GameObject> rope;
  Ref<Slider> scrollSlider;
  Ref<Slider> ropeSlider;
  int32_t DownUpStat = 0;
  int32_t StateScroll = 0;
  bool stop = false;

  // Trolley track ends on its local Z.
  static constexpr float kTrackLandEnd = -27.0f;
  static constexpr float kTrackSeaEnd = 15.0f;
  static constexpr float kTrolleySpeed = 5.0f;

  float rope_value() const { return yAxis; }
  bool hook_resting() const { return rest.resting(); }

  void on_step() override;

 private:
  float yAxis = 1;
  HookRest rest;
};

}  // namespace cy
