#include "platform/ui/activity_indicator.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace cy::ui {

void add_activity_indicator(render::Overlay& out, glm::ivec2 window, double real_time) {
  const glm::vec2 centre = glm::vec2(window) * 0.5f;
  const float ring = 0.06f * static_cast<float>(std::min(window.x, window.y));
  const float dot = ring * 0.28f;
  out.push_back(render::OverlayQuad{{centre.x - ring * 1.6f, centre.y - ring * 1.6f, ring * 3.2f, ring * 3.2f},
                                    {0, 0, 0, 0.55f}});
  const double turn = real_time - std::floor(real_time);
  const int head = static_cast<int>(turn * kSpinnerDots);
  for (int i = 0; i < kSpinnerDots; ++i) {
    // Clockwise from the top; the dots behind the head fade out.
    const float angle = glm::half_pi<float>() - glm::two_pi<float>() * static_cast<float>(i) / kSpinnerDots;
    const int behind = (head - i + kSpinnerDots) % kSpinnerDots;
    const float alpha = 1.0f - 0.8f * static_cast<float>(behind) / kSpinnerDots;
    const glm::vec2 at = centre + ring * glm::vec2(std::cos(angle), std::sin(angle));
    out.push_back(render::OverlayQuad{{at.x - dot / 2, at.y - dot / 2, dot, dot}, {1, 1, 1, alpha}});
  }
}

}  // namespace cy::ui
