#pragma once
// Keys and sticks for an on-screen slider: while the named rig axis is held off 0, the slider on
// the same object shows its value (rounded as the slider rounds) in every frame, so a held key
// keeps the slider at its end, also after something else (a crane's reset at a grab) put it back;
// letting go brings it back to the middle once. At rest the axis leaves the slider to the pointer.
// A key already held when the slider shows (its panel opens) counts only once it has been let go.
#include <string>

#include "platform/core/component.hpp"
#include "platform/input/axis_name.hpp"

namespace cy {

class SliderAxis : public Component {
 public:
  AxisName axis;

  void on_enable() override;
  void on_frame() override;

 private:
  bool armed_ = false;    // the axis has rested at 0 since the slider showed
  bool driving_ = false;  // the axis held the slider last frame
};

}  // namespace cy
