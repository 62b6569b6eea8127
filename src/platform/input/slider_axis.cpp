#include "platform/input/slider_axis.hpp"

#include "platform/core/register.hpp"
#include "platform/input/axes.hpp"
#include "platform/input/axis_name_field.hpp"
#include "platform/ui/widgets.hpp"

namespace cy {

// A key already held when the slider shows (its panel opens) does not count as a change.
void SliderAxis::on_enable() { last_ = axes::get(axis); }

void SliderAxis::on_frame() {
  const float now = axes::get(axis);
  if (now == last_) return;
  last_ = now;
  game_object().get_component<Slider>()->set_value(now);
}

CY_COMPONENT(SliderAxis, "Writes a Slider's changes to a rig axis.") {
  r.field("axis", &SliderAxis::axis);
  r.validate([](const SliderAxis& s) -> std::string {
    if (s.axis.empty()) return "axis must name an axis";
    return s.game_object().get_component<Slider>() ? "" : "needs a Slider on the same object";
  });
}

}  // namespace cy
