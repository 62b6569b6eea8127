#pragma once
// The large spinning activity indicator the device shows while something loads: a ring of dots
// whose bright head goes round once a second, on real time so it turns while the game is paused.
// A screen says where it goes with an ActivityIndicatorPlace, so that it keeps clear of the
// screen's text; without one it sits in the middle of the window.
#include <glm/vec2.hpp>

#include "platform/core/component.hpp"
#include "platform/core/world.hpp"
#include "platform/render/overlay.hpp"

namespace cy {

// The indicator is drawn in the largest square that fits inside this object's rectangle.
class ActivityIndicatorPlace : public Component {};

namespace ui {

inline constexpr int kSpinnerDots = 12;

// The square the indicator takes on a window of this size (window pixels, origin bottom-left):
// inside the first active ActivityIndicatorPlace, else in the middle of the window.
render::Rect activity_indicator_rect(const World& world, glm::ivec2 window);
void add_activity_indicator(render::Overlay& out, const render::Rect& square, double real_time);

}  // namespace ui
}  // namespace cy
