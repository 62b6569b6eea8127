/*
 * Copies an axis onto a slider once a frame, steered by two flags. Until the axis has read 0,
 * armed_ holds everything back; driving_ remembers that the last frame moved the slider, which
 * lets one final 0 through on release.
 */
#include "platform/input/slider_axis.hpp"

#include "platform/core/register.hpp"
#include "platform/input/axes.hpp"
#include "platform/input/axis_name_field.hpp"
#include "platform/ui/widgets.hpp"

namespace cy {

void SliderAxis::on_enable() {
  armed_ = axes::get(axis) == 0;
  driving_ = false;
}

void SliderAxis::on_frame() {
  const float now = axes::get(axis);
  if (!armed_) {
    armed_ = now == 0;
    return;
  }
  if (now == 0 && !driving_) return;
  driving_ = now != 0;
  // No null check: the validation below demands the Slider.
  game_object().get_component<Slider>()->set_value(now);
}

CY_COMPONENT(SliderAxis, "Shows a held rig axis (keys, a stick) on the Slider of its object.") {
  r.field("axis", &SliderAxis::axis);
  r.validate([](const SliderAxis& s) -> std::string {
    if (s.axis.empty()) return "axis must name an axis";
    return s.game_object().get_component<Slider>() ? "" : "needs a Slider on the same object";
  });
}

}  // namespace cy
