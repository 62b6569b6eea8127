#pragma once
// Keys and sticks for an on-screen slider: when the named rig axis changes, the slider on the
// same object takes its new value (rounded as the slider rounds), so holding a key pushes the
// slider to its end and letting go brings it back to the middle. Only changes of the axis are
// passed on: a slider that something else set (the pointer, a crane's reset at a grab) keeps its
// value until the axis moves again, as a person must press the key again.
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
  float last_ = 0;
};

}  // namespace cy
