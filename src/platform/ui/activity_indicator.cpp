/*
 * Works out the square for the spinner and appends its quads to the overlay: a dark backing first,
 * then the dots on top. The two steps are separate, so the caller passes the square from the first
 * to the second. No state is kept between frames; the dots' brightness follows from the time
 * alone.
 */
#include "platform/ui/activity_indicator.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/core/register.hpp"
#include "platform/ui/layout.hpp"

namespace cy::ui {
namespace {
// The dots stay inside the square: the radius is 0.3125 of the side and half a dot adds 0.04375,
// which makes 0.35625, less than the 0.5 to the edge.
constexpr float kRingPerSide = 1 / 3.2f;  // the ring's radius for a square of side 1
}  // namespace

render::Rect activity_indicator_rect(const World& world, glm::ivec2 window) {
  for (const ActivityIndicatorPlace* spot : world.find_components<ActivityIndicatorPlace>()) {
    if (!spot->enabled()) continue;
    // An object that is not under a drawn canvas has no placement; the search then goes on to the
    // next one.
    if (const std::optional<Placement> p = place(spot->game_object(), window)) {
      const render::Rect r = p->rect();
      const float side = std::min(r.width, r.height);
      return {r.x + (r.width - side) / 2, r.y + (r.height - side) / 2, side, side};
    }
  }
  // Dividing by kRingPerSide makes the ring's radius 0.06 of the window's shorter side: on 1280 by
  // 720 the radius is 43.2 pixels and the side 138.24.
  const float side = 0.06f / kRingPerSide * static_cast<float>(std::min(window.x, window.y));
  return {(static_cast<float>(window.x) - side) / 2, (static_cast<float>(window.y) - side) / 2, side, side};
}

void add_activity_indicator(render::Overlay& out, const render::Rect& square, double real_time) {
  const glm::vec2 centre{square.x + square.width / 2, square.y + square.height / 2};
  const float ring = square.width * kRingPerSide;
  const float dot = ring * 0.28f;
  out.push_back(render::OverlayQuad{square, {0, 0, 0, 0.55f}});
  // The fraction of the current second, from 0 up to but not including 1, so head stays within 0
  // to 11.
  const double turn = real_time - std::floor(real_time);
  const int head = static_cast<int>(turn * kSpinnerDots);
  for (int i = 0; i < kSpinnerDots; ++i) {
    // Clockwise from the top; the dots behind the head fade out.
    const float angle = glm::half_pi<float>() - glm::two_pi<float>() * static_cast<float>(i) / kSpinnerDots;
    // Adding kSpinnerDots keeps the remainder from going negative: head 2 and dot 5 give (2 - 5 +
    // 12) % 12 = 9, with alpha 1 - 0.8 * 9 / 12 = 0.4.
    const int behind = (head - i + kSpinnerDots) % kSpinnerDots;
    const float alpha = 1.0f - 0.8f * static_cast<float>(behind) / kSpinnerDots;
    const glm::vec2 at = centre + ring * glm::vec2(std::cos(angle), std::sin(angle));
    out.push_back(render::OverlayQuad{{at.x - dot / 2, at.y - dot / 2, dot, dot}, {1, 1, 1, alpha}});
  }
}

}  // namespace cy::ui

namespace cy {
CY_COMPONENT(ActivityIndicatorPlace,
             "Where the activity indicator spins on this screen: the largest square inside the object's rectangle.") {}
}  // namespace cy
