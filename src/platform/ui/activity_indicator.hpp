#pragma once
// The large spinning activity indicator the device shows while something loads: a ring of dots
// whose bright head goes round once a second, on real time so it turns while the game is paused.
#include <glm/vec2.hpp>

#include "platform/render/overlay.hpp"

namespace cy::ui {

inline constexpr int kSpinnerDots = 12;

void add_activity_indicator(render::Overlay& out, glm::ivec2 window, double real_time);

}  // namespace cy::ui
